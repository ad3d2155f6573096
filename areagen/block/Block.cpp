/*
 * Answers questions of class ancestry, caches each block's parameter list for hashing, and keeps
 * the program-wide registry of class descriptions. Static initialisers written by KV_BLOCK fill
 * the registry, and the BlockUtils lookups scan it in registration order. It holds pointers, so a
 * registered description must stay alive and in place.
 */
#include "areagen/block/Block.h"

#include "areagen/block/BlockUtils.h"

namespace kv {

bool BlockClass::IsA(const BlockClass& other) const {
  // Classes are compared by address, not by name, so each class needs a single description.
  for (const BlockClass* c = this; c; c = c->base) {
    if (c == &other) return true;
  }
  return false;
}

const BlockClass& Block::StaticClass() {
  static const BlockClass info{"Block", nullptr, nullptr, {}};
  return info;
}

const std::vector<const BlockParameter<>*>& Block::parameters() const {
  if (!parametersBuilt_) {
    parameters_.clear();
    KvCollectParameters(parameters_);
    parametersBuilt_ = true;
  }
  return parameters_;
}

void Block::OnEnable() {
  // Clearing the flag forces a rebuild even if the list was already built.
  parametersBuilt_ = false;
  parameters();
}

int32_t Block::GetHashCode() const {
  int32_t hash = 17;
  // Order counts, since each step multiplies the hash so far; a block without parameters gives 17.
  for (const BlockParameter<>* p : parameters()) hash = block_detail::HashStep(hash, p->GetHashCode());
  return hash;
}

namespace {

struct Registry {
  std::vector<const BlockClass*> classes;
  std::vector<std::string_view> duplicates;
};

Registry& TheRegistry() {
  // Built on first use, so registration works in whatever order static initialisers run.
  static Registry registry;
  return registry;
}

}  // namespace

namespace block_detail {

bool RegisterBlockClass(const BlockClass& info) {
  Registry& r = TheRegistry();
  for (const BlockClass* c : r.classes) {
    // Registering the same description again succeeds without a second entry; a different one
    // under a taken name is refused and the first stays.
    if (c == &info) return true;
    if (c->name == info.name) {
      // Runs before main, when logging may not be ready: kept for DuplicateNames instead.
      r.duplicates.push_back(info.name);
      return false;
    }
  }
  r.classes.push_back(&info);
  return true;
}

}  // namespace block_detail

const std::vector<const BlockClass*>& BlockUtils::GetAllAssemblyTypes() { return TheRegistry().classes; }

std::vector<const BlockClass*> BlockUtils::GetAllTypesDerivedFrom(const BlockClass& base) {
  std::vector<const BlockClass*> out;
  for (const BlockClass* c : TheRegistry().classes) {
    if (c->IsStrictlyDerivedFrom(base)) out.push_back(c);
  }
  return out;
}

const BlockClass* BlockUtils::Find(std::string_view name) {
  for (const BlockClass* c : TheRegistry().classes) {
    if (c->name == name) return c;
  }
  return nullptr;
}

const std::vector<std::string_view>& BlockUtils::DuplicateNames() { return TheRegistry().duplicates; }

}  // namespace kv
