// Building placement and tile laying in the painted village of the real world scene: the ghost moves
// by keys and by a drag that starts on it, its cells are marked green or red, OK pays the recipe and
// adds the building, Cancel pays nothing, a footprint beyond the grid stays red; tiles are selected by
// taps and drags up to the amount held and laid with the material's rounded v1.
// KEEP_SHOTS=<folder> keeps the frames as PNG files to look at.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "areagen/edit/KvVillageGrid.h"
#include "engine/core/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "model/area/KvArea.h"
#include "model/building/KvBuilding.h"
#include "model/hero/KvHero.h"
#include "presentation/area/KvAreaPresenter.h"
#include "presentation/camera/KvCamera.h"
#include "presentation/light/LightFixture.h"
#include "presentation/village/KvArchitect.h"
#include "presentation/village/KvArchitectSelector.h"
#include "presentation/unit/KvUnitActorCore.h"
#include "presentation/village/KvArchtectBd.h"
#include "presentation/village/KvTileWork.h"
#include "presentation/village/KvVillagePanels.h"
#include "presentation/world/WorldPresenter.h"
#include "ui/app/App.h"
#include "ui/base/UIPresenter.h"

namespace lighttest {
namespace {

using kv::KvVec;
using kv::KvVecInt;

class RecordingDashboard : public kv::IKvuDashboard {
public:
  void Hide(const std::string& key, float) override { held.push_back(key); }
  void Show(const std::string& key, float) override {
    auto it = std::find(held.begin(), held.end(), key);
    if (it == held.end()) unknownShows.push_back(key);
    else held.erase(it);
  }
  std::vector<std::string> held, unknownShows;
};

// The pointer as the input listener would deliver it.
class FakePointer : public kv::KvIPointerInput {
public:
  std::vector<std::pair<const void*, TouchHandler>> touches;
  std::vector<std::pair<const void*, DragHandler>> drags;
  DragHandler onDrag, onEnd;
  bool captured = false;
  void AddTouch(const void* o, TouchHandler h) override { touches.emplace_back(o, std::move(h)); }
  void AddBeginDrag(const void* o, DragHandler h) override { drags.emplace_back(o, std::move(h)); }
  void RemoveAll(const void* o) override {
    std::erase_if(touches, [o](auto& e) { return e.first == o; });
    std::erase_if(drags, [o](auto& e) { return e.first == o; });
  }
  bool CaptureDragEvent(DragHandler d, DragHandler e) override {
    if (captured) return false;
    captured = true;
    onDrag = std::move(d);
    onEnd = std::move(e);
    return true;
  }
  void Tap(KvVec at) {
    auto list = touches;
    for (auto& [o, h] : list) h({at.x, at.y, 0}, {});
  }
  // Begins a drag at from and moves it through each point, then ends it.
  void DragThrough(KvVec from, const std::vector<KvVec>& points) {
    captured = false;
    onDrag = onEnd = nullptr;
    kv::KvPointerDrag d{{from.x, from.y, 0}, {}, {from.x, from.y, 0}, {}};
    auto list = drags;
    for (auto& [o, h] : list) h(d);
    for (KvVec p : points) {
      d.worldPos = {p.x, p.y, 0};
      if (onDrag) onDrag(d);
    }
    if (onEnd) onEnd(d);
    captured = false;
  }
};

class VillageEditSceneTest : public LightSceneTest {
protected:
  void SetUp() override {
    LightSceneTest::SetUp();
    ASSERT_TRUE(Enter(kv::KvAreaKey::village));
    architect = dynamic_cast<kv::KvArchitect*>(area()->architect);
    tileWork = dynamic_cast<kv::KvTileWork*>(area()->tileWork);
    ASSERT_NE(architect, nullptr);
    ASSERT_NE(tileWork, nullptr);
    architect->dashboard = &dashboard;
    architect->selector->input = &pointer;
    tileWork->dashboard = &dashboard;
    tileWork->selector->input = &pointer;
  }
  void TearDown() override {
    // The scene outlives this fixture's pointer and dashboard.
    if (architect) {
      architect->selector->input = nullptr;
      architect->dashboard = nullptr;
    }
    if (tileWork) {
      tileWork->selector->input = nullptr;
      tileWork->dashboard = nullptr;
    }
    LightSceneTest::TearDown();
  }
  kv::WorldPresenter* presenter() { return engine::GameObject::Find("World")->GetComponent<kv::WorldPresenter>(); }
  kv::KvAreaPresenter* area() { return presenter()->parts.areaPresenter; }
  kv::KvCamera* camera() { return presenter()->parts.mainCam; }
  kv::KvArea& village() { return *world()->area(); }
  kv::KvMaterialService* materials() { return kv::BeanContainer::GetBean<kv::KvMaterialService>(); }
  kv::RuleService* rules() { return kv::BeanContainer::GetBean<kv::RuleService>(); }
  kv::KvArchitectSelector* selector() { return architect->selector; }

