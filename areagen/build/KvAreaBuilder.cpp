/*
 * Builds one area: loads its profile, lays out a blueprint, then fills each room with units
 * through a helper. Build picks one of two paths, a fixed room chosen by id or a layout sketched
 * from options, and both end in Decorate, which runs a handler for each block of a room's profile.
 * The result `res` is filled step by step, and its generator is shared with the helper. Draws come
 * in a fixed order, so moving a step that draws changes everything after it for the same seed.
 * Optional rooms are gated by the condition checkers registered at the end.
 */
#include "areagen/build/KvAreaBuilder.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <unordered_set>

#include "areagen/sketch/BluePrintSketcher.h"
#include "foundation/core/Log.h"
#include "foundation/math/KvRandomUtil.h"
#include "foundation/math/KvUtil.h"
#include "model/enemy/KvEnemyLevel.h"

namespace kv {

namespace {

constexpr KvVecInt kNews[] = {{0, 1}, {-1, 0}, {1, 0}, {0, -1}};  // up, left, right, down

// Accepts the text only when all of it is one decimal number: an empty string, "12a", a leading
// space and a value beyond 64 bits all fail. `out` may have been written even then ("12a" leaves
// 12), so use it only after a true result.
bool ParseInt64(const std::string& text, int64_t& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end;
}

}  // namespace

// Handlers and checkers are registered before Build wires the services, so they may touch a
// service only when they are called, not while they are being registered.
KvAreaBuilder::KvAreaBuilder() : res{} {
  RegisterHandlers();
  RegisterCheckers();
}

World* KvAreaBuilder::world() const { return worldService ? worldService->world.get() : nullptr; }

// Null both when the name has no profile and when the profile found is of another type.
std::shared_ptr<const KvRoomProfile> KvAreaBuilder::RoomProfile(const std::string& name) const {
  return std::dynamic_pointer_cast<const KvRoomProfile>(areaService->GetRoomProfile(name));
}

KvAreaBuildResult KvAreaBuilder::Build(const KvAreaKey& key_, int id) {
  // Wiring comes first, as the profile lookup on the next lines already needs areaService.
  BeanContainer::LazyDI(this);
  key = key_;
  profile = std::dynamic_pointer_cast<const KvAreaProfile>(areaService->GetAreaProfile(key));
  if (!profile) {
    log::error("no area profile for : ", key.code());
    // The fallback replaces the key as well as the profile, so the units, gate targets and enemy
    // levels of this build are all worked out for the village.
    key = KvAreaKey::village;
    profile = std::dynamic_pointer_cast<const KvAreaProfile>(areaService->GetAreaProfile(key));
    if (!profile) throw std::runtime_error("no area profile for the village");
  }
  ReadyMaterials();
  switch (profile->type) {
    case KvActBuildType::Dynamic:
      DynamicBuild();
      break;
    case KvActBuildType::Static:
      StaticBuild(id);
      break;
    default:
      throw std::runtime_error("unknown area build type: " + EnumName(profile->type));
  }
  // Moves the result out of the builder. The helper keeps referring to the generator inside `res`,
  // not to the one handed to the caller.
  return std::move(res);
}

// Collects the materials that BaseResources draws from. Three codes are there in any case, so the
// list is not empty; each building of code 8 adds 41, and 51 too when its level is exactly 2. One
// such building at level 2 gives 13, 21, 31, 41, 51, while two of them add their entries twice.
void KvAreaBuilder::ReadyMaterials() {
  dropMatInfo.clear();
  auto usage = [&](int code) { return KvDropMatInfo{code, ruleService->matUsage.at(code)}; };
  for (int code : {13, 21, 31}) dropMatInfo.push_back(usage(code));
  for (const auto& building : buildingService->GetAllBuildings()) {
    if (building->code != 8) continue;
    dropMatInfo.push_back(usage(41));
    if (building->level == 2) dropMatInfo.push_back(usage(51));
  }
}

// --- static build ---------------------------------------------------------------------------------

namespace {

// With id 0 only the first listed profile qualifies, and if it does not load the result is null,
// as later entries are not tried in its place. With another id the first loadable room carrying
// that id wins. `name` may be null and is written only on success.
std::shared_ptr<const KvRoomProfile> ChooseStaticRoom(
    const BpStaticOption& option, int id,
    const std::function<std::shared_ptr<const KvRoomProfile>(const std::string&)>& load, std::string* name) {
  for (size_t i = 0; i < option.profiles.size(); ++i) {
    std::string n = RoomProfileName(option.profiles[i].name);
    auto room = load(n);
    if (!room) continue;
    if (id == 0 ? i == 0 : room->id() == id) {
      if (name) *name = n;
      return room;
    }
  }
  return nullptr;
}

}  // namespace

// Draws the chosen room into the middle of an otherwise empty grid. It works from its arguments
// alone, with `load` supplying the profiles, and a room that can't be found yields the empty grid
// instead of an exception.
BpGrid KvAreaBuilder::BuildStaticRoomMap(const KvApBpSketchStatic& sketch, int id,
                                         const std::function<std::shared_ptr<const KvRoomProfile>(const std::string&)>& load) {
  const BpStaticOption& option = sketch.option.value();
  BpGrid grid = MakeGrid(option.width, option.height, {BpTileType::None, 0, 0, 1});
  auto room = ChooseStaticRoom(option, id, load, nullptr);
  const KvRpRoom* block = room ? room->GetBlock<KvRpRoom>() : nullptr;
  if (!block) {
    log::error("no static room ", id);
    return grid;
  }
  const auto cells = block->GetCells();
  const int rows = static_cast<int>(cells.size());
  const int cols = rows ? static_cast<int>(cells[0].size()) : 0;
  // Centres the room, rounding toward zero: 9 rows in a height of 20 start at row 5. A larger room
  // gets a negative offset: 13 rows in a height of 10 start at -1, so the first row and the last
  // two are dropped below.
  const int oy = (option.height - rows) / 2, ox = (option.width - cols) / 2;
  for (int y = 0; y < rows; ++y) {
    // The width comes from the first row, so the second test keeps a shorter row from being read
    // past its end; cells beyond the first row's width are ignored.
    for (int x = 0; x < cols && x < static_cast<int>(cells[static_cast<size_t>(y)].size()); ++x) {
      const int v = cells[static_cast<size_t>(y)][static_cast<size_t>(x)];
      if (v == 0) continue;
      const int gy = oy + y, gx = ox + x;
      // A room larger than its grid keeps the part that fits.
      if (gy < 0 || gx < 0 || gy >= option.height || gx >= option.width) continue;
      grid[static_cast<size_t>(gy)][static_cast<size_t>(gx)] = {BpTileType::Room, v, 1, 0};
    }
  }
  return grid;
}

// Lays out a single room as room 0 and decorates it. The missing-room check throws before the map
// is drawn, so the empty-grid fallback of BuildStaticRoomMap is not reached from here.
void KvAreaBuilder::StaticBuild(int id) {
  const auto* sketch = profile->GetBlock<KvApBpSketchStatic>();
  if (!sketch) throw std::runtime_error("a static area needs KvApBpSketchStatic: " + std::to_string(key.code()));
  const BpStaticOption& option = sketch->option.value();
  auto layout = std::make_shared<BluePrint>();
  layout->width = option.width;
  layout->height = option.height;
  // The seed comes from the clock, so two builds of the same static area can be decorated
  // differently.
  layout->seed = KvUtil::SeedFromClock(timeService->GetLocalUnixTimeMilli());

  std::string name;
  auto load = [this](const std::string& n) { return RoomProfile(n); };
  auto room = ChooseStaticRoom(option, id, load, &name);
  const KvRpRoom* block = room ? room->GetBlock<KvRpRoom>() : nullptr;
  if (!block) throw std::runtime_error("no static room " + std::to_string(id) + " in " + std::to_string(key.code()));
  const auto cells = block->GetCells();
  const int rows = static_cast<int>(cells.size());
  const int cols = rows ? static_cast<int>(cells[0].size()) : 0;
  const RectInt r = block->GetRoomRect();
  // The rect is shifted by the same offsets BuildStaticRoomMap uses for the cells. The two must
  // stay equal, or searches over the room's rect would miss its floor.
  BpRoom bpRoom(id, RectInt(r.xMin + (option.width - cols) / 2, r.yMin + (option.height - rows) / 2, r.width, r.height));
  // Decorate finds the room's profile through `deco`, so the name must be set before the room is
  // copied into the layout.
  bpRoom.deco = name;
  layout->rooms.push_back(bpRoom);
  layout->map = BuildStaticRoomMap(*sketch, id, load);

  res.bp = KvBluePrint::From(layout);
  res.random = KvRandom(static_cast<int64_t>(res.bp.seed));
  for (const BpCliff& cliff : option.cliffs) res.bp.AttachCliff(cliff, res.random);
  // The helper holds a reference to `res.random`, so its draws and the builder's advance one
  // sequence. `res` must stay in place while the helper is in use.
  helper = std::make_unique<KvAreaBuildHelper>(key, res.random);
  freeRooms.clear();
  Decorate(0, option);
}

// --- dynamic build --------------------------------------------------------------------------------

void KvAreaBuilder::DynamicBuild() {
  // The steps below draw in this order: cliffs, painter, rugs, rooms. Each one starts where the
  // previous left the generator, so swapping two of them changes the area a seed gives.
  const auto* sketch = profile->GetBlock<KvApBpSketchCave>();
  if (!sketch) throw std::runtime_error("a dynamic area needs KvApBpSketchCave: " + std::to_string(key.code()));
  const BpSketchOption& option = sketch->GetOption();
  auto layout = BluePrintSketcher().Build(option);
  if (!layout) throw std::runtime_error("no layout for " + std::to_string(key.code()));
  res.bp = KvBluePrint::From(layout);
  res.random = KvRandom(layout->seed);
  for (const BpCliff& cliff : option.cliffs) res.bp.AttachCliff(cliff, res.random);
  res.bp.dropMatInfo = dropMatInfo;
  res.painterIndex = SelectPainter();
  PaintFloor();
  DecorateAllRooms();
}

// Without a painter block the index is 0 and nothing is drawn.
int KvAreaBuilder::SelectPainter() {
  const auto* painters = profile->GetBlock<KvApPainters>();
  if (!painters) {
    log::error("It needs KvApPainters");
    return 0;
  }
  return KvRandomUtil::NextIndex(painters->profiles.value(), &res.random);
}

// Gives every tile that belongs to a numbered area code 1, then lets rugs overwrite some with 2.
// The reset must be finished first, because rugs spread only over code 1; that also keeps a rug
// from growing into an earlier one.
void KvAreaBuilder::PaintFloor() {
  for (auto& row : res.bp.map) {
    for (BpTile& t : row) {
      if (t.no > 0) t.code = 1;
    }
  }
  if (!profile->autoRug) return;
  for (const BpRoom& room : res.bp.rooms) GrowRug(room);
}

// Grows a patch of code 2 from a random start, one neighbouring cell at a time. `closed` holds the
// rug so far and `open` the cells that could join next. The build's generator is drawn from three
// times per rug (x, y, size) however the growth goes, so the shape does not shift later draws.
void KvAreaBuilder::GrowRug(const BpRoom& room) {
  const RectInt& r = room.rect;
  // Keeps the start two cells inside the rect: with xMin 3 and width 10 the draw is 0 to 5, so x
  // falls in 5 to 10 while the room spans 3 to 12.
  const int sx = r.xMin + 2 + res.random.NextInt(r.width - 4);
  const KvVecInt start{sx, r.yMin + 2 + res.random.NextInt(r.height - 4)};
  std::unordered_set<KvVecInt> closed{start};
  // Ordered by cell, so the candidate list (and the pick) does not depend on hashing.
  std::set<std::pair<int, int>> open;
  // Adds a cell once, and only if it is plain floor inside the grid. The Contains test must come
  // before the map is indexed.
  auto offer = [&](KvVecInt c) {
    if (closed.count(c) || open.count({c.y, c.x}) || !res.bp.Contains(c)) return;
    if (res.bp.map[static_cast<size_t>(c.y)][static_cast<size_t>(c.x)].code != 1) return;
    open.insert({c.y, c.x});
  };
  auto offerAround = [&](KvVecInt c) {
    for (KvVecInt d : kNews) offer({c.x + d.x, c.y + d.y});
  };
  offerAround(start);
  // 16 to 21 cells, the start included. The rug stays smaller when `open` runs out first.
  const size_t target = static_cast<size_t>(16 + res.random.NextInt(6));
  struct RugInfo {
    KvVecInt pos;
    int rate;
  };
  while (!open.empty() && closed.size() < target) {
    std::vector<RugInfo> candidates;
    for (auto [y, x] : open) {
      const KvVecInt c{x, y};
      int weight = 1;
      // Each neighbour already in the rug multiplies the weight by 8, so a cell touching one rug
      // cell weighs 8, two 64 and three 512. That fills notches before growing arms and keeps the
      // rug compact.
      for (KvVecInt d : kNews) weight *= closed.count({c.x + d.x, c.y + d.y}) ? 8 : 1;
      candidates.push_back({c, weight});
    }
    // Rug shapes only decorate: they draw from the weighted choice's own generator.
    const KvVecInt picked = KvRandomUtil::Next(candidates, nullptr).pos;
    open.erase({picked.y, picked.x});
    closed.insert(picked);
    offerAround(picked);
  }
  for (KvVecInt c : closed) {
    // A start outside the grid (a room too small for a rug) paints nothing.
    if (res.bp.Contains(c)) res.bp.map[static_cast<size_t>(c.y)][static_cast<size_t>(c.x)].code = 2;
  }
}

// --- decoration -----------------------------------------------------------------------------------

int KvAreaBuilder::GetRoomIndex(KvApRoomOrder order, int index) const {
  const auto& rooms = res.bp.rooms;
  const int count = static_cast<int>(rooms.size());
  switch (order) {
    case KvApRoomOrder::Start:
      return index >= 0 && index < count ? index : -1;
    case KvApRoomOrder::End:
      return count - 1 - index >= 0 && index >= 0 ? count - 1 - index : -1;
    case KvApRoomOrder::Left:
    case KvApRoomOrder::Right: {
      std::vector<int> order_(rooms.size());
      for (int i = 0; i < count; ++i) order_[static_cast<size_t>(i)] = i;
      const bool left = order == KvApRoomOrder::Left;
      // Both sides compare the right edge of the rect, and ties keep blueprint order. With right
      // edges 12, 30 and 21, Left 0 is room 0 and Right 1 is room 2.
      std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
        const int ea = rooms[static_cast<size_t>(a)].rect.xMax(), eb = rooms[static_cast<size_t>(b)].rect.xMax();
        return left ? ea < eb : ea > eb;
      });
      return index >= 0 && index < count ? order_[static_cast<size_t>(index)] : -1;
    }
    default:
      return -1;
  }
}

