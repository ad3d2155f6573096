// The HUD in the real world scene: what the village and the dungeon floors show, a popup opened through
// the registry hiding it, and life bars over hurt enemies on screen only. Pixels are read back from the
// headless frames; KEEP_SHOTS=<folder> keeps them.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/util/Bec.h"
#include "model/building/KvBuilding.h"
#include "model/building/KvBuildingService.h"
#include "model/material/KvMaterialService.h"
#include "model/object/KvObject.h"
#include "hud/dashboard/KvuGauge.h"
#include "hud/dashboard/KvuMinimap.h"
#include "hud/dashboard/KvuNavBars.h"
#include "hud/dashboard/KvuNavButtons.h"
#include "hud/dashboard/KvuPotionBox.h"
#include "hud/dashboard/KvuTimeBox.h"
#include "hud/dashboard/KvuTopDungeonNav.h"
#include "hud/dashboard/KvuTutorialMessage.h"
#include "presentation/light/LightFixture.h"
#include "hud/scene/HudFixture.h"
#include "presentation/area/KvAreaPresenter.h"
#include "presentation/hint/KvTutorialPresenter.h"
#include "presentation/radar/KvUnitRadar.h"
#include "ui/alert/KvuAlerts.h"
#include "ui/popup/KvuPopups.h"
#include "ui/scenes/ShellScenes.h"
#include "support/LogCapture.h"

namespace hudtest {
namespace {

using engine::Color;

// Drives the dashboard, its gauges and its popups inside the running world scene, mostly by
// changing model data, firing the matching event on the world's bus and then reading the widgets.
// Data written straight into the model raises no event, so the tests fire it themselves. Where a
// widget redraws or fades over time, frames are stepped before the check; where no frame is
// stepped, the change must happen within the call. The stub popup below stands in for the real
// settings popup and counts how often it is displayed.
class SettingPopup : public kv::PopupBaseBP {
public:
  // The registry finds a popup by this number, so the stub answers to the dashboard's settings
  // button.
  int GetKey() override { return static_cast<int>(kv::KvuPopupType::Setting); }
  void OnDisplay(const std::any& param) override {
    PopupBaseBP::OnDisplay(param);
    ++displays;
  }
  // Tells a refused second click (1) from an accepted one (2).
  int displays = 0;
};

// The threshold keeps bright digits and leaves out the darker ground around them.
bool Light(Color c) { return lighttest::Luma(c) > 0.7f; }

TEST_F(HudSceneTest, TheVillageShowsTheClockTheMapAndTheVillageBar) {
  kv::KvuDashboard* d = dashboard();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->world, world());
  EXPECT_TRUE(d->hideStack.empty());
  EXPECT_FLOAT_EQ(d->cg->alpha, 1);
  EXPECT_TRUE(d->villageNav->canvas->enabled());
  EXPECT_FALSE(d->dungeonNav->canvas->enabled());
  // The bar not in use is folded away below the screen edge as well as having its canvas disabled.
  EXPECT_EQ(d->dungeonNav->anchor->anchoredPosition, (engine::Vec2{0, -200}));
  EXPECT_EQ(d->villageNav->rt()->anchoredPosition, (engine::Vec2{0, kv::KvuNavVillage::kShownY}));
  EXPECT_FALSE(d->potionBox->canvas->enabled()) << "no potions in a shelter";
  EXPECT_FALSE(d->topNav->canvas->enabled());
  EXPECT_EQ(d->timeBox->text->text(), kv::KvuTimeBox::HourText(world()->time().hour));

