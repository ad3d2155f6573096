// Adds to the bag and the chest, checks and pays costs from the chest, and announces every change
// with onMaterialUpdate on the current world's bus. A payment is all or nothing with one event.
#pragma once
#include <memory>
#include <vector>

#include "foundation/core/BeanContainer.h"
#include "model/context/KvDataService.h"
#include "model/context/KvIWorldSource.h"
#include "model/material/KvMaterialDAO.h"
#include "model/material/KvMaterialRepository.h"
#include "model/rules/RuleEnums.h"
#include "model/rules/RuleService.h"

namespace kv {

class KvMaterialService : public Bean, public KvDataService {
  KV_BEAN_CLASS(KvMaterialService)

public:
  using Ptr = std::shared_ptr<KvMaterialDAO>;

  AutoWired<KvChestMaterialRepository> chestRepository{this};
  AutoWired<KvBagMaterialRepository> bagRepository{this};
  // The world holder (WorldService), for the current world's event bus.
  AutoWired<std::vector<KvIWorldSource*>> worldService{this};
  AutoWired<RuleService> ruleService{this};

  void AddToBag(int code, int amount, bool needFire);
  void AddToChest(int code, int amount, bool needFire);

  // Every entry checked on its own against the chest; a code with no chest record fails whatever
  // its amount. An empty list is enough.
  bool HasEnough(const std::vector<KvMaterialDAO>& recipe) const;
  // Pays the whole list or nothing; false (silently) when the chest cannot pay it.
  bool ReduceMaterialAtChest(const std::vector<KvMaterialDAO>& recipe);
  // Pays one amount; logs "no material {0}" or "not enough material {0}" and answers false otherwise.
  bool ReduceMaterialAtChest(int code, int amount);

  Ptr GetAtChest(int code) const { return chestRepository->Read(code); }
  Ptr GetAtBag(int code) const { return bagRepository->Read(code); }
  std::vector<Ptr> GetChestAll() const { return chestRepository->ReadAll(); }
  std::vector<Ptr> GetBagAll() const { return bagRepository->ReadAll(); }

  bool HasScroll() const { return ChestHolds(KvResourceCategory::Scroll); }
  bool HasBook() const { return ChestHolds(KvResourceCategory::Book); }

  // A new run empties the bag; the chest is never emptied here.
  void OnReadyDungeon() override;
  void OnStartArea(KvAreaKey key) override {}

private:
  static void Add(Repository1<KvMaterialDAO>& store, int code, int amount);
  bool ChestHolds(KvResourceCategory category) const;
  void FireUpdate();
};

}  // namespace kv
