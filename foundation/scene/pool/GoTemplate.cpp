#include "foundation/scene/pool/GoTemplate.h"

#include <string>

namespace kv {

namespace {
uint64_t NextId() {
  static uint64_t next = 1;
  return next++;
}
}  // namespace

// Identifiers are never reused, so a pool keyed by a destroyed template is never handed to a new one.
GoTemplate::GoTemplate() : id(NextId()) {}

GoTemplate* GoTemplate::Make(std::string_view path, engine::Transform* parent) {
  if (!engine::Templates::Has(path)) {
    engine::Templates::Instantiate(path);  // logs the missing template
    return nullptr;
  }
  engine::GameObject* go = engine::Templates::Instantiate(path, parent);
  if (!go) return nullptr;
  go->SetActive(false);
  auto* t = go->AddComponent<GoTemplate>();
  t->factory = [p = std::string(path)](engine::Transform* parentOfCopy) {
    return engine::Templates::Instantiate(p, parentOfCopy);
  };
  return t;
}

engine::GameObject* GoTemplate::Instantiate(engine::Transform* parent) const {
  if (!factory) return nullptr;
  engine::GameObject* go = factory(parent);
  if (go) go->SetActive(true);
  return go;
}

}  // namespace kv
