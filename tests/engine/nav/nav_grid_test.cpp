// The grid builder against the Recast build and against a flood fill of the cells.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <queue>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "NavGridText.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/testing/HeadlessRunner.h"

using namespace engine;

namespace {

using navtest::GridOf;

// Walls, sea and deck strewn at random: many rectangles meeting in T-junctions.
NavGrid RandomGrid(unsigned seed, int w, int h) {
  // One seed gives the same grid on each run, which lets a failure be repeated. The generator's
  // numbers are fixed by the C++ standard but the distribution's mapping is not, so another
  // standard library may lay out other floors.
  std::mt19937 gen(seed);
  std::uniform_int_distribution<int> d(0, 99);
  // The origin lies off zero on purpose to the tests' benefit: a builder that dropped it would put
  // cell (0, 0), centred at (-2.5, 2.5), in the wrong place.
  NavGrid g(w, h, {-3.f, 2.f}, 1.f);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int r = d(gen);
      // Of 100 equally likely draws 28 give wall, 6 sea, 4 deck and 62 plain floor; a draw of 30
      // is sea, one of 36 is deck.
      g.Set(x, y, r < 28 ? NavGrid::kNotWalkable : r < 34 ? NavMesh::kSea : r < 38 ? NavMesh::kDeck : NavMesh::kWalkable);
    }
  return g;
}

const NavAgentSettings kAgent{"Ground", 0.25f, 1.f};
const int kWalk = NavMesh::AreaMask({"Walkable", "Deck"});
const int kFly = NavMesh::AllAreas;

// A failed build is reported here with the builder's own message, but EXPECT lets the test run on
// and null is returned. Callers therefore assert the result before they use it.
std::unique_ptr<NavMeshData> BuildWith(const NavGrid& g, NavBuilder b, const NavAgentSettings& agent = kAgent) {
  std::string error;
  auto d = NavMeshData::Build(g, agent, &error, nullptr, b);
  EXPECT_TRUE(d) << error;
  return d;
}

Vec2 CellCentre(const NavGrid& g, int x, int y) {
  // The half cell moves from the corner to the middle: cell (3, 1) of a unit grid with its origin
  // at (-3, 2) has its centre at (0.5, 3.5).
  return {g.origin.x + (x + 0.5f) * g.cellSize, g.origin.y + (y + 0.5f) * g.cellSize};
}

// Cells reachable from (x, y) through shared sides, on the areas of the mask.
std::vector<char> FloodFill(const NavGrid& g, int x, int y, int mask) {
  auto ok = [&](int cx, int cy) {
    int a = g.At(cx, cy);
    // An area number is a bit position in the mask, so the range is checked before the shift. The
    // fill below steps past the border without a test of its own and relies on At giving an
    // unusable value there; otherwise its index would leave the array.
    return a != NavGrid::kNotWalkable && a < NavMesh::kAreaCount && (mask & (1 << a));
  };
  std::vector<char> seen(static_cast<size_t>(g.width * g.height), 0);
  // A start that the mask rules out reaches nothing, not even itself.
  if (!ok(x, y)) return seen;
  std::queue<std::pair<int, int>> q;
  q.push({x, y});
  // Cells are marked when they are queued, not when they are taken out, so no cell is queued
  // twice.
  seen[static_cast<size_t>(y * g.width + x)] = 1;
  // Four sides and no diagonals: two cells that touch at a corner are not joined, the rule the
  // meshes are held to as well.
  const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
  while (!q.empty()) {
    auto [cx, cy] = q.front();
    q.pop();
    for (int k = 0; k < 4; ++k) {
      int nx = cx + dx[k], ny = cy + dy[k];
      if (ok(nx, ny) && !seen[static_cast<size_t>(ny * g.width + nx)]) {
        seen[static_cast<size_t>(ny * g.width + nx)] = 1;
        q.push({nx, ny});
      }
    }
  }
  return seen;
}

