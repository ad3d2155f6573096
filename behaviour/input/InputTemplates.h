// The world HUD's pointer input, built in code: a transparent panel over the whole screen that takes
// the pointer where no other HUD element does, the floating joystick and the tap ripples over it.
//
// The panel becomes the first child of the HUD canvas, so every other element (buttons, popups) stays
// on top of it and keeps its own clicks; the pad and the ripple box come right after it, under the
// rest of the HUD. The ripple template is registered under kTouchEffectTemplate.
#pragma once
#include "engine/core/GameObject.h"

namespace engine {
class Camera;
}

namespace kv {

class KvInputListener;
class KvTouchEffectBox;
class KvuTouchPad;

struct KvTouchInput {
  KvInputListener* listener = nullptr;
  KvuTouchPad* pad = nullptr;
  KvTouchEffectBox* effects = nullptr;
};

inline constexpr const char* kTouchEffectTemplate = "UI/TouchEffect";
inline constexpr const char* kTouchPadSheet = "Art/UI/TouchPad";
inline constexpr const char* kTouchEffectSheet = "Art/UI/TouchEffect";

// Registers the ripple template when it is not registered yet.
void RegisterTouchEffectTemplate();
// worldCamera maps taps and drags to world points; without one they are (0, 0, 0).
KvTouchInput BuildTouchInput(engine::Transform* hudCanvas, engine::Camera* worldCamera);

}  // namespace kv
