// The body templates as the "Factory" scene holds them: one per code of every kind, built inactive
// and named after their code, indexed by their kind's factory; a pooled copy wakes with the anchors,
// collider, radar, clip sets and settings its kind's actors and actions read.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <map>
#include <string>

#include "FactoryFixture.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Light2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "foundation/scene/pool/GoTemplate.h"
#include "presentation/effect/KvEffectType.h"
#include "presentation/radar/KvUnitRadar.h"
#include "presentation/unit/KvUnitActorCoreAnimator.h"
#include "presentation/unit/KvUnitWiggleLight.h"
#include "support/LogCapture.h"

namespace factorytest {
namespace {

using engine::Vec3;
using kv::KvUnitColliderType;
using kv::KvUnitMoveMode;
using kv::KvUnitType;

std::string Name(KvUnitType type, int code) { return kv::EnumName(type) + " " + std::to_string(code); }

// The alpha of the texel a renderer draws at a world point; -1 outside its sprite.
int AlphaAt(const engine::SpriteRenderer& r, Vec3 world) {
  // Maps a world point to one texel of the renderer's sprite and returns its alpha from 0 to 255.
  // The sprite may be a part of a larger sheet, so the texel is first found within its rectangle
  // and the rectangle's own offset is added when the surface is read. The renderer must have a
  // sprite with a texture, as neither is checked here.
  const engine::Sprite& s = *r.sprite;
  // Going through the renderer's transform takes out its scale and mirroring, so a figure scaled
  // by 1.25 or facing left is still looked up in unscaled art.
  const Vec3 local = r.transform().InverseTransformPoint(world);
  const int w = static_cast<int>(s.rect.width), h = static_cast<int>(s.rect.height);
  // Floor is needed here because a plain cast rounds towards zero: a point half a texel left of
  // the sprite gives -0.5, which a cast would turn into column 0 and count as inside.
  const int x = static_cast<int>(std::floor(local.x * s.pixelsPerUnit + s.pivot.x * w));
  const int row = static_cast<int>(std::floor(local.y * s.pixelsPerUnit + s.pivot.y * h));  // from the bottom
  if (x < 0 || x >= w || row < 0 || row >= h) return -1;
  SDL_Surface* px = s.texture->surface();
  const auto* line = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(px->pixels) +
                                                       (static_cast<int>(s.rect.y) + h - 1 - row) * px->pitch);
  // The texel is read as 32 bits with alpha in the top byte, so the shift leaves alpha alone.
  return static_cast<int>(line[static_cast<int>(s.rect.x) + x] >> 24);
}

// The world height of the top of the highest opaque texel a renderer draws.
float OpaqueTop(const engine::SpriteRenderer& r) {
  // Scans the sprite's texels rather than taking its bounds, so transparent padding above a figure
  // does not count as part of its head.
  const engine::Sprite& s = *r.sprite;
  const int w = static_cast<int>(s.rect.width), h = static_cast<int>(s.rect.height);
  SDL_Surface* px = s.texture->surface();
  // The first line with a visible texel is the highest one, so the scan returns there. Its top
  // edge lies h - y texels above the sprite's bottom: with h = 16, y = 4, the pivot at the bottom
  // and 16 pixels a unit, that is 12 / 16 = 0.75 units above the pivot before the transform is
  // applied.
  for (int y = 0; y < h; ++y) {  // from the top
    const auto* line = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(px->pixels) +
                                                         (static_cast<int>(s.rect.y) + y) * px->pitch);
    for (int x = 0; x < w; ++x)
      if (line[static_cast<int>(s.rect.x) + x] >> 24)
        return r.transform().TransformPoint({0, (h - y - s.pivot.y * h) / s.pixelsPerUnit, 0}).y;
  }
  // Reached only when the sprite is wholly transparent; the renderer's own height then stands in
  // for the head.
  return r.transform().position().y;
}

