/*
 * Picks the title from the language code when the component starts, and on Play runs a fade and a
 * spring side by side, skipping parts that are not set.
 */
#include "ui/scenes/GameLogo.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/scene/tween/TweenExtensions.h"
#include "foundation/strings/StringBundleService.h"

namespace kv {

// Compares the whole code, so "ko" gives the Korean title but "ko-KR" the default one.
GameLogo::Title GameLogo::TitleFor(const std::string& code) {
  if (code == "ko") return Title::Korean;
  if (code == "ja") return Title::Japanese;
  return Title::Default;
}

void GameLogo::Start() {
  title = TitleFor(StringBundleService::GetLanguageCode());
  if (!titleLabel) return;
  switch (title) {
    case Title::Korean: titleLabel->setText("픽셀 빌리지"); break;
    case Title::Japanese: titleLabel->setText("ピクセル・ビレッジ"); break;
    case Title::Default: titleLabel->setText("Pixel Village"); break;
  }
}

void GameLogo::Play() {
  ++playCount_;
  if (group) {
    group->alpha = 0;
    StartRoutine(TweenExtensions::AlphaTo(group, EaseType::easeOutQuad, kFadeTime, 1));
  }
  if (icon) {
    engine::Transform* t = &icon->transform();
    t->setLocalScale({kSpringFrom, kSpringFrom, 1});
    // v stays unclamped, or the spring would be lost: 0 gives 0.6, 1 gives 1, and an overshoot of
    // 1.1 gives 0.6 + 0.4 * 1.1 = 1.04.
    auto apply = [t](float v) {
      float s = kSpringFrom + (1 - kSpringFrom) * v;  // easeOutBack overshoots 1 a little: the spring
      t->setLocalScale({s, s, 1});
    };
    StartRoutine(TweenExtensions::RunEase(this, EaseType::easeOutBack, kSpringTime, apply, {}, true));
  }
}

}  // namespace kv
