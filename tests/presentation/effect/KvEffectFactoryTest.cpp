/*
 * Plays effects through the factory in a headless scene and checks which copies it hands out,
 * where they appear and when they return to the pool. Most tests use the factory made by the scene
 * builder; the one on duplicates assembles its own from templates built in code. GetEffect gives a
 * copy that the caller starts with Play, whereas PlayEffect places and starts it in one call. When
 * its clip ends, an effect goes back to the pool by itself, so the tests count frames from the
 * clip length.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EffectFixture.h"
#include "presentation/effect/EffectTemplates.h"
#include "presentation/effect/KvEffectFactory.h"
#include "support/LogCapture.h"

namespace effecttest {
namespace {

using engine::GameObject;
using engine::Vec3;
using kv::KvEffectType;
using kv::KvPxEffectAnimator;

class EffectFactoryTest : public EffectTest {
 protected:
  // The factory of the "Factory" scene as the scene builder makes it.
  kv::KvEffectFactory* Factory() { return kv::BuildEffectFactory(&scene->transform()); }

  // Direct children of the factory object that are handed-out copies of the type.
  static std::vector<kv::KvPxEffect*> Copies(kv::KvEffectFactory* factory, KvEffectType type) {
    std::vector<kv::KvPxEffect*> out;
    engine::Transform& t = factory->transform();
    for (size_t i = 0; i < t.childCount(); ++i) {
      auto* fx = t.GetChild(i)->gameObject().GetComponent<kv::KvPxEffect>();
      // Templates can sit under the same parent as the copies. Those carry a GoTemplate and are
      // left out, as are inactive objects, so the result counts the effects now on show.
      if (fx && fx->effectType() == type && !fx->GetComponent<kv::GoTemplate>() && fx->gameObject().activeSelf())
        out.push_back(fx);
    }
    return out;
  }
};

TEST_F(EffectFactoryTest, EveryEffectTheGamePlaysHasATemplateWithItsOwnPlayClip) {
  // The effects code plays, and the death puff of bodies.
  const KvEffectType played[] = {KvEffectType::Hit1,    KvEffectType::PoisonExp1,  KvEffectType::BloodSpurt1,
                                 KvEffectType::Impact1, KvEffectType::ImpactDust1, KvEffectType::PoisonSpurt1,
                                 KvEffectType::Hit5,    KvEffectType::IceDust1,    KvEffectType::Heal1,
                                 KvEffectType::Heal2,   KvEffectType::DustBig1};
  // Capture starts before the factory is built, so errors logged while it indexes its templates
  // count too.
  kvtest::LogCapture errors;
  kv::KvEffectFactory* factory = Factory();
  for (KvEffectType type : played) {
    const std::string name = kv::EnumName(type);
    ASSERT_TRUE(factory->prefabs.count(type)) << name;
    kv::KvPxEffect* fx = factory->GetEffect(type);
    ASSERT_NE(fx, nullptr) << name;
    EXPECT_EQ(fx->effectType(), type);
    EXPECT_EQ(fx->transform().parent(), &factory->transform()) << name;
    EXPECT_TRUE(fx->gameObject().activeInHierarchy()) << name;
    auto* anim = dynamic_cast<KvPxEffectAnimator*>(fx);
    ASSERT_NE(anim, nullptr) << name;
    // A clip of its own: the sheet is there and names its clip "Play".
    const float len = anim->GetAnimLen(kv::KvPixelAnimState::Play);
    EXPECT_GE(len, 0.15f) << name;
    EXPECT_LE(len, 1.f) << name;
    fx->Play();
    // At 0.01 s a frame, a 0.15 s clip is 15 frames: after 13 the effect must still be playing,
    // and after 17 it must be back in the pool. The two frames either side absorb rounding and the
    // frame in which the end is noticed.
    const int frames = static_cast<int>(std::lround(len / kDt));
    runner.Step(frames - 2);
    EXPECT_FALSE(fx->isInPool) << name;
    runner.Step(4);
    EXPECT_TRUE(fx->isInPool) << name;
  }
  // The streamed part is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(errors.messages.empty()) << errors.messages.front();
}

TEST_F(EffectFactoryTest, PlayEffectShowsACopyAtTheWorldPositionAndLeavesTheTemplateAlone) {
  kv::KvEffectFactory* factory = Factory();
  factory->PlayEffect(KvEffectType::Heal1, {2, -3, 0});
  auto copies = Copies(factory, KvEffectType::Heal1);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(copies[0]->transform().position(), (Vec3{2, -3, 0}));
  auto* anim = dynamic_cast<KvPxEffectAnimator*>(copies[0]);
  ASSERT_NE(anim, nullptr);
  // No step has run since PlayEffect, so the state must have been entered within the call.
  EXPECT_EQ(anim->animator->GetCurrentAnimatorStateInfo().name, "Play");
  EXPECT_FALSE(factory->prefabs.at(KvEffectType::Heal1)->gameObject().activeSelf());

  // A second play while the first runs is a second copy.
  factory->PlayEffect(KvEffectType::Heal1, {0, 1, 0});
  EXPECT_EQ(Copies(factory, KvEffectType::Heal1).size(), 2u);
}

TEST_F(EffectFactoryTest, ATypeWithoutATemplateIsLoggedAndShowsNothing) {
  kv::KvEffectFactory* factory = Factory();
  // Taken before the failing calls, to show that they leave no empty object behind under the
  // factory.
  const size_t children = factory->transform().childCount();
  kvtest::LogCapture errors;
  EXPECT_EQ(factory->GetEffect(KvEffectType::FireExp1), nullptr);
  factory->PlayEffect(KvEffectType::Crack1, {1, 1, 0});
  EXPECT_EQ(errors.messages,
            (std::vector<std::string>{"Can not found prefab effect FireExp1", "Can not found prefab effect Crack1"}));
  EXPECT_EQ(factory->transform().childCount(), children);
}

TEST_F(EffectFactoryTest, TwoTemplatesOfOneTypeStopTheIndexingWithAnError) {
  GameObject* go = GameObject::Create("EffectFactory", &scene->transform());
  // Kept inactive while it is filled: the factory indexes its children when it wakes, so all three
  // templates must be in place before SetActive(true).
  go->SetActive(false);
  for (KvEffectType type : {KvEffectType::Hit1, KvEffectType::Hit1, KvEffectType::Heal1}) {
    // The child count grows with each SetParent, giving the names dup0, dup1 and dup2. Each
    // template is registered under its own path, even though two share a type.
    kv::GoTemplate* t = AnimTemplate("dup" + std::to_string(go->transform().childCount()), PlayClip(2),
                                     [type](GameObject*, KvPxEffectAnimator* fx) { fx->_effectType = type; });
    t->transform().SetParent(&go->transform(), false);
  }
  kv::GoTemplate* first = go->transform().GetChild(0)->gameObject().GetComponent<kv::GoTemplate>();
  auto* factory = go->AddComponent<kv::KvEffectFactory>();
  kvtest::LogCapture errors;
  go->SetActive(true);
  ASSERT_EQ(errors.messages.size(), 1u);
  EXPECT_NE(errors.messages[0].find("Hit1"), std::string::npos) << errors.messages[0];
  // Indexing stops at the second Hit1. The first one stays usable, but Heal1, which comes third,
  // is never reached and so has no template.
  ASSERT_EQ(factory->prefabs.size(), 1u);
  EXPECT_EQ(&factory->prefabs.at(KvEffectType::Hit1)->gameObject(), &first->gameObject());
  EXPECT_EQ(factory->GetEffect(KvEffectType::Heal1), nullptr);
}

TEST_F(EffectFactoryTest, TheDeathPuffThrowsTwoSmallPuffsThatGoBackWithIt) {
  kv::KvEffectFactory* factory = Factory();
  auto* puff = dynamic_cast<KvPxEffectAnimator*>(factory->GetEffect(KvEffectType::DustBig1));
  ASSERT_NE(puff, nullptr);
  std::vector<KvPxEffectAnimator*> parts;
  // The list of sub-effects includes the puff itself, which is skipped to leave only the two
  // thrown parts.
  for (kv::KvPxEffect* fx : puff->subEffects)
    if (fx != puff) parts.push_back(dynamic_cast<KvPxEffectAnimator*>(fx));
  ASSERT_EQ(parts.size(), 2u);
  puff->Play();
  for (KvPxEffectAnimator* part : parts) {
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->effectType(), KvEffectType::Sub);
    EXPECT_GT(part->GetAnimLen(kv::KvPixelAnimState::Play), 0.f);
    EXPECT_EQ(part->animator->GetCurrentAnimatorStateInfo().name, "Play");
  }
  EXPECT_NE(parts[0]->transform().localScale().x, parts[1]->transform().localScale().x);  // thrown both ways
  // The cast cuts off any fraction of a frame; the two extra frames cover that and the return to
  // the pool.
  runner.Step(static_cast<int>(puff->GetAnimLen(kv::KvPixelAnimState::Play) / kDt) + 2);
  EXPECT_TRUE(puff->isInPool);
  for (KvPxEffectAnimator* part : parts) {
    // The parts belong to the puff's copy and are pooled as part of it, so they are never marked
    // as pooled themselves. They only become inactive along with it.
    EXPECT_FALSE(part->isInPool);
    EXPECT_FALSE(part->gameObject().activeInHierarchy());
  }
}

}  // namespace
}  // namespace effecttest