// What every body of a kind carries.
struct KindTraits {
  // The type set on the template, not the shape of the collider; the shapes are checked in their
  // own test.
  KvUnitColliderType collider;
  bool radar;
  // False also means that the woken body has no collider and that the checks of its drawn figure
  // are skipped.
  bool animated;
};
const std::map<KvUnitType, KindTraits>& Traits() {
  using enum KvUnitColliderType;
  // Needs a row for each kind that Kinds() lists: the tests read it with at(), which throws on a
  // missing kind.
  static const std::map<KvUnitType, KindTraits> traits = {
      {KvUnitType::Hero, {HeroCore, true, true}},       {KvUnitType::Enemy, {EnemyCore, true, true}},
      {KvUnitType::Pet, {PetCore, true, true}},         {KvUnitType::Npc, {NpcCore, true, true}},
      {KvUnitType::Object, {ObjectCore, true, true}},   {KvUnitType::Resource, {ResourceCore, false, true}},
      {KvUnitType::Building, {Building, false, true}},  {KvUnitType::DropItem, {None, false, false}},
      {KvUnitType::DropMaterial, {None, false, false}},
  };
  return traits;
}

using BodyTemplatesTest = FactoryTest;

TEST_F(BodyTemplatesTest, EveryCodeOfEveryKindHasAnInactiveTemplateInItsFactory) {
  // Opened before the first Factory() call, because the factory is built inside that call and its
  // log messages would otherwise be missed.
  kvtest::LogCapture errors;
  kv::KvUnitFactory* factory = Factory();
  ASSERT_NE(factory, nullptr);
  EXPECT_EQ(factory->effectFactory(), nullptr) << "the scene builder sets the effect factory";
  // The factory is built as a child of the root the fixture made, not at the top of the scene.
  EXPECT_EQ(&factory->transform().parent()->gameObject(), factoryRoot);
  for (const auto& [type, codes] : Kinds()) {
    kv::KvCoreFactory* kind = factory->CoreFactoryFor(type);
    ASSERT_NE(kind, nullptr) << kv::EnumName(type);
    EXPECT_EQ(kind->transform().parent(), &factory->transform()) << kv::EnumName(type);
    // The equal count together with the HasCore check of each code below shows that the factory
    // holds no codes beyond those of the tables.
    EXPECT_EQ(kind->cores.size(), codes.size()) << kv::EnumName(type);
    for (int code : codes) {
      const std::string who = Name(type, code);
      EXPECT_TRUE(engine::Templates::Has(kv::BodyTemplatePath(type, code))) << who;
      // Stops the test here, since the cores.at(code) that follows would throw for a code that is
      // absent.
      ASSERT_TRUE(kind->HasCore(code)) << who;
      kv::KvUnitActorCore* core = kind->cores.at(code);
      EXPECT_EQ(core->transform().parent(), &kind->transform()) << who;
      EXPECT_FALSE(core->gameObject().activeSelf()) << who << ": templates stay asleep";
      EXPECT_NE(core->GetComponent<kv::GoTemplate>(), nullptr) << who;
      EXPECT_EQ(core->gameObject().name(), std::to_string(code));
      EXPECT_EQ(core->code(), code);
      EXPECT_EQ(core->colliderType(), Traits().at(type).collider) << who;
      // Enemies alone leave a dust effect when they die; a body of another kind must have None.
      EXPECT_EQ(core->deadEffect(), type == KvUnitType::Enemy ? kv::KvEffectType::DustBig1 : kv::KvEffectType::None)
          << who;
      const bool placed = type == KvUnitType::Object || type == KvUnitType::Resource || type == KvUnitType::Building ||
                          type == KvUnitType::DropItem || type == KvUnitType::DropMaterial;
      // Comparing two booleans checks both directions: a placed kind must be Rooted, and a kind
      // that can turn must not be.
      EXPECT_EQ(core->moveMode() == KvUnitMoveMode::Rooted, placed) << who << ": only what never turns is rooted";
      // A controller is required for animated kinds and forbidden for the two ground drops, so an
      // extra one fails as well.
      EXPECT_EQ(core->_overrideController != nullptr, Traits().at(type).animated) << who;
      if (core->_overrideController) {
        ASSERT_FALSE(core->_controllers.empty()) << who;
        EXPECT_EQ(core->_controllers.front(), core->_overrideController) << who << ": set 0 is the body's own";
      }
    }
  }
  // The message is only evaluated when the check fails, so front() is never called on an empty
  // list.
  EXPECT_TRUE(errors.messages.empty()) << errors.messages.front();
}