// Hands out rooms in three passes: fixed positions first, then optional rooms on random free ones,
// then normal rooms on whatever is left. `freeRooms` carries the remaining rooms from pass to
// pass, so the order decides who gets a room.
void KvAreaBuilder::DecorateAllRooms() {
  helper = std::make_unique<KvAreaBuildHelper>(key, res.random);
  freeRooms.clear();
  for (size_t i = 0; i < res.bp.rooms.size(); ++i) freeRooms.insert(i);

  for (const auto* block : profile->GetBlocks<KvApRoomFundamentals>()) {
    for (const KvApRoomFundamental& entry : block->rooms.value()) {
      const int i = GetRoomIndex(entry.order, entry.index);
      if (i < 0) {
        log::error("can not found room for:", entry.name());
        continue;
      }
      const auto index = static_cast<size_t>(i);
      // Two entries can resolve to the same room, for example Start 0 and End 0 in a one-room
      // area. The first keeps it and the later one is logged and skipped.
      if (!freeRooms.count(index)) {
        log::error("room ", i, " is already decorated by ", res.bp.rooms[index].deco.value_or(""));
        continue;
      }
      res.bp.rooms[index].deco = entry.name();
      Decorate(index, entry);
      freeRooms.erase(index);
    }
  }

  for (const auto* block : profile->GetBlocks<KvApRoomOptionals>()) {
    // Conditions are tested before the count is drawn, so a refused block uses no draws beyond
    // those of its own Dice conditions.
    if (!AllSatisfied(block->conditions.value())) continue;
    const int n = Count(block->minCount.value(), block->maxCount.value());
    for (int k = 0; k < n; ++k) {
      // A picked entry is not taken off the list here, so the same optional room may turn up more
      // than once.
      const KvApRoomOptional* picked = Pick(block->rooms.value(), "optional rooms");
      if (!picked) break;
      const KvApRoomOptional& entry = *picked;
      if (freeRooms.empty()) {
        log::error("no free room for ", entry.name());
        break;
      }
      std::vector<size_t> free(freeRooms.begin(), freeRooms.end());
      Shuffle(free);
      const size_t index = free.front();
      res.bp.rooms[index].deco = entry.name();
      freeRooms.erase(index);
      Decorate(index, entry);
    }
  }

  for (const auto* block : profile->GetBlocks<KvApRoomNormals>()) {
    // Loops over a copy, so changes to `freeRooms` while a room is being decorated can't break the
    // iteration.
    for (size_t index : std::vector<size_t>(freeRooms.begin(), freeRooms.end())) {
      const KvApRoomNormal* entry = Pick(block->rooms.value(), "normal rooms");
      if (!entry) break;
      res.bp.rooms[index].deco = entry->name();
      Decorate(index, *entry);
    }
    // The first normal block uses up the free rooms, so any further block finds none.
    freeRooms.clear();
  }

  // Weather is picked last, so changing the weather list does not alter the rooms. Without a pick
  // `res.weather` keeps its value.
  if (const auto* weather = profile->GetBlock<KvApWeather>()) {
    if (const KvApWeatherData* w = Pick(weather->weathers.value(), "weather")) res.weather = w->type;
  }
}

