/*
 * Assembles projectile prototypes from game objects, colliders, pictures and decorators, and hangs
 * them under one agency per unit type. BuildProjectileAgencies drives it: build functions are
 * registered under template paths, then GoTemplate makes the templates by the same paths. Fixed
 * kinds come from the Defs table, the hero's skill shots from a map that registration fills, so
 * registration has to come before MakeAgency. Builders look up their effects as they run, so the
 * effect factory must be indexed by then or the projectiles get none.
 */
#include "presentation/projectile/ProjectileTemplates.h"

#include <algorithm>
#include <functional>
#include <map>

#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "foundation/json/JsonRecord.h"
#include "foundation/scene/pool/GoTemplate.h"
#include "model/rules/RuleService.h"
#include "presentation/effect/KvEffectFactory.h"
#include "presentation/effect/KvPxEffectAnimator.h"
#include "presentation/projectile/KvProjectileAgency.h"
#include "presentation/projectile/KvProjectileDot.h"
#include "presentation/projectile/KvProjectileGuide.h"
#include "presentation/projectile/KvProjectileHitArea.h"
#include "presentation/projectile/KvProjectileLine.h"
#include "presentation/projectile/KvProjectileMine.h"
#include "presentation/projectile/KvProjectileRay.h"
#include "presentation/projectile/KvPtDcExplode.h"
#include "presentation/projectile/KvPtDcMotion.h"
#include "presentation/projectile/PxLineDrawer.h"
#include "presentation/radar/KvUnitRadar.h"
#include "presentation/unit/KvUnitFactory.h"