// Twice the polygon's area by the shoelace sum on Detour's x-z floor plane, with the sign telling
// the winding. The unit square (0,0), (1,0), (1,1), (0,1) gives 0 + 1 + 1 + 0 = 2, and the same
// corners in reverse give -2.
float SignedArea2(const dtMeshTile* t, const dtPoly& p) {
  float a = 0;
  for (int j = 0; j < p.vertCount; ++j) {
    const float* u = &t->verts[p.verts[j] * 3];
    const float* v = &t->verts[p.verts[(j + 1) % p.vertCount] * 3];
    a += u[0] * v[2] - v[0] * u[2];
  }
  return a;
}

// The checks read tile 0 alone, so they expect the whole mesh to be in it. The pointer leads into
// the mesh data and must not outlive it.
const dtMeshTile* TileOf(const NavMeshData& d) { return static_cast<const dtNavMesh*>(d.mesh())->getTile(0); }

// Every polygon convex enough for Detour, wound like Recast's, every link answered by the polygon
// across with the same edge, and every wall edge really a wall (nothing walkable just beyond it).
void ExpectSoundMesh(const NavGrid& g, const NavMeshData& grid, const NavMeshData& recast) {
  const dtMeshTile* rt = TileOf(recast);
  ASSERT_GT(rt->header->polyCount, 0);
  // The expected winding is read from a Recast polygon instead of being written down, so the test
  // needs no sign convention of its own.
  const bool recastPositive = SignedArea2(rt, rt->polys[0]) > 0;
  const dtMeshTile* t = TileOf(grid);
  dtQueryFilter all;
  for (int i = 0; i < t->header->polyCount; ++i) {
    const dtPoly& p = t->polys[i];
    // Grid polygons start as rectangles and gain vertices where neighbours meet along a side,
    // hence four at least. The upper bound is the size of Detour's fixed vertex arrays.
    ASSERT_GE(p.vertCount, 4);
    ASSERT_LE(p.vertCount, DT_VERTS_PER_POLYGON);
    EXPECT_EQ(SignedArea2(t, p) > 0, recastPositive) << "polygon " << i;
    for (int j = 0; j < p.vertCount; ++j) {
      const float* a = &t->verts[p.verts[j] * 3];
      const float* b = &t->verts[p.verts[(j + 1) % p.vertCount] * 3];
      // Detour stores 0 for an edge without a neighbour and otherwise the neighbour's index plus
      // one.
      if (p.neis[j] == 0) {
        // Just beyond the middle of a wall edge lies no polygon.
        const float mid[3] = {(a[0] + b[0]) / 2, 0, (a[2] + b[2]) / 2};
        float ex = b[0] - a[0], ez = b[2] - a[2], len = std::sqrt(ex * ex + ez * ez);
        float out[3] = {mid[0], 0, mid[2]};
        // The outward side: away from the polygon's centre.
        float cx = 0, cz = 0;
        for (int k = 0; k < p.vertCount; ++k) {
          cx += t->verts[p.verts[k] * 3] / p.vertCount;
          cz += t->verts[p.verts[k] * 3 + 2] / p.vertCount;
        }
        float nx = -ez / len, nz = ex / len;
        // The normal may point either way, so it is compared with the direction from centre to
        // edge. For the edge (0,0) to (2,0) with the centre at (1,1) the normal is (0,1), the
        // product is -1, and the flip gives (0,-1), away from the polygon.
        if (nx * (mid[0] - cx) + nz * (mid[2] - cz) < 0) nx = -nx, nz = -nz;
        out[0] += nx * 0.05f;
        out[2] += nz * 0.05f;
        const float ext[3] = {0.01f, 1, 0.01f};
        dtPolyRef ref = 0;
        float near[3];
        grid.query()->findNearestPoly(out, ext, &all, &ref, near);
        // Detour answers the nearest polygon whose quantised bounds touch the box, even one beside it.
        const float gap = ref ? std::hypot(near[0] - out[0], near[2] - out[2]) : 1.f;
        // The probe stands 0.05 outside the edge. If the nearest floor is this polygon's own, the
        // gap is about 0.05 and passes; floor under the probe would give 0. With no polygon found
        // the gap was set to 1, which passes too.
        EXPECT_GT(gap, 0.04f) << "wall edge of polygon " << i << " at " << mid[0] << "," << mid[2] << " has floor beyond it";
        continue;
      }
      // This flag marks an edge leading to another tile. In a mesh of one tile there must be none,
      // and the value could not be used as a polygon index on the next line.
      ASSERT_FALSE(p.neis[j] & DT_EXT_LINK);
      const dtPoly& q = t->polys[p.neis[j] - 1];
      int back = -1;
      for (int k = 0; k < q.vertCount; ++k)
        if (q.neis[k] == i + 1) back = k;
      ASSERT_GE(back, 0) << "link " << i << " -> " << p.neis[j] - 1 << " not answered";
      const float* c = &t->verts[q.verts[back] * 3];
      const float* d = &t->verts[q.verts[(back + 1) % q.vertCount] * 3];
      // Both polygons wind the same way, so they run along the shared edge in opposite directions:
      // the start of one is the end of the other. The ends must match exactly, since a neighbour
      // covering just part of the edge would be an unsplit T-junction.
      EXPECT_TRUE(a[0] == d[0] && a[2] == d[2] && b[0] == c[0] && b[2] == c[2])
          << "polygons " << i << " and " << p.neis[j] - 1 << " share an edge with different ends";
    }
  }
}

