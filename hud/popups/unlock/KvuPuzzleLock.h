// The page locks of the unlock board: the base an unlock page arms with two callbacks, and the rolling
// combination lock whose buttons each step through their faces; it opens once every face shows its
// answer. No limit on tries, no reset.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"

namespace engine {
class CanvasGroup;
class GraphicRaycaster;
class Image;
}  // namespace engine

namespace kv {

class KvuPuzzleLock : public engine::Component {
public:
  virtual void Display(std::function<void()> onStartUnlock, std::function<void()> onUnlockDone) {
    (void)onStartUnlock;
    (void)onUnlockDone;
  }
};

class KvuRollingButton : public engine::Component {
public:
  engine::Image* icon = nullptr;
  std::vector<engine::SpritePtr> sprites;
  int value = 0;
  int answer = 1;
  std::function<void()> onClick;

  void Display(std::function<void()> click) { onClick = std::move(click); }
  void OnClickButton();
  bool IsUnlocked() const { return value == answer; }
  void Refresh();
};

class KvuRollingLock : public KvuPuzzleLock {
public:
  engine::Image* background = nullptr;
  std::vector<KvuRollingButton*> buttons;
  engine::CanvasGroup* canvasGroup = nullptr;
  engine::GraphicRaycaster* graphicRaycaster = nullptr;
  std::function<void()> onStartUnlock;
  std::function<void()> onUnlockDone;
  bool opening = false;

  void Display(std::function<void()> start, std::function<void()> done) override;
  void OnClickButton();
  bool IsUnlocked() const;

protected:
  void Awake() override;

private:
  static engine::Routine OpenLoop(engine::Weak<KvuRollingLock> self);
};

}  // namespace kv