  // The map: one pixel a tile, in the colour of the tile's type, the hero in the window's middle.
  kv::KvuMinimap* map = d->minimap;
  ASSERT_TRUE(map->canvas->enabled());
  ASSERT_NE(map->texture, nullptr);
  const kv::KvBluePrint& bp = area()->bp();
  // The sizes are asserted before the loop, which would otherwise read pixels outside the texture.
  ASSERT_EQ(map->texture->width(), bp.width);
  ASSERT_EQ(map->texture->height(), bp.height);
  SDL_Surface* tex = map->texture->surface();
  int tiles = 0;
  for (int y = 0; y < bp.height; ++y)
    for (int x = 0; x < bp.width; ++x) {
      const Color want = kv::KvuMinimap::TileColor(static_cast<int>(bp.map[y][x].type));
      // Tile rows count from the bottom and surface rows from the top, so in a map 40 high tile
      // row 0 is read from surface row 39.
      const Color got = engine::testing::HeadlessRunner::PixelAt(tex, x, bp.height - 1 - y);
      ASSERT_EQ(got.A8(), want.A8()) << x << "," << y;
      // A fully transparent tile is compared by alpha alone, since its colour is never seen.
      if (want.a > 0) {
        ASSERT_EQ(got.R8(), want.R8()) << x << "," << y;
      }
      tiles += want.a > 0;
    }
  // Keeps the loop from passing on a map that is transparent throughout.
  EXPECT_GT(tiles, 0);
  // Each tile takes 5 units on screen, so a map of 40 by 30 tiles is 200 by 150.
  EXPECT_EQ(map->mapImage->rectTransform()->sizeDelta, (engine::Vec2{bp.width * 5.f, bp.height * 5.f}));
  EXPECT_TRUE(map->tags.contains(hero()->key()));
  const engine::Vec2 heroAt = kv::KvuMinimap::MapPosition(*hero());
  // The map is moved by the hero's position negated, which brings the hero to the window's centre.
  EXPECT_EQ(map->anchor->anchoredPosition, (engine::Vec2{-heroAt.x, -heroAt.y}));

  EXPECT_EQ(map->floorLabel->text(), "VILLAGE") << "the profile's own floor label";

  // What a player who has come along sees: the build, unlock and deck buttons.
  EXPECT_FALSE(d->villageNav->buildButton->gameObject().activeSelf()) << "a fresh world has unlocked nothing";
  EXPECT_FALSE(d->villageNav->deckButton->gameObject().activeSelf());
  // The set is changed before the event fires, so that listeners read the new state.
  world()->player()->unlockedSet.insert(1);
  world()->eventBus().onUnlock.Fire(1);
  kv::BeanContainer::GetBean<kv::KvMaterialService>()->AddToChest(kv::KvuDeckButton::kDeckMaterial, 2, true);
  kv::BeanContainer::GetBean<kv::KvHistoryService>()->AddActionHistory(kv::KvActionHistoryType::GuideBook2);
  // No frame is stepped since the changes above, so the buttons must have been updated from within
  // those calls.
  EXPECT_TRUE(d->villageNav->buildButton->gameObject().activeSelf());
  EXPECT_TRUE(d->villageNav->deckButton->gameObject().activeSelf());
  EXPECT_TRUE(d->villageNav->unlockButton->gameObject().activeSelf());