namespace kv {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;

constexpr const char* kSheet = "Art/Projectile";
// Over units and drops, under effects.
constexpr int kSortingOrder = 8;
constexpr const char* kGuidePath = "Projectile/Guide";

// The pooled effect template of a type from the Factory scene's effect factory; none before the
// factory is indexed (the template object itself is never fired).
KvPxEffectAnimator* Effect(KvEffectType type) {
  // Factory, effect factory and entry can each be missing, and the cast gives null for a prefab of
  // another class, so a builder has to accept a null result.
  KvUnitFactory* units = KvUnitFactory::instance();
  KvEffectFactory* effects = units ? units->effectFactory() : nullptr;
  if (!effects) return nullptr;
  auto it = effects->prefabs.find(type);
  return it == effects->prefabs.end() ? nullptr : dynamic_cast<KvPxEffectAnimator*>(it->second);
}

// Marks that lie on the ground pass an order of 1, which draws them under the flying pictures at
// 8.
engine::SpriteRenderer* Picture(GameObject* go, const char* sprite, int order = kSortingOrder) {
  auto* r = go->AddComponent<engine::SpriteRenderer>();
  r->sprite = engine::LoadSprite(kSheet, sprite);
  r->sortingOrder = order;
  return r;
}

// The root of a template: inactive, so its components wake in a pooled copy.
GameObject* Root(const char* name, Transform* parent) {
  GameObject* go = GameObject::Create(name, parent);
  go->SetActive(false);
  return go;
}

// A moving trigger: a kinematic body with a circle on the root.
void Trigger(GameObject* go, float radius) {
  // Kinematic, so code moves the body rather than forces. It sits on the root, which carries the
  // flight, and not on the picture, which the decorators shift.
  go->AddComponent<engine::Rigidbody2D>(engine::BodyType2D::Kinematic);
  go->AddComponent<engine::CircleCollider2D>(radius)->setIsTrigger(true);
}

// A template because the fields are set through the concrete kind; it works for any class that has
// these five members.
template <class Kind>
void Common(Kind* prj, int code, float life, KvUnitType target, const char* fire, const char* hit) {
  prj->_code = code;
  prj->_life = life;
  prj->_target = target;
  prj->_fireSound = fire;
  prj->_hitSound = hit;
}

// A line whose picture (drawn pointing up) turns to the flight.
KvProjectileLine* Line(GameObject* go, const char* sprite, float pictureTurn) {
  // Two nested nodes keep two rotations apart: the flight turns Body, while Picture holds the
  // fixed turn that makes up for how the sprite is drawn. With a single node the flight's angle
  // would overwrite that turn. Body is also the part that KvPtDcParabola lifts.
  GameObject* body = GameObject::Create("Body", &go->transform());
  GameObject* pic = GameObject::Create("Picture", &body->transform());
  pic->transform().setLocalRotation(pictureTurn);
  Picture(pic, sprite);
  auto* line = go->AddComponent<KvProjectileLine>();
  line->_core = &body->transform();
  line->_autoAngleTargets = {&body->transform()};
  return line;
}

GameObject* HeroArrow(Transform* parent) {
  GameObject* go = Root("Arrow", parent);
  Trigger(go, 0.15f);
  auto* trail = go->AddComponent<engine::TrailRenderer>();
  trail->time = 0.12f;
  trail->startWidth = 0.08f;
  trail->startColor = Color{0.96f, 0.96f, 0.96f, 0.6f};
  // One below the picture, so the trail is drawn behind the arrow.
  trail->sortingOrder = kSortingOrder - 1;
  // The arrow is drawn pointing right.
  KvProjectileLine* line = Line(go, "arrow", 90);
  Common(line, 0, 0.6f, KvUnitType::Enemy, "shot", "hit");
  // Speed times life bounds the reach: 14 x 0.6 is about 8.4 units.
  line->_speed = 14;
  line->_power = 0.3f;
  line->_hitEffect = Effect(KvEffectType::Hit1);
  return go;
}

GameObject* HeroOrb(Transform* parent) {
  GameObject* go = Root("Orb", parent);
  Trigger(go, 0.2f);
  KvProjectileLine* line = Line(go, "orb", 0);
  Common(line, 1, 3, KvUnitType::Enemy, "shot", "");
  line->_speed = 8;
  // Goes with the parabola below, whose height comes back to 0 exactly at the aimed distance;
  // flying on would take the orb under the ground line.
  line->_flyOnlyToTarget = true;
  auto* arc = go->AddComponent<KvPtDcParabola>();
  // The arc moves only the body, so the root and its trigger stay on the straight ground path.
  arc->core = line->_core;
  GameObject* blast = GameObject::Create("Blast", &go->transform());
  blast->AddComponent<engine::CircleCollider2D>(1.5f)->setIsTrigger(true);
  auto* explode = go->AddComponent<KvPtDcExplode>();
  // The radar sits on the same object as the blast circle, so the wide circle of 1.5 belongs to
  // the explosion and the circle of 0.2 on the root to the flight.
  explode->radar = blast->AddComponent<KvUnitRadar>();
  explode->prefab = Effect(KvEffectType::PoisonExp1);
  explode->shake = KvCamShake::Low;
  explode->power = 0.5f;
  return go;
}

// Also the base of ElementBolt and the object type's only projectile, so a change to its speed,
// size, life, target or sounds reaches all of those unless they set the value again.
GameObject* EnemyBolt(Transform* parent) {
  GameObject* go = Root("Bolt", parent);
  Trigger(go, 0.15f);
  auto* trail = go->AddComponent<engine::TrailRenderer>();
  trail->time = 0.2f;
  trail->startWidth = 0.12f;
  trail->startColor = Color{1, 0.49f, 0.34f, 0.7f};
  trail->sortingOrder = kSortingOrder - 1;
  KvProjectileLine* line = Line(go, "bolt", 0);
  Common(line, 0, 3, KvUnitType::Hero, "shot", "hit");
  line->_speed = 6;
  line->_hitEffect = Effect(KvEffectType::Hit5);
  return go;
}

// A bolt of one element, told apart by its trail.
GameObject* ElementBolt(Transform* parent, int code, Color trailColor, KvEffectType hit) {
  // Starts from a finished bolt and replaces only trail colour, code and hit effect. The
  // components are fetched without a null check, so EnemyBolt must go on putting the trail and the
  // line on its root.
  GameObject* go = EnemyBolt(parent);
  go->GetComponent<engine::TrailRenderer>()->startColor = trailColor;
  auto* line = go->GetComponent<KvProjectileLine>();
  line->_code = code;
  line->_hitEffect = Effect(hit);
  return go;
}

// The crystal's four elements (enemy 698) and the mirror statue's stunning counter-shot (899).
GameObject* CrystalBolt(Transform* parent) { return ElementBolt(parent, 6981, Color{0.96f, 0.9f, 0.55f, 0.7f}, KvEffectType::Hit5); }
GameObject* CrystalCold(Transform* parent) { return ElementBolt(parent, 6982, Color{0.55f, 0.8f, 1, 0.7f}, KvEffectType::IceHit1); }
GameObject* CrystalLightning(Transform* parent) {
  return ElementBolt(parent, 6983, Color{0.8f, 0.75f, 1, 0.8f}, KvEffectType::StaticLightning1);
}
GameObject* CrystalPoison(Transform* parent) { return ElementBolt(parent, 6984, Color{0.5f, 0.9f, 0.4f, 0.7f}, KvEffectType::Hit5); }
GameObject* StunBolt(Transform* parent) {
  GameObject* go = ElementBolt(parent, 10040, Color{0.8f, 0.75f, 1, 0.8f}, KvEffectType::StaticLightning1);
  // Overrides the speed of 6 inherited from EnemyBolt.
  go->GetComponent<KvProjectileLine>()->_speed = 9;
  return go;
}

// The enemies' skill shots, at 10000 + the skill code, and the four-kind volley of skill 37.
GameObject* SkillFireBolt(Transform* parent, int code) {
  // This and the next four builders fix the colour and effect of an element and leave the code
  // open, so that several skills can share one look.
  return ElementBolt(parent, code, Color{1, 0.55f, 0.2f, 0.8f}, KvEffectType::FireExp1);
}
GameObject* SkillColdBolt(Transform* parent, int code) {
  return ElementBolt(parent, code, Color{0.55f, 0.8f, 1, 0.8f}, KvEffectType::IceHit1);
}
GameObject* SkillPoisonBolt(Transform* parent, int code) {
  return ElementBolt(parent, code, Color{0.5f, 0.9f, 0.4f, 0.8f}, KvEffectType::PoisonExp1);
}
GameObject* SkillLightningBolt(Transform* parent, int code) {
  return ElementBolt(parent, code, Color{0.8f, 0.75f, 1, 0.8f}, KvEffectType::StaticLightning1);
}
GameObject* SkillPlainBolt(Transform* parent, int code) {
  return ElementBolt(parent, code, Color{0.96f, 0.9f, 0.55f, 0.7f}, KvEffectType::Hit5);
}
// Def::build takes a parent and nothing else, so each code needs a small function of its own. The
// number here has to agree with the one in Defs and with the enemy list in
// ProjectileTemplateCodes: the first goes into the projectile, the others into its path.
GameObject* Skill11(Transform* p) { return SkillPlainBolt(p, 10011); }
GameObject* Skill13(Transform* p) { return SkillColdBolt(p, 10013); }
GameObject* Skill21(Transform* p) { return SkillFireBolt(p, 10021); }
GameObject* Skill27(Transform* p) { return SkillPoisonBolt(p, 10027); }
GameObject* Skill31(Transform* p) {
  GameObject* go = SkillFireBolt(p, 10031);
  go->GetComponent<KvProjectileLine>()->_speed = 9;
  return go;
}
GameObject* Skill41(Transform* p) { return SkillPlainBolt(p, 10041); }
GameObject* Skill42(Transform* p) { return SkillFireBolt(p, 10042); }
GameObject* Skill43(Transform* p) { return SkillColdBolt(p, 10043); }
// Volley codes are 10037 with the digit of the kind appended: 10037 x 10 + 1 = 100371.
GameObject* Volley1(Transform* p) { return SkillPlainBolt(p, 100371); }
GameObject* Volley2(Transform* p) { return SkillColdBolt(p, 100372); }
GameObject* Volley3(Transform* p) { return SkillLightningBolt(p, 100373); }
GameObject* Volley4(Transform* p) { return SkillPoisonBolt(p, 100374); }

// EnemyBurst and SkillSlam start from this object and change it, so they inherit the mark, the
// radar child and the target, and they rely on the hit area being on the root.
GameObject* EnemyStrike(Transform* parent) {
  GameObject* go = Root("Strike", parent);
  auto* area = go->AddComponent<KvProjectileHitArea>();
  Common(area, 1, 1, KvUnitType::Hero, "", "boom");
  GameObject* mark = GameObject::Create("Mark", &go->transform());
  Picture(mark, "mark", 1);
  area->_core = &mark->transform();
  GameObject* radar = GameObject::Create("Radar", &go->transform());
  radar->AddComponent<engine::CircleCollider2D>(1.f)->setIsTrigger(true);
  area->radar = radar;
  area->power = 0.8f;
  area->fireShake = KvCamShake::Low;
  area->hitEffects = {Effect(KvEffectType::ImpactDust1)};
  // Effect may have returned null; erasing such entries keeps the list free of null pointers,
  // leaving it empty when the template is missing.
  area->hitEffects.erase(std::remove(area->hitEffects.begin(), area->hitEffects.end(), nullptr), area->hitEffects.end());
  return go;
}

GameObject* EnemyMine(Transform* parent) {
  GameObject* go = Root("Mine", parent);
  Picture(go, "mine_0", 1);
  auto* animator = go->AddComponent<engine::Animator>();
  // Reuses the controller shared with the pixel effects, through an override made for the
  // projectile sheet, so the shared controller itself is not edited for the mine.
  animator->setRuntimeAnimatorController(
      engine::AnimatorOverrideController::FromSheet(KvPxEffectAnimator::SharedController(), kSheet));
  auto* mine = go->AddComponent<KvProjectileMine>();
  Common(mine, 2, 6, KvUnitType::Hero, "", "boom");
  // The mine has no separate body node: its picture is on the root, so the root serves as the
  // core.
  mine->_core = &go->transform();
  mine->animator = animator;
  GameObject* radar = GameObject::Create("Radar", &go->transform());
  radar->AddComponent<engine::CircleCollider2D>(0.4f)->setIsTrigger(true);
  mine->radar = radar;
  mine->hitEffect = Effect(KvEffectType::ImpactDust1);
  return go;
}

GameObject* EnemyRay(Transform* parent) {
  GameObject* go = Root("Ray", parent);
  GameObject* anchor = GameObject::Create("Anchor", &go->transform());
  anchor->AddComponent<engine::Rigidbody2D>(engine::BodyType2D::Kinematic);
  // The box is 4 long and its centre lies 2 up, so it covers 0 to 4 from the anchor. Turning the
  // anchor therefore swings the beam about its near end and not about its middle. Size and offset
  // have to change together: a length of 6 needs an offset of 3.
  auto* box = anchor->AddComponent<engine::BoxCollider2D>(engine::Vec2{0.5f, 4});
  box->setIsTrigger(true);
  box->setOffset({0, 2});
  auto* ray = go->AddComponent<KvProjectileRay>();
  Common(ray, 3, 1, KvUnitType::Hero, "shot", "");
  ray->anchor = &anchor->transform();
  // The picture is on the anchor too, so it turns together with the trigger box.
  ray->rayRenderer = Picture(anchor, "beam");
  ray->hitEffect = Effect(KvEffectType::Hit5);
  return go;
}

// Enemy 620 goes off where it stood: a blast at once, no flight.
GameObject* EnemyBurst(Transform* parent) {
  // Keeps the strike's mark and its radar circle of 1, and replaces the timing, power, shake and
  // effects.
  GameObject* go = EnemyStrike(parent);
  auto* area = go->GetComponent<KvProjectileHitArea>();
  area->_code = 620;
  area->_life = 0.6f;
  area->fireAt = 0.05f;
  area->power = 3;
  area->fireShake = KvCamShake::High;
  area->prjEffect = Effect(KvEffectType::BombExp1);
  // Drops the dust inherited from EnemyStrike, leaving the explosion in prjEffect as the burst's
  // only effect.
  area->hitEffects.clear();
  return go;
}

// Skill 12's landing and skill 32's blow: a wide blast where it lands, at once.
GameObject* SkillSlam(Transform* parent, int code, float radius, float power) {
  // Unlike EnemyBurst, this leaves the inherited hit effects in place, so the dust of the strike
  // comes on top of the big one in prjEffect.
  GameObject* go = EnemyStrike(parent);
  auto* area = go->GetComponent<KvProjectileHitArea>();
  area->_code = code;
  area->_life = 0.6f;
  area->fireAt = 0.05f;
  area->power = power;
  area->fireShake = KvCamShake::High;
  area->prjEffect = Effect(KvEffectType::DustBig1);
  // Resizes the inherited circle, which EnemyStrike made with a radius of 1; a second collider
  // would leave the old one active beside it.
  area->radar->GetComponent<engine::CircleCollider2D>()->setRadius(radius);
  return go;
}
GameObject* Skill12(Transform* p) { return SkillSlam(p, 10012, 1.6f, 3); }
GameObject* Skill32(Transform* p) { return SkillSlam(p, 10032, 1.f, 1); }

GameObject* EnemyField(Transform* parent) {
  GameObject* go = Root("Field", parent);
  Picture(go, "field", 1);
  auto* dot = go->AddComponent<KvProjectileDot>();
  Common(dot, 4, 3, KvUnitType::Hero, "", "");
  GameObject* radar = GameObject::Create("Radar", &go->transform());
  radar->AddComponent<engine::CircleCollider2D>(1.f)->setIsTrigger(true);
  // This kind takes the KvUnitRadar component itself, whereas the hit areas and the mine are given
  // the radar's game object and get no such component here.
  dot->radar = radar->AddComponent<KvUnitRadar>();
  return go;
}

// The effects of a list that have a template.
std::vector<KvPxEffectAnimator*> Effects(std::initializer_list<KvEffectType> types) {
  // Leaves out missing templates as it goes, so the result may be shorter than the list asked for,
  // or empty, but holds no null pointers.
  std::vector<KvPxEffectAnimator*> out;
  for (KvEffectType type : types)
    if (KvPxEffectAnimator* fx = Effect(type)) out.push_back(fx);
  return out;
}

// The hero's skill projectiles, one per skill code of the kinds that shoot, at 10000 + the code. An
// area skill plays its effect at once and strikes fireAt seconds later: the meteor when it has
// fallen, the lightning strike and the ice pillar nearly at once, the shield for as long as its rings
// crackle round the hero.
KvProjectileHitArea* SkillArea(GameObject* go, int code, float life, float fireAt, float radius, float power,
                               KvEffectType effect, const char* fire, const char* hit) {
  auto* area = go->AddComponent<KvProjectileHitArea>();
  Common(area, code, life, KvUnitType::Enemy, fire, hit);
  // The root is only the default core; a builder with a visible mark, such as HeroMeteor, replaces
  // it after this call.
  area->_core = &go->transform();
  GameObject* radar = GameObject::Create("Radar", &go->transform());
  radar->AddComponent<engine::CircleCollider2D>(radius)->setIsTrigger(true);
  area->radar = radar;
  area->fireAt = fireAt;
  area->power = power;
  area->prjEffect = Effect(effect);
  return area;
}

GameObject* HeroMeteor(Transform* parent, int code) {
  GameObject* go = Root("Meteor", parent);
  GameObject* aim = GameObject::Create("Aim", &go->transform());
  Picture(aim, "aim", 1);
  // The strike at 0.5 falls well inside the life of 1.2, leaving 0.7 for what follows the impact.
  // A fireAt beyond the life would leave no time for the strike.
  KvProjectileHitArea* area = SkillArea(go, code, 1.2f, 0.5f, 1.5f, 4, KvEffectType::Meteor1, "whoosh", "boom");
  area->_core = &aim->transform();
  area->hitEffects = Effects({KvEffectType::MeteorExp});
  return go;
}

GameObject* HeroLightningStrike(Transform* parent, int code) {
  GameObject* go = Root("LightningStrike", parent);
  SkillArea(go, code, 0.6f, 0.1f, 1.f, 3, KvEffectType::LightningStrike1, "", "zap");
  return go;
}

GameObject* HeroLightningShield(Transform* parent, int code) {
  GameObject* go = Root("LightningShield", parent);
  // The strike begins at 0.1 and the radar stays on for 1.4, so it ends at 1.5, just within the
  // life of 1.6. Whoever changes one of the three has to keep that sum below the life.
  KvProjectileHitArea* area = SkillArea(go, code, 1.6f, 0.1f, 1.5f, 1, KvEffectType::LightningShield1, "zap", "");
  // Enemies that come near while the rings crackle are struck too.
  area->radarDuration = 1.4f;
  return go;
}

GameObject* HeroIcePillar(Transform* parent, int code) {
  GameObject* go = Root("IcePillar", parent);
  SkillArea(go, code, 0.8f, 0.25f, 1.f, 1, KvEffectType::IcePillar1, "", "ice");
  return go;
}

// A bomb lobbed over everything in its way (no trigger of its own) that goes off where it lands.
GameObject* HeroMagicBomb(Transform* parent, int code) {
  GameObject* go = Root("MagicBomb", parent);
  KvProjectileLine* line = Line(go, "bomb", 0);
  Common(line, code, 3, KvUnitType::Enemy, "whoosh", "");
  line->_speed = 6;
  line->_flyOnlyToTarget = true;
  auto* arc = go->AddComponent<KvPtDcParabola>();
  arc->core = line->_core;
  // Steeper than the default of 30: over a distance of 4 the curve passes its middle at a height
  // of 2 x sin 45, about 1.41, instead of 1.
  arc->theta = 45;
  // The blast's own body keeps what it touches from the flight, which would end the bomb there.
  GameObject* blast = GameObject::Create("Blast", &go->transform());
  blast->AddComponent<engine::Rigidbody2D>(engine::BodyType2D::Kinematic);
  blast->AddComponent<engine::CircleCollider2D>(1.2f)->setIsTrigger(true);
  auto* explode = go->AddComponent<KvPtDcExplode>();
  explode->radar = blast->AddComponent<KvUnitRadar>();
  explode->prefab = Effect(KvEffectType::BombExp1);
  explode->shake = KvCamShake::High;
  explode->power = 3;
  return go;
}

using SkillBuild = GameObject* (*)(Transform*, int);

// The one place that decides which skill kinds shoot. ReadSkillCodes drops the kinds that give
// null here, so the builders picked during registration are not null. A new shooting kind needs a
// case here and no entry in Defs.
SkillBuild SkillBuilder(KvSkillType type) {
  switch (type) {
    case KvSkillType::Meteor: return HeroMeteor;
    case KvSkillType::MagicBomb: return HeroMagicBomb;
    case KvSkillType::LightningStrike: return HeroLightningStrike;
    case KvSkillType::LightningShield: return HeroLightningShield;
    case KvSkillType::IcePillar: return HeroIcePillar;
    default: return nullptr;
  }
}

// The projectile codes of the skill table's shooting skills with their kinds, read when the
// templates are registered (the table is content: any code may be such a skill).
std::map<int, KvSkillType>& SkillCodes() {
  // A function-local static is created on first use, so it does not depend on the initialisation
  // order of other globals. The map holds one kind per code and is walked in ascending order.
  static std::map<int, KvSkillType> codes;
  return codes;
}

void ReadSkillCodes() {
  // Cleared first, so a repeated registration reflects the table as it is now and keeps no codes
  // of removed skills.
  SkillCodes().clear();
  RuleService rules;
  // A table that fails to load counts as empty and leaves the hero with the two fixed projectiles.
  // Of two rows with the same code the first wins, since emplace does not overwrite. value_or
  // returns the rows by value and the loop keeps that result alive, so nothing refers to the
  // temporary optional.
  for (const RuleSkill& row : rules.LoadLocalRule<RuleSkill>("Skill").value_or(std::vector<RuleSkill>{}))
    if (SkillBuilder(row.type)) SkillCodes().emplace(KvProjectileAgency::kSkillBase + row.code, row.type);
}

GameObject* Guide(Transform* parent) {
  GameObject* go = Root("Guide", parent);
  auto* rd = go->AddComponent<engine::MeshRenderer>();
  // Cloned because the texture is set next; on the original it would change whatever else uses the
  // Line material.
  auto material = engine::Material::Sprite("Line")->Clone();
  material->mainTexture = PxLineDrawer::AtlasTexture();
  rd->setSharedMaterial(material);
  rd->sortingOrder = kSortingOrder;
  auto* line = go->AddComponent<PxLineDrawer>();
  line->_color = Color{0.69f, 0.24f, 0.33f, 1};
  auto* guide = go->AddComponent<KvProjectileGuide>();
  guide->line = line;
  return go;
}

struct Def {
  KvUnitType type;
  int code;
  GameObject* (*build)(Transform*);
};

// Type and code together are the key, so code 1 can be an orb for the hero and a strike for an
// enemy. A new entry also has to be added by hand to the lists in ProjectileTemplateCodes, or
// callers that go by those lists will miss it.
const std::vector<Def>& Defs() {
  static const std::vector<Def> defs = {
      {KvUnitType::Hero, 0, HeroArrow},   {KvUnitType::Hero, 1, HeroOrb},       {KvUnitType::Enemy, 0, EnemyBolt},
      {KvUnitType::Enemy, 1, EnemyStrike}, {KvUnitType::Enemy, 2, EnemyMine},   {KvUnitType::Enemy, 3, EnemyRay},
      {KvUnitType::Enemy, 4, EnemyField},  {KvUnitType::Enemy, 620, EnemyBurst},
      {KvUnitType::Enemy, 6981, CrystalBolt}, {KvUnitType::Enemy, 6982, CrystalCold},
      {KvUnitType::Enemy, 6983, CrystalLightning}, {KvUnitType::Enemy, 6984, CrystalPoison},
      {KvUnitType::Enemy, 10040, StunBolt},
      {KvUnitType::Enemy, 10011, Skill11}, {KvUnitType::Enemy, 10012, Skill12}, {KvUnitType::Enemy, 10013, Skill13},
      {KvUnitType::Enemy, 10021, Skill21}, {KvUnitType::Enemy, 10027, Skill27}, {KvUnitType::Enemy, 10031, Skill31},
      {KvUnitType::Enemy, 10032, Skill32}, {KvUnitType::Enemy, 10041, Skill41}, {KvUnitType::Enemy, 10042, Skill42},
      {KvUnitType::Enemy, 10043, Skill43}, {KvUnitType::Enemy, 100371, Volley1}, {KvUnitType::Enemy, 100372, Volley2},
      {KvUnitType::Enemy, 100373, Volley3}, {KvUnitType::Enemy, 100374, Volley4},
      // No object attack shoots yet; the agency answers every code with the plain bolt.
      {KvUnitType::Object, 0, EnemyBolt},
  };
  return defs;
}

KvProjectileAgency* MakeAgency(KvUnitType type, Transform* parent, KvProjectileGuide* guide) {
  GameObject* go = GameObject::Create(EnumName(type) + "ProjectileAgency", parent);
  // Kept inactive until the templates are made and the agency's fields are set, so that the agency
  // wakes with its unit type, guide and children in place.
  go->SetActive(false);
  for (const Def& def : Defs())
    if (def.type == type) GoTemplate::Make(ProjectileTemplatePath(type, def.code), &go->transform());
  if (type == KvUnitType::Hero)
    for (const auto& [code, kind] : SkillCodes()) GoTemplate::Make(ProjectileTemplatePath(type, code), &go->transform());
  auto* agency = go->AddComponent<KvProjectileAgency>();
  agency->unitType = type;
  agency->_guidePrefab = guide;
  go->SetActive(true);
  return agency;
}

}  // namespace

