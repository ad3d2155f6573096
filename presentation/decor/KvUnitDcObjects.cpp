/*
 * Runs chests and props from the record stored on their object: boot turns the record into a look,
 * and a touch, a radar contact or the frame update drives what follows. Chest openings are
 * routines with an isOpening flag that keeps a second arrival out while one is under way. The
 * dungeon chest writes its outcome back to the record, which the next boot reads to show it open.
 * Routines that outlast a wait check that their decorator still exists, and the dungeon chest and
 * the bomb also check that it still serves the same object, because decorators are reused.
 */
#include "presentation/decor/KvUnitDcObjects.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/math/KvRandom.h"
#include "model/area/KvArea.h"
#include "model/hero/KvHero.h"
#include "model/material/KvMaterialService.h"
#include "model/object/KvObject.h"
#include "model/object/KvObjectValues.h"
#include "model/world/World.h"
#include "presentation/decor/KvDcSupport.h"
#include "presentation/radar/KvUnitRadar.h"
#include "presentation/unit/KvUnitActorCore.h"

namespace kv {

namespace {

constexpr float kChestRange = 0.5f;

void CrossFade(engine::Animator* animator, const char* state) {
  if (animator) animator->CrossFade(state, 0);
}

}  // namespace

// ---- chest ----

void KvUnitDcChest::OnBoot() {
  // A chest with no stored value, or one that cannot be parsed, counts as closed. An opened one
  // boots straight into the Unlock state with its light off and its collider disabled.
  bool closed = true;
  const char* state = "Idle";
  if (KvObject* o = obj(); o && o->dao->value) {
    auto value = KvChestValue::From(o->dao->value);
    closed = !(value && value->opened);
    state = closed ? "Idle" : "Unlock";
  }
  isOpening = false;
  if (light) light->SetActive(closed);
  CrossFade(animator, state);
  if (collider) collider->setEnabled(closed);
}

void KvUnitDcChest::OnTouch(KvHero& hero) {
  if (!unit) return;
  engine::Weak<KvUnitDcChest> self = WeakSelf<KvUnitDcChest>();
  dc::PlayActions(hero, {dc::WalkTo(*unit, kChestRange, [self] {
                    if (KvUnitDcChest* c = self.Get()) c->StartOpen();
                  })});
}

void KvUnitDcChest::StartOpen() { StartRoutine(Open(WeakSelf<KvUnitDcChest>())); }

// Goes from key to sound, clip, rewards and stored record, with waits between. After each wait the
// object is compared with the one it began with, so a decorator bound to another chest meanwhile
// does not open that one.
engine::Routine KvUnitDcChest::Open(engine::Weak<KvUnitDcChest> self) {
  KvUnitDcChest* c = self.Get();
  if (!c || c->isOpening) co_return;
  KvObject* o = c->obj();
  if (!o) co_return;
  // Raised before the first wait, so a second arrival in the meantime is turned away by the test
  // above.
  c->isOpening = true;
  auto value = KvChestValue::From(o->dao->value);
  if (!value) value = KvChestValue{};
  // Stays set until the next boot: an opened chest answers nothing.
  if (value->opened) co_return;
  if (value->locked > 0) {
    const int key = value->locked;
    KvArea* area = dc::CurrentArea();
    auto* materials = BeanContainer::GetBean<KvMaterialService>();
    bool found = false;
    // Keys are looked for only in a shelter, where the village chest is at hand.
    if (area && area->key().IsShelter() && materials) {
      auto stack = materials->GetAtChest(key);
      found = stack && stack->amount > 0;
    }
    if (!found) {
      dc::OpenSystemAlert(dc::Format(dc::Text("need.key.to.open"), dc::Text("mat.name." + std::to_string(key))));
      // Lowered again so that the player can come back with the key; without this the chest would
      // stay deaf until its next boot.
      c->isOpening = false;
      co_return;
    }
    // The service pointer needs no test here, because found can only be true after it was tested
    // above.
    materials->ReduceMaterialAtChest(key, 1);
    if (World* w = dc::LiveWorld(); w && w->hero())
      dc::PlayAction(*w->hero(), dc::Request(KvUnitActionType::CarryIdle, key, 0, true));
    co_await engine::WaitSeconds{1};
    if (!(c = self.Get()) || c->obj() != o) co_return;
  }
  dc::PlaySound("unlock");
  co_await engine::WaitSeconds{0.1f};
  if (!(c = self.Get()) || c->obj() != o) co_return;
  CrossFade(c->animator, "Unlock");
  if (c->light) c->light->SetActive(false);
  co_await engine::WaitSeconds{0.25f};
  if (!(c = self.Get()) || c->obj() != o) co_return;
  // Read again: the value may have been stored meanwhile.
  value = KvChestValue::From(o->dao->value);
  if (!value) value = KvChestValue{};
  // The rewards are handed over before the list is cleared, and the record is then stored as
  // opened and empty, so a later boot shows the chest open and has nothing more to give.
  if (KvArea* area = dc::CurrentArea()) area->ReceiveReward(*o, value->rewards);
  value->opened = true;
  value->rewards.clear();
  o->dao->value = value->Serialize();
  c->isOpening = false;
}

// ---- village storage chest ----

void KvUnitDcMatChest::OnBoot() {
  CrossFade(animator, "Idle");
  isOpening = false;
}

void KvUnitDcMatChest::OnTouch(KvHero& hero) {
  if (!unit) return;
  engine::Weak<KvUnitDcMatChest> self = WeakSelf<KvUnitDcMatChest>();
  dc::PlayActions(hero, {dc::WalkTo(*unit, kChestRange, [self] {
                    if (KvUnitDcMatChest* c = self.Get()) c->StartRoutine(PopupRoutine(self));
                  })});
}

// isOpening stays up until the popup has closed and a further 0.4 s have passed, so touches in
// between cannot stack a second popup.
engine::Routine KvUnitDcMatChest::PopupRoutine(engine::Weak<KvUnitDcMatChest> self) {
  KvUnitDcMatChest* c = self.Get();
  if (!c || c->isOpening) co_return;
  c->isOpening = true;
  dc::PlaySound("unlock");
  co_await engine::WaitSeconds{0.1f};
  if (!(c = self.Get())) co_return;
  CrossFade(c->animator, "Unlock");
  co_await engine::WaitSeconds{0.25f};
  if (!self) co_return;
  engine::Routine popup = dc::OpenPopupWait(KvuPopupType::Chest);
  co_await popup;
  co_await engine::WaitSeconds{0.4f};
  if (!(c = self.Get())) co_return;
  CrossFade(c->animator, "Idle");
  c->isOpening = false;
}

// ---- pack ----

void KvUnitDcPack::OnBoot() {
  KvObject* o = obj();
  if (!o || !target) return;
  auto value = KvPackValue::From(o->dao->value);
  // An index outside the list leaves the sprite as it is: with three sprites only 0 to 2 are
  // accepted. The sign is tested before the cast, since -1 would become a huge unsigned number.
  if (value && value->selected >= 0 && static_cast<size_t>(value->selected) < sprites.size())
    target->sprite = sprites[static_cast<size_t>(value->selected)];
}

// ---- moving disk ----

void KvUnitDcDisk::OnBoot() {
  points = keyPoints;
  // Appends the way back without repeating the turning point: A, B, C becomes A, B, C, B, A.
  // Starting at the very last point would add a segment of zero length, where the disk would
  // pause.
  if (loop && keyPoints.size() > 1) points.insert(points.end(), keyPoints.rbegin() + 1, keyPoints.rend());
}

// Duration is the time for one segment, not for the whole path. With five points and a duration of
// 2, t = 5 gives floor(2.5) = 2, so segment 2 at half way. A negative time wraps from the end: t =
// -1 gives index -1, moved to 3, and a fraction of -0.5, moved to 0.5.
engine::Vec2 KvUnitDcDisk::PointAt(float t) const {
  // Also keeps the division and the modulo below from meeting a zero.
  if (points.size() < 2 || duration <= 0) return points.empty() ? engine::Vec2{0, 0} : points.front();
  const auto segments = static_cast<long>(points.size() - 1);
  const long i = static_cast<long>(std::floor(t / duration)) % segments;
  const size_t seg = static_cast<size_t>(i < 0 ? i + segments : i);
  float p = std::fmod(t, duration) / duration;
  if (p < 0) p += 1;
  const float e = std::clamp(Ease::Run(easeType, 0, 1, p), 0.0f, 1.0f);
  const engine::Vec2 a = points[seg], b = points[seg + 1];
  return {a.x + (b.x - a.x) * e, a.y + (b.y - a.y) * e};
}

void KvUnitDcDisk::Update() {
  if (!unit || points.size() < 2 || !core) return;
  // The time comes from the world clock and is not summed up per frame, so a late or skipped frame
  // cannot make disks drift apart. Without a trap value it stays 0 and the disk does not move.
  float t = 0;
  if (KvObject* o = obj()) {
    if (auto trap = KvTrapValue::From(o->dao->value); trap && o->ws()) t = o->ws()->time().timestamp() + trap->offset;
  }
  const engine::Vec2 at = PointAt(t);
  core->setLocalPosition({at.x, at.y, 0});
}

// ---- bomb ----

void KvUnitDcBomb::OnBoot() {
  alert = false;
  if (radar) {
    // Removing first keeps one handler however often the bomb boots.
    radar->onHeroEnter.RemoveAll(this);
    radar->onHeroEnter.Add(this, [this](KvHero* h) { OnHeroEnter(h); });
  }
}

void KvUnitDcBomb::OnReturn() {
  if (radar) radar->onHeroEnter.RemoveAll(this);
}

// The alert flag makes the first contact the only one that counts until the next boot. A body that
// is not a KvUnitActorCore keeps its clip, but the fuse burns all the same.
void KvUnitDcBomb::OnHeroEnter(KvHero*) {
  if (alert || !unit) return;
  alert = true;
  if (auto* core = dynamic_cast<KvUnitActorCore*>(unit->core())) core->SetAnimOverride(KvUnitState::Walk, "Sp1");
  StartRoutine(Fuse(WeakSelf<KvUnitDcBomb>()));
}

engine::Routine KvUnitDcBomb::Fuse(engine::Weak<KvUnitDcBomb> self) {
  KvUnit* armed = self ? self->unit : nullptr;
  co_await engine::WaitSeconds{kFuse};
  KvUnitDcBomb* b = self.Get();
  // The bomb may have died and been reused while the fuse burned, so only the unit that was armed,
  // and only while it still lives, is killed.
  if (!b || b->unit != armed || !armed || armed->IsDead()) co_return;
  armed->Kill();
}

// ---- random looks ----

void KvUnitDcRandomCore::Refresh() {
  // Awake and OnBoot both call this; the flag lets only the first of them choose, and OnReturn
  // clears it so that the next unit gets a new choice.
  if (ready) return;
  ready = true;
  engine::Transform& t = transform();
  const size_t n = t.childCount();
  if (n == 0) return;
  // Awake can run before a unit is bound, in which case the shared generator stands in for the
  // world's own.
  KvRandom& random = unit && unit->ws() ? unit->ws()->random() : KvRandom::instance();
  const int k = random.NextInt(static_cast<int>(n));
  // Sets every child, not just the chosen one, so the child shown for the previous unit is hidden:
  // with three children and k = 1, only the middle one is active.
  for (size_t i = 0; i < n; ++i) t.GetChild(i)->gameObject().SetActive(static_cast<int>(i) == k);
}

}  // namespace kv
