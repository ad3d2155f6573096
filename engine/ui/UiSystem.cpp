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
  if (holders_++ == 0 || app_ != Application::Current()) Attach();
}

void UiSystem::Release() {
  if (holders_ > 0 && --holders_ == 0) Detach();
}

void UiSystem::Attach() {
  Application* app = Application::Current();
  if (app_ == app) return;
  if (app_) Detach();
  app_ = app;
  if (!app_) return;
  earlyHook_ = app_->AddEarlyUpdateHook(100, [this] { events_.Process(); });
  preRenderHook_ = app_->AddPreRenderHook(100, [this] { LayoutAll(); });
  drawPass_ = app_->AddDrawPass(100, [this](SDL_Renderer* r) { Draw(r); });
}

void UiSystem::Detach() {
  if (app_ && app_ == Application::Current()) {
    app_->RemoveHook(earlyHook_);
    app_->RemoveHook(preRenderHook_);
    app_->RemoveDrawPass(drawPass_);
  }
  app_ = nullptr;
  events_.Reset();
  FontCache::Clear();
}

std::vector<Canvas*> UiSystem::RootCanvases() const {
  std::vector<Canvas*> roots;
  for (Canvas* c : canvases_)
    if (c->isRootCanvas() && c->gameObject().activeInHierarchy() && !c->isDestroyed()) roots.push_back(c);
  std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) {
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
void Place(RectTransform& rt, Rect parentRect, const Affine2& parentM) {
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
  Rect r{-rt.pivot.x * size.x, -rt.pivot.y * size.y, size.x, size.y};
  rt.SetLayoutResult(m, r);
  t.setLocalPosition({pivotPos.x, pivotPos.y, t.localPosition().z});
  for (size_t i = 0; i < t.childCount(); ++i) {
    GameObject& ch = t.GetChild(i)->gameObject();
    if (!ch.activeSelf()) continue;
    if (auto* crt = ch.GetComponent<RectTransform>()) Place(*crt, r, m);
  }
}

void LayoutRoot(Canvas& c, Vec2 screen) {
  RectTransform* rt = c.rectTransform();
  if (!rt) return;
  float sf = c.scaleFactor > 0 ? c.scaleFactor : 1;
  rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
  rt->anchoredPosition = {};
  rt->sizeDelta = {screen.x / sf, screen.y / sf};
  RebuildLayout(*rt);
  Affine2 m = Affine2::Translate(screen / 2) * Affine2::Scale({sf, sf});
  rt->SetLayoutResult(m, rt->rect());
  Transform& t = rt->transform();
  t.setLocalPosition({screen.x / 2, screen.y / 2, 0});
  t.setLocalScale({sf, sf, sf});
  Rect r = rt->rect();
  for (size_t i = 0; i < t.childCount(); ++i) {
    GameObject& ch = t.GetChild(i)->gameObject();
    if (!ch.activeSelf()) continue;
    if (auto* crt = ch.GetComponent<RectTransform>()) Place(*crt, r, m);
  }
}

bool MaskOn(const GameObject& go, bool* showGraphic) {
  for (auto& c : go.components()) {
    if (!c->enabled() || c->isDestroyed()) continue;
    if (auto* m = dynamic_cast<Mask*>(c.get())) {
      if (showGraphic) *showGraphic = m->showMaskGraphic;
      return true;
    }
    if (dynamic_cast<RectMask2D*>(c.get())) {
      if (showGraphic) *showGraphic = true;
      return true;
    }
  }
  return false;
}

void DrawNode(GameObject& go, UiRenderer& r, float alpha, bool root) {
  if (!go.activeSelf()) return;
  auto* rt = go.GetComponent<RectTransform>();
  if (!rt) return;
  if (!root)
    if (auto* cv = go.GetComponent<Canvas>(); cv && !cv->enabled()) return;
  for (auto* g : go.GetComponents<CanvasGroup>()) {
    if (!g->enabled()) continue;
    alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
  }
  if (alpha <= 0.f) return;
  bool showGraphic = true;
  bool clip = MaskOn(go, &showGraphic);
  if (showGraphic)
    for (auto& c : go.components())
      if (auto* g = dynamic_cast<Graphic*>(c.get()); g && c->enabled() && !c->isDestroyed()) g->Draw(r, alpha);
  if (clip) r.PushClip(rt->ScreenBounds());
  Transform& t = go.transform();
  for (size_t i = 0; i < t.childCount(); ++i) DrawNode(t.GetChild(i)->gameObject(), r, alpha, false);
  if (clip) r.PopClip();
}

struct HitState {
  bool blocks = true;
  bool raycaster = false;
  std::optional<Rect> clip;
};

void HitNode(GameObject& go, Vec2 p, HitState st, bool root, std::vector<RaycastResult>& out) {
  if (!go.activeSelf()) return;
  auto* rt = go.GetComponent<RectTransform>();
  if (!rt || !rt->laidOut()) return;
  if (auto* cv = go.GetComponent<Canvas>()) {
    if (!root && !cv->enabled()) return;
    auto* gr = go.GetComponent<GraphicRaycaster>();
    st.raycaster = gr && gr->enabled();
  }
  for (auto* g : go.GetComponents<CanvasGroup>()) {
    if (!g->enabled()) continue;
    st.blocks = g->ignoreParentGroups ? g->blocksRaycasts : st.blocks && g->blocksRaycasts;
  }
  bool showGraphic = true;
  bool clip = MaskOn(go, &showGraphic);
  bool inside = !st.clip || st.clip->Contains(p);
  if (st.raycaster && st.blocks && inside)
    for (auto& c : go.components()) {
      auto* g = dynamic_cast<Graphic*>(c.get());
      if (!g || !c->enabled() || c->isDestroyed() || !g->raycastTarget) continue;
      if (!g->HitTest(p)) continue;
      RaycastResult hit;
      hit.gameObject = go.WeakSelf();
      hit.graphic = g;
      hit.screenPosition = p;
      hit.worldPosition = {p.x, p.y, 0};
      out.push_back(hit);
    }
  if (clip) {
    Rect b = rt->ScreenBounds();
    st.clip = st.clip ? Intersect(*st.clip, b) : b;
  }
  Transform& t = go.transform();
  for (size_t i = 0; i < t.childCount(); ++i) HitNode(t.GetChild(i)->gameObject(), p, st, false, out);
}

}  // namespace

void UiSystem::LayoutAll() {
  Vec2 screen = ScreenSize();
  for (Canvas* c : RootCanvases()) LayoutRoot(*c, screen);
}

void UiSystem::Draw(SDL_Renderer* sdl) {
  UiRenderer r(sdl, ScreenSize());
  SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
  for (Canvas* c : RootCanvases())
    if (c->enabled()) DrawNode(c->gameObject(), r, 1.f, true);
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
