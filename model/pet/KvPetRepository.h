// The pet table by pet code.
#pragma once
#include "foundation/data/Repository.h"
#include "model/pet/KvPetDAO.h"

namespace kv {

class KvPetRepository : public Repository1<KvPetDAO> {
  KV_BEAN_CLASS(KvPetRepository)
};

}  // namespace kv
