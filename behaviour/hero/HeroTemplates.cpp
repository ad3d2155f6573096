/*
 * Assembles the hero's scene objects in code. AddHeroActorTemplate first wraps the factories of
 * the hero bodies with hero-only parts, then registers the actor template and makes one under the
 * hero factory. AddHeroPresenter separately places the presenter under the world presenter and
 * connects touch input. The small helpers create child objects, sprites and animators, and the
 * sprites and clips they load come from one shared sheet.
 */
#include "behaviour/hero/HeroTemplates.h"

#include "behaviour/ActorBody.h"
#include "behaviour/hero/KvHeroActor.h"
#include "behaviour/hero/KvHeroPresenter.h"
#include "behaviour/hero/attach/KvHeroCamGuide.h"
#include "behaviour/hero/attach/KvHeroCircle.h"
#include "behaviour/hero/attach/KvHeroParts.h"
#include "behaviour/hero/attach/KvHeroTarget.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/SpriteRenderer.h"
#include "behaviour/input/InputTemplates.h"
#include "engine/assets/Resources.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Light2D.h"
#include "engine/ui/RectTransform.h"
#include "foundation/scene/pool/GoTemplate.h"
#include "presentation/camera/KvCamera.h"
#include "presentation/unit/KvCoreFactory.h"
#include "presentation/unit/KvUnitActorCore.h"
#include "presentation/unit/KvUnitFactory.h"
#include "presentation/world/KvuUIPresenter.h"
#include "presentation/world/WorldPresenter.h"
#include "presentation/world/WorldScene.h"
#include "ui/scenes/WorldUIPresenter.h"

