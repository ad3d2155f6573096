// The tutorial's movement hint: a small panel that pops up with "how to move" for the touch screen or
// the keyboard, opened and closed by the area's tutorial hints (not a registered popup).
#pragma once
#include <memory>

#include "engine/core/GameObject.h"
#include "foundation/core/BeanContainer.h"
#include "ui/popup/IPopupPanel.h"
#include "engine/ui/RectTransform.h"
#include "foundation/strings/StringBundleService.h"

namespace engine {
class Text;
}

namespace kv {

class KvuTouchPad;
class PopupPanelEaser;

class KvuTutorialMessage : public engine::Component, public WiredObject, public IPopupPanel {
public:
  LazyWired<StringBundleService> strings{this};
  // Set in the scene.
  KvuTouchPad* touchPad = nullptr;

  engine::Text* text = nullptr;
  bool shown = false;
  std::unique_ptr<PopupPanelEaser> easer;

  engine::Canvas* canvas() override { return canvas_; }
  engine::RectTransform* rt() override { return engine::RectOf(*this); }
  bool isShown() const override { return shown; }
  void Display(const std::any& param) override;
  bool Hide() override;
  void Refresh() override {}
  engine::Component* GetMono() override { return this; }
  engine::Routine WaitFroClose() override;

protected:
  void Awake() override;

private:
  void Ready();
  static engine::Routine WaitLoop(engine::Weak<KvuTutorialMessage> self);
  engine::Canvas* canvas_ = nullptr;
};

}  // namespace kv
