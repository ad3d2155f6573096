/*
 * Runs one playback of a pooled player: Play restarts the source and schedules the return to the
 * pool, while Stop silences it and returns it at once. Both reach the source through source().
 */
#include "foundation/sound/GoSfx.h"

#include "engine/assets/Resources.h"
#include "foundation/scene/util/SceneObjectExtensions.h"

namespace kv {

void GoSfx::RegisterTemplate() {
  if (engine::Templates::Has(kTemplatePath)) return;
  engine::Templates::Register(kTemplatePath, [](engine::Transform* parent) {
    auto* go = engine::GameObject::Create("GoSfx", parent);
    go->AddComponent<engine::AudioSource>();
    go->AddComponent<GoSfx>();
    return go;
  });
}

void GoSfx::Awake() { _source = GetComponent<engine::AudioSource>(); }

// Falls back to a lookup while Awake has not yet stored the source.
engine::AudioSource* GoSfx::source() const { return _source ? _source : GetComponent<engine::AudioSource>(); }

void GoSfx::Play() {
  engine::AudioSource* s = source();
  if (!s) return;
  s->Stop();  // from the start
  s->Play();
  float length = s->clip ? s->clip->length() : 0;
  // The weak handle covers a player destroyed before the timer ends. Without a clip the length is
  // 0, so RunAfter returns the player before Play ends.
  SceneObjectExtensions::RunAfter(this, length, [self = WeakSelf<GoSfx>()] {
    if (GoSfx* live = self.Get(); live && live->pool) live->pool->Return(live);
  });
}

void GoSfx::Stop() {
  if (engine::AudioSource* s = source()) s->Stop();
  if (pool) pool->Return(this);
}

}  // namespace kv
