// The gym's enemy picker and the link ticket's popup in the real world scene, headless. Adverts end as
// each test says; opened links are recorded, never launched. KEEP_SHOTS=<folder> keeps the screenshots.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "behaviour/gym/KvGymPresenter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UrlOpener.h"
#include "foundation/util/Bec.h"
#include "hud/dashboard/KvuNavBars.h"
#include "hud/popups/dungeon/DungeonPopups.h"
#include "hud/popups/setting/SettingPopupsScene.h"
#include "hud/popups/small/KvuGymPopup.h"
#include "hud/popups/small/KvuLinkGiftPopup.h"
#include "hud/scene/HudFixture.h"
#include "model/area/KvArea.h"
#include "model/artifact/KvArtifactService.h"
#include "model/enemy/KvEnemy.h"
#include "model/history/KvHistoryService.h"
#include "model/material/KvMaterialService.h"
#include "model/rules/RuleService.h"
#include "online/account/AccountService.h"
#include "online/ads/AdsService.h"
#include "presentation/unit/KvCoreFactory.h"
#include "presentation/unit/KvUnitFactory.h"
#include "ui/popup/KvuPopups.h"

namespace gympicktest {
namespace {

using kv::KvuPopupType;

// Checks both ends of the code bands, with 99 falling below the first one and giving 0. The hidden
// codes are matched exactly: the neighbours 189, 191, 604 and 606 are all still offered.
TEST(GymActTest, CodesMapToActsAndTwoAreNeverOffered) {
  const struct {
    int code, act;
  } cases[] = {{100, 1}, {190, 1}, {299, 1}, {300, 2}, {499, 2}, {500, 3}, {605, 3}, {699, 3},
               {700, 4}, {899, 4}, {900, 5}, {915, 5}, {99, 0}};
  for (const auto& c : cases) EXPECT_EQ(kv::KvuGymAct(c.code), c.act) << c.code;
  for (int code : {190, 605}) EXPECT_TRUE(kv::KvuGymPopup::IsHiddenCode(code)) << code;
  for (int code : {100, 189, 191, 600, 604, 606}) EXPECT_FALSE(kv::KvuGymPopup::IsHiddenCode(code)) << code;
  // Rows of three cards, 170 apart, the last gap left out.
  EXPECT_EQ(kv::KvuGymPopup::ContentHeight(0), 0);
  EXPECT_EQ(kv::KvuGymPopup::ContentHeight(3), 160);
  // Four cards need two rows: 2 * 170 less the 10 of the last gap is 330. No cards give 0, not
  // -10.
  EXPECT_EQ(kv::KvuGymPopup::ContentHeight(4), 330);
  EXPECT_EQ(kv::KvuGymPopup::ContentHeight(7), 500);
}

// An advert that ends as the test says: with the reward, or without it.
class ScriptedAds : public kv::IAdsPresenter {
public:
  // What the next rewarded advert answers. It is read when the advert ends, so a test sets it
  // before the press.
  bool grant = false;
  int shows = 0, closes = 0;
  void ShowBanner() override {}
  // Ends at once without calling either callback.
  engine::Task<bool> ShowInterstitial(std::function<void()>, std::function<void()>) override { co_return false; }
  // Keeps the order of a real showing: the play callback, some time on screen, the close callback,
  // and only then the result. A caller therefore sees the advert closed before it knows whether
  // the reward was earned.
  engine::Task<bool> ShowReward(std::function<void()> onPlay, std::function<void()> onClose) override {
    ++shows;
    if (onPlay) onPlay();
    // The two frames make the caller truly wait, so anything it does too early would show up in
    // the tests.
    co_await engine::WaitFrames{2};
    if (onClose) {
      onClose();
      ++closes;
    }
    co_return grant;
  }
  std::string GetLastRewardedError() override { return ""; }
};

// Adds three service beans to the enemy tests' table. Each goes in just before the last row, so
// they keep the order of the game's table and App remains at the end. The table must not be empty,
// because the insert position is one before its end.
std::vector<kv::BeanRow> GymBeans() {
  auto rows = enemytest::EnemyBeans();
  for (const kv::BeanRow& row : kv::GameBeanTable())
    if (row.name == "AdsService" || row.name == "AnalyticsService" || row.name == "EnvironmentService")
      rows.insert(rows.end() - 1, row);  // App stays last
  return rows;
}

class GymPickSceneTest : public hudtest::HudSceneTest {
protected:
  inline static const kv::KvAreaKey kGym{99, 1};

