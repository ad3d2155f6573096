// The cut-scenes' list of choices: buttons that fly in from the bottom one after another, the first
// entry on top. A tap on a button at rest (and past the shared click debounce) chooses it: the menu
// remembers the number as lastMenuNo, closes, flies every button out and tells the caller.
//
// An empty list cannot be answered, so it closes at once with no choice (lastMenuNo unchanged).
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/scene/pool/GoItem.h"
#include "foundation/scene/pool/GoPooler.h"
#include "foundation/sound/SoundService.h"

namespace engine {
class Canvas;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace kv {

class World;
class KvuInteractiveMenuItem;

class KvuInteractiveMenu : public engine::Component, public WiredObject {
public:
  struct Menu {
    int no = 0;
    std::string text;
    bool visited = false;
    bool disabled = false;
  };

  void Display(const std::vector<Menu>& menus, std::function<void(int)> onSelected);
  engine::Routine WaitForClose();
  void OnSelect(int no);

  // The button template (set in the scene); null: the registered "UI/Script/MenuItem".
  KvuInteractiveMenuItem* itemPrefab = nullptr;
  LazyWired<GoPooler> goPooler{this};
  LazyWired<SoundService> soundService{this};
  int lastMenuNo = 0;
  engine::Canvas* canvas = nullptr;
  bool isOpen = false;
  std::vector<KvuInteractiveMenuItem*> items;
  World* world = nullptr;

protected:
  void Awake() override;

private:
  std::function<void(int)> onSelected_;
};

class KvuInteractiveMenuItem : public GoItem, public WiredObject {
public:
  static constexpr const char* kTemplate = "UI/Script/MenuItem";
  static constexpr float kOutY = -150;
  static constexpr float kGap = 10;
  static constexpr float kBase = 20;
  static constexpr float kDelayPerNo = 0.07f;
  static constexpr float kFlyTime = 0.2f;

  // Where the entry numbered no of total entries comes to rest, for buttons h units high.
  static float RestY(float h, int total, int no) { return (h + kGap) * static_cast<float>(total - no - 1) + kBase; }

  void Display(const KvuInteractiveMenu::Menu& menu, int total, std::function<void(int)> onClick);
  void Hide();
  void OnClickItem();
  bool moving() const { return moveRoutine.IsRunning(); }

  engine::Image* background = nullptr;
  engine::Text* menuText = nullptr;
  engine::Color visitedColor = engine::Color::FromBytes(200, 230, 255);
  engine::Color disableColor = engine::Color::FromBytes(150, 150, 150);
  engine::RectTransform* rt = nullptr;
  KvuInteractiveMenu::Menu menu;
  int total = 0;
  std::function<void(int)> onClick;
  engine::RoutineHandle moveRoutine;
  LazyWired<GoPooler> goPooler{this};

protected:
  void Awake() override;

private:
  static engine::Routine FlyTo(GoItemRef<KvuInteractiveMenuItem> self, float delay, float y, bool thenReturn);
};

}  // namespace kv
