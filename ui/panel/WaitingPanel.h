// The waiting panel: present at once but nearly transparent, visible only after 0.1 s, so a short
// task never flashes it.
#pragma once
#include "engine/core/GameObject.h"

namespace engine {
class CanvasGroup;
}

namespace kv {

class WaitingPanel : public engine::Component {
public:
  static constexpr const char* kTemplate = "UI/Common/WaitingPanel";
  void Show();
  void Hide();

  engine::CanvasGroup* panel = nullptr;
  engine::RoutineHandle easeRoutine;

protected:
  void Awake() override;
};

}  // namespace kv
