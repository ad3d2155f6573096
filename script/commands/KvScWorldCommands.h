// The commands that change the game itself: area changes, NPCs and pets, chest, flags and histories,
// the village portal, healing, rewards, quests, popups, and the services around the game (backup,
// new game, review).
#pragma once
#include "foundation/math/KvVec.h"
#include "model/area/KvAreaDAO.h"
#include "model/history/KvHistoryDAO.h"
#include "model/object/KvObjectValues.h"
#include "model/quest/KvReward.h"
#include "model/unit/KvUnitType.h"
#include "script/profile/KvScBlock.h"
#include "ui/popup/KvuPopupType.h"

namespace kv {

class KvScriptPresenter;

// The script does not wait for the change; the next block plays as soon as the world has taken the
// request.
class KvScChangeArea : public KvScBlock {
public:
  static constexpr KvScBlockMenu blockMenu{"Change Area"};
  BlockParameter<int> area{0};
  KV_BLOCK(KvScChangeArea, KvScBlock, area)
};

// Only the number in target picks the NPC; the key's type is not looked at.
class KvScMoveNpc : public KvScBlock {
public:
  static constexpr KvScBlockMenu blockMenu{"Move Npc"};
  BlockParameter<KvUnitKey> target;
  BlockParameter<int> area{1};
  BlockParameter<std::string> marker;
  // Added to the marker's position, or used alone as a map position when the marker names nothing.
  BlockParameter<KvVec> offset;
  KV_BLOCK(KvScMoveNpc, KvScBlock, target, area, marker, offset)
};

// Does nothing when the NPC service already has a record of the code.
class KvScNewNpc : public KvScBlock {
public:
  static constexpr KvScBlockMenu blockMenu{"New Npc"};
  BlockParameter<int> code{0};
  BlockParameter<std::string> marker;
  BlockParameter<KvVec> offset;
  KV_BLOCK(KvScNewNpc, KvScBlock, code, marker, offset)
};

// Acts on an NPC live in the current area and deletes its record too, so that New Npc can use the
// code again.
class KvScRemoveNpc : public KvScBlock {
public:
  static constexpr KvScBlockMenu blockMenu{"Remove Npc"};
  BlockParameter<int> code{0};
  KV_BLOCK(KvScRemoveNpc, KvScBlock, code)
};

// Does nothing without a hero or when a pet record of the code exists.
class KvScNewPet : public KvScBlock {
public:
  static constexpr KvScBlockMenu blockMenu{"New Pet"};
  BlockParameter<int> code{0};
  BlockParameter<std::string> marker;
  BlockParameter<KvVec> offset;
  KV_BLOCK(KvScNewPet, KvScBlock, code, marker, offset)
};

// Has no amount because the whole chest stack of the code is taken.
class KvScRemoveMaterial : public KvScBlock {
public:
  static constexpr KvScBlockMenu blockMenu{"Remove Material"};
  BlockParameter<int> code{0};
  KV_BLOCK(KvScRemoveMaterial, KvScBlock, code)
};

// The flag goes to the area the world is in when the block plays.
class KvScAddAreaFlag : public KvScBlock {
public:
  static constexpr KvScBlockMenu blockMenu{"Add Area Flag"};
  BlockParameter<KvAreaFlag> flag{KvAreaFlag::None};
  KV_BLOCK(KvScAddAreaFlag, KvScBlock, flag)
};

// Leaves a mark that an If block with the ActionHistory condition can test, in this script or a
// later one.
class KvScHistory : public KvScBlock {
public:
  static constexpr KvScBlockMenu blockMenu{"History"};
  BlockParameter<KvActionHistoryType> history{KvActionHistoryType::None};
  KV_BLOCK(KvScHistory, KvScBlock, history)
};

class KvScOpenPortal : public KvScBlock {
public:
  static constexpr KvScBlockMenu blockMenu{"Open Portal"};
  BlockParameter<int> code{0};
  BlockParameter<KvPortalValue> value;
  KV_BLOCK(KvScOpenPortal, KvScBlock, code, value)
};

class KvScRecoverHero : public KvScBlock {
public:
  static constexpr KvScBlockMenu blockMenu{"Recover Hero"};
  KV_BLOCK(KvScRecoverHero, KvScBlock)
};

// An Artifact reward with code 0 stands for a random artifact. The script waits for the reward
// popup, but the grant comes at the script's end.
class KvScReward : public KvScBlock {
public:
  static constexpr KvScBlockMenu blockMenu{"Reward"};
  BlockParameter<KvReward> reward;
  KV_BLOCK(KvScReward, KvScBlock, reward)
};

// Carries no quest code: the quest added is that of the playing script's rule.
class KvScQuest : public KvScBlock {
public:
  static constexpr KvScBlockMenu blockMenu{"Quest"};
  BlockParameter<KvUnitKey> target;
  KV_BLOCK(KvScQuest, KvScBlock, target)
};

// Names the quest by its own code, so any script can complete it.
class KvScQuestComplete : public KvScBlock {
public:
  static constexpr KvScBlockMenu blockMenu{"Quest Complete"};
  BlockParameter<int> code{0};
  KV_BLOCK(KvScQuestComplete, KvScBlock, code)
};

// The code is handed to the Blueprint popup, and a short pause follows it.
class KvScReadScroll : public KvScBlock {
public:
  static constexpr KvScBlockMenu blockMenu{"Read Scroll"};
  BlockParameter<int> code{0};
  KV_BLOCK(KvScReadScroll, KvScBlock, code)
};

// Opens the popup with its type alone, without further data.
class KvScPopup : public KvScBlock {
public:
  static constexpr KvScBlockMenu blockMenu{"Popup"};
  BlockParameter<KvuPopupType> type{KvuPopupType::None};
  KV_BLOCK(KvScPopup, KvScBlock, type)
};

class KvScBackUp : public KvScBlock {
public:
  static constexpr KvScBlockMenu blockMenu{"Back Up"};
  KV_BLOCK(KvScBackUp, KvScBlock)
};

// Clears the world save and leaves for the Intro scene, so it belongs at the end of a script.
class KvScNewGame : public KvScBlock {
public:
  static constexpr KvScBlockMenu blockMenu{"New Game"};
  KV_BLOCK(KvScNewGame, KvScBlock)
};

class KvScReview : public KvScBlock {
public:
  static constexpr KvScBlockMenu blockMenu{"Review"};
  KV_BLOCK(KvScReview, KvScBlock)
};

// The handlers keep a pointer to p, so they belong in p's own table. Awake empties that table
// first, which drops whatever was registered before it.
void RegisterWorldCommands(KvScriptPresenter& p);

}  // namespace kv
