/*
 * Assembles the two village editing modes as scene objects and registers them with the area
 * presenter. Each mode gets its own object, selector and selection tilemap, while the mark tiles
 * are shared between them. SetVillageInput finds the selectors again through the area, so it has
 * to run after BuildVillageEdit has stored the modes there.
 */
#include "presentation/village/VillageEditTemplates.h"

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/render/Tilemap.h"
#include "presentation/area/KvAreaPresenter.h"
#include "presentation/village/KvArchitect.h"
#include "presentation/village/KvArchitectSelector.h"
#include "presentation/village/KvArchtectBd.h"
#include "presentation/village/KvTileWork.h"
#include "presentation/village/KvVillagePanels.h"

namespace kv {

namespace {

// Over the six painted layers (-100 to -95), under the actors.
constexpr int kSelectionOrder = -90;

// Only the default sprite is set, so the mark looks the same whatever its neighbours are. It has
// no collider, so highlighting a cell does not block it.
std::shared_ptr<engine::TileBase> Mark(const char* name) {
  auto tile = std::make_shared<engine::RuleTile>();
  tile->defaultSprite = engine::LoadSprite(kSelectionSheet, name);
  tile->defaultColliderType = engine::TileColliderType::None;
  return tile;
}

engine::Tilemap* SelectionLayer(engine::Transform* parent) {
  auto* map = engine::GameObject::Create("Selection", parent)->AddComponent<engine::Tilemap>();
  map->sortingOrder = kSelectionOrder;
  return map;
}

}  // namespace

KvVillageEdit BuildVillageEdit(KvAreaPresenter* area, engine::Transform* worldRoot, engine::Transform* hudLayer) {
  // Both selectors hold these same tile objects, so a change to one mark shows in both modes. Tile
  // laying is given only the first two.
  const std::shared_ptr<engine::TileBase> sel = Mark("sel"), selG = Mark("selG"), selR = Mark("selR");

  engine::GameObject* archGo = engine::GameObject::Create("Architect", worldRoot);
  auto* architect = archGo->AddComponent<KvArchitect>();
  auto* selector = archGo->AddComponent<KvArchitectSelector>();
  selector->floorTileList = {1, 3, 4};
  selector->tilemap = SelectionLayer(&archGo->transform());
  selector->selTile = sel;
  selector->selTileG = selG;
  selector->selTileR = selR;
  selector->building = engine::GameObject::Create("Ghost", &archGo->transform())->AddComponent<KvArchtectBd>();
  // Without a HUD layer no panel is built and the selector's inputPanel is left unset here, as for
  // tile laying below.
  if (hudLayer) selector->inputPanel = BuildArchitectInputPanel(hudLayer);
  architect->selector = selector;

  engine::GameObject* tileGo = engine::GameObject::Create("TileWork", worldRoot);
  auto* tileWork = tileGo->AddComponent<KvTileWork>();
  auto* tileSelector = tileGo->AddComponent<KvTileWorkSelector>();
  tileSelector->selectionTilemap = SelectionLayer(&tileGo->transform());
  tileSelector->selTile = sel;
  tileSelector->selTileG = selG;
  if (hudLayer) tileSelector->inputPanel = BuildTileWorkInputPanel(hudLayer);
  tileWork->selector = tileSelector;

  // With a null area the modes are still built, but only the returned pair refers to them and
  // SetVillageInput cannot reach them.
  if (area) {
    area->architect = architect;
    area->tileWork = tileWork;
  }
  return {architect, tileWork};
}

void SetVillageInput(KvAreaPresenter* area, KvIPointerInput* input) {
  if (!area) return;
  // The cast gives null for an unset slot or another implementation. That mode is then skipped,
  // and the other one still gets its input.
  if (auto* architect = dynamic_cast<KvArchitect*>(area->architect); architect && architect->selector)
    architect->selector->input = input;
  if (auto* tileWork = dynamic_cast<KvTileWork*>(area->tileWork); tileWork && tileWork->selector)
    tileWork->selector->input = input;
}

}  // namespace kv
