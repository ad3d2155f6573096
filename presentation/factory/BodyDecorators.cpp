/*
 * DecorateBody picks a routine by unit kind, and that routine switches on the code to add
 * decorator components and the child objects they drive. It runs after the body's figure, animator
 * and collider exist, because several decorators look those up instead of creating them. The root
 * is still inactive then, so pointers set right after AddComponent are in place before the body
 * wakes. Codes without a case leave the body plain.
 */
#include "presentation/factory/BodyDecorators.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Light2D.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/decor/KvUnitDcBuildings.h"
#include "presentation/decor/KvUnitDcGates.h"
#include "presentation/decor/KvUnitDcObjects.h"
#include "presentation/decor/KvUnitDcWaypoints.h"
#include "presentation/factory/UnitLooks.h"
#include "presentation/radar/KvUnitRadar.h"

namespace kv {

namespace {

using engine::Color;
using engine::GameObject;

// The figure sits on a child of an inactive root, hence the true, which lets the search include
// inactive objects.
engine::Animator* FigureAnimator(GameObject* root) { return root->GetComponentInChildren<engine::Animator>(true); }

// A soft glow over the body: a chest's "still closed", a gate's "open" or "closed".
GameObject* Glow(GameObject* root, const char* name, Color color, float size, engine::Vec2 at = {0, 0}) {
  GameObject* go = GameObject::Create(name, &root->transform());
  go->transform().setLocalPosition({at.x, at.y, 0});
  auto* light = go->AddComponent<engine::Light2D>();
  light->size = size;
  // The inner radius scales with the glow: size 2.2 gives 0.55.
  light->innerRadius = size / 4;
  light->color = color;
  return go;
}

// A trigger the hero walks into.
KvHeroRadar* HeroTrigger(GameObject* root, float radius, engine::Vec2 at = {0, 0}) {
  // A child of its own keeps this circle apart from the collider on the root, which has a
  // different shape and purpose.
  GameObject* go = GameObject::Create("HeroTrigger", &root->transform());
  go->transform().setLocalPosition({at.x, at.y, 0});
  go->AddComponent<engine::CircleCollider2D>(radius)->setIsTrigger(true);
  return go->AddComponent<KvHeroRadar>();
}

void Chest(GameObject* root) {
  auto* dc = root->AddComponent<KvUnitDcChest>();
  dc->animator = FigureAnimator(root);
  dc->light = Glow(root, "Light", {1, 0.85f, 0.45f, 0.7f}, 2.2f);
  // This is the footprint box the body template put on the root, so it has to be there before the
  // chest is decorated.
  dc->collider = root->GetComponent<engine::Collider2D>();
}

void Gate(GameObject* root) {
  auto* dc = root->AddComponent<KvUnitDcGate>();
  dc->lockObject = Glow(root, "Lock", {0.85f, 0.25f, 0.25f, 0.45f}, 1.6f);
  dc->effect = Glow(root, "Effect", {0.45f, 0.95f, 0.75f, 0.8f}, 2.6f);
}

// The level badge beside the door: its own animator, so the building's work animation is not disturbed.
void Skin(GameObject* root) {
  GameObject* badge = GameObject::Create("Level", &root->transform());
  badge->transform().setLocalPosition({0.7f, 0.1f, 0});
  auto* renderer = badge->AddComponent<engine::SpriteRenderer>();
  renderer->setSharedMaterial(engine::Material::Unit());
  // One above the bodies' order of 0, so the badge is drawn over the building.
  renderer->sortingOrder = 1;
  auto* animator = badge->AddComponent<engine::Animator>();
  animator->target = renderer;
  auto clips = BodyClipSet("Art/Building/Level");
  // Shows the first idle frame at once, before the animator has played anything; without an idle
  // clip the renderer starts with no sprite.
  if (engine::ClipPtr idle = (*clips)["Idle"]; idle && !idle->frames.empty()) renderer->sprite = idle->frames.front();
  animator->setRuntimeAnimatorController(clips);
  auto* skin = root->AddComponent<KvUnitDcBuildingSkin>();
  skin->animator = animator;
  skin->levelUpEffectAnchor = &badge->transform();
}

void Object(int code, GameObject* root) {
  // Codes are only unique within a kind: 222 is a gate here but a bomb in Resource.
  switch (code) {
    case 54: root->AddComponent<KvUnitDcMatChest>()->animator = FigureAnimator(root); break;
    case 251:
    case 253:
    case 254: Chest(root); break;
    // Gates are touched, never walked into: from the village the stairs lead through the
    // start-dungeon popup, which a walk-in would pass by, and a hero exploring must not fall through
    // every stair it brushes.
    case 226:
    case 221:
    case 222:
    case 224:
    case 237: Gate(root); break;
    case 238: {
      auto* dc = root->AddComponent<KvUnitDcLockedGate>();
      dc->animator = FigureAnimator(root);
      break;
    }
    case 223: {
      auto* dc = root->AddComponent<KvUnitDcWaypointD>();
      dc->effect = Glow(root, "Effect", {0.5f, 0.8f, 1, 0.85f}, 2.8f);
      // Starts dark, unlike the glow of 252 below, which is left on.
      dc->effect->SetActive(false);
      break;
    }
    case 252: {
      auto* dc = root->AddComponent<KvUnitDcWaypointV>();
      dc->effect = Glow(root, "Effect", {0.55f, 0.75f, 1, 0.75f}, 2.4f);
      break;
    }
    case 65:
    case 231: {
      auto* dc = root->AddComponent<KvUnitDcPortal>();
      // This decorator drives the light component itself, so the glow's object is not what gets
      // stored.
      dc->light2D = Glow(root, "Light", {0.7f, 0.45f, 1, 0.9f}, 2.6f)->GetComponent<engine::Light2D>();
      break;
    }
    case 101: root->AddComponent<KvUnitDcSwitch>()->animator = FigureAnimator(root); break;
    case 261:
    case 262:
    case 263: {
      HeroTrigger(root, 0.4f);
      auto* dc = root->AddComponent<KvUnitDcSelect>();
      // The last branch stands for 263 alone; a further case label added above would also become a
      // skill point unless it is tested here.
      dc->reward = code == 261   ? KvUnitDcSelectReward::Potion1
                   : code == 262 ? KvUnitDcSelectReward::Potion2
                                 : KvUnitDcSelectReward::SkillPoint;
      break;
    }
    case 305: root->AddComponent<KvUnitDcTutorialLight>(); break;
    case 831: root->AddComponent<KvUnitDcTubeDashboard>(); break;
    default: break;
  }
}

void Building(int code, GameObject* root) {
  switch (code) {
    // Codes 1 to 3 get a work decorator and a level badge, while 4, 5, 6 and 8 only open the info
    // popup.
    case 1:
      root->AddComponent<KvUnitDcAnvil>();
      Skin(root);
      break;
    case 2: {
      auto* furnace = root->AddComponent<KvUnitDcFurnace>();
      furnace->working = Glow(root, "Working", {1, 0.55f, 0.2f, 0.9f}, 2.4f);
      furnace->working->SetActive(false);
      Skin(root);
      break;
    }
    case 3:
      root->AddComponent<KvUnitDcTableSaw>();
      Skin(root);
      break;
    case 4:
    case 5:
    case 6:
    case 8: root->AddComponent<KvUnitDcPopup>()->popup = KvuPopupType::BuildingInfo; break;
    default: break;
  }
}

void Resource(int code, GameObject* root) {
  // The bombs arm when the hero comes near.
  if (code == 202 || code == 222) root->AddComponent<KvUnitDcBomb>()->radar = HeroTrigger(root, 1.2f);
}

}  // namespace

void DecorateBody(KvUnitType type, int code, GameObject* root) {
  // A template that produced no body is passed over quietly.
  if (!root) return;
  switch (type) {
    case KvUnitType::Object: Object(code, root); break;
    case KvUnitType::Building: Building(code, root); break;
    case KvUnitType::Resource: Resource(code, root); break;
    default: break;
  }
}

}  // namespace kv
