// The village popups in the real world scene: the building list and the anvil built through placement,
// crafting at the anvil and raising the pickaxe, a building's level-up, the hero screen (equip and
// trash while the world is paused), artifacts up to three and five slots, and the stores. Every popup
// is captured off screen in English and in Japanese; KEEP_SHOTS=<folder> keeps the pictures.
#include <gtest/gtest.h>

#include <algorithm>

#include "areagen/edit/KvVillageGrid.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/setting/SettingService.h"
#include "foundation/util/Bec.h"
#include "hud/popups/CraftPopups.h"
#include "hud/popups/artifact/KvuArtifactPopups.h"
#include "hud/popups/bag/KvuBagPopups.h"
#include "hud/popups/building/KvuBuildingPopups.h"
#include "hud/popups/hero/KvuHeroPopups.h"
#include "hud/popups/kit/KvuPopupForms.h"
#include "hud/scene/HudFixture.h"
#include "model/building/KvBuilding.h"
#include "model/player/KvPlayerDAO.h"
#include "presentation/area/KvAreaPresenter.h"
#include "presentation/ui/KvuMaterialAlert.h"
#include "presentation/decor/KvUnitDcBuildings.h"
#include "presentation/village/KvArchitect.h"
#include "presentation/village/KvArchitectSelector.h"
#include "ui/alert/CommonAlertBox.h"
#include "ui/app/App.h"
#include "ui/base/UIPresenter.h"
#include "ui/alert/KvuIconAlert.h"
#include "ui/popup/KvuPopups.h"
#include "ui/scenes/WorldUIPresenter.h"
#include "ui/widgets/TextLocale.h"

namespace popuptest {
namespace {

using kv::KvuPopupType;

// Registers the craft popups in the constructor, ahead of SetUp. Tests then open a popup through
// Open, give it frames to settle, and press its handlers directly after Press.
class CraftSceneTest : public hudtest::HudSceneTest {
protected:
  CraftSceneTest() { kv::RegisterCraftPopups(); }
  void SetUp() override {
    hudtest::HudSceneTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NE(popups(), nullptr);
    // A missing registration is caught here, before Popup returns null to a test that uses it.
    ASSERT_NE(popups()->popups.count(KvuPopupType::Craft), 0u) << "the popups registered under their keys";
  }
  void TearDown() override {
    // A test that stops between the two pictures would leave the language on Japanese, and
    // TearDown runs even then. It comes before the base class takes the scene down.
    if (auto* s = kv::BeanContainer::GetBean<kv::SettingService>()) s->value().language = "en";
    hudtest::HudSceneTest::TearDown();
  }

  kv::KvuPopups* popups() { return ui() ? ui()->popups : nullptr; }
  template <class P>
  P* Popup(KvuPopupType type) {
    return popups()->GetPopup<P>(type);
  }
  kv::KvMaterialService* materials() { return kv::BeanContainer::GetBean<kv::KvMaterialService>(); }
  kv::RuleService* rules() { return kv::BeanContainer::GetBean<kv::RuleService>(); }
  kv::KvPlayerDAO* player() { return world()->player(); }
  // The amount in the chest, with 0 for a material that has no stack.
  int Chest(int code) {
    auto s = materials()->GetAtChest(code);
    return s ? s->amount : 0;
  }
  // Puts the materials of a recipe into the chest, as often as asked, so that the code under test
  // can afford it; nothing is spent here.
  void Pay(const std::vector<kv::KvMaterialDAO>& recipe, int times = 1) {
    for (const auto& m : recipe) materials()->AddToChest(m.code, m.amount * times, true);
  }
  // Most popups need no parameter and get an empty one. The thirty frames let the showing finish
  // before a test reads sizes or states.
  void Open(KvuPopupType type, std::any param = {}) {
    popups()->OpenPopup(type, std::move(param));
    runner.Step(30);
  }
  // Presses are debounced by real time; a test presses as if a moment had passed.
  static void Press() { kv::Bec::instance().Clear(); }

  // Both languages' pictures of the screen as it is now.
  void Shots(const std::string& name) {
    Shot(name + "_en");
    SetLanguage("ja");
    runner.Step(2);
    Shot(name + "_ja");
    SetLanguage("en");
    runner.Step(1);
  }
  // The setting has to change first, since the refreshes read it. Labels bound to a text key
  // follow RefreshAll, while shown popups are refreshed one by one for what they fill in
  // themselves.
  void SetLanguage(const std::string& code) {
    kv::BeanContainer::GetBean<kv::SettingService>()->value().language = code;
    kv::TextLocale::RefreshAll();
    for (auto& [type, popup] : popups()->popups)
      if (popup->isShown()) popup->Refresh();
  }