TEST_F(BodyTemplatesTest, EnemiesThatNeverWalkStandSettledAndOnlyTheStoneDragonHasASecondSet) {
  // Reads the sleeping templates straight from the enemy factory, so no pooled copy is made for
  // this test.
  kv::KvCoreFactory* enemies = Factory()->enemyFactory();
  for (const kv::RuleEnemy& row : rules().enemies) {
    using enum kv::KvEnemyAIPattern;
    // These four patterns are the ones that move their enemy. An enemy with another pattern must
    // be Settled, which is distinct from the Rooted mode of placed bodies, so a new walking
    // pattern has to be added here too.
    const bool walks = row.ai == Default || row.ai == Dash || row.ai == Boss || row.ai == MovingSpawn;
    kv::KvUnitActorCore* core = enemies->cores.at(row.code);
    EXPECT_EQ(core->moveMode(), walks ? KvUnitMoveMode::Normal : KvUnitMoveMode::Settled) << row.code;
    // Set 0 is the body's own controller, so two sets mean one extra, expected of code 815 alone.
    EXPECT_EQ(core->_controllers.size(), row.code == 815 ? 2u : 1u) << row.code;
  }
}

// Every pooled body wakes with its figure, its anchors on or round the figure and its collider.
TEST_F(BodyTemplatesTest, PooledBodiesWakeWithAnchorsOnTheirFigureAndTheirCollider) {
  // Catches what is logged while the factory is built and while each copy wakes; the list is
  // checked once after all kinds have passed.
  kvtest::LogCapture errors;
  for (const auto& [type, codes] : Kinds()) {
    const KindTraits traits = Traits().at(type);
    for (int code : codes) {
      const std::string who = Name(type, code);
      // Copies are not handed back in this loop, so the bodies of all kinds stay awake on the
      // stage together until the test ends.
      kv::KvUnitActorCore* core = Body(type, code);
      ASSERT_NE(core, nullptr) << who;
      // The templates sleep, so an active copy shows that taking it from the factory woke it; the
      // stage above it is active as well.
      ASSERT_TRUE(core->gameObject().activeInHierarchy()) << who;
      engine::SpriteRenderer* sprite = core->spriteRenderer();
      ASSERT_NE(sprite, nullptr) << who;
      EXPECT_EQ(sprite->gameObject().name(), "Sprite") << who;
      EXPECT_EQ(sprite->transform().parent(), &core->transform()) << who;
      EXPECT_EQ(core->bodyAnchor->gameObject().name(), "Body") << who;
      EXPECT_EQ(core->animator != nullptr, traits.animated) << who;
      EXPECT_EQ(core->radar != nullptr, traits.radar) << who;
      if (core->radar) {
        // The range is looked up on the radar's own object, apart from the body's hit collider,
        // which sits on the root.
        auto* range = core->radar->GetComponent<engine::CircleCollider2D>();
        ASSERT_NE(range, nullptr) << who;
        // A trap's radar is its reach: small, round the figure it hurts with.
        const kv::RuleObject* row = type == KvUnitType::Object ? rules().objets.Find(code) : nullptr;
        // The row is null for kinds other than Object, so those fall through to the common radius
        // of 4.
        if (row && row->type == kv::KvObjectType::Trap) {
          EXPECT_FLOAT_EQ(range->radius(), 0.4f) << who;
          // Compared in world space, as the two anchors may hang under different parents; the
          // depth is left out.
          const Vec3 at = core->radar->transform().position(), body = core->bodyAnchor->position();
          EXPECT_NEAR(at.x, body.x, 1e-4f) << who;
          EXPECT_NEAR(at.y, body.y, 1e-4f) << who;
        } else {
          EXPECT_FLOAT_EQ(range->radius(), 4) << who;
        }
        EXPECT_TRUE(range->isTrigger()) << who;
      }
      // The two ground drops end here: they have no animator, and the checks below read the idle
      // frame, the animator and the collider.
      if (!traits.animated) {
        EXPECT_EQ(core->coll2D, nullptr) << who << ": a ground drop is not hit";
        continue;
      }
      // Must stop the test on null, because AlphaAt and OpaqueTop below read the sprite without a
      // check.
      ASSERT_NE(sprite->sprite, nullptr) << who << " shows its idle frame";
      EXPECT_NE(core->animator->animator(), nullptr) << who;
      EXPECT_EQ(core->animator->gameObject().name(), "Sprite") << who;
      // Hits and effects meet the body on its drawn figure; the talk balloon floats just over its head.
      const Vec3 body = core->bodyAnchor->position(), balloon = core->balloonAnchor->position();
      // Strictly above zero rejects both misses: -1 for a point outside the sprite's rectangle and
      // 0 for a transparent texel inside it.
      EXPECT_GT(AlphaAt(*sprite, body), 0) << who << ": the body anchor is off the figure";
      EXPECT_EQ(core->balloonAnchor->gameObject().name(), "AnchorBalloon") << who;
      const float head = OpaqueTop(*sprite);
      // With the line below, this keeps the balloon in an open range of half a unit: for a head at
      // 1.0 it must be above 1.0 and below 1.5.
      EXPECT_GT(balloon.y, head) << who;
      EXPECT_LT(balloon.y, head + 0.5f) << who;
      // Its collider is the root's trigger.
      ASSERT_NE(core->coll2D, nullptr) << who;
      // Addresses are compared, so a collider on the Sprite child would fail even with the right
      // shape.
      EXPECT_EQ(&core->coll2D->gameObject(), &core->gameObject()) << who;
      EXPECT_TRUE(core->coll2D->isTrigger()) << who;
    }
  }
  EXPECT_TRUE(errors.messages.empty()) << errors.messages.front();
}

