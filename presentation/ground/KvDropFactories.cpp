// The two ground-drop factories: one actor template and one body each; the body shows the drop's icon.
#include <string>

#include "engine/render/SpriteRenderer.h"
#include "foundation/core/Log.h"
#include "model/ground/KvDropUnit.h"
#include "presentation/area/KvAreaPresenter.h"
#include "presentation/effect/KvSpritePooler.h"
#include "presentation/ground/KvDropActor.h"
#include "presentation/unit/KvCoreFactory.h"
#include "presentation/unit/KvUnitActorCore.h"
#include "presentation/world/IWorldPresenter.h"

namespace kv {

namespace {

// Takes the actor from the pool, hangs a body with code 0 under it, dresses the body and only then
// boots the unit. The icon has to be in place before BootUnit, because the item actor copies it to
// its shadow there. Returns null if the template, the pooler, the actor or the body is missing.
template <class Actor>
Actor* MakeDrop(KvCoreFactory& factory, KvUnitActor* actorTemplate, KvUnit& unit, engine::SpritePtr icon,
                GoPooler* pooler, WorldService* ws) {
  if (!actorTemplate || !pooler) {
    log::error("No ground-drop actor template for ", EnumName(unit.type()));
    return nullptr;
  }
  engine::GameObject* bucket = nullptr;
  if (ws && ws->presenters && ws->presenters->areaPresenter())
    bucket = ws->presenters->areaPresenter()->GetBucketFor(unit.type());
  auto* actor = pooler->Get<Actor>(static_cast<GoItem*>(actorTemplate), bucket);
  if (!actor) return nullptr;
  KvUnitActorCore* body = factory.NewCore(0, actor->bodyParent());
  // Without a body the actor goes straight back, before it is given the unit.
  if (!body) {
    pooler->Return(actor);
    return nullptr;
  }
  const float s = KvDropItemFactory::kCoreScale;
  body->transform().setLocalScale({s, s, s});
  // Assigned even when the icon is null, so a reused body does not keep the picture of earlier
  // loot.
  if (engine::SpriteRenderer* r = body->spriteRenderer()) r->sprite = icon;
  actor->BootUnit(unit, body);
  return actor;
}

}  // namespace

KvUnitActor* KvDropItemFactory::Generate(KvDropItem& item) {
  auto* sprites = BeanContainer::GetBean<KvSpritePooler>();
  return MakeDrop<KvDropItemActor>(*this, actor, item, sprites ? sprites->GetItem(item.code()) : nullptr,
                                   goPooler.get(), worldService.get());
}

KvUnitActor* KvDropMaterialFactory::Generate(KvDropMaterial& mat) {
  auto* sprites = BeanContainer::GetBean<KvSpritePooler>();
  auto* made = MakeDrop<KvDropMaterialActor>(*this, actor, mat, sprites ? sprites->GetMaterial(mat.code()) : nullptr,
                                             goPooler.get(), worldService.get());
  // Runs after the boot and hangs the decoration beside the body, under the same parent. SetDeco
  // accepts the null that GenerateDeco gives for a material without a light.
  if (made && mat.rule) made->SetDeco(GenerateDeco(static_cast<int>(mat.rule->deco), made->bodyParent()));
  return made;
}

engine::GameObject* KvDropMaterialFactory::GenerateDeco(int deco, engine::Transform* parent) {
  // Light1 is the one decoration that gets an object here; other values yield null.
  if (deco != static_cast<int>(KvMaterialDeco::Light1) || !light1 || !goPooler) return nullptr;
  GoItem* light = goPooler->Get<GoItem>(light1, parent ? &parent->gameObject() : nullptr);
  return light ? &light->gameObject() : nullptr;
}

}  // namespace kv
