/*
 * Checks KvUnitFactory as the hub for projectile agencies, body factories and the effect factory.
 * On waking it becomes the shared instance and registers with the world presenter, provided the
 * app is ready, so tests set the presenter slot and the ready flag before they activate its
 * object. Bodies and effects are copied from templates that the fixture registers by path. The
 * templates, the ready flag and the world service's presenters pointer are shared state, which is
 * why the order of setup and teardown matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UnitFixture.h"
#include "foundation/scene/pool/GoTemplate.h"
#include "model/world/WorldService.h"
#include "presentation/effect/KvEffectFactory.h"
#include "presentation/effect/KvPxEffect.h"
#include "presentation/projectile/KvProjectileAgency.h"
#include "presentation/unit/KvCoreFactory.h"
#include "presentation/unit/KvUnitFactory.h"
#include "presentation/PresenterSlots.h"

namespace unittest {

using kv::KvUnitFactory;
using kv::KvUnitType;

namespace {


// The world service joins the common unit beans because the factory reaches its presenter through
// it.
std::vector<kv::BeanRow> FactoryBeans() {
  auto rows = UnitBeans();
  rows.push_back(kv::BeanRowOf<kv::WorldService>(kv::BeanKind::Service));
  return rows;
}

constexpr const char* kBodyPath = "Test/UnitBody7";
constexpr const char* kHitPath = "Test/Fx/Hit1";

}  // namespace

class UnitFactoryTest : public UnitTest {
protected:
  UnitFactoryTest() : UnitTest(FactoryBeans()) {
    // A body template as the "Factory" scene registers it: built inactive, code 7.
    engine::Templates::Register(kBodyPath, [](engine::Transform* parent) { return BuildBody({}, parent).root; });
    // Built inactive as well, so the template does not count as a played effect when a test later
    // looks for active copies.
    engine::Templates::Register(kHitPath, [](engine::Transform* parent) {
      GameObject* go = GameObject::Create("Hit1", parent);
      go->SetActive(false);
      go->AddComponent<kv::KvPxEffect>()->_effectType = kv::KvEffectType::Hit1;
      return go;
    });
  }
  // This body runs before slot is destroyed and before the UnitTest destructor, so the pointer is
  // cleared while slot still exists. The template registrations are static and would otherwise
  // carry over into the next test.
  ~UnitFactoryTest() override {
    // The factory's object outlives this fixture's presenter slot.
    if (worlds()) worlds()->presenters = nullptr;
    engine::Templates::Clear();
  }

  kv::WorldService* worlds() { return kv::BeanContainer::GetBean<kv::WorldService>(); }

  // The factory with two agencies, woken when its object activates.
  KvUnitFactory* MakeUnitFactory(std::vector<KvUnitType> agencyTypes) {
    GameObject* go = GameObject::Create("UnitFactory");
    // Added to an active object, the factory would wake at once with _projectileAgencies still
    // empty. Held inactive, it finds the full list when SetActive(true) wakes it.
    go->SetActive(false);
    auto* f = go->AddComponent<KvUnitFactory>();
    for (KvUnitType t : agencyTypes) {
      auto* agency = GameObject::Create("Agency", &go->transform())->AddComponent<kv::KvProjectileAgency>();
      agency->unitType = t;
      f->_projectileAgencies.push_back(agency);
    }
    go->SetActive(true);
    return f;
  }

  // Owned by the fixture; worlds()->presenters merely points here, in the tests that set it.
  kvtest::PresenterSlots slot;
};

TEST_F(UnitFactoryTest, AgenciesAreFoundByUnitTypeAndAMissingOneIsLoggedByName) {
  // Must come before MakeUnitFactory(), since registration happens as the factory wakes.
  worlds()->presenters = &slot;
  kvtest::LogCapture errors;
  KvUnitFactory* f = MakeUnitFactory({KvUnitType::Hero, KvUnitType::Enemy, KvUnitType::Object});
  EXPECT_EQ(KvUnitFactory::instance(), f);
  EXPECT_EQ(slot.unitFactory(), f) << "registered with the world presenter";
  EXPECT_TRUE(errors.messages.empty());
  for (size_t i = 0; i < f->_projectileAgencies.size(); ++i) {
    kv::KvProjectileAgency* a = f->_projectileAgencies[i];
    EXPECT_EQ(f->GetProjectileAgency(a->unitType), a) << kv::EnumName(a->unitType);
  }
  // A type without an agency gives null plus an error that names the type, so callers have to
  // expect null.
  EXPECT_EQ(f->GetProjectileAgency(KvUnitType::Pet), nullptr);
  EXPECT_TRUE(errors.Contains("No projectile agency for Pet", engine::LogType::Error));

  // Destroying the object undoes both registrations, leaving neither the instance nor the slot
  // with a dangling pointer.
  engine::DestroyImmediate(&f->gameObject());
  EXPECT_EQ(KvUnitFactory::instance(), nullptr);
  EXPECT_EQ(slot.unitFactory(), nullptr);
}

TEST_F(UnitFactoryTest, TwoAgenciesOfOneTypeAreReportedAndTheFirstServes) {
  // Capturing starts before the factory is made, so the error is caught whether it is logged on
  // waking or on lookup.
  kvtest::LogCapture errors;
  KvUnitFactory* f = MakeUnitFactory({KvUnitType::Enemy, KvUnitType::Enemy});
  EXPECT_EQ(f->GetProjectileAgency(KvUnitType::Enemy), f->_projectileAgencies[0]);
  EXPECT_TRUE(errors.Contains("Enemy", engine::LogType::Error));
}

TEST_F(UnitFactoryTest, BeforeTheAppIsReadyTheFactoryStaysUnset) {
  worlds()->presenters = &slot;
  // The presenter is already set, so an empty slot below can be put down to the ready flag and not
  // to a missing presenter.
  kv::App::setReady(false);
  KvUnitFactory* f = MakeUnitFactory({KvUnitType::Hero});
  EXPECT_EQ(KvUnitFactory::instance(), nullptr);
  EXPECT_EQ(slot.unitFactory(), nullptr);
  // A Hero agency was supplied, yet the lookup table stays empty: an app that is not ready stops
  // the agency setup as well as the registration.
  EXPECT_TRUE(f->prjAgencies.empty());
  worlds()->presenters = nullptr;

  // Ready, but without a world presenter: still the instance.
  kv::App::setReady(true);
  KvUnitFactory* g = MakeUnitFactory({});
  EXPECT_EQ(KvUnitFactory::instance(), g);
}

TEST_F(UnitFactoryTest, EachUnitKindHasItsFactoryOfBodies) {
  GameObject* go = GameObject::Create("UnitFactory");
  auto* f = go->AddComponent<KvUnitFactory>();
  auto* hero = go->AddComponent<kv::KvHeroFactory>();
  auto* pet = go->AddComponent<kv::KvPetFactory>();
  auto* enemy = go->AddComponent<kv::KvEnemyFactory>();
  auto* npc = go->AddComponent<kv::KvNpcFactory>();
  auto* object = go->AddComponent<kv::KvObjectFactory>();
  auto* resource = go->AddComponent<kv::KvResourceFactory>();
  auto* building = go->AddComponent<kv::KvBuildingFactory>();
  auto* item = go->AddComponent<kv::KvDropItemFactory>();
  auto* material = go->AddComponent<kv::KvDropMaterialFactory>();
  // The object is active and the fields are filled after the components were added, so
  // CoreFactoryFor() has to see them as they are at the time of the call.
  f->_heroFactory = hero;
  f->_petFactory = pet;
  f->_enemyFactory = enemy;
  f->_npcFactory = npc;
  f->_objectFactory = object;
  f->_resourceFactory = resource;
  f->_buildingFactory = building;
  f->_dropItemFactory = item;
  f->_dropMaterialFactory = material;
  struct Row {
    KvUnitType type;
    kv::KvCoreFactory* factory;
    const char* error;
  };
  const Row rows[] = {{KvUnitType::Hero, hero, "Hero 5 is not ready yet"},
                      {KvUnitType::Pet, pet, "Pet 5 is not ready yet"},
                      {KvUnitType::Enemy, enemy, "Enemy 5 is not ready yet"},
                      {KvUnitType::Npc, npc, "Npc 5 is not ready yet"},
                      {KvUnitType::Object, object, "Object 5 is not ready yet"},
                      {KvUnitType::Resource, resource, "Resource 5 is not ready yet"},
                      {KvUnitType::Building, building, "Building 5 is not ready yet"},
                      {KvUnitType::DropItem, item, "DropItem 5 is not ready yet"},
                      {KvUnitType::DropMaterial, material, "DropMaterial 5 is not ready yet"},
                      {KvUnitType::None, nullptr, nullptr}};
  for (const Row& row : rows) {
    EXPECT_EQ(f->CoreFactoryFor(row.type), row.factory) << kv::EnumName(row.type);
    // None maps to no factory, so there is nothing to ask for a body.
    if (!row.factory) continue;
    // A fresh capture per row lets the comparison below demand exactly one message, naming the
    // row's type and the code.
    kvtest::LogCapture errors;
    // None of these factories was given a template, so code 5 is unknown and the request yields
    // null instead of a body.
    EXPECT_EQ(row.factory->NewCore(5, &go->transform()), nullptr);
    EXPECT_EQ(errors.messages, (std::vector<std::string>{row.error}));
  }
}

TEST_F(UnitFactoryTest, BodiesComeFromThePoolByCodeAwakeUnderTheirParentAtItsOrigin) {
  GameObject* go = GameObject::Create("EnemyFactory");
  // Inactive until the template is in place, because the factory collects its bodies from the
  // children when it wakes.
  go->SetActive(false);
  kv::GoTemplate* tmpl = kv::GoTemplate::Make(kBodyPath, &go->transform());
  ASSERT_NE(tmpl, nullptr);
  // A child without a core must be passed over: two children, but one entry in cores.
  GameObject::Create("NotABody", &go->transform());
  auto* enemies = go->AddComponent<kv::KvEnemyFactory>();
  go->SetActive(true);
  ASSERT_TRUE(enemies->HasCore(7));
  EXPECT_EQ(enemies->cores.size(), 1u);
  EXPECT_TRUE(enemies->cores[7]->projAnchors.empty()) << "the template itself never wakes";

  GameObject* actor = GameObject::Create("Actor");
  actor->transform().setLocalPosition({4, 5, 0});
  // Both copies stay out at the same time, so the pool has to make two and cannot hand out one
  // twice.
  kv::KvUnitActorCore* a = enemies->NewCore(7, &actor->transform());
  kv::KvUnitActorCore* b = enemies->NewCore(7, &actor->transform());
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_NE(&a->gameObject(), &tmpl->gameObject());
  EXPECT_EQ(a->transform().parent(), &actor->transform());
  EXPECT_EQ(a->transform().localPosition(), (Vec3{0, 0, 0}));
  // The parent stands at {4, 5, 0} and the local position is zero, so the world position equals
  // the parent's.
  EXPECT_EQ(a->transform().position(), (Vec3{4, 5, 0}));
  EXPECT_TRUE(a->gameObject().activeInHierarchy());
  EXPECT_EQ(a->projAnchors.size(), 2u) << "woken with its whole hierarchy";
  EXPECT_EQ(a->code(), 7);

  // A copy's colours stay its own.
  a->SetColor({1, 0, 0, 1});
  // With a material shared between copies, painting a red would turn b red too.
  EXPECT_EQ(b->spriteRenderer()->material()->GetColor("_Color"), Color::White());

  // Back in the pool and out again: the same copy, at the origin of its new parent.
  a->transform().setLocalPosition({1, 1, 0});
  // The copy was moved to {1, 1, 0} first, so the zero position after NewCore() proves a reset.
  // Return() deactivates it, and as b is still out, a is the one to come back.
  a->pool->Return(a);
  EXPECT_FALSE(a->gameObject().activeSelf());
  EXPECT_EQ(enemies->NewCore(7, &actor->transform()), a);
  EXPECT_EQ(a->transform().localPosition(), (Vec3{0, 0, 0}));
}

TEST_F(UnitFactoryTest, BodiesPlayTheirClipsEffectsThroughTheUnitFactorysEffectFactory) {
  worlds()->presenters = &slot;
  KvUnitFactory* units = MakeUnitFactory({});
  GameObject* fxGo = GameObject::Create("EffectFactory");
  fxGo->SetActive(false);
  // The template is added while fxGo is inactive, so it is there when the effect factory wakes.
  ASSERT_NE(kv::GoTemplate::Make(kHitPath, &fxGo->transform()), nullptr);
  units->_effectFactory = fxGo->AddComponent<kv::KvEffectFactory>();
  fxGo->SetActive(true);
  // The effects played so far: active copies under the effect factory.
  auto played = [&] {
    std::vector<Vec3> at;
    // Copies are listed in child order and stay active, as no frame runs in between, so the second
    // check still sees the first effect.
    for (size_t i = 0; i < fxGo->transform().childCount(); ++i) {
      GameObject& c = fxGo->transform().GetChild(i)->gameObject();
      if (c.activeSelf() && c.GetComponent<kv::KvPxEffect>()) at.push_back(c.transform().position());
    }
    return at;
  };

  BodyParts b = Awake(BuildBody());
  b.root->transform().setLocalPosition({3, 4, 0});
  TestUnit unit;
  // Body and unit stand apart on purpose, which shows where an effect takes its position from.
  // Melee uses the body's anchor: {3, 4} plus an offset of {0.7, 0.2} gives {3.7, 4.2}. Mining
  // uses the unit: {8, 9} raised by 0.5 gives {8, 9.5}.
  unit.at = {8, 9};
  b.core->Boot(&unit);
  b.core->OnMeleeFx("Hit1");
  EXPECT_EQ(played(), (std::vector<Vec3>{{3.7f, 4.2f, 0}})) << "at the melee anchor";
  b.core->OnMiningFx("Hit1");
  EXPECT_EQ(played(), (std::vector<Vec3>{{3.7f, 4.2f, 0}, {8, 9.5f, 0}})) << "half a unit above the unit";

  kvtest::LogCapture errors;
  // Hit2 has no template under the effect factory, so the call logs an error and adds no copy; the
  // count stays at 2.
  b.core->OnMeleeFx("Hit2");
  EXPECT_TRUE(errors.Contains("Can not found prefab effect Hit2", engine::LogType::Error)) << "a member name reaches the factory";
  EXPECT_EQ(played().size(), 2u);
}

}  // namespace unittest
