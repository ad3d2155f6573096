/*
 * Turns captured drags and held keys into one stream of unit directions through onMove, closed by
 * onDone. Boot stores the callbacks and subscribes to the listener; OnBeginDrag tries to capture
 * the drag, OnDrag only records the direction, and Update reports it, so the rate of reports
 * follows frames and not pointer events. Popups and hiddenCount hold the reports back without
 * releasing the finger.
 */
#include "behaviour/input/KvuTouchPad.h"

#include <cmath>

#include "behaviour/input/KvInputListener.h"
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "ui/app/App.h"
#include "ui/base/UIPresenter.h"
#include "ui/panel/MyLayoutScaler.h"

namespace kv {

using engine::Vec2;
using engine::Vec3;

namespace {

bool AnyPopupOpen() {
  UIPresenter* ui = App::mainUI();
  return ui && !ui->popups().empty();
}

Vec2 ScreenPixels() {
  auto* app = engine::Application::Current();
  return app ? app->screenSize() : Vec2{};
}

bool Held(int32_t a, int32_t b) { return engine::Input::GetKey(a) || engine::Input::GetKey(b); }

}  // namespace

// hiddenCount is left as it is: a pad booted under a Hide still waits for its Show.
void KvuTouchPad::Boot(std::function<void(Vec3)> move, std::function<void()> done, std::function<void(Vec3)> touch) {
  onMove = std::move(move);
  onDone = std::move(done);
  onTouch = std::move(touch);
  // A second boot replaces the first subscription instead of doubling every report.
  Unsubscribe();
  if (inputListener) {
    inputListener->onBeginDrag.Add(this, &KvuTouchPad::OnBeginDrag);
    inputListener->onTouch.Add(this, &KvuTouchPad::OnTouch);
    subscribed_ = inputListener->WeakSelf<KvInputListener>();
  }
  isTouchMoving = false;
  isKeyMoving = false;
  Clear();
}

void KvuTouchPad::Unsubscribe() {
  // Goes by the listener that was subscribed to, not by inputListener, which may have been set to
  // another since Boot.
  if (KvInputListener* l = subscribed_.Get()) {
    l->onBeginDrag.RemoveAll(this);
    l->onTouch.RemoveAll(this);
  }
  subscribed_.Reset();
}

void KvuTouchPad::OnDestroy() { Unsubscribe(); }

void KvuTouchPad::SetHiddenAlpha(float alpha) {
  hiddenAlpha = alpha;
  // Through ClearAlpha: the camera mode's promise of an invisible pad holds here too.
  if (!isMoving() && cg) cg->alpha = ClearAlpha();
}

void KvuTouchPad::Clear() {
  if (cg) cg->alpha = ClearAlpha();
  const float h = screen ? screen->GetCropSize().y : 0;
  // Measured from the centre: with a visible height of 1280 the home is 280 - 640 = -360.
  if (anchor) anchor->anchoredPosition = {0, kHomeHeight - h / 2};
  if (core) core->anchoredPosition = {};
}

// On a 1000 x 2000 pixel screen with a visible width of 500 units the scale is 0.5, so the pixel
// (750, 1500) becomes (125, 250). An unknown screen width gives (0, 0) and avoids a division by
// zero.
Vec2 KvuTouchPad::ToLocalPos(Vec2 p) const {
  const Vec2 px = ScreenPixels();
  if (px.x <= 0) return {};
  MyLayoutScaler* scaler = App::mainUI() ? App::mainUI()->canvasScaler() : nullptr;
  if (!scaler) scaler = screen;
  const float s = scaler ? scaler->GetCropSize().x / px.x : 1;
  return {(p.x - px.x / 2) * s, (p.y - px.y / 2) * s};
}

void KvuTouchPad::OnTouch(const Vec3&, const Vec3& screenPos) {
  if (!onTouch) return;
  const Vec2 local = ToLocalPos(screenPos.xy());
  onTouch({local.x, local.y, 0});
}

void KvuTouchPad::OnBeginDrag(const DragInfo& info) {
  // On a screen 2000 pixels high, a drag that begins above 1200 is not captured here.
  if (info.screenPos.y > kPadAreaShare * ScreenPixels().y) return;
  if (!inputListener) return;
  // Another subscriber may have taken the drag first: its moves and end would never come here.
  auto self = WeakSelf<KvuTouchPad>();
  // The handlers hold the pad weakly: moves that arrive after it is destroyed do nothing.
  const bool captured = inputListener->CaptureDragEvent(
      [self](const DragInfo& d) {
        if (KvuTouchPad* pad = self.Get()) pad->OnDrag(d);
      },
      [self](const DragInfo& d) {
        if (KvuTouchPad* pad = self.Get()) pad->OnEndDrag(d);
      });
  if (!captured) return;
  isTouchMoving = true;
  direction = {};
  if (!camMode && cg) cg->alpha = shownAlpha;
  anchorPos = ToLocalPos(info.screenPos);
  if (anchor) anchor->anchoredPosition = anchorPos;
}

void KvuTouchPad::OnDrag(const DragInfo& info) {
  const Vec2 v = ToLocalPos(info.screenPos) - anchorPos;
  const float len = v.Length();
  // With length 64, an offset of (96, 128) is 160 long: the knob is drawn at (38.4, 51.2) and the
  // direction is (0.6, 0.8). The clamp affects only the knob; the direction has unit length
  // however far the finger is.
  if (core) core->anchoredPosition = len <= length ? v : v * (length / len);
  direction = len > 1e-5f ? Vec3{v.x / len, v.y / len, 0} : Vec3{};
}

void KvuTouchPad::OnEndDrag(const DragInfo&) {
  isTouchMoving = false;
  FireDone();
  Clear();
}

void KvuTouchPad::FireDone() {
  if (onDone) onDone();
}

void KvuTouchPad::FireMoving(Vec3 dir) {
  if (onMove) onMove({dir.x, dir.y, 0});
}

void KvuTouchPad::Update() {
  if (AnyPopupOpen()) return;
  KeyPadMoving();
  // Runs after the keys, so when both are in use the finger's direction is the last report of the
  // frame.
  if (isTouchMoving && hiddenCount == 0) FireMoving(direction);
}

void KvuTouchPad::KeyPadMoving() {
  using namespace engine;
  if (!AnyPopupOpen() && hiddenCount <= 0) {
    Vec2 v;
    if (Held(Keys::A, Keys::Left)) v.x -= 1;
    if (Held(Keys::D, Keys::Right)) v.x += 1;
    if (Held(Keys::S, Keys::Down)) v.y -= 1;
    if (Held(Keys::W, Keys::Up)) v.y += 1;
    // Sent once per press, straight to onTouch and already in canvas units, so it skips
    // ToLocalPos.
    if (Input::GetKeyDown(Keys::M) && onTouch) onTouch(kFarTap);
    // Opposite keys cancel out and count as released. Two keys give (1, 1), scaled to about (0.71,
    // 0.71) so that a diagonal is no faster.
    if (v.x != 0 || v.y != 0) {
      isKeyMoving = true;
      const float len = v.Length();
      v = len > 1e-5f ? v / len : Vec2{};
      FireMoving({v.x, v.y, 0});
      return;
    }
  }
  CancelKeyMove();
}

void KvuTouchPad::CancelKeyMove() {
  // The flag lets onDone fire once when the keys are let go, not on every idle frame.
  if (!isKeyMoving) return;
  isKeyMoving = false;
  FireDone();
}

void KvuTouchPad::Hide() {
  ++hiddenCount;
  if (canvas) canvas->setEnabled(false);
  // Update stops reporting while hidden, so the receiver is told to stop now. isTouchMoving stays
  // set for the finger that is still down.
  if (isMoving()) FireDone();
}

void KvuTouchPad::Show() {
  // An unmatched Show does not bank a credit that would make the next Hide ineffective.
  if (hiddenCount <= 0) return;
  if (--hiddenCount == 0 && canvas) canvas->setEnabled(true);
}

}  // namespace kv
