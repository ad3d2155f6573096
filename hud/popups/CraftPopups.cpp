/*
 * Adds the craft, building, bag, hero and artifact popups to the world scene. RegisterCraftPopups
 * only hands AddPopups to the scene as an extension; once that runs with the scene's parts, it
 * finds the popup registry, has BuildCraftPopups fill its layer, and then gives the two material
 * alerts a source for their icons. A missing registry ends the work without building anything.
 */
#include "hud/popups/CraftPopups.h"

#include "presentation/ui/KvuMaterialAlert.h"

#include "hud/popups/artifact/KvuArtifactPopups.h"
#include "hud/popups/bag/KvuBagPopups.h"
#include "hud/popups/building/KvuBuildingPopups.h"
#include "hud/popups/hero/KvuHeroPopups.h"
#include "hud/popups/kit/KvuPopupKit.h"
#include "presentation/world/KvuUIPresenter.h"
#include "presentation/world/WorldPresenter.h"
#include "presentation/world/WorldScene.h"
#include "presentation/effect/KvSpritePooler.h"
#include "presentation/ui/KvuMaterialAlert.h"
#include "ui/alert/KvuIconAlert.h"
#include "ui/popup/KvuPopups.h"
#include "ui/scenes/WorldUIPresenter.h"

namespace kv {

namespace {

// The craft alert pops the crafted material's icon from the world's icon sheets.
class KvuMaterialSpriteLink : public engine::Component, public KvIMaterialSprites {
public:
  engine::SpritePtr GetMaterial(int code) override {
    // The pooler is looked up on every call, so the link holds no pointer to it and answers null
    // while there is none.
    auto* sprites = BeanContainer::GetBean<KvSpritePooler>();
    return sprites ? sprites->GetMaterial(code) : nullptr;
  }
};

}  // namespace

void BuildCraftPopups(KvuPopups* popups) {
  if (!popups) return;
  engine::Transform* layer = &popups->transform();
  kit::RegisterKitTemplates();
  BuildBuildingPopups(layer);
  BuildBagPopups(layer);
  BuildHeroPopups(layer);
  BuildArtifactPopups(layer);
  // Must stay last: the popups have to hang under the layer before its children are registered.
  popups->RegisterChildren();
}

namespace {

void AddPopups(WorldSceneParts& parts) {
  KvuUIPresenter* ui = parts.presenter ? parts.presenter->parts.ui : nullptr;
  KvuPopups* popups = ui ? ui->popups : nullptr;
  // The presenter's registry comes first; the shell's is the fallback.
  if (!popups && parts.shell) popups = parts.shell->kvuPopups;
  BuildCraftPopups(popups);
  // The craft alert and the new-material alert show the world's material icons.
  if (!popups) return;
  KvuMaterialSpriteLink* link = nullptr;
  for (KvuIconAlert* alert : {static_cast<KvuIconAlert*>(parts.shell ? parts.shell->craftAlert : nullptr),
                              static_cast<KvuIconAlert*>(parts.presenter ? parts.presenter->parts.materialAlert : nullptr)}) {
    if (!alert || !alert->spritePoolers.empty()) continue;
    // One link is made on first need and shared by both alerts. Alerts that already have a source
    // are skipped, so a second run adds none.
    if (!link) link = popups->gameObject().AddComponent<KvuMaterialSpriteLink>();
    alert->spritePoolers.Set({link});
  }
}

}  // namespace

void RegisterCraftPopups() { AddWorldSceneExtension({"craft", AddPopups, nullptr}); }

}  // namespace kv
