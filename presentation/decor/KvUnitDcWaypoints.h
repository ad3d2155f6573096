// Where the hero moves between areas and meets the story: the dungeon exit waypoint, the travel
// waypoint with its list of visited areas, talking and script props, pick-one rewards, the tube
// puzzle's dashboard, the tutorial light, the dungeon board and props that open a popup.
#pragma once
#include <string>

#include "engine/core/Routine.h"
#include "foundation/json/JsonRecord.h"
#include "model/area/KvAreaKey.h"
#include "presentation/decor/BuildingMenu.h"
#include "presentation/unit/KvUnitCoreDecorator.h"
#include "ui/popup/KvuPopupType.h"

namespace kv {

class KvEventBus;
class KvHeroRadar;

// Ends a dungeon run once every enemy is dead, or leaves the gym.
class KvUnitDcWaypointD : public KvUnitCoreDecorator {
public:
  engine::GameObject* effect = nullptr;
  bool isOpen = false;

  void OnBoot() override;
  void OnReturn() override;
  void OnTouch(KvHero& hero) override;
  void Refresh();

private:
  static engine::Routine RefreshLater(engine::Weak<KvUnitDcWaypointD> self);
  KvEventBus* bus_ = nullptr;
};

// Records the area as visited and offers travel to every visited area.
class KvUnitDcWaypointV : public KvUnitCoreDecorator, public BuildingMenuProvider {
public:
  // The village waypoint's menu title code.
  static constexpr int kMenuCode = 20;
  engine::GameObject* effect = nullptr;

  static bool Visited(const KvUnit* unit, const KvAreaKey& key);
  void OnBoot() override;
  void OnTouch(KvHero& hero) override;
  void Refresh();
  BuildingMenuSet GetBuildingMenu() override;

private:
  static engine::Routine Enter(engine::Weak<KvUnitDcWaypointV> self);
};

class KvUnitDcTalk : public KvUnitCoreDecorator {
public:
  std::string messageKey;
  void OnTouch(KvHero& hero) override;
};

class KvUnitDcPlayScript : public KvUnitCoreDecorator {
public:
  // The cut-scene profile's name.
  std::string profile;
  void OnTouch(KvHero& hero) override;
};

KV_ENUM(KvUnitDcSelectReward, int, None = 0, Potion1 = 1, Potion2 = 2, SkillPoint = 3)

// One of several reward objects; taking one removes the others.
class KvUnitDcSelect : public KvUnitCoreDecorator {
public:
  static constexpr int kPotion1 = 451, kPotion2 = 452;
  KvUnitDcSelectReward reward = KvUnitDcSelectReward::None;
  KvHeroRadar* radar = nullptr;

  void OnBoot() override;
  void OnReturn() override;
  void OnTouch(KvHero& hero) override;
  void Pick(KvHero& hero);

protected:
  void Awake() override;
  void OnDisable() override;

private:
  void AddPotion(KvHero& hero, int code);
  void AddSkillPoint(KvHero& hero);
  void PlayHeal(KvHero& hero);
  static engine::Routine FlyTo(engine::Weak<KvUnitDcSelect> self, KvUnit* taken, KvHero* hero);
  void Unsubscribe();
  KvEventBus* bus_ = nullptr;
};

class KvUnitDcTubeDashboard : public KvUnitCoreDecorator {
public:
  static constexpr int kFirstTube = 831, kLastTube = 837, kSorted = 838;
  static constexpr int kClearScript = 101, kMissingScript = 102;
  void OnTouch(KvHero& hero) override;
  void PuzzleStep(KvHero& hero);

private:
  static void PlayHeroScript(KvHero& hero, int code);
  static engine::Routine Open(engine::Weak<KvUnitDcTubeDashboard> self, KvHero* hero);
};

class KvUnitDcTutorialLight : public KvUnitCoreDecorator {
public:
  KvHero* hero = nullptr;
  void OnTouch(KvHero& hero) override;
};

class KvUnitDcNewBoard : public KvUnitCoreDecorator {
public:
  KvHero* hero = nullptr;
  void OnTouch(KvHero& hero) override;

private:
  engine::Routine FadeThenOpen();
};

class KvUnitDcPopup : public KvUnitCoreDecorator {
public:
  KvuPopupType popup = KvuPopupType::None;
  KvHero* hero = nullptr;
  void OnTouch(KvHero& hero) override;
};

}  // namespace kv
