// The flow commands: conditions that skip the following commands up to the next EndIf, Stop, and a
// sub-script played in place. Their handlers belong to the script presenter.
#pragma once
#include <string>
#include <vector>

#include "areagen/block/BlockProfileLoader.h"
#include "script/profile/KvScBlock.h"
#include "script/profile/KvScriptProfile.h"

namespace kv {

// The numbers are given one by one and leave out 1, so adding an entry does not shift the others.
KV_ENUM(KvScIfCondition, int, LastMenu = 0, Material = 2, ActionHistory = 3, ScriptHistory = 4)
KV_ENUM(KvScIfValueCondition, int, Equal = 0, Lt = 1, Le = 2, Ge = 3, Gt = 4, Has = 5, NotExist = 6)

struct KvScIfData {
  KvScIfCondition condition = KvScIfCondition::LastMenu;
  KvScIfValueCondition valueCondition = KvScIfValueCondition::Equal;
  std::string param;
  int value = 0;
  KV_RECORD(KvScIfData, condition, valueCondition, param, value)
};

// Carries the same four values, with the same defaults, as one KvScIfData record, so a change to
// the fields or defaults of one belongs in the other too.
class KvScIf : public KvScBlock {
public:
  static constexpr KvScBlockMenu blockMenu{"If"};
  BlockParameter<KvScIfCondition> condition{KvScIfCondition::LastMenu};
  BlockParameter<KvScIfValueCondition> valueCondition{KvScIfValueCondition::Equal};
  BlockParameter<std::string> param;
  BlockParameter<int> value{0};
  KV_BLOCK(KvScIf, KvScBlock, condition, valueCondition, param, value)
};

// Holds any number of KvScIfData records in one command; the list starts empty.
class KvScIfAll : public KvScBlock {
public:
  static constexpr KvScBlockMenu blockMenu{"IfAll"};
  BlockParameter<std::vector<KvScIfData>> conditions;
  KV_BLOCK(KvScIfAll, KvScBlock, conditions)
};

// Has no parameters, so nothing in it names the condition it ends: its place in the command list
// is all that counts.
class KvScEndIf : public KvScBlock {
public:
  static constexpr KvScBlockMenu blockMenu{"End If"};
  KV_BLOCK(KvScEndIf, KvScBlock)
};

class KvScStop : public KvScBlock {
public:
  static constexpr KvScBlockMenu blockMenu{"Stop"};
  KV_BLOCK(KvScStop, KvScBlock)
};

// The reference is typed to KvScriptProfile, itself a list of KvScBlock commands, so one script
// can point at another.
class KvScSubScript : public KvScBlock {
public:
  static constexpr KvScBlockMenu blockMenu{"SubScript"};
  BlockParameter<int> code{0};
  // By resource path ("Script/Script105").
  BlockParameter<BlockProfileRef<KvScriptProfile>> subScript;
  KV_BLOCK(KvScSubScript, KvScBlock, code, subScript)
};

}  // namespace kv
