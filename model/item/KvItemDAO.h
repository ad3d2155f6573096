// An item the player owns (saved) and its magic affixes. Saved as {no, code, dna, level, category,
// magics}; the key pk is the number and is not written.
#pragma once
#include <vector>

#include "foundation/json/JsonRecord.h"

namespace kv {

KV_ENUM(KvItemCategory, int, None = 0, Normal = 1, Magic = 2, Rare = 3, Unique = 4, Set = 5)

KV_ENUM(KvEquipSlotType, int, None = 0, Weapon = 1, Shield = 2, Armor = 3, Helmet = 4, Amulet = 5, Ring1 = 6,
        Ring2 = 7, Gloves = 8, Boots = 9, Pickaxe = 10)

struct KvItemMagic {
  // Code of the RuleItemMagic row.
  int code = 0;
  // Quality roll, 0 to 99.
  int dna = 0;

  bool operator==(const KvItemMagic&) const = default;
  KV_RECORD(KvItemMagic, code, dna)
};

class KvItemDAO {
public:
  int no = 0;
  // Code of the RuleItem row.
  int code = 0;
  // Quality roll, 0 to 100.
  int dna = 0;
  int level = 1;
  KvItemCategory category = KvItemCategory::None;
  // In the order they were rolled.
  std::vector<KvItemMagic> magics;

  int pk() const { return no; }

  KV_RECORD(KvItemDAO, no, code, dna, level, category, magics)
};

}  // namespace kv
