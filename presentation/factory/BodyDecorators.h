// Which decorators each body template carries, with the parts they drive (the figure's animator,
// glows shown while closed or open, hero triggers, level badges): the template data that makes a
// chest a chest and a gate a gate. Called by the body templates once a body is assembled.
#pragma once
#include "model/unit/KvUnitType.h"

namespace engine {
class GameObject;
}

namespace kv {

void DecorateBody(KvUnitType type, int code, engine::GameObject* root);

}  // namespace kv
