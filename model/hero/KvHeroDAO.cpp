/*
 * Edits the hero's record in memory. Equipment lives in two maps, slot to item number and the
 * reverse, which Equip and Detach change together so that a lookup by item needs no scan. After a
 * load, OnAfterRead builds the reverse map from the saved one.
 */
#include "model/hero/KvHeroDAO.h"

#include <algorithm>

#include "foundation/core/Log.h"

namespace kv {

KV_BEAN(KvHeroRepository)

void KvHeroDAO::Equip(KvEquipSlotType slot, int itemNo) {
  // Drops the reverse entry of the item that held the slot; otherwise FindSlot would still find
  // it.
  Detach(slot);
  equips[slot] = itemNo;
  equipsR[itemNo] = slot;
}

void KvHeroDAO::Detach(KvEquipSlotType slot) {
  auto it = equips.find(slot);
  if (it == equips.end()) return;
  equipsR.erase(it->second);
  equips.erase(it);
}

KvEquipSlotType KvHeroDAO::FindSlot(const KvItemDAO& item) const {
  auto it = equipsR.find(item.no);
  return it == equipsR.end() ? KvEquipSlotType::None : it->second;
}

void KvHeroDAO::EquipSkill(int code) {
  auto it = attachedSkills.find(code);
  if (it != attachedSkills.end()) {
    it->second.level += 1;
  } else {
    attachedSkills[code] = KvSkillKey::Build(code, 1);
  }
  // A pick uses up the whole offer, the candidates not chosen included.
  newSkills.clear();
}

int KvHeroDAO::GetSkillCount() const {
  int sum = 0;
  for (const auto& [code, key] : attachedSkills) sum += key.level;
  return sum;
}

// Pets, position and the stat block are left as they are.
void KvHeroDAO::ClearDungeon() {
  hasNewItem = false;
  attachedSkills.clear();
  newSkills.clear();
  equips.clear();
  equipsR.clear();
  remainSkill = 0;
  level = 1;
  exp = 0;
}

void KvHeroDAO::AddPet(int code) {
  if (std::find(pets.begin(), pets.end(), code) == pets.end()) pets.push_back(code);
}

void KvHeroDAO::PrintEquipR() const {
  for (const auto& [itemNo, slot] : equipsR) log::error(itemNo);
}

void KvHeroDAO::OnAfterRead() {
  equipsR.clear();
  for (const auto& [slot, itemNo] : equips) equipsR[itemNo] = slot;
}

}  // namespace kv
