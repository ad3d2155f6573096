/*
 * Hands out balloons and keeps those in use in talkBoxes, which isPlaying reads. An entry normally
 * leaves through the onReturn callback set at hand-out, so the set follows balloons that finish by
 * themselves as well as those taken back by ReturnAll.
 */
#include "script/views/KvuTalkBoxPooler.h"

#include <vector>

#include "engine/core/Log.h"
#include "foundation/core/Log.h"
#include "script/views/KvuTalkBox.h"

namespace kv {

void KvuTalkBoxPooler::Boot(World& w) {
  BeanContainer::LazyDI(this);
  if (talkBoxPrefab) talkBoxPrefab->gameObject().SetActive(false);
  talkBoxes.clear();
  // A second Boot must drop the old subscription; world_ may have ended since, so it is checked
  // before it is dereferenced.
  if (world_ && WorldService::IsRunningWorld(world_)) world_->eventBus().RemoveAll(this);
  world_ = &w;
  w.eventBus().onAreaStart.Add(this, [this](const KvAreaKey&, const KvAreaKey&, KvUnit*) { ReturnAll(); });
}

KvuTalkBox* KvuTalkBoxPooler::GetTalkBalloon() {
  if (!goPooler) BeanContainer::LazyDI(this);
  if (!goPooler) return nullptr;
  KvuTalkBox* box = talkBoxPrefab ? goPooler->Get<KvuTalkBox>(talkBoxPrefab, &gameObject())
                                  : goPooler->Get<KvuTalkBox>(KvuTalkBox::kTemplate, &gameObject());
  if (!box) {
    log::error("no talk balloon template");
    return nullptr;
  }
  box->onReturn = [this](KvuTalkBox* b) { talkBoxes.erase(b); };
  talkBoxes.insert(box);
  return box;
}

void KvuTalkBoxPooler::NextTalk() {
  std::vector<KvuTalkBox*> live(talkBoxes.begin(), talkBoxes.end());
  for (KvuTalkBox* box : live) box->NextTalk();
}

void KvuTalkBoxPooler::ReturnAll() {
  // Works on a copy, because returning a balloon erases it from talkBoxes through onReturn.
  std::vector<KvuTalkBox*> live(talkBoxes.begin(), talkBoxes.end());
  for (KvuTalkBox* box : live) {
    if (box->pool) box->pool->Return(box);
    else talkBoxes.erase(box);
  }
}

void KvuTalkBoxPooler::OnDestroy() {
  // The callbacks capture this, so they are cleared before the pooler goes away.
  for (KvuTalkBox* box : talkBoxes) box->onReturn = {};
  talkBoxes.clear();
  if (world_ && WorldService::IsRunningWorld(world_)) world_->eventBus().RemoveAll(this);
}

}  // namespace kv
