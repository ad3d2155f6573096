#include "presentation/factory/UnitTemplates.h"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Light2D.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "foundation/json/JsonRecord.h"
#include "foundation/scene/pool/GoTemplate.h"
#include "model/rules/RuleService.h"
#include "presentation/factory/BodyDecorators.h"
#include "presentation/factory/UnitLooks.h"
#include "presentation/radar/KvUnitRadar.h"
#include "presentation/unit/KvUnitActorCore.h"
#include "presentation/unit/KvUnitActorCoreAnimator.h"
#include "presentation/unit/KvUnitFactory.h"
#include "presentation/unit/KvUnitWiggleLight.h"

namespace kv {

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// Bodies sort among themselves at one order by their height on screen (the camera's sort axis),
// above the area's six tile layers (-100 to -95) and under the effects (10).
constexpr int kBodySortingOrder = 0;
constexpr float kRadarRange = 4;
// A unit is caught once its collider reaches this close to a trap's middle.
constexpr float kTrapReach = 0.4f;
// The hero's and an NPC's reach round their feet (the tables give the other kinds' radius).
constexpr float kHeroRadius = 0.5f;
constexpr float kNpcRadius = 0.35f;

// The opaque part of a figure's idle frame in world units round the sprite's pivot, before scaling,
// and its middle: the opaque pixel nearest the centre of that box (an open shed or a ring has none at
// the centre itself), where hits and effects meet the body.
struct Figure {
  float left = -0.5f, right = 0.5f, bottom = 0, top = 1;
  Vec2 middle{0, 0.5f};
  float midY() const { return (bottom + top) / 2; }
  Figure Scaled(float s) const { return {left * s, right * s, bottom * s, top * s, middle * s}; }
};

Figure FigureOf(const engine::SpritePtr& sprite) {
  Figure f;
  SDL_Surface* pixels = sprite && sprite->texture ? sprite->texture->surface() : nullptr;
  if (!pixels) return f;
  const int x0 = static_cast<int>(sprite->rect.x), y0 = static_cast<int>(sprite->rect.y);
  const int w = static_cast<int>(sprite->rect.width), h = static_cast<int>(sprite->rect.height);
  // Rows count from the bottom.
  auto opaque = [&](int x, int row) {
    const auto* line = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels->pixels) +
                                                         (y0 + h - 1 - row) * pixels->pitch);
    return (line[x0 + x] >> 24) != 0;
  };
  int minX = w, maxX = -1, minRow = h, maxRow = -1;
  for (int row = 0; row < h; ++row)
    for (int x = 0; x < w; ++x)
      if (opaque(x, row)) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minRow = std::min(minRow, row);
        maxRow = std::max(maxRow, row);
      }
  if (maxX < 0) return f;
  const float cx = (minX + maxX + 1) / 2.f, cy = (minRow + maxRow + 1) / 2.f;
  float best = -1;
  Vec2 middle;
  for (int row = minRow; row <= maxRow; ++row)
    for (int x = minX; x <= maxX; ++x) {
      if (!opaque(x, row)) continue;
      const float dx = x + 0.5f - cx, dy = row + 0.5f - cy, d = dx * dx + dy * dy;
      if (best < 0 || d < best) {
        best = d;
        middle = {x + 0.5f, row + 0.5f};
      }
    }
  const float ppu = sprite->pixelsPerUnit, px = sprite->pivot.x * w, py = sprite->pivot.y * h;
  return {(minX - px) / ppu, (maxX + 1 - px) / ppu, (minRow - py) / ppu, (maxRow + 1 - py) / ppu,
          {(middle.x - px) / ppu, (middle.y - py) / ppu}};
}

struct Anchor {
  std::string name;
  Vec2 at;
};

enum class Shape { None, Circle, Box };

