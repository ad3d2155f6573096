// A template scene object: an object kept (usually inactive, in the "Factory" scene) whose copies a
// pool hands out. The engine builds objects from registered factories rather than by copying, so a
// template carries the factory that makes its copies and an identifier that keys its pool.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"

namespace kv {

class GoTemplate : public engine::Component {
public:
  GoTemplate();

  // Builds an inactive template object from the factory registered under path; null when none is.
  static GoTemplate* Make(std::string_view path, engine::Transform* parent = nullptr);

  // A new active copy, or null when there is no factory.
  engine::GameObject* Instantiate(engine::Transform* parent = nullptr) const;

  // The pool key: the identifier written as decimal text.
  std::string key() const { return std::to_string(id); }

  engine::Templates::Factory factory;
  const uint64_t id;
};

}  // namespace kv