const std::vector<std::string> kOpenRoom = {"..........", "..........", "..........", "..........", ".........."};
const std::vector<std::string> kCorridor = {".....#.....", ".....#.....", "...........", ".....#.....", ".....#....."};
const std::vector<std::string> kSplitRoom = {".....#.....", ".....#.....", ".....#.....", ".....#.....", ".....#....."};
// Once the rows are turned bottom up, the walls at (4, 3) and (3, 2) touch at the point (4, 3). So
// do the free cells (3, 3) and (4, 2), the one place where the two halves meet.
const std::vector<std::string> kDiagonal = {"....#....", "....#....", "....#....", "...#.....", "...#.....", "...#....."};
// The deck is the row y = 2 from x = 3 to 6, with sea above and below it.
const std::vector<std::string> kHarbour = {"...~~~~...", "...~~~~...", "...====...", "...~~~~...", "...~~~~..."};
// Cells with odd x are open in all rows, while the rows y = 1 and y = 3 are open from end to end.
// This makes many short sides against long ones.
const std::vector<std::string> kComb = {"#.#.#.#.#.#.#", ".............", "#.#.#.#.#.#.#", ".............",
                                        "#.#.#.#.#.#.#"};

TEST(NavGridBuild, MeshIsSoundAndWindsLikeRecast) {
  std::vector<NavGrid> grids;
  for (auto* rows : {&kOpenRoom, &kCorridor, &kSplitRoom, &kDiagonal, &kHarbour, &kComb}) grids.push_back(GridOf(*rows));
  for (unsigned seed : {1u, 2u, 3u}) grids.push_back(RandomGrid(seed, 40, 30));
  for (size_t i = 0; i < grids.size(); ++i) {
    SCOPED_TRACE("grid " + std::to_string(i));
    auto grid = BuildWith(grids[i], NavBuilder::Grid);
    auto recast = BuildWith(grids[i], NavBuilder::RecastWatershed);
    // The checks take both meshes by reference, so a null one has to end the test first.
    ASSERT_TRUE(grid && recast);
    ExpectSoundMesh(grids[i], *grid, *recast);
  }
}

