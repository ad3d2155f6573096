// Tile laying in the village: floor tiles turn empty cells next to the land into room floor, deck
// tiles are laid over such cells. Each cell costs one unit of the chosen material from the village
// chest, whose rule value v1 (rounded) is the tile code. Taps toggle cells, drags add them, up to the
// amount held; OK pays and lays, Cancel leaves everything. While open the dashboard is hidden under
// "TileWork"; a dungeon start closes the mode and gives the key back.
#pragma once
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Tilemap.h"
#include "foundation/core/BeanContainer.h"
#include "model/area/KvArea.h"
#include "model/material/KvMaterialService.h"
#include "model/rules/RuleService.h"
#include "model/world/WorldService.h"
#include "presentation/area/KvAreaPresenter.h"
#include "presentation/village/KvIPointerInput.h"
#include "ui/popup/KvuPopupType.h"

namespace kv {

class KvTileWorkInputPanel;

class KvTileWorkSelector : public engine::Component {
public:
  engine::Tilemap* selectionTilemap = nullptr;
  std::shared_ptr<engine::TileBase> selTile, selTileG;
  KvTileWorkInputPanel* inputPanel = nullptr;
  KvIPointerInput* input = nullptr;
  std::unordered_set<KvVecInt> deck;
  std::unordered_set<KvVecInt> selected;
  std::function<void(const std::vector<KvVecInt>&)> onSelect;
  std::function<void()> onCancel;
  KvArea* area = nullptr;
  std::shared_ptr<KvMaterialDAO> dao;
  KvApTilemap tilemap = KvApTilemap::Floor;
  bool isShown = false;

  void Display(KvApTilemap tilemap, KvArea* area, std::shared_ptr<KvMaterialDAO> dao,
               std::function<void(const std::vector<KvVecInt>&)> onSelect, std::function<void()> onCancel);
  void Hide();
  void Refresh() { RefreshTile(); }
  void RefreshTile();
  void OnTouch(engine::Vec3 world, engine::Vec3 screen);
  void Select(KvVec point);
  void Deselect(KvVec point);
  void OnBeginDrag(const KvPointerDrag& drag);
  void OnDrag(const KvPointerDrag& drag);
  void OnEndDrag(const KvPointerDrag&) {}
  bool CanBuild(KvVecInt cell) const;
  bool IsValidPos(KvVecInt cell) const;
  static KvVecInt GetPos(KvVec point);
  void OnClickOk();
  void OnClickCancel();
  // The selected cells, row by row.
  std::vector<KvVecInt> SelectedCells() const;

protected:
  void OnDestroy() override;

private:
  int Amount() const { return dao ? dao->amount : 0; }
};

class KvTileWork : public engine::Component, public WiredObject, public KvIAreaSubPresenter {
public:
  static constexpr const char* kDashboardKey = "TileWork";
  static constexpr float kHideEasing = 0.1f;
  static constexpr float kShowEasing = 0.15f;

  LazyWired<RuleService> ruleService{this};
  LazyWired<WorldService> worldService{this};
  LazyWired<KvMaterialService> materialService{this};
  KvTileWorkSelector* selector = nullptr;
  bool isShown = false;
  World* world = nullptr;
  KvApTilemap tilemap = KvApTilemap::Floor;
  IKvuDashboard* dashboard = nullptr;
  std::shared_ptr<KvMaterialDAO> dao;

  void Boot(World& world) override;
  void Construct(KvApTilemap tilemap, std::shared_ptr<KvMaterialDAO> dao);
  void Hide();
  void OnSelect(const std::vector<KvVecInt>& cells);
  void OnCancel();
  void OnResourceBorn();
  void OnResourceDead();
  void OnAreaStart(const KvAreaKey& to);

protected:
  void OnDestroy() override;
};

}  // namespace kv
