// An object's saved record, filed under its area's code. `value` holds the kind's value record as
// JSON text (KvObjectValues.h), none for kinds without one.
#pragma once
#include <optional>
#include <string>

#include "foundation/data/Repository.h"
#include "foundation/json/JsonRecord.h"
#include "model/area/KvAreaKey.h"
#include "model/hero/KvVecJson.h"

namespace kv {

class KvObjectDAO {
public:
  static constexpr float kFullHp = 100;

  int no = 0;
  KvAreaKey area;
  int code = 0;
  KvVec pos;
  // Dead at 0 or less.
  float hp = kFullHp;
  std::optional<std::string> value;

  int pk() const { return no; }
  int index1() const { return area.code(); }

  KV_RECORD(KvObjectDAO, no, area, code, pos, hp, value)
};

class KvObjectRepository : public Repository2<KvObjectDAO, int> {
  KV_BEAN_CLASS(KvObjectRepository)
};

}  // namespace kv