  // Every text of a shown popup fits its box: nothing wider or taller than the rectangle it is drawn in.
  void ExpectTextsFit(kv::IPopupPanel* popup, const std::string& what) {
    std::vector<engine::Transform*> stack{&popup->rt()->transform()};
    while (!stack.empty()) {
      engine::Transform* t = stack.back();
      stack.pop_back();
      // An inactive node is dropped together with everything under it, because its children are
      // never pushed.
      if (!t->gameObject().activeInHierarchy()) continue;
      // Only wrapping texts are measured: one that may overflow sideways has no width to break its
      // lines at.
      if (auto* text = t->gameObject().GetComponent<engine::Text>(); text && !text->text().empty() &&
                                                                     text->horizontalOverflow == engine::HorizontalWrapMode::Wrap) {
        const engine::Vec2 box = engine::RectOf(*text)->size();
        // Measured at the box's own width, so a text that is too long shows up as extra height.
        // One unit of slack absorbs rounding.
        const engine::Vec2 need = text->Measure(box.x);
        EXPECT_LE(need.y, box.y + 1) << what << ": \"" << text->text() << "\" is taller than its box";
      }
      for (size_t i = 0; i < t->childCount(); ++i) stack.push_back(t->GetChild(i));
    }
  }

  // A lower-left corner whose footprint with a free ring round it can be built on.
  kv::KvVecInt OpenSpot(const kv::RuleBuilding& rule) {
    const kv::KvBluePrint& bp = area()->bp();
    const std::unordered_set<int> f{1, 3, 4};
    for (int y = 2; y < bp.height - rule.height - 2; ++y)
      for (int x = 2; x < bp.width - rule.width - 2; ++x) {
        kv::RuleBuilding ring = rule;
        ring.width += 4;
        ring.height += 4;
        if (kv::KvArchitectGrid::CanBuild(*area(), f, {x - 2, y - 2}, ring)) return {x, y};
      }
    // The failure is recorded without stopping, so the caller goes on with the zero corner and the
    // test still counts as failed.
    ADD_FAILURE() << "no open spot in the village";
    return {};
  }
};

// One long run through the anvil's life, in an order that matters: what each stage builds, unlocks
// or pays for is what the next one uses.
TEST_F(CraftSceneTest, TheListIsSortedTheAnvilIsPlacedThenItCraftsAndLevels) {
  // The anvil's blueprint, and a chest that pays for it; no anvil standing yet.
  if (kv::KvBuilding* old = area()->GetBuildingByCode(1)) old->Kill();
  // A killed building leaves the area during the next frames, so the check has to wait for them.
  runner.Step(2);
  ASSERT_EQ(area()->GetBuildingByCode(1), nullptr);
  player()->AddUnlocked(1);
  const kv::RuleBuilding& anvil = rules()->buildings.at(1);
  Pay(anvil.recipe);

  Open(KvuPopupType::Building);
  auto* list = Popup<kv::KvuBuildingPopup>(KvuPopupType::Building);
  ASSERT_TRUE(list->isShown());
  EXPECT_TRUE(dashboard()->hideStack.size() > 0) << "the dashboard steps aside";
  // Every row with a page is listed, in the order of the comparison on the live state.
  std::vector<kv::KvuBuildingSortKey> keys;
  for (int code : list->listed) {
    const kv::RuleBuilding& r = rules()->buildings.at(code);
    EXPECT_GT(r.page, 0);
    const int built = static_cast<int>(kv::BeanContainer::GetBean<kv::KvBuildingService>()->GetBuildings(area()->key(), code).size());
    // The sort key is worked out again from the live state. Buildable means both below the limit
    // for this area and affordable from the chest.
    keys.push_back({code, player()->IsUnlocked(code), built < r.maxBuild && materials()->HasEnough(r.recipe), built, r.page});
  }
  // Counted from the rules and not from the list, so a building that is missing from the list
  // would be noticed.
  int paged = 0;
  for (const kv::RuleBuilding& r : rules()->buildings) paged += r.page > 0;
  EXPECT_EQ(static_cast<int>(list->listed.size()), paged);
  // Comparing neighbours is enough to prove the order; a result of 0 allows ties.
  for (size_t i = 1; i < keys.size(); ++i)
    EXPECT_LE(kv::forms::CompareBuildings(keys[i - 1], keys[i]), 0) << "rows " << keys[i - 1].code << " and " << keys[i].code;
  EXPECT_FLOAT_EQ(list->content->sizeDelta.y, kv::forms::BuildingListHeight(paged));
  ASSERT_EQ(list->cells.size(), list->listed.size());
  kv::KvuBuildingItem* anvilCell = nullptr;
  for (size_t i = 0; i < list->cells.size(); ++i) {
    // A cell's place depends on its index alone, so sorting moves the contents, not the grid.
    EXPECT_EQ(engine::RectOf(*list->cells[i])->anchoredPosition, kv::forms::BuildingCellPos(static_cast<int>(i)));
    if (list->cells[i]->code == 1) anvilCell = list->cells[i];
  }
  ASSERT_NE(anvilCell, nullptr);
  EXPECT_TRUE(anvilCell->hasBlueprint);
  // Lit because both conditions were arranged above: the blueprint is unlocked and the recipe lies
  // in the chest.
  EXPECT_TRUE(anvilCell->alertBuildable->activeSelf());
  for (kv::KvuBuildingItem* cell : list->cells)
    if (!cell->hasBlueprint) {
      EXPECT_EQ(cell->nameLabel->text(), "???");
    }
  ExpectTextsFit(list, "building list");
  Shots("building_list");

  Press();
  anvilCell->OnClickItem();
  runner.Step(30);
  auto* sheet = Popup<kv::KvuBuildPopup>(KvuPopupType::Build);
  ASSERT_TRUE(sheet->isShown());
  EXPECT_EQ(sheet->code, 1);
  EXPECT_TRUE(sheet->buildButton->gameObject().activeSelf());
  EXPECT_TRUE(sheet->buildButton->interactable);
  EXPECT_FALSE(sheet->destroyButton->gameObject().activeSelf());
  // Fatal, since the next check reads the second cell.
  ASSERT_EQ(sheet->materialList->cells.size(), anvil.recipe.size());
  EXPECT_EQ(sheet->materialList->cells[1]->countText->text(),
            kv::forms::MaterialNeedText(anvil.recipe[1].amount, Chest(anvil.recipe[1].code), true));
  ExpectTextsFit(sheet, "build sheet");
  Shots("build_sheet");

  // Build: every popup closes and placement starts; the hero stands where the ghost fits.
  const kv::KvVecInt spot = OpenSpot(anvil);
  hero()->SetPosition({spot.x + 1.0f, spot.y + 1.0f});
  Press();
  // The button pays nothing yet; the recipe is taken when the placement is confirmed.
  sheet->OnClickBuild();
  runner.Step(30);
  EXPECT_TRUE(popups()->opened.empty());
  auto* architect = dynamic_cast<kv::KvArchitect*>(presenter()->parts.areaPresenter->architect);
  ASSERT_NE(architect, nullptr);
  ASSERT_TRUE(architect->selector->isShown);
  // Confirming is only meaningful while the spot is free, so this is settled before the click.
  ASSERT_TRUE(architect->selector->canBuild);
  architect->selector->OnClickOk();
  runner.Step(10);
  // The old pointer is of no use after the kill, so the new anvil is looked up by its code.
  kv::KvBuilding* built = area()->GetBuildingByCode(1);
  ASSERT_NE(built, nullptr) << "the anvil stands";
  EXPECT_EQ(Chest(anvil.recipe[0].code), 0) << "placement paid the recipe";

  // The build sheet now offers only Destroy.
  Open(KvuPopupType::Build, std::any(1));
  // The popup object is reused for every opening, so the earlier pointer shows the new state.
  EXPECT_FALSE(sheet->buildButton->gameObject().activeSelf());
  EXPECT_TRUE(sheet->destroyButton->gameObject().activeSelf());
  popups()->HideAll();
  runner.Step(30);

  // The anvil's own menu, reached by touching it: the pickaxe entry, then material 33.
  const kv::RuleMaterial& ingot = rules()->materials.at(kv::KvUnitDcAnvil::kMaterial);
  // Unlocks are kept by their own number, not by the material's code, so the rule is looked up
  // first.
  player()->AddUnlocked(rules()->GetUnlockRule(kv::KvResourceType::Material, ingot.code)->no);
  // Twice the recipe: the first craft spends one share, and the second keeps the button pressable
  // for the check after the cooldown.
  Pay(ingot.recipe, 2);
  Pay(rules()->pickaxes.at(player()->pickaxeLevel + 1).recipe);
  // Touching only sets the hero walking; the menu opens on arrival, which is why the wait is long.
  built->OnTarget(hero());
  auto* menu = Popup<kv::KvuBuildingMenuPopup>(KvuPopupType::BuildingMenu);
  ASSERT_TRUE(runner.RunUntil([&] { return menu->isShown(); }, 900)) << "the hero reaches the door";
  runner.Step(30);
  // Entry 0 is the pickaxe and entry 1 the ingot; the rest of the test picks by these places.
  ASSERT_EQ(menu->list->cells.size(), 2u);
  EXPECT_FLOAT_EQ(menu->rt()->size().y, kv::forms::BuildingMenuHeight(2));
  EXPECT_EQ(menu->list->cells[1]->nameLabel->text(), kv::BeanContainer::GetBean<kv::StringBundleService>()->Get("mat.name.33"));
  EXPECT_FLOAT_EQ(engine::RectOf(*menu->list->cells[1])->anchoredPosition.y, -110) << "eased to its place";
  ExpectTextsFit(menu, "building menu");
  Shots("building_menu");

  // Craft one ingot: the chest pays at once, the work drops it after three seconds.
  Press();
  menu->list->cells[1]->OnClickItem();
  runner.Step(30);
  auto* craft = Popup<kv::KvuCraftPopup>(KvuPopupType::Craft);
  ASSERT_TRUE(craft->isShown());
  EXPECT_EQ(craft->target.code, ingot.code);
  EXPECT_TRUE(craft->craftButton->interactable);
  ExpectTextsFit(craft, "craft");
  Shots("craft_material");
  // Both values are taken before the press, because payment and drop are checked as differences.
  const int before = Chest(ingot.recipe[0].code);
  const size_t drops = area()->dropMaterials.size();
  Press();
  craft->OnClickCraft();
  // Two frames are enough for the payment and the queued work, and short enough to catch the
  // button still cooling down.
  runner.Step(2);
  EXPECT_EQ(Chest(ingot.recipe[0].code), before - ingot.recipe[0].amount);
  EXPECT_FALSE(craft->craftButton->interactable) << "cooling down";
  auto* shell = dynamic_cast<kv::WorldUIPresenter*>(kv::App::mainUI());
  ASSERT_NE(shell, nullptr);
  EXPECT_TRUE(shell->craftAlert->isShown()) << "the crafted material pops up";
  EXPECT_NE(shell->craftAlert->matIcon->sprite, nullptr);
  EXPECT_NE(presenter()->parts.materialAlert->MaterialSprite(33), nullptr) << "the new-material alert has the icons too";
  ASSERT_EQ(built->dao->works.size(), 1u);
  EXPECT_FLOAT_EQ(built->dao->works.front().duration, 3);
  // A second press inside the debounce queues nothing.
  craft->OnClickCraft();
  runner.Step(40);
  EXPECT_EQ(built->dao->works.size(), 1u);
  EXPECT_TRUE(craft->craftButton->interactable) << "the chest can pay once more";
  runner.Step(60);
  EXPECT_EQ(area()->dropMaterials.size(), drops) << "not before three seconds";
  // The ingot may be collected from the ground before the check sees it, so one in the chest
  // counts as well.
  auto dropped = [&] {
    for (const auto& [no, d] : area()->dropMaterials)
      if (d->dao->code == ingot.code) return true;
    return Chest(ingot.code) > 0;
  };
  ASSERT_TRUE(runner.RunUntil(dropped, 200)) << "the work drops the ingot";
  popups()->HideAll();
  runner.Step(30);

  // Raise the pickaxe from the same menu: the menu moves on to the next level.
  const int level = player()->pickaxeLevel;
  built->OnTarget(hero());
  ASSERT_TRUE(runner.RunUntil([&] { return menu->isShown(); }, 900));
  runner.Step(30);
  Press();
  menu->list->cells[0]->OnClickItem();
  runner.Step(30);
  ASSERT_TRUE(craft->isShown());
  EXPECT_EQ(craft->target.type, 4);
  EXPECT_TRUE(craft->craftButton->interactable);
  Shots("craft_pickaxe");
  Press();
  craft->OnClickCraft();
  runner.Step(40);
  EXPECT_EQ(player()->pickaxeLevel, level + 1);
  EXPECT_FALSE(craft->isShown());
  // At level 1 the craft leads to 2 and the menu then offers 3. Close to the maximum there is no
  // such entry, so the check is left out.
  if (level + 2 <= rules()->maxPickaxeLevel) {
    EXPECT_EQ(menu->list->set.menus.front().title,
              kv::BeanContainer::GetBean<kv::StringBundleService>()->Get("px.name." + std::to_string(level + 2)))
        << "the open menu offers the following level";
  }
  popups()->HideAll();
  runner.Step(30);

  // Level the anvil from its information.
  const kv::RuleBuildingLevelUp* up = rules()->GetBuildingLevelUpRule(1, 2);
  ASSERT_NE(up, nullptr);
  Pay(up->recipe);
  // This popup takes the key of one standing building, whereas the build sheet took a building
  // code.
  Open(KvuPopupType::BuildingInfo, std::any(built->key()));
  auto* info = Popup<kv::KvuBuildingInfoPopup>(KvuPopupType::BuildingInfo);
  ASSERT_TRUE(info->isShown());
  EXPECT_TRUE(info->footer->activeSelf());
  EXPECT_FLOAT_EQ(info->bottomBox->anchoredPosition.y, 100);
  ExpectTextsFit(info, "building info");
  Shots("building_info");
  Press();
  info->OnClickLevelUp();
  runner.Step(30);
  auto* levelUp = Popup<kv::KvuBuildingLevelUpPopup>(KvuPopupType::BuildingLevelUp);
  ASSERT_TRUE(levelUp->isShown());
  EXPECT_TRUE(levelUp->levelUpButton->interactable);
  Shots("building_levelup");
  kv::Bec::instance().Clear();
  levelUp->OnClickLevelUp();
  runner.Step(30);
  EXPECT_EQ(built->dao->level, 2);
  // Unlike an ordinary step back, a finished level-up closes the information underneath too.
  EXPECT_TRUE(popups()->opened.empty());
}

// Uses a bare inventory so that positions and counts are known: one ring worn, then one better
// ring and eleven bows loose.
TEST_F(CraftSceneTest, TheHeroScreenPausesEquipsAndThrowsAway) {
  auto* items = kv::BeanContainer::GetBean<kv::KvItemService>();
  auto* heroes = kv::BeanContainer::GetBean<kv::KvHeroService>();
  auto heroDao = heroes->GetHero(kv::KvHeroService::kHeroNo);
  // Two rings and twelve loose items in all.
  int ringCode = 0, bowCode = 0;
  for (const kv::RuleItem& r : rules()->items) {
    if (!ringCode && r.type == kv::KvItemType::Ring) ringCode = r.code;
    if (!bowCode && r.type == kv::KvItemType::Bow) bowCode = r.code;
  }
  ASSERT_NE(ringCode, 0);
  ASSERT_NE(bowCode, 0);
  auto worn = items->AddItem(kv::KvItemCategory::Normal, ringCode, 1, 50);
  heroes->EquipItem(kv::KvEquipSlotType::Ring1, *worn);
  std::vector<std::shared_ptr<kv::KvItemDAO>> loose;
  // Clears what the hero started with. The worn ring stays because it was equipped first.
  for (const auto& it : items->GetAll())
    if (!heroDao->IsEquipped(*it)) items->DeleteItem(it->no);
  // Added before the bows, so that in table order it takes the first cell, where the test clicks.
  auto ring = items->AddItem(kv::KvItemCategory::Magic, ringCode, 2, 70);
  for (int i = 0; i < 11; ++i) items->AddItem(kv::KvItemCategory::Normal, bowCode, 1, 10 + i);
  runner.Step(2);

  Open(KvuPopupType::Hero);
  auto* screen = Popup<kv::KvuHeroPopup>(KvuPopupType::Hero);
  ASSERT_TRUE(screen->isShown());
  EXPECT_EQ(world()->state(), kv::WorldState::Pause);
  ASSERT_EQ(screen->inventory->cells.size(), 10u);
  EXPECT_EQ(screen->inventory->cells[0]->item, ring) << "table order, the first ten";
  for (kv::KvuItemCell* cell : screen->inventory->cells) EXPECT_NE(cell->item, nullptr);
  EXPECT_EQ(screen->equipBox->itemCells.at(kv::KvEquipSlotType::Ring1)->item->no, worn->no);
  // The expected lines come from the same function the screen uses, so this checks how they are
  // shown and not how the stats are worked out.
  const auto lines = kv::forms::HeroStatLines(heroDao->stats, [](const std::string& k) {
    return kv::BeanContainer::GetBean<kv::StringBundleService>()->Get(k);
  });
  ASSERT_EQ(screen->statBox->cells.size(), lines.size());
  EXPECT_EQ(screen->statBox->cells[1]->nameText->text(), lines[1].name);
  EXPECT_FLOAT_EQ(engine::RectOf(*screen->statBox->cells[1])->anchoredPosition.y, -55);
  ExpectTextsFit(screen, "hero screen");
  Shots("hero_screen");

  // The ring's details compare it with the one worn in the first ring slot.
  Press();
  screen->inventory->cells[0]->OnClickItem();
  runner.Step(30);
  auto* details = Popup<kv::KvuItemStatPopup>(KvuPopupType::ItemStat);
  ASSERT_TRUE(details->isShown());
  ASSERT_TRUE(details->asIs->gameObject().activeSelf());
  EXPECT_EQ(details->asIs->item->no, worn->no);
  // The new item's card starts below the worn one: its height plus 95 and 20. With a worn card of
  // 200 that would be 315 down, hence the minus sign, and the popup then adds the second card and
  // 120.
  const float a = details->asIs->GetHeight() + 95 + 20;
  EXPECT_FLOAT_EQ(engine::RectOf(*details->toBe)->anchoredPosition.y, -a);
  EXPECT_FLOAT_EQ(details->rt()->size().y, a + details->toBe->GetHeight() + 120);
  EXPECT_TRUE(details->footer->activeSelf());
  ExpectTextsFit(details, "item details");
  Shots("item_details");
  Press();
  details->OnClickEquip();
  runner.Step(30);
  EXPECT_FALSE(details->isShown());
  // Equipping replaces and destroys: the hero's slot takes the new number, and the previous ring
  // is deleted instead of going back to the inventory.
  EXPECT_EQ(heroDao->equips.at(kv::KvEquipSlotType::Ring1), ring->no);
  EXPECT_EQ(items->Get(worn->no), nullptr) << "the ring that held the slot is gone";
  EXPECT_EQ(screen->equipBox->itemCells.at(kv::KvEquipSlotType::Ring1)->item->no, ring->no) << "redrawn underneath";
  // Closing the details must not resume the world, as the hero screen is still open beneath them.
  EXPECT_EQ(world()->state(), kv::WorldState::Pause);

  // The worn ring's details: no comparison, no footer.
  Press();
  // Opened from the equipment box, the item is the worn one itself, so there is nothing to compare
  // it with and nothing to equip or throw away.
  screen->equipBox->itemCells.at(kv::KvEquipSlotType::Ring1)->OnClickItem();
  runner.Step(30);
  EXPECT_FALSE(details->asIs->gameObject().activeSelf());
  EXPECT_FALSE(details->footer->activeSelf());
  details->Hide();
  runner.Step(30);

  // Throw away a bow.
  auto bow = screen->inventory->cells[0]->item;
  Press();
  screen->inventory->cells[0]->OnClickItem();
  runner.Step(30);
  Press();
  details->OnClickTrash();
  runner.Step(30);
  EXPECT_EQ(items->Get(bow->no), nullptr);
  EXPECT_NE(screen->inventory->cells[0]->item, bow);
  // Of the eleven bows one was thrown away, and the other ten just fill the ten cells.
  int shown = 0;
  for (kv::KvuItemCell* cell : screen->inventory->cells) shown += cell->item != nullptr;
  EXPECT_EQ(shown, 10) << "eleven loose items left, ten shown";

  screen->Hide();
  runner.Step(30);
  EXPECT_EQ(world()->state(), kv::WorldState::Play);
}

// Needs one rune more than the most slots a row can have, so that the refusal can be seen both at
// three and at five.
TEST_F(CraftSceneTest, ArtifactsFillThreeSlotsThenFiveAfterTheUnlock) {
  auto* artifacts = kv::BeanContainer::GetBean<kv::KvArtifactService>();
  // Six runes: the authored ones and copies of the first under codes of their own.
  std::vector<int> runes;
  const kv::RuleArtifact* model = nullptr;
  for (const kv::RuleArtifact& r : rules()->artifacts)
    if (r.category == kv::KvArtifactCategory::Rune) {
      runes.push_back(r.code);
      if (!model) model = &r;
    }
  ASSERT_NE(model, nullptr);
  // Copied by value because model points into the very table that the loop adds to.
  const kv::RuleArtifact copy = *model;
  // With two authored runes this adds the codes 391 to 394. Add has to accept each one, as a code
  // already in use would leave fewer than six different runes.
  for (int code = 391; runes.size() < 6; ++code) {
    kv::RuleArtifact extra = copy;
    extra.code = code;
    ASSERT_TRUE(rules()->artifacts.Add(code, extra));
    runes.push_back(code);
  }
  // The inventory shows artifacts by code, so after sorting, runes[0] is the one expected in the
  // first cell.
  std::sort(runes.begin(), runes.end());
  for (int code : runes) artifacts->NewArtifact(code);
  player()->artifacts.clear();
  // The first half needs the two extra slots still locked, so an unlock the player already has
  // would spoil it.
  for (const kv::RuleUnlock& u : rules()->unlocks)
    ASSERT_FALSE(u.type == kv::KvResourceType::ArtifactSlots && player()->IsUnlocked(u.no));

  Open(KvuPopupType::Artifact);
  auto* board = Popup<kv::KvuArtifactPopup>(KvuPopupType::Artifact);
  ASSERT_TRUE(board->isShown());
  ASSERT_EQ(board->equipBoxes.size(), 3u);
  kv::KvuArtifactEquipBox* row = board->equipBoxes[0];
  ASSERT_EQ(row->cells.size(), 5u);
  // All five cells exist from the start; cells 3 and 4 only carry a lock.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(row->cells[i]->lockIcon->activeSelf(), i >= 3) << "cell " << i;
  EXPECT_EQ(board->inventory->cells.size(), 30u) << "six rows of five";
  EXPECT_EQ(board->inventory->cells[0]->code, runes[0]);

  auto* details = Popup<kv::KvuArtifactStatPopup>(KvuPopupType::ArtifactStat);
  // Equips the first loose artifact through its details; true when the details closed.
  auto equipFirst = [&](bool shots) {
    Press();
    board->inventory->cells[0]->OnClickItem();
    runner.Step(30);
    EXPECT_TRUE(details->isShown());
    EXPECT_TRUE(details->footerButtons->activeSelf());
    EXPECT_TRUE(details->equipButton->gameObject().activeSelf());
    if (shots) {
      ExpectTextsFit(details, "artifact details");
      Shots("artifact_details");
    }
    Press();
    details->OnClickEquip();
    runner.Step(30);
    return !details->isShown();
  };
  // Only the first round takes pictures; the details look alike for the others.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(equipFirst(i == 0)) << "equip " << i;
  EXPECT_EQ(player()->artifacts.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_NE(row->cells[i]->artifact, nullptr) << "redrawn underneath";
  ExpectTextsFit(board, "artifact board");
  Shots("artifact_board");

  // The fourth is refused with the alert, and the details stay open.
  EXPECT_FALSE(equipFirst(false)) << "no empty slot";
  EXPECT_EQ(player()->artifacts.size(), 3u);
  EXPECT_NE(kv::App::mainUI()->currentCommonAlert(), nullptr) << "no.empty.slot";
  details->Hide();
  runner.Step(40);
  // The alert has to be confirmed, or it would still lie over the board in the steps that follow.
  if (auto* box = kv::App::mainUI()->currentCommonAlert()) box->OnClickOk();
  runner.Step(30);

  // The slot unlock opens all five cells of every row; two more fit, the sixth does not.
  for (const kv::RuleUnlock& u : rules()->unlocks)
    if (u.type == kv::KvResourceType::ArtifactSlots) player()->AddUnlocked(u.no);
  // The board was drawn before the unlock, so it must be refreshed to lift the locks.
  board->Refresh();
  for (kv::KvuArtifactEquipBox* box : board->equipBoxes)
    for (kv::KvuArtifactEquipItem* cell : box->cells) EXPECT_FALSE(cell->lockIcon->activeSelf());
  // These are the fourth and fifth; the one rune left over is then refused in the same way as
  // before.
  EXPECT_TRUE(equipFirst(false));
  EXPECT_TRUE(equipFirst(false));
  EXPECT_EQ(player()->artifacts.size(), 5u);
  EXPECT_FALSE(equipFirst(false));
  EXPECT_EQ(player()->artifacts.size(), 5u);
  details->Hide();
  runner.Step(40);
  if (auto* box = kv::App::mainUI()->currentCommonAlert()) box->OnClickOk();
  runner.Step(30);

  // Take one off again.
  Press();
  // A filled equipment cell opens the same details popup, this time with the button to take the
  // artifact off.
  row->cells[0]->OnClickItem();
  runner.Step(30);
  EXPECT_TRUE(details->detachButton->gameObject().activeSelf());
  Press();
  details->OnClickDetach();
  runner.Step(30);
  EXPECT_EQ(player()->artifacts.size(), 4u);
  popups()->HideAll();
  runner.Step(30);

  // Seen from elsewhere the details only inform.
  Open(KvuPopupType::ArtifactStat, std::any(runes[0]));
  EXPECT_FALSE(details->footerButtons->activeSelf());
  EXPECT_TRUE(details->footerMessage->activeSelf());
}

TEST_F(CraftSceneTest, TheChestListsMaterialsThenArtifactsAndTheBagItsStrip) {
  auto* artifacts = kv::BeanContainer::GetBean<kv::KvArtifactService>();
  const int artifact = rules()->artifacts.begin()->code;
  artifacts->NewArtifact(artifact);
  // Put in with the higher code first, so that a list in order of arrival would fail the sorting
  // check.
  materials()->AddToChest(31, 3, true);
  materials()->AddToChest(13, 7, true);
  // An artifact house would keep artifacts out of this list, so any standing one with code 4 is
  // removed.
  if (kv::KvBuilding* house = area()->GetBuildingByCode(4)) house->Kill();
  runner.Step(2);

  Open(KvuPopupType::Chest);
  auto* chest = Popup<kv::KvuChestPopup>(KvuPopupType::Chest);
  ASSERT_TRUE(chest->isShown());
  const auto& shown = chest->list->materials;
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back().code, artifact) << "artifacts after the materials while no artifact house stands";
  // The last entry is the artifact, which follows the materials whatever its code, so it is left
  // out of the sorted range.
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end() - 1, [](auto& a, auto& b) { return a.code < b.code; }));
  // The grid is filled up with empty cells to whole rows, so there can be more cells than entries.
  const int places = kv::forms::ChestGridRows(static_cast<int>(shown.size()), chest->list->rows, chest->list->cols) * chest->list->cols;
  EXPECT_EQ(static_cast<int>(chest->list->cells.size()), places);
  kv::KvuMaterialCell* last = chest->list->cells[shown.size() - 1];
  EXPECT_FALSE(last->countText->gameObject().activeSelf()) << "an artifact shows no count";
  // A new material while open is listed at once.
  const size_t count = shown.size();
  materials()->AddToChest(12, 1, true);
  runner.Step(1);
  // If the chest held none of material 12 before, the amount is now 1 and the list has one more
  // entry; otherwise an existing stack grew and the count stays.
  EXPECT_EQ(chest->list->materials.size(), count + (Chest(12) == 1 ? 1 : 0));
  ExpectTextsFit(chest, "chest");
  Shots("chest");