// Fills one room from the profile named by its `deco`, which the caller must have set. Placements
// mark their cells, so earlier steps have first choice: torches, then the profile's blocks in
// order, then base obstacles, resources and barrels in the space left.
void KvAreaBuilder::Decorate(size_t roomIndex, const KvApRoomMeta& meta) {
  // A copy: handlers may add rooms' data to the blueprint while this room is decorated.
  const BpRoom room = res.bp.rooms.at(roomIndex);
  const std::string name = room.deco.value_or("");
  auto rp = RoomProfile(name);
  if (!rp) {
    log::error("can not found room deco:", name);
    return;
  }
  helper->context = RoomProfilePath(name);
  if (rp->hasTorch) helper->AddTorch(res, profile->torch.wall, profile->torch.ground, room);
  for (const auto& block : rp->blocks) {
    if (!block) continue;
    // Looks the handler up by the block's exact dynamic type: a subclass needs its own
    // registration, and a block without a handler is skipped silently.
    auto it = rpHandlers.find(std::type_index(typeid(*block)));
    if (it != rpHandlers.end()) it->second(room, *block, meta);
  }
  if (rp->hasBaseObstacle) BaseObstacles(room, profile->baseObstacle);
  if (rp->hasBaseResource) BaseResources(room, profile->baseResource);
  if (rp->hasBaseBarrel) BaseBarrels(room, profile->baseBarrel);
}