// Everything a body template builds, worked out once when it is registered.
struct BodySpec {
  int code = 0;
  KvUnitColliderType colliderType = KvUnitColliderType::None;
  KvUnitMoveMode moveMode = KvUnitMoveMode::Normal;
  KvEffectType deadEffect = KvEffectType::None;
  std::string deadSound;
  std::string sheet, stanceSheet;
  float scale = 1;
  Vec2 spriteAt;
  Shape shape = Shape::None;
  float radius = 0;
  Vec2 box;
  Vec2 colliderAt;
  bool radar = false, light = false;
  float radarRange = kRadarRange;
  Vec2 radarAt;
  std::vector<Anchor> anchors;
};

GameObject* Child(const std::string& name, GameObject* parent, Vec2 at) {
  GameObject* go = GameObject::Create(name, &parent->transform());
  go->transform().setLocalPosition({at.x, at.y, 0});
  return go;
}

Figure SheetFigure(const std::string& sheet, float scale);

GameObject* MakeBody(const BodySpec& s, engine::Transform* parent) {
  GameObject* root = GameObject::Create(std::to_string(s.code), parent);
  root->SetActive(false);
  auto* core = root->AddComponent<KvUnitActorCore>();
  core->_code = s.code;
  core->_moveMode = s.moveMode;
  core->_deadEffect = s.deadEffect;
  core->_deadSound = s.deadSound;
  core->_colliderType = s.colliderType;

  // The hero's target marker frames the idle figure.
  if (!s.sheet.empty()) {
    const Figure f = SheetFigure(s.sheet, s.scale);
    core->targetAnchor = {s.spriteAt.x + (f.left + f.right) / 2, s.spriteAt.y + f.midY()};
    core->targetSize = {f.right - f.left, f.top - f.bottom};
  }

  GameObject* figure = Child("Sprite", root, s.spriteAt);
  figure->transform().setLocalScale({s.scale, s.scale, 1});
  auto* renderer = figure->AddComponent<engine::SpriteRenderer>();
  renderer->setSharedMaterial(engine::Material::Unit());
  renderer->sortingOrder = kBodySortingOrder;
  if (!s.sheet.empty()) {
    core->_overrideController = BodyClipSet(s.sheet);
    core->_controllers.push_back(core->_overrideController);
    if (!s.stanceSheet.empty()) core->_controllers.push_back(BodyClipSet(s.stanceSheet));
    if (engine::ClipPtr idle = (*core->_overrideController)["Idle"]; idle && !idle->frames.empty())
      renderer->sprite = idle->frames.front();
    auto* animator = figure->AddComponent<engine::Animator>();
    animator->target = renderer;
    animator->setRuntimeAnimatorController(core->_overrideController);
    figure->AddComponent<KvUnitActorCoreAnimator>();
  }

  for (const Anchor& a : s.anchors) Child(a.name, root, a.at);

  if (s.shape == Shape::Circle) {
    auto* circle = root->AddComponent<engine::CircleCollider2D>(s.radius);
    circle->setIsTrigger(true);
    circle->setOffset(s.colliderAt);
  } else if (s.shape == Shape::Box) {
    auto* box = root->AddComponent<engine::BoxCollider2D>(s.box);
    box->setIsTrigger(true);
    box->setOffset(s.colliderAt);
  }
  if (s.radar) {
    GameObject* radar = Child("Radar", root, s.radarAt);
    radar->AddComponent<engine::CircleCollider2D>(s.radarRange)->setIsTrigger(true);
    radar->AddComponent<KvUnitRadar>();
  }
  if (s.light) {
    // The light the hero carries through dark floors; it flickers and grows as the area darkens.
    GameObject* go = Child("Light", root, {0, s.anchors.front().at.y});
    auto* light = go->AddComponent<engine::Light2D>();
    light->size = 3.5f;
    light->innerRadius = 0.5f;
    light->color = {1, 0.92f, 0.78f, 0.85f};
    go->AddComponent<KvUnitWiggleLight>();
  }
  return root;
}

