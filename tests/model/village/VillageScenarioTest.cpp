// A headless village from a fixed seed on the game's own beans and rule tables: the real world is
// booted through the world service and ticked at fixed 1/60 s frames, with a machine double that
// runs delayed calls on the frames it is ticked. Actors are doubles that do what the scene would.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Time.h"
#include "engine/testing/HeadlessRunner.h"
#include "model/area/KvFixedAreaGenerator.h"
#include "model/building/KvBuilding.h"
#include "model/building/KvBuildingService.h"
#include "model/history/WorldDoubles.h"
#include "model/npc/KvNpc.h"
#include "model/npc/KvNpcService.h"
#include "model/object/KvObject.h"
#include "model/object/KvObjectService.h"
#include "model/object/KvObjectValues.h"
#include "model/pet/PetFixture.h"
#include "model/quest/KvQuestService.h"
#include "model/resource/KvResource.h"
#include "model/resource/KvResourceService.h"
#include "model/save/WorldSaveService.h"
#include "model/world/WorldService.h"
#include "support/HeadlessWorld.h"

namespace kv {
namespace {

// Links the generator bean into this program.
[[maybe_unused]] const KvFixedAreaGenerator kGeneratorLink;

constexpr int64_t kSeed = 20261226;
constexpr float kFrame = 1.0f / 60;

// Authored codes the scenario relies on.
constexpr int kAnvil = 1;
constexpr int kFurnace = 2;
constexpr int kPlank = 22;  // 2 wood (21) and 1 stone (31)
constexpr int kWood = 21;
constexpr int kStone = 31;
constexpr int kRock = 31;
constexpr int kChest = 251;
constexpr int kElder = 1;
constexpr int kPlankQuest = 41;  // 5 planks
constexpr int kBomb = 202;
constexpr int kBomb2 = 222;
constexpr int kBomber = 200;
constexpr int kSlime = 100;
constexpr int kFighterPet = 1;

const KvAreaKey kDungeon{2, 1};

using kvtest::HeadlessMachine;

// Records what the quest marker would show at each update.
class MarkerActor : public KvINpcActor {
public:
  KvNpc* npc = nullptr;
  std::vector<std::string> marks;
  KvIUnitActorCore* core() override { return nullptr; }
  void OnChangeState(KvUnitState, KvUnitState) override {}
  void OnDead() override {}
  void OnSetPosition(KvVec) override {}
  void PlayAction(KvUnitActionPtr) override {}
  void PlayActions(std::vector<KvUnitActionPtr>) override {}
  void SetFaceSide(KvUnitFaceSide) override {}
  void LookAt(KvVec) override {}
  void OnQuestUpdate() override { marks.push_back(!npc->quest ? "none" : npc->questSatisfied ? "ready" : "open"); }
};

class VillageScenarioTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine::Paths::SetPersistentDataPath(engine::testing::MakeTempDir("village"));
    engine::Resources::ClearCache();
    auto rows = testing::PlayedWorldRows();
    ASSERT_EQ(rows.size(), testing::kPlayedWorldRowCount);
    // The model alone: the fixed layout stands in for area generation.
    rows.push_back(BeanRowOf<KvFixedAreaGenerator>(BeanKind::Service));
    rows.push_back(BeanRowOf<HeadlessMachine>(BeanKind::Service));
    HeadlessMachine::seed = kSeed;
    BeanContainer::Reset(rows);
    ASSERT_TRUE(BeanContainer::Initialize().Result());
    service = Get<WorldService>();
    machine = Get<HeadlessMachine>();
    KvRandom::instance().seed(kSeed);

    // A saved world whose hero stands in the village with its fighting pet.
    auto saved = std::make_shared<WorldDAO>();
    saved->no = 1;
    saved->version = 1;
    saved->activeArea = KvAreaKey::village;
    Get<WorldRepository>()->Create(saved);
    auto hero = Get<KvHeroService>()->NewHero(KvHeroService::kHeroNo);
    hero->pos = {5, 5};
    hero->pets = {kFighterPet};
  }
  void TearDown() override {
    if (service) service->world.reset();
    BeanContainer::Reset();
    engine::Time::setTimeScale(1);
  }

