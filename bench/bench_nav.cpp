// Navigation: mesh build for a 128 x 128 area (a dungeon, and scattered cells), 1,000 path queries, 200 crowd agents for 600 frames,
// each with every builder (0 grid, 1 Recast watershed, 2 Recast monotone). Each bench has a bare
// twin doing the same work on Detour alone, so the engine's share is the ratio of the two.
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/testing/HeadlessRunner.h"

namespace {

using namespace engine;

// Rooms of 14 x 14 cells behind one-cell walls, joined by three-cell doors, a sea pond with a deck.
NavGrid DungeonGrid() {
  NavGrid g(128, 128);
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      // Wall lines stand at 0, 16, 32 and so on to 112, and at 127, which closes the far sides
      // because 127 is no multiple of 16.
      bool wall = x % 16 == 0 || y % 16 == 0 || x == 127 || y == 127;
      bool door = (x % 16 == 0 && (y % 16) >= 7 && (y % 16) <= 9) || (y % 16 == 0 && (x % 16) >= 7 && (x % 16) <= 9);
      // The outer border stays closed: cell (0, 8) passes the door test above and would otherwise
      // open the edge of the area.
      if (x == 0 || y == 0 || x == 127 || y == 127) door = false;
      g.Set(x, y, wall && !door ? NavGrid::kNotWalkable : NavMesh::kWalkable);
    }
  // The pond covers cells 36 to 43 both ways, inside the room between walls 32 and 48. Row 40 is a
  // deck across its full width, so a path that may not enter the sea can still cross it.
  for (int y = 36; y < 44; ++y)
    for (int x = 36; x < 44; ++x) g.Set(x, y, y == 40 ? NavMesh::kDeck : NavMesh::kSea);
  return g;
}

// The worst case for merging: walls, sea and deck strewn at random, so rectangles are small and
// meet in many T-junctions.
NavGrid ScatterGrid() {
  NavGrid g(128, 128);
  std::mt19937 gen(7);
  std::uniform_int_distribution<int> d(0, 99);
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      int r = d(gen);
      // The thresholds are cumulative over draws from 0 to 99: about 28% blocked, 6% sea, 4% deck
      // and 62% walkable. A draw of 30 gives sea, 36 gives deck.
      g.Set(x, y, r < 28 ? NavGrid::kNotWalkable : r < 34 ? NavMesh::kSea : r < 38 ? NavMesh::kDeck : NavMesh::kWalkable);
    }
  return g;
}

// Reads the second benchmark argument, so it is only for benches registered with
// BuildersAndFloors; Builders passes one argument.
NavGrid FloorOf(const benchmark::State& state) { return state.range(1) ? ScatterGrid() : DungeonGrid(); }

// Draws cells until one is plain walkable floor, rejecting sea and deck, and returns its centre:
// cell (5, 9) gives (5.5, 9.5). It never returns on a grid without such a cell inside the border.
// The number of draws varies, so callers must share one generator and ask in the same order to get
// the same points.
Vec2 RandomFloor(const NavGrid& g, std::mt19937& gen) {
  std::uniform_int_distribution<int> c(1, 126);
  for (;;) {
    int x = c(gen), y = c(gen);
    if (g.At(x, y) == NavMesh::kWalkable) return {x + 0.5f, y + 0.5f};
  }
}

NavBuilder BuilderOf(const benchmark::State& state) { return static_cast<NavBuilder>(state.range(0)); }

const char* NameOf(NavBuilder b) {
  return b == NavBuilder::Grid ? "grid" : b == NavBuilder::RecastWatershed ? "recast watershed" : "recast monotone";
}

// Builder and source are set before the build, which uses both. Callers hold a HeadlessRunner for
// as long as they use the surface.
NavMeshSurface* SurfaceOn(NavBuilder b, const NavGrid& g) {
  auto* s = GameObject::Create("surface")->AddComponent<NavMeshSurface>();
  s->SetBuilder(b);
  s->SetSource(g);
  s->BuildNavMesh();
  return s;
}

void Builders(benchmark::internal::Benchmark* b) { b->ArgName("builder")->Arg(0)->Arg(1)->Arg(2); }
// Builders on the dungeon (floor 0) and on the scattered cells (floor 1).
void BuildersAndFloors(benchmark::internal::Benchmark* b) {
  // The product gives six runs, each builder on each floor.
  b->ArgNames({"builder", "floor"})->ArgsProduct({{0, 1, 2}, {0, 1}});
}

