/*
 * BuildTouchInput puts three siblings at the bottom of the HUD canvas: the transparent panel with
 * the listener, the pad wired to that listener, and the box that holds the ripple template. The
 * template is registered first, because the box later asks for it by name. The returned struct
 * only points at components; they belong to the objects created under the canvas.
 */
#include "behaviour/input/InputTemplates.h"

#include "behaviour/input/KvInputListener.h"
#include "behaviour/input/KvTouchEffect.h"
#include "behaviour/input/KvuTouchPad.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "foundation/scene/pool/GoTemplate.h"
#include "ui/panel/MyLayoutScaler.h"

namespace kv {

namespace {

using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Vec2;

// One art pixel is 100 / 16 canvas units, as for every sprite at 16 pixels per unit.
constexpr float kArtPixel = 100.f / 16.f;
// At 6.25 canvas units per art pixel the base is 200 units wide, the knob 75 and the ripple 150.
constexpr Vec2 kBaseSize{32 * kArtPixel, 32 * kArtPixel};
constexpr Vec2 kKnobSize{12 * kArtPixel, 12 * kArtPixel};
constexpr Vec2 kRippleSize{24 * kArtPixel, 24 * kArtPixel};
// Larger than any screen in canvas units: the panel covers the screen whatever the HUD layer's size.
constexpr Vec2 kCoverSize{6000, 6000};

Image* ArtImage(engine::Transform* parent, const char* name, Vec2 size, engine::SpritePtr sprite) {
  RectTransform* rt = RectTransform::Create(name, parent);
  rt->sizeDelta = size;
  auto* image = rt->gameObject().AddComponent<Image>();
  // Pad and ripple art must not take the pointer, or it would block the panel beneath.
  image->raycastTarget = false;
  image->sprite = std::move(sprite);
  // A flat stand-in keeps the pad usable when the sheet is missing.
  if (!image->sprite) image->color = engine::Color::FromBytes(240, 232, 214, 160);
  return image;
}

std::shared_ptr<engine::AnimatorController> RippleController() {
  // Made on the first call and shared from then on; the frames come from the sheet through the
  // override controller in MakeTouchEffect.
  static const auto controller = engine::AnimatorController::WithStates({KvTouchEffect::kPlayState});
  return controller;
}

// Built inactive: the ripple wakes once the pool activates a finished copy.
GameObject* MakeTouchEffect(engine::Transform* parent) {
  Image* image = ArtImage(parent, "TouchEffect", kRippleSize, engine::LoadSprite(kTouchEffectSheet, "ripple_0"));
  GameObject* go = &image->gameObject();
  go->SetActive(false);
  // The animator's frame sink; the image draws the frames on the canvas.
  auto* frames = go->AddComponent<engine::SpriteRenderer>();
  // Disabled so that the frames are not drawn a second time beside the image.
  frames->setEnabled(false);
  auto* animator = go->AddComponent<engine::Animator>();
  animator->target = frames;
  animator->setRuntimeAnimatorController(
      engine::AnimatorOverrideController::FromSheet(RippleController(), kTouchEffectSheet));
  auto* fx = go->AddComponent<KvTouchEffect>();
  fx->animator = animator;
  fx->image = image;
  return go;
}

RectTransform* Layer(const char* name, engine::Transform* parent, int siblingIndex) {
  RectTransform* rt = RectTransform::Create(name, parent);
  rt->Stretch();
  rt->transform().SetSiblingIndex(siblingIndex);
  return rt;
}

// The search starts at t itself and climbs to the root, so the nearest scaler wins; a null t or a
// chain without one gives null.
MyLayoutScaler* ScalerAbove(engine::Transform* t) {
  for (; t; t = t->parent())
    if (auto* s = t->gameObject().GetComponent<MyLayoutScaler>()) return s;
  return nullptr;
}

}  // namespace

void RegisterTouchEffectTemplate() {
  // The check lets every HUD build call this without registering the name twice.
  if (!engine::Templates::Has(kTouchEffectTemplate)) engine::Templates::Register(kTouchEffectTemplate, MakeTouchEffect);
}

KvTouchInput BuildTouchInput(engine::Transform* hudCanvas, engine::Camera* worldCamera) {
  KvTouchInput out;
  // Without a canvas nothing is created and all three pointers stay null.
  if (!hudCanvas) return out;
  RegisterTouchEffectTemplate();

  RectTransform* panelRt = RectTransform::Create("TouchInput", hudCanvas);
  panelRt->sizeDelta = kCoverSize;
  panelRt->transform().SetAsFirstSibling();
  auto* panel = panelRt->gameObject().AddComponent<Image>();
  // Invisible, yet the image is needed: it is what the pointer hits, and so what brings events to
  // the trigger on the same object.
  panel->color = engine::Color::Clear();
  auto* trigger = panelRt->gameObject().AddComponent<engine::EventTrigger>();
  out.listener = panelRt->gameObject().AddComponent<KvInputListener>();
  // Assigned here so that the listener's Start uses this trigger and need not search for one or
  // add it.
  out.listener->eventTrigger = trigger;
  out.listener->worldCamera = worldCamera;

  // Index 1 relies on the panel already being the first sibling; the ripple box then takes 2, and
  // the older HUD children move up behind them.
  RectTransform* padRt = Layer("TouchPad", hudCanvas, 1);
  // Its own surface, switched off while hidden; no raycaster, so it never takes the pointer.
  auto* canvas = padRt->gameObject().AddComponent<engine::Canvas>();
  auto* group = padRt->gameObject().AddComponent<engine::CanvasGroup>();
  group->blocksRaycasts = false;
  Image* base = ArtImage(&padRt->transform(), "Anchor", kBaseSize, engine::LoadSprite(kTouchPadSheet, "base"));
  // The knob is a child of the base, so moving the base carries the knob with it.
  Image* knob = ArtImage(&base->transform(), "Core", kKnobSize, engine::LoadSprite(kTouchPadSheet, "knob"));
  out.pad = padRt->gameObject().AddComponent<KvuTouchPad>();
  out.pad->inputListener = out.listener;
  out.pad->anchor = RectOf(*base);
  out.pad->core = RectOf(*knob);
  out.pad->screen = ScalerAbove(hudCanvas);
  out.pad->canvas = canvas;
  out.pad->cg = group;
  // Comes after the assignments above, so that it runs on a fully wired pad.
  out.pad->Clear();

  RectTransform* boxRt = Layer("TouchEffects", hudCanvas, 2);
  // Kept inactive while its component is added and the template assigned, so that the box wakes
  // with its effect already set.
  boxRt->gameObject().SetActive(false);
  GoTemplate* ripple = GoTemplate::Make(kTouchEffectTemplate, &boxRt->transform());
  out.effects = boxRt->gameObject().AddComponent<KvTouchEffectBox>();
  // If the template cannot be made, effect is null and the box is still returned.
  out.effects->effect = ripple ? ripple->GetComponent<KvTouchEffect>() : nullptr;
  boxRt->gameObject().SetActive(true);
  return out;
}

}  // namespace kv
