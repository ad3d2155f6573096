/*
 * Pet stats come from two sources, the rule row and the lines each building source offers for
 * pets, gathered into one list and handed to the record in a single Refresh. Records are edited in
 * place through shared pointers, so the methods that change an existing one set the repository's
 * dirty flag themselves. At dungeon start the hero's own pet list decides which records are reset.
 */
#include "model/pet/KvPetService.h"

#include "foundation/core/Log.h"
#include "model/context/KvISharedRes.h"
#include "model/hero/KvHero.h"

namespace kv {

KV_BEAN(KvPetService)

KvPetService::Ptr KvPetService::NewPet(int code, KvVec pos) {
  // A second record for the same code would throw from the table and lose the first one's progress.
  if (Ptr existing = Get(code)) {
    log::error("Pet ", code, " already has a record");
    return existing;
  }
  auto pet = std::make_shared<KvPetDAO>();
  pet->no = code;
  pet->code = code;
  pet->pos = pos;
  pet->level = 1;
  repository->Create(pet);
  return pet;
}

// Without a rule row the list is empty, so RefreshPetStat then works from the building lines
// alone.
std::vector<KvStat> KvPetService::GetBasePetStats(int code) const {
  const RulePet* rule = ruleService->pets.Find(code);
  if (!rule) {
    log::error("No pet rule for ", code);
    return {};
  }
  auto attack = static_cast<float>(rule->attack);
  return {KvStat(KvStatType::Life, kBaseLife, kBaseLife),
          KvStat(KvStatType::PhysicalAttack, attack, attack, KvStatMagicType::None, rule->cc)};
}

void KvPetService::RefreshPetStat(int code) {
  Ptr pet = Get(code);
  if (!pet) return;
  pet->level = 1;
  std::vector<KvStat> lines = GetBasePetStats(code);
  for (KvIBuildingStatSource* source : buildingService) {
    for (KvStat& s : source->GetUnitStats(KvUnitType::Pet)) lines.push_back(std::move(s));
  }
  pet->stats.Refresh(lines);
  repository->dirty = true;
}

void KvPetService::OnReadyDungeon() {
  KvHero* hero = nullptr;
  // The first world that has a hero wins; a source may be null or have no world at the moment.
  for (KvIWorldSource* source : worldService) {
    KvISharedRes* world = source ? source->sharedWorld() : nullptr;
    if (world && world->hero()) {
      hero = world->hero();
      break;
    }
  }
  if (!hero || !hero->dao) return;
  for (int code : hero->dao->pets) {
    if (Ptr pet = Get(code)) pet->ClearDungeon();
  }
  repository->dirty = true;
}

}  // namespace kv
