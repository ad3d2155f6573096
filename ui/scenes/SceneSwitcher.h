// The one component of the transit scene "Empty": waits two frames, then loads the scene on top of
// the scene history (the intro when it is empty).
#pragma once
#include "engine/core/GameObject.h"

namespace kv {

class SceneSwitcher : public engine::Component {
public:
  // Low 5/11, Good 8/11, anything else 1.
  static float ResolutionScaleFor(int graphicQuality);
  static void UpdateDPI();

protected:
  void Start() override;

private:
  static engine::Routine SwitchLoop();
};

}  // namespace kv