  // A material's information grows with its description.
  Press();
  chest->list->cells[0]->OnClickItem();
  runner.Step(30);
  auto* info = Popup<kv::KvuMaterialInfoPopup>(KvuPopupType::MaterialInfo);
  ASSERT_TRUE(info->isShown());
  // The height is taken from the text as laid out, so a longer description makes a taller popup.
  EXPECT_FLOAT_EQ(info->rt()->size().y, kv::forms::MaterialInfoHeight(info->description->preferredHeight()));
  ExpectTextsFit(info, "material info");
  Shots("material_info");
  popups()->HideAll();
  runner.Step(30);

  // The bag strip: sorted by code, new stacks slide in from the right.
  materials()->AddToBag(31, 2, true);
  materials()->AddToBag(13, 4, true);
  auto* bag = Popup<kv::KvuBagPopup>(KvuPopupType::Bag);
  // The bag strip is shown through Display directly and not through the list of popups.
  bag->Display({});
  runner.Step(20);
  ASSERT_EQ(bag->list->materials.size(), 2u);
  EXPECT_EQ(bag->list->materials[0].code, 13);
  // The text counts pieces, not stacks: 4 and 2 make 6.
  EXPECT_EQ(bag->amountText->text(), "6/" + std::to_string(player()->bagSize));
  EXPECT_FLOAT_EQ(bag->list->content->sizeDelta.x, 490);
  // The highest code of the three, so the new stack belongs at the end and the other cells keep
  // their places.
  materials()->AddToBag(52, 1, true);
  runner.Step(1);
  kv::KvuMaterialCell* fresh = bag->list->items.at(52);
  // Read after a single frame, while the cell is still sliding; twenty frames later it has come to
  // rest at 205.
  EXPECT_GT(engine::RectOf(*fresh)->anchoredPosition.x, 300) << "starts at the strip's right end";
  runner.Step(20);
  EXPECT_FLOAT_EQ(engine::RectOf(*fresh)->anchoredPosition.x, 205);
  Shots("bag");
  bag->Hide();
  runner.Step(20);
}

}  // namespace
}  // namespace popuptest
