// A world for the NPC model: rule rows built in code, the game's beans the area boots on, a hero
// with a recording actor, and doubles of the NPC's actor and behaviour.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/area/KvArea.h"
#include "model/hero/KvHero.h"
#include "model/hero/ModelDoubles.h"
#include "model/history/WorldDoubles.h"
#include "model/npc/KvNpc.h"
#include "model/npc/KvNpcAIFactory.h"
#include "model/npc/KvNpcService.h"

namespace kv::testing {

enum NpcCode { kStill = 1, kWanderer = 3, kFollower = 5 };
// Material quests: 2 of material 52, then 8 of material 32.
enum QuestCode { kFirstQuest = 45, kSecondQuest = 46 };

class NpcRules : public RuleService {
public:
  engine::Task<bool> Initialize() { co_return true; }
  // The rows are added in the constructor, so they exist before the container initialises its
  // beans, and Initialize has nothing left to load and just reports success.
  NpcRules() {
    for (int act : {0, 2, 99}) acts.Add(act, RuleAct{act, 9});
    npc.Add(kStill, RuleNpc{kStill, KvNpcAIPattern::None, KvWalkSpeed::Slow});
    npc.Add(kWanderer, RuleNpc{kWanderer, KvNpcAIPattern::RandomWalk, KvWalkSpeed::Slow});
    npc.Add(kFollower, RuleNpc{kFollower, KvNpcAIPattern::Follow, KvWalkSpeed::Normal});
    quests.Add(kFirstQuest, RuleQuest{kFirstQuest, KvQuestReqType::Material, "52", "2"});
    quests.Add(kSecondQuest, RuleQuest{kSecondQuest, KvQuestReqType::Material, "32", "8"});
  }
};

class NpcWorld : public WorldWithPlayer {
public:
  // Not owned: NpcTestBase keeps the hero in its own unique_ptr and puts the raw pointer here at
  // the end of SetUp. Until then hero() returns null.
  KvHero* heroModel = nullptr;
  bool scriptPlaying = false;
  KvHero* hero() override { return heroModel; }
  bool isScriptPlaying() const override { return scriptPlaying; }
};

// Makes the world a bean, so beans that look for a KvIWorldSource and the test, through holder,
// work on the same world and clock.
class NpcWorldHolder : public Bean, public KvIWorldSource {
public:
  NpcWorld world;
  KvISharedRes* sharedWorld() override { return &world; }
};

class FakeNpcActor : public KvINpcActor {
public:
  std::vector<std::pair<KvUnitState, KvUnitState>> states;
  std::vector<KvUnitActionPtr> actions;
  std::vector<KvVec> positions;
  int deaths = 0, questUpdates = 0;

  KvIUnitActorCore* core() override { return nullptr; }
  void OnChangeState(KvUnitState from, KvUnitState to) override { states.emplace_back(from, to); }
  void OnDead() override { ++deaths; }
  void OnSetPosition(KvVec pos) override { positions.push_back(pos); }
  void PlayAction(KvUnitActionPtr action) override { actions.push_back(std::move(action)); }
  // The list is flattened into the same vector PlayAction fills, so two actions sent together look
  // the same as two sent one after the other.
  void PlayActions(std::vector<KvUnitActionPtr> list) override {
    for (auto& a : list) actions.push_back(std::move(a));
  }
  void SetFaceSide(KvUnitFaceSide) override {}
  void LookAt(KvVec) override {}
  void OnQuestUpdate() override { ++questUpdates; }
};

// Writes what happens to it into a shared journal: "boot <pattern> <npc>", "tick", "gone".
class FakeNpcAI : public KvINpcAI {
public:
  // The journal is held by reference and written to even by the destructor, so it must outlive
  // each behaviour that uses it.
  FakeNpcAI(KvNpcAIPattern pattern, std::vector<std::string>& journal) : pattern_(pattern), journal_(journal) {}
  ~FakeNpcAI() override { journal_.push_back("gone"); }
  void Boot(KvNpc& npc) override {
    journal_.push_back("boot " + std::string(EnumName(pattern_)) + " " + npc.key().ToString());
  }
  void OnTick(const KvTime&) override { journal_.push_back("tick"); }
  void Pause() override {}
  void Resume() override {}

private:
  KvNpcAIPattern pattern_;
  std::vector<std::string>& journal_;
};

class NpcTestBase : public ::testing::Test {
protected:
  NpcWorldHolder* holder = nullptr;
  std::shared_ptr<KvHeroDAO> heroRecord = std::make_shared<KvHeroDAO>();
  std::unique_ptr<KvHero> hero;
  FakeHeroActor heroActor;
  std::vector<std::string> journal;

