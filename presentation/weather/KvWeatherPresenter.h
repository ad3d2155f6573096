// Shows the current area's weather: on every area start the player that ran last stops and the first
// player of the area's weather type plays (Normal has none, so nothing shows). The area presenter boots
// it; the preview scene calls Refresh itself.
#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "model/rules/RuleEnums.h"
#include "presentation/area/KvAreaPresenter.h"
#include "presentation/weather/KvWeatherPlayer.h"

namespace kv {

class World;

class KvWeatherPresenter : public engine::Component, public KvIAreaSubPresenter {
public:
  std::vector<KvWeatherPlayer*> players;
  KvWeatherPlayer* lastWeather = nullptr;

  void Boot(World& world) override;
  // The current area's weather; Normal without an area.
  KvWeatherType currentWeather() const;
  // Stops the player that ran last and plays the first of this type (a running one restarts).
  void Refresh(KvWeatherType type);

protected:
  void OnDestroy() override;

private:
  World* world_ = nullptr;
};

// The presenter with a rain and a snow player. Both hang under the camera anchor, so their particles
// cover the view wherever it looks; each tints a global light of its own.
KvWeatherPresenter* BuildWeatherPresenter(engine::Transform* parent, KvCamera* camera);

}  // namespace kv
