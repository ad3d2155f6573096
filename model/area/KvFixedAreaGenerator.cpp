/*
 * Paints rooms and corridors into a 32 by 16 tile grid from hard-coded rectangles and answers
 * profile requests with constant objects. Build and BuildStaticRoomMap both go through Grid, so
 * the same id gives the same tiles in both; only Build also collects the room list. The area key
 * changes nothing in the layout, only the type in the area profile. No state is kept between
 * calls.
 */
#include "model/area/KvFixedAreaGenerator.h"

namespace kv {

KV_BEAN(KvFixedAreaGenerator)

namespace {

class FixedProfile : public KvIAreaProfile {
public:
  explicit FixedProfile(KvAreaType type) : type_(type) {}
  int enemyLevel() const override { return 0; }
  KvAreaKey fromKey() const override { return KvAreaKey::empty; }
  KvAreaType areaType() const override { return type_; }
  std::optional<KvVec> GetMarkerPos(const std::string&, const KvBluePrint&) const override { return std::nullopt; }

private:
  KvAreaType type_;
};

class FixedRoomProfile : public KvIRoomProfile {
public:
  int id() const override { return 0; }
};

// Covers xMin to xMin + width - 1, and likewise in y. There is no bounds check, so the rectangle
// must lie inside the grid.
void Fill(BpGrid& map, const RectInt& r, BpTileType type, int code, int no) {
  for (int y = r.yMin; y < r.yMin + r.height; ++y) {
    for (int x = r.xMin; x < r.xMin + r.width; ++x) map[y][x] = {type, code, no, 0};
  }
}

// id 0: rooms 1 to 3 in a row with corridors; id n > 0: room 3 + n in the top strip.
BpGrid Grid(int id, std::vector<BpRoom>* rooms) {
  BpGrid map(KvFixedAreaGenerator::kHeight, std::vector<BpTile>(KvFixedAreaGenerator::kWidth));
  auto room = [&](int no, RectInt r) {
    Fill(map, r, BpTileType::Room, 1, no);
    if (rooms) rooms->push_back(BpRoom(no, r));
  };
  if (id == 0) {
    room(1, {1, 1, 8, 8});
    room(2, {12, 1, 8, 8});
    room(3, {23, 1, 8, 8});
    // Columns 9 to 11 close the gap between room 1 (1 to 8) and room 2 (12 to 19).
    Fill(map, {9, 4, 3, 2}, BpTileType::Corridor, 2, 0);
    Fill(map, {20, 4, 3, 2}, BpTileType::Corridor, 2, 0);
  } else {
    // Six slots, 5 columns apart: id 6 starts at x = 26 and ends at 29, id 7 is back at x = 1.
    int x = 1 + ((id - 1) % 6) * 5;
    room(3 + id, {x, 11, 4, 4});
  }
  return map;
}

}  // namespace

KvAreaBuildResult KvFixedAreaGenerator::Build(const KvAreaKey&, int id) {
  KvAreaBuildResult r;
  r.bp.width = kWidth;
  r.bp.height = kHeight;
  r.bp.map = Grid(id, &r.bp.rooms);
  return r;
}

BpGrid KvFixedAreaGenerator::BuildStaticRoomMap(const KvIAreaProfile&, int id) { return Grid(id, nullptr); }

std::shared_ptr<const KvIAreaProfile> KvFixedAreaGenerator::LoadAreaProfile(const KvAreaKey& key) {
  // Any key that is neither village nor shelter counts as a dungeon, boss areas included.
  KvAreaType type = key.IsVillage() ? KvAreaType::Village : key.IsShelter() ? KvAreaType::Shelter : KvAreaType::Dungeon;
  return std::make_shared<FixedProfile>(type);
}

std::shared_ptr<const KvIRoomProfile> KvFixedAreaGenerator::LoadRoomProfile(const std::string&) {
  return std::make_shared<FixedRoomProfile>();
}

}  // namespace kv

namespace kv {

// The fixed layout has no resource spots; a spot from a saved record regrows nothing here.
std::unique_ptr<KvIAreaPulsar> KvFixedAreaGenerator::MakePulsar(const KvBpResource&, KvAreaPulsarValue&) {
  return nullptr;
}

}  // namespace kv
