/*
 * Turns pointer drags, key presses and panel clicks into a ghost position, and that position into
 * tile marks and an enabled or disabled OK button. Movement goes through MoveTo, which keeps the
 * ghost and lastPos equal, and is followed by RefreshTile, which recomputes canBuild from the grid
 * rules. Display must run before input has any effect; Hide drops the drag handler but keeps the
 * area, the code and the callbacks.
 */
#include "presentation/village/KvArchitectSelector.h"

#include <cmath>

#include "areagen/edit/KvVillageGrid.h"
#include "engine/core/Input.h"
#include "model/area/KvArea.h"
#include "model/unit/KvUnit.h"
#include "model/world/World.h"
#include "presentation/village/KvArchtectBd.h"
#include "presentation/village/KvVillagePanels.h"

namespace kv {

namespace {
// Under the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
float RoundEven(float v) { return std::nearbyint(v); }
}  // namespace

void KvArchitectSelector::Awake() { floorTiles = {floorTileList.begin(), floorTileList.end()}; }

// The input may already be gone with the scene; the handlers it still holds are guarded by weak
// handles instead.
void KvArchitectSelector::OnDestroy() {}

const RuleBuilding* KvArchitectSelector::Rule() const { return building ? building->rule : nullptr; }

void KvArchitectSelector::Display(KvArea* a, int c, std::function<void(KvVec)> select, std::function<void()> cancel) {
  area = a;
  code = c;
  onSelect = std::move(select);
  onCancel = std::move(cancel);
  // Built again on each Display, so changes made to the list after Awake count too.
  floorTiles = {floorTileList.begin(), floorTileList.end()};
  isShown = true;
  if (inputPanel) inputPanel->Display([this] { OnClickOk(); }, [this] { OnClickCancel(); });
  if (input) {
    // Clears the handler of an earlier Display, so reopening without a Hide does not leave two
    // drag handlers.
    input->RemoveAll(this);
    auto self = WeakSelf<KvArchitectSelector>();
    input->AddBeginDrag(this, [self](const KvPointerDrag& d) {
      if (self) self->OnBeginDrag(d);
    });
  }
  // The order matters: the ghost's Display sets the rule that SetStartPosition needs, and
  // RefreshTile needs the final position to judge the footprint and set the OK button.
  if (building) building->Display(code);
  SetStartPosition();
  RefreshTile();
}

void KvArchitectSelector::Hide() {
  if (tilemap) tilemap->ClearAllTiles();
  if (input) input->RemoveAll(this);
  if (inputPanel && inputPanel->isShown()) inputPanel->Hide();
  if (building) building->Hide();
  isShown = false;
}

bool KvArchitectSelector::CanBuildAt(KvVecInt cell) const {
  return area && KvArchitectGrid::CanBuildAt(*area, floorTiles, cell);
}

int KvArchitectSelector::GetAvailableCount(KvVecInt o, const RuleBuilding& rule) const {
  return area ? KvArchitectGrid::GetAvailableCount(*area, floorTiles, o, rule) : 0;
}

KvVecInt KvArchitectSelector::GetPos(const KvUnit& unit) {
  // The floor matters below zero: -0.5 belongs to cell -1, while a plain cast would give 0.
  return {static_cast<int>(std::floor(unit.pos().x)), static_cast<int>(std::floor(unit.pos().y))};
}

void KvArchitectSelector::SetStartPosition() {
  const RuleBuilding* rule = Rule();
  // Without a hero or a rule there is no start to compute, and the ghost stays at its last
  // position.
  if (!area || !rule || !area->ws || !area->ws->hero()) return;
  const KvVecInt best = KvArchitectGrid::StartPosition(*area, floorTiles, area->ws->hero()->pos(), *rule);
  MoveTo(best.ToKvVec());
}

void KvArchitectSelector::MoveTo(KvVec p) {
  if (building) building->SetPosition(p.x, p.y);
  lastPos = p;
}

// The whole grid, row by row. A footprint cell beyond the grid is blocked, so such a footprint can
// never be confirmed; it has no cell to draw its red mark on.
void KvArchitectSelector::RefreshTile() {
  if (!area) return;
  const KvBluePrint& bp = area->dao->bp;
  const std::unordered_set<KvVecInt> footprint = building ? building->GetFloors() : std::unordered_set<KvVecInt>{};
  // Starts true only with a rule, because a ghost without one has an empty footprint and no cell
  // below could turn it false.
  canBuild = building && building->rule;
  if (tilemap) tilemap->ClearAllTiles();
  for (int y = 0; y < bp.height; ++y) {
    for (int x = 0; x < bp.width; ++x) {
      const KvVecInt cell{x, y};
      const bool free = CanBuildAt(cell);
      std::shared_ptr<engine::TileBase> mark;
      if (footprint.count(cell)) {
        mark = free ? selTileG : selTileR;
        if (!free) canBuild = false;
      } else if (free) {
        mark = selTile;
      }
      if (tilemap && mark) tilemap->SetTile({x, y, 0}, mark);
    }
  }
  // The loop above visits grid cells only. On a grid 10 wide, a footprint over x 9 and 10 would
  // have its second column go unnoticed without this pass.
  for (KvVecInt cell : footprint)
    if (!bp.Contains(cell)) canBuild = false;
  if (inputPanel) inputPanel->SetOkEnable(canBuild);
}

KvVec KvArchitectSelector::GetBuildingPos() const {
  const KvVec p = building ? building->pos : lastPos;
  return {RoundEven(p.x), RoundEven(p.y)};
}

void KvArchitectSelector::OnBeginDrag(const KvPointerDrag& drag) {
  const RuleBuilding* rule = Rule();
  if (!isShown || !rule || !building || !input) return;
  const engine::Vec3 ghost = building->transform().position();
  const engine::Vec3 at = drag.anchorWorld;
  // The box is half open: a ghost at (4, 6) of size 3 by 2 takes x from 4 up to but not including
  // 7, and y from 6 up to but not including 8.
  const bool inside = at.x >= ghost.x && at.x < ghost.x + static_cast<float>(rule->width) && at.y >= ghost.y &&
                      at.y < ghost.y + static_cast<float>(rule->height);
  if (!inside) return;
  auto self = WeakSelf<KvArchitectSelector>();
  const bool captured = input->CaptureDragEvent(
      [self](const KvPointerDrag& d) {
        if (self) self->OnDrag(d);
      },
      [self](const KvPointerDrag& d) {
        if (self) self->OnEndDrag(d);
      });
  if (!captured) return;
  origin = at;
  anchor = GetBuildingPos();
}

void KvArchitectSelector::OnDrag(const KvPointerDrag& drag) {
  if (!isShown) return;
  // Measured from the start of the drag, so rounding errors don't add up. With anchor 4 and origin
  // 4.3, a pointer at 4.7 rounds to no move, and one at 5.9 gives 4 + 2 = 6.
  const KvVec next{anchor.x + RoundEven(drag.worldPos.x - origin.x), anchor.y + RoundEven(drag.worldPos.y - origin.y)};
  // Most pointer moves stay within one step; returning here saves a scan of the whole grid.
  if (next == lastPos) return;
  MoveTo(next);
  RefreshTile();
}

void KvArchitectSelector::KeyPadMoving() {
  using engine::Input;
  namespace K = engine::Keys;
  struct Step {
    int32_t key, arrow;
    float dx, dy;
  };
  static constexpr Step kSteps[] = {{K::A, K::Left, -1, 0}, {K::D, K::Right, 1, 0}, {K::S, K::Down, 0, -1}, {K::W, K::Up, 0, 1}};
  for (const Step& s : kSteps) {
    // A letter and its arrow pressed in the same frame count as one step, while keys of two
    // directions both apply, so A with W moves diagonally.
    if (!Input::GetKeyDown(s.key) && !Input::GetKeyDown(s.arrow)) continue;
    MoveTo({lastPos.x + s.dx, lastPos.y + s.dy});
    RefreshTile();
  }
}

void KvArchitectSelector::Update() {
  if (isShown) KeyPadMoving();
}

void KvArchitectSelector::OnClickOk() {
  const RuleBuilding* rule = Rule();
  // The key M reaches here only through the panel, which checks the button; a direct call is checked too.
  if (!rule || !canBuild) return;
  const KvVec p = GetBuildingPos();
  // From the corner to the centre: a 3 by 2 building at (4, 6) reports (5.5, 7).
  if (onSelect) onSelect({p.x + static_cast<float>(rule->width) * 0.5f, p.y + static_cast<float>(rule->height) * 0.5f});
}

void KvArchitectSelector::OnClickCancel() {
  if (onCancel) onCancel();
}

}  // namespace kv
