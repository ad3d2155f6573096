// A quest an NPC gave through a script; its code is the code of that script.
#pragma once
#include "foundation/json/JsonRecord.h"

namespace kv {

KV_ENUM(KvQuestState, int, None = 0, InProgress = 1, Complete = 2)

class KvQuestDAO {
public:
  int code = 0;
  // The code of the NPC that gave it.
  int owner = 0;
  KvQuestState state = KvQuestState::None;
  // World clock seconds, truncated.
  int openAt = 0;
  // 0 while open.
  int doneAt = 0;

  int pk() const { return code; }
  int index1() const { return owner; }

  KV_RECORD(KvQuestDAO, code, owner, state, openAt, doneAt)
};

}  // namespace kv