  // The order matters: rows first, then the container, then the holder and the hero's record,
  // which are reached through beans. The hero comes last because it is built on that record. A
  // failed ASSERT leaves the rest undone, with hero still null.
  void SetUp() override {
    auto rows = AreaLootRows();
    ASSERT_EQ(rows.size(), kAreaLootRowCount);
    rows.push_back(BeanRowOf<KvNpcService>(BeanKind::Service));
    rows.push_back(BeanRowOf<KvNpcRepository>(BeanKind::Repository));
    rows.push_back(BeanRowOf<KvQuestService>(BeanKind::Service));
    rows.push_back(BeanRowOf<KvQuestRepository>(BeanKind::Repository));
    // Written out by hand so that NpcRules is registered under the name RuleService and takes the
    // place of the real rules.
    rows.push_back({BeanKind::Service, "RuleService", MakeBeanDef<NpcRules>()});
    rows.push_back(BeanRowOf<NpcWorldHolder>(BeanKind::Service));
    BeanContainer::Reset(rows);
    ASSERT_TRUE(BeanContainer::Initialize().Result());
    holder = BeanContainer::GetBean<NpcWorldHolder>();
    heroRecord->no = 1;
    Get<KvHeroRepository>().Create(heroRecord);
    hero = std::make_unique<KvHero>(heroRecord);
    hero->SetActor(&heroActor);
    holder->world.heroModel = hero.get();
  }
  // The maker installed by InstallBehaviours captures this fixture, and the factory keeps it
  // statically, so it has to go before the fixture does. The hero is released while the beans
  // still exist. Resetting a null hero is harmless, so this also works after a failed SetUp.
  void TearDown() override {
    KvNpcAIFactory::SetMaker({});
    hero.reset();
    BeanContainer::Reset();
  }

  // The pointer is dereferenced unchecked, so T must be among the rows given in SetUp.
  template <class T>
  T& Get() {
    return *BeanContainer::GetBean<T>();
  }
  KvNpcService& npcs() { return Get<KvNpcService>(); }
  NpcWorld& world() { return holder->world; }
  KvEventBus& bus() { return holder->world.bus; }

  // Every pattern gets a behaviour, so the model's own filtering shows.
  void InstallBehaviours() {
    KvNpcAIFactory::SetMaker(
        [this](KvNpcAIPattern p) -> std::unique_ptr<KvINpcAI> { return std::make_unique<FakeNpcAI>(p, journal); });
  }
  // Reuses the record if this code already has one, and pos is then ignored: Booted(3, {1, 1})
  // after Booted(3) stays with the first record. Two calls thus give two models over one record.
  std::shared_ptr<KvNpc> Booted(int code, KvVec pos = {4, 5}) {
    auto record = npcs().Get(code);
    if (!record) record = npcs().NewNpc(KvAreaKey::village, code, pos);
    auto npc = std::make_shared<KvNpc>(record);
    npc->Boot(world());
    return npc;
  }
  void Advance(float seconds) { world().clock.OnTick(seconds); }
  // World ticks of 0.1 s for that long.
  void TickFor(KvNpc& npc, float seconds) {
    // The added half rounds to the nearest tick, since the cast cuts off: 0.25 s gives 2.5 + 0.5 =
    // 3 ticks, 0.04 s gives 0.9 and so none. The clock moves before the NPC is ticked, so the NPC
    // sees the new time.
    for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5f); ++i) {
      Advance(0.1f);
      npc.OnTick(world().clock);
    }
  }
};

}  // namespace kv::testing
