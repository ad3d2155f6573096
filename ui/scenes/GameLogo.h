// The logo of the intro: its title follows the device's language (not the one chosen in the settings).
// Playing it fades the logo in while the icon springs up from a smaller size.
#pragma once
#include <string>

#include "engine/core/GameObject.h"

namespace engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

namespace kv {

class GameLogo : public engine::Component {
public:
  enum class Title { Default, Korean, Japanese };
  static Title TitleFor(const std::string& languageCode);

  // The logo's appearance; counted per process so start-up can be checked to show it once.
  void Play();
  static int playCount() { return playCount_; }
  static void ResetPlayCount() { playCount_ = 0; }

  static constexpr const char* kIconSprite = "Art/Logo:icon";
  static constexpr float kFadeTime = 0.4f, kSpringTime = 0.5f, kSpringFrom = 0.6f;

  engine::CanvasGroup* group = nullptr;
  engine::Image* icon = nullptr;
  engine::Text* titleLabel = nullptr;
  Title title = Title::Default;

protected:
  void Start() override;

private:
  static inline int playCount_ = 0;
};

}  // namespace kv
