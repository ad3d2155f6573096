// Saved records of the play history: one-off actions, per-area play counts, and per-world summaries
// (the last live in the account file, not the world save).
#pragma once
#include "foundation/json/JsonRecord.h"
#include "model/area/KvAreaKey.h"
#include "model/context/KvWorldTypes.h"

namespace kv {

// Values are stored in the save file: never renumber.
KV_ENUM(KvActionHistoryType, int, None = 0, BasicTutorial1 = 1, BasicTutorial2 = 2, BasicTutorial3 = 3,
        BasicTutorial5 = 4, GuideBook1 = 7, GuideBook2 = 8, GuideBook3 = 9, Build = 10, Unlock = 11, Deck = 12,
        GuideBook2Page1 = 21, GuideBook2Page3 = 22, FindJackRequest = 30, FindJackComplete = 31, CarlDiary = 40,
        MorryDiary = 50, Land2 = 102, Land3 = 103, Land4 = 104, LinkGift = 190, Ending = 200)

class KvActionHistoryDAO {
public:
  KvActionHistoryType type = KvActionHistoryType::None;

  int pk() const { return static_cast<int>(type); }
  KV_RECORD(KvActionHistoryDAO, type)
};

// One per area ever entered.
class KvPlayHistoryDAO {
public:
  KvAreaKey key;
  int play = 0;
  int clear = 0;
  int death = 0;
  // Older names of play and clear, read only to carry old saves over.
  int playLevel = 0;
  int clearLevel = 0;

  int pk() const { return key.code(); }
  void OnAfterRead() {
    if (play == 0 && playLevel > 0) play = playLevel;
    if (clear == 0 && clearLevel > 0) clear = clearLevel;
  }
  KV_RECORD(KvPlayHistoryDAO, key, play, clear, death, playLevel, clearLevel)
};

// One per world played; the account keeps them, and here the key is written too.
class KvPlaySummaryDAO {
public:
  int pk = 0;
  int no = 0;
  KvGameMode mode = KvGameMode::Normal;
  int playTime = 0;  // whole seconds of real play
  int killCount = 0;
  int clearLevel = 0;
  int deathCount = 0;
  KV_RECORD(KvPlaySummaryDAO, pk, no, mode, playTime, killCount, clearLevel, deathCount)
};

}  // namespace kv