// Registration and making both build their paths here, so the two cannot drift apart. An enemy's
// code 620 gives Projectile/Enemy/620.
std::string ProjectileTemplatePath(KvUnitType type, int code) {
  return "Projectile/" + EnumName(type) + "/" + std::to_string(code);
}

const std::vector<int>& ProjectileTemplateCodes(KvUnitType type) {
  static std::vector<int> hero;
  static const std::vector<int> enemy = {0,     1,     2,     3,     4,     620,   6981,   6982,   6983,   6984,  10040,
                                         10011, 10012, 10013, 10021, 10027, 10031, 10032,  10041,  10042,  10043,
                                         100371, 100372, 100373, 100374},
                                object = {0}, none;
  // Filled anew on each call, whatever type is asked for, because the skill codes can change with
  // the table. The caller gets a reference to this same vector, so a later call invalidates
  // iterators into it. Before the first registration it holds only 0 and 1.
  hero = {0, 1};
  for (const auto& [code, kind] : SkillCodes()) hero.push_back(code);
  if (type == KvUnitType::Object) return object;
  return type == KvUnitType::Hero ? hero : type == KvUnitType::Enemy ? enemy : none;
}

void RegisterProjectileTemplates() {
  for (const Def& def : Defs()) {
    const std::string path = ProjectileTemplatePath(def.type, def.code);
    // The check allows repeated calls: a path that is already registered keeps its first builder.
    if (!engine::Templates::Has(path)) engine::Templates::Register(path, def.build);
  }
  // Has to come before the loop below, which registers one path for each code found.
  ReadSkillCodes();
  for (const auto& [code, kind] : SkillCodes()) {
    const std::string path = ProjectileTemplatePath(KvUnitType::Hero, code);
    // Fetched outside the lambda, which then captures the function pointer and the code by value.
    // It may run long after this loop, when the map may have been cleared and refilled, so it must
    // not refer to the map's entries.
    SkillBuild build = SkillBuilder(kind);
    if (!engine::Templates::Has(path))
      engine::Templates::Register(path, [build, code](Transform* parent) { return build(parent, code); });
  }
  if (!engine::Templates::Has(kGuidePath)) engine::Templates::Register(kGuidePath, Guide);
}

std::vector<KvProjectileAgency*> BuildProjectileAgencies(Transform* parent) {
  RegisterProjectileTemplates();
  GameObject* holder = GameObject::Create("Guides", parent);
  // The holder is inactive, so the guide template under it does not run as a live object in the
  // scene.
  holder->SetActive(false);
  GoTemplate* guideTemplate = GoTemplate::Make(kGuidePath, &holder->transform());
  // One guide template serves all three agencies; if it cannot be made, they get a null guide and
  // are still built.
  auto* guide = guideTemplate ? guideTemplate->gameObject().GetComponent<KvProjectileGuide>() : nullptr;
  // The order is fixed as hero, enemy, object, so a caller that picks by index depends on it.
  return {MakeAgency(KvUnitType::Hero, parent, guide), MakeAgency(KvUnitType::Enemy, parent, guide),
          MakeAgency(KvUnitType::Object, parent, guide)};
}

}  // namespace kv
