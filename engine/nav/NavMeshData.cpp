/*
 * Turns a grid of walkable cells into a Detour navigation mesh and answers nearest-point and path
 * queries on it. Build picks the direct grid builder or the Recast voxel pipeline; both fill a
 * dtNavMeshCreateParams and meet in FromParams, which makes the mesh and its query object. The
 * game's 2D plane lies flat in Detour's space: x stays x, the 2D y becomes z, and Detour's y is
 * height 0. Area numbers are stored one higher, because Recast keeps 0 for no area, and query
 * filters match the caller's area mask against a flag bit derived from the stored area.
 */
#include "engine/nav/NavMeshData.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include "engine/nav/NavGridMesh.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {
constexpr float kVoxelsPerCell = 4;  // cell size 0.25 of a tile; a whole tile per voxel closes gaps
constexpr float kVoxelHeight = 0.1f;
constexpr int kMaxQueryNodes = 4096;
constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = 256;

// Grid area n is stored as n + 1 and gets bit n: stored area 3 gives 1 << 2 = 4. A polygon with
// flags 0 passes no filter.
unsigned short FlagsOfArea(unsigned char recastArea) {
  return recastArea == 0 ? 0 : static_cast<unsigned short>(1u << (recastArea - 1));
}

// Frees Recast's intermediate data on every path out of Build.
struct RecastScratch {
  rcHeightfield* hf = nullptr;
  rcCompactHeightfield* chf = nullptr;
  rcContourSet* cset = nullptr;
  rcPolyMesh* pmesh = nullptr;
  rcPolyMeshDetail* dmesh = nullptr;
  ~RecastScratch() {
    rcFreeHeightField(hf);
    rcFreeCompactHeightfield(chf);
    rcFreeContourSet(cset);
    rcFreePolyMesh(pmesh);
    rcFreePolyMeshDetail(dmesh);
  }
};
}  // namespace

// The query points into the mesh, so it goes first. Either pointer may still be null when
// FromParams gives up halfway; Detour's free functions accept that.
NavMeshData::~NavMeshData() {
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
}

// Bit n of the mask admits grid area n, matching FlagsOfArea: mask 5 admits areas 0 and 2. Only
// the low 16 bits count, as Detour's polygon flags are 16 bits wide.
void NavMeshData::SetupFilter(dtQueryFilter& filter, int areaMask) {
  filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
  filter.setExcludeFlags(0);
}

std::unique_ptr<NavMeshData> NavMeshData::Build(const NavGrid& grid, const NavAgentSettings& agent, std::string* error,
                                                NavBuildStats* stats, NavBuilder builder) {
  if (builder == NavBuilder::Grid) {
    const float voxel = grid.cellSize / NavGridPolyMesh::kVoxelsPerCell;
    // Rounds the radius up to whole voxels and keeps the grid builder only while that margin,
    // taken from both sides, is narrower than a cell. The 1e-4 stops float error from adding a
    // voxel to a radius that fits exactly. A cell size of 0 or less falls through to BuildRecast,
    // which rejects it.
    if (grid.cellSize > 0 && 2 * std::ceil(agent.radius / voxel - 1e-4f) < NavGridPolyMesh::kVoxelsPerCell)
      return BuildGrid(grid, agent, error, stats);
    builder = NavBuilder::RecastWatershed;
  }
  return BuildRecast(grid, agent, builder == NavBuilder::RecastMonotone, error, stats);
}