namespace kv {

namespace {

// The mesh is eroded by a quarter tile; the agent's avoidance radius matches it.
constexpr float kAgentRadius = 0.25f;
// Brisk enough that a joystick walk half a unit ahead never brakes below walking speed.
constexpr float kAgentAcceleration = 40;
constexpr const char* kHeroPartsSheet = "Art/HeroParts";
constexpr const char* kHeroOrbTemplate = "Factory/HeroOrb/";
constexpr float kOrbRadius = 0.25f;
// Marks and flashes over every body; the death marker among them.
constexpr int kOverBodies = 20;
constexpr int kBodyOrder = 0;
constexpr float kAboveHead = 1.4f;
constexpr engine::Vec2 kPickaxeAt{0.35f, 0.35f};
// The collider that knock-back pushes against walls and other bodies.
constexpr float kBodyRadius = 0.3f;
// A knocked-back hero slides to a stop within a few tenths of a second.
constexpr float kKnockDamping = 8;

// The position is local to the parent, so the child moves along with it.
engine::GameObject* Child(const char* name, engine::GameObject* parent, engine::Vec2 at = {}) {
  engine::GameObject* go = engine::GameObject::Create(name, &parent->transform());
  go->transform().setLocalPosition({at.x, at.y, 0});
  return go;
}

engine::SpriteRenderer* Sprite(engine::GameObject* go, const char* sprite, int order) {
  auto* r = go->AddComponent<engine::SpriteRenderer>();
  r->sprite = engine::LoadSprite(kHeroPartsSheet, sprite);
  r->sortingOrder = order;
  return r;
}

// The caller passes the renderer that the animator drives; the states are names whose clips are
// taken from the same sheet as the still sprites.
engine::Animator* Animate(engine::GameObject* go, engine::SpriteRenderer* target,
                          const std::vector<std::string>& states) {
  auto* animator = go->AddComponent<engine::Animator>();
  animator->target = target;
  animator->setRuntimeAnimatorController(
      engine::AnimatorOverrideController::FromSheet(engine::AnimatorController::WithStates(states), kHeroPartsSheet));
  return animator;
}

// One skill orb: a trigger that circles the hero; kinematic, so it meets the enemies' bodies.
engine::GameObject* MakeOrb(const char* sprite, engine::Transform* parent) {
  // The sprite name doubles as the object's name. The orb is switched off before its components
  // are added and is returned that way.
  engine::GameObject* root = engine::GameObject::Create(sprite, parent);
  root->SetActive(false);
  Sprite(root, sprite, kOverBodies);
  root->AddComponent<engine::Rigidbody2D>(engine::BodyType2D::Kinematic);
  root->AddComponent<engine::CircleCollider2D>(kOrbRadius)->setIsTrigger(true);
  root->AddComponent<KvHeroCircleOrb>();
  return root;
}

KvHeroCircleOrb* OrbTemplate(const char* sprite, engine::GameObject* parent) {
  const std::string path = std::string(kHeroOrbTemplate) + sprite;
  // The registry is shared, so a path such as Factory/HeroOrb/orb_fire is registered only the
  // first time, while the template below is made anew for each parent. The lambda keeps its own
  // std::string because it can run after the caller's pointer is gone.
  if (!engine::Templates::Has(path))
    engine::Templates::Register(path, [name = std::string(sprite)](engine::Transform* p) { return MakeOrb(name.c_str(), p); });
  GoTemplate* t = GoTemplate::Make(path, &parent->transform());
  // Null when no template could be made, so an orb slot of the circle can be empty.
  return t ? t->gameObject().GetComponent<KvHeroCircleOrb>() : nullptr;
}

// The target rectangle: four corners round the target, over every body.
KvHeroTargetMarker* MakeTargetMarker(engine::GameObject* root) {
  // Nested as marker, anchor, rectangle, corners: moving the anchor or the rectangle carries all
  // four corners together.
  engine::GameObject* markerGo = Child("TargetMarker", root);
  engine::GameObject* anchor = Child("Anchor", markerGo);
  engine::GameObject* rectGo = Child("Rect", anchor);
  auto* rect = rectGo->AddComponent<KvHeroTargetRect>();
  rect->tl = Sprite(Child("TL", rectGo), "corner_tl", kOverBodies);
  rect->tr = Sprite(Child("TR", rectGo), "corner_tr", kOverBodies);
  rect->bl = Sprite(Child("BL", rectGo), "corner_bl", kOverBodies);
  rect->br = Sprite(Child("BR", rectGo), "corner_br", kOverBodies);
  // Starts at KvHeroTarget's away position instead of on the hero.
  rect->transform().setLocalPosition({KvHeroTarget::kAway.x, KvHeroTarget::kAway.y, 0});
  auto* marker = markerGo->AddComponent<KvHeroTargetMarker>();
  marker->anchor = &anchor->transform();
  marker->rectTarget = rect;
  return marker;
}

// Builds the children first, keeping a pointer to each part, and hands those pointers to the actor
// component at the end. The root is returned still inactive.
engine::GameObject* MakeHeroActor(engine::Transform* parent) {
  engine::GameObject* root = engine::GameObject::Create("HeroActor", parent);
  // Inactive while it is put together: each copy wakes whole.
  root->SetActive(false);
  engine::GameObject* anchor = Child("Anchor", root);
  engine::GameObject* lightGo = Child("Light", root);
  auto* light = lightGo->AddComponent<engine::Light2D>();
  light->size = 2.5f;
  light->innerRadius = 0.4f;
  // The hero's own light starts with zero alpha, unlike the smaller aura, which starts at 0.35.
  light->color = {1, 1, 1, 0};
  engine::GameObject* aura = Child("Aura", root);
  auto* auraLight = aura->AddComponent<engine::Light2D>();
  auraLight->size = 1.2f;
  auraLight->innerRadius = 0.2f;
  auraLight->color = {0.55f, 0.85f, 1, 0.35f};

  AddWalkingBody(root, kAgentRadius, kAgentAcceleration)->setLinearDamping(kKnockDamping);
  // Not made a trigger, unlike the orbs' circles, so it can collide.
  root->AddComponent<engine::CircleCollider2D>(kBodyRadius);
  KvHeroTargetMarker* marker = MakeTargetMarker(root);

  engine::GameObject* circleGo = Child("Circle", root);
  auto* circle = circleGo->AddComponent<KvHeroCircle>();
  circle->anchor = &Child("Orbs", circleGo)->transform();
  // The orb templates hang under Circle beside the Orbs anchor, not inside it, so turning or
  // moving the anchor leaves them alone.
  circle->orbFire = OrbTemplate("orb_fire", circleGo);
  circle->orbCold = OrbTemplate("orb_cold", circleGo);
  circle->orbLightning = OrbTemplate("orb_lightning", circleGo);
  circle->orbPoison = OrbTemplate("orb_poison", circleGo);

  engine::GameObject* ripGo = Child("Rip", root);
  auto* rip = ripGo->AddComponent<KvHeroRip>();
  // Drawn at body order 0, whereas the level-up flash and the carried icon use 20.
  rip->animator = Animate(ripGo, Sprite(ripGo, "rip_0", kBodyOrder), {"Idle", "Appear"});
  ripGo->SetActive(false);

  engine::GameObject* levelGo = Child("LevelUp", root);
  auto* levelUp = levelGo->AddComponent<KvHeroLevelUp>();
  engine::GameObject* levelAnchor = Child("Anchor", levelGo);
  levelUp->anchor = &levelAnchor->transform();
  // The flash sits 1.4 above its anchor, so moving the anchor moves the flash and keeps that
  // offset.
  levelUp->sprite = Sprite(Child("Flash", levelAnchor, {0, kAboveHead}), "levelup", kOverBodies);
  levelGo->SetActive(false);

  engine::GameObject* carryGo = Child("Carry", root);
  auto* carry = carryGo->AddComponent<KvHeroCarry>();
  engine::GameObject* icon = Child("Icon", carryGo, {0, kAboveHead});
  carry->matIcon = icon->AddComponent<engine::SpriteRenderer>();
  carry->matIcon->sortingOrder = kOverBodies;
  carry->matIcon->color = {1, 1, 1, 0};
  // Only the icon is switched off here; the Carry object itself stays on, while Rip and LevelUp
  // are switched off as a whole. The icon has no sprite yet and zero alpha, so switching it on is
  // not enough to show it.
  icon->SetActive(false);

  // Every part the actor points to exists by now, and the root is still inactive, so the pointers
  // are set before the actor can wake.
  auto* actor = root->AddComponent<KvHeroActor>();
  actor->anchor = &anchor->transform();
  actor->light = light;
  actor->aura = aura;
  actor->targetMarker = marker;
  actor->circle = circle;
  actor->rip = rip;
  actor->levelUp = levelUp;
  actor->carry = carry;
  return root;
}

}  // namespace

// The hero's bodies get what only the hero's body carries: the pickaxe swing shown while mining and
// the camera guide. Copies come from the template's factory, so the factory is wrapped.
void DecorateHeroBodies(KvHeroFactory& heroes) {
  for (auto& [code, core] : heroes.cores) {
    auto* t = core ? core->gameObject().GetComponent<GoTemplate>() : nullptr;
    // Entries without a core, a template component or a factory are passed over, and the rest are
    // still decorated.
    if (!t || !t->factory) continue;
    // The old factory is copied out before being replaced; the wrapper calls this copy, where a
    // call through t->factory would recurse into itself. Each run wraps once more, so run this
    // once per factory: a second run would give each new body two pickaxes and two camera guides.
    engine::Templates::Factory body = t->factory;
    t->factory = [body](engine::Transform* parent) {
      engine::GameObject* root = body(parent);
      // A failed body is passed on as null, with nothing attached.
      if (!root) return root;
      engine::GameObject* pick = Child("Pickaxe", root, kPickaxeAt);
      auto* swing = pick->AddComponent<KvHeroPickaxe>();
      swing->animator = Animate(pick, Sprite(pick, "pickaxe_0", kOverBodies), {KvHeroPickaxe::kPlayState});
      pick->SetActive(false);
      root->AddComponent<KvHeroCamGuide>();
      return root;
    };
  }
}

void AddHeroActorTemplate(FactorySceneParts& parts) {
  KvHeroFactory* heroes = parts.units ? parts.units->heroFactory() : nullptr;
  if (!heroes) return;
  // Done before the actor template is made, so bodies copied from here on carry the hero's parts.
  DecorateHeroBodies(*heroes);
  // Registered once, but Make runs on each call, so a later call still gives its own hero factory
  // a template.
  if (!engine::Templates::Has(kHeroActorTemplate)) engine::Templates::Register(kHeroActorTemplate, MakeHeroActor);
  GoTemplate* made = GoTemplate::Make(kHeroActorTemplate, &heroes->transform());
  // Left null when the template could not be made.
  heroes->hero = made ? made->gameObject().GetComponent<KvHeroActor>() : nullptr;
}

void AddHeroPresenter(WorldSceneParts& parts) {
  if (!parts.presenter) return;
  engine::GameObject* go = engine::GameObject::Create("HeroPresenter", &parts.presenter->transform());
  auto* presenter = go->AddComponent<KvHeroPresenter>();
  // Stored before the UI checks: without a shell or default UI the presenter still exists, only
  // without touch input.
  parts.presenter->parts.heroPresenter = presenter;
  if (!parts.shell || !parts.shell->defaultUI()) return;
  // The main camera has to be in the parts before this call; otherwise the touch input is built
  // with a null camera.
  KvCamera* cam = parts.presenter->parts.mainCam;
  KvTouchInput input = BuildTouchInput(&parts.shell->defaultUI()->transform(), cam ? cam->cam : nullptr);
  presenter->touchPad = input.pad;
  presenter->touchEffectBox = input.effects;
  // The UI presenter shares the hero presenter's pad, so both read the same touches.
  if (parts.presenter->parts.ui) parts.presenter->parts.ui->touchPad = input.pad;
}

}  // namespace kv
