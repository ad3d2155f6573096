/*
 * Places objects, enemies, NPCs, buildings and resources in an area under construction, and
 * searches rooms for cells that can take them. An Add method checks that the code has a rule, lets
 * the matching service make the entity, lists it in the result and marks cells as occupied. Most
 * searches read those marks, so the order of calls decides which cells are left. Some gate methods
 * also write tiles into the blueprint to lead a way out of the room. Random picks draw from the
 * helper's one random source, so an added or moved draw changes the picks after it.
 */
#include "areagen/build/KvAreaBuildHelper.h"

#include <algorithm>
#include <array>

#include "foundation/core/Log.h"

namespace kv {

namespace {

bool IsType(const BpTile& t, BpTileType type) { return t.type == type; }
bool IsNone(const BpTile& t) { return t.type == BpTileType::None; }

}  // namespace

KvAreaBuildHelper::KvAreaBuildHelper(const KvAreaKey& key_, KvRandom& random_) : key(key_), random(random_) {
  BeanContainer::LazyDI(this);
}

// --- Grid access ---

bool KvAreaBuildHelper::InGrid(const KvBluePrint& bp, KvVecInt c) {
  // Rows may differ in length, so x is measured against the row that y selects, and y has to be
  // checked first.
  if (c.y < 0 || c.y >= static_cast<int>(bp.map.size())) return false;
  return c.x >= 0 && c.x < static_cast<int>(bp.map[static_cast<size_t>(c.y)].size());
}

// Outside the grid this gives a default-made tile, so searches can look past the border without
// bounds checks of their own.
BpTile KvAreaBuildHelper::TileAt(const KvBluePrint& bp, KvVecInt c) {
  if (!InGrid(bp, c)) return {};
  return bp.map[static_cast<size_t>(c.y)][static_cast<size_t>(c.x)];
}

// A write outside the grid is dropped silently, so a gate walk may run off the map.
void KvAreaBuildHelper::SetTile(KvBluePrint& bp, KvVecInt c, const BpTile& tile) {
  if (!InGrid(bp, c)) return;
  bp.map[static_cast<size_t>(c.y)][static_cast<size_t>(c.x)] = tile;
}

std::vector<KvVecInt> KvAreaBuildHelper::Footprint(KvVec pos, int width, int height) {
  std::vector<KvVecInt> cells;
  const float hw = static_cast<float>(width) / 2.f, hh = static_cast<float>(height) / 2.f;
  for (int i = 0; i < height; ++i) {
    for (int j = 0; j < width; ++j) {
      cells.push_back(KvVec(pos.x - hw + static_cast<float>(j), pos.y - hh + static_cast<float>(i)).Floor());
    }
  }
  return cells;
}

// --- Placements ---

bool KvAreaBuildHelper::Known(const void* rule, std::string_view kind, int code) const {
  // Asked before a service creates anything: an unknown code costs one log line and a null return,
  // and the build goes on.
  if (rule) return true;
  log::error("No rule for ", kind, " ", code, context.empty() ? "" : " in ", context, ", skipped");
  return false;
}

// Lists the object but marks no cells; that is left to the callers, which block different areas
// around it.
KvObjectService::Ptr KvAreaBuildHelper::NewObject(KvAreaBuildResult& r, int code, KvVec pos,
                                                  const std::optional<std::string>& value) {
  if (!Known(ruleService->objets.Find(code), "object", code)) return nullptr;
  auto dao = objectService->NewObject(key, code, pos);
  // The value is set on an object the service has already made, so the repository has to be
  // flagged here.
  if (value) {
    dao->value = value;
    objectService->repository->dirty = true;
  }
  r.objects.push_back(dao);
  return dao;
}

KvObjectService::Ptr KvAreaBuildHelper::AddObject9(KvAreaBuildResult& r, int code, KvVec pos,
                                                   const std::string& value) {
  auto dao = NewObject(r, code, pos, value);
  // An unknown code made no object, so it must not block cells either.
  if (dao) r.MarkOccupied9(pos.Floor());
  return dao;
}

KvObjectService::Ptr KvAreaBuildHelper::AddObject(KvAreaBuildResult& r, int code, KvVec pos,
                                                  const std::optional<std::string>& value) {
  auto dao = NewObject(r, code, pos, value);
  if (!dao) return nullptr;
  // The rule exists at this point, as NewObject returns null for a code without one.
  const RuleObject& rule = ruleService->objets.at(code);
  for (KvVecInt c : Footprint(pos, rule.width, rule.height)) r.MarkOccupied(c);
  return dao;
}

KvEnemyService::Ptr KvAreaBuildHelper::AddEnemy(KvAreaBuildResult& r, int code, int level, KvVec pos, bool boss) {
  if (!Known(ruleService->enemies.Find(code), "enemy", code)) return nullptr;
  auto dao = enemyService->NewEnemy(key, code, level, 1.0f, pos, boss);
  // A null from the service is handled like an unknown code: nothing is listed and no cell is
  // marked.
  if (!dao) return nullptr;
  r.enemies.push_back(dao);
  r.MarkOccupied(pos.Floor());
  return dao;
}

KvNpcService::Ptr KvAreaBuildHelper::AddNpc(KvAreaBuildResult& r, int code, KvVec pos) {
  if (!Known(ruleService->npc.Find(code), "NPC", code)) return nullptr;
  // An NPC the service already has for this code is moved to pos, and a new one is made only when
  // there is none. Either way it is listed in this result.
  auto dao = npcService->Get(code);
  if (dao) {
    dao->pos = pos;
    npcService->repository->dirty = true;
  } else {
    dao = npcService->NewNpc(key, code, pos);
  }
  r.npcs.push_back(dao);
  r.MarkOccupied(pos.Floor());
  return dao;
}

KvBuildingService::Ptr KvAreaBuildHelper::AddBuilding(KvAreaBuildResult& r, int code, KvVec pos) {
  const RuleBuilding* rule = ruleService->buildings.Find(code);
  if (!Known(rule, "building", code)) return nullptr;
  auto dao = buildingService->NewBuilding(key, code, pos);
  r.buildings.push_back(dao);
  for (KvVecInt c : Footprint(pos, rule->width, rule->height)) r.MarkOccupied(c);
  return dao;
}

KvResourceService::Ptr KvAreaBuildHelper::AddResource(KvAreaBuildResult& r, int code, KvVec pos,
                                                      const std::optional<KvResourceValue>& value) {
  if (!Known(ruleService->resources.Find(code), "resource", code)) return nullptr;
  auto dao = resourceService->NewResource(key, code, pos);
  if (value) {
    dao->value = value->Serialize();
    resourceService->repository->dirty = true;
  }
  r.resources.push_back(dao);
  r.MarkOccupied(pos.Floor());
  return dao;
}

KvResourceService::Ptr KvAreaBuildHelper::AddBarrel(KvAreaBuildResult& r, int code, KvVec pos,
                                                    const std::optional<KvResourceValue>& value) {
  return AddResource(r, code, pos, value);
}

KvObjectService::Ptr KvAreaBuildHelper::AddChest(KvAreaBuildResult& r, int code, KvVec pos,
                                                 std::vector<KvUnitRewardValue> rewards, int locked) {
  KvChestValue value;
  value.rewards = std::move(rewards);
  value.locked = locked;
  return AddObject9(r, code, pos, value.Serialize());
}

KvObjectService::Ptr KvAreaBuildHelper::AddSwitch(KvAreaBuildResult& r, int code, KvVec pos,
                                                  const KvSwitchValue& value) {
  return AddObject9(r, code, pos, value.Serialize());
}

KvObjectService::Ptr KvAreaBuildHelper::AddPortal(KvAreaBuildResult& r, int code, KvVec pos,
                                                  const KvPortalValue& value) {
  return AddObject9(r, code, pos, value.Serialize());
}

// Waypoints, gates and up-stairs all store a KvGateValue; each sets the fields it needs and leaves
// the others at their defaults.
KvObjectService::Ptr KvAreaBuildHelper::AddWaypoint(KvAreaBuildResult& r, int code, KvVec pos,
                                                    const KvAreaKey& target) {
  KvGateValue value;
  value.to = target;
  return AddObject9(r, code, pos, value.Serialize());
}

KvObjectService::Ptr KvAreaBuildHelper::AddGate(KvAreaBuildResult& r, int code, KvVec pos, const KvAreaKey& target,
                                                int keyRequired, bool ignoreEnterCheck) {
  KvGateValue value;
  value.to = target;
  value.keyRequired = keyRequired;
  value.ignoreEnterCheck = ignoreEnterCheck;
  return AddObject9(r, code, pos, value.Serialize());
}

// Stands at pos as given, with no walk and no change to the tiles, unlike AddBossGateOutside.
KvObjectService::Ptr KvAreaBuildHelper::AddBossGateInside(KvAreaBuildResult& r, const BpRoom&, int code, KvVec pos,
                                                          const KvAreaKey& target) {
  KvGateValue value;
  value.to = target;
  return AddObject9(r, code, pos, value.Serialize());
}

KvObjectService::Ptr KvAreaBuildHelper::AddUpStair(KvAreaBuildResult& r, int code, const KvAreaKey& target,
                                                   KvVecInt cell, bool isLocked) {
  KvGateValue value;
  value.to = target;
  value.isLocked = isLocked;
  return AddObject9(r, code, CellCenter(cell), value.Serialize());
}

// Leaves the choice of cell to GetUpStairPos, which reads the tiles, so the room must be drawn
// before this call.
KvObjectService::Ptr KvAreaBuildHelper::AddUpStair(KvAreaBuildResult& r, const BpRoom& room, int code,
                                                   const KvAreaKey& target, bool isLocked) {
  return AddUpStair(r, code, target, GetUpStairPos(r, room), isLocked);
}

// Walks from the middle of the room's edge in the gate's direction and lays floor on empty cells,
// until three of them had nothing on their left and right. The gate then goes one step back from
// the last cell. Center skips the walk and uses the room's centre.
KvObjectService::Ptr KvAreaBuildHelper::AddGate(KvAreaBuildResult& r, const BpRoom& room, int code,
                                                KvGateDirection direction, bool wing, const KvAreaKey& target,
                                                bool ignoreEnterCheck) {
  KvVecInt a = GetAnchorPoint(room, direction);
  const KvVecInt s = GetStep(direction);
  if (direction != KvGateDirection::Center) {
    // The new floor takes the code of the room's centre tile and the room's number, so it counts
    // as part of that room.
    const int c = TileAt(r.bp, room.rect.center2Int()).code;
    const BpTile floor{BpTileType::Room, c, room.no, 0};
    int clear = 0;
    // The bound ends the walk when three clear cells never turn up; the gate is then placed
    // relative to the last cell reached.
    for (int step = 0; step < kGateWalk; ++step) {
      a = a.Add(s);
      // Tiles already there are kept and do not count towards the three.
      if (!IsNone(TileAt(r.bp, a))) continue;
      SetTile(r.bp, a, floor);
      // Left and right even on a sideways walk: there the cell just left behind is never empty, so
      // a Left or Right gate always walks the full length.
      if (!IsNone(TileAt(r.bp, {a.x - 1, a.y})) || !IsNone(TileAt(r.bp, {a.x + 1, a.y}))) continue;
      if (++clear == 3) {
        if (wing) SetTile(r.bp, a, {BpTileType::Corridor, c, room.no, 0});
        break;
      }
    }
  }
  KvGateValue value;
  value.to = target;
  value.ignoreEnterCheck = ignoreEnterCheck;
  // For an Up gate with the room's top row at 9 and nothing above, the walk stops at row 12: the
  // gate stands in row 11 and the marks centre on row 9, on the way to it. For Center the step is
  // zero, so both fall on the centre cell.
  const KvVecInt gate = a.Subtract(s);
  auto dao = NewObject(r, code, CellCenter(gate), value.Serialize());
  r.MarkOccupied9({a.x - 3 * s.x, a.y - 3 * s.y});
  return dao;
}

// Only goes up, and passes over tiles without changing them until a cell and its left and right
// neighbours are all empty. That cell becomes corridor and the gate stands on it, not one step
// back as in AddGate.
KvObjectService::Ptr KvAreaBuildHelper::AddBossGateOutside(KvAreaBuildResult& r, const BpRoom& room, int code,
                                                           const KvAreaKey& target, int keyRequired) {
  KvVecInt a = GetAnchorPoint(room, KvGateDirection::Up);
  const int c = TileAt(r.bp, room.rect.center2Int()).code;
  for (int step = 0; step < kGateWalk; ++step) {
    a = a.Add(KvVecInt::up);
    if (IsNone(TileAt(r.bp, a)) && IsNone(TileAt(r.bp, {a.x - 1, a.y})) && IsNone(TileAt(r.bp, {a.x + 1, a.y}))) {
      SetTile(r.bp, a, {BpTileType::Corridor, c, room.no, 0});
      break;
    }
  }
  // Puts floor under the gate, three cells wide, to join it to the room: for a gate at (5, 12)
  // these are (4, 11), (5, 11) and (6, 11).
  for (int dx = -1; dx <= 1; ++dx) ExpandRoom(r, {a.x + dx, a.y - 1}, c, room.no);
  KvGateValue value;
  value.to = target;
  value.keyRequired = keyRequired;
  auto dao = NewObject(r, code, CellCenter(a), value.Serialize());
  r.MarkOccupied9(a);
  return dao;
}

// A code of 0 turns that kind of torch off. The ground is tried only when no wall torch was
// placed, so one call gives at most one torch.
void KvAreaBuildHelper::AddTorch(KvAreaBuildResult& r, int wallCode, int groundCode, const BpRoom& room) {
  if (wallCode != 0) {
    if (auto cell = GetWallTorchPosition(r, room)) {
      // The torch hangs in an empty cell, so the marks centre on the tile below it, where
      // something else could otherwise be put.
      r.MarkOccupied9({cell->x, cell->y - 1});
      NewObject(r, wallCode, {static_cast<float>(cell->x) + 0.5f, static_cast<float>(cell->y) + kTorchY}, std::nullopt);
      return;
    }
  }
  if (groundCode == 0) return;
  auto cell = GetGroundTorchPosition(r, room);
  if (!cell) {
    log::debug("can not place torch");
    return;
  }
  r.MarkOccupied9(*cell);
  NewObject(r, groundCode, {static_cast<float>(cell->x) + 0.5f, static_cast<float>(cell->y) + kTorchY}, std::nullopt);
}

// Places a single resource, on a random cell of those that fit. AddResource marks the cell, so a
// second call can not choose it again.
KvResourceService::Ptr KvAreaBuildHelper::AddResources(KvAreaBuildResult& r, const BpRoom& room, int code) {
  std::vector<KvVecInt> candidates;
  const RectInt& rect = room.rect;
  for (int y = rect.yMin; y < rect.yMax(); ++y) {
    for (int x = rect.xMin; x < rect.xMax(); ++x) {
      if (CanPlaceResource(r, {x, y})) candidates.push_back({x, y});
    }
  }
  if (candidates.empty()) {
    log::error("there is no empty space");
    return nullptr;
  }
  Shuffle(candidates, random);
  return AddResource(r, code, CellCenter(candidates[0]), std::nullopt);
}

// --- Searches ---

std::vector<KvVecInt> KvAreaBuildHelper::GetEmptyEdges(const KvAreaBuildResult& r, const BpRoom& room) const {
  // Free floor along the room's border, the most enclosed cells first. In a plain rectangular room
  // with nothing around it a corner has 5 empty neighbours out of 8 and a straight edge has 3, so
  // corners lead the list.
  const RectInt& rc = room.rect;
  // byCount[k]: cells with k empty or wall neighbours, in scan order.
  std::array<std::vector<KvVecInt>, 9> byCount;
  // The scan goes one cell beyond the rectangle on each side (yMax and xMax are exclusive), which
  // takes in floor laid just outside it, such as the first cell of a gate walk.
  for (int y = rc.yMin - 1; y <= rc.yMax(); ++y) {
    for (int x = rc.xMin - 1; x <= rc.xMax(); ++x) {
      // Skips the inside and leaves a band three cells deep: in a room from 0 up to 10, rows and
      // columns 3 to 6 are passed over.
      if (rc.yMin + 2 < y && y < rc.yMax() - 3 && rc.xMin + 2 < x && x < rc.xMax() - 3) continue;
      const KvVecInt cell{x, y};
      if (r.occupied.contains(cell) || !IsType(TileAt(r.bp, cell), BpTileType::Room)) continue;
      int k = 0;
      bool nearCorridor = false;
      for (KvVecInt d : KvVecInt::news8) {
        const BpTile t = TileAt(r.bp, cell.Add(d));
        if (t.type == BpTileType::Corridor || t.type == BpTileType::Smoothing) {
          nearCorridor = true;
          break;
        }
        if (t.type == BpTileType::None || t.type == BpTileType::Wall) ++k;
      }
      // One corridor or smoothing tile nearby rules a cell out whatever its count, which keeps
      // passages open. A count of 0 means the cell is not at an edge.
      if (!nearCorridor && k >= 1) byCount[static_cast<size_t>(k)].push_back(cell);
    }
  }
  std::vector<KvVecInt> result;
  for (int k = 8; k >= 1; --k) {
    const auto& cells = byCount[static_cast<size_t>(k)];
    result.insert(result.end(), cells.begin(), cells.end());
  }
  return result;
}

void KvAreaBuildHelper::ReadyRegenResources(KvAreaBuildResult& r, const BpRoom& room,
                                            const std::vector<KvBpResource>& entries) {
  for (const KvBpResource& entry : entries) {
    // Collected anew for each entry, since the cells used by the entry before are occupied by now.
    std::vector<KvVecInt> candidates = GetCandidates(r, room, entry);
    Shuffle(candidates, random);
    // A negative count is raised to 0 before the cast, which would otherwise make it a huge number
    // and fill every candidate. A count of 5 with 3 free cells places 3.
    const size_t n = std::min(static_cast<size_t>(std::max(entry.count, 0)), candidates.size());
    for (size_t i = 0; i < n; ++i) AddResource(r, entry.code, CellCenter(candidates[i]), std::nullopt);
  }
}

std::vector<KvVecInt> KvAreaBuildHelper::GetCandidates(const KvAreaBuildResult& r, const BpRoom& room,
                                                       const KvBpResource& entry) const {
  // The entry's centre is relative to the room's low corner: (3, 2) in a room starting at (10, 20)
  // means cell (13, 22).
  const KvVecInt center = entry.center.Add({room.rect.xMin, room.rect.yMin});
  const int radius = entry.radius;
  std::vector<KvVecInt> cells;
  for (int dy = -radius; dy <= radius; ++dy) {
    for (int dx = -radius; dx <= radius; ++dx) {
      // Comparing squares gives a disc and not a square: with radius 2, the offset (1, 1) is in (2
      // <= 4) and (2, 1) is out (5 > 4).
      if (dx * dx + dy * dy > radius * radius) continue;
      const KvVecInt cell = center.Add({dx, dy});
      // The disc may reach over the border, where TileAt gives a default tile whose code could
      // match a target by chance.
      if (!InGrid(r.bp, cell) || r.occupied.contains(cell)) continue;
      const int code = TileAt(r.bp, cell).code;
      if (std::find(entry.targetCode.begin(), entry.targetCode.end(), code) == entry.targetCode.end()) continue;
      cells.push_back(cell);
    }
  }
  return cells;
}

// The maxima are exclusive, hence the - 1: with yMin 0 and yMax 10, Up starts in row 9 and Down in
// row 0, both still inside the room.
KvVecInt KvAreaBuildHelper::GetAnchorPoint(const BpRoom& room, KvGateDirection direction) {
  const RectInt& rc = room.rect;
  const KvVecInt c = rc.center2Int();
  switch (direction) {
    case KvGateDirection::Up: return {c.x, rc.yMax() - 1};
    case KvGateDirection::Down: return {c.x, rc.yMin};
    case KvGateDirection::Left: return {rc.xMin, c.y};
    case KvGateDirection::Right: return {rc.xMax() - 1, c.y};
    case KvGateDirection::Center: break;
  }
  return c;
}

KvVecInt KvAreaBuildHelper::GetStep(KvGateDirection direction) {
  switch (direction) {
    case KvGateDirection::Up: return KvVecInt::up;
    case KvGateDirection::Down: return KvVecInt::down;
    case KvGateDirection::Left: return KvVecInt::left;
    case KvGateDirection::Right: return KvVecInt::right;
    case KvGateDirection::Center: break;
  }
  return KvVecInt::zero;
}

void KvAreaBuildHelper::ExpandRoom(KvAreaBuildResult& r, KvVecInt cell, int code, int no) const {
  // Existing floor keeps its own code and room number; any other tile is replaced.
  if (IsType(TileAt(r.bp, cell), BpTileType::Room)) return;
  SetTile(r.bp, cell, {BpTileType::Room, code, no, 0});
}

// Looks at the four sides only, so a cell whose one empty neighbour is diagonal is no edge here,
// although GetEmptyEdges would count it.
bool KvAreaBuildHelper::IsEdge(const KvAreaBuildResult& r, KvVecInt cell) const {
  for (KvVecInt d : {KvVecInt::down, KvVecInt::up, KvVecInt::left, KvVecInt::right}) {
    if (IsNone(TileAt(r.bp, cell.Add(d)))) return true;
  }
  return false;
}

bool KvAreaBuildHelper::CanPlaceResource(const KvAreaBuildResult& r, KvVecInt cell) const {
  if (!IsType(TileAt(r.bp, cell), BpTileType::Room) || r.occupied.contains(cell)) return false;
  // Floor beside a corridor is refused, so that its mouth is not blocked.
  for (KvVecInt d : KvVecInt::news) {
    if (IsType(TileAt(r.bp, cell.Add(d)), BpTileType::Corridor)) return false;
  }
  return true;
}

// Wants an empty cell of group 1 right above a tile that is not empty. The grid test comes first
// because TileAt can not tell an outside cell from a real one.
bool KvAreaBuildHelper::CanPlaceWallTorch(const KvAreaBuildResult& r, KvVecInt cell) const {
  if (!InGrid(r.bp, cell)) return false;
  const BpTile t = TileAt(r.bp, cell);
  return IsNone(t) && t.group == 1 && !IsNone(TileAt(r.bp, cell.Add(KvVecInt::down)));
}

// The torch and up-stair scans: rows from the truncated centre up to (not including) yMax + 2,
// torch columns xMin - 2 to xMax + 1, so no read goes more than three cells beyond the room.
std::optional<KvVecInt> KvAreaBuildHelper::PickTorchCell(const BpRoom& room, const std::function<bool(KvVecInt)>& fits) {
  const RectInt& rc = room.rect;
  const KvVecInt c = rc.center2Int();
  std::vector<KvVecInt> candidates;
  for (int y = c.y; y < rc.yMax() + 2; ++y) {
    for (int x = rc.xMin - 2; x <= rc.xMax() + 1; ++x) {
      // The centre column is left out, as gates leading up are set along it.
      if (x == c.x) continue;
      if (fits({x, y})) candidates.push_back({x, y});
    }
  }
  if (candidates.empty()) return std::nullopt;
  // Relies on Range leaving out its upper bound: four candidates give an index from 0 to 3. The
  // empty list was dealt with above, without a random draw.
  return candidates[static_cast<size_t>(random.Range(0, static_cast<int>(candidates.size())))];
}

std::optional<KvVecInt> KvAreaBuildHelper::GetWallTorchPosition(const KvAreaBuildResult& r, const BpRoom& room) {
  return PickTorchCell(room, [&](KvVecInt cell) { return CanPlaceWallTorch(r, cell); });
}

std::optional<KvVecInt> KvAreaBuildHelper::GetGroundTorchPosition(const KvAreaBuildResult& r, const BpRoom& room) {
  // Both tests are needed: the first finds floor beside an empty cell, the second makes sure the
  // cell itself is free floor away from corridors.
  return PickTorchCell(room, [&](KvVecInt cell) { return IsEdge(r, cell) && CanPlaceResource(r, cell); });
}

// Searches from the centre up and to the right for a tile with floor or corridor on its left and
// nothing on its right, that is, the right end of a row.
KvVecInt KvAreaBuildHelper::GetUpStairPos(const KvAreaBuildResult& r, const BpRoom& room) {
  const RectInt& rc = room.rect;
  const KvVecInt c = rc.center2Int();
  std::vector<KvVecInt> collected;
  for (int y = c.y; y < rc.yMax() + 2; ++y) {
    for (int x = c.x; x < rc.xMax() + 2; ++x) {
      const KvVecInt cell{x, y};
      if (IsNone(TileAt(r.bp, cell))) continue;
      const BpTile left = TileAt(r.bp, {x - 1, y});
      if (left.type != BpTileType::Room && left.type != BpTileType::Corridor) continue;
      if (!IsNone(TileAt(r.bp, {x + 1, y}))) continue;
      // Nothing above as well makes it an outer corner: the first one found wins at once, with no
      // random draw. Other matches are collected, and one is drawn only if no corner turns up.
      if (IsNone(TileAt(r.bp, {x, y + 1}))) return cell;
      collected.push_back(cell);
    }
  }
  // Without any match the stair goes right next to the centre, so the caller gets a cell in every
  // case.
  if (collected.empty()) return c.Add(KvVecInt::right);
  return collected[static_cast<size_t>(random.Range(0, static_cast<int>(collected.size())))];
}

}  // namespace kv