std::unique_ptr<NavMeshData> NavMeshData::BuildGrid(const NavGrid& grid, const NavAgentSettings& agent, std::string* error,
                                                    NavBuildStats* stats) {
  NavGridPolyMesh pm;
  if (!BuildNavGridPolyMesh(grid, agent.radius, pm, error)) return nullptr;
  std::vector<unsigned short> flags(pm.areas.size());
  std::vector<unsigned char> areas(pm.areas.size());
  for (size_t i = 0; i < pm.areas.size(); ++i) {
    areas[i] = static_cast<unsigned char>(pm.areas[i] + 1);  // as Recast stores them: 0 is no area
    flags[i] = FlagsOfArea(areas[i]);
  }
  dtNavMeshCreateParams p{};
  p.verts = pm.verts.data();
  p.vertCount = static_cast<int>(pm.verts.size() / 3);
  p.polys = pm.polys.data();
  p.polyAreas = areas.data();
  p.polyFlags = flags.data();
  p.polyCount = pm.polyCount();
  p.nvp = NavGridPolyMesh::kMaxVerts;
  // No detail mesh: Detour triangulates each flat polygon itself.
  p.walkableHeight = agent.height;
  p.walkableRadius = agent.radius;
  p.walkableClimb = 0;
  p.bmin[0] = grid.origin.x;
  p.bmin[1] = 0;
  p.bmin[2] = grid.origin.y;
  p.bmax[0] = grid.origin.x + grid.width * grid.cellSize;
  p.bmax[1] = agent.height;
  p.bmax[2] = grid.origin.y + grid.height * grid.cellSize;
  // Vertices are whole lattice steps that Detour turns into world units as bmin + step * cs, so cs
  // must match the lattice the poly mesh was built on.
  p.cs = grid.cellSize / NavGridPolyMesh::kVoxelsPerCell;
  p.ch = kVoxelHeight;
  // The bounding-volume tree lets nearest-polygon searches skip distant polygons instead of
  // testing them one by one.
  p.buildBvTree = true;
  auto out = FromParams(p, error);
  if (out && stats) *stats = {p.polyCount, p.vertCount, pm.latticeX, pm.latticeY};
  return out;
}