TEST_F(BodyTemplatesTest, CollidersAreTheUnitsRadiusOrTheirFootprint) {
  for (const kv::RuleEnemy& row : rules().enemies) {
    // The cast gives null when the collider has another shape, so the check below covers both a
    // missing collider and a wrong one.
    auto* circle = dynamic_cast<engine::CircleCollider2D*>(Body(KvUnitType::Enemy, row.code)->coll2D);
    ASSERT_NE(circle, nullptr) << row.code;
    EXPECT_FLOAT_EQ(circle->radius(), row.radius) << row.code;
  }
  for (const kv::RulePet& row : rules().pets) {
    auto* circle = dynamic_cast<engine::CircleCollider2D*>(Body(KvUnitType::Pet, row.code)->coll2D);
    ASSERT_NE(circle, nullptr) << row.code;
    EXPECT_FLOAT_EQ(circle->radius(), row.radius) << row.code;
  }
  // A failed ASSERT inside this lambda leaves only the lambda, so the rows after a bad one are
  // still checked. It must return void for ASSERT to compile.
  auto footprint = [&](KvUnitType type, int code, float w, float h) {
    auto* box = dynamic_cast<engine::BoxCollider2D*>(Body(type, code)->coll2D);
    ASSERT_NE(box, nullptr) << Name(type, code);
    EXPECT_EQ(box->size(), (engine::Vec2{w, h})) << Name(type, code);
    EXPECT_EQ(box->offset(), (engine::Vec2{0, 0})) << Name(type, code) << ": centred on the footprint";
  };
  for (const kv::RuleObject& row : rules().objets)
    footprint(KvUnitType::Object, row.code, static_cast<float>(row.width), static_cast<float>(row.height));
  for (const kv::RuleBuilding& row : rules().buildings)
    footprint(KvUnitType::Building, row.code, static_cast<float>(row.width), static_cast<float>(row.height));
  // Resources are held to a fixed footprint of one by one unit, not to a size from their row.
  for (const kv::RuleResource& row : rules().resources) footprint(KvUnitType::Resource, row.code, 1, 1);
}

TEST_F(BodyTemplatesTest, GatesAndBuildingsShowWhereTheHeroStandsAndWalksIn) {
  for (const kv::RuleObject& row : rules().objets) {
    kv::KvUnitActorCore* core = Body(KvUnitType::Object, row.code);
    const std::string who = Name(KvUnitType::Object, row.code);
    ASSERT_EQ(core->gateAnchor->gameObject().name(), "Gate") << who;
    // In front of the object: below its footprint.
    EXPECT_LT(core->gateAnchor->localPosition().y, -row.height / 2.f) << who;
    using enum kv::KvObjectType;
    // Only these three object types must have a Front anchor. Going down from the centre the order
    // is then footprint edge, gate, front: an object 2 high has its edge at -1, its gate below
    // that and its front lower still.
    if (row.type == Gate || row.type == Waypoint || row.type == Portal) {
      ASSERT_EQ(core->frontAnchor->gameObject().name(), "Front") << who;
      EXPECT_LT(core->frontAnchor->localPosition().y, core->gateAnchor->localPosition().y) << who;
    }
  }
  for (const kv::RuleBuilding& row : rules().buildings) {
    kv::KvUnitActorCore* core = Body(KvUnitType::Building, row.code);
    ASSERT_EQ(core->gateAnchor->gameObject().name(), "Gate") << row.code;
    // A building's gate comes straight from its row, relative to the building's root, whereas an
    // object's gate is only bounded by its height.
    EXPECT_EQ(core->gateAnchor->localPosition(), (Vec3{row.gateX, row.gateY, 0})) << row.code;
    ASSERT_EQ(core->frontAnchor->gameObject().name(), "Front") << row.code;
    EXPECT_LT(core->frontAnchor->localPosition().y, row.gateY) << row.code;
  }
}

