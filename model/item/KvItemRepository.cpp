#include "model/item/KvItemRepository.h"

namespace kv {

KV_BEAN(KvItemRepository)

}  // namespace kv
