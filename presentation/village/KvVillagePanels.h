// The OK and Cancel panels of village editing. The building-placement panel is an open popup while
// shown and answers M (OK) and Escape (Cancel); the tile-laying panel shows the material's icon and
// the count left, and is no popup.
#pragma once
#include <any>
#include <functional>

#include "engine/core/GameObject.h"
#include "foundation/core/BeanContainer.h"
#include "presentation/effect/KvSpritePooler.h"
#include "ui/popup/IPopupPanel.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

namespace kv {

class KvArchitectInputPanel : public engine::Component, public IPopupPanel {
public:
  static constexpr const char* kBuildEntry = "build";
  static constexpr const char* kBuildSound = "poyo";
  static constexpr float kBuildThreshold = 0.5f;

  engine::Button* _ok = nullptr;
  engine::CanvasGroup* _okCanvas = nullptr;
  std::function<void()> onOk, onCancel;

  // Shows the panel as a popup, then keeps the callbacks.
  void Display(std::function<void()> ok, std::function<void()> cancel);
  void Display(const std::any& param) override;
  bool Hide() override;
  void Refresh() override {}
  engine::Component* GetMono() override { return this; }
  engine::Routine WaitFroClose() override;
  engine::Canvas* canvas() override { return canvas_; }
  engine::RectTransform* rt() override { return rt_; }
  bool isShown() const override { return isShown_; }

  void SetOkEnable(bool enable);
  void OnClickOK();
  void OnClickCancel();

protected:
  void Awake() override;
  void Update() override;

private:
  engine::Canvas* canvas_ = nullptr;
  engine::RectTransform* rt_ = nullptr;
  bool isShown_ = false;
};

class KvTileWorkInputPanel : public engine::Component, public WiredObject {
public:
  LazyWired<KvSpritePooler> spritePooler{this};
  engine::Button* _ok = nullptr;
  engine::Image* _icon = nullptr;
  engine::Text* _count = nullptr;
  engine::CanvasGroup* _okCanvas = nullptr;
  std::function<void()> onOk, onCancel;

  void Display(int materialCode, std::function<void()> ok, std::function<void()> cancel);
  void UpdateCount(int n);
  void SetOkEnable(bool enable);
  void Hide();
  void OnClickOK();
  void OnClickCancel();

protected:
  void Awake() override;
};

// Both panels on the HUD layer, inactive: OK and Cancel side by side near the bottom of the screen.
KvArchitectInputPanel* BuildArchitectInputPanel(engine::Transform* layer);
KvTileWorkInputPanel* BuildTileWorkInputPanel(engine::Transform* layer);

}  // namespace kv