  // The pixel counts need frames drawn after the buttons changed.
  runner.Step(2);
  Shot("hud_village");
  EXPECT_GT(CountPixels(engine::RectOf(*d->timeBox->text), Light), 10) << "the clock's digits";
  EXPECT_GT(CountPixels(engine::RectOf(*map), [](Color c) { return lighttest::Luma(c) > 0.3f; }), 100)
      << "the map's floor";
}

TEST_F(HudSceneTest, APopupOpenedThroughTheRegistryHidesTheHudUntilItCloses) {
  kv::KvuDashboard* d = dashboard();
  ASSERT_NE(d, nullptr);
  kv::KvuPopups* popups = ui()->popups;
  engine::GameObject* go = kv::MakePopupSurface(&popups->transform(), "SettingPopup", {400, 300}, Color::White());
  auto* popup = go->AddComponent<SettingPopup>();
  // Comes after AddComponent, so the stub is already there to be registered.
  popups->RegisterChildren();
  // The instance is shared by the whole process, so what earlier tests left in it is dropped
  // before the first click.
  kv::Bec::instance().Clear();

  d->OnClickSetting();
  d->OnClickSetting();  // within the debouncer's half second: refused
  runner.Step(1);
  EXPECT_EQ(popup->displays, 1);
  // The stack holds one reason per hider, named after the popup, and the HUD stays hidden while it
  // has entries.
  EXPECT_EQ(d->hideStack, std::vector<std::string>{"Popup: Setting"});
  // Input is cut off at once, after a single frame, while the fade is still to run.
  EXPECT_FALSE(d->cg->blocksRaycasts);
  // Enough frames for the fade and the folding of the village bar to finish.
  runner.Step(20);
  EXPECT_FLOAT_EQ(d->cg->alpha, 0);
  EXPECT_FLOAT_EQ(d->villageNav->rt()->anchoredPosition.y, kv::KvuNavVillage::kFoldedY);

  popup->Hide();
  runner.Step(30);
  EXPECT_TRUE(d->hideStack.empty());
  EXPECT_FLOAT_EQ(d->cg->alpha, 1);
  EXPECT_FLOAT_EQ(d->villageNav->rt()->anchoredPosition.y, kv::KvuNavVillage::kShownY);

  // A popup not built yet: logged, the HUD hidden and shown again at once, nothing opened.
  runner.Step(31);
  // Made before the menu call, so the warning is caught when it is logged.
  engine::testing::LogCapture infos(engine::LogType::Warning);
  d->OnSelectMenu(5);
  runner.Step(10);
  EXPECT_TRUE(infos.Contains("Popup not built yet: About", engine::LogType::Warning));
  // The reason pushed for the popup must be taken off again, or the HUD would stay hidden with
  // nothing open to close.
  EXPECT_TRUE(d->hideStack.empty());
  EXPECT_TRUE(popups->opened.empty());
}

TEST_F(HudSceneTest, TheBackupAndImportButtonsRunTheWorldsSignInFlows) {
  kv::KvuDashboard* d = dashboard();
  ASSERT_NE(d, nullptr);
  ASSERT_NE(d->authPresenter, nullptr);
  engine::testing::LogCapture logs;
  d->OnClickBackup();
  runner.Step(10);
  d->OnClickImport();
  runner.Step(10);
  // Both buttons must be wired to real flows, so the placeholder message may not appear for
  // either.
  for (const auto& e : logs.entries) EXPECT_EQ(e.message.find("not built yet"), std::string::npos) << e.message;
  // This fixture's bean table has no sign-in services: the flows reach the presenter and stop there.
  EXPECT_TRUE(logs.Contains("at the KvuAuthPresenter", engine::LogType::Error));
}

TEST_F(HudSceneTest, TheTutorialsHintsShowInTheDashboardsHintBox) {
  kv::KvuDashboard* d = dashboard();
  ASSERT_NE(d, nullptr);
  ASSERT_NE(d->tutorialMessage, nullptr);
  // The presenter is reached through the area, not the dashboard, to show that the two were
  // connected during start-up.
  auto* tutorial = dynamic_cast<kv::KvTutorialPresenter*>(presenter()->parts.areaPresenter->tutorialPresenter);
  ASSERT_NE(tutorial, nullptr);
  ASSERT_NE(tutorial->messageBox, nullptr);
  // Showing the presenter's box must show the dashboard's widget, and hiding it must hide the same
  // one.
  tutorial->messageBox->Display(std::any{});
  EXPECT_TRUE(d->tutorialMessage->isShown());
  tutorial->messageBox->Hide();
  EXPECT_FALSE(d->tutorialMessage->isShown());
}

TEST_F(HudSceneTest, ADeadHeroKeepsTheHudHiddenUntilItIsBack) {
  kv::KvuDashboard* d = dashboard();
  ASSERT_NE(d, nullptr);
  // Booted with a dead hero: as the death handler leaves it.
  hero()->stats()->hpRate = 0;
  // Boots a dashboard that is already running, this time finding a hero with no life left.
  d->Boot(*world());
  EXPECT_FLOAT_EQ(d->cg->alpha, 0);
  EXPECT_EQ(d->hideStack, std::vector<std::string>{"HeroBack"});
  // Adds and removes a second reason. The stack goes from one entry to two and back, never empty,
  // so the HUD must not fade in.
  d->Hide("Popup: Bag", 0.15f);
  d->Show("Popup: Bag", 0.15f);
  runner.Step(20);
  EXPECT_FLOAT_EQ(d->cg->alpha, 0) << "a closed popup does not bring the HUD back";
  // Life is given back before the event, so listeners find a living hero.
  hero()->stats()->hpRate = 1;
  world()->eventBus().onHeroBack.Fire();
  EXPECT_TRUE(d->hideStack.empty());
  runner.Step(40);
  EXPECT_FLOAT_EQ(d->cg->alpha, 1);
  // Booted twice, it still answers each topic once.
  world()->eventBus().onHeroDead.Fire();
  EXPECT_EQ(d->hideStack, std::vector<std::string>{"HeroBack"});
  world()->eventBus().onHeroBack.Fire();
}

TEST_F(HudSceneTest, TheBarsFollowTheArea) {
  kv::KvuDashboard* d = dashboard();
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(EnterArea({1, 0}));
  EXPECT_FALSE(d->villageNav->canvas->enabled()) << "tutorial dungeon";
  EXPECT_FALSE(d->dungeonNav->canvas->enabled());
  // In the tutorial dungeon the village bar is folded as well as disabled.
  EXPECT_EQ(d->villageNav->anchor->anchoredPosition, (engine::Vec2{0, -200}));

  ASSERT_TRUE(EnterArea({1, 1}));
  EXPECT_FALSE(d->villageNav->canvas->enabled());
  EXPECT_TRUE(d->dungeonNav->canvas->enabled());
  EXPECT_EQ(d->dungeonNav->anchor->anchoredPosition, (engine::Vec2{0, 0}));
  EXPECT_TRUE(d->potionBox->canvas->enabled());
  // The box hangs under the minimap when there is one and moves to the top when there is none.
  EXPECT_EQ(d->potionBox->rt()->anchoredPosition,
            d->minimap->canvas->enabled() ? kv::KvuPotionBox::kBelowMinimap : kv::KvuPotionBox::kTop);
  EXPECT_TRUE(d->topNav->canvas->enabled());
  // With 12 enemies alive the label contains " B1 " and, on the next line, "E/12".
  EXPECT_NE(d->topNav->nameLabel->text().find(" B1 \nE/" + std::to_string(area()->AliveEnemyCount())),
            std::string::npos)
      << d->topNav->nameLabel->text();
  // One enemy tag per enemy of the floor, and one per chest, gate, waypoint, portal or selection.
  size_t tagged = 1 + area()->enemies.size();
  for (const auto& [no, o] : area()->objects) tagged += o->rule && kv::KvuMinimap::HasTag(o->rule->type);
  EXPECT_EQ(d->minimap->tagCount(), tagged);

  // The bag's fill in steps, "F" once full; the skill button's count from two choices on.
  auto* materials = kv::BeanContainer::GetBean<kv::KvMaterialService>();
  // Amounts are set to 0 in place, so whatever the bag held at the start does not count towards
  // the fill.
  for (const auto& stack : materials->GetBagAll()) stack->amount = 0;
  world()->player()->bagSize = 10;
  materials->AddToBag(13, 4, true);
  // 4 of 10 shows as 7/16, and the full bag below as 12/16, so the gauge's value is not the plain
  // ratio.
  EXPECT_FLOAT_EQ(d->dungeonNav->bagInfo->expGauge->value(), 7 / 16.f);
  EXPECT_EQ(d->dungeonNav->bagInfo->amountText->text(), "");
  materials->AddToBag(13, 6, true);
  EXPECT_FLOAT_EQ(d->dungeonNav->bagInfo->expGauge->value(), 12 / 16.f);
  EXPECT_EQ(d->dungeonNav->bagInfo->amountText->text(), "F");
  kv::KvuSkillButton* skill = d->dungeonNav->skillButton;
  hero()->dao->newSkills = {1, 2, 3};
  hero()->dao->remainSkill = 3;
  // The hero's record was written directly, so the button learns of it through this event.
  world()->eventBus().onHeroUpdated.Fire();
  EXPECT_TRUE(skill->gameObject().activeSelf());
  EXPECT_EQ(skill->remainText->text(), "3");
  hero()->dao->remainSkill = 1;
  world()->eventBus().onHeroUpdated.Fire();
  // A single remaining choice shows the button without a number.
  EXPECT_EQ(skill->remainText->text(), "");
  hero()->dao->newSkills.clear();
  hero()->dao->remainSkill = 0;
  world()->eventBus().onHeroUpdated.Fire();
  // With no skills on offer the button goes away altogether.
  EXPECT_FALSE(skill->gameObject().activeSelf());

  // The gym is a dungeon: its bar shows the enemy picker instead of the hero button, and no potions.
  ASSERT_TRUE(EnterArea(kv::KvAreaKey{99, 1}));
  EXPECT_TRUE(d->dungeonNav->canvas->enabled());
  EXPECT_TRUE(d->dungeonNav->gymIcon->activeSelf());
  EXPECT_FALSE(d->dungeonNav->heroButton->gameObject().activeSelf());
  EXPECT_TRUE(d->potionBox->items.empty());
  EXPECT_EQ(d->minimap->floorLabel->text(), "GYM");
}

TEST_F(HudSceneTest, LifeBarsShowOverHurtEnemiesOnScreenOnly) {
  ASSERT_TRUE(EnterArea({1, 1}));
  // Clears the floor's own enemies, so the three made below are the ones measured.
  EmptyFloor();
  // The hero stands still: its own attacks would change the enemies' life.
  world()->SetScriptPlaying(true);
  auto nearA = SpotNearHero(1.5f, 4);
  ASSERT_TRUE(nearA);
  kv::KvEnemy* hurt = NewEnemy(100, *nearA);
  // Searched after the first enemy is placed: SpotNearHero rejects cells within 1.5 units of an
  // enemy, so the two cannot overlap.
  auto nearB = SpotNearHero(1.5f, 4);
  ASSERT_TRUE(nearB);
  kv::KvEnemy* whole = NewEnemy(100, *nearB);
  kv::KvEnemy* far = NewEnemy(100, FreeSpot());
  ASSERT_TRUE(hurt && whole && far);
  // Gives the radar time to report the units near the hero.
  runner.Step(60);
  kv::KvuUnitGaugePresenter* g = gauges();
  ASSERT_NE(g, nullptr);
  // Asserted before the lookups by key below, because indexing a map with a missing key would add
  // an empty entry.
  ASSERT_TRUE(g->gauges.contains(hurt->key())) << "on screen";
  ASSERT_TRUE(g->gauges.contains(whole->key()));
  EXPECT_FALSE(g->gauges.contains(far->key())) << "out of the camera's radar";
  // A unit on screen at full life does have a bar, but it waits at the parked position.
  EXPECT_EQ(g->gauges[whole->key()]->rt()->anchoredPosition, kv::KvuUnitHpGauge::kParked);

  hurt->stats()->hpRate = 0.4f;
  runner.Step(3);
  kv::KvuUnitHpGauge* bar = g->gauges[hurt->key()];
  ASSERT_NE(bar, nullptr);
  EXPECT_NE(bar->rt()->anchoredPosition, kv::KvuUnitHpGauge::kParked);
  EXPECT_NEAR(bar->hpGauge->slider->value(), 0.4f, 0.02f);
  EXPECT_EQ(g->gauges[whole->key()]->rt()->anchoredPosition, kv::KvuUnitHpGauge::kParked) << "still at full life";

  // The hero's bar: sized by its total life, shown once it is hurt. (The camera's radar does not always
  // hold the hero after the area change; the entry is given here, and given twice keeps one bar.)
  hero()->stats()->hpRate = 0.5f;
  g->OnUnitEnter(hero());
  g->OnUnitEnter(hero());
  runner.Step(3);
  ASSERT_TRUE(g->gauges.contains(hero()->key()));
  kv::KvuUnitHpGauge* heroBar = g->gauges[hero()->key()];
  // The width comes from total life, not from the half that is left.
  EXPECT_FLOAT_EQ(heroBar->rt()->sizeDelta.x, kv::KvuHeroHpGauge::BarWidth(hero()->stats()->totalLife));
  EXPECT_NE(heroBar->rt()->anchoredPosition, kv::KvuUnitHpGauge::kParked);

  runner.Step(12);
  Shot("hud_dungeon_fight");
  // Strong red with little green and blue picks out the fill and skips the bar's frame and the
  // floor.
  const auto redFill = [](Color c) { return c.r > 0.6f && c.g < 0.4f && c.b < 0.4f; };
  EXPECT_GT(CountPixels(bar->rt(), redFill), 4) << "the hurt enemy's bar is drawn";
  EXPECT_GT(CountPixels(engine::RectOf(*dashboard()->dungeonNav), [](Color c) { return c.r > 0.45f && c.g > 0.3f && c.b < 0.35f; }), 100)
      << "the dungeon bar's wooden buttons";

  // Killed, the bar goes 0.2 s of game time later.
  const kv::KvUnitKey hurtKey = hurt->key();
  int deaths = 0;
  world()->eventBus().onEnemyDead.Add(this, [&](kv::KvEnemy* e) { deaths += e->key() == hurtKey; });
  hurt->Kill();
  // Waits for the death event, up to 120 frames, so the delay of the bar is measured from there.
  ASSERT_TRUE(runner.RunUntil([&] { return deaths == 1; }, 120));
  runner.Step(15);
  EXPECT_FALSE(g->gauges.contains(hurtKey));
  // The handler refers to locals of this test, so it has to be taken off the bus before they go
  // out of scope.
  world()->eventBus().RemoveAll(this);
}

}  // namespace
}  // namespace hudtest

