/*
 * Animates a model that has already changed: height remembers how many bands a tube shows, and its
 * difference from the model's colour count says how many to pour out or fill in. The source and
 * target views run separate routines that are matched by sharing the same durations. Each change
 * of tilt or fill goes through ArrangeLiquid, which lays out all bands again. Routines hold their
 * views weakly and look them up again after each wait, because a view can vanish between frames.
 */
#include "puzzle/view/PzuTubeViews.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/scene/ease/Ease.h"
#include "foundation/scene/pool/GoPooler.h"
#include "foundation/sound/SoundService.h"
#include "puzzle/model/PzTubeBoard.h"
#include "puzzle/model/PzTubeService.h"

namespace kv {

namespace {
constexpr float kPi = 3.14159265358979f;
float Rad(float deg) { return deg * kPi / 180.f; }

bool NearlyEqual(float a, float b) {
  // The tolerance grows with the larger value: around 90 it is about 0.00009, while next to 0 the
  // test is practically exact.
  const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8 * std::numeric_limits<float>::min());
  return std::fabs(a - b) <= tolerance;
}

// Advances a timer by one frame of game time; the factor reaches exactly 1 at the end.
float Step(float& t, float duration) {
  t += engine::Time::deltaTime();
  // A duration of zero or less finishes on the first step instead of dividing by zero. Overshoot
  // is cut off: 0.16 s of a 0.15 s animation gives 1.
  return duration <= 0 ? 1.f : std::min(1.f, t / duration);
}
}  // namespace

// ---- liquid band ----

engine::Routine PzuTubeLiquid::PlayPush(engine::Weak<PzuTubeLiquid> self, std::function<void()> onStep) {
  // AddBand hands the band over full, so it is emptied and laid out before the first wait;
  // otherwise it would show at full height for a frame.
  if (PzuTubeLiquid* s = self.Get()) s->fill = 0;
  if (onStep) onStep();
  float t = 0;
  for (;;) {
    co_await engine::WaitFrames{1};
    PzuTubeLiquid* s = self.Get();
    if (!s) co_return;
    const float k = Step(t, kDuration);
    s->fill = k;
    if (onStep) onStep();
    if (k >= 1) co_return;
  }
}

engine::Routine PzuTubeLiquid::PlayPop(engine::Weak<PzuTubeLiquid> self, std::function<void(float)> onStep) {
  float t = 0;
  for (;;) {
    co_await engine::WaitFrames{1};
    PzuTubeLiquid* s = self.Get();
    if (!s) co_return;
    const float k = Step(t, kDuration);
    s->fill = 1 - k;
    if (onStep) onStep(k);
    if (k >= 1) co_return;
  }
}

// ---- tube ----

float PzuTube::TiltFor(int bands) {
  switch (bands) {
    case 1: return 90;
    case 2: return 83;
    case 3: return 78;
    case 4: return 70;
    default: return 0;
  }
}

PzuTube::Side PzuTube::SideFor(float sourceX, float targetX) {
  // The side depends on the target's place relative to the centre, not to the source: a target at
  // x 120 gives Right even from a source at 300. For a target at 0 the source decides: from -100
  // it is Right, from 100 Left.
  if (targetX > 0 || (NearlyEqual(targetX, 0) && sourceX < targetX)) return Side::Right;
  return Side::Left;
}

void PzuTube::Display(PzTube* model, PzuTubeGroup* owner) {
  tube = model;
  group = owner;
  if (rt && tube) rt->anchoredPosition = tube->pos;
  if (glass) glass->transform().setLocalRotation(0);
  ClearBands();
  if (tube)
    for (int color : tube->colors) AddBand(color);
  degree = 0;
  // All bands are on show, so height equals the model's count and the next pour or fill measures
  // from here.
  height = tube ? static_cast<int>(tube->colors.size()) : 0;
  SetSide(Side::Left);
  ArrangeLiquid();
}

void PzuTube::OnClickTube() {
  if (group) group->SetTargeted(this);
}

void PzuTube::SetSelect(bool select) {
  if (!tube || !rt) return;
  moveRoutine.Stop();
  // The goal is counted from the model's position, not the current one, so quick repeated clicks
  // cannot add up raises. The move itself starts wherever the stopped one left the tube.
  engine::Vec2 to = tube->pos;
  if (select) to.y += kRaise;
  moveRoutine = StartRoutine(MoveLoop(WeakSelf<PzuTube>(), to, kMoveTime, 0, 0, false));
}

void PzuTube::PopColors(PzuTube* target) {
  if (!target || popRoutine.IsRunning()) return;
  transform().SetAsLastSibling();
  // A raise or lowering still running would write the same position as the pour.
  moveRoutine.Stop();
  popRoutine = StartRoutine(PourLoop(WeakSelf<PzuTube>(), target->WeakSelf<PzuTube>()));
}

void PzuTube::PushColors() {
  if (pushRoutine.IsRunning()) return;
  pushRoutine = StartRoutine(FillLoop(WeakSelf<PzuTube>()));
}

