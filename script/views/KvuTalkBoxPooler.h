// Hands out talk balloons and tells the live ones about taps; an area start takes every live balloon
// back at once (its Play then ends, so the script waiting on it goes on).
#pragma once
#include <set>

#include "engine/core/GameObject.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/scene/pool/GoPooler.h"
#include "model/world/World.h"

namespace kv {

class KvuTalkBox;

class KvuTalkBoxPooler : public engine::Component, public WiredObject {
public:
  void Boot(World& world);
  KvuTalkBox* GetTalkBalloon();
  void NextTalk();
  bool isPlaying() const { return !talkBoxes.empty(); }
  void ReturnAll();

  // The balloon template (set in the scene); null: the registered "UI/Script/TalkBox".
  KvuTalkBox* talkBoxPrefab = nullptr;
  LazyWired<GoPooler> goPooler{this};
  std::set<KvuTalkBox*> talkBoxes;

protected:
  void OnDestroy() override;

private:
  World* world_ = nullptr;
};

}  // namespace kv