namespace hudtest {
namespace {

TEST_F(HudSceneTest, PotionsStackDownTheColumnWithTheBonusLifeLast) {
  ASSERT_TRUE(EnterArea({1, 1}));
  kv::KvuPotionBox* box = dashboard()->potionBox;
  kv::KvPlayerDAO* player = world()->player();
  ASSERT_NE(player, nullptr);
  // The battle book is optional, and the next line needs one to write to.
  if (!player->battleBook) player->battleBook.emplace(1);
  player->battleBook->potions = {{1, 451, 20}, {2, 452, 40}};
  // The event carries no potion here; the box draws what it finds in the battle book.
  world()->eventBus().onPotionGet.Fire(nullptr);
  EXPECT_TRUE(box->items.empty()) << "redrawn on the next frame";
  runner.Step(2);
  ASSERT_EQ(box->items.size(), 2u);
  EXPECT_EQ(box->items[0]->potion.code, 451);
  EXPECT_EQ(box->items[0]->rt()->anchoredPosition, (engine::Vec2{0, 0}));
  // Each potion sits 80 units below the one before, which puts the third at -160.
  EXPECT_EQ(box->items[1]->rt()->anchoredPosition, (engine::Vec2{0, -80}));
  EXPECT_NE(box->items[0]->icon->sprite, nullptr) << "the potion's icon at code + 10";

  // A bonus life adds the stand-in potion 453 with its heal rate in percent.
  hero()->EquipSkill(kv::KvSkillKey::Build(kv::KvHero::kBonusLifeSkill, 1));
  // Equipping through the hero does not tell the box in this test, so the event is fired by hand,
  // after the skill is in place.
  world()->eventBus().onSkillEquip.Fire(kv::KvSkillKey::Build(kv::KvHero::kBonusLifeSkill, 1));
  runner.Step(2);
  ASSERT_EQ(box->items.size(), 3u);
  kv::KvuPotionItem* bonus = box->items[2];
  EXPECT_EQ(bonus->potion.code, kv::KvuPotionBox::kBonusLifePotion);
  EXPECT_EQ(bonus->potion.hpRate, 30);
  EXPECT_EQ(bonus->rt()->anchoredPosition, (engine::Vec2{0, -160}));
  EXPECT_EQ(bonus->Description(), "When you fall, you rise again with 30% of your life.");
  EXPECT_EQ(box->items[1]->Description(), "Restores 40% of your life.");

  // A tap pauses the world while its alert is up.
  box->items[0]->OnClickPotion();
  runner.Step(1);
  EXPECT_EQ(world()->state(), kv::WorldState::Pause);
  runner.Step(2);
  Shot("hud_potions");
  kv::KvuAlerts* alerts = ui()->alerts;
  ASSERT_FALSE(alerts->opened.empty());
  // Hide() is tried again on each frame until it reports success, for at most 600 frames.
  ASSERT_TRUE(runner.RunUntil([&] { return alerts->opened.front()->Hide(); }, 600));
  // The world must run again once the alert is gone, or the pause would outlast it.
  ASSERT_TRUE(runner.RunUntil([&] { return world()->state() == kv::WorldState::Play; }, 60));
}

}  // namespace
}  // namespace hudtest

