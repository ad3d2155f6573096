// Rule rows that tie cut-scene scripts to units, quest rows, and two row shapes no table fills.
#pragma once
#include <string>
#include <vector>

#include "model/rules/RuleEnums.h"
#include "model/unit/KvUnitType.h"

namespace kv {

// One condition of a script row, as written in the table.
struct KvScriptCondition {
  ScriptConditionType type = ScriptConditionType::None;
  std::string value;

  // Raises std::invalid_argument for text that is not a 32-bit integer.
  int valueInt() const;
  // The exact member name of E; any other text raises std::invalid_argument.
  template <NamedEnum E>
  E GetEnumValue() const {
    if (auto v = EnumParse<E>(value)) return *v;
    throw std::invalid_argument("Requested value '" + value + "' was not found.");
  }
};

struct RuleScript {
  int code = 0;
  KvUnitType unitType = KvUnitType::None;
  int unitCode = 0;
  ScriptType type = ScriptType::Light;
  ScriptPriority priority = ScriptPriority::Lowest;
  ScriptFireType fire = ScriptFireType::Normal;
  ScriptConditionType condition1Type = ScriptConditionType::None;
  std::string condition1Value;
  ScriptConditionType condition2Type = ScriptConditionType::None;
  std::string condition2Value;
  ScriptConditionType condition3Type = ScriptConditionType::None;
  std::string condition3Value;
  std::vector<KvScriptCondition> conditions;  // derived: always the three, None ones included

  KvUnitKey unitKey() const { return KvUnitKey(unitType, unitCode); }
  void OnAfterRead();
  KV_RECORD(RuleScript, code, unitType, unitCode, type, priority, fire, condition1Type, condition1Value,
            condition2Type, condition2Value, condition3Type, condition3Value)
};

struct RuleScriptSet {
  explicit RuleScriptSet(KvUnitKey owner_ = {}) : owner(owner_) {}
  KvUnitKey owner;
  std::vector<RuleScript> scripts;
};

struct RuleQuest {
  int code = 0;
  KvQuestReqType type = KvQuestReqType::None;
  std::string v1;  // Material: the material code; RescuePet: the pet's number
  std::string v2;  // Material: the amount

  // Raise std::invalid_argument for text that is not a 32-bit integer.
  int v1Int() const;
  int v2Int() const;
  KV_RECORD(RuleQuest, code, type, v1, v2)
};

struct ScriptLine {
  int code = 0;
  int seq = 0;
  int sub = 0;
  ScriptActionType action = ScriptActionType::Talk;
  ScriptTalker talker = ScriptTalker::None;
  std::string detail;
  int detailInt() const;
  KV_RECORD(ScriptLine, code, seq, sub, action, talker, detail)
};

struct Script {
  explicit Script(int code_ = 0) : code(code_) {}
  int code = 0;
  std::vector<ScriptLine> lines;
};

struct RuleNpcDialog {
  int no = 0;
  int npc = 0;
  int eventNo = 0;
  int hourFrom = 0;
  int hourTo = 0;
  std::string text;
  KV_RECORD(RuleNpcDialog, no, npc, eventNo, hourFrom, hourTo, text)
};

struct RuleNpcDialogSet {
  explicit RuleNpcDialogSet(int npc_ = 0) : npc(npc_) {}
  int npc = 0;
  std::vector<RuleNpcDialog> dialogs;

  // The dialogues of that event whose hours are both 0 or hold from <= hour < to.
  std::vector<RuleNpcDialog> GetDialog(int eventNo, int hour) const;
};

}  // namespace kv
