/*
 * Shows a short ripple at a canvas position and recycles it. The box draws a copy from the pooler
 * and calls Play, which places it, restarts its animation and starts a timer; until the timer
 * gives the copy back, LateUpdate carries the animator's current sprite over to the image.
 */
#include "behaviour/input/KvTouchEffect.h"

#include "engine/render/SpriteRenderer.h"
#include "foundation/core/Log.h"
#include "ui/app/App.h"

namespace kv {

void KvTouchEffect::Awake() {
  if (!App::ready()) return;
  BeanContainer::LazyDI(this);
  if (!animator) animator = GetComponent<engine::Animator>();
  if (!image) image = GetComponent<engine::Image>();
}

void KvTouchEffect::Play(engine::Vec2 pos) {
  if (auto* rt = engine::RectOf(*this)) rt->anchoredPosition = pos;
  // From the first frame: a pooled copy may still stand at its last play's end.
  if (animator) animator->CrossFade(kPlayState, 0, -1, 0);
  LateUpdate();
  // Otherwise a replay 0.2 s into the last play would be sent back by the old timer after only 0.1
  // s.
  returnRoutine_.Stop();
  returnRoutine_ = StartRoutine(ReturnAfter(WeakSelf<KvTouchEffect>(), kLifeTime));
}

engine::Routine KvTouchEffect::ReturnAfter(engine::Weak<KvTouchEffect> self, float seconds) {
  co_await engine::WaitSeconds{seconds};
  KvTouchEffect* fx = self.Get();
  // The copy may have been destroyed or returned during the wait, and must not go back twice.
  if (!fx || fx->isInPool) co_return;
  if (fx->goPooler) fx->goPooler->Return(fx);
  else if (fx->pool) fx->pool->Return(fx);
  else engine::Destroy(&fx->gameObject());
}

void KvTouchEffect::LateUpdate() {
  engine::SpriteRenderer* frames = animator ? animator->target : nullptr;
  // An animator without a target falls back to the renderer on this object.
  if (!frames && animator) frames = GetComponent<engine::SpriteRenderer>();
  if (image && frames && frames->sprite) image->sprite = frames->sprite;
}

void KvTouchEffect::OnGoingIntoPool() { returnRoutine_.Stop(); }

void KvTouchEffectBox::Awake() {
  if (!App::ready()) return;
  if (effect) effect->gameObject().SetActive(false);
  BeanContainer::LazyDI(this);
}

KvTouchEffect* KvTouchEffectBox::AddEffect(engine::Vec3 pos) {
  if (!effect || !goPooler) {
    log::error("KvTouchEffectBox: no ripple template or pool");
    return nullptr;
  }
  KvTouchEffect* fx = goPooler->Get<KvTouchEffect>(effect, &transform());
  if (fx) fx->Play(pos.xy());
  return fx;
}

}  // namespace kv