TEST(NavGridBuild, ReachabilityMatchesRecast) {
  struct Case {
    const char* name;
    const std::vector<std::string>* rows;
    int fromX, fromY, toX, toY, mask;
    NavPathStatus expected;
  };
  // Cells are (x, y) with y = 0 at the bottom row.
  const Case cases[] = {
      {"open room, corner to corner", &kOpenRoom, 0, 0, 9, 4, kWalk, NavPathStatus::Complete},
      {"open room, along a wall", &kOpenRoom, 0, 0, 9, 0, kWalk, NavPathStatus::Complete},
      {"rooms joined by a one-cell corridor", &kCorridor, 1, 0, 9, 4, kWalk, NavPathStatus::Complete},
      {"through the corridor cell itself", &kCorridor, 5, 2, 0, 2, kWalk, NavPathStatus::Complete},
      {"a wall splits the room", &kSplitRoom, 1, 1, 9, 1, kWalk, NavPathStatus::Partial},
      {"a wall splits the room, even to fliers", &kSplitRoom, 1, 4, 9, 0, kFly, NavPathStatus::Partial},
      {"a diagonal gap does not connect", &kDiagonal, 1, 0, 7, 5, kWalk, NavPathStatus::Partial},
      {"across the diagonal gap's corner", &kDiagonal, 4, 2, 3, 3, kWalk, NavPathStatus::Partial},
      {"same side of the diagonal", &kDiagonal, 0, 5, 2, 0, kWalk, NavPathStatus::Complete},
      {"walkers cross the sea on the deck", &kHarbour, 1, 0, 8, 4, kWalk, NavPathStatus::Complete},
      {"walkers go round by the deck", &kHarbour, 1, 0, 8, 0, kWalk, NavPathStatus::Complete},
      {"walkers without the deck stay ashore", &kHarbour, 1, 0, 8, 0, 1 << NavMesh::kWalkable, NavPathStatus::Partial},
      {"fliers cross straight over", &kHarbour, 1, 0, 8, 0, kFly, NavPathStatus::Complete},
      {"comb: along the spine and up a tooth", &kComb, 0, 1, 11, 4, kWalk, NavPathStatus::Complete},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NavGrid g = GridOf(*c.rows);
    std::vector<float> lengths;
    for (NavBuilder b : {NavBuilder::Grid, NavBuilder::RecastWatershed, NavBuilder::RecastMonotone}) {
      auto d = BuildWith(g, b);
      ASSERT_TRUE(d);
      NavMeshPath path;
      // A goal that can't be reached still counts as an answer: the call returns true and the
      // status says Partial.
      ASSERT_TRUE(d->CalculatePath(CellCentre(g, c.fromX, c.fromY), CellCentre(g, c.toX, c.toY), c.mask, path));
      EXPECT_EQ(path.status, c.expected) << "builder " << static_cast<int>(b);
      lengths.push_back(path.Length());
      // A partial path ends where the start's own floor does, on whichever polygon was nearest the goal.
      ASSERT_FALSE(path.corners.empty());
      const Vec2 end = path.corners.back();
      // An end on a cell side counts in the cell towards the start.
      const Vec2 start = CellCentre(g, c.fromX, c.fromY);
      // The nudge settles ends that lie right on a cell border. From a start at x = 1.5, an end at
      // 3.0 becomes 2.999 and counts as column 2; from a start at 7.5 it becomes 3.001, column 3.
      // Taking the floor without an origin works because these maps begin at zero with unit cells.
      const int ex = static_cast<int>(std::floor(end.x + (end.x < start.x ? 1e-3f : -1e-3f)));
      const int ey = static_cast<int>(std::floor(end.y + (end.y < start.y ? 1e-3f : -1e-3f)));
      EXPECT_TRUE(FloodFill(g, c.fromX, c.fromY, c.mask)[static_cast<size_t>(ey * g.width + ex)]) << end.x << "," << end.y;
    }
    // The same way round: the meshes differ only in how the floor is cut.
    if (c.expected == NavPathStatus::Complete) {
      // The grid builder comes first in the list, so both Recast lengths are compared with it. The
      // slack grows with the path: a length of 10 allows 0.8.
      for (size_t i = 1; i < lengths.size(); ++i) EXPECT_NEAR(lengths[0], lengths[i], 0.05f * lengths[i] + 0.3f);
    }
  }
}

