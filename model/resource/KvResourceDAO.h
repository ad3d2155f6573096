// A resource's saved record, filed under its area's code. Its life is saved, so a half-mined rock
// stays half-mined.
#pragma once
#include <optional>
#include <string>

#include "foundation/core/BeanContainer.h"
#include "foundation/data/Repository.h"
#include "foundation/json/JsonRecord.h"
#include "model/area/KvAreaKey.h"
#include "model/hero/KvVecJson.h"

namespace kv {

class KvResourceDAO {
public:
  int no = 0;
  KvAreaKey area;
  int code = 0;
  KvVec pos;
  // Never below 0.
  int hp = 0;
  // The JSON text of a KvResourceValue, for resources that hold rewards.
  std::optional<std::string> value;

  int pk() const { return no; }
  int index1() const { return area.code(); }

  KV_RECORD(KvResourceDAO, no, area, code, pos, hp, value)
};

class KvResourceRepository : public Repository2<KvResourceDAO, int> {
  KV_BEAN_CLASS(KvResourceRepository)
};

}  // namespace kv