TEST_F(BodyTemplatesTest, ShootersHaveTheProjectileOriginsTheirAttacksCount) {
  struct Case {
    int code;
    size_t origins;
  } cases[] = {{100, 1}, {110, 1}, {698, 5}, {899, 3}, {815, 6}};
  for (const Case& c : cases) {
    kv::KvUnitActorCore* core = Body(KvUnitType::Enemy, c.code);
    // The loops below index up to c.origins, so a wrong count has to stop the test first.
    ASSERT_EQ(core->projAnchors.size(), c.origins) << c.code;
    EXPECT_EQ(core->projAnchors.front()->gameObject().name(), "Projectile") << c.code;
    // The first origin has no number and the others count from 1: five origins are Projectile,
    // then Projectile1 to Projectile4.
    for (size_t i = 1; i < c.origins; ++i)
      EXPECT_EQ(core->projAnchors[i]->gameObject().name(), "Projectile" + std::to_string(i)) << c.code;
    // Origins are apart from each other.
    for (size_t i = 0; i < c.origins; ++i)
      for (size_t j = i + 1; j < c.origins; ++j)
        EXPECT_NE(core->projAnchors[i]->position(), core->projAnchors[j]->position()) << c.code << " " << i << " " << j;
  }
  // The hero's bow shoots from ahead of it, at its body's height.
  kv::KvUnitActorCore* hero = Body(KvUnitType::Hero, 1);
  // Local x is measured before the root's mirroring, so a positive value stays ahead of the hero
  // whichever way it faces.
  EXPECT_GT(hero->prjAnchor()->localPosition().x, 0);
  EXPECT_EQ(hero->frontAnchor->gameObject().name(), "Front");
  EXPECT_EQ(hero->meleeFxAnchor->gameObject().name(), "MeleeFx");
}

TEST_F(BodyTemplatesTest, SizeVariantsScaleTheirFigureAndTheHeroCarriesItsLight) {
  struct Case {
    KvUnitType type;
    int code;
    float scale;
  } cases[] = {{KvUnitType::Enemy, 100, 1},  {KvUnitType::Enemy, 105, 1.25f},  {KvUnitType::Enemy, 135, 2},
               {KvUnitType::Enemy, 605, 0.8f}, {KvUnitType::Resource, 222, 1.25f}, {KvUnitType::Hero, 1, 1}};
  for (const Case& c : cases) {
    kv::KvUnitActorCore* core = Body(c.type, c.code);
    // The size sits on the Sprite child and the facing on the root, so turning a body cannot
    // overwrite a scale such as 1.25.
    EXPECT_EQ(core->spriteRenderer()->transform().localScale(), (Vec3{c.scale, c.scale, 1})) << Name(c.type, c.code);
    EXPECT_EQ(core->transform().localScale(), (Vec3{1, 1, 1})) << "the root's scale is the facing";
  }
  kv::KvUnitActorCore* hero = Body(KvUnitType::Hero, 1);
  engine::Transform* light = hero->transform().Find("Light");
  ASSERT_NE(light, nullptr);
  EXPECT_NE(light->gameObject().GetComponent<engine::Light2D>(), nullptr);
  EXPECT_NE(light->gameObject().GetComponent<kv::KvUnitWiggleLight>(), nullptr);
  // Facing left mirrors the whole body and keeps the figure's size.
  hero->SetSide(kv::KvUnitFaceSide::Left);
  // The root's x scale of -1 mirrors the children with it, so anchors and light change sides
  // without being moved.
  EXPECT_EQ(hero->transform().localScale(), (Vec3{-1, 1, 1}));
  EXPECT_EQ(hero->spriteRenderer()->transform().localScale(), (Vec3{1, 1, 1}));
}

}  // namespace
}  // namespace factorytest