TEST(NavGridBuild, RandomFloorsReachWhatTheFloodFillReaches) {
  for (unsigned seed : {11u, 12u, 13u, 14u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    NavGrid g = RandomGrid(seed, 48, 36);
    auto grid = BuildWith(g, NavBuilder::Grid);
    auto recast = BuildWith(g, NavBuilder::RecastWatershed);
    ASSERT_TRUE(grid && recast);
    std::mt19937 gen(seed);
    std::uniform_int_distribution<int> dx(0, g.width - 1), dy(0, g.height - 1);
    int checked = 0;
    // Pairs on unusable cells are thrown away. About 0.72 squared of the flier pairs and 0.66
    // squared of the walker pairs survive, near 190 of 400, so 120 are normally found before the
    // tries run out.
    for (int n = 0; n < 400 && checked < 120; ++n) {
      int ax = dx(gen), ay = dy(gen), bx = dx(gen), by = dy(gen);
      // Odd rounds ask as a walker, even ones as a flier, so both masks are tried on the same
      // floor.
      const int mask = n % 2 ? kWalk : kFly;
      auto usable = [&](int x, int y) { return g.At(x, y) != NavGrid::kNotWalkable && ((mask >> g.At(x, y)) & 1); };
      if (!usable(ax, ay) || !usable(bx, by)) continue;
      ++checked;
      // Cells and meshes can be compared because the agent radius of 0.25 still leaves a lane half
      // a unit wide in a one-cell passage. A larger radius could close passages that the fill
      // walks through.
      const bool reach = FloodFill(g, ax, ay, mask)[static_cast<size_t>(by * g.width + bx)] != 0;
      const NavPathStatus expected = reach ? NavPathStatus::Complete : NavPathStatus::Partial;
      for (const NavMeshData* d : {grid.get(), recast.get()}) {
        NavMeshPath path;
        ASSERT_TRUE(d->CalculatePath(CellCentre(g, ax, ay), CellCentre(g, bx, by), mask, path));
        EXPECT_EQ(path.status, expected) << (d == grid.get() ? "grid" : "recast") << " (" << ax << "," << ay << ") -> ("
                                         << bx << "," << by << ") mask " << mask;
      }
    }
    // Guards against a run that passes because nearly all pairs were skipped.
    EXPECT_GE(checked, 100);
  }
}

TEST(NavGridBuild, ErosionKeepsTheAgentRadiusFromWallsAndCorners) {
  // One wall cell in an open room: its sides push the floor back by the radius; its corners, like
  // Recast's voxel erosion, do not round the floor off.
  NavGrid g = GridOf({".....", ".....", "..#..", ".....", "....."});
  struct Probe {
    Vec2 at;
    float nearest;  // distance to the floor, or -1: on the floor
  };
  // The wall cell spans 2 to 3 and the radius is 0.25, so the floor beside it stops at 1.75 and
  // 3.25; from x = 1.9 that is 0.15 away. From the middle of the wall the sides are 0.75 away, but
  // the uneroded corners at (2, 2) and its like are nearer: the root of 0.5² + 0.5², or 0.7071.
  const Probe probes[] = {
      {{2.5f, 2.5f}, 0.7071f}, // inside the wall cell: nearest are the floor's corners at the wall's
      {{1.9f, 2.5f}, 0.15f},   // within the radius of its left side
      {{1.7f, 2.5f}, -1},      // just clear of it
      {{2.5f, 3.1f}, 0.15f},   // above it
      {{0.1f, 2.5f}, 0.15f},   // the room's own edge
      {{1.8f, 1.8f}, -1},      // off the wall's corner
  };
  auto d = BuildWith(g, NavBuilder::Grid);
  ASSERT_TRUE(d);
  for (const Probe& p : probes) {
    SCOPED_TRACE(std::to_string(p.at.x) + "," + std::to_string(p.at.y));
    NavMeshHit hit;
    // The search radius of 1 exceeds the largest expected distance, so all probes must find floor.
    ASSERT_TRUE(d->SamplePosition(p.at, 1.f, NavMesh::AllAreas, hit));
    EXPECT_NEAR(hit.distance, p.nearest < 0 ? 0 : p.nearest, 1e-3f);
    EXPECT_EQ(hit.area, NavMesh::kWalkable);
  }
}

TEST(NavGridBuild, RadiusOfHalfACellClosesOneCellCorridorsWithEitherBuilder) {
  NavGrid g = GridOf(kCorridor);
  // Half a unit taken from both sides of a one-cell corridor leaves a width of zero, so the two
  // rooms come apart. The path between them then has to be Partial.
  const NavAgentSettings wide{"Wide", 0.5f, 1.f};
  for (NavBuilder b : {NavBuilder::Grid, NavBuilder::RecastWatershed}) {
    auto d = BuildWith(g, b, wide);
    ASSERT_TRUE(d);
    NavMeshPath path;
    ASSERT_TRUE(d->CalculatePath(CellCentre(g, 1, 0), CellCentre(g, 9, 4), kWalk, path));
    EXPECT_EQ(path.status, NavPathStatus::Partial) << static_cast<int>(b);
  }
}

// Agents walk the grid mesh as they walk Recast's: through the one-cell corridor and round the
// comb's teeth, never inside a wall cell, in about the same time.
TEST(NavGridBuild, AgentsWalkTheGridMeshAsTheyWalkRecasts) {
  struct Case {
    const char* name;
    const std::vector<std::string>* rows;
    Vec2 from, to;
  };
  const Case cases[] = {
      {"corridor", &kCorridor, {1.5f, 0.5f}, {9.5f, 4.5f}},
      {"comb", &kComb, {0.5f, 1.5f}, {11.5f, 4.5f}},
      {"harbour deck", &kHarbour, {1.5f, 0.5f}, {8.5f, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const NavGrid g = GridOf(*c.rows);
    std::vector<int> frames;
    for (NavBuilder b : {NavBuilder::Grid, NavBuilder::RecastWatershed}) {
      engine::testing::HeadlessRunner runner;
      auto* s = GameObject::Create("surface")->AddComponent<NavMeshSurface>();
      // Builder and source are both set before the build, which is when they take effect here.
      s->SetBuilder(b);
      s->SetSource(g);
      ASSERT_TRUE(s->BuildNavMesh());
      auto* go = GameObject::Create("walker");
      go->transform().setPosition({c.from.x, c.from.y, 0});
      auto* a = go->AddComponent<NavMeshAgent>();
      a->setRadius(0.25f);
      a->setAreaMask(kWalk);
      ASSERT_TRUE(a->SetDestination(c.to));
      int f = 0;
      // Arrival means within 0.1 of the goal. If the agent gets stuck, the loop ends with f at 900
      // and the check after it fails instead of hanging.
      for (; f < 900 && Vec2::Distance(a->transform().position().xy(), c.to) > 0.1f; ++f) {
        runner.Step();
        const Vec2 p = a->transform().position().xy();
        // The agent's centre is looked up after each step, so cutting through a wall or the sea
        // fails at the frame where it happens and not just at the end.
        const int area = g.At(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
        ASSERT_TRUE(area == NavMesh::kWalkable || area == NavMesh::kDeck) << "builder " << static_cast<int>(b) << " frame " << f
                                                                          << " at " << p.x << "," << p.y;
      }
      EXPECT_LT(f, 900) << "builder " << static_cast<int>(b);
      frames.push_back(f);
    }
    // The entries follow the builder order, grid first and Recast second. Against 200 Recast
    // frames the grid walk may differ by 35.
    EXPECT_NEAR(frames[0], frames[1], 0.15 * frames[1] + 5);
  }
}

}  // namespace
