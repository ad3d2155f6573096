#include "model/pet/KvPetRepository.h"

namespace kv {

KV_BEAN(KvPetRepository)

}  // namespace kv
