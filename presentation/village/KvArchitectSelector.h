// Building placement's marks and ghost: every free building cell of the area is marked, the ghost's
// own cells green where free and red where blocked; the ghost moves by a drag that starts on it or by
// the keys A/D/S/W (and the arrows), one cell a press. OK takes the footprint's centre.
#pragma once
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Tilemap.h"
#include "foundation/math/KvVec.h"
#include "model/rules/RuleWorldRows.h"
#include "presentation/village/KvIPointerInput.h"

namespace kv {

class KvArea;
class KvArchitectInputPanel;
class KvArchtectBd;
class KvUnit;

class KvArchitectSelector : public engine::Component {
public:
  engine::Tilemap* tilemap = nullptr;
  std::shared_ptr<engine::TileBase> selTile, selTileG, selTileR;
  KvArchitectInputPanel* inputPanel = nullptr;
  KvArchtectBd* building = nullptr;
  std::vector<int> floorTileList;
  KvIPointerInput* input = nullptr;
  std::function<void(KvVec)> onSelect;
  std::function<void()> onCancel;
  KvVec anchor;
  KvVec lastPos;
  engine::Vec3 origin;
  KvArea* area = nullptr;
  int code = 0;
  bool canBuild = false;
  std::unordered_set<int> floorTiles;
  bool isShown = false;

  void Display(KvArea* area, int code, std::function<void(KvVec)> onSelect, std::function<void()> onCancel);
  void Hide();
  void Refresh() { RefreshTile(); }
  void RefreshTile();
  void SetStartPosition();
  bool CanBuildAt(KvVecInt cell) const;
  int GetAvailableCount(KvVecInt origin, const RuleBuilding& rule) const;
  // The ghost position with each coordinate rounded, halves to even.
  KvVec GetBuildingPos() const;
  void OnBeginDrag(const KvPointerDrag& drag);
  void OnDrag(const KvPointerDrag& drag);
  void OnEndDrag(const KvPointerDrag&) {}
  void OnClickOk();
  void OnClickCancel();
  void KeyPadMoving();
  static KvVecInt GetPos(const KvUnit& unit);

protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

private:
  void MoveTo(KvVec p);
  const RuleBuilding* Rule() const;
};

}  // namespace kv
