// The dungeon, skill and reward popups in the real world scene: opened through the registry the way
// the world's contracts open them, pressed the way a player presses, with pictures of each in English
// and Japanese when KEEP_SHOTS=<folder> is set.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/setting/SettingService.h"
#include "ui/app/App.h"
#include "ui/base/UIPresenter.h"
#include "ui/panel/Panels.h"
#include "foundation/util/Bec.h"
#include "hud/dashboard/KvuCommonStatBox.h"
#include "hud/dashboard/KvuMinimap.h"
#include "hud/popups/dungeon/DpMaterialGrid.h"
#include "hud/popups/dungeon/DungeonPopups.h"
#include "hud/popups/dungeon/KvuDungeonPopups.h"
#include "hud/popups/dungeon/KvuMenuPopup.h"
#include "hud/popups/dungeon/KvuMinimapPopup.h"
#include "hud/popups/reward/KvuRewardPopups.h"
#include "hud/popups/skill/KvuSkillPopups.h"
#include "hud/scene/HudFixture.h"
#include "model/hero/KvHeroDAO.h"
#include "model/hero/KvHeroService.h"
#include "model/material/KvMaterialService.h"
#include "model/object/KvObject.h"
#include "model/object/KvObjectValues.h"
#include "model/player/KvPlayerDAO.h"
#include "model/world/WorldService.h"
#include "presentation/area/KvAreaPresenter.h"
#include "presentation/village/KvTileWork.h"
#include "ui/popup/KvuPopups.h"

namespace hudtest {
namespace {

using kv::KvuPopupType;

// Shared footing for the popup tests. A test fetches its popup through Popup, shows it with Open,
// clicks with Press and reads the popup's public widgets. The popups run inside the scene of
// HudSceneTest, so nothing moves until runner.Step or runner.RunUntil advances it.
class DungeonPopupTest : public HudSceneTest {
protected:
  // googletest constructs the fixture before it calls SetUp, so the popup scenes are registered
  // before HudSceneTest::SetUp runs.
  DungeonPopupTest() { kv::RegisterDungeonPopupScenes(); }
  void SetUp() override {
    HudSceneTest::SetUp();
    // The debouncer is a singleton and outlives a single test. Without this, a press at the end of
    // one test could swallow the first press of the next.
    kv::Bec::instance().Clear();
  }
  void TearDown() override {
    // English is put back here as well as in the tests, because a failed ASSERT leaves a test
    // early and would carry Japanese into the next one. It runs before the base tear-down, and
    // SetLanguage does nothing if the setting bean is absent.
    SetLanguage("en");
    HudSceneTest::TearDown();
  }

