/*
 * Builds navigation meshes from small text maps, then asks them for paths and walks agents over
 * them frame by frame. A surface has to be built before an agent gets a destination, because
 * SetDestination fails without a mesh. Path queries go through static NavMesh functions that find
 * the built data by themselves, so the test that tries several maps destroys one surface before it
 * makes the next. Agents move while the runner steps, and loops that wait for an arrival carry a
 * frame limit. Map cells are one unit wide with (0, 0) at the bottom left, so columns and rows
 * read directly as world coordinates.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "NavGridText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/testing/HeadlessRunner.h"

using namespace engine;

namespace {

using navtest::GridOf;

// A 20 x 12 room with a wall from the floor up to y = 9 at x = 10; the way round is over its top.
const std::vector<std::string> kWallRoom = {
    "....................", "....................", "..........#.........", "..........#.........",
    "..........#.........", "..........#.........", "..........#.........", "..........#.........",
    "..........#.........", "..........#.........", "..........#.........", "..........#.........",
};

class NavTest : public ::testing::Test {
protected:
  // The agent type picks which agents use the mesh, and surfaces of different types can stand side
  // by side. A failed build is recorded but the surface is still returned.
  NavMeshSurface* MakeSurface(const NavGrid& g, int agentType = 0) {
    auto* go = GameObject::Create("surface" + std::to_string(agentType));
    auto* s = go->AddComponent<NavMeshSurface>(agentType);
    s->SetSource(g);
    EXPECT_TRUE(s->BuildNavMesh());
    return s;
  }
  NavMeshAgent* MakeAgent(const std::string& name, Vec2 at, float radius = 0.4f) {
    auto* go = GameObject::Create(name);
    // The object is placed before the agent is added, so the component finds its starting position
    // already set.
    go->transform().setPosition({at.x, at.y, 0});
    auto* a = go->AddComponent<NavMeshAgent>();
    a->setRadius(radius);
    return a;
  }
  static Vec2 Pos(NavMeshAgent* a) { return a->transform().position().xy(); }
  engine::testing::HeadlessRunner runner;
};

TEST_F(NavTest, PathGoesAroundTheWallThroughWalkableCells) {
  NavGrid g = GridOf(kWallRoom);
  MakeSurface(g);
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({5, 2}, {15, 2}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavPathStatus::Complete);
  // A straight path has two corners, its ends; a detour needs one more at least.
  ASSERT_GE(path.corners.size(), 3u);
  EXPECT_NEAR(path.corners.front().x, 5, 1e-3);
  EXPECT_NEAR(path.corners.back().x, 15, 1e-3);
  // The wall's top edge is at y = 10 and both ends are at y = 2, so the climb and the descent
  // alone make 16.
  EXPECT_GT(path.Length(), 2 * 8.f);  // up to y ~ 10 and back down
  float top = 0;
  for (Vec2 c : path.corners) top = std::max(top, c.y);
  EXPECT_GT(top, 10.f);
  // Every leg stays off the wall column.
  for (size_t i = 1; i < path.corners.size(); ++i)
    for (int k = 0; k <= 20; ++k) {
      // Corners on the floor don't prove that the line between them is. Each leg is sampled at 21
      // points, both ends included.
      Vec2 p = path.corners[i - 1] + (path.corners[i] - path.corners[i - 1]) * (k / 20.f);
      EXPECT_NE(g.At(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y))), NavGrid::kNotWalkable)
          << p.x << "," << p.y;
    }
  NavMeshHit hit;
  EXPECT_TRUE(NavMesh::SamplePosition({10.5f, 5}, 1.f, NavMesh::AllAreas, hit));
  // The wall spans x = 10 to 11 and the floor ends 0.25 before it, so from the middle the nearest
  // floor is at 9.75 or 11.25. Both are 0.75 away, hence the absolute value; a search radius of
  // 0.2 reaches neither.
  EXPECT_NEAR(std::abs(hit.position.x - 10.5f), 0.75f, 0.05f);  // pushed off the wall by the agent radius
  EXPECT_FALSE(NavMesh::SamplePosition({10.5f, 5}, 0.2f, NavMesh::AllAreas, hit));
}

TEST_F(NavTest, AreaMasksDecideWhoCrossesTheSea) {
  const std::vector<std::string> open = {".....~~~~.....", ".....~~~~.....", ".....~~~~.....", ".....~~~~....."};
  const std::vector<std::string> bridge = {".....~~~~.....", ".....====.....", ".....====.....", ".....~~~~....."};
  const int walk = NavMesh::AreaMask({"Walkable", "Deck"});
  const int fly = NavMesh::AreaMask({"Walkable", "Deck", "Sea"});
  EXPECT_EQ(walk, (1 << NavMesh::kWalkable) | (1 << NavMesh::kDeck));
  struct Case {
    const std::vector<std::string>* map;
    int mask;
    NavPathStatus expected;
  };
  for (Case c : {Case{&open, walk, NavPathStatus::Partial}, Case{&open, fly, NavPathStatus::Complete},
                 Case{&bridge, walk, NavPathStatus::Complete}}) {
    auto* s = MakeSurface(GridOf(*c.map));
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({1.5f, 2}, {12.5f, 2}, c.mask, path));
    EXPECT_EQ(path.status, c.expected);
    if (c.expected == NavPathStatus::Partial) {
      // The sea begins at x = 5, so the partial path has to end near that shore.
      EXPECT_LT(path.corners.back().x, 5.5f);
    }
    // The old surface must go before the next map is built, or the query could be answered from a
    // mesh left by the case before.
    DestroyImmediate(&s->gameObject());
  }
  EXPECT_EQ(NavMesh::GetAreaFromName("Sea"), NavMesh::kSea);
  EXPECT_EQ(NavMesh::GetAreaFromName("Lava"), -1);
}

TEST_F(NavTest, AgentWalksAroundTheWallAndStopsWithinStoppingDistance) {
  MakeSurface(GridOf(kWallRoom));
  auto* agent = MakeAgent("walker", {5, 2});
  agent->setSpeed(4);
  agent->setStoppingDistance(1.0f);
  ASSERT_TRUE(agent->isOnNavMesh());
  ASSERT_TRUE(agent->SetDestination({15, 2}));
  // The straight distance is 10, and the way over the wall is longer still.
  EXPECT_GT(agent->remainingDistance(), 9.9f);
  float top = 0;
  int frames = 0;
  for (; frames < 900 && agent->remainingDistance() > 1.0f; ++frames) {
    runner.Step();
    top = std::max(top, Pos(agent).y);
  }
  EXPECT_LT(frames, 900);
  EXPECT_GT(top, 9.5f);  // it went over the wall's end, not through it
  // The loop ended as the remaining distance reached 1.0, when the agent may still be moving; a
  // second of frames lets it brake before its resting place is measured.
  runner.Step(60);       // settle
  float d = Vec2::Distance(Pos(agent), {15, 2});
  EXPECT_LE(d, 1.0f + 0.1f);
  EXPECT_GE(d, 0.5f);  // stopped short, not on the goal
  EXPECT_LT(agent->velocity().Length(), 0.05f);
  EXPECT_LE(agent->remainingDistance(), 1.1f);
}

TEST_F(NavTest, WarpMovesAtOnceAndDropsThePath) {
  MakeSurface(GridOf(kWallRoom));
  auto* agent = MakeAgent("w", {2, 2});
  ASSERT_TRUE(agent->SetDestination({18, 2}));
  runner.Step(10);
  ASSERT_TRUE(agent->Warp({15, 6}));
  EXPECT_NEAR(Pos(agent).x, 15, 1e-4);
  EXPECT_NEAR(Pos(agent).y, 6, 1e-4);
  // The agent's own idea of its position has to move along with the transform, or the next step
  // could pull it back.
  EXPECT_EQ(agent->nextPosition(), Pos(agent));
  EXPECT_FALSE(agent->hasPath());
  runner.Step(20);
  EXPECT_NEAR(Vec2::Distance(Pos(agent), {15, 6}), 0, 0.05f);  // no walking on after a warp
  // A refused warp must leave the agent where it was, which the next line checks.
  EXPECT_FALSE(agent->Warp({40, 40}));                         // far off the mesh
  EXPECT_NEAR(Pos(agent).x, 15, 0.05f);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // NaN fails every ordered comparison and can slip through range tests, so it is tried on its
  // own. The steps that follow show that it did not get into the agent's position.
  EXPECT_FALSE(agent->Warp({nan, 1}));
  EXPECT_FALSE(agent->SetDestination({1, nan}));
  runner.Step(5);
  EXPECT_NEAR(Pos(agent).x, 15, 0.05f);
  EXPECT_TRUE(agent->isOnNavMesh());
}

TEST_F(NavTest, TwoAgentsAvoidEachOtherAndPriorityDecidesWhoGivesWay) {
  std::vector<std::string> field(11, std::string(24, '.'));
  MakeSurface(GridOf(field));
  struct Result {
    float minGap, devA, devB;
    bool arrived;
  };
  // Two agents walk head-on along y = 5.5 and swap places. Both are destroyed at the end, so the
  // second run does not meet those of the first.
  auto run = [&](int prioA, int prioB) {
    auto* a = MakeAgent("a", {2, 5.5f}, 0.5f);
    auto* b = MakeAgent("b", {22, 5.5f}, 0.5f);
    a->setAvoidancePriority(prioA);
    b->setAvoidancePriority(prioB);
    EXPECT_TRUE(a->SetDestination({22, 5.5f}));
    EXPECT_TRUE(b->SetDestination({2, 5.5f}));
    Result r{1e9f, 0, 0, false};
    for (int f = 0; f < 600; ++f) {
      runner.Step();
      r.minGap = std::min(r.minGap, Vec2::Distance(Pos(a), Pos(b)));
      // Leaving the line y = 5.5 is the measure of giving way, and the largest departure of the
      // run is kept.
      r.devA = std::max(r.devA, std::abs(Pos(a).y - 5.5f));
      r.devB = std::max(r.devB, std::abs(Pos(b).y - 5.5f));
    }
    r.arrived = Vec2::Distance(Pos(a), {22, 5.5f}) < 0.3f && Vec2::Distance(Pos(b), {2, 5.5f}) < 0.3f;
    DestroyImmediate(&a->gameObject());
    DestroyImmediate(&b->gameObject());
    return r;
  };
  Result even = run(50, 50);
  EXPECT_TRUE(even.arrived);
  EXPECT_GT(even.minGap, 0.9f);  // radii 0.5 + 0.5, never run through each other
  // On the same straight line they can't pass unless at least one of them swerves.
  EXPECT_GT(even.devA + even.devB, 0.5f);
  Result boss = run(30, 50);  // a boss walks on; the other steps aside
  EXPECT_TRUE(boss.arrived);
  EXPECT_GT(boss.minGap, 0.8f);
  // The lower number takes precedence: the agent with 30 must leave the line less than the one
  // with 50.
  EXPECT_LT(boss.devA, boss.devB);
}

TEST_F(NavTest, RebuildAfterPaintingKeepsAgentsWalking) {
  std::vector<std::string> rows(12, std::string(20, '.'));
  auto* surface = MakeSurface(GridOf(rows));
  NavMeshPath before;
  ASSERT_TRUE(NavMesh::CalculatePath({5, 2}, {15, 2}, NavMesh::AllAreas, before));
  EXPECT_NEAR(before.Length(), 10, 1e-3);
  auto* agent = MakeAgent("w", {5, 2});
  ASSERT_TRUE(agent->SetDestination({15, 2}));
  runner.Step(10);
  // Paint the wall in and rebuild, as the area presenter does after painting.
  surface->SetSourceProvider([] { return GridOf(kWallRoom); });
  ASSERT_TRUE(surface->BuildNavMesh());
  NavMeshPath after;
  ASSERT_TRUE(NavMesh::CalculatePath({5, 2}, {15, 2}, NavMesh::AllAreas, after));
  EXPECT_GT(after.Length(), 16.f);
  EXPECT_TRUE(agent->isOnNavMesh());
  // The rebuild comes in mid-walk. The agent has to keep its destination and find the new way
  // round, without a second SetDestination.
  EXPECT_TRUE(agent->hasPath());
  int frames = 0;
  while (frames < 900 && Vec2::Distance(Pos(agent), {15, 2}) > 0.2f) {
    runner.Step();
    ++frames;
  }
  EXPECT_LT(frames, 900);
  // Torn down: no mesh, the agent is off it; a new build puts it back.
  surface->RemoveData();
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_FALSE(agent->SetDestination({5, 2}));
  EXPECT_FALSE(NavMesh::CalculatePath({5, 2}, {15, 2}, NavMesh::AllAreas, after));
  // The provider set earlier still supplies the map, so the surface can be built again without a
  // new source.
  ASSERT_TRUE(surface->BuildNavMesh());
  EXPECT_TRUE(agent->isOnNavMesh());
}

TEST_F(NavTest, DisabledAgentHoldsStillAndTwoAgentTypesUseTheirOwnMeshes) {
  const std::vector<std::string> sea = {"...~~~...", "...~~~...", "...~~~..."};
  MakeSurface(GridOf(sea), 0);
  // Both types get the same map. What keeps the walker ashore is its area mask, not a different
  // mesh.
  std::vector<std::string> flyRows = sea;
  MakeSurface(GridOf(flyRows), 1);
  auto* walker = MakeAgent("walker", {1.5f, 1.5f});
  walker->setAreaMask(NavMesh::AreaMask({"Walkable", "Deck"}));
  auto* flier = MakeAgent("flier", {1.5f, 0.5f});
  flier->setAgentTypeID(1);
  // An unreachable goal is accepted; the agent goes as far as its own floor allows.
  ASSERT_TRUE(walker->SetDestination({7.5f, 1.5f}));  // the far shore: found, but not reachable
  ASSERT_TRUE(flier->SetDestination({7.5f, 0.5f}));
  runner.Step(240);
  EXPECT_LT(Pos(walker).x, 3.1f);  // stopped at its own shore
  EXPECT_NEAR(Pos(flier).x, 7.5f, 0.3f);
  ASSERT_TRUE(flier->SetDestination({1.5f, 0.5f}));
  // A few steps get the flier under way, so that it is switched off in the middle of a walk.
  runner.Step(5);
  flier->setEnabled(false);
  Vec2 held = Pos(flier);
  runner.Step(120);
  EXPECT_EQ(Pos(flier), held);
  EXPECT_FALSE(flier->isOnNavMesh());
  EXPECT_FALSE(flier->SetDestination({1.5f, 0.5f}));
  flier->setEnabled(true);
  EXPECT_TRUE(flier->isOnNavMesh());
  // Switching off drops the path, so once enabled again the agent waits for a new destination
  // instead of resuming the old one.
  EXPECT_FALSE(flier->hasPath());
  runner.Step(30);
  EXPECT_NEAR(Vec2::Distance(Pos(flier), held), 0, 0.05f);
}

TEST_F(NavTest, NothingWalkableIsAnErrorNotAMesh) {
  std::vector<std::string> errors;
  int id = Debug::AddCallback([&](const std::string& m, const std::string&, LogType t) {
    if (t == LogType::Error) errors.push_back(m);
  });
  auto* go = GameObject::Create("s");
  auto* s = go->AddComponent<NavMeshSurface>();
  s->SetSource(GridOf({"###", "###"}));
  EXPECT_FALSE(s->BuildNavMesh());
  EXPECT_FALSE(s->hasData());
  s->SetSource(NavGrid());
  EXPECT_FALSE(s->BuildNavMesh());
  // The callback holds a reference to the local list and must be removed before that list is gone.
  Debug::RemoveCallback(id);
  // One error for the grid of walls and one for the empty grid.
  EXPECT_EQ(errors.size(), 2u);
  NavMeshPath p;
  EXPECT_FALSE(NavMesh::CalculatePath({0, 0}, {1, 1}, NavMesh::AllAreas, p));
}

}  // namespace
