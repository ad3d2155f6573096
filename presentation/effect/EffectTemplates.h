// The effect templates of the "Factory" scene: one per effect type that code, clips or bodies play,
// each a small pixel-art animation from "Art/Effect/<type name>" whose "Play" clip times it.
// Templates are registered under "Effect/<type name>".
#pragma once
#include <string>
#include <vector>

#include "presentation/effect/KvEffectType.h"

namespace engine {
class Transform;
}

namespace kv {

class KvEffectFactory;

// "Effect/<type name>".
std::string EffectTemplatePath(KvEffectType type);
// The types that have a template, in factory order.
const std::vector<KvEffectType>& EffectTemplateTypes();
// Registers every effect template that is not registered yet.
void RegisterEffectTemplates();
// The factory object "EffectFactory" under parent, with every effect template as an inactive child;
// it indexes them when it wakes (at once when parent is active).
KvEffectFactory* BuildEffectFactory(engine::Transform* parent);

}  // namespace kv
