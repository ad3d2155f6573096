// What the area service and the area model need of area generation, and of services that come
// later (buildings, the hero model), as small contracts. Area generation implements
// KvIAreaGenerator; until it exists KvFixedAreaGenerator stands in.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/json/JsonRecord.h"
#include "model/area/KvAreaKey.h"
#include "model/area/KvAreaDAO.h"
#include "model/area/KvBluePrint.h"
#include "model/area/KvIAreaPulsar.h"
#include "model/combat/KvStat.h"
#include "model/rules/RuleEnums.h"

namespace kv {

KV_ENUM(KvAreaType, int, Dungeon = 0, Boss = 1, MultiBoss = 2, Village = 10, Shelter = 11)

struct KvAreaBuildResult {
  KvBluePrint bp;
  int painterIndex = 0;
  KvWeatherType weather = KvWeatherType::Normal;
};

// The editor-made profile of one area, as far as the model reads it.
class KvIAreaProfile {
public:
  virtual ~KvIAreaProfile() = default;
  // 0: the area key's level.
  virtual int enemyLevel() const = 0;
  // Code 0: not set.
  virtual KvAreaKey fromKey() const = 0;
  virtual KvAreaType areaType() const = 0;
  // The position of the first marker with that key among the rooms of the static layout, placed on
  // the blueprint; none without a static layout or such a marker.
  virtual std::optional<KvVec> GetMarkerPos(const std::string& key, const KvBluePrint& bp) const = 0;
};

class KvIRoomProfile {
public:
  virtual ~KvIRoomProfile() = default;
  virtual int id() const = 0;
};

class KvIAreaGenerator {
public:
  virtual ~KvIAreaGenerator() = default;
  // A new builder's build of the area (id 0) or of sub-room id of a static layout; it creates the
  // records of the units it places.
  virtual KvAreaBuildResult Build(const KvAreaKey& key, int id) = 0;
  // The tile grid of sub-room id of the profile's static layout.
  virtual BpGrid BuildStaticRoomMap(const KvIAreaProfile& profile, int id) = 0;
  // None when the resource is missing.
  virtual std::shared_ptr<const KvIAreaProfile> LoadAreaProfile(const KvAreaKey& key) = 0;
  virtual std::shared_ptr<const KvIRoomProfile> LoadRoomProfile(const std::string& name) = 0;
  // The regrowth driver of one resource spot over its saved state (kept by the area record, which
  // outlives the pulsar); none when the generator grows nothing.
  virtual std::unique_ptr<KvIAreaPulsar> MakePulsar(const KvBpResource& spot, KvAreaPulsarValue& value) = 0;
};

// The building service: every saved building of any area.
struct KvBuildingLevel {
  int code = 0;
  int level = 0;
};
class KvIBuildingLevels {
public:
  virtual ~KvIBuildingLevels() = default;
  virtual std::vector<KvBuildingLevel> GetAllBuildingLevels() const = 0;
};

// The running world's hero: its stat lines of one type; empty without a world or a hero.
class KvIHeroStatLines {
public:
  virtual ~KvIHeroStatLines() = default;
  virtual std::vector<KvStat> GetHeroStats(KvStatType type) const = 0;
};

}  // namespace kv