// The idle figure of a sheet, scaled.
Figure SheetFigure(const std::string& sheet, float scale) {
  auto set = BodyClipSet(sheet);
  engine::ClipPtr idle = (*set)["Idle"];
  return FigureOf(idle && !idle->frames.empty() ? idle->frames.front() : nullptr).Scaled(scale);
}

// A unit that moves stands at its feet; its collider circles the figure.
BodySpec UnitSpec(int code, const std::string& sheet, float scale, float radius, KvUnitColliderType type) {
  BodySpec s;
  s.code = code;
  s.sheet = sheet;
  s.scale = scale;
  s.colliderType = type;
  s.shape = Shape::Circle;
  s.radius = radius;
  const Figure f = SheetFigure(sheet, scale);
  s.colliderAt = {0, f.midY()};
  s.anchors = {{"Body", f.middle}, {"AnchorBalloon", {0, f.top + 0.3f}}};
  return s;
}

// Objects, resources and buildings are centred on their footprint and never turn.
BodySpec PlacedSpec(int code, const std::string& sheet, Vec2 footprint, float scale, KvUnitColliderType type) {
  BodySpec s;
  s.code = code;
  s.sheet = sheet;
  s.scale = scale;
  s.colliderType = type;
  s.moveMode = KvUnitMoveMode::Rooted;
  s.spriteAt = {0, -footprint.y / 2};
  s.shape = Shape::Box;
  s.box = footprint;
  const Figure f = SheetFigure(sheet, scale);
  s.anchors = {{"Body", s.spriteAt + f.middle}, {"AnchorBalloon", {0, s.spriteAt.y + f.top + 0.3f}}};
  return s;
}

BodySpec HeroSpec(int code) {
  BodySpec s = UnitSpec(code, BodySheet(KvUnitType::Hero, code), 1, kHeroRadius, KvUnitColliderType::HeroCore);
  const Figure f = SheetFigure(s.sheet, 1);
  s.anchors.push_back({"Front", {f.right + 0.3f, 0}});
  s.anchors.push_back({"MeleeFx", {f.right + 0.1f, f.midY()}});
  s.anchors.push_back({"Projectile", {f.right, f.midY()}});
  s.radar = true;
  s.light = true;
  return s;
}

// Enemies that never walk stand settled: they still turn to face the hero.
bool Stands(KvEnemyAIPattern ai) {
  using enum KvEnemyAIPattern;
  return ai == Hold || ai == BossHold || ai == Cannon || ai == Mole || ai == Spawn;
}

BodySpec EnemySpec(const RuleEnemy& row) {
  const EnemyLook look = EnemyLookOf(row.code);
  BodySpec s = UnitSpec(row.code, BodySheet(KvUnitType::Enemy, row.code), look.scale, row.radius,
                        KvUnitColliderType::EnemyCore);
  s.stanceSheet = look.stanceSheet;
  s.moveMode = Stands(row.ai) ? KvUnitMoveMode::Settled : KvUnitMoveMode::Normal;
  s.deadEffect = KvEffectType::DustBig1;
  s.deadSound = look.deadSound;
  s.radar = true;
  const Figure f = SheetFigure(s.sheet, look.scale);
  s.anchors.push_back({"Spawn", {f.right + 0.15f, 0.05f}});
  s.anchors.push_back({"MeleeFx", {f.right, f.midY()}});
  if (look.projectiles.empty()) {
    s.anchors.push_back({"Projectile", {f.right - 0.05f, f.bottom + (f.top - f.bottom) * 0.6f}});
  } else {
    for (size_t i = 0; i < look.projectiles.size(); ++i)
      s.anchors.push_back({i ? "Projectile" + std::to_string(i) : "Projectile", look.projectiles[i] * look.scale});
  }
  return s;
}

BodySpec PetSpec(const RulePet& row) {
  BodySpec s = UnitSpec(row.code, BodySheet(KvUnitType::Pet, row.code), 1, row.radius, KvUnitColliderType::PetCore);
  const Figure f = SheetFigure(s.sheet, 1);
  s.anchors.push_back({"MeleeFx", {f.right, f.midY()}});
  s.radar = true;
  return s;
}

