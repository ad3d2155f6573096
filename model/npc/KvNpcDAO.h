// An NPC's saved record. Its number is its code, so the table holds one record per NPC, wherever it
// stands; the record is filed under its area's code.
#pragma once
#include "foundation/data/Repository.h"
#include "foundation/json/JsonRecord.h"
#include "model/area/KvAreaKey.h"
#include "model/hero/KvVecJson.h"

namespace kv {

class KvNpcDAO {
public:
  int no = 0;
  KvAreaKey area;
  int code = 0;
  KvVec pos;
  // Scripts of this NPC played to the end; raised by the script presenter.
  int talkCount = 0;
  // Kept and saved; no operation changes them.
  int closeness = 0;
  int param1 = 0;
  int param2 = 0;

  int pk() const { return no; }
  int index1() const { return area.code(); }

  KV_RECORD(KvNpcDAO, no, area, code, pos, talkCount, closeness, param1, param2)
};

class KvNpcRepository : public Repository2<KvNpcDAO, int> {
  KV_BEAN_CLASS(KvNpcRepository)
};

}  // namespace kv
