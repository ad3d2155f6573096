// The two navigation bars at the foot of the HUD. The village bar carries the build, unlock and deck
// buttons and folds away while the HUD is hidden; the dungeon bar carries the hero, skill and bag
// controls, settings and the gym's enemy picker. Enabled, a bar's anchor sits at (0, 0); disabled, its
// canvas is off and the anchor at (0, -200).
#pragma once
#include "foundation/core/BeanContainer.h"
#include "hud/dashboard/KvuWorldWidget.h"
#include "ui/popup/KvuPopupType.h"
#include "engine/ui/RectTransform.h"
#include "model/history/KvHistoryService.h"
#include "model/material/KvMaterialService.h"

namespace engine {
class Canvas;
class GameObject;
class RectTransform;
}  // namespace engine

namespace kv {

class IPopupPanel;
class KvuBagInfo;
class KvuBuildButton;
class KvuDeckButton;
class KvuHeroButton;
class KvuITileWork;
class KvuPopups;
class KvuSkillButton;
class KvuUnlockButton;

class KvuNavVillage : public KvuWorldWidget {
public:
  static constexpr float kShownY = 25;
  static constexpr float kFoldedY = -150;
  static constexpr float kFoldTime = 0.2f;

  LazyWired<KvHistoryService> historyService{this};
  LazyWired<KvMaterialService> materialService{this};

  engine::RectTransform* anchor = nullptr;
  KvuBuildButton* buildButton = nullptr;
  KvuUnlockButton* unlockButton = nullptr;
  KvuDeckButton* deckButton = nullptr;
  engine::Canvas* canvas = nullptr;
  KvuPopups* popups = nullptr;
  KvuITileWork* tileWork = nullptr;
  engine::RoutineHandle moveRoutine;

  engine::RectTransform* rt() const { return engine::RectOf(*this); }
  void Boot(World& world);
  void SetEnable(bool on);
  void Fold();
  void Unfold();
  void OnClickBuilding();
  void OnClickUnlock();
  void OnClickDeck();

private:
  void SlideTo(float y);
  static engine::Routine DeckFlow(engine::Weak<KvuNavVillage> self);
};

class KvuNavDungeon : public KvuWorldWidget {
public:
  engine::RectTransform* anchor = nullptr;
  KvuHeroButton* heroButton = nullptr;
  KvuSkillButton* skillButton = nullptr;
  KvuBagInfo* bagInfo = nullptr;
  // The bag popup, shown directly; none until it is built.
  IPopupPanel* bagPopup = nullptr;
  engine::GameObject* gymIcon = nullptr;
  engine::Canvas* canvas = nullptr;
  KvuPopups* popups = nullptr;

  engine::RectTransform* rt() const { return engine::RectOf(*this); }
  void Boot(World& world);
  void SetEnable(bool on);
  void Fold() {}
  void Unfold() {}
  void OnClickHero();
  void OnClickBag();
  void OnClickSkill();
  void OnClickSetting();
  void OnClickGym();
  void OnClickMore();

private:
  void Open(KvuPopupType popup);
};

}  // namespace kv
