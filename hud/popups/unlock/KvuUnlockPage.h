// The pages of the unlock board and the strip that holds them. A page lays out the rows of its number
// as cells, may be covered by a lock box with a puzzle (solved once per world, kept in the action
// history) and may show a hint. The strip has three tab positions and, in portrait, snaps to the tab
// that a drag (plus ten times its average velocity) ends nearest to.
#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/scene/pool/GoPooler.h"
#include "foundation/scene/util/AverageFilter.h"
#include "foundation/strings/StringBundleService.h"
#include "model/history/KvHistoryService.h"
#include "model/material/KvMaterialService.h"
#include "model/rules/RuleService.h"
#include "model/world/WorldService.h"

namespace engine {
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace engine

namespace kv {

class KvuPopups;
class KvuPuzzleLock;
class KvuUnlockCell;

// Shows its button while the chest holds material 811; a press explains the page in the system alert.
class KvuUnlockHint : public engine::Component, public WiredObject {
public:
  static constexpr int kHintMaterial = 811;
  LazyWired<KvMaterialService> materialService{this};
  LazyWired<WorldService> worldService{this};
  LazyWired<StringBundleService> sbService{this};

  void Display();
  void OnClickInfo();
};

class KvuUnlockPage : public engine::Component, public WiredObject {
public:
  LazyWired<GoPooler> goPooler{this};
  LazyWired<RuleService> ruleService{this};
  LazyWired<WorldService> worldService{this};
  LazyWired<KvHistoryService> historyService{this};
  LazyWired<StringBundleService> sbService{this};

  std::string cellTemplate;  // template path
  int page = 0;
  engine::Transform* body = nullptr;
  engine::Image* lockBox = nullptr;
  engine::CanvasGroup* lockBoxGroup = nullptr;
  KvActionHistoryType unlockHistory = KvActionHistoryType::None;
  KvuPuzzleLock* lockItem = nullptr;
  KvuUnlockHint* hint = nullptr;
  KvuPopups* popups = nullptr;
  std::vector<KvuUnlockCell*> items;
  int unlockPlays = 0;  // page-open sequences started

  void Display(bool easing);
  void RefreshLockBox();
  void OnStartUnlock();
  void OnUnlockDone();
  void OnClickCell(const RuleUnlock& rule);
  bool IsValidRule(const RuleUnlock& rule) const { return rule.page == page; }

private:
  static engine::Routine PlayUnlock(engine::Weak<KvuUnlockPage> self);
};

class KvuUnlockPageBox : public engine::Component {
public:
  static constexpr float kReadyX = 1100;
  static constexpr float kSnap = 240;

  std::vector<KvuUnlockPage*> pages;
  engine::EventTrigger* eventTrigger = nullptr;
  engine::RoutineHandle moveRoutine;
  engine::Vec2 dragAnchor;
  engine::Vec2 dragAnchorPos;
  AverageFilterFloat dragVelocity{0.2f};
  bool dragWired = false;
  bool holdsRenderKey = false;  // "unlock-page" held while a slide runs

  static float TabX(int index);
  // The tab a drag that left the strip at x with this average velocity settles on.
  static int PickTab(float x, float averageVelocity);

  engine::RectTransform* rt() const { return engine::RectOf(*this); }
  void Ready();
  void Display();
  void Refresh(bool easing);
  void SetTab(int index);
  void OnBeginDrag(engine::PointerEventData& e);
  void OnDrag(engine::PointerEventData& e);
  void OnEndDrag(engine::PointerEventData& e);
  // Wires the drag handlers on a portrait screen only; called on wake.
  void WireDrag();

protected:
  void Awake() override { WireDrag(); }
  void OnDisable() override;

private:
  void HoldRenderKey(bool hold);
  void StartSlide(float toX, float duration);
  static engine::Routine SlideLoop(engine::Weak<KvuUnlockPageBox> self, float toX, float duration);
};

}  // namespace kv