void PzuTube::SetDegree(float to) {
  if (glass) glass->transform().setLocalRotation(to);
  // Angles above 180 become negative, so the layout sees the short way round: 300 is stored as -60
  // and 360 as 0.
  degree = to > 180 ? to - 360 : to;
  ArrangeLiquid();
}

void PzuTube::SetSide(Side s) {
  side = s;
  if (!glass) return;
  const bool left = s == Side::Left;
  // The glass turns about a point on its top edge, near the side it leans to. The offset goes with
  // the pivot: on a glass 80 wide, 0.125 lies 30 left of the middle, matching the -30.
  glass->pivot = {left ? 0.125f : 0.875f, 1};
  glass->anchoredPosition = {left ? -30.f : 30.f, glass->anchoredPosition.y};
}

void PzuTube::ArrangeLiquid() {
  // Upright, the bands are 60 high at y 0, 60 and 120. At 60 degrees cosA is 0.5: a band is drawn
  // 30 high but still takes 60 along the glass. At 78 degrees the height is held at 15, and the
  // step grows to about 72.
  const float a = degree;
  const float cosA = std::sin(Rad(90 - a));
  const float sinA = std::sin(Rad(-a));
  // The tangent has no usable value at 90 degrees, so the limit that is applied below is put in
  // directly.
  const float t = NearlyEqual(std::fabs(a), 90) ? 270.f : 60 * std::tan(Rad(std::fabs(a)));
  const float base = std::max(kBandHeight * cosA, 15.f);
  // Near 90 degrees cosA goes to 0: the step is then held at its floor.
  const float step = cosA > 1e-6f ? std::max(base / cosA, kBandHeight) : kBandHeight;
  const float bodyWidth = body ? body->sizeDelta.x : kBandHeight;
  float y = 0;
  for (size_t i = 0; i < liquids.size(); ++i) {
    PzuTubeLiquid* band = liquids[i];
    // The bottom band alone takes up the wedge in the tilted glass. At 60 degrees t is about 104,
    // so it gets 52 more along the glass and the next band starts at y 112 instead of 60.
    const float h = i == 0 ? std::min(t, 270.f) * 0.5f : 0.f;
    if (band && band->rt) {
      // Turning the band back by the tilt keeps its surface level on the screen.
      band->transform().setLocalRotation(-a);
      // Level bands as wide as the tilted glass's chord: the mask clips to an upright box only.
      const float width = bodyWidth / std::max(cosA, 0.25f);
      // Fill scales the drawn height but not the step below, so a band that grows or shrinks does
      // not shift its neighbours.
      band->rt->sizeDelta = {width, (base + cosA * h) * band->fill};
      const float anchorX = 0.375f * sinA + 0.5f;
      band->rt->anchorMin = {anchorX, 0};
      band->rt->anchorMax = {anchorX, 0};
      band->rt->anchoredPosition = {0, y};
    }
    y += step + h;
  }
}

void PzuTube::OnGoingIntoPool() {
  // The routines are stopped before the bands are cleared, since they work on the same list.
  moveRoutine.Stop();
  pushRoutine.Stop();
  popRoutine.Stop();
  moveRoutine = {};
  pushRoutine = {};
  popRoutine = {};
  degree = 0;
  height = 0;
  ClearBands();
  if (glass) {
    glass->transform().setLocalRotation(0);
    SetSide(Side::Left);
  }
  // A pour stopped halfway never reaches its own line that turns clicks back on, so the reused
  // tube would stay dead without this.
  if (raycast) raycast->raycastTarget = true;
  tube = nullptr;
  group = nullptr;
}

PzuTubeLiquid* PzuTube::AddBand(int color) {
  auto* pooler = BeanContainer::GetBean<GoPooler>();
  auto* service = BeanContainer::GetBean<PzTubeService>();
  if (!pooler || !body) return nullptr;
  auto* band = pooler->Get<PzuTubeLiquid>(PzuTubeLiquid::kTemplate, &body->gameObject());
  if (!band) return nullptr;
  if (band->image) band->image->color = service ? service->GetColor(color) : engine::Color::Black();
  band->fill = 1;
  // The end of the list is the top of the tube: fills append here and pours take from the back.
  liquids.push_back(band);
  return band;
}

void PzuTube::ClearBands() {
  if (auto* pooler = BeanContainer::GetBean<GoPooler>()) pooler->Return(liquids, true);
  liquids.clear();
}

float PzuTube::GlassAngle() const {
  if (!glass) return 0;
  // std::fmod keeps the sign, so -60 has to be lifted to 300. PourLoop relies on the range from 0
  // to 360 when it turns the glass back.
  float a = std::fmod(glass->transform().localRotation(), 360.f);
  return a < 0 ? a + 360 : a;
}

