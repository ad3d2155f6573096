/*
 * Turns the bean table into live, wired objects and starts them one by one. Initialize first has
 * ReadyBean sort the rows, make the instances, index them by name and fill their fields; it then
 * awaits the beans' own initializers and finally runs the post steps. All of this shares one
 * process-wide state, which the lookups in detail and LazyDI read as well.
 */
#include "foundation/core/BeanContainer.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

#include "foundation/core/BeanRegistry.h"

namespace kv {
namespace {

struct BeanInfo {
  std::string name;
  std::unique_ptr<Bean> instance;
  BeanDef def;
  std::vector<WiredItem*> autoWired;
};

// allBeans owns the instances; beanMap and instances hold plain pointers to them, so the three
// have to change together.
struct ContainerState {
  std::vector<BeanInfo> allBeans;
  std::unordered_map<std::string, Bean*> beanMap;
  std::vector<Bean*> instances;
  std::vector<BeanRow> table;  // empty: the game's table
  bool ready = false;

  void Forget() {
    beanMap.clear();
    instances.clear();
    // Later beans may hold earlier ones: take them down newest first.
    while (!allBeans.empty()) allBeans.pop_back();
    ready = false;
  }
};

// Beans live for the process and are never destroyed at exit, where the engine's statics they
// hold may already be gone; only Reset (tests) takes them down.
ContainerState& State() {
  static ContainerState* state = new ContainerState();
  return *state;
}

// Filled by KV_BEAN while other files' static objects are being set up, so the map is built on
// first use, whatever order those files run in.
std::unordered_map<std::string, BeanDef>& RegisteredDefs() {
  static std::unordered_map<std::string, BeanDef> defs;
  return defs;
}

}  // namespace

std::string SimpleTypeName(const std::type_info& type) {
  int status = 0;
  char* raw = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string full = (status == 0 && raw) ? raw : type.name();
  std::free(raw);
  // Template arguments go first, or the search for the last "::" would hit one inside them:
  // kv::Box<kv::Item> becomes kv::Box, then Box.
  if (auto lt = full.find('<'); lt != std::string::npos) full.resize(lt);
  if (auto colon = full.rfind("::"); colon != std::string::npos) full.erase(0, colon + 2);
  return full;
}

bool RegisterBeanDef(const std::string& name, BeanDef def) {
  // emplace leaves an existing entry alone, so on a repeated name the first definition stays.
  auto [it, added] = RegisteredDefs().emplace(name, std::move(def));
  if (!added) log::error("Bean registered twice: ", name);
  return added;
}

namespace detail {

bool FindBean(const std::string& name, Bean*& found) {
  auto& map = State().beanMap;
  auto it = map.find(name);
  if (it == map.end()) return false;
  found = it->second;
  return true;
}

const std::vector<Bean*>& BeanInstances() { return State().instances; }

void ReportMissingBean(const std::string& type, const WiredObject& owner) {
  log::error("Can not found bean: ", type, " at the ", SimpleTypeName(typeid(owner)));
}

void ThrowBeanType(const std::string& name, const Bean& found) {
  throw BeanTypeError("Bean " + name + " is a " + SimpleTypeName(typeid(found)) + ", not the class asked for");
}

}  // namespace detail

void BeanContainer::ReadyBean() {
  auto& st = State();
  st.Forget();
  std::vector<BeanRow> rows = st.table.empty() ? GameBeanTable() : st.table;
  // Stable, so beans of one kind keep their table order.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const BeanRow& a, const BeanRow& b) { return a.kind < b.kind; });

  // Every instance is made before any field is wired.
  for (auto& row : rows) {
    BeanInfo info;
    info.name = row.name;
    // A def carried by the row itself wins over the one registered under its name.
    info.def = row.def.make ? row.def : BeanDef{};
    if (!info.def.make) {
      auto it = RegisteredDefs().find(row.name);
      if (it != RegisteredDefs().end()) {
        info.def = it->second;
      } else {
        // A static library drops an object file nobody references, registration and all.
        log::error("No bean class registered as ", row.name, ": no KV_BEAN, or its object file was not linked in");
      }
    }
    if (info.def.make) {
      try {
        info.instance = info.def.make();
      } catch (const std::exception& e) {
        log::error(e);
      }
    }
    if (info.instance) info.autoWired = info.instance->autoWired_;
    // Moving the info moves only the owning pointer, not the bean, so the field addresses in
    // autoWired stay valid.
    st.allBeans.push_back(std::move(info));
  }

  for (auto& info : st.allBeans) {
    if (!info.instance) log::error("null instance: ", info.name);
    // A bean that was not made is entered as null, so its name is found but GetBean yields null.
    // On a repeated name the later row wins.
    st.beanMap[info.name] = info.instance.get();
    if (info.instance) st.instances.push_back(info.instance.get());
  }
  for (auto& info : st.allBeans) {
    // A type mismatch throws out of here with ready still false, so the next Initialize builds
    // everything afresh.
    if (info.instance) Wire(*info.instance, info.autoWired);
  }
}

void BeanContainer::Wire(WiredObject& obj, const std::vector<WiredItem*>& fields) {
  for (WiredItem* field : fields) field->Wire(obj);
}

engine::Task<bool> BeanContainer::Initialize(Callback onBeanStart, Callback onBeanSuccess, Callback onBeanFailed) {
  auto& st = State();
  if (!st.ready) {
    ReadyBean();
    // Set before the initializers run, so a bean may already call LazyDI inside its own
    // Initialize. A later call skips creation but runs the initializers again.
    st.ready = true;
  }
  for (size_t i = 0; i < st.allBeans.size(); ++i) {
    BeanInfo& info = st.allBeans[i];
    // A bean that could not be made still gets its turn, so start-up stops at it.
    bool hasInitialize = info.def.initialize || !info.def.make;
    if (!hasInitialize) continue;
    if (onBeanStart) onBeanStart(info.name);
    if (!info.instance) throw std::runtime_error("null instance: " + info.name);
    bool ok = co_await info.def.initialize(*info.instance);
    if (!ok) {
      if (onBeanFailed) onBeanFailed(info.name);
      co_return false;
    }
    if (onBeanSuccess) onBeanSuccess(info.name);
  }
  for (auto& info : st.allBeans) {
    if (info.instance && info.def.postInitialize) info.def.postInitialize(*info.instance);
  }
  co_return true;
}

void BeanContainer::LazyDI(WiredObject* obj) {
  if (!State().ready) {
    log::error("Bean is not ready");
    return;
  }
  if (obj) Wire(*obj, obj->lazyWired_);
}

bool BeanContainer::ready() { return State().ready; }

std::vector<std::string> BeanContainer::BeanNames() {
  std::vector<std::string> names;
  for (auto& info : State().allBeans) names.push_back(info.name);
  return names;
}

void BeanContainer::Reset(std::vector<BeanRow> table) {
  auto& st = State();
  st.Forget();
  st.table = std::move(table);
}

}  // namespace kv