namespace hudtest {
namespace {

TEST_F(HudSceneTest, TheTotalBossGaugeSumsTheBossesAndShowsNothingWithoutOne) {
  ASSERT_TRUE(EnterArea({1, 1}));
  EmptyFloor();
  world()->SetScriptPlaying(true);
  kv::KvuTotalBossHpGauge* total = gauges()->totalTotalBossHpGauge;
  ASSERT_NE(total, nullptr);
  EXPECT_FALSE(total->gameObject().activeSelf()) << "an ordinary floor has no boss gauge";

  auto spot = SpotNearHero(1.5f, 4);
  ASSERT_TRUE(spot);
  // The last argument makes the enemy a boss.
  kv::KvEnemy* a = NewEnemy(100, *spot, true);
  kv::KvEnemy* b = NewEnemy(100, FreeSpot(), true);
  ASSERT_TRUE(a && b);
  runner.Step(30);
  // Both bosses count in the shared gauge instead.
  EXPECT_FALSE(gauges()->gauges.contains(a->key())) << "outside a MultiBoss area a boss has no bar of its own";

  a->stats()->hpRate = 0.5f;
  total->Display(*world(), {a, b});
  EXPECT_TRUE(total->gameObject().activeSelf());
  const float life = a->stats()->totalLife + b->stats()->totalLife;
  const float hp = static_cast<float>(a->hp() + b->hp());
  // Both sums are cut to whole numbers before the division, so 375.6 of 500.9 gives 375 / 500. For
  // two bosses of equal total life, one at half and one whole, the gauge stands near 0.75.
  EXPECT_NEAR(total->hpGauge->slider->value(), static_cast<int>(hp) / static_cast<float>(static_cast<int>(life)), 1e-4f);
  b->stats()->hpRate = 0.25f;
  // Display is not called again: the gauge has to pick up the second boss's loss by its own
  // refresh.
  runner.Step(8);
  EXPECT_NEAR(total->hpGauge->slider->value(), (a->hp() + b->hp()) / life, 0.02f) << "refreshed every 0.1 s";

  // No boss: a total life of 0 shows nothing rather than a rate of 0 / 0.
  total->Display(*world(), {});
  EXPECT_FALSE(total->gameObject().activeSelf());
  // The slider must still hold a usable number after the empty call.
  EXPECT_TRUE(std::isfinite(total->hpGauge->slider->value()));

  // In a MultiBoss area each boss has a bar of its own, from the boss template.
  struct MultiBoss : kv::KvIAreaProfile {
    int enemyLevel() const override { return 0; }
    kv::KvAreaKey fromKey() const override { return {}; }
    // The one answer that matters here; the other overrides just satisfy the interface.
    kv::KvAreaType areaType() const override { return kv::KvAreaType::MultiBoss; }
    std::optional<kv::KvVec> GetMarkerPos(const std::string&, const kv::KvBluePrint&) const override { return {}; }
  };
  // Holds the real profile while the area borrows another one.
  auto own = area()->profile;
  area()->profile = std::make_shared<MultiBoss>();
  // The bar is chosen when the unit enters, so the profile needs to be swapped for this call
  // alone.
  gauges()->OnUnitEnter(a);
  // Put back before the assertions, so a failing one cannot leave the area with the borrowed
  // profile.
  area()->profile = own;
  ASSERT_TRUE(gauges()->gauges.contains(a->key()));
  EXPECT_EQ(gauges()->gauges[a->key()]->resourcePath, kv::hud::kBossBar);
}

}  // namespace
}  // namespace hudtest