void BM_NavMeshBuild128(benchmark::State& state) {
  engine::testing::HeadlessRunner runner;
  auto* s = GameObject::Create("surface")->AddComponent<NavMeshSurface>();
  s->SetBuilder(BuilderOf(state));
  s->SetSource(FloorOf(state));
  // Builder and grid are set once outside the loop, so only the build is timed, repeated on the
  // same surface.
  for (auto _ : state) benchmark::DoNotOptimize(s->BuildNavMesh());
  state.counters["polygons"] = s->polygonCount();
  state.SetLabel(NameOf(BuilderOf(state)));
}
BENCHMARK(BM_NavMeshBuild128)->Apply(BuildersAndFloors)->Unit(benchmark::kMillisecond);

// Detour alone: the built mesh's polygons packed into a new Detour mesh, query and crowd.
void BM_NavMeshBuild128_Bare(benchmark::State& state) {
  engine::testing::HeadlessRunner runner;
  NavMeshSurface* s = SurfaceOn(BuilderOf(state), FloorOf(state));
  // The cast to const picks Detour's public getTile; the non-const overload is private. Only tile
  // 0 is read.
  const dtMeshTile* t = static_cast<const dtNavMesh*>(s->data()->mesh())->getTile(0);
  const dtMeshHeader& h = *t->header;
  // Detour stores the inverse of the cell size as the quantisation factor, so a factor of 2 means
  // cells of 0.5.
  const float cs = 1.f / h.bvQuantFactor;
  // Each polygon takes two runs of DT_VERTS_PER_POLYGON entries, vertex indices and then
  // neighbours. 0xffff marks an unused entry, so polygons with fewer vertices need no further
  // padding.
  std::vector<unsigned short> verts, polys(static_cast<size_t>(h.polyCount) * DT_VERTS_PER_POLYGON * 2, 0xffff), flags;
  std::vector<unsigned char> areas;
  for (int i = 0; i < h.vertCount; ++i)
    for (int k = 0; k < 3; ++k)
      verts.push_back(static_cast<unsigned short>(std::lround((t->verts[i * 3 + k] - h.bmin[k]) / (k == 1 ? 0.1f : cs))));
  for (int i = 0; i < h.polyCount; ++i) {
    const dtPoly& p = t->polys[i];
    for (int j = 0; j < p.vertCount; ++j) {
      polys[static_cast<size_t>(i * DT_VERTS_PER_POLYGON * 2 + j)] = p.verts[j];
      // A built tile stores neighbours as index plus one, with 0 for a border edge, while the
      // input wants the plain index: 5 becomes 4, and 0 becomes 0xffff.
      polys[static_cast<size_t>(i * DT_VERTS_PER_POLYGON * 2 + DT_VERTS_PER_POLYGON + j)] =
          p.neis[j] ? static_cast<unsigned short>(p.neis[j] - 1) : 0xffff;
    }
    flags.push_back(p.flags);
    areas.push_back(p.getArea());
  }
  dtNavMeshCreateParams p{};
  // The parameters only point into the vectors, which must stay alive and unresized until the loop
  // ends.
  p.verts = verts.data();
  p.vertCount = h.vertCount;
  p.polys = polys.data();
  p.polyFlags = flags.data();
  p.polyAreas = areas.data();
  p.polyCount = h.polyCount;
  p.nvp = DT_VERTS_PER_POLYGON;
  p.walkableHeight = h.walkableHeight;
  p.walkableRadius = h.walkableRadius;
  p.walkableClimb = 0;
  for (int k = 0; k < 3; ++k) p.bmin[k] = h.bmin[k], p.bmax[k] = h.bmax[k];
  p.cs = cs;
  // Must equal the height divisor used for the vertices above, or the heights come out scaled.
  p.ch = 0.1f;
  p.buildBvTree = true;
  for (auto _ : state) {
    unsigned char* data = nullptr;
    int size = 0;
    dtCreateNavMeshData(&p, &data, &size);
    dtNavMesh* mesh = dtAllocNavMesh();
    // DT_TILE_FREE_DATA hands the buffer to the mesh, so dtFreeNavMesh releases it and nothing
    // here frees it separately.
    mesh->init(data, size, DT_TILE_FREE_DATA);
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    query->init(mesh, 4096);
    dtCrowd* crowd = dtAllocCrowd();
    crowd->init(512, 2.f, mesh);
    benchmark::DoNotOptimize(crowd);
    // Crowd and query both refer to the mesh, so the mesh goes last. This teardown is part of the
    // measured time.
    dtFreeCrowd(crowd);
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
  }
  state.counters["polygons"] = h.polyCount;
  state.SetLabel(NameOf(BuilderOf(state)));
}
BENCHMARK(BM_NavMeshBuild128_Bare)->Apply(BuildersAndFloors)->Unit(benchmark::kMillisecond);

