/*
 * Two components share the work: the selector gathers a set of cells from taps and drags, and
 * KvTileWork opens it, charges for the cells and fills them. Changes to the selection go through
 * Select and Deselect, which redraw the marks, the OK button and the remaining count together. OK
 * hands a sorted copy of the cells to KvTileWork::OnSelect, which pays before it changes the area.
 * Boot must precede Construct, and paths that end the mode show the dashboard key before calling
 * Hide.
 */
#include "presentation/village/KvTileWork.h"

#include <algorithm>

#include "areagen/edit/KvVillageGrid.h"
#include "foundation/math/KvUtil.h"
#include "model/world/World.h"
#include "presentation/village/KvVillagePanels.h"
#include "presentation/world/IWorldPresenter.h"
#include "presentation/world/KvuUIPresenter.h"

namespace kv {

// The input may already be gone with the scene; the handlers it still holds are guarded by weak
// handles instead.
void KvTileWorkSelector::OnDestroy() {}

void KvTileWorkSelector::Display(KvApTilemap layer, KvArea* a, std::shared_ptr<KvMaterialDAO> material,
                                 std::function<void(const std::vector<KvVecInt>&)> select,
                                 std::function<void()> cancel) {
  tilemap = layer;
  area = a;
  dao = std::move(material);
  onSelect = std::move(select);
  onCancel = std::move(cancel);
  selected.clear();
  // Computed once per Display; later redraws and CanBuild calls read this same set.
  deck = area ? KvTileWorkGrid::DeckCells(*area) : std::unordered_set<KvVecInt>{};
  isShown = true;
  if (inputPanel) inputPanel->Display(dao ? dao->code : 0, [this] { OnClickOk(); }, [this] { OnClickCancel(); });
  if (input) {
    // Drops the handlers of an earlier Display, so that one tap is not handled twice, which would
    // select a cell and deselect it again.
    input->RemoveAll(this);
    auto self = WeakSelf<KvTileWorkSelector>();
    input->AddTouch(this, [self](engine::Vec3 w, engine::Vec3 s) {
      if (self) self->OnTouch(w, s);
    });
    input->AddBeginDrag(this, [self](const KvPointerDrag& d) {
      if (self) self->OnBeginDrag(d);
    });
  }
  // RefreshTile returns early without an area and would then leave the button untouched, so OK is
  // switched off here first.
  if (inputPanel) inputPanel->SetOkEnable(false);
  RefreshTile();
}

void KvTileWorkSelector::Hide() {
  if (selectionTilemap) selectionTilemap->ClearAllTiles();
  if (input) input->RemoveAll(this);
  if (inputPanel) inputPanel->Hide();
  isShown = false;
}

bool KvTileWorkSelector::IsValidPos(KvVecInt cell) const { return area && KvTileWorkGrid::IsValidPos(*area, cell); }

bool KvTileWorkSelector::CanBuild(KvVecInt cell) const { return area && KvTileWorkGrid::CanBuild(*area, deck, cell); }

KvVecInt KvTileWorkSelector::GetPos(KvVec point) { return KvTileWorkGrid::GetPos(point); }

void KvTileWorkSelector::RefreshTile() {
  if (!area) return;
  const KvBluePrint& bp = area->dao->bp;
  if (selectionTilemap) selectionTilemap->ClearAllTiles();
  for (int y = 0; y < bp.height; ++y) {
    for (int x = 0; x < bp.width; ++x) {
      const KvVecInt cell{x, y};
      std::shared_ptr<engine::TileBase> mark;
      // The selection is tested first because a chosen cell can still pass CanBuild and would then
      // get the plain mark.
      if (selected.count(cell)) {
        mark = selTileG;
      } else if (CanBuild(cell)) {
        mark = selTile;
      }
      if (selectionTilemap && mark) selectionTilemap->SetTile({x, y, 0}, mark);
    }
  }
  if (inputPanel) {
    inputPanel->SetOkEnable(!selected.empty());
    // What is left after paying for the selection: 5 held and 2 cells chosen shows 3.
    inputPanel->UpdateCount(Amount() - static_cast<int>(selected.size()));
  }
}

void KvTileWorkSelector::OnTouch(engine::Vec3 world, engine::Vec3) {
  if (!isShown) return;
  const KvVec point{world.x, world.y};
  // The selection decides the toggle, not CanBuild, so a chosen cell can be taken back even if it
  // has since become blocked.
  if (selected.count(GetPos(point))) {
    Deselect(point);
  } else {
    Select(point);
  }
}

void KvTileWorkSelector::Select(KvVec point) {
  const KvVecInt cell = GetPos(point);
  // The selection never grows past the amount held: with 3 units a fourth cell is refused until
  // another is released. Without a material the amount is 0 and nothing can be selected.
  if (!CanBuild(cell) || selected.count(cell) || static_cast<int>(selected.size()) >= Amount()) return;
  selected.insert(cell);
  RefreshTile();
}

void KvTileWorkSelector::Deselect(KvVec point) {
  if (selected.erase(GetPos(point))) RefreshTile();
}

void KvTileWorkSelector::OnBeginDrag(const KvPointerDrag& drag) {
  if (!isShown || !input) return;
  auto self = WeakSelf<KvTileWorkSelector>();
  const bool captured = input->CaptureDragEvent(
      [self](const KvPointerDrag& d) {
        if (self) self->OnDrag(d);
      },
      [self](const KvPointerDrag& d) {
        if (self) self->OnEndDrag(d);
      });
  // When another holder has the drag, not even its first cell is selected.
  if (!captured) return;
  // Takes the cell where the drag began, as the pointer may have left it by now. A drag only adds:
  // passing over a chosen cell changes nothing.
  Select({drag.anchorWorld.x, drag.anchorWorld.y});
}

void KvTileWorkSelector::OnDrag(const KvPointerDrag& drag) {
  if (isShown) Select({drag.worldPos.x, drag.worldPos.y});
}

std::vector<KvVecInt> KvTileWorkSelector::SelectedCells() const {
  std::vector<KvVecInt> cells(selected.begin(), selected.end());
  // The set has no fixed order, so the cells are sorted by y and then x: (0, 2), (5, 1), (2, 1)
  // becomes (2, 1), (5, 1), (0, 2).
  std::sort(cells.begin(), cells.end(), [](KvVecInt a, KvVecInt b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
  return cells;
}

void KvTileWorkSelector::OnClickOk() {
  if (selected.empty()) return;
  if (onSelect) onSelect(SelectedCells());
}

void KvTileWorkSelector::OnClickCancel() {
  if (onCancel) onCancel();
}

void KvTileWork::Boot(World& w) {
  BeanContainer::LazyDI(this);
  // Must run before world is replaced, while the pointer still leads to the bus holding the old
  // handlers.
  if (WorldService::IsRunningWorld(world)) world->eventBus().RemoveAll(this);
  if (!selector) selector = gameObject().GetComponent<KvTileWorkSelector>();
  world = &w;
  IWorldPresenter* presenters = worldService ? worldService->presenters : nullptr;
  if (presenters && presenters->ui() && presenters->ui()->dashboard) dashboard = presenters->ui()->dashboard;
  isShown = false;
  if (selector) selector->Hide();
  KvEventBus& bus = w.eventBus();
  bus.onResourceBorn.Add(this, [this](KvResource* const&) { OnResourceBorn(); });
  bus.onResourceDead.Add(this, [this](KvResource* const&) { OnResourceDead(); });
  bus.onAreaStart.Add(this, [this](const KvAreaKey&, const KvAreaKey& to, KvUnit* const&) { OnAreaStart(to); });
}

void KvTileWork::OnDestroy() {
  if (WorldService::IsRunningWorld(world)) world->eventBus().RemoveAll(this);
  world = nullptr;
}

void KvTileWork::Construct(KvApTilemap layer, std::shared_ptr<KvMaterialDAO> material) {
  if (!selector || !material || !WorldService::IsRunningWorld(world) || !world->area()) return;
  // Read before isShown is set: a second Construct restarts the selection with the new material
  // but must not hide the dashboard under the same key again.
  const bool wasShown = isShown;
  dao = std::move(material);
  tilemap = layer;
  isShown = true;
  selector->Display(tilemap, world->area(), dao, [this](const std::vector<KvVecInt>& cells) { OnSelect(cells); },
                    [this] { OnCancel(); });
  if (!wasShown && dashboard) dashboard->Hide(kDashboardKey, kHideEasing);
}

void KvTileWork::Hide() {
  isShown = false;
  if (selector) selector->Hide();
}

void KvTileWork::OnSelect(const std::vector<KvVecInt>& cells) {
  if (!isShown || !dao || cells.empty() || !materialService || !ruleService) return;
  if (!WorldService::IsRunningWorld(world) || !world->area()) return;
  // One unit per cell, so 7 cells cost 7 of the chosen material.
  const std::vector<KvMaterialDAO> cost{KvMaterialDAO{dao->code, static_cast<int>(cells.size())}};
  // The selector's limit comes from the material object it was given, so the service is asked
  // again before anything is spent. A refusal leaves the mode open and the selection intact.
  if (!materialService->HasEnough(cost)) return;
  const RuleMaterial* rule = ruleService->materials.Find(dao->code);
  if (!rule) return;
  const int tileCode = KvUtil::Round(rule->v1);
  // The last step that can refuse. The tile code is already known here, so a missing rule costs
  // nothing, and the area is filled only once the payment has succeeded.
  if (!materialService->ReduceMaterialAtChest(cost)) return;
  world->area()->FillArea(tilemap, tileCode, cells);
  if (dashboard) dashboard->Show(kDashboardKey, kShowEasing);
  Hide();
}

void KvTileWork::OnCancel() {
  // A cancel after the mode has closed does nothing, so the dashboard key is not shown a second
  // time.
  if (!isShown) return;
  if (dashboard) dashboard->Show(kDashboardKey, kShowEasing);
  Hide();
}

void KvTileWork::OnResourceBorn() {
  // The redraw runs CanBuild again for the unselected cells, and keeps the selection as it is.
  if (isShown && selector && selector->isShown) selector->Refresh();
}

void KvTileWork::OnResourceDead() {
  if (isShown && selector && selector->isShown) selector->Refresh();
}

void KvTileWork::OnAreaStart(const KvAreaKey& to) {
  // An area with act 0 leaves the mode open; any other act closes it without charging.
  if (to.act == 0 || !isShown) return;
  if (dashboard) dashboard->Show(kDashboardKey, kShowEasing);
  Hide();
}

}  // namespace kv
