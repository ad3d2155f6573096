// One selectable menu item that tints its graphics between on and off colours and tells its decorators;
// attention buttons; and the palette of category colours.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class CanvasGroup;
class Graphic;
}  // namespace engine

namespace kv {

struct KvuMenuTarget {
  engine::Graphic* target = nullptr;
  engine::Color onColor, offColor;
};

enum class KvuMenuState { None = 0, On = 1, Off = 2 };

class KvuMenuDecorator : public engine::Component {
public:
  virtual void OnSelected(bool on) { (void)on; }
};

class KvuMenuDecoratorBubble : public KvuMenuDecorator {
public:
  void OnSelected(bool on) override;
  engine::Vec2 magnitude{1.2f, 1.2f};
  engine::RoutineHandle moveRoutine;
};

class KvuMenu : public engine::Component {
public:
  void Display(std::function<void(const std::string&)> onClick, bool selected);
  // Nothing when the state is unchanged and not forced; with easing the tint takes 0.12 s.
  void SetSelected(bool selected, bool easing, bool force = false);
  void OnClickItem();
  const std::string& key() const { return _key; }
  KvuMenuState state() const { return state_; }

  std::string _key;
  std::vector<KvuMenuTarget> _targets;
  std::vector<KvuMenuDecorator*> decorators;
  engine::RoutineHandle easingRoutine;
  std::function<void(const std::string&)> onClick;

protected:
  void Awake() override;

private:
  static engine::Routine Tint(KvuMenu* menu, bool on);
  KvuMenuState state_ = KvuMenuState::None;
};

class KvuAnimButton : public engine::Component {
public:
  enum class AnimType { Flicker = 0, Light = 1 };
  void TurnON();
  void TurnOff();
  void Hide();

  engine::CanvasGroup* cg = nullptr;
  AnimType animType = AnimType::Flicker;
  engine::RoutineHandle animRoutine;

private:
  static engine::Routine Flicker(engine::CanvasGroup* cg);
  static engine::Routine Light(engine::CanvasGroup* cg);
};

class KvuButtonBubble : public engine::Component {
public:
  void OnClickItem();
  engine::RoutineHandle moveRoutine;
};

class KvuColorPalette : public engine::Component {
public:
  // Categories by number: items Normal 1 .. Set 5; artifacts Rune 1, Food 2, Special 3.
  engine::Color GetItemColor(int category) const;
  engine::Color GetItemTextColor(int category) const;
  engine::Color GetArtifactColor(int category) const;
  std::string GetColorLevelUpHexColor() const { return HexColor(levelUp); }
  std::string GetItemTextHexColor(int category) const { return HexColor(GetItemTextColor(category)); }
  // "#RRGGBB", upper case, alpha dropped: the rich-text colour tag form.
  static std::string HexColor(engine::Color c);

  engine::Color itemNone, itemNormal, itemMagic, itemRare, itemUnique, itemSet;
  engine::Color itemTxtNormal, itemTxtMagic, itemTxtRare, itemTxtUnique, itemTxtSet;
  engine::Color levelUp;
  engine::Color afNone, afRune, afFood, afSpecial;
};

}  // namespace kv