engine::Routine PzuTube::MoveLoop(engine::Weak<PzuTube> self, engine::Vec2 to, float duration, float fromAngle,
                                  float toAngle, bool tilt) {
  PzuTube* s = self.Get();
  if (!s || !s->rt) co_return;
  // The start is read once, when the routine begins, so a move can take over from any position.
  const engine::Vec2 from = s->rt->anchoredPosition;
  float t = 0;
  for (;;) {
    co_await engine::WaitFrames{1};
    s = self.Get();
    if (!s) co_return;
    const float k = Step(t, duration);
    const float e = Ease::easeInOutQuad(0, 1, k);
    s->rt->anchoredPosition = {from.x + (to.x - from.x) * e, from.y + (to.y - from.y) * e};
    if (tilt) s->SetDegree(fromAngle + (toAngle - fromAngle) * e);
    if (k >= 1) co_return;
  }
}

engine::Routine PzuTube::PlayWaterLater(float delay) {
  co_await engine::WaitSeconds{delay};
  if (auto* sound = BeanContainer::GetBean<SoundService>()) sound->PlayFx("water", false, 0.5f, true);
}

engine::Routine PzuTube::PourLoop(engine::Weak<PzuTube> self, engine::Weak<PzuTube> target) {
  PzuTube* s = self.Get();
  PzuTube* dst = target.Get();
  if (!s || !s->tube || !dst || !dst->rt) co_return;
  if (s->raycast) s->raycast->raycastTarget = false;
  // The board has already given the colours away: with 4 bands shown and 2 left in the model, 2
  // are poured.
  const int pourCount = s->height - static_cast<int>(s->tube->colors.size());
  const Side side = SideFor(s->rt->anchoredPosition.x, dst->rt->anchoredPosition.x);
  s->SetSide(side);
  const bool right = side == Side::Right;
  // The tube stops 80 above the target and 40 short of it on the side it leans from: for a Right
  // pour to x 120 it goes to x 80 and tilts to -60.
  const engine::Vec2 over{dst->rt->anchoredPosition.x + (right ? -40.f : 40.f), dst->rt->anchoredPosition.y + 80};
  {
    engine::Routine move =
        MoveLoop(self, over, kPourMoveTime, s->GlassAngle(), right ? -kPourTilt : kPourTilt, true);
    co_await move;
  }
  s = self.Get();
  if (!s) co_return;
  s->StartRoutine(PlayWaterLater(0.1f));
  for (int i = 0; i < pourCount; ++i) {
    s = self.Get();
    if (!s || s->liquids.empty()) break;
    PzuTubeLiquid* band = s->liquids.back();
    const float start = s->degree;
    // The tilt deepens as the tube empties: a Right pour from 4 bands goes from -60 to -70, then
    // to -78 for the third band.
    const float aim = right ? -TiltFor(s->height) : TiltFor(s->height);
    auto onStep = [self, start, aim](float k) {
      if (PzuTube* v = self.Get()) v->SetDegree(start + (aim - start) * std::clamp(k, 0.f, 1.f));
    };
    {
      engine::Routine pop = PzuTubeLiquid::PlayPop(band->WeakSelf<PzuTubeLiquid>(), onStep);
      co_await pop;
    }
    s = self.Get();
    if (!s) co_return;
    // The band leaves the list before it goes back to the pool, so the layout never touches a
    // pooled band.
    s->liquids.pop_back();
    if (auto* pooler = BeanContainer::GetBean<GoPooler>()) pooler->Return(band);
    --s->height;
    s->ArrangeLiquid();
  }
  s = self.Get();
  if (!s || !s->tube) co_return;
  // Height is set from the model even if the bands ran out early, so the next pour does not count
  // too many.
  s->height = static_cast<int>(s->tube->colors.size());
  {
    // GlassAngle gives 290 for a Right tilt of -70, so the way back runs up to 360; a Left tilt of
    // 70 runs down to 0. Either way the glass takes the short turn.
    engine::Routine back = MoveLoop(self, s->tube->pos, kPourMoveTime, s->GlassAngle(), right ? 360.f : 0.f, true);
    co_await back;
  }
  s = self.Get();
  if (!s) co_return;
  s->SetDegree(0);
  if (s->raycast) s->raycast->raycastTarget = true;
}

engine::Routine PzuTube::FillLoop(engine::Weak<PzuTube> self) {
  // This is the time the source needs to arrive above the tube, so the filling starts with the
  // pouring.
  co_await engine::WaitSeconds{kPourMoveTime};
  PzuTube* s = self.Get();
  if (!s || !s->tube) co_return;
  const int units = static_cast<int>(s->tube->colors.size());
  for (int i = s->height; i < units; ++i) {
    s = self.Get();
    // The model is checked before each band, because it may have changed or been detached during
    // the last wait.
    if (!s || !s->tube || i >= static_cast<int>(s->tube->colors.size())) co_return;
    PzuTubeLiquid* band = s->AddBand(s->tube->colors[static_cast<size_t>(i)]);
    if (!band) continue;
    auto onStep = [self] {
      if (PzuTube* v = self.Get()) v->ArrangeLiquid();
    };
    engine::Routine grow = PzuTubeLiquid::PlayPush(band->WeakSelf<PzuTubeLiquid>(), onStep);
    co_await grow;
  }
  if ((s = self.Get()) && s->tube) s->height = static_cast<int>(s->tube->colors.size());
}

}  // namespace kv
