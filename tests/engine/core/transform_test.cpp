// Cached world values against a fresh walk of the hierarchy (TransformPoint is never cached): after
// any change of a transform or an ancestor, reads must give the fresh values to the bit.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/testing/HeadlessRunner.h"

using namespace engine;

namespace {

bool SameBits(Vec3 a, Vec3 b) { return std::memcmp(&a, &b, sizeof(Vec3)) == 0; }

// Empty when the cached values match a fresh walk, else what differs.
std::string Stale(const Transform& t) {
  Vec3 fresh = t.parent() ? t.parent()->TransformPoint(t.localPosition()) : t.localPosition();
  const auto& f = t.worldFrame();
  std::string name = t.gameObject().name();
  if (!SameBits(t.position(), fresh)) return name + ": position";
  if (!SameBits(f.origin, t.TransformPoint({0, 0, 0}))) return name + ": origin";
  if (!SameBits(f.right, t.TransformPoint({1, 0, 0}))) return name + ": right";
  if (!SameBits(f.up, t.TransformPoint({0, 1, 0}))) return name + ": up";
  return {};
}

class TransformCacheTest : public ::testing::Test {
protected:
  void SetUp() override {
    a = GameObject::Create("a");
    b = GameObject::Create("b", &a->transform());
    c = GameObject::Create("c", &b->transform());
    q = GameObject::Create("q");
    a->transform().setLocalPosition({3, -2, 0});
    a->transform().setLocalRotation(30);
    b->transform().setLocalPosition({1.5f, 0.25f, 0});
    b->transform().setLocalScale({-1, 2, 1});
    c->transform().setLocalPosition({0.7f, 1.1f, 0});
    q->transform().setLocalPosition({-4, 9, 0});
    q->transform().setLocalRotation(-75);
  }
  std::string AllStale() {
    std::string out;
    for (auto* g : {a, b, c, q}) out += Stale(g->transform());
    return out;
  }
  engine::testing::HeadlessRunner runner;
  GameObject *a = nullptr, *b = nullptr, *c = nullptr, *q = nullptr;
};

}  // namespace

// Each step runs after every transform has been read, so each starts from clean caches.
TEST_F(TransformCacheTest, ReadsFollowEveryKindOfChange) {
  struct Step {
    const char* what;
    std::function<void()> change;
  } steps[] = {
      {"root moved", [&] { a->transform().setLocalPosition({-1, 4, 0}); }},
      {"root rotated", [&] { a->transform().setLocalRotation(123); }},
      {"middle scaled", [&] { b->transform().setLocalScale({0.5f, -3, 1}); }},
      {"leaf placed in world space", [&] { c->transform().setPosition({8, 8, 0}); }},
      {"leaf moved, then its grandparent", [&] {
         c->transform().setLocalPosition({2, 2, 0});
         a->transform().setLocalPosition({0.3f, 0.6f, 0});
       }},
      {"middle re-parented, world kept", [&] { b->transform().SetParent(&q->transform(), true); }},
      {"middle re-parented, local kept", [&] { b->transform().SetParent(&a->transform(), false); }},
      {"middle made a root", [&] { b->transform().SetParent(nullptr); }},
      {"new parent moved after the move", [&] {
         b->transform().SetParent(&q->transform(), false);
         q->transform().setLocalRotation(10);
       }},
  };
  ASSERT_EQ(AllStale(), "");
  for (auto& s : steps) {
    s.change();
    EXPECT_EQ(AllStale(), "") << s.what;
  }
}

TEST_F(TransformCacheTest, RandomChangesAndPartialReadsNeverLeaveAStaleValue) {
  // A read of only some transforms leaves the others dirty; marking stops at the first dirty one,
  // so this mixes changes, reparenting and partial reads to find a descendant left clean and stale.
  std::vector<GameObject*> all{a, b, c, q};
  for (int i = 0; i < 4; ++i) all.push_back(GameObject::Create("x" + std::to_string(i), &all[i]->transform()));
  std::mt19937 rng(5);
  auto pick = [&] { return all[std::uniform_int_distribution<size_t>(0, all.size() - 1)(rng)]; };
  auto value = [&] { return std::uniform_real_distribution<float>(-5, 5)(rng); };
  for (int step = 0; step < 2000; ++step) {
    Transform& t = pick()->transform();
    switch (rng() % 6) {
      case 0: t.setLocalPosition({value(), value(), 0}); break;
      case 1: t.setLocalRotation(value() * 30); break;
      case 2: t.setLocalScale({value(), value(), 1}); break;
      case 3: t.setPosition({value(), value(), 0}); break;
      case 4: {
        Transform& to = pick()->transform();
        bool isAncestor = false;
        for (Transform* p = &to; p; p = p->parent()) isAncestor |= p == &t;
        if (!isAncestor) t.SetParent(rng() % 3 ? &to : nullptr, rng() % 2);
        break;
      }
      default: {
        std::string s = Stale(pick()->transform());
        ASSERT_EQ(s, "") << "step " << step;
      }
    }
  }
  for (auto* g : all) EXPECT_EQ(Stale(g->transform()), "");
}

TEST_F(TransformCacheTest, WorldVersionMovesOnlyWithTheTransformOrAnAncestor) {
  uint64_t vb = b->transform().worldVersion(), vc = c->transform().worldVersion(), vq = q->transform().worldVersion();
  EXPECT_EQ(b->transform().worldVersion(), vb);  // reads alone change nothing
  c->transform().setLocalPosition({1, 1, 0});
  EXPECT_EQ(b->transform().worldVersion(), vb);
  EXPECT_NE(c->transform().worldVersion(), vc);
  vc = c->transform().worldVersion();
  a->transform().setLocalRotation(45);
  EXPECT_NE(b->transform().worldVersion(), vb);
  EXPECT_NE(c->transform().worldVersion(), vc);
  EXPECT_EQ(q->transform().worldVersion(), vq);
}

TEST_F(TransformCacheTest, AnObjectKeptAliveAfterItsDestructionReadsAsARoot) {
  // Destruction drops the parent link without a word to the transform.
  auto keep = b->shared_from_this();
  Vec3 local = b->transform().localPosition();
  ASSERT_EQ(AllStale(), "");  // every value cached
  DestroyImmediate(b);
  EXPECT_EQ(b->transform().parent(), nullptr);
  EXPECT_EQ(Stale(c->transform()), "");  // the child first: its own links did not change
  EXPECT_EQ(Stale(b->transform()), "");
  EXPECT_TRUE(SameBits(b->transform().position(), local));
}
