// Saved records of loot lying in an area, filed under the owning area's code.
#pragma once
#include <vector>

#include "foundation/json/JsonRecord.h"
#include "foundation/math/KvVec.h"
#include "model/area/KvAreaKey.h"
#include "model/hero/KvVecJson.h"
#include "model/item/KvItemDAO.h"

namespace kv {

class KvDropMaterialDAO {
public:
  int no = 0;
  KvAreaKey area;
  int code = 0;
  int amount = 0;
  KvVec pos;

  int pk() const { return no; }
  int index1() const { return area.code(); }
  KV_RECORD(KvDropMaterialDAO, no, area, code, amount, pos)
};

// The item fields are those of the inventory's record; the pick-up copies them over.
class KvDropItemDAO {
public:
  int no = 0;
  KvAreaKey area;
  KvVec pos;
  int code = 0;
  int dna = 0;  // 0 to 100
  int level = 1;
  KvItemCategory category = KvItemCategory::None;
  std::vector<KvItemMagic> magics;

  int pk() const { return no; }
  int index1() const { return area.code(); }
  KV_RECORD(KvDropItemDAO, no, area, pos, code, dna, level, category, magics)
};

}  // namespace kv
