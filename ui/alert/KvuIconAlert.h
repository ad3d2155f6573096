// The small pop alerts that announce one material by its icon: shown through a pop easer, they hide
// themselves after a while of game time and ask no answer. Driven directly by their owners, never
// registered in KvuAlerts. KvuCraftAlert pops the icon of a freshly crafted material.
#pragma once
#include <any>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "foundation/core/BeanContainer.h"
#include "ui/popup/IPopupPanel.h"

namespace engine {
class Image;
}

namespace kv {

// Material icons by code; the world's sprite pooler implements it. An absent sprite is null, after the
// source has logged "No Material Sprite for " + code.
class KvIMaterialSprites {
public:
  virtual ~KvIMaterialSprites() = default;
  virtual engine::SpritePtr GetMaterial(int code) = 0;
};

class KvuIconAlert : public engine::Component, public WiredObject, public IPopupPanel {
public:
  static constexpr float kCloseMargin = 0.25f;

  LazyWired<std::vector<KvIMaterialSprites*>> spritePoolers{this};
  engine::Image* matIcon = nullptr;

  engine::Canvas* canvas() override { return canvas_; }
  engine::RectTransform* rt() override { return rt_; }
  bool isShown() const override { return isShown_; }
  // Takes the subject, shows, refreshes and schedules the hide; a second Display while shown schedules
  // one more hide (the first still fires).
  void Display(const std::any& param) override;
  bool Hide() override;
  engine::Component* GetMono() override { return this; }
  // While shown, then a short margin of game time.
  engine::Routine WaitFroClose() override;

  // The icon of a material: the sprite source's, or null (logged) when there is none.
  engine::SpritePtr MaterialSprite(int code);
  // Puts that icon in matIcon; an absent sprite leaves the icon empty, not a blank square.
  void ShowIcon(int code);

protected:
  void Awake() override;
  virtual void TakeParam(const std::any& param) = 0;
  virtual float ShowTime() const = 0;

  engine::Canvas* canvas_ = nullptr;
  engine::RectTransform* rt_ = nullptr;
  bool isShown_ = false;
  std::unique_ptr<PopupPanelEaser> easer_;

private:
  static engine::Routine HideLater(engine::Weak<KvuIconAlert> self, float seconds);
};

class KvuCraftAlert : public KvuIconAlert {
public:
  static constexpr float kShowTime = 0.75f;

  // Only the icon.
  void Refresh() override;

  int code = 0;

protected:
  void TakeParam(const std::any& param) override;
  float ShowTime() const override { return kShowTime; }
};

}  // namespace kv
