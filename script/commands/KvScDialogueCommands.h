// The commands that make units speak and let the player choose: one balloon (Talk), balloons speaker
// by speaker (SeqTalk), the monologue box (Monologue), a menu of answers (MenuTalk) and a menu of
// popups (MenuPopup). Every text is a string-bundle key, looked up when the command runs.
#pragma once
#include <string>
#include <vector>

#include "foundation/json/JsonRecord.h"
#include "model/unit/KvUnitType.h"
#include "script/profile/KvScBlock.h"
#include "ui/popup/KvuPopupType.h"

namespace kv {

class KvScriptPresenter;

KV_ENUM(ScriptSequence, int, Sequential = 0, Random = 1)

struct KvScSeqTalkData {
  int no = 0;
  std::string message;
  KV_RECORD(KvScSeqTalkData, no, message)
};

struct KvScMenuItem {
  std::string menu;
  std::string talk;
  KV_RECORD(KvScMenuItem, menu, talk)
};

struct KvScMenuPopupItem {
  std::string menu;
  KvuPopupType popupType = KvuPopupType::None;
  KV_RECORD(KvScMenuPopupItem, menu, popupType)
};

class KvScTalk : public KvScBlock {
public:
  static constexpr KvScBlockMenu blockMenu{"Talk"};
  BlockParameter<KvUnitKey> talker;
  BlockParameter<ScriptSequence> sequence{ScriptSequence::Sequential};
  BlockParameter<std::vector<std::string>> messages;
  KV_BLOCK(KvScTalk, KvScBlock, talker, sequence, messages)
};

class KvScSeqTalk : public KvScBlock {
public:
  static constexpr KvScBlockMenu blockMenu{"Seq Talk"};
  BlockParameter<std::vector<KvScSeqTalkData>> messages;
  KV_BLOCK(KvScSeqTalk, KvScBlock, messages)
};

class KvScMonologue : public KvScBlock {
public:
  static constexpr KvScBlockMenu blockMenu{"Monologue"};
  BlockParameter<ScriptSequence> sequence{ScriptSequence::Sequential};
  BlockParameter<std::vector<std::string>> messages;
  KV_BLOCK(KvScMonologue, KvScBlock, sequence, messages)
};

class KvScMenuTalk : public KvScBlock {
public:
  static constexpr KvScBlockMenu blockMenu{"Menu Talk"};
  BlockParameter<KvUnitKey> talker;
  BlockParameter<std::vector<KvScMenuItem>> menus;
  BlockParameter<bool> recursive{false};
  KV_BLOCK(KvScMenuTalk, KvScBlock, talker, menus, recursive)
};

class KvScMenuPopup : public KvScBlock {
public:
  static constexpr KvScBlockMenu blockMenu{"Menu Popup"};
  BlockParameter<std::vector<KvScMenuPopupItem>> menus;
  KV_BLOCK(KvScMenuPopup, KvScBlock, menus)
};

// The talk text of a list of keys: all of them, one a line (Sequential), or one drawn at random;
// "{hero.name}" filled, and for an NPC holding a material quest "{mat.name}" and "{amount}".
// A random draw from an empty list is an authoring fault: logged, and the text is empty.
std::string GetTalkMessage(const KvScriptPresenter& p, const KvUnitKey& talker, ScriptSequence sequence,
                           const std::vector<std::string>& keys);
// Sequential or random join of the keys' texts, without placeholders.
std::string JoinTalkKeys(const KvScriptPresenter& p, ScriptSequence sequence, const std::vector<std::string>& keys);

void RegisterDialogueCommands(KvScriptPresenter& p);

}  // namespace kv
