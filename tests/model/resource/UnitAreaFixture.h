// A running world with a current area for the resource and building models: the game's beans for
// records and loot, rule rows built in code, a tick helper that holds delayed calls until told, and
// actor doubles that record what they are told.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/area/KvArea.h"
#include "model/building/KvBuilding.h"
#include "model/building/KvBuildingBpDAO.h"
#include "model/building/KvBuildingService.h"
#include "model/history/WorldDoubles.h"
#include "model/resource/KvResource.h"
#include "model/resource/KvResourceService.h"

namespace kv::testing {

// Unscoped, so the names pass as plain int codes. kRock and kStone share 31 without clashing,
// because resources and materials are looked up in separate tables.
enum Codes {
  kRock = 31,       // life 10, drops material 31
  kSmallRock = 45,  // life 8
  kBarrel = 210,    // holds rewards
  kBomb = 202,
  kBomb2 = 222,
  kAnvil = 1,       // 3 x 2, door 1 below; level-ups to 2 and 3
  kWell = 6,        // 1 x 1, no level-up rows
  kWood = 21,
  kStone = 31,
  kPlank = 22,      // crafted from 2 wood
  kSword = 151,
};

// Fills the rule tables in the constructor, as Initialize loads nothing. Tests rely on these exact
// numbers, so changing a row here changes their expected results.
class UnitRules : public RuleService {
public:
  engine::Task<bool> Initialize() { co_return true; }
  UnitRules() {
    for (int act : {0, 1, 2, 3, 99}) acts.Add(act, RuleAct{act, 9});
    auto resource = [this](int code, int life) { resources.Add(code, RuleResource{code, life, 1, 0, 0}); };
    resource(kRock, 10);
    resource(kSmallRock, 8);
    resource(kBarrel, 5);
    resource(kBomb, 10);
    resource(kBomb2, 10);
    // The rock has a single yield row, so mining it can give nothing but kStone.
    RuleResourceMaterialSet rockMats(kRock);
    rockMats.materials.push_back(RuleResourceMaterial{1, kRock, kStone, 1});
    resourceMaterials.Add(kRock, rockMats);
    // The enum names are converted with int{} because a braced list in a range-for needs a single
    // element type.
    for (int code : {13, int{kWood}, int{kStone}, 41, int{kPlank}}) {
      RuleMaterial m;
      m.code = code;
      m.category = KvResourceCategory::Nature;
      if (code == kPlank) {
        m.mat1 = kWood, m.mat1Count = 2;
        // Called once the material fields are set, as the recipe is built from them.
        m.BuildRecipe();
      }
      materials.Add(code, m);
    }
    // Level 1: no extra rounds; 2: two sure extra rounds; 3: two extra rounds that never drop.
    auto pickaxe = [this](int level, int moreDrop, int rate) {
      RulePickaxe p;
      p.level = level, p.moreDrop = moreDrop, p.moreDropRate = rate;
      pickaxes.Add(level, p);
    };
    pickaxe(1, 0, 0);
    pickaxe(2, 2, 100);
    pickaxe(3, 2, 0);
    RuleEnemy bomber;
    bomber.code = 200;
    bomber.life = 45;
    enemies.Add(200, bomber);
    // Enemy levels 1 to 100 have rows, so a spawned enemy's level must stay in that range.
    for (int level = 1; level <= 100; ++level) {
      RuleEnemyLevel lv;
      lv.level = level;
      enemyLevels.Add(level, lv);
    }
    RuleItem sword;
    sword.code = kSword;
    sword.type = KvItemType::Sword;
    sword.dropLvFrom = 1;
    sword.dropLvTo = 9;
    items.Add(kSword, sword);
    itemLevels.Add(1, RuleItemLevel{1, 0});
    RuleItemDrop drop;
    drop.code = 1;
    itemDrops.Add(1, drop);
    heroLevels.Add(1, RuleHeroLevel{1, 0});
    maxHeroLevel = 1;

    RuleBuilding anvil;
    anvil.code = kAnvil, anvil.width = 3, anvil.height = 2, anvil.gateY = -1;
    anvil.mat1 = kWood, anvil.mat1Count = 10, anvil.mat2 = kStone, anvil.mat2Count = 5;
    // Rows made in code do not pass through a table reader, so this step is called by hand after
    // the fields are filled.
    anvil.OnAfterRead();
    buildings.Add(kAnvil, anvil);
    RuleBuilding well;
    well.code = kWell, well.width = 1, well.height = 1, well.gateY = -1;
    well.mat1 = kStone, well.mat1Count = 8;
    well.OnAfterRead();
    buildings.Add(kWell, well);
    RuleBuildingLevelUpSet ups(kAnvil);
    // Reaching level 2 costs 2 of material 41 and level 3 costs 3, each with 1 of material 13.
    // Level 1 has no row, as it is where a building starts.
    for (int level : {2, 3}) {
      RuleBuildingLevelUp up;
      up.code = kAnvil, up.level = level;
      up.mat1 = 41, up.mat1Count = level, up.mat2 = 13, up.mat2Count = 1;
      up.BuildRecipe();
      ups.levelUps.emplace(level, up);
    }
    buildingLevelUps.Add(kAnvil, ups);
  }
};

// A world whose area is chosen by the test and whose delayed calls wait until the test asks for
// them.
class UnitWorld : public WorldWithPlayer {
public:
  // Borrowed: the test fixture owns the area, and Enter points this at the new one.
  KvArea* current = nullptr;
  std::vector<std::pair<float, std::function<void()>>> delayed;
  // Set to false to run delayed calls at once, with their delay ignored.
  bool holdDelayed = true;