// Runs Recast's stages in their required order: rasterize, compact, erode, split into regions,
// trace contours, build polygons and detail. Each stage needs the results before it, and the first
// failure ends the build with its name in error.
std::unique_ptr<NavMeshData> NavMeshData::BuildRecast(const NavGrid& grid, const NavAgentSettings& agent, bool monotone,
                                                      std::string* error, NavBuildStats* stats) {
  auto fail = [error](std::string m) -> std::unique_ptr<NavMeshData> {
    if (error) *error = std::move(m);
    return nullptr;
  };
  if (grid.width <= 0 || grid.height <= 0 || grid.cellSize <= 0 ||
      grid.areas.size() != static_cast<size_t>(grid.width * grid.height))
    return fail("bad grid");

  // Two triangles per walkable cell, wound so their normals point up (+Y).
  std::vector<float> verts;
  std::vector<int> tris;
  std::vector<unsigned char> areas;
  const float cs = grid.cellSize;
  for (int y = 0; y < grid.height; ++y)
    for (int x = 0; x < grid.width; ++x) {
      uint8_t a = grid.At(x, y);
      if (a == NavGrid::kNotWalkable || a >= NavMesh::kAreaCount) continue;
      const int base = static_cast<int>(verts.size() / 3);
      const float x0 = grid.origin.x + x * cs, z0 = grid.origin.y + y * cs;
      const float quad[12] = {x0, 0, z0, x0, 0, z0 + cs, x0 + cs, 0, z0 + cs, x0 + cs, 0, z0};
      verts.insert(verts.end(), quad, quad + 12);
      const int t[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
      tris.insert(tris.end(), t, t + 6);
      // Recast wants one area per triangle, so each cell pushes its area twice.
      areas.push_back(static_cast<unsigned char>(a + 1));
      areas.push_back(static_cast<unsigned char>(a + 1));
    }
  if (tris.empty()) return fail("no walkable cells");

  rcConfig cfg{};
  cfg.cs = cs / kVoxelsPerCell;
  cfg.ch = kVoxelHeight;
  cfg.walkableSlopeAngle = 45;
  // Recast's config is in voxels.
  cfg.walkableHeight = static_cast<int>(std::ceil(agent.height / cfg.ch));
  cfg.walkableClimb = 0;
  // With cells of 1 a voxel is 0.25, so a radius of 0.3 is 1.2 voxels and erodes 2; 0.5 is exactly
  // 2, and the slack keeps it from becoming 3.
  cfg.walkableRadius = static_cast<int>(std::ceil(agent.radius / cfg.cs - 1e-4f));
  cfg.maxEdgeLen = static_cast<int>(12 / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // Regions are measured after erosion: a lone cell of 4 x 4 voxels eroded by one voxel keeps 2 x
  // 2 = 4, which just meets this minimum.
  cfg.minRegionArea = 4;  // a single deck cell is 16 voxels and must survive
  cfg.mergeRegionArea = 400;
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  cfg.detailSampleDist = cfg.cs * 6;
  cfg.detailSampleMaxError = cfg.ch;
  cfg.bmin[0] = grid.origin.x;
  // The ground lies at height 0 and needs room on both sides, since rasterizing clips triangles to
  // this box.
  cfg.bmin[1] = -1;
  cfg.bmin[2] = grid.origin.y;
  cfg.bmax[0] = grid.origin.x + grid.width * cs;
  cfg.bmax[1] = 1;
  cfg.bmax[2] = grid.origin.y + grid.height * cs;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  rcContext ctx(false);
  RecastScratch s;
  s.hf = rcAllocHeightfield();
  if (!s.hf || !rcCreateHeightfield(&ctx, *s.hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return fail("heightfield");
  if (!rcRasterizeTriangles(&ctx, verts.data(), static_cast<int>(verts.size() / 3), tris.data(), areas.data(),
                            static_cast<int>(areas.size()), *s.hf, cfg.walkableClimb))
    return fail("rasterize");
  // No ledge or low-height filters: the plane is flat and its holes are walls, not drops.
  s.chf = rcAllocCompactHeightfield();
  if (!s.chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *s.hf, *s.chf))
    return fail("compact heightfield");
  // Shrinking the walkable area by the radius lets queries treat the agent as a point: a path
  // along the mesh edge still keeps its body off the wall.
  if (cfg.walkableRadius > 0 && !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *s.chf)) return fail("erode");
  // Watershed regions: the slowest partition to build but the best polygons for crowds; monotone
  // builds twice as fast and layers sixteen times slower on a 128 x 128 area.
  if (monotone) {
    if (!rcBuildRegionsMonotone(&ctx, *s.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return fail("regions");
  } else {
    // The watershed partition floods outward from the distance field, so the field must exist
    // first; the monotone one does without it.
    if (!rcBuildDistanceField(&ctx, *s.chf)) return fail("distance field");
    if (!rcBuildRegions(&ctx, *s.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return fail("regions");
  }
  s.cset = rcAllocContourSet();
  if (!s.cset || !rcBuildContours(&ctx, *s.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *s.cset))
    return fail("contours");
  s.pmesh = rcAllocPolyMesh();
  if (!s.pmesh || !rcBuildPolyMesh(&ctx, *s.cset, cfg.maxVertsPerPoly, *s.pmesh)) return fail("poly mesh");
  s.dmesh = rcAllocPolyMeshDetail();
  if (!s.dmesh || !rcBuildPolyMeshDetail(&ctx, *s.pmesh, *s.chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *s.dmesh))
    return fail("detail mesh");
  // A radius too wide for the passages can erode everything. Detour refuses an empty mesh as well,
  // but FromParams would report it with a less exact message.
  if (s.pmesh->npolys == 0) return fail("nothing walkable left after erosion");

  // Recast leaves flags at 0, and a query then finds nothing: one flag bit per area.
  for (int i = 0; i < s.pmesh->npolys; ++i) s.pmesh->flags[i] = FlagsOfArea(s.pmesh->areas[i]);

  dtNavMeshCreateParams p{};
  p.verts = s.pmesh->verts;
  p.vertCount = s.pmesh->nverts;
  p.polys = s.pmesh->polys;
  p.polyAreas = s.pmesh->areas;
  p.polyFlags = s.pmesh->flags;
  p.polyCount = s.pmesh->npolys;
  p.nvp = s.pmesh->nvp;
  p.detailMeshes = s.dmesh->meshes;
  p.detailVerts = s.dmesh->verts;
  p.detailVertsCount = s.dmesh->nverts;
  p.detailTris = s.dmesh->tris;
  p.detailTriCount = s.dmesh->ntris;
  // Detour's parameters are in world units.
  p.walkableHeight = agent.height;
  p.walkableRadius = agent.radius;
  p.walkableClimb = 0;
  rcVcopy(p.bmin, s.pmesh->bmin);
  rcVcopy(p.bmax, s.pmesh->bmax);
  p.cs = cfg.cs;
  p.ch = cfg.ch;
  p.buildBvTree = true;
  // Detour copies these arrays into a block of its own, so the scratch data can be freed when this
  // function returns.
  auto out = FromParams(p, error);
  if (out && stats) *stats = {s.pmesh->npolys, s.pmesh->nverts, cfg.width, cfg.height};
  return out;
}

std::unique_ptr<NavMeshData> NavMeshData::FromParams(dtNavMeshCreateParams& p, std::string* error) {
  auto fail = [error](std::string m) -> std::unique_ptr<NavMeshData> {
    if (error) *error = std::move(m);
    return nullptr;
  };
  unsigned char* data = nullptr;
  int size = 0;
  // Vertex indices are 16 bits wide, so 65535 or more vertices are refused here.
  if (!dtCreateNavMeshData(&p, &data, &size)) return fail("Detour data (too many vertices?)");

  std::unique_ptr<NavMeshData> out(new NavMeshData());
  out->mesh_ = dtAllocNavMesh();
  // With DT_TILE_FREE_DATA the mesh owns the block once init succeeds. Until then it belongs to
  // this function, hence the dtFree on failure.
  if (!out->mesh_ || dtStatusFailed(out->mesh_->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);
    return fail("Detour init");
  }
  out->query_ = dtAllocNavMeshQuery();
  // A failure here needs no cleanup by hand: the destructor of out frees the mesh, and the mesh
  // frees its block.
  if (!out->query_ || dtStatusFailed(out->query_->init(out->mesh_, kMaxQueryNodes))) return fail("Detour query");
  return out;
}

bool NavMeshData::SamplePosition(Vec2 p, float maxDistance, int areaMask, NavMeshHit& hit) const {
  hit = {};
  dtQueryFilter filter;
  SetupFilter(filter, areaMask);
  const float center[3] = {p.x, 0, p.y};
  // The search area is a box, so its corners reach too far: with maxDistance 1, an offset of (0.9,
  // 0.9) is about 1.27 away and fails the distance test below.
  const float ext[3] = {maxDistance, 1, maxDistance};
  dtPolyRef ref = 0;
  float nearest[3];
  if (dtStatusFailed(query_->findNearestPoly(center, ext, &filter, &ref, nearest)) || !ref) return false;
  Vec2 q{nearest[0], nearest[2]};
  float d = Vec2::Distance(p, q);
  if (d > maxDistance) return false;
  unsigned char area = 0;
  mesh_->getPolyArea(ref, &area);
  hit = {q, d, area > 0 ? area - 1 : -1, true};
  return true;
}

// Snaps both ends to the mesh, finds the corridor of polygons between them and pulls it tight into
// corner points. The path is cleared first, so a false return leaves it empty. The query object
// holds search state, so calls on one mesh must not overlap on different threads.
bool NavMeshData::CalculatePath(Vec2 from, Vec2 to, int areaMask, NavMeshPath& path) const {
  path = {};
  dtQueryFilter filter;
  SetupFilter(filter, areaMask);
  const float ext[3] = {2, 1, 2};
  float a[3] = {from.x, 0, from.y}, b[3] = {to.x, 0, to.y};
  float sa[3], sb[3];
  dtPolyRef ra = 0, rb = 0;
  query_->findNearestPoly(a, ext, &filter, &ra, sa);
  query_->findNearestPoly(b, ext, &filter, &rb, sb);
  if (!ra || !rb) return false;
  dtPolyRef polys[kMaxPathPolys];
  int npolys = 0;
  dtStatus st = query_->findPath(ra, rb, sa, sb, &filter, polys, &npolys, kMaxPathPolys);
  if (dtStatusFailed(st) || npolys == 0) return false;
  float end[3] = {sb[0], sb[1], sb[2]};
  // The route is partial when the goal's polygon cannot be reached, and also when the corridor
  // outgrows kMaxPathPolys, because the last polygon stored is then not the goal's.
  bool partial = polys[npolys - 1] != rb || dtStatusDetail(st, DT_PARTIAL_RESULT);
  // A partial path ends at the point of its last polygon nearest the goal.
  if (partial) query_->closestPointOnPoly(polys[npolys - 1], sb, end, nullptr);
  float corners[kMaxCorners * 3];
  int ncorners = 0;
  if (dtStatusFailed(query_->findStraightPath(sa, end, polys, npolys, corners, nullptr, nullptr, &ncorners, kMaxCorners)))
    return false;
  for (int i = 0; i < ncorners; ++i) path.corners.push_back({corners[i * 3], corners[i * 3 + 2]});
  path.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
  return true;
}

}  // namespace engine
