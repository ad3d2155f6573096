/*
 * Creates and extends the stored record of an area by way of the first registered generator, and
 * answers look-ups about it. NewArea goes through Build, which may give the player a new battle
 * book before the generator runs, then adds the drop materials and stores the record. ExpandArea
 * later merges sub-rooms into that same record, so the record must exist by then. The world and
 * its player are optional throughout, and steps that need them are skipped without them.
 */
#include "model/area/KvAreaService.h"

#include <algorithm>
#include <stdexcept>

#include "foundation/events/KvEventBus.h"
#include "foundation/math/KvUtil.h"
#include "model/context/KvISharedRes.h"
#include "model/player/KvPlayerDAO.h"

namespace kv {

KV_BEAN(KvAreaService)

namespace {
constexpr int kDropMaterials[] = {13, 21, 31};
constexpr int kMineBuilding = 8;
}  // namespace

engine::Task<bool> KvAreaService::Initialize() { co_return true; }

void KvAreaService::OnReadyDungeon() {
  // Records of act 0 are the ones that stay.
  for (const Ptr& area : repository->ReadAll()) {
    if (area->key.act != 0) repository->Delete(area->pk());
  }
}

void KvAreaService::OnStartArea(KvAreaKey) {}

KvIAreaGenerator& KvAreaService::generator() const {
  if (areaGenerator.empty()) throw std::logic_error("No area generator");
  return *areaGenerator[0];
}

KvISharedRes* KvAreaService::world() const {
  // Takes the first source that has a world and passes over null sources. Callers must expect
  // null.
  for (KvIWorldSource* source : worldService) {
    if (KvISharedRes* w = source ? source->sharedWorld() : nullptr) return w;
  }
  return nullptr;
}

KvAreaService::Ptr KvAreaService::NewArea(const KvAreaKey& from, const KvAreaKey& key) {
  KvAreaBuildResult r = Build(from, key);
  auto dao = std::make_shared<KvAreaDAO>();
  dao->key = key;
  dao->bp = std::move(r.bp);
  dao->painterIndex = r.painterIndex;
  dao->weather = r.weather;
  // The material's usage figure becomes its weight in the drop list. A missing code raises before
  // Create, so no record is stored, though Build may have opened a battle book by then.
  auto add = [&](int code) { dao->dropMatInfo.push_back({code, ruleService->matUsage.at(code)}); };
  for (int code : kDropMaterials) add(code);
  for (const KvBuildingLevel& b : buildingService.empty() ? std::vector<KvBuildingLevel>{}
                                                          : buildingService[0]->GetAllBuildingLevels()) {
    // With no building 8 the list is 13, 21 and 31. One at level 1 adds 41, and one at level 2
    // adds 41 and 51.
    if (b.code != kMineBuilding) continue;
    add(41);
    if (b.level == 2) add(51);
  }
  repository->Create(dao);
  return dao;
}

void KvAreaService::OpenBattleBook(const KvAreaKey& from, const KvAreaKey& to) {
  KvISharedRes* w = world();
  KvPlayerDAO* player = w ? w->player() : nullptr;
  if (!to.IsDungeon() || !player) return;
  int played = historyService->GetTotalPlayLevel();
  // Moving on from one dungeon floor to the next keeps the current book. With no level played yet
  // a book is opened in any case, even for a gym.
  bool newRun = (from.IsShelter() && !to.IsGym()) || played == 0;
  if (!newRun) return;
  player->battleBook = KvBattleBook(played + 1);
  if (heroStats.empty()) return;
  // Each potion stat line carries a potion code in minV, rounded to a whole number; a code without
  // a rule row raises.
  for (const KvStat& line : heroStats[0]->GetHeroStats(KvStatType::Potion)) {
    player->battleBook->AddPotion(ruleService->potions.at(KvUtil::Round(line.minV)));
  }
}

KvAreaBuildResult KvAreaService::Build(const KvAreaKey& from, const KvAreaKey& to) {
  OpenBattleBook(from, to);
  return generator().Build(to, 0);
}

KvAreaBuildResult KvAreaService::BuildSubArea(const KvAreaKey& key, int id) { return generator().Build(key, id); }

void KvAreaService::ExpandArea(const KvAreaKey& key, int id) {
  Ptr dao = GetArea(key);
  if (!dao) throw std::invalid_argument("No area record for " + key.ToString());
  // A second merge would append the sub-room's lists again, so an opened id ends here.
  if (std::find(dao->unlocked.begin(), dao->unlocked.end(), id) != dao->unlocked.end()) return;
  // A record saved without map text comes back with an empty grid. The static rooms must be
  // rebuilt first, because MergeMap writes through at() and would raise on an empty grid.
  if (dao->bp.map.empty()) {
    auto profile = GetAreaProfile(key);
    if (!profile) throw std::invalid_argument("No area profile for " + key.ToString());
    dao->bp.map = generator().BuildStaticRoomMap(*profile, 0);
  }
  KvAreaBuildResult r = BuildSubArea(key, id);
  dao->bp.Merge(r.bp);
  // Noted only after the merge, so a build that raises leaves the id closed and it can be tried
  // again.
  dao->unlocked.push_back(id);
  // The record was changed in place through its shared pointer, without a repository call, so the
  // flag is set by hand.
  repository->dirty = true;
  if (KvISharedRes* w = world()) w->eventBus().onAreaExpand.Fire(key);
}

std::shared_ptr<const KvIAreaProfile> KvAreaService::GetAreaProfile(const KvAreaKey& key) {
  auto it = areaProfiles_.find(key.code());
  if (it != areaProfiles_.end()) return it->second;
  auto profile = generator().LoadAreaProfile(key);
  areaProfiles_[key.code()] = profile;
  return profile;
}

std::shared_ptr<const KvIRoomProfile> KvAreaService::GetRoomProfile(const std::string& name) {
  auto it = roomProfiles_.find(name);
  if (it != roomProfiles_.end()) return it->second;
  auto profile = generator().LoadRoomProfile(name);
  roomProfiles_[name] = profile;
  return profile;
}

std::vector<KvStat> KvAreaService::GetAreaStats(const KvAreaKey& key) const {
  std::vector<KvStat> stats;
  Ptr dao = GetArea(key);
  // No record, normal weather and weather without a rule set all give an empty list.
  if (!dao || dao->weather == KvWeatherType::Normal) return stats;
  const RuleWeatherStatSet* set = ruleService->weatherStats.Find(dao->weather);
  if (!set) return stats;
  for (const RuleWeatherStat& row : set->stats) stats.push_back(row.ToStat());
  return stats;
}

}  // namespace kv
