/*
 * Shows the building taught by a scroll and grants it when the popup closes. OnDisplay turns the
 * scroll code into a building code through the material table, and RefreshUI draws from that code
 * alone. Hide does the lasting work at once, taking the stack and unlocking the building, then
 * leaves the visible closing and the alert to a routine. The announcing flag spans that routine
 * and keeps a second Hide from granting again.
 */
#include "hud/popups/book/KvuBlueprintPopup.h"

#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/util/Bec.h"
#include "ui/alert/KvuAlerts.h"
#include "ui/popup/PopupPanelEasers.h"

namespace kv {

// Rounding matters because v1 is a float: 6.9999 gives building 7, where a plain cast would cut it
// to 6.
int KvuBlueprintPopup::BuildingOf(const RuleMaterial& scroll) { return static_cast<int>(std::lround(scroll.v1)); }

std::unique_ptr<PopupPanelEaser> KvuBlueprintPopup::GetPopupEaser() { return std::make_unique<PopupPanelEaserPop>(this); }

void KvuBlueprintPopup::OnDisplay(const std::any& param) {
  BeanContainer::LazyDI(this);
  PopupBaseBP::OnDisplay(param);
  // State from an earlier scroll is cleared first, so a wrong parameter leaves code 0 instead of
  // the previous scroll's code.
  announcing = false;
  scrollCode = 0;
  if (const int* code = std::any_cast<int>(&param)) scrollCode = *code;
  else log::error("The blueprint popup needs a scroll code");
  const RuleMaterial* scroll = ruleService ? ruleService->materials.Find(scrollCode) : nullptr;
  if (!scroll) log::error("No material row for scroll ", scrollCode);
  // Building code 0 stands for no building: RefreshUI then clears the large icon, and Hide skips
  // the unlock.
  bdCode = scroll ? BuildingOf(*scroll) : 0;
  RefreshUI();
}

void KvuBlueprintPopup::RefreshUI() {
  if (bgIcon) bgIcon->sprite = spritePooler && bdCode > 0 ? spritePooler->GetBuilding(bdCode, 1) : nullptr;
  const std::string code = std::to_string(bdCode);
  if (nameText && sbService) nameText->setText(sbService->Get("bd.name." + code));
  if (descText && sbService) descText->setText(sbService->Get("bd.desc." + code));
  const RuleBuilding* building = ruleService ? ruleService->buildings.Find(bdCode) : nullptr;
  // Runs over the slots, not the recipe, so slots beyond the recipe's end are switched off and a
  // recipe longer than the slots is not read past them.
  for (size_t i = 0; i < recipeIcons.size(); ++i) {
    const bool used = building && i < building->recipe.size();
    recipeIcons[i]->gameObject().SetActive(used);
    if (!used) continue;
    // The used slots sit centred under the sheet.
    const float n = static_cast<float>(building->recipe.size());
    // Two ingredients land at x = -95 and 55, three at -170, -20 and 130. n is a float so that (n
    // - 1) / 2 keeps its half for even counts.
    if (auto* rt = recipeIcons[i]->GetComponent<engine::RectTransform>())
      rt->anchoredPosition.x = (static_cast<float>(i) - (n - 1) / 2) * 150 - 20;
    const KvMaterialDAO& m = building->recipe[i];
    recipeIcons[i]->sprite = spritePooler ? spritePooler->GetMaterial(m.code) : nullptr;
    if (i < recipeCounts.size()) recipeCounts[i]->setText("x" + std::to_string(m.amount));
  }
}

bool KvuBlueprintPopup::Hide() {
  // A popup that is announcing still counts as shown, so the flag has to be tested as well. All
  // refusals come before the chest is touched.
  if (!isShown_ || announcing) return false;
  if (!CanHide()) return false;
  if (materialService) {
    if (auto stack = materialService->GetAtChest(scrollCode); stack && stack->amount > 0)
      materialService->ReduceMaterialAtChest(scrollCode, stack->amount);
  }
  if (playerService && bdCode > 0) playerService->FreeUnlock(bdCode);
  // Set before the routine starts, because the routine runs over several frames in which Hide may
  // be called again. True is returned before the alert has opened.
  announcing = true;
  StartRoutine(AlertAndHide(WeakSelf<KvuBlueprintPopup>()));
  return true;
}

engine::Routine KvuBlueprintPopup::AlertAndHide(engine::Weak<KvuBlueprintPopup> self) {
  // The qualified call runs the base class's closing. A plain Hide() would enter the override
  // again and be refused by the announcing flag.
  self->PopupBaseBP::Hide();
  // Still counted as shown: the reader of the scroll waits for the announcement too.
  self->isShown_ = true;
  co_await engine::WaitSeconds{0.5f};
  // The popup may be destroyed during either wait, so the weak pointer is tested after each before
  // it is used.
  if (!self) co_return;
  const std::string name = self->sbService ? self->sbService->Get("bd.name." + std::to_string(self->bdCode)) : "";
  const std::string text = self->sbService ? self->sbService->Get("w.bd.done", name) : name;
  if (self->alerts) {
    engine::Routine alert = self->alerts->OpenAlertWait(KvuAlertType::System, std::any(text));
    co_await std::move(alert);
  }
  if (!self) co_return;
  // Only here does the popup stop counting as shown, which releases those waiting for it and lets
  // Hide work again at the next display.
  self->isShown_ = false;
  self->announcing = false;
}

void KvuBlueprintPopup::OnClickClose() {
  if (!Bec::instance().Can()) return;
  Hide();
}

}  // namespace kv
