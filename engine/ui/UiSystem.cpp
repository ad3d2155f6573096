/*
 * Runs the canvases for the current application: one hook processes events, one lays out every
 * root canvas before rendering, and a draw pass paints them. The hooks exist while at least one
 * holder (a canvas or another Retain caller) is counted. Layout stores a matrix and rectangle on
 * each rect it reaches, and drawing and hit testing read those results, so both depend on an
 * earlier layout pass. Both walk parents before children and canvases in sorting order, which
 * keeps what is hit in line with what is drawn.
 */
#include "engine/ui/UiSystem.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UiComponent.h"

namespace engine {

UiSystem& UiSystem::Get() {
  static UiSystem s;
  return s;
}

EventSystem& EventSystem::current() { return UiSystem::Get().events(); }

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screen) const { return UiSystem::Get().RaycastAll(screen); }

void UiSystem::AddCanvas(Canvas* c) {
  canvases_.push_back(c);
  Retain();
}

void UiSystem::RemoveCanvas(Canvas* c) {
  std::erase(canvases_, c);
  Release();
}

void UiSystem::Retain() {
  // The second test moves the hooks over when the application has changed while older holders are
  // still counted.
  if (holders_++ == 0 || app_ != Application::Current()) Attach();
}

void UiSystem::Release() {
  if (holders_ > 0 && --holders_ == 0) Detach();
}

void UiSystem::Attach() {
  Application* app = Application::Current();
  // Guards against hooking the same application twice, which would process events and draw twice a
  // frame.
  if (app_ == app) return;
  if (app_) Detach();
  app_ = app;
  if (!app_) return;
  earlyHook_ = app_->AddEarlyUpdateHook(100, [this] { events_.Process(); });
  preRenderHook_ = app_->AddPreRenderHook(100, [this] { LayoutAll(); });
  drawPass_ = app_->AddDrawPass(100, [this](SDL_Renderer* r) { Draw(r); });
}

void UiSystem::Detach() {
  // When another application is current, the old one is only forgotten and not called. Events and
  // fonts are reset either way.
  if (app_ && app_ == Application::Current()) {
    app_->RemoveHook(earlyHook_);
    app_->RemoveHook(preRenderHook_);
    app_->RemoveDrawPass(drawPass_);
  }
  app_ = nullptr;
  events_.Reset();
  FontCache::Clear();
}

// Disabled canvases are kept in the list, so they are laid out as well; Draw and RaycastAll skip
// them on their own.
std::vector<Canvas*> UiSystem::RootCanvases() const {
  std::vector<Canvas*> roots;
  for (Canvas* c : canvases_)
    if (c->isRootCanvas() && c->gameObject().activeInHierarchy() && !c->isDestroyed()) roots.push_back(c);
  std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) {
    // Creation order settles equal sorting orders, so overlapping canvases keep a fixed stacking.
    return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                              : a->creationIndex() < b->creationIndex();
  });
  return roots;
}

