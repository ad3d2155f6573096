/*
 * Shows a list of material stacks as rows of pooled cells. Display gives the previous cells back
 * through Clear, then takes, fills and places one cell per stack. The cells vector records what is
 * on loan from the pool, so it must change together with each Get and Return. MakeCell builds the
 * template that the pool is asked for by name, so RegisterMaterialCellTemplate has to run before
 * the first Display.
 */
#include "hud/popups/dungeon/DpMaterialGrid.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/util/Bec.h"
#include "hud/popups/dungeon/DpKit.h"
#include "hud/popups/kit/KvuPopupKit.h"
#include "presentation/effect/KvSpritePooler.h"

namespace kv {

void DpMaterialCell::OnClickCell() {
  if (!onClick || !Bec::instance().Can()) return;
  onClick(dao);
}

void DpMaterialGrid::Clear() {
  // Display reads goPooler right after calling Clear, so this wiring must stay ahead of both uses.
  BeanContainer::LazyDI(this);
  if (goPooler)
    for (DpMaterialCell* c : cells) goPooler->Return(c);
  cells.clear();
}

engine::Vec2 DpMaterialGrid::CellPos(size_t i, size_t count) const {
  const size_t cols = static_cast<size_t>(std::max(1, columns));
  const size_t row = i / cols, col = i % cols;
  // The last row may be short and is centred on its own. Seven stacks in five columns leave two in
  // row 1, at x -52 and 52, y -156. The index must be below count, or the unsigned subtraction
  // could wrap.
  const size_t inRow = std::min(cols, count - row * cols);
  const float x = (static_cast<float>(col) - (static_cast<float>(inRow) - 1) / 2) * kCell;
  return {x, -kCell / 2 - static_cast<float>(row) * kCell};
}

void DpMaterialGrid::Display(const std::vector<std::shared_ptr<KvMaterialDAO>>& stacks,
                             std::function<void(std::shared_ptr<KvMaterialDAO>)> onClick) {
  Clear();
  auto* sprites = BeanContainer::GetBean<KvSpritePooler>();
  for (size_t i = 0; i < stacks.size() && goPooler; ++i) {
    auto* cell = goPooler->Get<DpMaterialCell>(DpMaterialCell::kTemplate, &gameObject());
    if (!cell) break;
    cell->dao = stacks[i];
    cell->onClick = onClick;
    if (cell->icon) {
      cell->icon->sprite = sprites ? sprites->GetMaterial(stacks[i]->code) : nullptr;
      cell->icon->setEnabled(cell->icon->sprite != nullptr);
    }
    if (cell->amount) cell->amount->setText(std::to_string(stacks[i]->amount));
    engine::RectOf(*cell)->anchoredPosition = CellPos(i, stacks.size());
    cells.push_back(cell);
  }
  // Judged by the cells placed, not by the stacks, so the label also appears when the pool gave
  // none.
  if (emptyLabel) emptyLabel->gameObject().SetActive(cells.empty());
}

namespace {
engine::GameObject* MakeCell(engine::Transform* parent) {
  engine::RectTransform* rt = kit::Box(parent, "MaterialCell", {0.5f, 1}, {96, 96}, {});
  auto* back = kit::Slice(kit::ImageOn(rt, dpop::Art("slot"), engine::Color::FromBytes(214, 196, 160)), 2);
  back->raycastTarget = true;
  engine::RectTransform* iconRt = kit::Box(&rt->transform(), "Icon", {0.5f, 0.5f}, {64, 64}, {0, 6});
  engine::Image* icon = kit::ImageOn(iconRt, nullptr);
  icon->preserveAspect = true;
  engine::Text* amount = kit::Label(&rt->transform(), "Amount", {0.5f, 0.5f}, {84, 34}, {0, -28}, 28,
                                    engine::TextAnchor::MiddleRight, dpop::kInk);
  auto* cell = rt->gameObject().AddComponent<DpMaterialCell>();
  cell->icon = icon;
  cell->amount = amount;
  auto* button = rt->gameObject().AddComponent<engine::Button>();
  button->onClick.AddListener([cell] { cell->OnClickCell(); });
  rt->gameObject().SetActive(false);
  return &rt->gameObject();
}
}  // namespace

void RegisterMaterialCellTemplate() {
  // BuildDungeonPopups calls this on each build; the check keeps a repeat from registering twice.
  if (!engine::Templates::Has(DpMaterialCell::kTemplate)) engine::Templates::Register(DpMaterialCell::kTemplate, MakeCell);
}

}  // namespace kv
