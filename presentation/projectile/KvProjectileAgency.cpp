/*
 * Indexes the projectile templates under this object by code, then serves pooled copies of them.
 * Awake must have filled the map and wired the services before Get can find anything; the
 * templates themselves are handed to the pooler as prefabs.
 */
#include "presentation/projectile/KvProjectileAgency.h"

#include "foundation/core/Log.h"
#include "presentation/area/KvAreaPresenter.h"
#include "presentation/projectile/KvProjectile.h"
#include "presentation/projectile/KvProjectileGuide.h"
#include "presentation/world/IWorldPresenter.h"
#include "ui/app/App.h"

namespace kv {

void KvProjectileAgency::Awake() {
  if (!App::ready()) return;
  BeanContainer::LazyDI(this);
  projectiles.clear();
  engine::Transform& me = transform();
  for (size_t i = 0; i < me.childCount(); ++i) {
    auto* prj = me.GetChild(i)->gameObject().GetComponent<KvProjectile>();
    if (!prj) continue;
    // emplace keeps the template already stored under a code, and a duplicate ends the indexing at
    // that child.
    if (!projectiles.emplace(prj->code(), prj).second) {
      log::error("Two projectile templates for code:", prj->code());
      return;
    }
  }
}

engine::GameObject* KvProjectileAgency::Bucket(KvUnitType type) const {
  WorldService* ws = worldService.get();
  KvAreaPresenter* area = WorldService::IsLive(ws) && ws->presenters ? ws->presenters->areaPresenter() : nullptr;
  return area ? area->GetBucketFor(type) : nullptr;
}

KvProjectile* KvProjectileAgency::Get(int code) {
  auto it = projectiles.find(code);
  // Skill code 12 is asked for as 10012; if that has no template, the one under code 0 is used,
  // and the error is logged when that is absent too.
  if (it == projectiles.end()) it = projectiles.find(0);
  if (it == projectiles.end() || !goPooler) {
    log::error("No projectile for code:", code);
    return nullptr;
  }
  return goPooler->Get<KvProjectile>(it->second, Bucket(unitType));
}

KvProjectileGuide* KvProjectileAgency::GetGuide() {
  if (!_guidePrefab || !goPooler) return nullptr;
  return goPooler->Get<KvProjectileGuide>(static_cast<GoItem*>(_guidePrefab), Bucket(KvUnitType::Hero));
}

}  // namespace kv
