// An owned artifact: owning the record is owning the artifact. Kept in the account, not the world.
#pragma once
#include "foundation/data/Repository.h"
#include "foundation/json/JsonRecord.h"

namespace kv {

class KvArtifactDAO {
public:
  int code = 0;
  int pk() const { return code; }
  KV_RECORD(KvArtifactDAO, code)
};

class KvArtifactRepository : public Repository1<KvArtifactDAO> {
  KV_BEAN_CLASS(KvArtifactRepository)
};

}  // namespace kv
