/*
 * Runs one area from load to pickup: Boot turns saved records into live units, OnTick advances
 * them, and the private death handlers turn deaths and pickups into rewards. The tables own the
 * units, while callers and event listeners get raw pointers into them. Boot has to come before
 * anything that fires an event, because bus() reaches the event bus through ws. Killed enemies
 * feed the ground item table, and picked up units leave their tables for the chest, bag, battle
 * book or inventory.
 */
#include "model/area/KvArea.h"

#include <cstdlib>
#include <stdexcept>
#include <unordered_set>

#include "foundation/events/KvEventBus.h"
#include "foundation/math/KvRandom.h"
#include "foundation/math/KvUtil.h"
#include "model/area/KvAreaTables.h"
#include "model/area/KvIAreaPulsar.h"
#include "model/context/KvISharedRes.h"
#include "model/hero/KvHero.h"
#include "model/object/KvObject.h"
#include "model/npc/KvNpc.h"
#include "model/player/KvPlayerDAO.h"
#include "model/building/KvBuilding.h"
#include "model/resource/KvResource.h"

namespace kv {

namespace {

using area_tables::Find;
using area_tables::Insert;
using area_tables::TickTable;

// The item drop's view of a killed enemy.
class DeadEnemy : public KvIDropEnemy {
public:
  // Keeps a reference, so the enemy must outlive the view. enemyRule() dereferences the rule, so
  // build one only for an enemy that has a rule.
  DeadEnemy(const KvEnemy& e, KvGameMode mode) : enemy_(e), mode_(mode) {}
  int level() const override { return enemy_.level(); }
  const RuleEnemy& enemyRule() const override { return *enemy_.rule; }
  KvGameMode worldMode() const override { return mode_; }

private:
  const KvEnemy& enemy_;
  KvGameMode mode_;
};

}  // namespace

KvArea::KvArea(std::shared_ptr<KvAreaDAO> dao_, std::shared_ptr<const KvIAreaProfile> profile_)
    : dao(std::move(dao_)), profile(std::move(profile_)) {
  BeanContainer::LazyDI(this);
  // The rule service may not be wired yet at this point; Boot then does the lookup before anything
  // needs the row.
  if (ruleService) rule = &ruleService->acts.at(dao->key.act);
}

KvEventBus& KvArea::bus() const { return ws->eventBus(); }

KvArea::~KvArea() = default;

// Sets ws first, since the unit boots and bus() depend on it. Units are added with needEventFire
// false, so loading announces no births.
void KvArea::Boot(KvISharedRes& world) {
  ws = &world;
  if (!rule) rule = &ruleService->acts.at(dao->key.act);
  // The village grid is not in the save, so it is built before any unit is loaded.
  if (key().IsVillage()) ReadyVillageMap();
  for (const auto& record : enemyService->GetEnemies(key())) {
    auto enemy = std::make_shared<KvEnemy>(record);
    enemy->Boot(world);
    // A body saved after its death was already rewarded and counted: it lies among the bodies, or
    // the next tick would handle its death a second time.
    if (enemy->IsDead() && enemy->rule && enemy->rule->body == KvEnemyBodyType::Incorruptible) {
      deadBodies.push_back(enemy);
      continue;
    }
    AddEnemy(enemy, false);
  }
  BootNpcs();
  BootResources();
  for (const auto& record : dropMaterialService->GetDropMaterials(key())) {
    auto mat = std::make_shared<KvDropMaterial>(record);
    mat->Boot(ws);
    AddDropMaterial(mat, false, {0, 0});
  }
  for (const auto& record : dropItemService->GetDropItems(key())) {
    auto item = std::make_shared<KvDropItem>(record);
    item->Boot(ws);
    AddDropItem(item, false, {0, 0});
  }
  BootObjects();
  BootBuildings();
  BootPulsars();
}

void KvArea::BootPulsars() {
  // Every resource spot gets a saved regrowth state, kept in the record.
  for (const KvBpResource& spot : dao->bp.resources) {
    auto found = dao->pulsarValuesMap.find(spot.key());
    if (found == dao->pulsarValuesMap.end()) {
      KvAreaPulsarValue value{spot.key(), 0};
      dao->pulsarValues.push_back(value);
      found = dao->pulsarValuesMap.emplace(value.key, value).first;
    }
    if (areaGenerator.empty()) continue;
    if (auto pulsar = areaGenerator[0]->MakePulsar(spot, found->second)) {
      pulsar->Boot(*this);
      pulsars.push_back(std::move(pulsar));
    }
  }
}

// Builds the base grid from id 0, takes height from its row count and width from its first row,
// then merges the unlocked sub-rooms in their order of opening. Without a generator or profile the
// blueprint stays as it was.
void KvArea::ReadyVillageMap() {
  if (areaGenerator.empty() || !profile) return;
  KvIAreaGenerator& generator = *areaGenerator[0];
  dao->bp.map = generator.BuildStaticRoomMap(*profile, 0);
  dao->bp.height = static_cast<int>(dao->bp.map.size());
  dao->bp.width = dao->bp.height ? static_cast<int>(dao->bp.map[0].size()) : 0;
  for (int id : dao->unlocked) dao->bp.MergeMap(generator.BuildStaticRoomMap(*profile, id));
}

// Enemies tick before ground items, so an item dropped by a kill is already in dropItems when that
// table ticks. Each handler erases its unit from the very table handed to TickTable, which a
// change to either side must allow for.
void KvArea::OnTick(const KvTime& time) {
  for (auto& pulsar : pulsars) pulsar->OnTick(time);
  TickBuildings(time);
  TickNpcs(time);
  TickTable(enemies, time, [this](const auto& e) { OnEnemyDead(e); });
  TickObjects(time);
  TickResources(time);
  TickTable(dropMaterials, time, [this](const auto& m) { OnDropMaterialDead(m); });
  TickTable(dropItems, time, [this](const auto& i) { OnDropItemDead(i); });
}

void KvArea::OnTearDown(const KvAreaKey& k) { bus().onAreaTearDown.Fire(k); }

void KvArea::AddEnemy(std::shared_ptr<KvEnemy> enemy, bool needEventFire) {
  // Taken before the move empties the pointer; it stays valid because the table now owns the
  // enemy. A duplicate number throws in Insert, so no birth is announced for it.
  KvEnemy* raw = enemy.get();
  Insert(enemies, std::move(enemy), "enemies");
  if (needEventFire) bus().onEnemyBorn.Fire(raw);
}

void KvArea::AddDropMaterial(std::shared_ptr<KvDropMaterial> mat, bool needEventFire, KvVec from) {
  KvDropMaterial* raw = mat.get();
  Insert(dropMaterials, std::move(mat), "ground materials");
  if (needEventFire) bus().onDropMaterialBorn.Fire(from, raw);
}

void KvArea::AddDropItem(std::shared_ptr<KvDropItem> item, bool needEventFire, KvVec from) {
  KvDropItem* raw = item.get();
  Insert(dropItems, std::move(item), "ground items");
  if (needEventFire) bus().onDropItemBorn.Fire(from, raw);
}

// Unlike an item drop, the material is booted before it is announced. The table owns it, so the
// returned pointer is good only while the material stays there.
KvDropMaterial* KvArea::DropMaterialAt(int code, int amount, KvVec at, KvVec from) {
  auto mat = std::make_shared<KvDropMaterial>(dropMaterialService->NewMaterial(key(), code, amount, at));
  mat->Boot(ws);
  KvDropMaterial* raw = mat.get();
  AddDropMaterial(std::move(mat), true, from);
  return raw;
}

KvDropItem* KvArea::DropRewardItemAt(KvResourceType type, int code, KvVec at, KvVec from) {
  // A profile enemy level of 12 on floor 3 gives a level 12 item; a profile level of 0 gives level
  // 3.
  int level = profile && profile->enemyLevel() > 0 ? profile->enemyLevel() : key().level;
  auto record = dropItemService->NewRewardItem(key(), level, type, code, at);
  if (!record) return nullptr;
  auto item = std::make_shared<KvDropItem>(record);
  KvDropItem* raw = item.get();
  // Announced before it boots, as enemy drops are.
  AddDropItem(item, true, from);
  raw->Boot(ws);
  return raw;
}

KvEnemy* KvArea::GetEnemy(int no) const { return Find(enemies, no); }
KvDropMaterial* KvArea::GetDropMaterial(int no) const { return Find(dropMaterials, no); }
KvDropItem* KvArea::GetDropItem(int no) const { return Find(dropItems, no); }

KvUnit* KvArea::GetUnit(const KvUnitKey& k) const {
  switch (k.type) {
    case KvUnitType::Hero: return ws ? static_cast<KvUnit*>(ws->hero()) : nullptr;
    case KvUnitType::Enemy: return GetEnemy(k.no);
    case KvUnitType::Object: return GetObject(k.no);
    case KvUnitType::Npc: return GetNpc(k.no);
    case KvUnitType::DropMaterial: return GetDropMaterial(k.no);
    case KvUnitType::Resource: return GetResource(k.no);
    case KvUnitType::Building: return GetBuilding(k.no);
    default: return nullptr;
  }
}

namespace {
// The lower-left cell of a w x h footprint centred at pos.
KvVecInt FootprintOrigin(KvVec pos, KvVec size) {
  // The cast cuts off the fraction: a 3 wide unit at x 5.5 starts at 4 and covers cells 4, 5 and
  // 6.
  return {static_cast<int>(pos.x - size.x / 2), static_cast<int>(pos.y - size.y / 2)};
}
}  // namespace

void KvArea::MarkCells(KvVec pos, KvVec size, KvUnit* unit) {
  KvVecInt o = FootprintOrigin(pos, size);
  for (int dy = 0; dy < static_cast<int>(size.y); ++dy) {
    for (int dx = 0; dx < static_cast<int>(size.x); ++dx) occupied[{o.x + dx, o.y + dy}] = unit;
  }
}

// Clears by cell and not by unit, so pass the same pos and size that were given to MarkCells.
void KvArea::UnmarkCells(KvVec pos, KvVec size) {
  KvVecInt o = FootprintOrigin(pos, size);
  for (int dy = 0; dy < static_cast<int>(size.y); ++dy) {
    for (int dx = 0; dx < static_cast<int>(size.x); ++dx) occupied.erase({o.x + dx, o.y + dy});
  }
}

KvVec KvArea::GetRandomDropPos(KvUnit& unit, bool isResource) {
  KvRandom& random = ws->random();
  auto hero = heroService ? heroService->GetHero(KvHeroService::kHeroNo) : nullptr;
  KvVec h = hero ? hero->pos : KvVec{};
  KvVec u = unit.pos();
  // With the hero at x 3 and the unit at x 5, the drop lands between 5 and 5.5. A hero at the same
  // x sends it left.
  float dx = h.x < u.x ? random.Range(0.f, 0.5f) : random.Range(-0.5f, 0.f);
  // Only resources look at the hero's y. Other units drop just below their lower edge: at y 8 with
  // height 2, between 6.75 and 7.
  float dy = isResource ? (h.y < u.y ? random.Range(0.f, 0.5f) : random.Range(-0.5f, 0.f))
                        : random.Range(-0.25f, 0.f) - unit.size().y * 0.5f;
  return {u.x + dx, u.y + dy};
}

void KvArea::ReadItems() {
  // Lowers the flag that OnDropItemDead raises. The update fires even when there is no hero
  // record.
  if (auto hero = heroService->GetHero(KvHeroService::kHeroNo)) hero->hasNewItem = false;
  bus().onHeroUpdated.Fire();
}

bool KvArea::GetMarkerPos(const std::string& markerKey, KvVec& pos) const {
  std::optional<KvVec> found = profile ? profile->GetMarkerPos(markerKey, dao->bp) : std::nullopt;
  pos = found.value_or(KvVec{0, 0});
  return found.has_value();
}

KvVec KvArea::GetStartingPos() const {
  KvVec pos;
  return GetMarkerPos("S", pos) ? pos : GetFirstRoomCenter();
}

// Throws when the blueprint has no rooms.
KvVec KvArea::GetFirstRoomCenter() const { return dao->bp.rooms.at(0).rect.center(); }

// Scans 15 cells to each side and 10 up and down, keeping the cells tied for the smallest sum of
// horizontal and vertical steps, and picks one at random. With the hero at (10, 10), his block
// rules out (11, 11), so the best possible distance is 2, as at (12, 10).
KvVec KvArea::GetEmptyPlace() const {
  auto hero = heroService ? heroService->GetHero(KvHeroService::kHeroNo) : nullptr;
  KvVecInt c = (hero ? hero->pos : KvVec{}).Floor();
  std::unordered_set<KvVecInt> blocked;
  // Nobody is walled in: the hero and every NPC keep their cell and its eight neighbours free.
  auto block9 = [&blocked](KvVecInt cell) {
    blocked.insert(cell);
    for (const KvVecInt& d : KvVecInt::news8) blocked.insert(cell.Add(d));
  };
  block9(c);
  for (const auto& [no, npc] : npcs) block9(npc->pos().Floor());
  const KvBluePrint& bp = dao->bp;
  std::vector<KvVecInt> nearest;
  int best = 0;
  for (int dy = -10; dy <= 10; ++dy) {
    for (int dx = -15; dx <= 15; ++dx) {
      KvVecInt cell{c.x + dx, c.y + dy};
      // Must come before the map lookup, which throws outside the grid. Row 0 is never offered.
      if (cell.x < 0 || cell.x >= bp.width || cell.y < 1 || cell.y >= bp.height) continue;
      if (bp.map.at(cell.y).at(cell.x).type != BpTileType::Room) continue;
      if (occupied.contains(cell) || blocked.contains(cell)) continue;
      int distance = std::abs(dx) + std::abs(dy);
      // best means nothing until a first cell is found, hence the test for an empty list.
      if (nearest.empty() || distance < best) {
        nearest.clear();
        best = distance;
      }
      if (distance == best) nearest.push_back(cell);
    }
  }
  KvVecInt pick = nearest.empty() ? c
                                  : nearest[static_cast<size_t>(KvRandom::instance().NextInt(static_cast<int>(nearest.size())))];
  return pick.ToKvVec().Add(KvVec::half);
}

void KvArea::FillArea(KvApTilemap tilemap, int code, const std::vector<KvVecInt>& cells) {
  // Floor and wall overwrite cells that must already exist in the grid, while deck entries are
  // appended, so filling a cell twice adds two. Other layers change nothing, yet the update still
  // fires.
  switch (tilemap) {
    case KvApTilemap::Floor:
    case KvApTilemap::Wall:
      for (const KvVecInt& cell : cells) dao->bp.map.at(cell.y).at(cell.x) = {BpTileType::Room, code, 0, 0};
      break;
    case KvApTilemap::Deck:
      for (const KvVecInt& cell : cells) dao->bp.deck.push_back({cell, code});
      break;
    default: break;
  }
  bus().onAreaLandUpdate.Fire();
}

void KvArea::OnEnemyDead(const std::shared_ptr<KvEnemy>& enemy) {
  const RuleEnemy* r = enemy->rule;
  // A rule worth 10 at a reward rate of 2 gives 20; an enemy without a rule gives 0.
  int exp = KvUtil::Round(enemy->dao->rewardRate * static_cast<float>(r ? r->exp : 0));
  if (!key().IsGym()) heroService->AddExp(1, exp);
  // Leaves the table before the event, so listeners that ask AliveEnemyCount no longer count it.
  enemies.erase(enemy->no());
  if (r && r->body == KvEnemyBodyType::Incorruptible) {
    // The record of a kept body is not deleted, which is why Boot can meet dead enemies and sorts
    // them into deadBodies.
    deadBodies.push_back(enemy);
  } else {
    enemyService->Delete(enemy->no());
  }
  bus().onEnemyDead.Fire(enemy.get());
  // The drop below needs the rule through DeadEnemy, so an enemy without one leaves no item.
  if (!r) return;
  DeadEnemy view(*enemy, ws->mode());
  if (auto record = dropItemService->NewItemFromDeadEnemy(key(), view, enemy->pos(), enemy->dao->rewardRate)) {
    auto item = std::make_shared<KvDropItem>(record);
    AddDropItem(item, true, record->pos);
    item->Boot(ws);
  }
}

void KvArea::OnDropMaterialDead(const std::shared_ptr<KvDropMaterial>& mat) {
  dropMaterialService->Delete(mat->no());
  dropMaterials.erase(mat->no());
  bus().onDropMaterialDead.Fire(mat.get());
  const KvDropMaterialDAO& d = *mat->dao;
  // In a shelter everything goes to the chest, potions and skill points included; the category
  // matters only elsewhere.
  if (key().IsShelter()) {
    materialService->AddToChest(d.code, d.amount, true);
    return;
  }
  const RuleMaterial& row = ruleService->materials.at(d.code);
  if (row.category != KvResourceCategory::Potion) {
    materialService->AddToBag(d.code, d.amount, true);
  } else if (d.code == kSkillPointMaterial) {
    if (auto hero = heroService->GetHero(KvHeroService::kHeroNo)) hero->remainSkill += 1;
    bus().onHeroUpdated.Fire();
  } else if (KvPlayerDAO* player = ws->player()) {
    if (!player->battleBook) player->battleBook.emplace();
    KvPotion& potion = player->battleBook->AddPotion(ruleService->potions.at(d.code));
    bus().onPotionGet.Fire(&potion);
  }
}

void KvArea::OnDropItemDead(const std::shared_ptr<KvDropItem>& item) {
  dropItemService->Delete(item->no());
  dropItems.erase(item->no());
  bus().onDropItemDead.Fire(item.get());
  auto hero = heroService->GetHero(KvHeroService::kHeroNo);
  std::set<int> equipped;
  if (hero) {
    for (const auto& [slot, no] : hero->equips) equipped.insert(no);
  }
  // Added before the trim, so the new item counts toward the limit of 10. The equipped numbers go
  // along with that limit.
  itemService->AddItem(*item->dao);
  itemService->RemoveOverflow(kInventorySize, equipped);
  bus().onItemUpdate.Fire();
  // Raised before onHeroUpdated fires, so its listeners already see the flag.
  if (hero) hero->hasNewItem = true;
  bus().onHeroUpdated.Fire();
}

}  // namespace kv