// Up to n free border cells in random order. The list arrives with the most enclosed cells first,
// so it must be cut before the shuffle: with 12 cells and n 4, the four most enclosed are kept.
// Shuffling first would scatter units along the whole border.
std::vector<KvVecInt> KvAreaBuilder::EdgeCells(const BpRoom& room, int n) {
  if (n <= 0) return {};
  std::vector<KvVecInt> cells = helper->GetEmptyEdges(res, room);
  if (cells.size() > static_cast<size_t>(n)) cells.resize(static_cast<size_t>(n));
  Shuffle(cells);
  return cells;
}

void KvAreaBuilder::BaseObstacles(const BpRoom& room, const KvRpObstacleSet& set) {
  for (KvVecInt c : EdgeCells(room, Count(set.minCount, set.maxCount))) {
    const KvRpObstacle* obstacle = Pick(set.obstacles, "base obstacles");
    if (!obstacle) return;
    helper->AddObject(res, obstacle->code, {c.x + 0.5f, c.y + 0.5f}, std::nullopt);
  }
}

void KvAreaBuilder::BaseBarrels(const BpRoom& room, const KvRpBarrelSet& set) {
  for (KvVecInt c : EdgeCells(room, Count(set.minCount, set.maxCount))) {
    const KvRpBarrel* picked = Pick(set.barrels, "base barrels");
    if (!picked) return;
    const KvRpBarrel& barrel = *picked;
    KvResourceValue value;
    // A reward is drawn only when the barrel lists some. Drawing one of type None leaves the
    // barrel in place with no rewards, which is how a profile makes some barrels empty.
    if (!barrel.rewards.empty()) {
      const KvRpBarrelReward& reward = KvRandomUtil::Next(barrel.rewards, &res.random);
      if (reward.type != KvResourceType::None) value.rewards.push_back(reward);
    }
    helper->AddBarrel(res, barrel.code, {c.x + 0.5f, c.y + 0.5f}, value);
  }
}

