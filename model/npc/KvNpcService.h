// Creates, finds, moves and deletes NPC records. A new dungeon run drops the NPCs standing in dungeons.
#pragma once
#include <memory>
#include <vector>

#include "foundation/core/BeanContainer.h"
#include "model/context/KvDataService.h"
#include "model/context/KvIWorldSource.h"
#include "model/npc/KvNpcDAO.h"
#include "model/rules/RuleService.h"

namespace kv {

class KvNpcService : public Bean, public KvDataService {
  KV_BEAN_CLASS(KvNpcService)

public:
  using Ptr = std::shared_ptr<KvNpcDAO>;

  AutoWired<KvNpcRepository> repository{this};
  AutoWired<std::vector<KvIWorldSource*>> worldService{this};
  AutoWired<RuleService> ruleService{this};

  // Numbered by its code. A code that has a record already raises DuplicateKeyError: check with Get.
  Ptr NewNpc(const KvAreaKey& area, int code, KvVec pos);
  // In whatever area it stands; none when the NPC has no record.
  Ptr Get(int code) const { return repository->Read(code); }
  std::vector<Ptr> GetNpcs(const KvAreaKey& area) const { return repository->ReadAllIndex1(area.code()); }
  // Re-files the record, so the area index follows it.
  void ChangeArea(const Ptr& dao, const KvAreaKey& area);
  // An unknown code changes nothing.
  void Delete(int code) { repository->Delete(code); }
  void OnReadyDungeon() override;
  void OnStartArea(KvAreaKey) override {}
};

}  // namespace kv
