// The world's heads-up display booter: hands the world to the dashboard, the popup registry, the alert
// registry and the unit gauges, and subscribes what they react to on the world's bus (area tear-down
// closes every popup and alert; the hero's death closes the popups and opens the wrap-up later).
#pragma once
#include "engine/core/GameObject.h"
#include "model/world/World.h"
#include "presentation/world/IWorldPresenter.h"
#include "ui/popup/KvuPopupType.h"

namespace kv {

class KvuAlerts;
class KvuPopups;
// The joystick of the hero's controls; set by the layer that makes it.
class KvuTouchPad;

class KvuUIPresenter : public engine::Component {
public:
  // Once, while the world scene boots its interface; each part only when present.
  void Boot(World& world);

  // The HUD's dashboard; booted first when it is also a world part.
  IKvuDashboard* dashboard = nullptr;
  KvuPopups* popups = nullptr;
  KvuAlerts* alerts = nullptr;
  KvuTouchPad* touchPad = nullptr;
  // The gauges over units, booted last.
  KvIWorldPartPresenter* gaugePresenter = nullptr;
  World* world = nullptr;

protected:
  void OnDestroy() override;
};

}  // namespace kv
