// Shared pieces of the dungeon, skill and reward popups: the paper surface, titles, body texts and
// buttons built in code, texts that follow the language, and the services these popups read.
#pragma once
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/popup/PopupBase.h"

namespace kv {

class World;
class StringBundleService;
class PopupPanelEaser;

namespace dpop {

inline constexpr const char* kSheet = "Art/UI/DungeonPop";
const engine::Color kInk = engine::Color::FromBytes(58, 40, 28);
const engine::Color kPaper = engine::Color::FromBytes(244, 230, 196);
const engine::Color kLight = engine::Color::FromBytes(250, 244, 228);

engine::SpritePtr Art(const char* name);
World* LiveWorld();
StringBundleService* Strings();
// The string of the key; the key itself without strings.
std::string L(const std::string& key);

// A text whose string key is looked up again at each display (the language may have changed).
class DpLocLabel : public engine::Component {
public:
  std::string key;
  void Apply();
};
// Every language-bound label under the object takes its current string.
void Relabel(engine::Transform* root);

// A title on the top edge of the paper (its string key, or empty for one set by the popup).
engine::Text* Title(engine::Transform* paper, const std::string& key, float width);
// A wooden button with a language-bound label; `tone` green for go, red for leave, wood otherwise.
enum class Tone { Wood, Green, Red };
engine::Button* PaperButton(engine::Transform* parent, const std::string& name, const std::string& key, engine::Vec2 anchor,
                            engine::Vec2 size, engine::Vec2 pos, Tone tone, std::function<void()> onClick);
// The small close cross at the paper's top right corner.
engine::Button* CloseButton(engine::Transform* paper, std::function<void()> onClick);

// A popup surface on the paper sprite under the layer (switched off until shown), with its component.
engine::GameObject* PaperSurface(engine::Transform* layer, const std::string& name, engine::Vec2 size);
template <class T>
T* MakePopup(engine::Transform* layer, const std::string& name, engine::Vec2 size) {
  return PaperSurface(layer, name, size)->AddComponent<T>();
}

// Whatever popup is on top now, other than this one; null when none.
engine::RectTransform* TopPopupRect(IPopupPanel* self);
// The pop easer over whatever popup is on top now.
std::unique_ptr<PopupPanelEaser> PopEaserOverTop(IPopupPanel* target);

}  // namespace dpop
}  // namespace kv