BodySpec NpcSpec(const RuleNpc& row) {
  BodySpec s = UnitSpec(row.code, BodySheet(KvUnitType::Npc, row.code), 1, kNpcRadius, KvUnitColliderType::NpcCore);
  s.radar = true;
  return s;
}

BodySpec ObjectSpec(const RuleObject& row) {
  const Vec2 footprint{static_cast<float>(std::max(row.width, 1)), static_cast<float>(std::max(row.height, 1))};
  BodySpec s = PlacedSpec(row.code, BodySheet(KvUnitType::Object, row.code), footprint, 1, KvUnitColliderType::ObjectCore);
  // The hero stands at "Gate" to use the object; coming through a gate it walks in to "Front".
  s.anchors.push_back({"Gate", {0, -footprint.y / 2 - 0.4f}});
  using enum KvObjectType;
  if (row.type == Gate || row.type == Waypoint || row.type == Portal)
    s.anchors.push_back({"Front", {0, -footprint.y / 2 - 1.2f}});
  s.radar = true;
  if (row.type == Trap) {
    // Plates are drawn from their foot, blades round their middle: either way the figure stands on
    // its cell, not half a cell below it.
    const float lift = -SheetFigure(s.sheet, 1).bottom;
    s.spriteAt.y += lift;
    for (Anchor& a : s.anchors)
      if (a.name == "Body" || a.name == "AnchorBalloon") a.at.y += lift;
    // A trap's radar is what it hurts: the plate or blade itself, round the figure's middle.
    s.radarRange = kTrapReach;
    s.radarAt = s.anchors.front().at;
  }
  return s;
}

BodySpec ResourceSpec(const RuleResource& row) {
  // The big bomb is the bomb drawn larger.
  const float scale = row.code == 222 ? 1.25f : 1;
  return PlacedSpec(row.code, BodySheet(KvUnitType::Resource, row.code), {1, 1}, scale, KvUnitColliderType::ResourceCore);
}

BodySpec BuildingSpec(const RuleBuilding& row) {
  const Vec2 footprint{static_cast<float>(std::max(row.width, 1)), static_cast<float>(std::max(row.height, 1))};
  BodySpec s = PlacedSpec(row.code, BodySheet(KvUnitType::Building, row.code), footprint, 1, KvUnitColliderType::Building);
  s.anchors.push_back({"Gate", {row.gateX, row.gateY}});
  s.anchors.push_back({"Front", {row.gateX, row.gateY - 0.8f}});
  return s;
}

// A ground drop shows the icon its actor gives it; nothing of its own to animate or to hit.
BodySpec DropSpec() {
  BodySpec s;
  s.moveMode = KvUnitMoveMode::Rooted;
  s.anchors = {{"Body", {0, 0.25f}}};
  return s;
}

template <class Row>
std::vector<Row> Table(const char* name) {
  RuleService rules;
  return rules.LoadLocalRule<Row>(name).value_or(std::vector<Row>{});
}

// The bodies of a kind, by code, in table order.
std::vector<BodySpec> Specs(KvUnitType type) {
  std::vector<BodySpec> out;
  switch (type) {
    case KvUnitType::Hero:
      for (const RuleHeroStat& row : Table<RuleHeroStat>("HeroStat")) out.push_back(HeroSpec(row.code));
      break;
    case KvUnitType::Enemy:
      for (const RuleEnemy& row : Table<RuleEnemy>("Enemy")) out.push_back(EnemySpec(row));
      break;
    case KvUnitType::Pet:
      for (const RulePet& row : Table<RulePet>("Pet")) out.push_back(PetSpec(row));
      break;
    case KvUnitType::Npc:
      for (const RuleNpc& row : Table<RuleNpc>("Npc")) out.push_back(NpcSpec(row));
      break;
    case KvUnitType::Object:
      for (const RuleObject& row : Table<RuleObject>("Object")) out.push_back(ObjectSpec(row));
      break;
    case KvUnitType::Resource:
      for (const RuleResource& row : Table<RuleResource>("Resource")) out.push_back(ResourceSpec(row));
      break;
    case KvUnitType::Building:
      for (const RuleBuilding& row : Table<RuleBuilding>("Building")) out.push_back(BuildingSpec(row));
      break;
    case KvUnitType::DropItem:
    case KvUnitType::DropMaterial: out.push_back(DropSpec()); break;
    default: break;
  }
  return out;
}

