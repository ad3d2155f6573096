// Area profiles: how one act and level is laid out (static room or generated layout), painted,
// furnished with room profiles, its weather and the settings the presentation reads.
// Loaded from "World/Act/Area/Act{act}_{level}".
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "areagen/block/BlockProfile.h"
#include "areagen/profile/KvRoomProfile.h"
#include "areagen/sketch/BluePrint.h"
#include "model/area/KvIAreaGenerator.h"

namespace kv {

class KvPaintProfile;

// The base of whatever decorates a room, handed to every room-block handler.
struct KvApRoomMeta {
  virtual ~KvApRoomMeta() = default;
};

using KvRoomProfileRef = BlockProfileRef<KvRoomProfile>;

struct BpStaticOption : KvApRoomMeta {
  int width = 48;
  int height = 48;
  // The first is the main room; the others are sub-rooms chosen by their id.
  std::vector<KvRoomProfileRef> profiles;
  std::vector<BpCliff> cliffs;
  KV_RECORD(BpStaticOption, width, height, profiles, cliffs)
};

struct KvPaintProfileInfo {
  BlockProfileRef<KvPaintProfile> profile;
  int score = 100;
  int rate() const { return score; }
  KV_RECORD(KvPaintProfileInfo, profile, score)
};

struct KvApRoomFundamental : KvApRoomMeta {
  KvRoomProfileRef profile;
  KvApRoomOrder order = KvApRoomOrder::None;
  int index = 0;
  std::string name() const { return RoomProfileName(profile.name); }
  KV_RECORD(KvApRoomFundamental, profile, order, index)
};

struct KvApRoomOptional : KvApRoomMeta {
  KvRoomProfileRef profile;
  int rarity = 100;
  int rate() const { return rarity; }
  std::string name() const { return RoomProfileName(profile.name); }
  KV_RECORD(KvApRoomOptional, profile, rarity)
};

struct KvApRoomNormal : KvApRoomMeta {
  KvRoomProfileRef profile;
  int rarity = 100;
  int rate() const { return rarity; }
  std::string name() const { return RoomProfileName(profile.name); }
  KV_RECORD(KvApRoomNormal, profile, rarity)
};

struct KvApWeatherData {
  KvWeatherType type = KvWeatherType::Normal;
  int cost = 100;
  int rate() const { return cost; }
  KV_RECORD(KvApWeatherData, type, cost)
};

struct KvApBlockMenu : BlockMenu {
  constexpr explicit KvApBlockMenu(std::string_view m) : BlockMenu(m) {}
};

// The family base: abstract, so a file naming it loads nothing.
class KvApBlock : public Block {
public:
  ~KvApBlock() override = 0;
  KV_BLOCK(KvApBlock, Block)
};
inline KvApBlock::~KvApBlock() = default;

class KvApBpSketchCave : public KvApBlock {
public:
  static constexpr KvApBlockMenu blockMenu{"Profile/BpSketch"};
  BlockParameter<BpSketchOption> option;
  const BpSketchOption& GetOption() const { return option.value(); }
  KV_BLOCK(KvApBpSketchCave, KvApBlock, option)
};

class KvApBpSketchStatic : public KvApBlock {
public:
  static constexpr KvApBlockMenu blockMenu{"Static/Room"};
  BlockParameter<BpStaticOption> option;
  KV_BLOCK(KvApBpSketchStatic, KvApBlock, option)
};

class KvApPainters : public KvApBlock {
public:
  static constexpr KvApBlockMenu blockMenu{"Profile/Painters"};
  BlockParameter<std::vector<KvPaintProfileInfo>> profiles;
  KV_BLOCK(KvApPainters, KvApBlock, profiles)
};

class KvApRoomFundamentals : public KvApBlock {
public:
  static constexpr KvApBlockMenu blockMenu{"Room/Fundamentals"};
  BlockParameter<std::vector<KvApRoomFundamental>> rooms;
  KV_BLOCK(KvApRoomFundamentals, KvApBlock, rooms)
};

class KvApRoomOptionals : public KvApBlock {
public:
  static constexpr KvApBlockMenu blockMenu{"Room/Optionals"};
  BlockParameter<std::vector<KvApRoomCondition>> conditions;
  BlockParameter<std::vector<KvApRoomOptional>> rooms;
  BlockIntParameter minCount{1};
  BlockIntParameter maxCount{1};
  KV_BLOCK(KvApRoomOptionals, KvApBlock, conditions, rooms, minCount, maxCount)
};

class KvApRoomNormals : public KvApBlock {
public:
  static constexpr KvApBlockMenu blockMenu{"Room/Normals"};
  BlockParameter<std::vector<KvApRoomNormal>> rooms;
  KV_BLOCK(KvApRoomNormals, KvApBlock, rooms)
};

class KvApWeather : public KvApBlock {
public:
  static constexpr KvApBlockMenu blockMenu{"Profile/Weather"};
  BlockParameter<std::vector<KvApWeatherData>> weathers;
  KV_BLOCK(KvApWeather, KvApBlock, weathers)
};

// Not read at run time: an area's light comes from its paint profile.
class KvApLight : public KvApBlock {
public:
  static constexpr KvApBlockMenu blockMenu{"Profile/Light"};
  BlockColorParameter cam{0, 0, 0, 1};
  BlockColorParameter lightDawn{1, 1, 1, 1};
  BlockColorParameter lightDay{1, 1, 1, 1};
  BlockColorParameter lightSunset{1, 1, 1, 1};
  BlockColorParameter lightNight{1, 1, 1, 1};
  KV_BLOCK(KvApLight, KvApBlock, cam, lightDawn, lightDay, lightSunset, lightNight)
};

class KvAreaProfile : public BlockProfile<KvApBlock>, public KvIAreaProfile {
public:
  KvAreaType areaType_ = KvAreaType::Dungeon;
  KvActBuildType type = KvActBuildType::Static;
  std::string bgm;
  // Minimap label.
  std::string levelDisplay;
  // 0: the area's own level.
  int enemyLevel_ = 0;
  bool showMinimap = true;
  bool autoRug = false;
  // The answer of the room condition IsStarting.
  bool isStaring = false;
  float zoom = 1.0f;
  // Sprite index of floor-sign gates.
  int floor = 0;
  KvApTorch torch;
  KvRpResourceSet baseResource;
  KvRpObstacleSet baseObstacle;
  KvRpBarrelSet baseBarrel;
  // Where gates to the previous level lead; empty: the previous level of the same act.
  KvAreaKey fromKey_;

  int enemyLevel() const override { return enemyLevel_; }
  KvAreaKey fromKey() const override { return fromKey_; }
  KvAreaType areaType() const override { return areaType_; }
  // The first marker with that key among the static layout's rooms, placed as the static build
  // centres each room in the grid.
  std::optional<KvVec> GetMarkerPos(const std::string& key, const KvBluePrint& bp) const override;

  static std::string_view KvJsonName(std::string_view member) {
    if (member == "areaType_") return "areaType";
    if (member == "enemyLevel_") return "enemyLevel";
    if (member == "fromKey_") return "fromKey";
    return member;
  }
  KV_BLOCK_PROFILE(KvAreaProfile, BlockProfile<KvApBlock>, areaType_, type, bgm, levelDisplay, enemyLevel_,
                   showMinimap, autoRug, isStaring, zoom, floor, torch, baseResource, baseObstacle, baseBarrel,
                   fromKey_)
};

// "World/Act/Area/Act{act}_{level}"
std::string AreaProfilePath(const KvAreaKey& key);

}  // namespace kv
