/*
 * Draws a layout on a fixed 128 by 128 scratch grid and returns a cropped copy of it. Build runs
 * the steps in sequence, each working on what earlier ones left in the map, the room list and the
 * edge list. A step that cannot go on throws, which ends the attempt, and Clear wipes the shared
 * state before the next one. Cells carry a type and a room number, and corMap holds the second
 * room number of corridor cells. The rooms member stays in number order, so room n sits at index n
 * - 1, and edges refer to rooms by that index.
 */
#include "areagen/sketch/BluePrintSketcher.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "foundation/core/BeanContainer.h"
#include "foundation/core/Log.h"
#include "foundation/math/KvUtil.h"
#include "foundation/time/TimeService.h"

namespace kv {

namespace {

// Round half to even, as the seed spiral and the room centres need.
int RoundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

// The three fixed seeds, by their single-precision bit patterns.
engine::Vec2 FromBits(uint32_t x, uint32_t y) {
  // Copying the bytes keeps the exact bit pattern and avoids the undefined behaviour of reading an
  // integer through a float pointer.
  float fx, fy;
  std::memcpy(&fx, &x, sizeof fx);
  std::memcpy(&fy, &y, sizeof fy);
  return {fx, fy};
}

// The strips one cell outside each side of a room: left, right, bottom, top.
std::array<RectInt, 4> SideStrips(const RectInt& r) {
  // Corner cells are left out: a 6 by 6 room at (10, 20) gets x 9 and x 16 for y 20 to 25. Callers
  // draw random numbers per strip, so the order of the strips is part of the seeded result.
  return {RectInt(r.xMin - 1, r.yMin, 1, r.height), RectInt(r.xMin + r.width, r.yMin, 1, r.height),
          RectInt(r.xMin, r.yMin - 1, r.width, 1), RectInt(r.xMin, r.yMin + r.height, r.width, 1)};
}

}  // namespace

BluePrintSketcher::BluePrintSketcher() {
  // The time service is looked up on each call, not at construction, so one registered later is
  // still picked up; without it the argument-free SeedFromClock is used.
  clock = [] {
    if (auto* time = BeanContainer::GetBean<TimeService>()) return KvUtil::SeedFromClock(time->GetServerUnixTimeMilli());
    return KvUtil::SeedFromClock();
  };
}

// Turns v by r radians from the x axis toward the y axis: (1, 0) by a quarter turn becomes (0, 1).
engine::Vec2 BluePrintSketcher::Rotate(engine::Vec2 v, float r) {
  const float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Halves are integer divisions, so an even size leans to the low side: width 6 around 10 covers 7
// to 12, while width 5 covers 8 to 12.
RectInt BluePrintSketcher::NewQuad(int cx, int cy, int w, int h) { return {cx - w / 2, cy - h / 2, w, h}; }

std::shared_ptr<BluePrint> BluePrintSketcher::Build(const BpSketchOption& opt) {
  // The options are copied because the finished layout keeps a shared pointer to them.
  option = std::make_shared<BpSketchOption>(opt);
  // A fixed seed would repeat the same draws and fail the same way, so a retry makes sense only
  // with a fresh clock seed.
  const int attempts = option->seed != 0 ? 1 : kAttempts;
  for (int attempt = 0; attempt < attempts; ++attempt) {
    try {
      Clear(option->seed != 0 ? static_cast<int64_t>(option->seed) : clock());
      GenerateRoomSeed();
      BuildRoom(SelectRoomSeed());
      if (option->extendRoom) ExtendRooms();
      if (option->mapType == BpMapType::Cave) AddRoomNoise();
      // Walls must stand before corridors are dug, because BuildCorridor turns the walls a path
      // crosses into gates.
      if (option->mapType == BpMapType::Room) BuildWall();
      BuildTree();
      SelectLine();
      BuildCorridor();
      if (option->mapType == BpMapType::Cave) CellularAutomataSmoothing();
      return Finish();
    } catch (const std::exception& e) {
      log::error(e.what());
    }
  }
  return nullptr;
}

void BluePrintSketcher::Clear(int64_t seed) {
  map = MakeGrid(width, height);
  corMap.assign(height, std::vector<int>(width, 0));
  // A new vector, not a cleared one: a layout returned earlier may still share the old list.
  roomSeeds = std::make_shared<std::vector<engine::Vec2>>();
  rooms.clear();
  corridors.clear();
  mst.clear();
  delaunay.clear();
  edges.clear();
  edgeIndex.clear();
  random = KvRandom(seed);
}

void BluePrintSketcher::GenerateRoomSeed() {
  auto& seeds = *roomSeeds;
  seeds.push_back(FromBits(0x00000000, 0x3EE66667));
  seeds.push_back(FromBits(0xBEF3DF6D, 0xBEF33334));
  seeds.push_back(FromBits(0x3EF3DF6D, 0xBF133334));
  // With the defaults this is 1.25 * 12 = 15 points, three fixed and twelve on the spiral. For
  // very small room counts n is zero or negative and the three fixed points remain.
  const float total = (option->emptyRoomRate + 1.0f) * static_cast<float>(option->roomCount);
  const int n = RoundEven(total) - 3;
  float d = 1;
  engine::Vec2 dir{1, 0};
  for (int i = 0; i < n; ++i) {
    // Turning by 1/d at radius d moves about one unit along the arc, and d grows by one per full
    // turn, so neighbouring points stay roughly one unit apart. The first pass turns by 1 radian
    // and places its point at radius about 1.26.
    const float t = 1 / d;
    d = d + t / 6.2831855f;
    dir = Rotate(dir, t);
    seeds.push_back({dir.x * (d + 0.1f), dir.y * (d + 0.1f)});
  }
}

std::vector<engine::Vec2> BluePrintSketcher::SelectRoomSeed() {
  // Works on a copy so that roomSeeds, which goes into the layout, keeps its generation order.
  std::vector<engine::Vec2> copy = *roomSeeds;
  Shuffle(copy);
  if (option->roomCount < 0 || copy.size() < static_cast<size_t>(option->roomCount)) {
    throw std::runtime_error("fewer room seeds than rooms: " + std::to_string(copy.size()));
  }
  // After the shuffle the first roomCount points are a random subset in random order; that order
  // decides the room numbers, and the dropped points leave gaps in the layout.
  copy.resize(static_cast<size_t>(option->roomCount));
  return copy;
}

// Both bounds are exclusive at the top. A rectangle that leaves the grid makes at() throw, which
// ends the attempt instead of returning false.
bool BluePrintSketcher::CanPlaceRoom(const RectInt& r) const {
  for (int y = r.yMin; y < r.yMax(); ++y) {
    for (int x = r.xMin; x < r.xMax(); ++x) {
      if (!map.at(static_cast<size_t>(y)).at(static_cast<size_t>(x)).IsEmpty()) return false;
    }
  }
  return true;
}

void BluePrintSketcher::FillRoomArea(const RectInt& r, int no, bool cutCorners) {
  for (int y = r.yMin; y < r.yMax(); ++y) {
    for (int x = r.xMin; x < r.xMax(); ++x) {
      // For a one-cell strip both ends count as corners, so a strip of six cells fills only the
      // middle four.
      if (cutCorners && (x == r.xMin || x == r.xMax() - 1) && (y == r.yMin || y == r.yMax() - 1)) continue;
      BpTile& t = At({x, y});
      // Occupied cells keep their owner, so where areas overlap the one filled first wins.
      if (t.IsEmpty()) {
        t.type = BpTileType::Room;
        t.no = no;
      }
    }
  }
}

void BluePrintSketcher::BuildRoom(const std::vector<engine::Vec2>& seeds) {
  const int s = option->roomSize;
  // Scales the unit spacing of the seeds to cells: 1.45 * 6 = 8.7 with the defaults. The 64 added
  // below moves the origin to the middle of the grid.
  const float g = option->roomDistance * static_cast<float>(s);
  const bool cave = option->mapType == BpMapType::Cave;
  std::vector<int> placed;
  int no = 0;
  for (const engine::Vec2& p : seeds) {
    ++no;
    const float sx = g * p.x + 64.0f, sy = g * p.y + 64.0f;
    const int cx = RoundEven(static_cast<double>(sx)), cy = RoundEven(static_cast<double>(sy));
    // Tried in order, from full size to one cell less on both sides. With s = 6 a shortened side
    // starts at the centre minus 2 instead of minus 3, so it gives up its low edge.
    const RectInt tries[] = {{cx - s / 2, cy - s / 2, s, s},
                             {cx - (s - 1) / 2, cy - s / 2, s - 1, s},
                             {cx - s / 2, cy - (s - 1) / 2, s, s - 1},
                             {cx - (s - 1) / 2, cy - (s - 1) / 2, s - 1, s - 1}};
    const RectInt* chosen = nullptr;
    for (const RectInt& r : tries) {
      if (CanPlaceRoom(r)) {
        chosen = &r;
        break;
      }
    }
    if (!chosen) throw std::runtime_error("Can not place room");
    // Filled at once, so that the placement test of the next room sees this one.
    FillRoomArea(*chosen, no, cave);
    rooms.emplace_back(no, *chosen);
    placed.push_back(no);
  }
  // Only the draws of this shuffle matter: later steps keep the rooms in number order.
  Shuffle(placed);
}

void BluePrintSketcher::ExtendRooms() {
  const bool cave = option->mapType == BpMapType::Cave;
  for (const BpRoom& room : rooms) {
    for (const RectInt& strip : SideStrips(room.rect)) {
      // The roll comes first so that its draw is spent whether or not the strip fits; swapping the
      // tests would shift every later draw. The room's rect is not enlarged, so its centre stays
      // put.
      if (Roll(0.8f) && CanPlaceRoom(strip)) FillRoomArea(strip, room.no, cave);
    }
  }
}

RectInt BluePrintSketcher::RandomRect(const RectInt& r) {
  // Sizes are drawn before offsets because the offset bounds depend on them.
  const int nw = random.Range(r.width > 1 ? 2 : 1, r.width - 2);
  const int nh = random.Range(r.height > 1 ? 2 : 1, r.height - 2);
  const int dx = random.Range(nw > 1 ? 1 : 0, r.width - nw - 2);
  const int dy = random.Range(nh > 1 ? 1 : 0, r.height - nh - 2);
  return {r.xMin + dx, r.yMin + dy, nw, nh};
}

void BluePrintSketcher::AddRoomNoise() {
  for (BpRoom& room : rooms) {
    for (const RectInt& strip : SideStrips(room.rect)) {
      if (Roll(option->roomNoiseRate)) room.noise.push_back(RandomRect(strip));
    }
  }
  for (const BpRoom& room : rooms) {
    // Filling goes in room number order and takes empty cells only, so the lower number wins a
    // contested cell.
    for (const RectInt& r : room.noise) FillRoomArea(r, room.no, false);
  }
}

void BluePrintSketcher::BuildWall() {
  for (const BpRoom& room : rooms) {
    const RectInt& r = room.rect;
    auto wall = [&](int x, int y) {
      BpTile& t = At({x, y});
      // The upper bounds are exclusive, so the left and bottom walls lie on the room's own edge
      // cells and the right and top walls one cell outside. A room at x 10 with width 6 gets walls
      // at 10 and 16. A cell that already has a number keeps it.
      t.type = BpTileType::Wall;
      if (t.no == 0) t.no = room.no;
    };
    for (int x = r.xMin; x <= r.xMax(); ++x) {
      wall(x, r.yMin);
      wall(x, r.yMax());
    }
    for (int y = r.yMin; y <= r.yMax() - 1; ++y) {
      wall(r.xMin, y);
      wall(r.xMax(), y);
    }
  }
}

BluePrintSketcher::DgRoomEdge BluePrintSketcher::MakeEdge(int a, int b) const {
  const BpRoom& from = rooms[static_cast<size_t>(a)];
  const BpRoom& to = rooms[static_cast<size_t>(b)];
  const float dx = from.rect.cx() - to.rect.cx(), dy = from.rect.cy() - to.rect.cy();
  // Room 3 to room 7 gives 3007 and the reverse gives 7003; keys stay unique as long as room
  // numbers are below 1000.
  return {from.no * 1000 + to.no, true, a, b, std::sqrt(dx * dx + dy * dy)};
}

void BluePrintSketcher::AddEdge(const DgRoomEdge& e) {
  // Read before the push, so the size is the index the new edge is about to get. emplace keeps an
  // existing entry, so callers check the key first.
  edgeIndex.emplace(e.key, edges.size());
  edges.push_back(e);
}

void BluePrintSketcher::BuildTree() {
  std::vector<engine::Vec2> points;
  std::vector<uint32_t> colors;
  for (const BpRoom& room : rooms) {
    // Points are added in room order, so the ia and ib of each returned segment are also indices
    // into rooms.
    points.push_back({room.rect.cx(), room.rect.cy()});
    colors.push_back(static_cast<uint32_t>(room.no));
  }
  // The rectangle clips nothing: room centres beyond it (large layouts reach 110) keep their links.
  engine::geom::Triangulation t = engine::geom::Triangulate(points, colors, engine::Rect{0, 0, 100, 100});
  mst = std::move(t.spanningTree);
  delaunay = std::move(t.delaunay);
  for (const auto& seg : mst) {
    DgRoomEdge e = MakeEdge(seg.ia, seg.ib);
    if (!edgeIndex.count(e.key)) AddEdge(e);
  }
}

void BluePrintSketcher::SelectLine() {
  std::vector<DgRoomEdge> candidates;
  for (const auto& seg : delaunay) {
    DgRoomEdge e = MakeEdge(seg.ia, seg.ib);
    if (!edgeIndex.count(e.key)) candidates.push_back(e);
  }
  // A stable sort keeps equal lengths in triangulation order, so a seed gives the same result with
  // any standard library.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const DgRoomEdge& a, const DgRoomEdge& b) { return a.distance < b.distance; });
  // Seven candidates split into the 3 shortest and the other 4. Each part is shuffled by itself
  // and the short part goes first, so extra links are random but prefer near rooms.
  const size_t half = candidates.size() / 2;
  std::vector<DgRoomEdge> shorter(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(half));
  std::vector<DgRoomEdge> rest(candidates.begin() + static_cast<std::ptrdiff_t>(half), candidates.end());
  Shuffle(shorter);
  Shuffle(rest);
  shorter.insert(shorter.end(), rest.begin(), rest.end());
  // Rounded up: 0.2 * 12 = 2.4 allows 3 extra links.
  const int limit = static_cast<int>(std::ceil(option->addingLineRate * static_cast<float>(option->roomCount)));
  int added = 0;
  for (const DgRoomEdge& e : shorter) {
    if (added >= limit) break;
    // Checked again because adding an edge may have used the key of a later candidate.
    if (edgeIndex.count(e.key)) continue;
    AddEdge(e);
    ++added;
  }
}

void BluePrintSketcher::BuildCorridor() {
  BpRoomPathFinder finder(map, corMap, width, height);
  for (const DgRoomEdge& e : edges) {
    const BpRoom& from = rooms[static_cast<size_t>(e.from)];
    const BpRoom& to = rooms[static_cast<size_t>(e.to)];
    auto path = finder.BuildPath(from, to);
    if (!path || path->empty()) {
      // MakeEdge marks its edges as required, so a missing path ends the whole attempt.
      if (e.requirePath) throw std::runtime_error("no path: it should be exist!");
      log::error("no path");
      continue;
    }
    BpCorridor corridor;
    corridor.from = from.no;
    corridor.to = to.no;
    // Collected before the next loop changes any type, since afterwards these cells would no
    // longer count as wall or empty.
    for (const KvVecInt& c : *path) {
      const BpTile& t = At(c);
      if (t.type == BpTileType::Wall || t.IsEmpty()) corridor.path.push_back(c);
    }
    for (const KvVecInt& c : *path) {
      BpTile& t = At(c);
      // A gate keeps the room number of its wall, while an empty cell takes the starting room and
      // stores the target room in corMap. Room cells on the path stay as they are.
      if (t.type == BpTileType::Wall) {
        t.type = BpTileType::Gate;
      } else if (t.IsEmpty()) {
        t.type = BpTileType::Corridor;
        t.no = from.no;
        corMap[static_cast<size_t>(c.y)][static_cast<size_t>(c.x)] = to.no;
      }
    }
    corridors.push_back(std::move(corridor));
  }
  // Runs after the last corridor is dug, so side cells cannot take up space a later path needs.
  AddCorridorNoise();
}

void BluePrintSketcher::AddCorridorNoise() {
  for (BpCorridor& corridor : corridors) {
    // Written as i + 1 < size because size - 1 would wrap around for an empty path.
    for (size_t i = 0; i + 1 < corridor.path.size(); ++i) {
      const KvVecInt a = corridor.path[i], b = corridor.path[i + 1];
      if (!Roll(option->corridorNoiseRate)) continue;
      const int side = random.NextFloat(1.0f) < 0.5f ? 1 : -1;
      // The side cell lies across the walking direction: a step from (5, 7) to (5, 8) with side 1
      // gives (6, 7).
      const KvVecInt cell = a.x == b.x ? KvVecInt{a.x + side, a.y} : KvVecInt{a.x, a.y + side};
      if (At(cell).IsEmpty()) corridor.noise.push_back(cell);
    }
  }
  for (const BpCorridor& corridor : corridors) {
    for (const KvVecInt& c : corridor.noise) {
      BpTile& t = At(c);
      // Two corridors may have picked the same cell while the map was still unchanged; the first
      // one keeps it.
      if (!t.IsEmpty()) continue;
      t.type = BpTileType::Corridor;
      t.no = corridor.from;
      corMap[static_cast<size_t>(c.y)][static_cast<size_t>(c.x)] = corridor.to;
    }
  }
}

void BluePrintSketcher::CellularAutomataSmoothing() {
  for (int pass = 0; pass < option->smoothing; ++pass) {
    // The outermost cells are skipped so that the 3 by 3 neighbourhood stays inside the grid.
    for (int y = 1; y < height - 1; ++y) {
      for (int x = 1; x < width - 1; ++x) {
        BpTile& cell = map[static_cast<size_t>(y)][static_cast<size_t>(x)];
        if (cell.type != BpTileType::None) continue;
        int count = 0, firstNo = 0;
        for (int ny = y - 1; ny <= y + 1; ++ny) {
          for (int nx = x - 1; nx <= x + 1; ++nx) {
            const BpTile& t = map[static_cast<size_t>(ny)][static_cast<size_t>(nx)];
            if (t.type == BpTileType::None) continue;
            // The number comes from the first filled neighbour in scan order, lowest y and then
            // lowest x.
            if (count++ == 0) firstNo = t.no;
          }
        }
        // The cell itself is empty, so at least 5 of its 8 neighbours must be filled. The change
        // is made in place, so cells filled earlier in a pass already count for those scanned
        // after them.
        if (count > 4) {
          cell.type = BpTileType::Smoothing;
          cell.no = firstNo;
        }
      }
    }
  }
}

std::shared_ptr<BluePrint> BluePrintSketcher::Finish() {
  // Starting from the centre keeps the bounds valid even for an empty map, and the crop includes
  // cell (64, 64).
  int minX = 64, minY = 64, maxX = 64, maxY = 64;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (map[static_cast<size_t>(y)][static_cast<size_t>(x)].type == BpTileType::None) continue;
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
  }
  const int pad = option->mapPadding;
  // Filled cells from x 30 to 95 with padding 6 give xMin 24 and width 12 + 65 + 1 = 78.
  const RectInt crop(minX - pad, minY - pad, 2 * pad + maxX - minX + 1, 2 * pad + maxY - minY + 1);
  // Checked before the copy below, which indexes the scratch grid without bounds checks.
  if (crop.xMin < 0 || crop.yMin < 0 || crop.xMax() > 127 || crop.yMax() > 127) {
    throw std::runtime_error("overflow:" + crop.ToString());
  }

  auto bp = std::make_shared<BluePrint>();
  bp->width = crop.width;
  bp->height = crop.height;
  bp->seed = static_cast<int64_t>(random.seed());
  bp->roomSeeds = roomSeeds;
  bp->option = option;
  log::debug("seed: ", bp->seed);
  bp->map = MakeGrid(crop.width, crop.height);
  for (int y = 0; y < crop.height; ++y) {
    for (int x = 0; x < crop.width; ++x) {
      bp->map[static_cast<size_t>(y)][static_cast<size_t>(x)] =
          map[static_cast<size_t>(crop.yMin + y)][static_cast<size_t>(crop.xMin + x)];
    }
  }
  for (const BpRoom& room : rooms) {
    BpRoom moved = room.Clone();
    // Moves grid coordinates to the cropped origin: with xMin 24, a room at x 30 ends up at 6.
    moved.Translate(-crop.xMin, -crop.yMin);
    bp->rooms.push_back(std::move(moved));
  }
  for (const BpCorridor& corridor : corridors) {
    BpCorridor moved = corridor.Clone();
    moved.Translate(-crop.xMin, -crop.yMin);
    bp->corridors.push_back(std::move(moved));
  }
  const float ox = static_cast<float>(-crop.xMin), oy = static_cast<float>(-crop.yMin);
  auto moved = [&](float x, float y) { return KvVec{x + ox, y + oy}; };
  for (const DgRoomEdge& e : edges) {
    // Looked up in the member list, whose order matches the edge indices; the layout's own list is
    // reordered below.
    const RectInt& a = rooms[static_cast<size_t>(e.from)].rect;
    const RectInt& b = rooms[static_cast<size_t>(e.to)].rect;
    bp->edges.emplace_back(moved(a.cx(), a.cy()), moved(b.cx(), b.cy()));
  }
  for (const auto& seg : delaunay) bp->delaunay.emplace_back(moved(seg.a.x, seg.a.y), moved(seg.b.x, seg.b.y));
  // Rooms with equal yMin stay in number order. From here on a position in the layout's list no
  // longer tells the room number.
  std::stable_sort(bp->rooms.begin(), bp->rooms.end(),
                   [](const BpRoom& a, const BpRoom& b) { return a.rect.yMin < b.rect.yMin; });
  // Done on the cropped grid, where the padding joins the empty space around the layout into one
  // region.
  ClassifyGroup(bp->map, bp->width, bp->height);
  return bp;
}

void BluePrintSketcher::ClassifyGroup(BpGrid& map, int width, int height) {
  auto free = [&](int x, int y) {
    const BpTile& t = map[static_cast<size_t>(y)][static_cast<size_t>(x)];
    // A nonzero group also serves as the visited mark, which is what ends the fill.
    return t.code == 0 && t.no == 0 && t.group == 0;
  };
  int group = 1;
  // An explicit stack, since recursion over a region of thousands of cells could go very deep.
  std::vector<KvVecInt> stack;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (!free(x, y)) continue;
      stack.push_back({x, y});
      while (!stack.empty()) {
        const KvVecInt c = stack.back();
        stack.pop_back();
        // Marked when popped, so a cell can be on the stack more than once; it just receives the
        // same number again.
        map[static_cast<size_t>(c.y)][static_cast<size_t>(c.x)].group = group;
        // Four neighbours only, so regions that touch at a corner get separate numbers.
        const KvVecInt next[] = {{c.x, c.y + 1}, {c.x - 1, c.y}, {c.x + 1, c.y}, {c.x, c.y - 1}};
        for (const KvVecInt& n : next) {
          // The bounds are tested before free, which indexes the map directly.
          if (n.x >= 0 && n.y >= 0 && n.x < width && n.y < height && free(n.x, n.y)) stack.push_back(n);
        }
      }
      ++group;
    }
  }
}

}  // namespace kv