constexpr KvUnitType kKinds[] = {KvUnitType::Hero,     KvUnitType::Pet,      KvUnitType::Enemy,
                                 KvUnitType::Npc,      KvUnitType::Object,   KvUnitType::Resource,
                                 KvUnitType::Building, KvUnitType::DropItem, KvUnitType::DropMaterial};

// Registered codes of each kind, in table order, for the factory to lay out.
std::vector<int>& Registered(KvUnitType type) {
  static std::map<KvUnitType, std::vector<int>> codes;
  return codes[type];
}

template <class Factory>
Factory* MakeKindFactory(const char* name, KvUnitType type, GameObject* parent) {
  GameObject* go = GameObject::Create(name, &parent->transform());
  for (int code : Registered(type)) GoTemplate::Make(BodyTemplatePath(type, code), &go->transform());
  return go->AddComponent<Factory>();
}

}  // namespace

std::string BodyTemplatePath(KvUnitType type, int code) { return "Factory/" + EnumName(type) + "/" + std::to_string(code); }

void RegisterUnitTemplates() {
  for (KvUnitType type : kKinds) {
    std::vector<int>& codes = Registered(type);
    codes.clear();
    for (BodySpec& spec : Specs(type)) {
      codes.push_back(spec.code);
      const std::string path = BodyTemplatePath(type, spec.code);
      if (engine::Templates::Has(path)) continue;
      engine::Templates::Register(path, [type, spec = std::make_shared<const BodySpec>(std::move(spec))](
                                            engine::Transform* parent) {
        GameObject* root = MakeBody(*spec, parent);
        DecorateBody(type, spec->code, root);
        return root;
      });
    }
  }
}

KvUnitFactory* BuildUnitFactory(engine::Transform* factoryRoot) {
  RegisterUnitTemplates();
  // Built inactive: each kind factory indexes its templates when it wakes, after they are there.
  GameObject* go = GameObject::Create("UnitFactory", factoryRoot);
  go->SetActive(false);
  auto* units = go->AddComponent<KvUnitFactory>();
  units->_heroFactory = MakeKindFactory<KvHeroFactory>("HeroFactory", KvUnitType::Hero, go);
  units->_petFactory = MakeKindFactory<KvPetFactory>("PetFactory", KvUnitType::Pet, go);
  units->_enemyFactory = MakeKindFactory<KvEnemyFactory>("EnemyFactory", KvUnitType::Enemy, go);
  units->_npcFactory = MakeKindFactory<KvNpcFactory>("NpcFactory", KvUnitType::Npc, go);
  units->_objectFactory = MakeKindFactory<KvObjectFactory>("ObjectFactory", KvUnitType::Object, go);
  units->_resourceFactory = MakeKindFactory<KvResourceFactory>("ResourceFactory", KvUnitType::Resource, go);
  units->_buildingFactory = MakeKindFactory<KvBuildingFactory>("BuildingFactory", KvUnitType::Building, go);
  units->_dropItemFactory = MakeKindFactory<KvDropItemFactory>("DropItemFactory", KvUnitType::DropItem, go);
  units->_dropMaterialFactory =
      MakeKindFactory<KvDropMaterialFactory>("DropMaterialFactory", KvUnitType::DropMaterial, go);
  go->SetActive(true);
  return units;
}

}  // namespace kv
