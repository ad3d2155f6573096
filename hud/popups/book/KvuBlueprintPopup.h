// The blueprint popup: shows the building a scroll teaches with its recipe. However it is closed, the
// scroll's whole stack leaves the chest, the building is unlocked (its code is the unlock number) and
// the system alert announces it; whoever waits for the popup waits until that alert has closed.
#pragma once
#include <vector>

#include "foundation/core/BeanContainer.h"
#include "foundation/strings/StringBundleService.h"
#include "model/material/KvMaterialService.h"
#include "model/player/KvPlayerService.h"
#include "model/rules/RuleService.h"
#include "presentation/effect/KvSpritePooler.h"
#include "ui/popup/KvuPopupType.h"
#include "ui/popup/PopupBase.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace kv {

class KvuAlerts;

class KvuBlueprintPopup : public PopupBaseBP, public WiredObject {
public:
  static constexpr int kRecipeSlots = 3;

  LazyWired<RuleService> ruleService{this};
  LazyWired<KvMaterialService> materialService{this};
  LazyWired<KvPlayerService> playerService{this};
  LazyWired<KvSpritePooler> spritePooler{this};
  LazyWired<StringBundleService> sbService{this};

  engine::Image* bgIcon = nullptr;
  engine::Text* nameText = nullptr;
  engine::Text* descText = nullptr;
  // The recipe: one icon and count per ingredient, the unused slots hidden.
  std::vector<engine::Image*> recipeIcons;
  std::vector<engine::Text*> recipeCounts;
  KvuAlerts* alerts = nullptr;
  int scrollCode = 0;
  int bdCode = 0;
  bool announcing = false;

  // The building a scroll teaches: v1 to the nearest integer, halves away from zero.
  static int BuildingOf(const RuleMaterial& scroll);

  int GetKey() override { return static_cast<int>(KvuPopupType::Blueprint); }
  std::unique_ptr<PopupPanelEaser> GetPopupEaser() override;
  void OnDisplay(const std::any& param) override;
  void RefreshUI();
  bool Hide() override;
  void OnClickClose();

private:
  static engine::Routine AlertAndHide(engine::Weak<KvuBlueprintPopup> self);
};

}  // namespace kv