  bool Enter(kv::KvAreaKey key) {
    if (world()->activeArea() != key) world()->ChangeArea({key, kv::KvAreaEntranceMethod::Gate});
    if (!runner.RunUntil([&] { return world()->activeArea() == key && !camera()->mask->enabled(); }, 240))
      return false;
    world()->clock.SetPlayTime(static_cast<float>(12 * world()->clock.hourSec()) + 0.5f);
    world()->eventBus().onTimeChange.Fire();
    runner.Step(150);
    return true;
  }
  SDL_Surface* Shot(const std::string& name) {
    SDL_Surface* shot = runner.Capture();
    if (const char* keep = std::getenv("KEEP_SHOTS")) runner.SavePng(std::string(keep) + "/" + name + ".png");
    return shot;
  }
  void Key(int key) {
    runner.PressKey(key);
    runner.Step(2);
  }
  const std::unordered_set<int>& floors() { return selector()->floorTiles; }
  // A lower-left corner whose footprint (with a free ring around it) is all buildable, and the hero
  // standing at the footprint's centre.
  KvVecInt OpenSpot(const kv::RuleBuilding& rule) {
    const kv::KvBluePrint& bp = village().dao->bp;
    const std::unordered_set<int> f{1, 3, 4};
    for (int y = 2; y < bp.height - rule.height - 2; ++y)
      for (int x = 2; x < bp.width - rule.width - 2; ++x) {
        kv::RuleBuilding ring = rule;
        ring.width += 4;
        ring.height += 4;
        if (kv::KvArchitectGrid::CanBuild(village(), f, {x - 2, y - 2}, ring)) return {x, y};
      }
    ADD_FAILURE() << "no open spot in the village";
    return {};
  }
  std::shared_ptr<engine::TileBase> MarkAt(KvVecInt c) { return selector()->tilemap->GetTile({c.x, c.y, 0}); }
  bool PanelOpen() {
    auto& list = kv::App::mainUI()->popups();
    return std::find(list.begin(), list.end(), selector()->inputPanel) != list.end();
  }
  int ChestAmount(int code) {
    auto dao = materials()->GetAtChest(code);
    return dao ? dao->amount : 0;
  }

