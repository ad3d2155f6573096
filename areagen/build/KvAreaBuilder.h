// The area builder: turns an area key into a furnished area. A static build lays one hand-made room
// into a fixed-size grid; a dynamic build sketches a generated layout, paints floor codes and rugs and
// decorates every room with a room profile. Every unit it places is created through the model's unit
// services (KvAreaBuildHelper), so the records are in their tables when the build returns.
//
// One generator, seeded from the layout, serves the whole build in a fixed order of draws: cliffs,
// painter choice, rug starts and sizes, then the rooms in decoration order (each: torch, its blocks
// in list order, base obstacles, base resources, base barrels), the weather last. A new builder
// serves one build.
#pragma once
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "areagen/build/KvAreaBuildHelper.h"
#include "areagen/profile/KvAreaProfile.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/core/Log.h"
#include "foundation/math/KvRandomUtil.h"
#include "model/area/KvAreaService.h"
#include "model/artifact/KvArtifactService.h"
#include "model/building/KvBuildingService.h"
#include "model/history/KvHistoryService.h"
#include "model/material/KvMaterialService.h"
#include "model/pet/KvPetService.h"
#include "model/rules/RuleService.h"
#include "model/world/WorldService.h"
#include "foundation/time/TimeService.h"

namespace kv {

class KvAreaBuilder : public WiredObject {
public:
  LazyWired<KvAreaService> areaService{this};
  LazyWired<RuleService> ruleService{this};
  LazyWired<KvBuildingService> buildingService{this};
  LazyWired<KvMaterialService> materialService{this};
  LazyWired<KvPetService> petService{this};
  LazyWired<KvHistoryService> historyService{this};
  LazyWired<KvArtifactService> artifactService{this};
  LazyWired<WorldService> worldService{this};
  LazyWired<TimeService> timeService{this};

  using Handler = std::function<void(const BpRoom&, const KvRpBlock&, const KvApRoomMeta&)>;
  using Checker = std::function<bool(const KvApRoomCondition&)>;

  KvAreaBuilder();

  // id 0: the area; id > 0: sub-room id of a static area. Raises for a profile whose build cannot
  // run (no layout, an unknown build type); the area service's caller falls back to the village.
  KvAreaBuildResult Build(const KvAreaKey& key, int id);
  // The grid of one room profile of a static area; uses no builder state.
  static BpGrid BuildStaticRoomMap(const KvApBpSketchStatic& sketch, int id,
                                   const std::function<std::shared_ptr<const KvRoomProfile>(const std::string&)>& load);

  bool IsSatisfy(const KvApRoomCondition& condition);
  bool AllSatisfied(const std::vector<KvApRoomCondition>& conditions);
  KvAreaKey GetTargetArea(const KvAreaKey& area, KvGateTarget target) const;
  int GetEnemyLevel(int level) const;
  // -1 for None.
  int GetRoomIndex(KvApRoomOrder order, int index) const;

  const KvAreaKey& areaKey() const { return key; }

private:
  void ReadyMaterials();
  void StaticBuild(int id);
  void DynamicBuild();
  int SelectPainter();
  void PaintFloor();
  void GrowRug(const BpRoom& room);
  void DecorateAllRooms();
  void Decorate(size_t roomIndex, const KvApRoomMeta& meta);
  // The first n free edge cells of the room (the most enclosed first), shuffled; none for n <= 0.
  std::vector<KvVecInt> EdgeCells(const BpRoom& room, int n);
  void BaseObstacles(const BpRoom& room, const KvRpObstacleSet& set);
  void BaseBarrels(const BpRoom& room, const KvRpBarrelSet& set);
  void BaseResources(const BpRoom& room, const KvRpResourceSet& set);
  void RegisterHandlers();
  void RegisterCheckers();
  std::shared_ptr<const KvRoomProfile> RoomProfile(const std::string& name) const;
  World* world() const;
  int Count(int minCount, int maxCount) { return res.random.Range(minCount, maxCount + 1); }
  template <class T>
  void Shuffle(std::vector<T>& list) {
    for (size_t n = list.size(); n >= 2; --n) std::swap(list[static_cast<size_t>(res.random.NextInt(static_cast<int>(n)))], list[n - 1]);
  }
  // A weighted pick; an empty list is an authoring fault, logged and skipped (no draw) so the area
  // still builds.
  template <class List>
  const typename List::value_type* Pick(const List& list, std::string_view what) {
    if (list.empty()) {
      log::error("nothing to pick for ", what, " in area ", key.code());
      return nullptr;
    }
    return &KvRandomUtil::Next(list, &res.random);
  }
  template <class B>
  void On(std::function<void(const BpRoom&, const B&, const KvApRoomMeta&)> f) {
    rpHandlers[std::type_index(typeid(B))] = [f](const BpRoom& r, const KvRpBlock& b, const KvApRoomMeta& m) {
      f(r, static_cast<const B&>(b), m);
    };
  }
  KvVec P(const BpRoom& room, KvVec p) const {
    return {static_cast<float>(room.rect.xMin) + p.x + 0.5f, static_cast<float>(room.rect.yMin) + p.y + 0.5f};
  }

  KvAreaKey key;
  std::shared_ptr<const KvAreaProfile> profile;
  std::unique_ptr<KvAreaBuildHelper> helper;
  KvAreaBuildResult res;
  std::set<size_t> freeRooms;
  std::unordered_map<std::type_index, Handler> rpHandlers;
  std::vector<KvDropMatInfo> dropMatInfo;
  std::unordered_map<KvApRoomConditionType, Checker> conditionCheckers;
};

}  // namespace kv
