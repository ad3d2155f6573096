// A grid of material stacks (icon and amount) taken from the pool on each display; the wrap-up's kept
// and lost lists and the tile list. A tap on a cell hands its stack to the callback, when there is one.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "foundation/core/BeanContainer.h"
#include "foundation/scene/pool/GoItem.h"
#include "foundation/scene/pool/GoPooler.h"
#include "model/material/KvMaterialDAO.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace kv {

class DpMaterialCell : public GoItem {
public:
  static constexpr const char* kTemplate = "UI/DungeonPop/MaterialCell";
  engine::Image* icon = nullptr;
  engine::Text* amount = nullptr;
  std::shared_ptr<KvMaterialDAO> dao;
  std::function<void(std::shared_ptr<KvMaterialDAO>)> onClick;
  void OnClickCell();
};

class DpMaterialGrid : public engine::Component, public WiredObject {
public:
  static constexpr float kCell = 104;
  LazyWired<GoPooler> goPooler{this};

  int columns = 5;
  std::vector<DpMaterialCell*> cells;
  engine::Text* emptyLabel = nullptr;

  void Display(const std::vector<std::shared_ptr<KvMaterialDAO>>& stacks,
               std::function<void(std::shared_ptr<KvMaterialDAO>)> onClick = {});
  void Clear();
  // Where cell i stands: rows from the top, centred columns.
  engine::Vec2 CellPos(size_t i, size_t count) const;
};

void RegisterMaterialCellTemplate();

}  // namespace kv
