// The hero's actor template in the "Factory" scene, and the hero presenter with the touch input in
// the world scene.
#pragma once

namespace kv {

struct FactorySceneParts;

inline constexpr const char* kHeroActorTemplate = "Factory/HeroActor";
struct WorldSceneParts;

// "HeroActor" (inactive) under the hero factory, which makes every hero actor from it.
void AddHeroActorTemplate(FactorySceneParts& parts);
// "HeroPresenter" under the world object, in the world presenter's hero slot; the touch input as the
// HUD's backmost layer.
void AddHeroPresenter(WorldSceneParts& parts);

}  // namespace kv