  // The beans are reset and the popups registered here, in the constructor, so that both are in
  // place before SetUp starts the scene.
  GymPickSceneTest() {
    kv::BeanContainer::Reset(GymBeans());
    kv::RegisterDungeonPopupScenes();
    kv::RegisterSettingPopups();
  }
  void SetUp() override {
    HudSceneTest::SetUp();
    // A fatal assertion in the base SetUp returns only from that function, so this one has to stop
    // by itself.
    if (HasFatalFailure()) return;
    auto* service = kv::BeanContainer::GetBean<kv::AdsService>();
    ASSERT_NE(service, nullptr);
    // With the other presenters gone, the scripted one is the only advert that can answer.
    service->presenters.clear();
    auto scripted = std::make_unique<ScriptedAds>();
    // The service owns the presenter after the move, so the plain pointer is taken first. It stays
    // valid as long as the service keeps that entry.
    ads = scripted.get();
    service->presenters.push_back(std::move(scripted));
    kv::Bec::instance().Clear();
  }

  kv::KvuPopups* popups() { return ui()->popups; }
  kv::Account& account() { return kv::BeanContainer::GetBean<kv::AccountService>()->account; }
  // Returns whether the popup was shown within the limit, so callers assert on it. A type that was
  // never registered throws from at() instead.
  bool Open(KvuPopupType type) {
    popups()->OpenPopup(type);
    return runner.RunUntil([&] { return popups()->popups.at(type)->isShown(); }, 30);
  }
  // Forgets the last press, so the next one is not swallowed by the debounce.
  void NextPress() {
    kv::Bec::instance().Clear();
    runner.Step(1);
  }
  // Tells whether an enemy can really be placed, not merely listed. Each link on the way to the
  // factory may be null, and then the answer is no.
  bool HasBody(int code) {
    auto* p = presenter();
    kv::KvUnitFactory* units = p ? p->unitFactory() : nullptr;
    kv::KvEnemyFactory* factory = units ? units->enemyFactory() : nullptr;
    return factory && factory->HasCore(code);
  }
  // The act-1 codes with a body, in code order.
  std::vector<int> Act1Bodies() {
    std::vector<int> codes;
    for (const kv::RuleEnemy& r : kv::BeanContainer::GetBean<kv::RuleService>()->enemies)
      if (kv::KvuGymAct(r.code) == 1 && !kv::KvuGymPopup::IsHiddenCode(r.code) && HasBody(r.code)) codes.push_back(r.code);
    // Sorted so that picking by index gives the same enemies whatever the order of the rule table.
    std::sort(codes.begin(), codes.end());
    return codes;
  }
  // Finds the card that currently shows a code. Inactive items are passed over, since they may
  // still hold the unit of an earlier showing; null means the code is not on display.
  kv::KvuGymItem* Card(kv::KvuGymPopup* gym, int code) {
    for (kv::KvuGymItem* item : gym->items)
      if (item->gameObject().activeSelf() && item->unit.rule && item->unit.rule->code == code) return item;
    return nullptr;
  }
  std::vector<int> EnemyCodes() {
    std::vector<int> codes;
    for (const auto& [no, e] : area()->enemies)
      if (!e->IsDead()) codes.push_back(e->code());
    return codes;
  }

  // Null outside a gym as well as when the part is of another type.
  kv::KvGymPresenter* gym_presenter() {
    return presenter() ? dynamic_cast<kv::KvGymPresenter*>(presenter()->parts.gymPresenter) : nullptr;
  }
  size_t Owned() { return kv::BeanContainer::GetBean<kv::KvArtifactService>()->repository->ReadAll().size(); }

