#include "presentation/effect/EffectTemplates.h"

#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/render/Light2D.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/json/JsonRecord.h"
#include "foundation/scene/pool/GoTemplate.h"
#include "presentation/effect/KvEffectFactory.h"
#include "presentation/effect/KvProjectileExp.h"

namespace kv {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

// Over the units and drops of the area (which sort at order 0 by their height on screen).
constexpr int kSortingOrder = 10;

// Plain clip effects, and explosions that shake the camera and flash their light.
enum class Kind { Animator, FlashExplosion };

// A Sub effect: another sheet's "Play" clip at an offset, played with its parent and returned with it.
struct SubClip {
  const char* sheet;
  Vec3 at;
  bool mirrored;
};

struct EffectDef {
  KvEffectType type;
  Kind kind = Kind::Animator;
  float shakeM = 0, shakeD = 0;
  int shakeW = 0;
  Color flash = Color::White();
  std::vector<SubClip> subs = {};
};

const std::vector<EffectDef>& Defs() {
  using enum KvEffectType;
  // The death puff of bodies throws two small puffs to its sides.
  static const std::vector<SubClip> kSidePuffs = {{"Art/Effect/ImpactDust1", {-0.5f, -0.1f, 0}, true},
                                               {"Art/Effect/ImpactDust1", {0.5f, -0.1f, 0}, false}};
  // A meteor's blast fills its reach: more bursts round the first, dust thrown out at the sides.
  static const std::vector<SubClip> kMeteorBlast = {{"Art/Effect/MeteorExp", {-0.8f, 0.1f, 0}, false},
                                                 {"Art/Effect/MeteorExp", {0.8f, 0.1f, 0}, true},
                                                 {"Art/Effect/MeteorExp", {0, 0.7f, 0}, false},
                                                 {"Art/Effect/ImpactDust1", {-1.3f, -0.2f, 0}, true},
                                                 {"Art/Effect/ImpactDust1", {1.3f, -0.2f, 0}, false}};
  // Who plays them: Hit1 melee and pet hits; PoisonExp1 a body bursting at death; BloodSpurt1 and
  // PoisonSpurt1 hits on enemies; Impact1 a dash into a wall; ImpactDust1 a building's level-up;
  // Hit5 hits of one caster; IceDust1 an icy dash's trail; Heal1 the bonus life; Heal2 selection
  // rewards; DustBig1 the death of bodies. The hero's skills: Meteor1 the falling meteor and
  // MeteorExp its blast, BombExp1 a magic bomb going off, LightningStrike1 the strike's bolt,
  // LightningShield1 the shield's rings, IcePillar1 the pillar.
  static const std::vector<EffectDef> defs = {
      {Hit1},
      {PoisonExp1, Kind::FlashExplosion, 0.6f, 0.1f, 2, Color{0.55f, 1.f, 0.35f, 0.9f}},
      {BloodSpurt1},
      {Impact1},
      {ImpactDust1},
      {PoisonSpurt1},
      {Hit5},
      {IceDust1},
      {Heal1},
      {Heal2},
      {DustBig1, Kind::Animator, 0, 0, 0, Color::White(), kSidePuffs},
      {Meteor1},
      {MeteorExp, Kind::FlashExplosion, 0, 0, 0, Color{1.f, 0.6f, 0.3f, 0.9f}, kMeteorBlast},
      {BombExp1, Kind::FlashExplosion, 0, 0, 0, Color{0.75f, 0.45f, 1.f, 0.9f}},
      {LightningStrike1},
      {LightningShield1},
      {IcePillar1},
  };
  return defs;
}

std::string SheetPath(KvEffectType type) { return "Art/Effect/" + EnumName(type); }

engine::Animator* AddClipPlayer(GameObject* go, const std::string& sheet) {
  auto* renderer = go->AddComponent<engine::SpriteRenderer>();
  renderer->sortingOrder = kSortingOrder;
  auto* animator = go->AddComponent<engine::Animator>();
  animator->setRuntimeAnimatorController(
      engine::AnimatorOverrideController::FromSheet(KvPxEffectAnimator::SharedController(), sheet));
  return animator;
}

// Built inactive: the effect's creation step then runs once the pool activates a finished copy.
GameObject* MakeEffect(const EffectDef& def, engine::Transform* parent) {
  GameObject* go = GameObject::Create(EnumName(def.type), parent);
  go->SetActive(false);
  engine::Animator* animator = AddClipPlayer(go, SheetPath(def.type));
  KvPxEffectAnimator* fx = nullptr;
  if (def.kind == Kind::FlashExplosion) {
    auto* exp = go->AddComponent<KvProjectileExpL>();
    exp->_shakeM = def.shakeM;
    exp->_shakeD = def.shakeD;
    exp->_shakeW = def.shakeW;
    exp->_light = go->AddComponent<engine::Light2D>();
    exp->_light->size = 3;
    exp->_light->castsShadows = false;
    exp->_light->color = KvProjectileExpL::kDark;
    exp->_ligColor = def.flash;
    fx = exp;
  } else {
    fx = go->AddComponent<KvPxEffectAnimator>();
  }
  fx->_effectType = def.type;
  fx->animator = animator;
  for (const SubClip& part : def.subs) {
    GameObject* child = GameObject::Create("Sub", &go->transform());
    child->transform().setLocalPosition(part.at);
    if (part.mirrored) child->transform().setLocalScale({-1, 1, 1});
    auto* sub = child->AddComponent<KvPxEffectAnimator>();
    sub->_effectType = KvEffectType::Sub;
    sub->animator = AddClipPlayer(child, part.sheet);
  }
  return go;
}

}  // namespace

std::string EffectTemplatePath(KvEffectType type) { return "Effect/" + EnumName(type); }

const std::vector<KvEffectType>& EffectTemplateTypes() {
  static const std::vector<KvEffectType> types = [] {
    std::vector<KvEffectType> out;
    for (const EffectDef& def : Defs()) out.push_back(def.type);
    return out;
  }();
  return types;
}

void RegisterEffectTemplates() {
  for (const EffectDef& def : Defs()) {
    const std::string path = EffectTemplatePath(def.type);
    if (engine::Templates::Has(path)) continue;
    engine::Templates::Register(path, [&def](engine::Transform* parent) { return MakeEffect(def, parent); });
  }
}

KvEffectFactory* BuildEffectFactory(engine::Transform* parent) {
  RegisterEffectTemplates();
  GameObject* go = GameObject::Create("EffectFactory", parent);
  go->SetActive(false);
  for (KvEffectType type : EffectTemplateTypes()) GoTemplate::Make(EffectTemplatePath(type), &go->transform());
  auto* factory = go->AddComponent<KvEffectFactory>();
  go->SetActive(true);
  return factory;
}

}  // namespace kv