  template <class T>
  static T* Get() {
    return BeanContainer::GetBean<T>();
  }
  World& world() { return *service->world; }
  KvArea& area() { return *world().area(); }
  const RuleService& rules() { return *Get<RuleService>(); }

  void Boot() {
    service->Boot(false);
    ASSERT_EQ(world().activeArea(), KvAreaKey::village);
    ASSERT_NE(world().area(), nullptr);
  }
  // Frame n runs while `frame` reads n.
  void Step() {
    ++frame;
    world().OnTick(kFrame, kFrame);
    machine->ticks.Advance(kFrame);
  }
  void Run(float seconds) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i) Step();
  }
  void Enter(KvAreaKey key) {
    world().ChangeArea({key, KvAreaEntranceMethod::Gate});
    Run(0.3f);
    ASSERT_EQ(world().activeArea(), key);
  }

  int Chest(int code) {
    auto stack = Get<KvMaterialService>()->GetAtChest(code);
    return stack ? stack->amount : 0;
  }
  std::map<int, int> Ground() {
    std::map<int, int> codes;
    for (auto& [no, mat] : area().dropMaterials) codes[mat->code()] += mat->dao->amount;
    return codes;
  }
  // What the ground-material actor does when the hero reaches it; the area stores them next tick.
  void PickUpAll() {
    std::vector<KvDropMaterial*> all;
    for (auto& [no, mat] : area().dropMaterials) all.push_back(mat.get());
    for (KvDropMaterial* mat : all) mat->Kill();
    Step();
    EXPECT_TRUE(area().dropMaterials.empty());
  }
  static KvDamageSet Damage(float amount) {
    KvDamageSet set;
    set.damages.push_back(KvDamage{{KvUnitType::Hero, 1}, {}, amount, std::nullopt});
    return set;
  }
  KvResource& PlaceResource(int code, KvVec pos) {
    auto resource = std::make_shared<KvResource>(Get<KvResourceService>()->NewResource(area().key(), code, pos));
    resource->Boot(world());
    KvResource* raw = resource.get();
    area().AddResource(resource, true);
    return *raw;
  }

  // Everything saved reads back into the same bytes; returns the saved text.
  std::string ExpectSaveRoundTrip() {
    auto* save = Get<WorldSaveService>();
    const std::string text = save->Save();
    save->Clear();
    EXPECT_TRUE(Get<KvHeroRepository>()->ReadAll().empty());
    EXPECT_TRUE(save->Import(text));
    EXPECT_EQ(save->Save(), text);
    return text;
  }

  // The game started again on the saved text.
  void Reload(const std::string& text) {
    service->world.reset();
    auto* save = Get<WorldSaveService>();
    save->Clear();
    ASSERT_TRUE(save->Import(text));
    ASSERT_NO_FATAL_FAILURE(Boot());
  }

  WorldService* service = nullptr;
  HeadlessMachine* machine = nullptr;
  int frame = 0;
};

