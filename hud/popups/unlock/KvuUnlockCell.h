// One cell of the unlock board and the prerequisite strip of the information popup. A cell's state comes
// from the player's unlocked set alone (Locked, CanSee, Opened, Learned); its arms join it to the
// prerequisites that sit next to it on the same page.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/scene/pool/GoItem.h"
#include "foundation/scene/pool/GoPooler.h"
#include "model/player/KvPlayerService.h"
#include "model/rules/RuleService.h"
#include "presentation/effect/KvSpritePooler.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
}  // namespace engine

namespace kv {

class KvPlayerDAO;

class KvuUnlockCell : public GoItem, public WiredObject {
public:
  enum class State { Locked = 0, CanSee = 1, Opened = 2, Learned = 3 };
  static constexpr float kSpacing = 140;
  enum Arm { Left = 0, Right = 1, Top = 2, Bottom = 3 };

  LazyWired<KvSpritePooler> spritePooler{this};
  LazyWired<KvPlayerService> playerService{this};
  LazyWired<RuleService> ruleService{this};

  engine::Image* icon = nullptr;
  engine::Image* background = nullptr;
  engine::CanvasGroup* cg = nullptr;
  engine::Color colorLocked, colorCanSee, colorOpened, colorLearned;
  engine::GameObject* armL = nullptr;
  engine::GameObject* armR = nullptr;
  engine::GameObject* armT = nullptr;
  engine::GameObject* armB = nullptr;
  std::function<void(const RuleUnlock&)> onClick;
  const RuleUnlock* rule = nullptr;
  State state = State::Locked;
  engine::RoutineHandle showRoutine;
  engine::RoutineHandle jellyRoutine;
  int jellyCount = 0;  // bounces played since the cell was handed out

  // The state of a row for a player (no player: Locked).
  static State ComputeState(const RuleUnlock& rule, const KvPlayerDAO* player);
  // Which arms a row shows: prerequisites on the same page next to it (left, right, top, bottom).
  static std::array<bool, 4> ArmsFor(const RuleUnlock& rule, const RuleService& rules);

  void Display(const RuleUnlock& row, float x, float y, std::function<void(const RuleUnlock&)> click);
  void Refresh();
  void UpdateState();
  void RefreshUI();
  void UpdateArm();
  void PlayJellyEffect(std::function<void()> onStep1, std::function<void()> onStep2);
  void OnClickCell();
  void OnGoingIntoPool() override;

private:
  static engine::Routine AppearLoop(engine::Weak<KvuUnlockCell> self, float delay);
  static engine::Routine JellyLoop(engine::Weak<KvuUnlockCell> self, std::function<void()> onStep1,
                                   std::function<void()> onStep2);
};

class KvuUnlockRequiredItem : public GoItem, public WiredObject {
public:
  LazyWired<KvSpritePooler> spritePooler{this};
  engine::Image* icon = nullptr;
  engine::Image* background = nullptr;
  engine::Color baseBackColor;
  bool baseRead = false;

  void Display(int no, float x, float y, bool owned);
};

class KvuUnlockRequired : public engine::Component, public WiredObject {
public:
  LazyWired<GoPooler> goPooler{this};
  LazyWired<KvPlayerService> playerService{this};
  std::string itemTemplate;  // template path
  engine::Transform* content = nullptr;
  std::vector<KvuUnlockRequiredItem*> items;

  // Whether the list shows for this row and player: not without prerequisites, not once the row is owned.
  static bool ShowsFor(const RuleUnlock& rule, const KvPlayerDAO* player);
  void Display(const RuleUnlock& rule);
};

}  // namespace kv
