/*
 * Indexes the templates among its direct children by type on waking, then serves each request with
 * a pooled copy of the matching one. PlayEffect goes through GetEffect, so a missing template or
 * pooler shows nothing.
 */
#include "presentation/effect/KvEffectFactory.h"

#include "foundation/core/Log.h"
#include "foundation/scene/pool/GoPooler.h"
#include "presentation/effect/KvPxEffect.h"
#include "ui/app/App.h"

namespace kv {

void KvEffectFactory::Awake() {
  if (!App::ready()) return;
  BeanContainer::LazyDI(this);
  prefabs.clear();
  engine::Transform& self = transform();
  for (size_t i = 0; i < self.childCount(); ++i) {
    auto* effect = self.GetChild(i)->gameObject().GetComponent<KvPxEffect>();
    if (!effect) continue;
    // Two templates of one type are a broken factory scene: the rest stays unindexed, so it shows.
    if (!prefabs.emplace(effect->effectType(), effect).second) {
      log::error("An item with the same key has already been added. Key: ", EnumName(effect->effectType()));
      return;
    }
  }
}

KvPxEffect* KvEffectFactory::GetEffect(KvEffectType type) {
  auto it = prefabs.find(type);
  // A template can be destroyed after it was indexed, so finding its entry is not enough.
  if (it == prefabs.end() || !it->second || it->second->isDestroyed()) {
    log::error("Can not found prefab effect ", EnumName(type));
    return nullptr;
  }
  if (!goPooler) return nullptr;
  return goPooler->Get<KvPxEffect>(it->second, &gameObject());
}

void KvEffectFactory::PlayEffect(KvEffectType type, engine::Vec3 position) {
  KvPxEffect* effect = GetEffect(type);
  if (!effect) return;
  // Local position equals world position only while the factory's object stays at the origin,
  // unrotated and unscaled.
  effect->transform().setLocalPosition(position);
  effect->Play();
}

}  // namespace kv