void KvAreaBuilder::BaseResources(const BpRoom& room, const KvRpResourceSet& set) {
  const int n = Count(set.minCount, set.maxCount);
  for (int i = 0; i < n; ++i) {
    // The material is drawn before AddResources looks for a cell, so a full room still uses this
    // draw on every round and logs each failure.
    const int code = KvRandomUtil::Next(dropMatInfo, &res.random).code;
    helper->AddResources(res, room, code);
  }
}

// --- targets, levels, conditions -----------------------------------------------------------------

KvAreaKey KvAreaBuilder::GetTargetArea(const KvAreaKey& area, KvGateTarget target) const {
  switch (target) {
    case KvGateTarget::Prev: {
      const KvAreaKey from = profile->fromKey();
      if (!from.IsEmpty()) return from;
      const int level = key.level - 1;
      // A profile's own origin wins; otherwise the first level after each multiple of ten leads
      // back to the village. Levels 1 and 11 give 0 and 10, hence the village, while level 12
      // gives level 11 of the same act.
      return level % 10 == 0 ? KvAreaKey::village : KvAreaKey(key.act, level);
    }
    case KvGateTarget::Next:
      return KvAreaKey(key.act, key.level + 1);
    default:
      return area.IsEmpty() ? KvAreaKey(0, 1) : area;
  }
}