namespace {

Vec2 ScreenSize() {
  Application* app = Application::Current();
  return app ? app->screenSize() : Vec2{Application::kDesignWidth, Application::kDesignHeight};
}

// Places a rect inside its parent's laid-out rectangle; top-down, so no parent chain walks.
bool HiddenSurface(const GameObject& go) {
  for (auto& c : go.components())
    if (auto* u = dynamic_cast<UiComponent*>(c.get()); u && u->uiKind() == UiComponent::kCanvas) return !c->enabled();
  return false;
}

void Place(RectTransform& rt, Rect parentRect, const Affine2& parentM, bool includeHidden) {
  // Anchors give a share of the parent and sizeDelta is added to it: a parent 200 wide with
  // anchors 0 and 1 and a delta of -20 gives 180. With equal anchors the delta is the whole size.
  Vec2 size{parentRect.width * (rt.anchorMax.x - rt.anchorMin.x) + rt.sizeDelta.x,
            parentRect.height * (rt.anchorMax.y - rt.anchorMin.y) + rt.sizeDelta.y};
  Vec2 amin{parentRect.x + parentRect.width * rt.anchorMin.x, parentRect.y + parentRect.height * rt.anchorMin.y};
  Vec2 amax{parentRect.x + parentRect.width * rt.anchorMax.x, parentRect.y + parentRect.height * rt.anchorMax.y};
  Vec2 pivotPos{amin.x + (amax.x - amin.x) * rt.pivot.x + rt.anchoredPosition.x,
                amin.y + (amax.y - amin.y) * rt.pivot.y + rt.anchoredPosition.y};
  Transform& t = rt.transform();
  Vec3 s = t.localScale();
  Affine2 local = Affine2::Translate(pivotPos);
  if (t.localRotation() != 0) local = local * Affine2::Rotate(t.localRotation());
  if (s.x != 1 || s.y != 1) local = local * Affine2::Scale({s.x, s.y});
  Affine2 m = parentM * local;
  // The rectangle is relative to the pivot, because the matrix puts the pivot at the origin: width
  // 180 with pivot 0.5 runs from -90 to 90.
  Rect r{-rt.pivot.x * size.x, -rt.pivot.y * size.y, size.x, size.y};
  rt.SetLayoutResult(m, r);
  // Writes the computed position back to the transform, keeping the z it had.
  t.setLocalPosition({pivotPos.x, pivotPos.y, t.localPosition().z});
  for (size_t i = 0; i < t.childCount(); ++i) {
    GameObject& ch = t.GetChild(i)->gameObject();
    if (!ch.activeSelf() || (!includeHidden && HiddenSurface(ch))) continue;
    // A child without a RectTransform is skipped along with everything under it.
    if (auto* crt = ch.GetComponent<RectTransform>()) Place(*crt, r, m, includeHidden);
  }
}

void LayoutRoot(Canvas& c, Vec2 screen, bool includeHidden) {
  RectTransform* rt = c.rectTransform();
  if (!rt) return;
  // A scale of zero or less counts as 1, which also keeps the division below valid.
  float sf = c.scaleFactor > 0 ? c.scaleFactor : 1;
  rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
  rt->anchoredPosition = {};
  // The root is sized in canvas units: a 1920x1080 screen at scale 1.5 gives 1280x720.
  rt->sizeDelta = {screen.x / sf, screen.y / sf};
  // Runs once the root has its size and before Place reads the children's anchors and sizes, so
  // changes made to them here count in the same pass.
  RebuildLayout(*rt, includeHidden);
  // Canvas origin is the screen centre. On that same screen, point (100, 0) lands at (1110, 540).
  Affine2 m = Affine2::Translate(screen / 2) * Affine2::Scale({sf, sf});
  rt->SetLayoutResult(m, rt->rect());
  Transform& t = rt->transform();
  t.setLocalPosition({screen.x / 2, screen.y / 2, 0});
  t.setLocalScale({sf, sf, sf});
  Rect r = rt->rect();
  for (size_t i = 0; i < t.childCount(); ++i) {
    GameObject& ch = t.GetChild(i)->gameObject();
    if (!ch.activeSelf() || (!includeHidden && HiddenSurface(ch))) continue;
    if (auto* crt = ch.GetComponent<RectTransform>()) Place(*crt, r, m, includeHidden);
  }
}

// What one object carries, found with one cast per component.
struct Parts {
  RectTransform* rt = nullptr;
  Canvas* canvas = nullptr;
  bool raycaster = false;
  bool clip = false;
  bool showGraphic = true;
  bool hasGroup = false;
  float alpha = 1;
  bool alphaIgnoresParent = false;
  bool blocks = true;
  bool blocksIgnoresParent = false;
  uint64_t graphics = 0;  // bit i: component i is an enabled graphic
};

// The casts below rely on uiKind alone, so a class must report a kind only if it derives from the
// matching type.
Parts Scan(const GameObject& go) {
  Parts p;
  const auto& comps = go.components();
  for (size_t i = 0; i < comps.size(); ++i) {
    Component* c = comps[i].get();
    if (c->isDestroyed()) continue;
    auto* u = dynamic_cast<UiComponent*>(c);
    if (!u) continue;
    switch (u->uiKind()) {
      case UiComponent::kRect:
        if (!p.rt) p.rt = static_cast<RectTransform*>(u);
        break;
      case UiComponent::kCanvas:
        if (!p.canvas) p.canvas = static_cast<Canvas*>(u);
        break;
      case UiComponent::kRaycaster: p.raycaster |= c->enabled(); break;
      case UiComponent::kGroup:
        if (c->enabled()) {
          auto* g = static_cast<CanvasGroup*>(u);
          p.hasGroup = true;
          // Replaces rather than multiplies, so values from groups scanned earlier on this object
          // are dropped too.
          if (g->ignoreParentGroups) {
            p.alphaIgnoresParent = p.blocksIgnoresParent = true;
            p.alpha = g->alpha;
            p.blocks = g->blocksRaycasts;
          } else {
            p.alpha *= g->alpha;
            p.blocks = p.blocks && g->blocksRaycasts;
          }
        }
        break;
      case UiComponent::kMask:
        if (c->enabled()) {
          p.clip = true;
          p.showGraphic = p.showGraphic && static_cast<Mask*>(u)->showMaskGraphic;
        }
        break;
      case UiComponent::kRectMask: p.clip |= c->enabled(); break;
      case UiComponent::kGraphic:
        // Graphics past the 64th component of one object are not drawn; no real object has that many.
        if (c->enabled() && i < 64) p.graphics |= uint64_t{1} << i;
        break;
      default: break;
    }
  }
  return p;
}

// Paints an object, then its children in order, so later siblings cover earlier ones. Returning
// early leaves out the whole subtree.
void DrawNode(GameObject& go, UiRenderer& r, float alpha, bool root) {
  if (!go.activeSelf()) return;
  Parts p = Scan(go);
  if (!p.rt) return;
  if (!root && p.canvas && !p.canvas->enabled()) return;
  // A group of 0.5 under an inherited 0.5 gives 0.25, or 0.5 if it ignores its parents.
  if (p.hasGroup) alpha = p.alphaIgnoresParent ? p.alpha : alpha * p.alpha;
  if (alpha <= 0.f) return;
  // The bits are component indices taken by Scan, so a Draw call must not add or remove components
  // on this object.
  if (p.showGraphic && p.graphics) {
    const auto& comps = go.components();
    for (size_t i = 0; i < comps.size() && i < 64; ++i)
      if (p.graphics & (uint64_t{1} << i)) static_cast<Graphic*>(comps[i].get())->Draw(r, alpha);
  }
  // Pushed after the object's own graphics, so a mask clips its descendants and not itself. There
  // is no return before the matching pop.
  if (p.clip) r.PushClip(p.rt->ScreenBounds());
  Transform& t = go.transform();
  for (size_t i = 0; i < t.childCount(); ++i) DrawNode(t.GetChild(i)->gameObject(), r, alpha, false);
  if (p.clip) r.PopClip();
}

struct HitState {
  bool blocks = true;
  bool raycaster = false;
  std::optional<Rect> clip;
};

// The state is passed by value, so what an object changes reaches its descendants but not its
// siblings. Alpha plays no part: a fully faded graphic can still be hit.
void HitNode(GameObject& go, Vec2 pt, HitState st, bool root, std::vector<RaycastResult>& out) {
  if (!go.activeSelf()) return;
  Parts p = Scan(go);
  if (!p.rt || !p.rt->laidOut()) return;
  if (p.canvas) {
    if (!root && !p.canvas->enabled()) return;
    // A nested canvas does not inherit the raycaster; without an enabled one of its own, its
    // graphics take no hits.
    st.raycaster = p.raycaster;
  }
  // The walk goes on even when blocking is off, since a group further down may ignore its parents
  // and turn it on again.
  if (p.hasGroup) st.blocks = p.blocksIgnoresParent ? p.blocks : st.blocks && p.blocks;
  bool inside = !st.clip || st.clip->Contains(pt);
  if (st.raycaster && st.blocks && inside && p.graphics) {
    const auto& comps = go.components();
    for (size_t i = 0; i < comps.size() && i < 64; ++i) {
      if (!(p.graphics & (uint64_t{1} << i))) continue;
      auto* g = static_cast<Graphic*>(comps[i].get());
      if (!g->raycastTarget || !g->HitTest(pt)) continue;
      RaycastResult hit;
      hit.gameObject = go.WeakSelf();
      hit.graphic = g;
      hit.screenPosition = pt;
      hit.worldPosition = {pt.x, pt.y, 0};
      out.push_back(hit);
    }
  }
  // Applied after the object's own test, as in DrawNode. Nested clips narrow to their common area.
  if (p.clip) {
    Rect b = p.rt->ScreenBounds();
    st.clip = st.clip ? Intersect(*st.clip, b) : b;
  }
  Transform& t = go.transform();
  for (size_t i = 0; i < t.childCount(); ++i) HitNode(t.GetChild(i)->gameObject(), pt, st, false, out);
}

}  // namespace

void UiSystem::LayoutAll(bool includeHidden) {
  Vec2 screen = ScreenSize();
  for (Canvas* c : RootCanvases()) LayoutRoot(*c, screen, includeHidden);
}

void UiSystem::Draw(SDL_Renderer* sdl) {
  UiRenderer r(sdl, ScreenSize());
  SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
  for (Canvas* c : RootCanvases()) {
    if (!c->enabled()) continue;
    // Set for each canvas before its walk, because Text::Draw picks its glyph pixel size from it.
    r.canvasScale = c->scaleFactor > 0 ? c->scaleFactor : 1;
    DrawNode(c->gameObject(), r, 1.f, true);
  }
  SDL_RenderSetClipRect(sdl, nullptr);
  lastDrawCalls_ = r.drawCalls();
}

std::vector<RaycastResult> UiSystem::RaycastAll(Vec2 screen) const {
  std::vector<RaycastResult> hits;
  for (Canvas* c : RootCanvases()) {
    if (!c->enabled()) continue;
    HitNode(c->gameObject(), screen, {}, true, hits);
  }
  std::reverse(hits.begin(), hits.end());  // top-most (drawn last) first
  return hits;
}

}  // namespace engine