  class Ticks : public KvWorldTickHelper {
  public:
    explicit Ticks(UnitWorld& w) : world(w) {}
    void RunAfter(float delay, std::function<void()> action) override {
      if (world.holdDelayed) {
        // The delay is kept beside the call so tests can check it; no time has to pass.
        world.delayed.emplace_back(delay, std::move(action));
      } else {
        action();
      }
    }
    UnitWorld& world;
  };
  // Refers back to this world, so the world must stay where it was built.
  Ticks heldTicks{*this};

  KvArea* area() override { return current; }
  KvWorldTickHelper* tickHelper() override { return &heldTicks; }
  // Runs the calls held so far.
  void RunDelayed() {
    // The list is moved out first, so a call that schedules another adds to a new list and does
    // not disturb this loop. Such later calls wait for the next RunDelayed.
    auto calls = std::move(delayed);
    delayed.clear();
    for (auto& [delay, action] : calls) action();
  }
};

// The bean through which services reach the world; it owns the world, so the event bus lives as
// long as the container keeps this bean.
class UnitWorldHolder : public Bean, public KvIWorldSource {
public:
  UnitWorld world;
  KvISharedRes* sharedWorld() override { return &world; }
};

// Notes state changes in order and counts hits and deaths, so a test can tell a repeated notice
// from a single one.
class ResourceActor : public KvIResourceActor {
public:
  std::vector<std::pair<KvUnitState, KvUnitState>> states;
  int hits = 0, deaths = 0;
  std::vector<KvVec> moves;
  KvIUnitActorCore* core() override { return nullptr; }
  void OnChangeState(KvUnitState from, KvUnitState to) override { states.emplace_back(from, to); }
  void OnHit(const KvDamageSet&) override { ++hits; }
  void OnDead() override { ++deaths; }
  void OnSetPosition(KvVec pos) override { moves.push_back(pos); }
};

// Counts touches; the anchors are zero positions and the work notices are ignored.
class BuildingCore : public KvIUnitActorCore {
public:
  int touches = 0;
  engine::Vec3 balloonAnchorPosition() const override { return {}; }
  engine::Vec3 gateAnchorPosition() const override { return {}; }
  void OnTouch(KvHero&) override { ++touches; }
  void OnWorkStart(KvBuildingWork&) override {}
  void OnWorkDone(KvBuildingWork&) override {}
};

// Lists the material codes of started and finished work. It hands out its own core by address, so
// the actor must outlive whoever uses that core.
class BuildingActor : public KvIBuildingActor {
public:
  BuildingCore buildingCore;
  std::vector<int> started, done;  // material codes
  KvIUnitActorCore* core() override { return &buildingCore; }
  void OnSetPosition(KvVec) override {}
  void OnWorkStart(KvBuildingWork& work) override { started.push_back(work.code); }
  void OnWorkDone(KvBuildingWork& work) override { done.push_back(work.code); }
};

// Gives each test a new bean container with the rows above, one stored hero and no area. Tests
// call Enter to get an area before they use Tick or GroundCodes, which read it without a check.
class UnitAreaTest : public ::testing::Test {
protected:
  // Owned by the container, so it is valid from SetUp until TearDown resets the beans.
  UnitWorldHolder* holder = nullptr;
  std::shared_ptr<KvHeroDAO> hero = std::make_shared<KvHeroDAO>();
  std::unique_ptr<KvArea> area;

