/*
 * Keeps one process-wide map from resource path to factory function and runs the matching factory
 * on request, handing on whatever it returns.
 */
#include <map>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Built on first use, so registration during static initialisation finds a live map; std::less<>
// allows lookup by string_view.
std::map<std::string, Templates::Factory, std::less<>>& Registry() {
  static std::map<std::string, Templates::Factory, std::less<>> r;
  return r;
}
}  // namespace

// Registering a path again replaces its factory.
void Templates::Register(std::string path, Factory factory) { Registry()[std::move(path)] = std::move(factory); }

bool Templates::Has(std::string_view path) { return Registry().contains(path); }

GameObject* Templates::Instantiate(std::string_view path, Transform* parent) {
  auto& r = Registry();
  auto it = r.find(path);
  if (it == r.end()) {
    Debug::LogError("Template not found: " + std::string(path));
    return nullptr;
  }
  return it->second(parent);
}

void Templates::Clear() { Registry().clear(); }

}  // namespace engine
