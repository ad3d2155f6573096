// A cut-scene script: its commands in play order and the speakers that sequenced talks point at by
// index. Loaded from "Script/Script{code}" by the block profile loader.
#pragma once
#include <vector>

#include "areagen/block/BlockProfile.h"
#include "model/unit/KvUnitType.h"
#include "script/profile/KvScBlock.h"

namespace kv {

class KvScriptProfile : public BlockProfile<KvScBlock> {
public:
  BlockParameter<std::vector<KvUnitKey>> talkers;
  KV_BLOCK_PROFILE(KvScriptProfile, BlockProfile<KvScBlock>, talkers)
};

}  // namespace kv