// Two crafts queued at one moment come out on consecutive ticks once due, in front of the door; the
// level-2 anvil taken down gives back what it cost to build and to raise.
TEST_F(VillageScenarioTest, QueuedCraftsFinishOnConsecutiveTicksAndARemovedLevelTwoAnvilRefundsBothRecipes) {
  auto record = Get<KvBuildingService>()->NewBuilding(KvAreaKey::village, kAnvil, {15.5f, 5});
  record->level = 2;
  Get<KvBuildingService>()->NewBuilding(KvAreaKey::village, kFurnace, {26.5f, 5});
  auto* materials = Get<KvMaterialService>();
  materials->AddToChest(kWood, 4, false);
  materials->AddToChest(kStone, 2, false);
  ASSERT_NO_FATAL_FAILURE(Boot());
  KvBuilding* anvil = area().GetBuildingByCode(kAnvil);
  ASSERT_NE(anvil, nullptr);
  EXPECT_EQ(anvil->dao, record);
  Run(1);

  struct Done {
    int frame;
    float at;
  };
  std::vector<Done> done;
  std::vector<KvVec> thrownFrom;
  auto& bus = world().eventBus();
  bus.onBuildingWorkComplete.Add(this, [&](KvBuilding* b, KvBuildingWork*) {
    EXPECT_EQ(b, anvil);
    done.push_back({frame, world().time().timestamp()});
  });
  bus.onDropMaterialBorn.Add(this, [&](KvVec from, KvDropMaterial*) { thrownFrom.push_back(from); });

  KvBuildingWork craft;
  craft.type = KvBuildingWorkType::MaterialCrafting;
  craft.code = kPlank;
  craft.amount = 1;
  craft.start = world().time().timestamp();
  craft.duration = rules().materials.at(kPlank).craftDuration;
  ASSERT_GT(craft.duration, 0);
  EXPECT_TRUE(anvil->AddWork(craft));
  EXPECT_TRUE(anvil->AddWork(craft));
  EXPECT_FALSE(anvil->AddWork(craft));  // the chest is spent: nothing paid, nothing queued
  EXPECT_EQ(Chest(kWood), 0);
  EXPECT_EQ(Chest(kStone), 0);
  EXPECT_EQ(record->works.size(), 2u);

  Run(craft.duration + 0.5f);
  ASSERT_EQ(done.size(), 2u);
  // The first as soon as its time came, the second on the very next tick.
  EXPECT_GE(done[0].at, craft.completeAt());
  EXPECT_LT(done[0].at - kFrame, craft.completeAt());
  EXPECT_EQ(done[1].frame, done[0].frame + 1);
  EXPECT_TRUE(record->works.empty());

  // The anvil is 2 high with its door 1 below its position: the drops fall 2.4 below it.
  EXPECT_EQ(Ground(), (std::map<int, int>{{kPlank, 2}}));
  ASSERT_EQ(thrownFrom.size(), 2u);
  for (KvVec from : thrownFrom) {
    EXPECT_FLOAT_EQ(from.x, 15.5f);
    EXPECT_FLOAT_EQ(from.y, 2.6f);
  }
  for (auto& [no, mat] : area().dropMaterials) {
    EXPECT_NEAR(mat->pos().x, 15.5f, 0.25f);
    EXPECT_NEAR(mat->pos().y, 2.6f, 0.1f);
  }
  PickUpAll();
  EXPECT_EQ(Chest(kPlank), 2);

  int dead = 0;
  bus.onBuildingDead.Add(this, [&](KvBuilding*) { ++dead; });
  anvil->Kill();
  EXPECT_EQ(dead, 1);
  EXPECT_EQ(area().GetBuildingByCode(kAnvil), nullptr);
  EXPECT_TRUE(Get<KvBuildingService>()->GetBuildings(KvAreaKey::village, kAnvil).empty());
  std::map<int, int> refund;
  for (const KvMaterialDAO& m : rules().buildings.at(kAnvil).recipe) refund[m.code] += m.amount;
  const RuleBuildingLevelUp* up = rules().GetBuildingLevelUpRule(kAnvil, 2);
  ASSERT_NE(up, nullptr);
  for (const KvMaterialDAO& m : up->recipe) refund[m.code] += m.amount;
  EXPECT_EQ(refund.size(), 4u);  // the authored recipes share no material
  EXPECT_EQ(Ground(), refund);
  Step();
  EXPECT_EQ(Ground(), refund);  // nothing more falls on later ticks
  bus.RemoveAll(this);

  // The refund is the player's again: it pays a craft that is still running when the game saves.
  PickUpAll();
  KvBuilding* furnace = area().GetBuildingByCode(kFurnace);
  ASSERT_NE(furnace, nullptr);
  craft.start = world().time().timestamp();
  EXPECT_TRUE(furnace->AddWork(craft));
  const std::string saved = ExpectSaveRoundTrip();
  EXPECT_NE(saved.find(R"("works":[{"type":1,"code":22,"amount":1,)"), std::string::npos);
  EXPECT_EQ(Get<KvBuildingService>()->GetBuildings(KvAreaKey::village).size(), 1u);

  // Started again from the save, the running craft comes out when it was due.
  const float due = furnace->dao->works.at(0).completeAt();
  ASSERT_NO_FATAL_FAILURE(Reload(saved));
  furnace = area().GetBuildingByCode(kFurnace);
  ASSERT_NE(furnace, nullptr);
  EXPECT_EQ(furnace->dao->works.size(), 1u);
  EXPECT_EQ(area().GetBuildingByCode(kAnvil), nullptr);
  float doneAt = -1;
  world().eventBus().onBuildingWorkComplete.Add(this, [&](KvBuilding*, KvBuildingWork*) {
    doneAt = world().time().timestamp();
  });
  Run(craft.duration + 0.5f);
  world().eventBus().onBuildingWorkComplete.RemoveAll(this);
  EXPECT_GE(doneAt, due);
  EXPECT_LT(doneAt - kFrame, due);
  EXPECT_EQ(Ground(), (std::map<int, int>{{kPlank, 1}}));
}

