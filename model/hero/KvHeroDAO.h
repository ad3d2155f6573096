// The hero's saved record. Level, experience, skills and equipment belong to one dungeon run.
#pragma once
#include <map>
#include <vector>

#include "foundation/data/Repository.h"
#include "foundation/json/JsonRecord.h"
#include "foundation/math/KvVec.h"
#include "model/hero/KvVecJson.h"
#include "model/combat/KvStats.h"
#include "model/item/KvItemDAO.h"
#include "model/skill/KvSkillKey.h"

namespace kv {

// The stat block does not follow level, equips or attachedSkills by itself; KvHeroService
// recomputes it from them and from other sources.
class KvHeroDAO {
public:
  int no = 0;
  int code = 0;
  KvVec pos;
  KvStats stats{KvStats::kDefaultTickDot};
  std::map<KvEquipSlotType, int> equips;
  // Keyed by skill code; the level inside the key counts how often the skill was taken.
  std::map<int, KvSkillKey> attachedSkills;
  // Skill codes on offer; empty means no offer is open.
  std::vector<int> newSkills;
  int level = 1;
  // Total over the run, not reset at a level-up.
  int exp = 0;
  // Skill picks left: set from a bonus stat when a run is readied, then one more per level change
  // and one less per pick.
  int remainSkill = 0;
  std::vector<int> pets;
  bool hasNewItem = false;
  // Item number -> slot; rebuilt from equips after reading.
  std::map<int, KvEquipSlotType> equipsR;

  int pk() const { return no; }

  void Equip(KvEquipSlotType slot, int itemNo);
  void Detach(KvEquipSlotType slot);
  KvEquipSlotType FindSlot(const KvItemDAO& item) const;
  bool IsEquipped(const KvItemDAO& item) const { return equipsR.contains(item.no); }
  void EquipSkill(int code);
  int GetSkillCount() const;
  void ClearDungeon();
  void AddPet(int code);
  void PrintEquipR() const;

  void OnAfterRead();
  KV_RECORD(KvHeroDAO, no, code, pos, stats, equips, attachedSkills, newSkills, level, exp, remainSkill, pets,
            hasNewItem)
};

class KvHeroRepository : public Repository1<KvHeroDAO> {
  KV_BEAN_CLASS(KvHeroRepository)
};

}  // namespace kv
