// What the area service and the area model need of area generation, and of services that come
// later (buildings, the hero model), as small contracts. Area generation implements
// KvIAreaGenerator (KvAreaGenerator); the model's tests use KvFixedAreaGenerator.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "foundation/json/JsonRecord.h"
#include "foundation/math/KvRandom.h"
#include "model/area/KvAreaKey.h"
#include "model/area/KvAreaDAO.h"
#include "model/area/KvBluePrint.h"
#include "model/area/KvIAreaPulsar.h"
#include "model/combat/KvStat.h"
#include "model/rules/RuleEnums.h"

namespace kv {

KV_ENUM(KvAreaType, int, Dungeon = 0, Boss = 1, MultiBoss = 2, Village = 10, Shelter = 11)

class KvEnemyDAO;
class KvObjectDAO;
class KvResourceDAO;
class KvNpcDAO;
class KvBuildingDAO;

// What one build hands back: the blueprint and the records it created (already stored by their
// services), in creation order. `occupied` and `random` serve the build only; the area record keeps
// bp, painterIndex and weather.
struct KvAreaBuildResult {
  KvBluePrint bp;
  std::vector<std::shared_ptr<KvEnemyDAO>> enemies;
  std::vector<std::shared_ptr<KvObjectDAO>> objects;
  std::vector<std::shared_ptr<KvResourceDAO>> resources;
  std::vector<std::shared_ptr<KvNpcDAO>> npcs;
  std::vector<std::shared_ptr<KvBuildingDAO>> buildings;
  // Cells taken during this build, so later placements avoid them.
  std::unordered_set<KvVecInt> occupied;
  // The build's generator; the builder seeds it before the first draw.
  KvRandom random{0};
  int painterIndex = 0;
  KvWeatherType weather = KvWeatherType::Normal;

  void MarkOccupied(KvVecInt cell) { occupied.insert(cell); }
  // The cell and its eight neighbours.
  void MarkOccupied9(KvVecInt cell) {
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) occupied.insert({cell.x + dx, cell.y + dy});
    }
  }
  // Appends the sub-build's records and cells and merges its blueprint into this one.
  void Merge(const KvAreaBuildResult& sub) {
    bp.Merge(sub.bp);
    enemies.insert(enemies.end(), sub.enemies.begin(), sub.enemies.end());
    objects.insert(objects.end(), sub.objects.begin(), sub.objects.end());
    resources.insert(resources.end(), sub.resources.begin(), sub.resources.end());
    npcs.insert(npcs.end(), sub.npcs.begin(), sub.npcs.end());
    buildings.insert(buildings.end(), sub.buildings.begin(), sub.buildings.end());
    occupied.insert(sub.occupied.begin(), sub.occupied.end());
  }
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