namespace hudtest {
namespace {

TEST_F(HudSceneTest, ACraftingBuildingCarriesOneWorkGaugeUntilItsWorkIsDone) {
  kv::KvuUnitGaugePresenter* g = gauges();
  ASSERT_NE(g, nullptr);
  auto* records = kv::BeanContainer::GetBean<kv::KvBuildingService>();
  const kv::KvVec at = hero()->pos().Add({3, 0});
  auto building = std::make_shared<kv::KvBuilding>(records->NewBuilding(area()->key(), 1, at));
  building->Boot(*world());
  // Taken before the move below, which empties the shared pointer and leaves the area as the
  // owner.
  kv::KvBuilding* b = building.get();
  area()->AddBuilding(std::move(building), false);

  // Idle, it gets neither a work gauge nor a life bar.
  g->OnUnitEnter(b);
  EXPECT_FALSE(g->workGauges.contains(b->key()));
  EXPECT_FALSE(g->gauges.contains(b->key()));

  kv::KvBuildingWork work;
  work.type = kv::KvBuildingWorkType::MaterialCrafting;
  work.code = 12;
  work.amount = 1;
  // Starts now and lasts 10, so the gauge should begin at 0 and gain a tenth for each second.
  work.start = world()->time().timestamp();
  work.duration = 10;
  b->dao->works.push_back(work);
  // Passes the address of the stored work, not of the local copy, so the work must be in the list
  // first.
  world()->eventBus().onBuildingWorkStart.Fire(b, &b->dao->works.front());
  ASSERT_TRUE(g->workGauges.contains(b->key()));
  kv::KvuBuildingWorkGauge* gauge = g->workGauges[b->key()];
  g->OnUnitEnter(b);
  world()->eventBus().onBuildingWorkStart.Fire(b, &b->dao->works.front());
  EXPECT_EQ(g->workGauges.size(), 1u) << "one gauge per building, whoever adds it";
  // The same object must remain; a count of one would also hold if the gauge had been replaced.
  EXPECT_EQ(g->workGauges[b->key()].Get(), gauge);
  EXPECT_NE(gauge->icon->sprite, nullptr) << "the crafted material's icon";

  runner.Step(60);
  const float elapsed = world()->time().timestamp() - work.start;
  EXPECT_GT(elapsed, 0.5f);
  // After one second of game time, for example, the slider should stand near 1 / 10.
  EXPECT_NEAR(gauge->slider->value(), elapsed / 10, 0.02f);

  // Fired long before the ten seconds are over: the gauge leaves on the event, not when the time
  // runs out, and without a further frame.
  world()->eventBus().onBuildingWorkComplete.Fire(b, &b->dao->works.front());
  EXPECT_FALSE(g->workGauges.contains(b->key()));
}

}  // namespace
}  // namespace hudtest
