// A pooled full-screen dimming panel behind one observer's view; swallows taps to what lies behind it.
#pragma once
#include "engine/ui/EventSystem.h"
#include "foundation/scene/pool/GoItem.h"
#include "foundation/util/Bec.h"
#include "ui/popup/IPopupPanel.h"

namespace engine {
class Image;
}

namespace kv {

class BlackPanel : public GoItem, public engine::IPointerClickHandler {
public:
  static constexpr const char* kTemplate = "UI/Common/BlackPanel";

  // The observer must not be null: its alpha and target view are queried at once.
  void Display(BlackPanelObserver* observer);
  void Hide();
  void OnClickClose();
  void OnPointerClick(engine::PointerEventData&) override { OnClickClose(); }

  BlackPanelObserver* observer() const { return observer_; }
  // True during the fade-in and the fade-out alike.
  bool fading() const { return alphaRoutine.IsRunning(); }

  engine::Image* image = nullptr;
  // Applies to the fade-in; Hide uses its own fixed time.
  float showDuration = 0.15f;
  engine::CanvasGroup* cg = nullptr;
  engine::RoutineHandle alphaRoutine;
  Bec checker;

protected:
  void Awake() override;
  void Update() override;

private:
  void UpdatePosition();
  void SetPosition();
  void ReturnToPool();
  // Borrowed, not owned. It must stay valid while the panel is active, since Update and taps call
  // into it.
  BlackPanelObserver* observer_ = nullptr;
};

}  // namespace kv