int KvAreaBuilder::GetEnemyLevel(int level) const {
  World* w = world();
  // Without a world the level is worked out for Normal mode.
  return KvEnemyLevelFor(level, key, w ? w->mode() : KvGameMode::Normal);
}

bool KvAreaBuilder::IsSatisfy(const KvApRoomCondition& condition) {
  if (condition.type == KvApRoomConditionType::None) return true;
  auto it = conditionCheckers.find(condition.type);
  // A condition type with no registered checker counts as satisfied.
  return it == conditionCheckers.end() || it->second(condition);
}

// True for an empty list. It stops at the first failure, so a Dice condition placed after a
// failing one makes no draw; reordering conditions can therefore change the rest of the build.
bool KvAreaBuilder::AllSatisfied(const std::vector<KvApRoomCondition>& conditions) {
  for (const KvApRoomCondition& c : conditions) {
    if (!IsSatisfy(c)) return false;
  }
  return true;
}

// Fills the table IsSatisfy looks in. The lambdas keep `this` and fetch services, world and player
// at each call, so they see current state and must not outlive the builder. The meaning of v1, v2
// and v3Str differs by type.
void KvAreaBuilder::RegisterCheckers() {
  using T = KvApRoomConditionType;
  auto& c = conditionCheckers;
  auto player = [this]() -> KvPlayerDAO* {
    World* w = world();
    return w ? w->player() : nullptr;
  };
  auto chestHas = [this](int code) { return materialService->GetAtChest(code) != nullptr; };
  auto history = [](const std::string& name) { return EnumParse<KvActionHistoryType>(name); };
  // With no village record nothing counts as unlocked, so NoLand holds and HasLand fails.
  auto villageUnlocked = [this](int id) {
    auto village = areaService->GetArea(KvAreaKey::village);
    return village && std::find(village->unlocked.begin(), village->unlocked.end(), id) != village->unlocked.end();
  };
  auto time = [this](const std::string& text, bool after) {
    int64_t t = 0;
    if (!ParseInt64(text, t)) {
      log::error("a time condition needs decimal Unix seconds: ", text);
      return false;
    }
    const int64_t now = timeService->GetLocalUnixTime();
    // Both comparisons are strict: when `now` equals the given second, neither TimeAfter nor
    // TimeBefore holds. Text that can't be parsed fails both as well.
    return after ? t < now : now < t;
  };
  c[T::BattleCount] = [this](const KvApRoomCondition& k) { return historyService->GetPlayLevel(k.v2) >= k.v1; };
  c[T::LevelCount] = [this](const KvApRoomCondition& k) { return historyService->GetClearLevel(k.v2) >= k.v1; };
  c[T::BattleCountModular] = [this](const KvApRoomCondition& k) {
    const int plays = historyService->GetPlayLevel(k.v2);
    // With v1 of 3 this holds at 0, 3 and 6 plays. A v1 of 0 is handled apart to avoid dividing by
    // zero, and then holds only before the first play.
    return k.v1 == 0 ? plays == 0 : plays % k.v1 == 0;
  };
  c[T::NoActionHistory] = [this, history](const KvApRoomCondition& k) {
    auto type = history(k.v3Str);
    // An unknown history name fails this check and HasActionHistory alike, so a misspelt name
    // keeps the block out either way.
    return type && !historyService->HasActionHistory(*type);
  };
  c[T::HasActionHistory] = [this, history](const KvApRoomCondition& k) {
    auto type = history(k.v3Str);
    return type && historyService->HasActionHistory(*type);
  };
  c[T::NoBuilding] = [this](const KvApRoomCondition& k) { return buildingService->GetBuildingsByCode(k.v1).empty(); };
  c[T::HasBuilding] = [this](const KvApRoomCondition& k) {
    auto found = buildingService->GetBuildingsByCode(k.v1);
    if (found.empty()) return false;
    // A v2 of 0 accepts any level; otherwise some building of that code must have exactly that
    // level.
    if (k.v2 == 0) return true;
    return std::any_of(found.begin(), found.end(), [&](const auto& b) { return b->level == k.v2; });
  };
  c[T::NoMaterial] = [chestHas](const KvApRoomCondition& k) { return !chestHas(k.v1); };
  c[T::HasMaterial] = [chestHas](const KvApRoomCondition& k) { return chestHas(k.v1); };
  // Fails only when the chest holds both materials.
  c[T::NoMaterialAorB] = [chestHas](const KvApRoomCondition& k) { return !chestHas(k.v1) || !chestHas(k.v2); };
  // v1 is a percentage: 30 passes for draws 0 to 29, 0 never passes and 100 always does. Each test
  // uses one draw of the build's generator.
  c[T::Dice] = [this](const KvApRoomCondition& k) { return res.random.NextInt(100) < k.v1; };
  c[T::NoWaypoint] = [player](const KvApRoomCondition& k) {
    KvPlayerDAO* p = player();
    // Without a player the waypoint and lock checks pass, the opposite ones included, so
    // NoWaypoint and HasWaypoint can both hold.
    return !p || !p->IsVisited(KvAreaKey::From(k.v1));
  };
  c[T::HasWaypoint] = [player](const KvApRoomCondition& k) {
    KvPlayerDAO* p = player();
    return !p || p->IsVisited(KvAreaKey::From(k.v1));
  };
  c[T::NoLand] = [villageUnlocked](const KvApRoomCondition& k) { return !villageUnlocked(k.v1); };
  c[T::HasLand] = [villageUnlocked](const KvApRoomCondition& k) { return villageUnlocked(k.v1); };
  c[T::NoArtifact] = [this](const KvApRoomCondition&) { return artifactService->GetArtifacts().empty(); };
  c[T::IsStarting] = [this](const KvApRoomCondition&) { return profile->isStaring; };
  c[T::IsLocked] = [player](const KvApRoomCondition& k) {
    KvPlayerDAO* p = player();
    return !p || !p->IsUnlocked(k.v1);
  };
  c[T::IsUnlocked] = [player](const KvApRoomCondition& k) {
    KvPlayerDAO* p = player();
    return !p || p->IsUnlocked(k.v1);
  };
  c[T::WorldNoEq] = [this](const KvApRoomCondition& k) {
    World* w = world();
    // A missing world or world record passes, here and in WorldNoGe.
    return !w || !w->dao || w->dao->no == k.v1;
  };
  c[T::WorldNoGe] = [this](const KvApRoomCondition& k) {
    World* w = world();
    return !w || !w->dao || w->dao->no >= k.v1;
  };
  c[T::TimeAfter] = [time](const KvApRoomCondition& k) { return time(k.v3Str, true); };
  c[T::TimeBefore] = [time](const KvApRoomCondition& k) { return time(k.v3Str, false); };
}

}  // namespace kv
