// The engine's test card: colour bars, a square that moves with the frame count, and a caption,
// drawn straight through SDL. It shows that the loop, the clock and drawing are alive.
#pragma once
#include <string>

#include "engine/core/GameObject.h"

struct SDL_Texture;
struct SDL_Renderer;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class TestCard : public Component {
public:
  static constexpr const char* kSceneName = "TestCard";
  // Registers the scene "TestCard" holding one object with this component.
  static void RegisterScene();

  std::string caption = "Pixel Village: engine alive";
  int drawnFrames() const { return drawn_; }

protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

private:
  void Draw(SDL_Renderer* r);
  int pass_ = 0;
  int drawn_ = 0;
  TTF_Font* font_ = nullptr;
};

}  // namespace engine