  ScriptedAds* ads = nullptr;
};

// Follows one picker through the three states an account can give an enemy: no entry (never met,
// shown as -1), an entry of 0 (met, placed after an advert) and a positive count (placed at once).
// The cases run from refusal to success, since each relies on the room the one before left behind.
TEST_F(GymPickSceneTest, ThePickerListsAnActAndPlacesOnlyMetEnemies) {
  ASSERT_TRUE(EnterArea(kGym));
  auto* gym = popups()->GetPopup<kv::KvuGymPopup>(KvuPopupType::Gym);
  ASSERT_NE(gym, nullptr);
  const std::vector<int> bodies = Act1Bodies();
  // Three different enemies are needed, one for each state.
  ASSERT_GE(bodies.size(), 3u);
  const int killed = bodies[0], metOnly = bodies[1], unmet = bodies[2];
  account().killCounts.clear();
  account().killCounts[killed] = 4;
  account().killCounts[metOnly] = 0;
  account().killCounts[190] = 9;  // hidden whatever the account holds

  // Something already in the room, to be cleared by the pick (a kind that leaves nothing behind).
  kv::KvEnemy* earlier = gym_presenter()->NewGymEnemy(killed);
  ASSERT_NE(earlier, nullptr);
  // The number is copied now because the pick removes this enemy, after which the pointer must not
  // be used.
  const int earlierNo = earlier->no();
  runner.Step(2);
  ASSERT_TRUE(Open(KvuPopupType::Gym));
  EXPECT_EQ(world()->state(), kv::WorldState::Pause);
  runner.Step(30);
  Shot("gym_picker");

  // Act 1 in code order, without 190, each with the account's count or -1.
  std::vector<int> listed, expected;
  for (const kv::KvuGymUnit& u : gym->units) listed.push_back(u.rule->code);
  // The expected list is built from plain code limits and not from KvuGymAct, so a mistake in that
  // mapping can't hide itself. It includes enemies without a body: the picker lists by rule, not
  // by what can be placed.
  for (const kv::RuleEnemy& r : kv::BeanContainer::GetBean<kv::RuleService>()->enemies)
    if (r.code >= 100 && r.code < 300 && r.code != 190) expected.push_back(r.code);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(listed, expected);
  ASSERT_EQ(gym->units.size(), expected.size());
  EXPECT_FLOAT_EQ(gym->content->sizeDelta.y, kv::KvuGymPopup::ContentHeight(expected.size()));
  // Index 3 begins the second row: column 3 % 3 = 0, row 3 / 3 = 1, so it sits at (0, -170).
  for (size_t i = 0; i < gym->items.size() && i < 4; ++i)
    EXPECT_EQ(engine::RectOf(*gym->items[i])->anchoredPosition,
              engine::Vec2(170.f * static_cast<float>(i % 3), -170.f * static_cast<float>(i / 3)));
  kv::KvuGymItem* killedCard = Card(gym, killed);
  kv::KvuGymItem* metCard = Card(gym, metOnly);
  kv::KvuGymItem* unmetCard = Card(gym, unmet);
  // The cards are used without further checks below, so all three have to exist.
  ASSERT_TRUE(killedCard && metCard && unmetCard);
  EXPECT_EQ(killedCard->unit.killCount, 4);
  EXPECT_EQ(killedCard->killCount->text(), "4 Kill");
  // The advert mark belongs to the middle state alone: an enemy already killed needs no advert,
  // and one never met can't be had with one.
  EXPECT_FALSE(killedCard->adsIcon->activeSelf());
  EXPECT_EQ(metCard->killCount->text(), "0 Kill");
  EXPECT_TRUE(metCard->adsIcon->activeSelf());
  EXPECT_EQ(unmetCard->unit.killCount, -1);
  EXPECT_FALSE(unmetCard->killCount->gameObject().activeSelf());
  EXPECT_FALSE(unmetCard->adsIcon->activeSelf());
  EXPECT_NE(unmetCard->icon->sprite, killedCard->icon->sprite) << "the placeholder, not the enemy";

  // Never met: the press is ignored.
  NextPress();
  unmetCard->OnClickItem();
  runner.Step(10);
  EXPECT_TRUE(gym->isShown());
  EXPECT_EQ(EnemyCodes(), std::vector<int>{killed});
  EXPECT_EQ(ads->shows, 0);

  // Met, never killed: an advert skipped leaves the room and the popup as they were.
  ads->grant = false;
  NextPress();
  metCard->OnClickItem();
  // Ten frames outlast the two of the scripted advert, so its answer has been dealt with before
  // the room is inspected.
  runner.Step(10);
  EXPECT_EQ(ads->shows, 1);
  EXPECT_EQ(ads->closes, 1);
  EXPECT_TRUE(gym->isShown());
  EXPECT_EQ(EnemyCodes(), std::vector<int>{killed});

  // Killed before: no advert; the room is cleared and the enemy stands at the top, level 1.
  NextPress();
  killedCard->OnClickItem();
  runner.Step(20);
  EXPECT_EQ(ads->shows, 1);
  EXPECT_FALSE(gym->isShown());
  EXPECT_EQ(world()->state(), kv::WorldState::Play);
  // The room held the same kind of enemy before, so the code alone proves nothing; the new number
  // below shows that the old one was replaced.
  ASSERT_EQ(EnemyCodes(), std::vector<int>{killed});
  const kv::KvEnemy* placed = nullptr;
  for (const auto& [no, e] : area()->enemies)
    if (!e->IsDead()) placed = e.get();
  ASSERT_NE(placed, nullptr);
  EXPECT_NE(placed->no(), earlierNo) << "the earlier one was cleared";
  EXPECT_EQ(area()->GetEnemy(earlierNo), nullptr);
  EXPECT_EQ(placed->level(), 1);
  EXPECT_EQ(placed->pos(), gym_presenter()->SpawnPoint());

  // Met, never killed, advert watched: placed too.
  ads->grant = true;
  ASSERT_TRUE(Open(KvuPopupType::Gym));
  runner.Step(30);
  NextPress();
  Card(gym, metOnly)->OnClickItem();
  runner.Step(20);
  // The counter runs on through the whole test: one advert skipped, one watched, none for the
  // enemy killed before.
  EXPECT_EQ(ads->shows, 2);
  EXPECT_FALSE(gym->isShown());
  // The enemy placed by the previous pick is gone too, so every pick leaves exactly one.
  EXPECT_EQ(EnemyCodes(), std::vector<int>{metOnly});
}

// The chosen tab has to survive hiding the popup, because the same popup object is shown again.
TEST_F(GymPickSceneTest, TheGymButtonOpensThePickerWhoseTabsShowTheirActAndKeepIt) {
  ASSERT_TRUE(EnterArea(kGym));
  auto* gym = popups()->GetPopup<kv::KvuGymPopup>(KvuPopupType::Gym);
  ASSERT_NE(gym, nullptr);
  ASSERT_NE(dashboard()->dungeonNav, nullptr);
  dashboard()->dungeonNav->OnClickGym();
  ASSERT_TRUE(runner.RunUntil([&] { return gym->isShown(); }, 60)) << "the dungeon bar's gym button";
  EXPECT_EQ(gym->act, 1) << "the first showing";
  runner.Step(10);
  for (int act = 1; act <= 4; ++act) {
    gym->OnClickAct(act);
    ASSERT_FALSE(gym->units.empty()) << act;
    for (const kv::KvuGymUnit& u : gym->units) {
      EXPECT_EQ(kv::KvuGymAct(u.rule->code), act);
      // 605 falls into act 3 by its code, so the hidden check is needed besides the act.
      EXPECT_NE(u.rule->code, 605);
    }
    // The markers count from 0 and the acts from 1; exactly one marker is lit for each act.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(gym->selected[static_cast<size_t>(i)]->activeSelf(), i + 1 == act);
  }
  // Any act but 1 would do here: 1 is also the starting value, so keeping it would prove nothing.
  gym->OnClickAct(3);
  runner.Step(2);
  Shot("gym_picker_act3");
  NextPress();
  gym->OnClickHide();
  runner.Step(20);
  ASSERT_TRUE(Open(KvuPopupType::Gym));
  EXPECT_EQ(gym->act, 3);
}

TEST_F(GymPickSceneTest, TheLinkGiftOpensItsPageOnceAndGrantsOnce) {
  auto opener = std::make_shared<engine::RecordingUrlOpener>();
  // The opener is set for the whole process, hence the reset to null at the end of the test.
  engine::UrlOpener::Set(opener);
  auto* link = popups()->GetPopup<kv::KvuLinkGiftPopup>(KvuPopupType::LinkGift);
  ASSERT_NE(link, nullptr);
  auto* materials = kv::BeanContainer::GetBean<kv::KvMaterialService>();
  auto* history = kv::BeanContainer::GetBean<kv::KvHistoryService>();
  auto* artifacts = kv::BeanContainer::GetBean<kv::KvArtifactService>();
  // A material without a stack in the chest comes back as null and counts as 0.
  auto tickets = [&] {
    auto p = materials->GetAtChest(kv::KvuLinkGiftPopup::kTicket);
    return p ? p->amount : 0;
  };
  // Two tickets, so that spending one leaves 1, and spending twice would be seen as 0.
  materials->AddToChest(kv::KvuLinkGiftPopup::kTicket, 2, true);
  ASSERT_EQ(tickets(), 2);
  const size_t owned = Owned();
  // A code of 0 means there is no artifact left to give. Asked before the gift, because that
  // decides which of the two rewards is expected.
  const bool artifactLeft = artifacts->GetRandomArtifactCode() != 0;
  auto stones = [&] {
    auto p = materials->GetAtChest(kv::KvuLinkGiftPopup::kFallbackMaterial);
    return p ? p->amount : 0;
  };
  const int stonesBefore = stones();
  ASSERT_FALSE(history->HasActionHistory(kv::KvActionHistoryType::LinkGift));

  ASSERT_TRUE(Open(KvuPopupType::LinkGift));
  runner.Step(20);
  Shot("link_gift");
  EXPECT_TRUE(link->playButton->interactable);
  NextPress();
  link->OnClickOpen();
  link->OnClickOpen();  // a second press within the half second starts nothing
  EXPECT_FALSE(link->playButton->interactable);
  runner.Step(45);
  // Comparing the whole list checks the address and also that it was opened just once.
  EXPECT_EQ(opener->opened, std::vector<std::string>{link->url});
  // Searching backwards from position 0 can only match at the very start, so this is a prefix
  // test.
  EXPECT_EQ(link->url.rfind("https://", 0), 0u);
  EXPECT_TRUE(history->HasActionHistory(kv::KvActionHistoryType::LinkGift));
  EXPECT_EQ(tickets(), 1);
  // Exactly one kind of reward may be given, so each branch that grants one thing also counts the
  // other where it could have changed.
  if (artifactLeft) {
    EXPECT_EQ(Owned(), owned + 1) << "one artifact granted";
    EXPECT_EQ(stones(), stonesBefore);
  } else {
    EXPECT_EQ(stones(), stonesBefore + 2);
  }
  auto* reward = popups()->popups.at(KvuPopupType::Reward);
  ASSERT_TRUE(runner.RunUntil([&] { return reward->isShown(); }, 60));
  runner.Step(30);
  // The reward lies over the gift popup, which waits for it to close before hiding itself.
  reward->Hide();
  ASSERT_TRUE(runner.RunUntil([&] { return !link->isShown(); }, 120)) << "hidden once the reward closes";

  // Every later opening keeps the button off; the other ticket stays.
  ASSERT_TRUE(Open(KvuPopupType::LinkGift));
  runner.Step(20);
  EXPECT_FALSE(link->playButton->interactable);
  NextPress();
  // The handler is called directly, past the disabled button, so it must itself refuse a gift that
  // is already in the history.
  link->OnClickOpen();
  runner.Step(45);
  EXPECT_EQ(opener->opened.size(), 1u);
  EXPECT_EQ(tickets(), 1);
  EXPECT_EQ(Owned(), artifactLeft ? owned + 1 : owned);

  engine::UrlOpener::Set(nullptr);
}

// The fallback reward, reached by owning every artifact there is a rule for, so the random choice
// has nothing left and returns 0.
TEST_F(GymPickSceneTest, APlayerOwningEveryArtifactGetsTwoOfMaterial52) {
  auto opener = std::make_shared<engine::RecordingUrlOpener>();
  engine::UrlOpener::Set(opener);
  auto* link = popups()->GetPopup<kv::KvuLinkGiftPopup>(KvuPopupType::LinkGift);
  auto* artifacts = kv::BeanContainer::GetBean<kv::KvArtifactService>();
  auto* materials = kv::BeanContainer::GetBean<kv::KvMaterialService>();
  for (const kv::RuleArtifact& r : kv::BeanContainer::GetBean<kv::RuleService>()->artifacts) artifacts->NewArtifact(r.code);
  ASSERT_EQ(artifacts->GetRandomArtifactCode(), 0);
  const size_t owned = Owned();
  auto stones = [&] {
    auto p = materials->GetAtChest(kv::KvuLinkGiftPopup::kFallbackMaterial);
    return p ? p->amount : 0;
  };
  const int before = stones();
  // No ticket in the chest: the one play still goes through; only the removal fails. An address from
  // data that is not https is never handed to the system.
  link->url = "http://example.org/gift";
  ASSERT_TRUE(Open(KvuPopupType::LinkGift));
  runner.Step(20);
  NextPress();
  link->OnClickOpen();
  runner.Step(45);
  // The refused address stops only the page: the two stones are granted and the history entry is
  // written as for any other play.
  EXPECT_EQ(stones(), before + 2);
  EXPECT_EQ(Owned(), owned);
  EXPECT_TRUE(opener->opened.empty());
  EXPECT_TRUE(kv::BeanContainer::GetBean<kv::KvHistoryService>()->HasActionHistory(kv::KvActionHistoryType::LinkGift));
  engine::UrlOpener::Set(nullptr);
}

}  // namespace
}  // namespace gympicktest
