/*
 * Follows NPCs through an area: loading them from saved records, adding, removing and ticking
 * them. Records live in the NPC service while the area holds the live models, and the tests check
 * both sides after each step. Bus listeners record which births, removals and deaths are
 * announced.
 */
#include <gtest/gtest.h>

#include "model/npc/NpcFixture.h"

namespace kv::testing {
namespace {

// An NPC cannot die; this one can, so the area's death handling shows.
class MortalNpc : public KvNpc {
public:
  using KvNpc::KvNpc;
  bool dead = false;
  bool IsDead() const override { return dead; }
};

class AreaNpcsTest : public NpcTestBase {
protected:
  // Starts the area on the shared test world; NPC records meant to be loaded have to exist before
  // this call.
  std::unique_ptr<KvArea> Boot(KvAreaKey key) {
    auto dao = std::make_shared<KvAreaDAO>();
    dao->key = key;
    auto area = std::make_unique<KvArea>(dao, nullptr);
    area->Boot(world());
    return area;
  }
  // A record numbered apart from its code, as a damaged save may hold.
  void StrayRecord(int no, int code, KvAreaKey area) {
    // Writes to the repository directly, because NewNpc would number the record by its code.
    auto r = std::make_shared<KvNpcDAO>();
    r->no = no;
    r->code = code;
    r->area = area;
    npcs().repository->Create(r);
  }
};

TEST_F(AreaNpcsTest, BootTakesThisAreasNpcsSilentlyAndDropsASecondRecordOfACode) {
  npcs().NewNpc(KvAreaKey::village, kStill, {2, 2});
  npcs().NewNpc({2, 1}, kWanderer, {2, 2});
  StrayRecord(8, kStill, KvAreaKey::village);
  int born = 0;
  bus().onNpcBorn.Add(this, [&](KvNpc*) { ++born; });

  auto area = Boot(KvAreaKey::village);
  EXPECT_EQ(born, 0);
  ASSERT_EQ(area->npcs.size(), 1u);
  KvNpc* elder = area->GetNpc(kStill);
  ASSERT_NE(elder, nullptr);
  EXPECT_EQ(elder->ws(), &world());
  EXPECT_NE(elder->rule, nullptr);
  EXPECT_EQ(area->GetUnit({KvUnitType::Npc, kStill}), elder);
  EXPECT_EQ(area->GetUnit({KvUnitType::Npc, kWanderer}), nullptr);  // stands elsewhere
  // The extra record is deleted from the repository too, not merely ignored, while the one
  // numbered by its code stays.
  EXPECT_EQ(npcs().repository->Read(8), nullptr);
  EXPECT_NE(npcs().Get(kStill), nullptr);
  EXPECT_NE(npcs().Get(kWanderer), nullptr);
}

TEST_F(AreaNpcsTest, AnAddedNpcIsAnnouncedOnRequestAndANumberIsTakenOnce) {
  auto area = Boot({2, 1});
  std::vector<KvNpc*> born;
  bus().onNpcBorn.Add(this, [&](KvNpc* n) { born.push_back(n); });
  auto first = Booted(kFollower);
  area->AddNpc(first, true);
  area->AddNpc(Booted(kWanderer), false);
  EXPECT_EQ(born, std::vector<KvNpc*>{first.get()});
  // This is a second model for the same record. The refusal leaves the first in place and
  // announces nothing.
  EXPECT_THROW(area->AddNpc(std::make_shared<KvNpc>(npcs().Get(kFollower)), true), std::invalid_argument);
  EXPECT_EQ(area->GetNpc(kFollower), first.get());
  EXPECT_EQ(born.size(), 1u);
}

TEST_F(AreaNpcsTest, RemovingKeepsTheRecordAndListenersStillSeeTheNpc) {
  npcs().NewNpc(KvAreaKey::village, kStill, {2, 2});
  auto area = Boot(KvAreaKey::village);
  std::vector<int> removed;
  // An unknown number still raises the event, but with a null NPC, so listeners must check for it.
  // By then the area no longer finds the removed NPC.
  bus().onNpcRemoved.Add(this, [&](KvNpc* n) {
    removed.push_back(n ? n->code() : 0);  // read while the listener runs: the model must still be alive
    if (n) {
      EXPECT_EQ(area->GetNpc(n->no()), nullptr);
    }
  });
  area->RemoveNpc(kStill);
  area->RemoveNpc(42);
  EXPECT_EQ(removed, (std::vector<int>{kStill, 0}));
  EXPECT_TRUE(area->npcs.empty());
  EXPECT_NE(npcs().Get(kStill), nullptr);
}

TEST_F(AreaNpcsTest, TheTickDrivesTheNpcsAndTakesOutOneThatDied) {
  InstallBehaviours();
  auto area = Boot(KvAreaKey::village);
  auto wanderer = Booted(kWanderer);
  FakeNpcActor actor;
  wanderer->SetActor(&actor);
  area->AddNpc(wanderer, false);
  // The mortal has the code without a behaviour, so the single "tick" in the journal comes from
  // the wanderer.
  auto mortal = std::make_shared<MortalNpc>(npcs().NewNpc(KvAreaKey::village, kStill, {1, 1}));
  mortal->Boot(world());
  area->AddNpc(mortal, false);
  std::vector<KvNpc*> dead;
  bus().onNpcDead.Add(this, [&](KvNpc* n) {
    dead.push_back(n);
    EXPECT_EQ(n->code(), kStill);
  });

  // Binding the actor has already written a boot entry, which is dropped here.
  journal.clear();
  area->OnTick(world().clock);
  EXPECT_EQ(journal, std::vector<std::string>{"tick"});
  EXPECT_TRUE(dead.empty());

  mortal->dead = true;
  area->OnTick(world().clock);
  EXPECT_EQ(dead, std::vector<KvNpc*>{mortal.get()});
  EXPECT_EQ(area->GetNpc(kStill), nullptr);
  // Death also deletes the record, unlike RemoveNpc, which keeps it.
  EXPECT_EQ(npcs().Get(kStill), nullptr);
  EXPECT_EQ(area->GetNpc(kWanderer), wanderer.get());
  // A further tick must not announce the same death again.
  area->OnTick(world().clock);
  EXPECT_EQ(dead.size(), 1u);
}

}  // namespace
}  // namespace kv::testing