// The fixed seed gives the engine bench and its twin the same 1,000 pairs, start drawn before end.
std::vector<std::pair<Vec2, Vec2>> QueryPairs(const NavGrid& g) {
  std::mt19937 gen(3);
  std::vector<std::pair<Vec2, Vec2>> pairs;
  for (int i = 0; i < 1000; ++i) pairs.push_back({RandomFloor(g, gen), RandomFloor(g, gen)});
  return pairs;
}

void BM_NavPathQueries1000(benchmark::State& state) {
  engine::testing::HeadlessRunner runner;
  NavGrid g = DungeonGrid();
  SurfaceOn(BuilderOf(state), g);
  const auto pairs = QueryPairs(g);
  int64_t complete = 0;
  for (auto _ : state) {
    NavMeshPath path;
    for (auto& [a, b] : pairs)
      if (NavMesh::CalculatePath(a, b, NavMesh::AreaMask({"Walkable", "Deck"}), path) && path.status == NavPathStatus::Complete)
        ++complete;
  }
  // Averages over iterations of 1,000 queries each: 2,970 complete paths in 3 iterations give 990.
  // Comparing it with the twin's figure shows whether both solve the same queries.
  state.counters["complete_per_1000"] = static_cast<double>(complete) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * 1000);
  state.SetLabel(NameOf(BuilderOf(state)));
}
BENCHMARK(BM_NavPathQueries1000)->Apply(Builders)->Unit(benchmark::kMillisecond);

// Detour alone: the same nearest-polygon, path, clamp and straight-path calls on the same mesh.
void BM_NavPathQueries1000_Bare(benchmark::State& state) {
  engine::testing::HeadlessRunner runner;
  NavGrid g = DungeonGrid();
  dtNavMeshQuery* q = SurfaceOn(BuilderOf(state), g)->data()->query();
  const auto pairs = QueryPairs(g);
  dtQueryFilter filter;
  // A polygon's flag is the bit of its area, so this admits the same areas as the engine bench's
  // mask and keeps paths out of the sea.
  filter.setIncludeFlags((1 << NavMesh::kWalkable) | (1 << NavMesh::kDeck));
  const float ext[3] = {2, 1, 2};
  std::vector<dtPolyRef> polys(512);
  std::vector<float> corners(256 * 3);
  int64_t complete = 0;
  for (auto _ : state) {
    for (auto& [a, b] : pairs) {
      // Detour's ground plane is x and z with y up, so the engine's y becomes the third
      // coordinate.
      const float pa[3] = {a.x, 0, a.y}, pb[3] = {b.x, 0, b.y};
      float sa[3], sb[3], end[3];
      dtPolyRef ra = 0, rb = 0;
      q->findNearestPoly(pa, ext, &filter, &ra, sa);
      q->findNearestPoly(pb, ext, &filter, &rb, sb);
      // A search that finds no polygon in the box can still report success, so the references are
      // tested, not the status.
      if (!ra || !rb) continue;
      int n = 0, nc = 0;
      dtStatus st = q->findPath(ra, rb, sa, sb, &filter, polys.data(), &n, 512);
      if (dtStatusFailed(st) || !n) continue;
      // When the goal can't be reached, findPath still returns a corridor to the nearest polygon
      // it found. The last polygon then differs from the goal's.
      const bool partial = polys[static_cast<size_t>(n - 1)] != rb || dtStatusDetail(st, DT_PARTIAL_RESULT);
      dtVcopy(end, sb);
      // Moves the end onto the last polygon reached, so the straight path has an end within its
      // corridor.
      if (partial) q->closestPointOnPoly(polys[static_cast<size_t>(n - 1)], sb, end, nullptr);
      q->findStraightPath(sa, end, polys.data(), n, corners.data(), nullptr, nullptr, &nc, 256);
      benchmark::DoNotOptimize(nc);
      if (!partial) ++complete;
    }
  }
  state.counters["complete_per_1000"] = static_cast<double>(complete) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * 1000);
  state.SetLabel(NameOf(BuilderOf(state)));
}
BENCHMARK(BM_NavPathQueries1000_Bare)->Apply(Builders)->Unit(benchmark::kMillisecond);