  // Null while there is no UI. Popup passes that on as a null popup, whereas Open dereferences the
  // result and so needs the UI to be up.
  kv::KvuPopups* popups() { return ui() ? ui()->popups : nullptr; }
  template <class T>
  T* Popup(KvuPopupType type) {
    return popups() ? popups()->GetPopup<T>(type) : nullptr;
  }
  void Open(KvuPopupType type, std::any param = {}) {
    // The parameter is untyped: its held type must be the one the popup looks for, such as a
    // KvAreaKey for StartDungeon. The 20 steps after it give the opening time to settle before
    // texts are measured.
    popups()->OpenPopup(type, std::move(param));
    runner.Step(20);
  }
  static void SetLanguage(const std::string& lang) {
    if (auto* s = kv::BeanContainer::GetBean<kv::SettingService>()) s->value().language = lang;
  }
  // The next press passes the shared debouncer.
  void Press(engine::Button* button) {
    kv::Bec::instance().Clear();
    // A fatal assertion in a helper returns from the helper only. With a null button the failure
    // is recorded and nothing is clicked, but the calling test carries on.
    ASSERT_NE(button, nullptr);
    // The click handlers are fired directly, with no pointer position involved, so a press here
    // says nothing about whether another element covers the button.
    button->onClick.Invoke();
    runner.Step(2);
  }
  static engine::Button* ButtonNamed(kv::PopupBase* popup, const std::string& name) {
    engine::Transform* t = popup->transform().Find(name);
    // A missing child gives null rather than a crash, and Press then reports it as a failure.
    return t ? t->gameObject().GetComponent<engine::Button>() : nullptr;
  }
  // Every text of the popup stays inside the popup's own rectangle (on screen, laid out).
  void ExpectTextsInside(kv::PopupBase* popup, const std::string& what) {
    const engine::Rect box = popup->rt()->ScreenBounds();
    std::vector<engine::Text*> texts;
    Collect(&popup->transform(), texts);
    for (engine::Text* t : texts) {
      // Hidden and empty texts are skipped, since the player sees nothing of them and their
      // rectangles may lie anywhere.
      if (!t->gameObject().activeInHierarchy() || t->text().empty()) continue;
      const engine::Rect r = engine::RectOf(*t)->ScreenBounds();
      // Measuring at the rectangle's own width gives the height the text needs there. A rectangle
      // 40 high accepts a need of up to 41; the one unit of slack absorbs rounding. This check
      // comes before the Title exemption, so titles must fit their own rectangle too.
      const engine::Vec2 need = t->Measure(engine::RectOf(*t)->rect().width);
      EXPECT_LE(need.y, engine::RectOf(*t)->rect().height + 1) << what << ": \"" << t->text() << "\" is cut off";
      // The title band sits over the paper's top edge on purpose.
      if (t->gameObject().name() == "Title") continue;
      // The same slack applies on each side: for a box from x 100 with width 400, a text may start
      // at 99 and end at 501.
      EXPECT_GE(r.x, box.x - 1) << what << ": " << t->text();
      EXPECT_LE(r.x + r.width, box.x + box.width + 1) << what << ": " << t->text();
      EXPECT_GE(r.y, box.y - 1) << what << ": " << t->text();
      EXPECT_LE(r.y + r.height, box.y + box.height + 1) << what << ": " << t->text();
    }
  }
  static void Collect(engine::Transform* root, std::vector<engine::Text*>& out) {
    // Walks depth first, parent before children, and filters nothing; leaving out inactive objects
    // is up to the caller.
    if (auto* t = root->gameObject().GetComponent<engine::Text>()) out.push_back(t);
    for (size_t i = 0; i < root->childCount(); ++i) Collect(root->GetChild(i), out);
  }
  kv::KvMaterialService* materials() { return kv::BeanContainer::GetBean<kv::KvMaterialService>(); }
};

TEST_F(DungeonPopupTest, EveryPopupIsRegisteredUnderItsType) {
  // Only the registry's keys are looked at and no popup is opened. EXPECT instead of ASSERT lets
  // one run name all the missing types.
  for (KvuPopupType type : {KvuPopupType::StartDungeon, KvuPopupType::WrapUp, KvuPopupType::Portal, KvuPopupType::Minimap,
                            KvuPopupType::Menu, KvuPopupType::NewSkill, KvuPopupType::SkillStat, KvuPopupType::Reward,
                            KvuPopupType::Tile, KvuPopupType::NewGameModeSelect})
    EXPECT_TRUE(popups()->popups.contains(type)) << kv::KvuPopupTypeName(type);
}

TEST_F(DungeonPopupTest, TheStartDungeonPopupNamesTheRunAndStartsIt) {
  auto* p = Popup<kv::KvuStartDungeonPopup>(KvuPopupType::StartDungeon);
  ASSERT_NE(p, nullptr);
  Open(KvuPopupType::StartDungeon, std::any(kv::KvAreaKey(1, 1)));
  ASSERT_TRUE(p->isShown());
  EXPECT_EQ(p->desc->text(), "Start your 1st dungeon run?");
  EXPECT_TRUE(p->icon->enabled());
  ExpectTextsInside(p, "start dungeon");
  Shot("start-dungeon-en");
  SetLanguage("ja");
  // The popup is hidden and opened again so that its texts are filled anew under the changed
  // language.
  p->Hide();
  runner.Step(20);
  Open(KvuPopupType::StartDungeon, std::any(kv::KvAreaKey(1, 1)));
  EXPECT_EQ(p->desc->text(), "1回目のダンジョン探索を始めますか?");
  ExpectTextsInside(p, "start dungeon ja");
  Shot("start-dungeon-ja");
  SetLanguage("en");

  // Play starts the run; the popup goes with the village's tear-down.
  Press(ButtonNamed(p, "Play"));
  ASSERT_TRUE(EnterArea({1, 1}));
  EXPECT_FALSE(p->isShown());
  EXPECT_TRUE(world()->eventBus().onAreaTearDown.size() > 0);

  // A wrong parameter leaves the popup unfilled, and Play does nothing.
  Open(KvuPopupType::StartDungeon, std::any(0));
  // The parameter holds an int where the popup expects a KvAreaKey. The popup still opens, but
  // filled stays false and the text of the earlier, valid opening must not linger.
  EXPECT_FALSE(p->filled);
  EXPECT_TRUE(p->desc->text().empty());
  Press(ButtonNamed(p, "Play"));
  // Thirty more steps give a run started by mistake time to show before the active area is
  // compared.
  runner.Step(30);
  EXPECT_EQ(world()->activeArea(), kv::KvAreaKey(1, 1));
  Press(ButtonNamed(p, "Hide"));
  runner.Step(20);
  EXPECT_FALSE(p->isShown());
}

// An opener that faded the screen to black leaves it to the popup, which lifts it as it shows.
TEST_F(DungeonPopupTest, TheStartDungeonPopupLiftsABlackScreen) {
  kv::BlinkPanel* blink = kv::App::mainUI() ? kv::App::mainUI()->blinkPanel() : nullptr;
  ASSERT_NE(blink, nullptr) << "the world scene has a blink panel";
  // The test plays the opener's part and covers the screen itself, before the popup is asked for.
  blink->Begin(engine::Color::Black(), 1);
  ASSERT_TRUE(blink->cv->enabled());
  // OpenPopup is called directly because Open would step 20 times and use up much of the fade.
  // After only 3 steps the alpha must still be above one half.
  popups()->OpenPopup(KvuPopupType::StartDungeon, std::any(kv::KvAreaKey(1, 1)));
  runner.Step(3);
  EXPECT_GT(blink->cg->alpha, 0.5f) << "the black fades, it does not vanish";
  runner.Step(40);  // 0.5 s and a margin
  EXPECT_FALSE(blink->cv->enabled());
  EXPECT_FLOAT_EQ(blink->cg->alpha, 0);
}

TEST_F(DungeonPopupTest, AfterADeathTheWrapUpOffersOnlyRetreat) {
  ASSERT_TRUE(EnterArea({1, 1}));
  auto* p = Popup<kv::KvuWrapUpPopup>(KvuPopupType::WrapUp);
  ASSERT_NE(p, nullptr);
  kv::KvPlayerDAO* player = world()->player();
  ASSERT_NE(player, nullptr);
  // A rate of zero is what makes IsDead true, as the next line confirms. The death event is then
  // fired by hand, and the popup is expected to open from that event without a call to Open.
  hero()->dao->stats.hpRate = 0;
  ASSERT_TRUE(hero()->IsDead());
  world()->eventBus().onHeroDead.Fire();
  // The split of the bag the world would have made, read when the popup opens a moment later.
  player->battleBook = kv::KvBattleBook{};
  // Of material 13, three are kept here and seven are lost below, which agrees with the 30% the
  // label must mention.
  player->battleBook->keepMats = {kv::KvMaterialDAO{13, 3}};
  player->battleBook->loseMats = {kv::KvMaterialDAO{13, 7}, kv::KvMaterialDAO{21, 2}};
  // The opening is delayed after the event, hence a wait of up to 400 steps instead of a fixed
  // count.
  ASSERT_TRUE(runner.RunUntil([&] { return p->isShown(); }, 400));
  runner.Step(20);
  EXPECT_FALSE(p->btnStay->activeSelf());
  EXPECT_TRUE(p->ripIcon->activeSelf());
  EXPECT_FALSE(p->portalIcon->activeSelf());
  EXPECT_NE(p->descLabel->text().find("30%"), std::string::npos) << p->descLabel->text();
  // The lists hold one cell per entry, not per unit: three pieces of material 13 make one cell,
  // and the two lost entries make two.
  EXPECT_EQ(p->keepList->cells.size(), 1u);
  EXPECT_EQ(p->loseList->cells.size(), 2u);
  ExpectTextsInside(p, "wrap-up dead");
  Shot("wrap-up-dead-en");

  // The black panel and the back key do nothing: the player must choose.
  p->OnClickBlackPanel();
  p->OnAndroidBack();
  runner.Step(5);
  EXPECT_TRUE(p->isShown());

  Press(ButtonNamed(p, "Retreat"));
  // The popup is already closed after the two steps of Press, while the return to the village
  // takes longer and is waited for separately.
  EXPECT_FALSE(p->isShown());
  ASSERT_TRUE(runner.RunUntil([&] { return world()->activeArea() == kv::KvAreaKey::village; }, 600));
}

TEST_F(DungeonPopupTest, AfterAClearTheWrapUpNamesTheWholeBagAndMayStay) {
  ASSERT_TRUE(EnterArea({1, 1}));
  auto* p = Popup<kv::KvuWrapUpPopup>(KvuPopupType::WrapUp);
  // The hero is alive in this test and only keepMats is filled. The list of losses therefore stays
  // empty and must show its emptyLabel instead of cells.
  world()->player()->battleBook = kv::KvBattleBook{};
  world()->player()->battleBook->keepMats = {kv::KvMaterialDAO{13, 5}};
  Open(KvuPopupType::WrapUp, std::any(0));
  ASSERT_TRUE(p->isShown());
  EXPECT_TRUE(p->btnStay->activeSelf());
  EXPECT_TRUE(p->portalIcon->activeSelf());
  EXPECT_NE(p->descLabel->text().find("You bring back all of your materials."), std::string::npos) << p->descLabel->text();
  EXPECT_TRUE(p->loseList->emptyLabel->gameObject().activeSelf());
  Shot("wrap-up-clear-en");
  SetLanguage("ja");
  p->Hide();
  runner.Step(20);
  Open(KvuPopupType::WrapUp, std::any(0));
  ExpectTextsInside(p, "wrap-up clear ja");
  Shot("wrap-up-clear-ja");

  Press(ButtonNamed(p, "Stay"));
  runner.Step(20);
  EXPECT_FALSE(p->isShown());
  // Staying closes the popup without leaving the area, the counterpart of Retreat in the death
  // test.
  EXPECT_EQ(world()->activeArea(), kv::KvAreaKey(1, 1));
}

TEST_F(DungeonPopupTest, ThePortalPopupSpendsTheScrollOnAPortal) {
  auto* p = Popup<kv::KvuPortalPopup>(KvuPopupType::Portal);
  ASSERT_NE(p, nullptr);
  // Two scrolls go into the chest so that spending one leaves a countable entry: 2 - 1 = 1 at the
  // end of the test.
  materials()->AddToChest(65, 2, true);
  Open(KvuPopupType::Portal, std::any(65));
  ASSERT_TRUE(p->isShown());
  EXPECT_EQ(p->title->text(), "Portal Scroll");
  EXPECT_FALSE(p->desc->text().empty());
  EXPECT_GE(p->rt()->sizeDelta.y, 460);
  ExpectTextsInside(p, "portal");
  Shot("portal-en");

  // Counts only portals that lead to area (2, 2) and close by way point, so other portals in the
  // area don't disturb the result. It scans the objects afresh on each call, which lets it serve
  // as a wait condition below.
  auto portals = [&] {
    int n = 0;
    for (auto& [no, o] : area()->objects)
      if (o->rule && o->rule->type == kv::KvObjectType::Portal) {
        auto value = kv::KvPortalValue::From(o->dao->value);
        if (value && value->to == kv::KvAreaKey(2, 2) && value->closeType == kv::KvPortalCloseType::WayPoint) ++n;
      }
    return n;
  };
  // The area may already hold a matching portal, so the test compares against this count rather
  // than against zero.
  const int before = portals();
  p->OnClickOpen();
  runner.Step(2);
  EXPECT_FALSE(p->isShown());
  EXPECT_EQ(portals(), before) << "the portal opens half a second later";
  ASSERT_TRUE(runner.RunUntil([&] { return portals() == before + 1; }, 120));
  EXPECT_EQ(materials()->GetAtChest(65)->amount, 1);
}

TEST_F(DungeonPopupTest, TheLargeMapTracksTheUnits) {
  ASSERT_TRUE(EnterArea({1, 1}));
  auto* p = Popup<kv::KvuMinimapPopup>(KvuPopupType::Minimap);
  ASSERT_NE(p, nullptr);
  // The popup is opened through the dashboard's own click handler, which covers the path from the
  // small map to the large one.
  dashboard()->minimap->OnClickMinimap();
  runner.Step(20);
  ASSERT_TRUE(p->isShown());
  // The expected number is one, plus the enemies, plus each object whose rule has a type with a
  // tag. With 4 enemies and 3 such objects that makes 8. Objects without a rule add nothing.
  size_t tagged = 1 + area()->enemies.size();
  for (const auto& [no, o] : area()->objects) tagged += o->rule && kv::KvuMinimap::HasTag(o->rule->type);
  EXPECT_EQ(p->tags.size(), tagged);
  ASSERT_NE(p->minimap->sprite, nullptr);
  // The map is drawn at five units per sprite pixel, so a sprite 40 wide fills 200. The tag
  // positions below use the same factor and would drift off the picture if the two differed.
  EXPECT_FLOAT_EQ(engine::RectOf(*p->minimap)->rect().width, p->minimap->sprite->rect.width * 5);
  Shot("minimap-en");

  // A unit moved is followed within the tracking interval; coordinates are truncated toward zero.
  ASSERT_FALSE(area()->enemies.empty());
  kv::KvEnemy* enemy = area()->enemies.begin()->second.get();
  // The fractions are chosen to tell truncation from rounding. At x = 12.9 the tag belongs at 12 *
  // 5 = 60; rounding would give 65 and the raw value 64.5. For a negative x such as -2.1,
  // truncation gives -10 where a floor would give -15.
  const kv::KvVec at{std::floor(enemy->pos().x) + 0.9f, std::floor(enemy->pos().y) + 0.2f};
  enemy->SetPosition(at);
  runner.Step(8);
  // The expectation is computed after the steps, from wherever the enemy then stands. The tag is
  // compared with the popup's own conversion, and that conversion is then checked against the
  // plain formula.
  const engine::Vec2 want = kv::KvuMinimapPopup::UnitPosInMinimap(*enemy);
  EXPECT_EQ(p->tags.at(enemy->key()).Get()->rt()->anchoredPosition, want);
  EXPECT_FLOAT_EQ(want.x, static_cast<float>(static_cast<int>(enemy->pos().x)) * 5);
  EXPECT_FLOAT_EQ(want.y, static_cast<float>(static_cast<int>(enemy->pos().y)) * 5);
}

TEST_F(DungeonPopupTest, TheMenuReportsTheChosenKeyAndCloses) {
  auto* p = Popup<kv::KvuMenuPopup>(KvuPopupType::Menu);
  ASSERT_NE(p, nullptr);
  // No menu entry uses -1, so the value also shows whether the callback ran at all.
  int chosen = -1;
  kv::KvuMenuDataSet set;
  // The set is copied into the parameter, but the callback captures by reference, so the copy
  // still writes to this local variable.
  set.onSelect = [&](int key) { chosen = key; };
  set.menus = {kv::KvuMenuData::Build(7, "Seven"), kv::KvuMenuData::Build(8, "Eight"), kv::KvuMenuData::Build(9, "Nine")};
  Open(KvuPopupType::Menu, std::any(set));
  ASSERT_TRUE(p->isShown());
  EXPECT_FLOAT_EQ(p->rt()->sizeDelta.y, 280);
  EXPECT_FALSE(p->scrollRect->vertical);
  ASSERT_EQ(p->items.size(), 3u);
  EXPECT_EQ(p->items[1]->rt()->anchoredPosition, (engine::Vec2{0, -85}));
  ExpectTextsInside(p, "menu");
  Shot("menu-en");
  p->items[1]->GetComponent<engine::Button>()->onClick.Invoke();
  runner.Step(20);
  // The second item reports 8, the key of the second entry: items keep the order of menus, and the
  // callback gets the key, not the index.
  EXPECT_EQ(chosen, 8);
  EXPECT_FALSE(p->isShown());

  // The dashboard's gear offers its menu through the chooser, localised.
  SetLanguage("ja");
  engine::Transform* gear = dashboard()->transform().Find("Menu");
  ASSERT_NE(gear, nullptr);
  // This click does not go through Press, so the debouncer has to be cleared by hand.
  kv::Bec::instance().Clear();
  gear->gameObject().GetComponent<engine::Button>()->onClick.Invoke();
  runner.Step(20);
  ASSERT_TRUE(p->isShown());
  EXPECT_EQ(p->items.size(), 4u) << "no way out of the village";
  EXPECT_EQ(p->items[0]->text->text(), "設定");
  ExpectTextsInside(p, "dashboard menu ja");
  Shot("menu-ja");
}

TEST_F(DungeonPopupTest, LearningASkillClosesBothPopupsAndResumesTheWorld) {
  auto* list = Popup<kv::KvuNewSkillPopup>(KvuPopupType::NewSkill);
  auto* stat = Popup<kv::KvuSkillStatPopup>(KvuPopupType::SkillStat);
  ASSERT_NE(list, nullptr);
  ASSERT_NE(stat, nullptr);
  auto heroDao = kv::BeanContainer::GetBean<kv::KvHeroService>()->GetHero(kv::KvHeroService::kHeroNo);
  // One point is available and the pending candidates are emptied, so any candidates found later
  // must have been drawn by opening the list.
  heroDao->remainSkill = 1;
  heroDao->newSkills.clear();
  Open(KvuPopupType::NewSkill);
  ASSERT_TRUE(list->isShown());
  EXPECT_EQ(world()->state(), kv::WorldState::Pause);
  ASSERT_FALSE(heroDao->newSkills.empty()) << "candidates are drawn when the list opens";
  ASSERT_EQ(list->items.size(), heroDao->newSkills.size());
  // The modulo picks the second item if there is one and the first otherwise. With three items it
  // checks index 1 at y = -120; with one item, 1 % 1 = 0 and y must be 0. The assertions above
  // rule out an empty list, which would divide by zero.
  EXPECT_EQ(list->items[1 % list->items.size()]->rt()->anchoredPosition.y, list->items.size() > 1 ? -120.f : 0.f);
  ExpectTextsInside(list, "new skill");
  Shot("new-skill-en");

  // The code is copied now because it is needed after Equip, when the list has closed and its
  // items can no longer be counted on.
  const int code = list->items[0]->code;
  Press(list->items[0]->GetComponent<engine::Button>());
  runner.Step(20);
  ASSERT_TRUE(stat->isShown());
  ASSERT_TRUE(stat->skill.has_value());
  EXPECT_EQ(stat->skill->code, code);
  EXPECT_EQ(stat->skill->level, kv::KvuNewSkillPopup::OfferedLevel(heroDao->attachedSkills, code));
  EXPECT_NE(stat->title->text().find(" Lv."), std::string::npos) << stat->title->text();
  // The popup grows with its content: a stat box 300 high gives a popup of 540.
  EXPECT_FLOAT_EQ(stat->rt()->sizeDelta.y, stat->statBox->GetHeight() + 240);
  ExpectTextsInside(stat, "skill stat");
  Shot("skill-stat-en");

  // Closing the stat popup goes back to the unchanged, still paused list.
  Press(ButtonNamed(stat, "Close"));
  runner.Step(20);
  EXPECT_FALSE(stat->isShown());
  EXPECT_TRUE(list->isShown());
  EXPECT_EQ(world()->state(), kv::WorldState::Pause);

  Press(list->items[0]->GetComponent<engine::Button>());
  runner.Step(20);
  ASSERT_TRUE(stat->isShown());
  Press(ButtonNamed(stat, "Equip"));
  runner.Step(20);
  // One press unwinds both popups. The world resumes only now; closing the stat popup alone left
  // it paused because the list was still open.
  EXPECT_FALSE(stat->isShown());
  EXPECT_FALSE(list->isShown());
  EXPECT_EQ(world()->state(), kv::WorldState::Play);
  ASSERT_TRUE(heroDao->attachedSkills.contains(code));
  EXPECT_EQ(heroDao->remainSkill, 0);

  // With no points left the list shows what is pending: nothing.
  SetLanguage("ja");
  Open(KvuPopupType::NewSkill);
  EXPECT_TRUE(list->items.empty());
  EXPECT_TRUE(list->emptyLabel->gameObject().activeSelf());
  ExpectTextsInside(list, "new skill ja");
  Shot("new-skill-empty-ja");
}

TEST_F(DungeonPopupTest, TheRewardCardRevealsThenClosesOnce) {
  auto* p = Popup<kv::KvuRewardPopup>(KvuPopupType::Reward);
  ASSERT_NE(p, nullptr);
  Open(KvuPopupType::Reward, std::any(kv::KvReward{kv::KvRewardType::Skill, 1, 1}));
  // The reveal outlasts the 20 steps of Open, so it is still running here and the tap below falls
  // into it.
  EXPECT_TRUE(p->revealing());
  EXPECT_TRUE(p->iconOutline->enabled());
  EXPECT_EQ(p->desc1->text(), "Repeater");
  // While the card is up, its entry on the dashboard's hideStack must be present. The end of the
  // test checks that no entry is left after four cards.
  EXPECT_NE(std::find(dashboard()->hideStack.begin(), dashboard()->hideStack.end(), "RewardPopup"), dashboard()->hideStack.end());
  // A tap during the reveal does nothing.
  Press(p->GetComponent<engine::Button>());
  EXPECT_TRUE(p->isShown());
  // The reveal flashes the scene white, and the flash goes again.
  kv::BlinkPanel* blink = kv::App::mainUI()->blinkPanel();
  // The red channel is what separates the white flash from a black cover on the same panel.
  ASSERT_TRUE(runner.RunUntil([&] { return blink->cv->enabled() && blink->background->color.r == 1; }, 120));
  ASSERT_TRUE(runner.RunUntil([&] { return !p->revealing(); }, 300));
  // The flash is waited out on its own, since the end of the reveal does not show that the panel
  // is gone; a picture taken too early could be covered by it.
  ASSERT_TRUE(runner.RunUntil([&] { return !blink->cv->enabled(); }, 120));
  EXPECT_EQ(p->rewardBox->anchoredPosition, (engine::Vec2{0, 0}));
  Shot("reward-skill-en");
  Press(p->GetComponent<engine::Button>());
  runner.Step(20);
  EXPECT_FALSE(p->isShown());

  // A material of three: name and "x3", and no outline left from the skill.
  Open(KvuPopupType::Reward, std::any(kv::KvReward{kv::KvRewardType::Material, 61, 3}));
  EXPECT_FALSE(p->iconOutline->enabled());
  EXPECT_EQ(p->desc1->text(), "Stone Tilex3");
  ASSERT_TRUE(runner.RunUntil([&] { return !p->revealing(); }, 300));
  ExpectTextsInside(p, "reward material");
  Press(p->GetComponent<engine::Button>());
  runner.Step(20);
  // One of one shows only the name; a type with no fill is logged and still plays.
  SetLanguage("ja");
  Open(KvuPopupType::Reward, std::any(kv::KvReward{kv::KvRewardType::Material, 61, 1}));
  ASSERT_TRUE(runner.RunUntil([&] { return !p->revealing(); }, 300));
  // In Japanese the name itself has no Latin "x", so finding one would mean that an amount was
  // appended.
  EXPECT_EQ(p->desc1->text().find("x"), std::string::npos) << p->desc1->text();
  Shot("reward-material-ja");
  Press(p->GetComponent<engine::Button>());
  runner.Step(20);
  Open(KvuPopupType::Reward, std::any(kv::KvReward{kv::KvRewardType::Gem, 1, 1}));
  // The previous card did set this text, so an empty one also shows that nothing is carried over
  // between rewards.
  EXPECT_TRUE(p->desc1->text().empty());
  ASSERT_TRUE(runner.RunUntil([&] { return !p->revealing(); }, 300));
  Press(p->GetComponent<engine::Button>());
  runner.Step(20);
  EXPECT_FALSE(p->isShown());
  runner.Step(20);
  EXPECT_TRUE(dashboard()->hideStack.empty());
}

TEST_F(DungeonPopupTest, ATileFromTheListStartsTileLaying) {
  auto* p = Popup<kv::KvuTilePopup>(KvuPopupType::Tile);
  ASSERT_NE(p, nullptr);
  Open(KvuPopupType::Tile);
  ASSERT_TRUE(p->isShown());
  // The popup is open before the chest changes, so the new cells can only come from a refresh
  // while it is shown.
  const size_t before = p->materialList->cells.size();
  materials()->AddToChest(62, 4, true);
  // Code 61 is added after 62, so the ascending order checked below cannot simply be the order of
  // insertion.
  materials()->AddToChest(61, 5, true);
  materials()->AddToChest(13, 5, true);
  runner.Step(2);
  // Starting from an empty list, 61 and 62 add two cells and 13 adds none, as it is not a tile. If
  // the list already had cells, the count is expected to stay the same and only the amounts to
  // grow.
  ASSERT_EQ(p->materialList->cells.size(), before + (before == 0 ? 2 : 0)) << "refreshed on the chest's change";
  // Strictly ascending codes also rule out two cells for one material. Starting at 1 keeps the
  // look back at i - 1 in range.
  for (size_t i = 1; i < p->materialList->cells.size(); ++i)
    EXPECT_LT(p->materialList->cells[i - 1]->dao->code, p->materialList->cells[i]->dao->code);
  ExpectTextsInside(p, "tile");
  Shot("tile-en");

  // The cell is looked up by code because its position depends on what else the chest holds.
  kv::DpMaterialCell* cell = nullptr;
  for (kv::DpMaterialCell* c : p->materialList->cells)
    if (c->dao->code == 61) cell = c;
  ASSERT_NE(cell, nullptr);
  Press(cell->GetComponent<engine::Button>());
  runner.Step(20);
  EXPECT_FALSE(p->isShown());
  // The cast yields null if the presenter's current tile work is of another kind, and the
  // assertion then stops the test before it is used.
  auto* work = dynamic_cast<kv::KvTileWork*>(presenter()->parts.areaPresenter->tileWork);
  ASSERT_NE(work, nullptr);
  EXPECT_TRUE(work->isShown);
  ASSERT_NE(work->dao, nullptr);
  EXPECT_EQ(work->dao->code, 61);
  // Tile laying is cancelled so that it is not still running when the scene is torn down.
  work->OnCancel();
  runner.Step(10);
}

TEST_F(DungeonPopupTest, TheModeChoiceWaitsForAnAnswer) {
  auto* ws = kv::BeanContainer::GetBean<kv::WorldService>();
  auto* p = Popup<kv::KvuNewGameModePopup>(KvuPopupType::NewGameModeSelect);
  ASSERT_NE(p, nullptr);
  // The choice starts at Normal so that pressing Hard makes a visible change. Hard is then left in
  // place, which lets Close prove that it keeps the value and Normal prove that it writes one.
  ws->nextGameMode = kv::KvGameMode::Normal;
  Open(KvuPopupType::NewGameModeSelect);
  ASSERT_TRUE(p->isShown());
  ExpectTextsInside(p, "mode");
  Shot("mode-en");
  // Neither the black panel nor the back key may dismiss the question; it goes away only through
  // one of its buttons.
  p->OnClickBlackPanel();
  p->OnAndroidBack();
  runner.Step(5);
  EXPECT_TRUE(p->isShown());
  Press(ButtonNamed(p, "Hard"));
  runner.Step(20);
  EXPECT_FALSE(p->isShown());
  EXPECT_EQ(ws->nextGameMode, kv::KvGameMode::Hard);

  SetLanguage("ja");
  Open(KvuPopupType::NewGameModeSelect);
  ExpectTextsInside(p, "mode ja");
  Shot("mode-ja");
  Press(ButtonNamed(p, "Close"));
  runner.Step(20);
  EXPECT_FALSE(p->isShown());
  EXPECT_EQ(ws->nextGameMode, kv::KvGameMode::Hard) << "closing changes nothing";
  Open(KvuPopupType::NewGameModeSelect);
  Press(ButtonNamed(p, "Normal"));
  EXPECT_EQ(ws->nextGameMode, kv::KvGameMode::Normal);
}

}  // namespace
}  // namespace hudtest