  void SetUp() override {
    auto rows = AreaLootRows();
    // Checked before more rows are appended, so a change in the shared loot rows is noticed here.
    ASSERT_EQ(rows.size(), kAreaLootRowCount);
    // Registered under the base name, because beans look for RuleService and not for UnitRules.
    rows.push_back({BeanKind::Service, "RuleService", MakeBeanDef<UnitRules>()});
    rows.push_back(BeanRowOf<UnitWorldHolder>(BeanKind::Service));
    rows.push_back(BeanRowOf<KvResourceService>(BeanKind::Service));
    rows.push_back(BeanRowOf<KvBuildingService>(BeanKind::Service));
    rows.push_back(BeanRowOf<KvResourceRepository>(BeanKind::Repository));
    rows.push_back(BeanRowOf<KvBuildingRepository>(BeanKind::Repository));
    rows.push_back(BeanRowOf<KvBuildingBpRepository>(BeanKind::Repository));
    BeanContainer::Reset(rows);
    ASSERT_TRUE(BeanContainer::Initialize().Result());
    holder = BeanContainer::GetBean<UnitWorldHolder>();
    hero->no = 1;
    // The repository is a bean too, so the hero can be stored only after the container is up.
    Get<KvHeroRepository>().Create(hero);
  }
  void TearDown() override {
    // The area was booted with the holder's world, so it goes before the container does.
    area.reset();
    BeanContainer::Reset();
  }

  template <class T>
  T& Get() {
    // T must be among the rows registered in SetUp, as the result is dereferenced directly.
    return *BeanContainer::GetBean<T>();
  }
  UnitWorld& world() { return holder->world; }
  KvEventBus& bus() { return holder->world.bus; }
  const RuleService& rules() { return Get<RuleService>(); }

  // Boots the area of key as the world's current one.
  KvArea& Enter(KvAreaKey key, std::shared_ptr<const KvIAreaProfile> profile = nullptr) {
    // The old area is destroyed before the new one is made. Stored records survive this, so Boot
    // brings back the ones that belong to the key.
    area.reset();
    auto dao = std::make_shared<KvAreaDAO>();
    dao->key = key;
    area = std::make_unique<KvArea>(dao, std::move(profile));
    // Set before Boot, so that anything asking the world for its area during booting finds the new
    // one.
    world().current = area.get();
    area->Boot(world());
    return *area;
  }
  // Passes the world's clock as it stands; this helper does not move time on.
  void Tick() { area->OnTick(world().clock); }
  // Forgets every unit record, for a table of cases that each start afresh.
  void ClearRecords() {
    // Clears stored records, not the models in the current area, so Enter should follow. Heroes
    // and chest materials are kept.
    Get<KvEnemyRepository>().Clear();
    Get<KvDropMaterialRepository>().Clear();
    Get<KvDropItemRepository>().Clear();
    Get<KvResourceRepository>().Clear();
    Get<KvBuildingRepository>().Clear();
  }
  int Chest(int code) {
    auto m = Get<KvMaterialService>().GetAtChest(code);
    // A material without a stack counts as 0.
    return m ? m->amount : 0;
  }
  // Ground materials of the current area: code -> count of drops.
  std::map<int, int> GroundCodes() {
    std::map<int, int> codes;
    // Adds up amounts, so one drop of 3 pieces counts as 3, the same as three single drops.
    for (auto& [no, mat] : area->dropMaterials) codes[mat->code()] += mat->dao->amount;
    return codes;
  }
};

// Makes one separate damage entry per amount, all naming hero 1. Keeping them apart matters
// because a resource rounds each entry up by itself.
inline KvDamageSet Damages(std::vector<float> amounts) {
  KvDamageSet set;
  for (float a : amounts) set.damages.push_back(KvDamage{{KvUnitType::Hero, 1}, {}, a, std::nullopt});
  return set;
}

}  // namespace kv::testing