void BM_NavCrowd200Agents600Frames(benchmark::State& state) {
  engine::testing::HeadlessRunner runner;
  NavGrid g = DungeonGrid();
  NavMeshSurface* s = SurfaceOn(BuilderOf(state), g);
  for (auto _ : state) {
    state.PauseTiming();
    // Reseeding each iteration repeats the same 200 starts and destinations. The position is drawn
    // before the destination, the order the twin follows too.
    std::mt19937 gen(5);
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 200; ++i) {
      auto* go = GameObject::Create("agent");
      Vec2 p = RandomFloor(g, gen);
      go->transform().setPosition({p.x, p.y, 0});
      auto* a = go->AddComponent<NavMeshAgent>();
      a->setRadius(0.4f);
      a->setSpeed(3);
      a->setStoppingDistance(0.5f);
      a->SetDestination(RandomFloor(g, gen));
      agents.push_back(a);
    }
    state.ResumeTiming();
    // Steps the crowd directly, not through the runner, so the rest of a frame is not timed.
    for (int f = 0; f < 600; ++f) s->UpdateCrowd(1.f / 60.f);
    state.PauseTiming();
    // Removes the agents before the next iteration adds its own 200 to the same surface.
    for (auto* a : agents) DestroyImmediate(&a->gameObject());
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 600);
  state.SetLabel(NameOf(BuilderOf(state)));
}
BENCHMARK(BM_NavCrowd200Agents600Frames)->Apply(Builders)->Unit(benchmark::kMillisecond)->Iterations(3);

// Detour alone: a crowd of the same agents (the engine's parameters) on the same mesh.
void BM_NavCrowd200Agents600Frames_Bare(benchmark::State& state) {
  engine::testing::HeadlessRunner runner;
  NavGrid g = DungeonGrid();
  NavMeshSurface* s = SurfaceOn(BuilderOf(state), g);
  // Borrowed from the surface; only the crowd on top of it is created and freed here.
  dtNavMesh* mesh = s->data()->mesh();
  for (auto _ : state) {
    state.PauseTiming();
    dtCrowd* crowd = dtAllocCrowd();
    crowd->init(512, 2.f, mesh);
    // The getter returns a const pointer, so the settings are copied, changed and written back to
    // slot 0, which the zero-initialised agent parameters select.
    dtObstacleAvoidanceParams oa = *crowd->getObstacleAvoidanceParams(0);
    oa.adaptiveDivs = 7;
    oa.adaptiveRings = 2;
    oa.adaptiveDepth = 2;
    crowd->setObstacleAvoidanceParams(0, &oa);
    // Agents may cross polygons with any flag, unlike the path queries, which leave out the sea.
    crowd->getEditableFilter(0)->setIncludeFlags(0xffff);
    std::mt19937 gen(5);
    const float ext[3] = {2, 1, 2};
    std::vector<std::pair<int, Vec2>> targets;
    for (int i = 0; i < 200; ++i) {
      Vec2 p = RandomFloor(g, gen), t = RandomFloor(g, gen);
      dtCrowdAgentParams ap{};
      ap.radius = 0.4f;
      ap.height = 1;
      ap.maxAcceleration = 8;
      ap.maxSpeed = 3;
      // With a radius of 0.4 this is 12 radii, and the optimization range below is 30; a new
      // radius calls for both to be revisited.
      ap.collisionQueryRange = 4.8f;
      ap.pathOptimizationRange = 12;
      ap.separationWeight = 2;
      ap.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                       DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
      const float pos[3] = {p.x, 0, p.y}, target[3] = {t.x, 0, t.y};
      int slot = crowd->addAgent(pos, &ap);
      dtPolyRef ref = 0;
      float nearest[3];
      crowd->getNavMeshQuery()->findNearestPoly(target, ext, crowd->getFilter(0), &ref, nearest);
      // addAgent returns -1 when the crowd is full. Only agents whose move request was accepted
      // are watched for arrival, against the snapped point and not the one drawn.
      if (slot >= 0 && ref && crowd->requestMoveTarget(slot, ref, nearest)) targets.push_back({slot, {nearest[0], nearest[2]}});
    }
    state.ResumeTiming();
    for (int f = 0; f < 600; ++f) {
      crowd->update(1.f / 60.f, nullptr);
      // Arrival at the stopping distance, as the engine's agents stop.
      for (auto& [slot, target] : targets) {
        // A slot of -1 marks an agent that has already arrived, so its target is reset only once.
        if (slot < 0) continue;
        const dtCrowdAgent* ag = crowd->getAgent(slot);
        // Offsets of 0.3 on both axes give a distance of about 0.42, which counts as arrived.
        if (Vec2::Distance({ag->npos[0], ag->npos[2]}, target) <= 0.5f) {
          crowd->resetMoveTarget(slot);
          slot = -1;
        }
      }
    }
    state.PauseTiming();
    dtFreeCrowd(crowd);
    state.ResumeTiming();
  }
  // One item is a frame of the whole crowd, not a single agent's update.
  state.SetItemsProcessed(state.iterations() * 600);
  state.SetLabel(NameOf(BuilderOf(state)));
}
BENCHMARK(BM_NavCrowd200Agents600Frames_Bare)->Apply(Builders)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
