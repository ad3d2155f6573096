#include "model/player/KvPlayerRepository.h"

namespace kv {

KV_BEAN(KvPlayerRepository)

}  // namespace kv