// Rocks mined out put their materials in the chest through the ground, more of them with a better
// pickaxe; the storage chest opens once and keeps that in its value; the elder's marker follows the
// chest reaching the planks its quest asks for, and handing it in takes them.
TEST_F(VillageScenarioTest, MinedRocksAndAnOpenedChestFillTheStoreAndTheEldersQuestFollowsIt) {
  Get<KvNpcService>()->NewNpc(KvAreaKey::village, kElder, {5, 7});
  auto chestRecord = Get<KvObjectService>()->NewObject(KvAreaKey::village, kChest, {6.5f, 6.5f});
  KvChestValue filled;
  filled.rewards = {{KvResourceType::Material, kPlank, 2}, {KvResourceType::Material, kWood, 1}};
  chestRecord->value = filled.Serialize();
  Get<KvMaterialService>()->AddToChest(kPlank, 3, false);
  ASSERT_NO_FATAL_FAILURE(Boot());

  KvNpc* elder = area().GetNpc(kElder);
  ASSERT_NE(elder, nullptr);
  MarkerActor marker;
  marker.npc = elder;
  elder->SetActor(&marker);
  auto quest = Get<KvQuestService>()->AddNewQuest(*elder, kPlankQuest);
  Run(1.1f);
  EXPECT_EQ(marker.marks, (std::vector<std::string>{"open"}));

  // Pickaxe 1 never tries again; the best one tries again at better than even odds: over five rocks
  // it must have given more, and never more than its tries.
  struct Case {
    int pickaxe;
    int minDrops, maxDrops;
  };
  const int rocks = 5;
  const RulePickaxe& best = rules().pickaxes.at(rules().maxPickaxeLevel);
  ASSERT_EQ(rules().pickaxes.at(1).moreDrop, 0);
  ASSERT_GT(best.moreDrop, 0);
  ASSERT_GE(best.moreDropRate, 50);
  int slot = 0;
  for (Case c : {Case{1, rocks, rocks}, Case{best.level, rocks + 1, rocks * (best.moreDrop + 1)}}) {
    world().player()->pickaxeLevel = c.pickaxe;
    const float swing = static_cast<float>(rules().pickaxes.at(c.pickaxe).attack);
    std::map<int, int> before;
    for (const RuleResourceMaterial& m : rules().resourceMaterials.at(kRock).materials) {
      before[m.material] = Chest(m.material);
    }
    for (int i = 0; i < rocks; ++i, ++slot) {
      const KvVec spot{24.5f + static_cast<float>(slot % 5), 2.5f + static_cast<float>(slot / 5) * 3};
      KvResource& rock = PlaceResource(kRock, spot);
      while (!rock.IsDead()) {
        KvDamageSet hit = Damage(swing);
        rock.Hit(hit);
      }
    }
    Step();
    EXPECT_TRUE(area().resources.empty()) << c.pickaxe;
    std::map<int, int> ground = Ground();
    int drops = 0;
    for (auto& [code, amount] : ground) {
      EXPECT_TRUE(before.contains(code)) << code;
      drops += amount;
    }
    EXPECT_GE(drops, c.minDrops) << c.pickaxe;
    EXPECT_LE(drops, c.maxDrops) << c.pickaxe;
    PickUpAll();
    for (auto& [code, amount] : before) EXPECT_EQ(Chest(code), amount + ground[code]) << c.pickaxe << ":" << code;
  }

  // What the chest's actor does when the hero opens it.
  KvObject* chest = area().GetObject(chestRecord->no);
  ASSERT_NE(chest, nullptr);
  auto value = KvChestValue::From(chest->dao->value);
  ASSERT_TRUE(value.has_value());
  ASSERT_FALSE(value->opened);
  area().ReceiveReward(*chest, value->rewards);
  value->opened = true;
  value->rewards.clear();
  chest->dao->value = value->Serialize();
  EXPECT_EQ(chestRecord->value, R"({"locked":0,"opened":true,"rewards":[]})");
  EXPECT_TRUE(KvChestValue::From(Get<KvObjectService>()->GetObjects(KvAreaKey::village).at(0)->value)->opened);
  EXPECT_EQ(Ground(), (std::map<int, int>{{kPlank, 2}, {kWood, 1}}));

  Run(1.1f);
  EXPECT_EQ(marker.marks.size(), 1u);  // planks on the ground do not count
  PickUpAll();
  EXPECT_EQ(Chest(kPlank), 5);
  Run(1.1f);
  EXPECT_EQ(marker.marks, (std::vector<std::string>{"open", "ready"}));

  int completed = 0;
  world().eventBus().onNpcQuestComplete.Add(this, [&](KvQuestDAO* q) { completed += q->code == kPlankQuest; });
  const int wood = Chest(kWood);
  Get<KvQuestService>()->CompleteQuest(kPlankQuest);
  world().eventBus().onNpcQuestComplete.RemoveAll(this);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(quest->state, KvQuestState::Complete);
  EXPECT_EQ(Chest(kPlank), 0);
  EXPECT_EQ(Chest(kWood), wood);
  Run(1.1f);
  EXPECT_EQ(marker.marks, (std::vector<std::string>{"open", "ready", "none"}));

  const std::string saved = ExpectSaveRoundTrip();
  EXPECT_NE(saved.find(R"("value":"{\"locked\":0,\"opened\":true,\"rewards\":[]}")"), std::string::npos);
  EXPECT_TRUE(KvChestValue::From(Get<KvObjectService>()->GetObjects(KvAreaKey::village).at(0)->value)->opened);

  // Started again from the save: the chest stays open and the elder has nothing more to ask.
  ASSERT_NO_FATAL_FAILURE(Reload(saved));
  ASSERT_NE(area().GetObject(chestRecord->no), nullptr);
  EXPECT_TRUE(KvChestValue::From(area().GetObject(chestRecord->no)->dao->value)->opened);
  elder = area().GetNpc(kElder);
  ASSERT_NE(elder, nullptr);
  EXPECT_EQ(elder->quest, nullptr);
  EXPECT_EQ(Get<KvQuestService>()->GetQuest(kPlankQuest)->state, KvQuestState::Complete);
}

// A bomb hit twice turns into one enemy 200 exactly 0.35 s after its death, where enemies still
// live or in the gym, and into nothing elsewhere; the pet keeps attacking on its cool.
TEST_F(VillageScenarioTest, BombsSpawnOneEnemyAfterTheirDelayWhereEnemiesLiveAndThePetAttacksOnItsCool) {
  ASSERT_NO_FATAL_FAILURE(Boot());
  ASSERT_EQ(world().pets.size(), 1u);
  KvPet& pet = *world().pets[0];
  testing::FakeHeroActor heroActor;
  testing::FakePetActor petActor;
  world().hero()->SetActor(&heroActor);
  pet.SetActor(&petActor);
  ASSERT_NO_FATAL_FAILURE(Enter(kDungeon));

  std::vector<KvEnemy*> born;
  world().eventBus().onEnemyBorn.Add(this, [&](KvEnemy* e) { born.push_back(e); });
  // The enemies born of one bomb, checked to come on the 21st frame after its death if at all.
  auto detonate = [&](int code, KvVec at) {
    born.clear();
    KvResource& bomb = PlaceResource(code, at);
    const int no = bomb.no();
    const float life = static_cast<float>(bomb.totalLife());
    KvDamageSet first = Damage(life), second = Damage(life);
    EXPECT_EQ(bomb.Hit(first), -life);
    EXPECT_EQ(bomb.Hit(second), 0);  // already spent
    bomb.Kill();
    EXPECT_EQ(machine->ticks.pending(), 1u);
    Run(20 * kFrame);
    EXPECT_TRUE(born.empty());
    Step();
    const size_t onTime = born.size();
    Run(1);
    EXPECT_EQ(born.size(), onTime);
    EXPECT_EQ(machine->ticks.pending(), 0u);
    EXPECT_EQ(area().GetResource(no), nullptr);
    return born;
  };

  EXPECT_TRUE(detonate(kBomb, {4.5f, 4.5f}).empty());  // nobody lives on this floor
  EXPECT_TRUE(area().enemies.empty());

  auto slime = std::make_shared<KvEnemy>(Get<KvEnemyService>()->NewEnemy(kDungeon, kSlime, 1, 1, {14, 4}, false));
  slime->Boot(world());
  area().AddEnemy(slime, false);
  const KvVec at{15.5f, 6.5f};
  auto spawned = detonate(kBomb2, at);
  ASSERT_EQ(spawned.size(), 1u);
  KvEnemy* bomber = spawned[0];
  EXPECT_EQ(bomber->code(), kBomber);
  EXPECT_EQ(bomber->dao->level, 2);  // floor 1 of act 2
  EXPECT_EQ(bomber->pos(), at);
  EXPECT_EQ(area().AliveEnemyCount(), 2);

  // The behaviour asks every frame; the actor starts each attack it is given at once.
  heroActor.zone.Enter(bomber);
  const int seen = frame;
  std::vector<int> attacks;
  for (int i = 0; i < 300; ++i) {
    Step();
    if (!pet.attackCore->MakeAttack()) continue;
    attacks.push_back(frame);
    ASSERT_FALSE(petActor.actions.empty());
    EXPECT_EQ(petActor.actions.back()->target, bomber->key());
    pet.OnActionStart(*petActor.actions.back());
  }
  const float cool = pet.attackCore->UpdateCool();
  ASSERT_GT(cool, 0);
  const int cadence = static_cast<int>(std::lround(cool / kFrame));
  ASSERT_GE(attacks.size(), 4u);
  // The pet looks at the hero's radar every 0.1 s and strikes as soon as it has a target.
  EXPECT_LE(attacks[0] - seen, 7);
  for (size_t i = 1; i < attacks.size(); ++i) EXPECT_EQ(attacks[i] - attacks[i - 1], cadence) << i;
  heroActor.zone.Exit(bomber);  // the actors go with the floor

  ASSERT_NO_FATAL_FAILURE(Enter(KvAreaKey{99, 1}));
  ASSERT_TRUE(area().enemies.empty());
  auto inGym = detonate(kBomb, {4.5f, 4.5f});
  ASSERT_EQ(inGym.size(), 1u);
  EXPECT_EQ(inGym[0]->code(), kBomber);
  world().eventBus().onEnemyBorn.RemoveAll(this);

  ExpectSaveRoundTrip();
}

}  // namespace
}  // namespace kv
