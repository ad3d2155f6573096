// Creates the player's items (new ones with rolled affixes, or from an item picked up from the
// ground), deletes them, keeps the inventory within its size and turns an item into its stat lines.
// Announces onItemNew and onItemDeleted on the current world's bus.
//
// Affix counts, affix choice and affix rolls draw from the engine's global random source, so item
// tests are repeatable after engine::Random::InitState.
#pragma once
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "foundation/core/BeanContainer.h"
#include "model/combat/KvStat.h"
#include "model/context/KvDataService.h"
#include "model/context/KvIWorldSource.h"
#include "model/item/KvItemDAO.h"
#include "model/item/KvItemRepository.h"
#include "model/rules/RuleEnums.h"
#include "model/rules/RuleService.h"

namespace kv {

class KvItemService : public Bean, public KvDataService {
  KV_BEAN_CLASS(KvItemService)

public:
  using Ptr = std::shared_ptr<KvItemDAO>;

  AutoWired<KvItemRepository> repository{this};
  // The world holder (WorldService), for the current world's event bus.
  AutoWired<std::vector<KvIWorldSource*>> worldService{this};
  AutoWired<RuleService> ruleService{this};

  // A new item numbered maxPK + 1: Rare items get 2 to 6 affixes, Magic items 1 or 2, others none.
  Ptr AddItem(KvItemCategory category, int code, int level, int dna);
  // An item picked up from the ground (any record with category, code, dna, level and magics):
  // nothing is rolled.
  template <class GroundItem>
    requires requires(const GroundItem& g) {
      g.category;
      g.code;
      g.dna;
      g.level;
      g.magics;
    }
  Ptr AddItem(const GroundItem& ground) {
    return AddPickedUp(ground.category, ground.code, ground.level, ground.dna, ground.magics);
  }
  Ptr AddPickedUp(KvItemCategory category, int code, int level, int dna, std::vector<KvItemMagic> magics);

  // Does not unequip: callers detach the item first. An unknown number does nothing.
  void DeleteItem(int no);
  Ptr GetItem(int no) const;
  Ptr Get(int no) const { return GetItem(no); }
  std::vector<Ptr> GetAll() const;
  // Items whose rule row has exactly that type, in table order.
  std::vector<Ptr> GetItems(KvItemType type) const;
  // Keeps at most size unequipped items, deleting the oldest first; equipped ones never count.
  void RemoveOverflow(int size, const std::set<int>& equipped);

  // The base line, then one line per affix; logged errors leave the list built so far.
  std::vector<KvStat> CalculateStats(const KvItemDAO& item) const;
  std::optional<KvStat> GetBaseStat(const KvItemDAO& item) const;
  std::optional<KvStat> GetMagicStat(const KvItemMagic& magic) const;
  // At most count affixes, never two of one stat type.
  void AddRandomMagics(KvItemDAO& item, int count);

  static bool CanBeAttached(const RuleItemMagic& magic, const RuleItem& item);
  // The equipment slots a type fits; none for the groups, Pickaxe and None.
  static const std::vector<KvEquipSlotType>* GetTargetSlots(KvItemType type);
  static bool IsWeapons(KvItemType type);
  static bool IsArmors(KvItemType type);
  static bool IsMagicAttack(KvStatType type);

  void OnReadyDungeon() override;
  void OnStartArea(KvAreaKey key) override {}

private:
  Ptr Store(Ptr item);
  // Quality factor of a roll: r / 100 within 0..1.
  static float Quality(int dna);
  // The stat lines; false when a rule row is missing (already logged).
  bool BuildStats(const KvItemDAO& item, std::vector<KvStat>& out) const;
  bool BaseStat(const KvItemDAO& item, std::optional<KvStat>& out) const;
};

}  // namespace kv