  kv::KvArchitect* architect = nullptr;
  kv::KvTileWork* tileWork = nullptr;
  RecordingDashboard dashboard;
  FakePointer pointer;
};

TEST_F(VillageEditSceneTest, PlacementByKeysAndDragWithMarksThenConfirmPaysTheRecipe) {
  const kv::RuleBuilding& anvil = rules()->buildings.at(1);
  ASSERT_EQ(anvil.width, 3);
  ASSERT_EQ(anvil.height, 2);
  const KvVecInt spot = OpenSpot(anvil);
  world()->hero()->SetPosition({spot.x + 1.0f, spot.y + 1.0f});
  // Exactly the recipe: the stacks reach 0 and go.
  for (const kv::KvMaterialDAO& m : anvil.recipe) materials()->AddToChest(m.code, m.amount, false);
  const size_t buildingsBefore = village().buildings.size();

  architect->Construct(1);
  runner.Step(2);
  EXPECT_EQ(dashboard.held, std::vector<std::string>{"Architect"});
  ASSERT_TRUE(selector()->isShown);
  EXPECT_TRUE(PanelOpen()) << "the panel is an open popup";
  ASSERT_NE(selector()->building->core, nullptr) << "the ghost has a body";
  // Hero at (spot + 1, spot + 1): the footprint centred on the hero's cell starts at spot, and the
  // ring around is free, so the centred candidate wins.
  EXPECT_EQ(selector()->lastPos, spot.ToKvVec());
  EXPECT_TRUE(selector()->canBuild);
  EXPECT_EQ(MarkAt(spot), selector()->selTileG);
  EXPECT_EQ(MarkAt({spot.x + 2, spot.y + 1}), selector()->selTileG);
  EXPECT_EQ(MarkAt({spot.x - 1, spot.y}), selector()->selTile) << "free cells outside the ghost";
  // The ghost is drawn: hiding its body changes the picture around its footprint.
  runner.Step(2);
  SDL_Surface* shot = Shot("architect_green");
  ASSERT_NE(shot, nullptr);
  selector()->building->core->gameObject().SetActive(false);
  runner.Step(1);
  SDL_Surface* bare = runner.Capture();
  selector()->building->core->gameObject().SetActive(true);
  int changed = 0;
  for (int y = 0; y < shot->h; y += 2)
    for (int x = 0; x < shot->w; x += 2)
      if (engine::testing::HeadlessRunner::PixelAt(shot, x, y) != engine::testing::HeadlessRunner::PixelAt(bare, x, y))
        ++changed;
  EXPECT_GT(changed, 50) << "ghost body drawn";
  SDL_FreeSurface(shot);
  SDL_FreeSurface(bare);

  // Keys: one cell a press, each direction.
  Key(engine::Keys::D);
  EXPECT_EQ(selector()->lastPos, KvVec(spot.x + 1.f, spot.y + 0.f));
  Key(engine::Keys::W);
  EXPECT_EQ(selector()->lastPos, KvVec(spot.x + 1.f, spot.y + 1.f));
  Key(engine::Keys::A);
  Key(engine::Keys::S);
  EXPECT_EQ(selector()->lastPos, spot.ToKvVec());
  EXPECT_EQ(selector()->building->transform().position().x, static_cast<float>(spot.x));

  // A drag from inside the ghost: 2.4 cells right rounds to 2; 0.5 (half to even) to 0.
  const KvVec inside{spot.x + 0.2f, spot.y + 0.2f};
  pointer.DragThrough(inside, {{inside.x + 0.5f, inside.y}});
  EXPECT_EQ(selector()->lastPos, spot.ToKvVec());
  pointer.DragThrough(inside, {{inside.x + 2.4f, inside.y}, {inside.x + 1.5f, inside.y + 1.2f}});
  EXPECT_EQ(selector()->lastPos, KvVec(spot.x + 2.f, spot.y + 1.f));
  // From outside the ghost's rectangle (its right edge is not part of it) nothing moves.
  const KvVec ghost = selector()->lastPos;
  pointer.DragThrough({ghost.x + 3.0f, ghost.y + 0.5f}, {{ghost.x - 3, ghost.y}});
  EXPECT_EQ(selector()->lastPos, ghost);
  // Offsets (-1.5, -1.4) round to (-2, -1).
  pointer.DragThrough({ghost.x + 0.5f, ghost.y + 0.5f}, {{ghost.x + 0.5f - 1.5f, ghost.y + 0.5f - 1.4f}});
  EXPECT_EQ(selector()->lastPos, spot.ToKvVec());

  // Onto a blocked cell: red there, OK dimmed, and neither M nor OK builds.
  const kv::KvBluePrint& bp = village().dao->bp;
  KvVecInt blocked{-1, -1};
  for (int y = 0; y < bp.height - 1 && blocked.x < 0; ++y)
    for (int x = 0; x < bp.width - 2 && blocked.x < 0; ++x) {
      const int n = kv::KvArchitectGrid::GetAvailableCount(village(), floors(), {x, y}, anvil);
      if (n > 0 && n < 6) blocked = {x, y};
    }
  ASSERT_GE(blocked.x, 0);
  selector()->building->SetPosition(static_cast<float>(blocked.x), static_cast<float>(blocked.y));
  selector()->lastPos = blocked.ToKvVec();
  selector()->RefreshTile();
  EXPECT_FALSE(selector()->canBuild);
  int red = 0;
  for (KvVecInt c : kv::KvArchitectGrid::Footprint(blocked, anvil))
    if (MarkAt(c) == selector()->selTileR) ++red;
  EXPECT_GT(red, 0);
  EXPECT_FALSE(selector()->inputPanel->_ok->interactable);
  EXPECT_FLOAT_EQ(selector()->inputPanel->_okCanvas->alpha, 0.5f);
  Key(engine::Keys::M);
  selector()->OnClickOk();
  EXPECT_EQ(village().buildings.size(), buildingsBefore);
  EXPECT_EQ(ChestAmount(anvil.recipe[0].code), anvil.recipe[0].amount);

  // A footprint reaching beyond the grid's right edge stays red and cannot be confirmed.
  selector()->building->SetPosition(static_cast<float>(bp.width - 2), static_cast<float>(spot.y));
  selector()->lastPos = {static_cast<float>(bp.width - 2), static_cast<float>(spot.y)};
  selector()->RefreshTile();
  EXPECT_FALSE(selector()->canBuild);
  selector()->OnClickOk();
  EXPECT_EQ(village().buildings.size(), buildingsBefore);

  // Back on the open spot; the key M confirms.
  selector()->building->SetPosition(static_cast<float>(spot.x), static_cast<float>(spot.y));
  selector()->lastPos = spot.ToKvVec();
  selector()->RefreshTile();
  ASSERT_TRUE(selector()->canBuild);
  runner.Step(40);  // past the debouncer's 0.5 s since the refused M
  Key(engine::Keys::M);
  ASSERT_EQ(village().buildings.size(), buildingsBefore + 1);
  const kv::KvBuilding* built = nullptr;
  for (auto& [no, b] : village().buildings)
    if (b->code() == 1 && b->pos() == KvVec(spot.x + 1.5f, spot.y + 1.0f)) built = b.get();
  ASSERT_NE(built, nullptr) << "stored at the footprint's centre";
  for (const kv::KvMaterialDAO& m : anvil.recipe) EXPECT_EQ(materials()->GetAtChest(m.code), nullptr) << m.code;
  EXPECT_TRUE(dashboard.held.empty());
  EXPECT_TRUE(dashboard.unknownShows.empty());
  EXPECT_FALSE(selector()->isShown);
  EXPECT_FALSE(PanelOpen());
  EXPECT_EQ(selector()->tilemap->tileCount(), 0u);
  EXPECT_EQ(selector()->building->core, nullptr);
  // Its cells are taken now.
  EXPECT_FALSE(selector()->CanBuildAt(spot));
  runner.Step(10);
  SDL_Surface* after = Shot("architect_built");
  SDL_FreeSurface(after);
}

TEST_F(VillageEditSceneTest, CancelPaysNothingAndADungeonStartGivesTheDashboardBack) {
  const kv::RuleBuilding& well = rules()->buildings.at(6);
  const KvVecInt spot = OpenSpot(well);
  world()->hero()->SetPosition({spot.x + 0.5f, spot.y + 0.5f});
  for (const kv::KvMaterialDAO& m : well.recipe) materials()->AddToChest(m.code, m.amount + 3, false);
  const size_t before = village().buildings.size();

  architect->Construct(6);
  runner.Step(2);
  // A 1 x 1 building does not start on the hero's own cell when a neighbour is as free.
  EXPECT_NE(selector()->lastPos, spot.ToKvVec());
  EXPECT_EQ((selector()->lastPos.x - spot.x) * (selector()->lastPos.x - spot.x) +
                (selector()->lastPos.y - spot.y) * (selector()->lastPos.y - spot.y),
            1.0f);
  Key(engine::Keys::Escape);
  EXPECT_FALSE(architect->isShown);
  EXPECT_TRUE(dashboard.held.empty());
  EXPECT_EQ(village().buildings.size(), before);
  for (const kv::KvMaterialDAO& m : well.recipe) EXPECT_EQ(ChestAmount(m.code), m.amount + 3);

  // Placement, then tile laying, open when a dungeon starts: both give their keys back.
  architect->Construct(6);
  materials()->AddToChest(61, 3, false);
  tileWork->Construct(kv::KvApTilemap::Floor, materials()->GetAtChest(61));
  EXPECT_EQ(dashboard.held, (std::vector<std::string>{"Architect", "TileWork"}));
  const kv::KvAreaKey dungeon{1, 1};
  world()->eventBus().onAreaStart.Fire(kv::KvAreaKey::village, dungeon, nullptr);
  EXPECT_TRUE(dashboard.held.empty());
  EXPECT_TRUE(dashboard.unknownShows.empty());
  EXPECT_FALSE(architect->isShown);
  EXPECT_FALSE(tileWork->isShown);
  EXPECT_FALSE(PanelOpen());
}

TEST_F(VillageEditSceneTest, TileLayingSelectsUpToTheAmountAndLaysTheRoundedCode) {
  auto& floorTile = const_cast<kv::RuleMaterial&>(rules()->materials.at(61));
  const float v1 = floorTile.v1;
  floorTile.v1 = 12.5f;
  materials()->AddToChest(61, 5, false);
  kv::KvTileWorkSelector* sel = tileWork->selector;
  tileWork->Construct(kv::KvApTilemap::Floor, materials()->GetAtChest(61));
  EXPECT_EQ(dashboard.held, std::vector<std::string>{"TileWork"});
  EXPECT_FALSE(sel->inputPanel->_ok->interactable) << "nothing selected yet";

  // Six cells that qualify; only five are held.
  const kv::KvBluePrint& bp = village().dao->bp;
  std::vector<KvVecInt> cells;
  for (int y = 0; y < bp.height && cells.size() < 6; ++y)
    for (int x = 0; x < bp.width && cells.size() < 6; ++x)
      if (sel->CanBuild({x, y})) cells.push_back({x, y});
  ASSERT_EQ(cells.size(), 6u);
  EXPECT_EQ(sel->selectionTilemap->GetTile({cells[0].x, cells[0].y, 0}), sel->selTile);
  for (KvVecInt c : cells) pointer.Tap({c.x + 0.5f, c.y + 0.5f});
  EXPECT_EQ(sel->selected.size(), 5u);
  EXPECT_FALSE(sel->selected.count(cells[5]));
  EXPECT_EQ(sel->inputPanel->_count->text(), "0");
  EXPECT_TRUE(sel->inputPanel->_ok->interactable);
  EXPECT_EQ(sel->selectionTilemap->GetTile({cells[0].x, cells[0].y, 0}), sel->selTileG);
  // A tap on a selected cell deselects it; a drag over it selects it again (and never removes).
  pointer.Tap({cells[1].x + 0.5f, cells[1].y + 0.5f});
  EXPECT_EQ(sel->selected.size(), 4u);
  EXPECT_EQ(sel->inputPanel->_count->text(), "1");
  pointer.DragThrough({cells[0].x + 0.5f, cells[0].y + 0.5f}, {{cells[1].x + 0.9f, cells[1].y + 0.1f}});
  EXPECT_EQ(sel->selected.size(), 5u);
  SDL_Surface* shot = Shot("tilework_selected");
  SDL_FreeSurface(shot);

  const std::vector<KvVecInt> laid(cells.begin(), cells.begin() + 5);
  sel->inputPanel->OnClickOK();
  floorTile.v1 = v1;
  for (KvVecInt c : laid) {
    EXPECT_EQ(bp.map[c.y][c.x].code, 13) << c.x << "," << c.y;
    EXPECT_EQ(bp.map[c.y][c.x].type, kv::BpTileType::Room);
  }
  EXPECT_EQ(materials()->GetAtChest(61), nullptr) << "5 of 5 taken";
  EXPECT_TRUE(dashboard.held.empty());
  EXPECT_FALSE(tileWork->isShown);
  EXPECT_EQ(sel->selectionTilemap->tileCount(), 0u);
}

TEST_F(VillageEditSceneTest, DeckTilesAreLaidOverTheGridAndGrowOnlyFromCodedLand) {
  materials()->AddToChest(14, 3, false);
  kv::KvTileWorkSelector* sel = tileWork->selector;
  tileWork->Construct(kv::KvApTilemap::Deck, materials()->GetAtChest(14));
  const kv::KvBluePrint& bp = village().dao->bp;
  // An empty cell whose coded neighbour is diagonal only qualifies; the cell past it does not.
  KvVecInt target{-1, -1};
  for (int y = 1; y < bp.height - 1 && target.x < 0; ++y)
    for (int x = 1; x < bp.width - 2 && target.x < 0; ++x) {
      auto code = [&](int dx, int dy) { return bp.map[y + dy][x + dx].code; };
      if (code(0, 0) == 0 && code(1, 0) == 0 && code(-1, 0) == 0 && code(0, 1) == 0 && code(0, -1) == 0 &&
          (code(1, 1) != 0 || code(-1, 1) != 0 || code(1, -1) != 0 || code(-1, -1) != 0))
        target = {x, y};
    }
  ASSERT_GE(target.x, 0);
  EXPECT_TRUE(sel->CanBuild(target));
  const size_t decks = bp.deck.size();
  pointer.Tap({target.x + 0.5f, target.y + 0.5f});
  sel->OnClickOk();
  ASSERT_EQ(bp.deck.size(), decks + 1);
  EXPECT_EQ(bp.deck.back().pos, target);
  EXPECT_EQ(bp.deck.back().code, 10) << "material 14's v1";
  EXPECT_EQ(bp.map[target.y][target.x].code, 0) << "a deck leaves the grid as it was";
  EXPECT_EQ(ChestAmount(14), 2);

  // The deck now blocks its own cell, and a cell touching only the deck does not qualify.
  tileWork->Construct(kv::KvApTilemap::Deck, materials()->GetAtChest(14));
  EXPECT_FALSE(sel->CanBuild(target));
  for (KvVecInt d : KvVecInt::news8) {
    const KvVecInt c = target.Add(d);
    if (!bp.Contains(c) || bp.map[c.y][c.x].code != 0) continue;
    bool codedNear = false;
    for (KvVecInt e : KvVecInt::news8) {
      const KvVecInt n = c.Add(e);
      if (bp.Contains(n) && bp.map[n.y][n.x].code != 0) codedNear = true;
    }
    EXPECT_EQ(sel->CanBuild(c), codedNear) << c.x << "," << c.y;
  }
  // Outside the grid nothing qualifies; a point at x = -0.5 is cell 0.
  EXPECT_FALSE(sel->CanBuild({-1, target.y}));
  EXPECT_EQ(kv::KvTileWorkSelector::GetPos({-0.5f, 3.7f}), KvVecInt(0, 3));
  sel->OnClickCancel();
  EXPECT_TRUE(dashboard.held.empty());
  EXPECT_EQ(ChestAmount(14), 2);
}

}  // namespace
}  // namespace lighttest
