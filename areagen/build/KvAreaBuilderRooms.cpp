// The room-block handlers: one per block kind, run in the room profile's block order.
#include "areagen/build/KvAreaBuilder.h"

#include <algorithm>

#include "foundation/core/Log.h"
#include "foundation/math/KvRandomUtil.h"

namespace kv {

// Files one lambda per block type in rpHandlers through On, keyed by the type's type_index, so
// registering the same type twice would keep the later handler. The handlers share res, and many
// draw from res.random as they run. Adding, dropping or moving a draw in one handler therefore
// changes what later blocks and rooms get from the same seed.
void KvAreaBuilder::RegisterHandlers() {
  using Meta = const KvApRoomMeta&;

  // Paints nothing; it only blocks cells on the two layers that stop placement. GetCells gives
  // rows bottom first, so y adds straight to yMin: in a room at (10, 20), a positive number third
  // in the last text line occupies (12, 20).
  On<KvRpTilemap>([this](const BpRoom& room, const KvRpTilemap& b, Meta) {
    const KvApTilemap layer = b.tilemap.value();
    if (layer != KvApTilemap::Wall && layer != KvApTilemap::Billboard) return;
    const auto cells = b.cells.value().GetCells();
    for (size_t y = 0; y < cells.size(); ++y) {
      for (size_t x = 0; x < cells[y].size(); ++x) {
        if (cells[y][x] > 0) res.MarkOccupied({room.rect.xMin + static_cast<int>(x), room.rect.yMin + static_cast<int>(y)});
      }
    }
  });

  // The count is drawn once, both bounds included, and EdgeCells may return fewer cells when the
  // room has few free ones. Marking each cell occupied keeps later blocks that look for free cells
  // from choosing it again.
  On<KvRpEdgeTile>([this](const BpRoom& room, const KvRpEdgeTile& b, Meta) {
    for (KvVecInt c : EdgeCells(room, Count(b.minCount.value(), b.maxCount.value()))) {
      res.MarkOccupied(c);
      res.bp.overlayWalls.push_back({c, b.tile.value().code});
    }
  });

  On<KvRpObjects>([this](const BpRoom& room, const KvRpObjects& b, Meta) {
    for (const KvRpObject& o : b.objects.value()) {
      if (AllSatisfied(o.conditions)) helper->AddObject(res, o.code, P(room, o.pos), std::nullopt);
    }
  });

  On<KvRpPackObjects>([this](const BpRoom& room, const KvRpPackObjects& b, Meta) {
    for (const KvRpPackObject& o : b.objects.value()) helper->AddObject(res, o.code, P(room, o.pos), o.value.Serialize());
  });

  On<KvRpDiceObject>([this](const BpRoom& room, const KvRpDiceObject& b, Meta) {
    // Drawn whether or not the object is placed, so the following draws do not depend on the rate.
    const int r = res.random.NextInt(100);
    if (b.rate.value() >= r) helper->AddObject(res, b.target.value().code, P(room, b.target.value().pos), std::nullopt);
  });

  // Conditions are checked before the draw, so the choice is made among objects that may appear
  // now, and an object that fails leaves no gap in the odds.
  On<KvRpRandomObject>([this](const BpRoom& room, const KvRpRandomObject& b, Meta) {
    std::vector<KvRpObject> candidates;
    for (const KvRpObject& o : b.objects.value()) {
      if (AllSatisfied(o.conditions)) candidates.push_back(o);
    }
    // The pick needs at least one element; leaving here also means that no draw is used.
    if (candidates.empty()) return;
    const KvRpObject& o = KvRandomUtil::Next(candidates, &res.random);
    helper->AddObject(res, o.code, P(room, o.pos), std::nullopt);
  });

  On<KvRpTraps>([this](const BpRoom& room, const KvRpTraps& b, Meta) {
    for (const KvRpTrap& t : b.traps.value()) helper->AddObject(res, t.code, P(room, t.pos), t.value.Serialize());
  });

  On<KvRpGate>([this](const BpRoom& room, const KvRpGate& b, Meta) {
    helper->AddGate(res, room, b.gate.value(), b.direction.value(), b.hasWings.value(),
                    GetTargetArea(b.area.value(), b.target.value()), b.ignoreEnterCheck.value());
  });

  On<KvRpBossGateInside>([this](const BpRoom& room, const KvRpBossGateInside& b, Meta) {
    // The inside gate leads one level back: level 5 of act 2 leads to level 4 of act 2, and level
    // 1 leads to the village because its predecessor would be level 0.
    const int level = key.level - 1;
    const KvAreaKey target = level == 0 ? KvAreaKey::village : KvAreaKey(key.act, level);
    helper->AddBossGateInside(res, room, b.gate.value(), P(room, b.pos.value()), target);
  });

  On<KvRpBossGateOutside>([this](const BpRoom& room, const KvRpBossGateOutside& b, Meta) {
    // Acts 1 to 4 map to materials 424 to 427. For another act, or when no key is required, 0 is
    // passed.
    const int keyMaterial = b.keyRequired.value() && key.act >= 1 && key.act <= 4 ? key.act + 423 : 0;
    helper->AddBossGateOutside(res, room, b.gate.value(), KvAreaKey(key.act, key.level + 1), keyMaterial);
  });

  On<KvRpGateDownStair>([this](const BpRoom& room, const KvRpGateDownStair& b, Meta) {
    helper->AddGate(res, b.gate.value(), P(room, b.pos.value()), GetTargetArea(b.area.value(), b.target.value()),
                    b.keyRequired.value(), b.ignoreEnterCheck.value());
  });

  On<KvRpGatePortal>([this](const BpRoom& room, const KvRpGatePortal& b, Meta) {
    if (!AllSatisfied(b.conditions.value())) return;
    helper->AddPortal(res, b.gate.value(), P(room, b.pos.value()), b.value.value());
  });

  On<KvRpGateUpStair>([this](const BpRoom& room, const KvRpGateUpStair& b, Meta) {
    const KvAreaKey target = GetTargetArea(b.area.value(), b.target.value());
    if (b.autoPosition.value()) {
      helper->AddUpStair(res, room, b.gate.value(), target, b.isLocked.value());
    } else {
      // This position is a whole cell counted from the room's corner, so it is shifted by the
      // corner alone, without the half cell that P adds to reach a cell's centre.
      const KvVecInt p = b.position.value();
      helper->AddUpStair(res, b.gate.value(), target, {room.rect.xMin + p.x, room.rect.yMin + p.y}, b.isLocked.value());
    }
  });

  On<KvRpGateWaypoint>([this](const BpRoom& room, const KvRpGateWaypoint& b, Meta) {
    // A waypoint with no area of its own falls back to act 0, level 1.
    const KvAreaKey area = b.area.value().IsEmpty() ? KvAreaKey(0, 1) : b.area.value();
    helper->AddWaypoint(res, b.gate.value(), P(room, b.pos.value()), area);
  });

  On<KvRpResources>([this](const BpRoom& room, const KvRpResources& b, Meta) { BaseResources(room, b.resourceSet.value()); });

  On<KvRpResourceCtReward>([this](const BpRoom& room, const KvRpResourceCtReward& b, Meta) {
    KvResourceValue value;
    value.rewards = b.rewards.value();
    helper->AddResource(res, b.code.value(), P(room, b.pos.value()), value);
  });

  // Room profiles give spot centres relative to the room, while the blueprint needs them in area
  // cells: centre (3, 4) in a room at (10, 20) becomes (13, 24). The loop works on copies because
  // the shared profile must stay room-relative for later builds.
  On<KvRpRegenResources>([this](const BpRoom& room, const KvRpRegenResources& b, Meta) {
    for (KvBpResource spot : b.resources.value()) {
      spot.center = {spot.center.x + room.rect.xMin, spot.center.y + room.rect.yMin};
      std::vector<int> codes;
      for (int c : spot.targetCode) {
        // Drops repeated tile codes and keeps the first of each in order, so 5, 7, 5 becomes 5, 7.
        if (std::find(codes.begin(), codes.end(), c) == codes.end()) codes.push_back(c);
      }
      spot.targetCode = std::move(codes);
      res.bp.resources.push_back(std::move(spot));
    }
    // The helper is given the room along with the unshifted spots, not the area-based copies
    // stored above.
    helper->ReadyRegenResources(res, room, b.resources.value());
  });

  On<KvRpEnemies>([this](const BpRoom& room, const KvRpEnemies& b, Meta) {
    for (const KvRpEnemy& e : b.enemies.value()) {
      helper->AddEnemy(res, e.code, GetEnemyLevel(profile->enemyLevel()), P(room, e.pos), false);
    }
  });

  // An area without enemy groups gets no formation and no message, while a missing row for this
  // number of kinds is logged. The draws run in a fixed order: the row, the codes inside
  // GetEnemies, then the offsets of each enemy in turn.
  On<KvRpEnemyFormation>([this](const BpRoom& room, const KvRpEnemyFormation& b, Meta) {
    const RuleAreaEnemies* groups = ruleService->areaEnemies.Find(key);
    if (!groups) return;
    const int units = b.GetUnitCount();
    const std::vector<RuleAreaEnemy>* rows = groups->GetEnemies(units);
    if (!rows || rows->empty()) {
      log::error("no area enemy rows for ", key.code(), " with ", units, " kinds: ", b.key.value());
      return;
    }
    const RuleAreaEnemy& row = KvRandomUtil::Next(*rows, &res.random);
    for (const KvRpEnemy& e : b.GetEnemies(row, res.random)) {
      const int level = GetEnemyLevel(profile->enemyLevel());
      // Both offsets are drawn before the rule is looked up, even for an enemy that will stand at
      // the centre, so a changed AI pattern does not shift the later draws. Separate declarations
      // fix x before y.
      const float ox = res.random.NextFloat(1), oy = res.random.NextFloat(1);
      KvVec offset{ox, oy};
      const RuleEnemy* rule = ruleService->enemies.Find(e.code);
      // Enemies with a non-default pattern start exactly at the cell's centre; the others, and
      // those without a rule, keep their random place within the cell.
      if (rule && rule->ai != KvEnemyAIPattern::Default) offset = {0.5f, 0.5f};
      helper->AddEnemy(res, e.code, level,
                       {static_cast<float>(room.rect.xMin) + e.pos.x + offset.x, static_cast<float>(room.rect.yMin) + e.pos.y + offset.y},
                       false);
    }
  });

  On<KvRpBoss>([this](const BpRoom& room, const KvRpBoss& b, Meta) {
    for (const KvRpEnemy& e : b.bosses.value()) {
      helper->AddEnemy(res, e.code, GetEnemyLevel(profile->enemyLevel()), P(room, e.pos), true);
    }
  });

  On<KvRpNpcs>([this](const BpRoom& room, const KvRpNpcs& b, Meta) {
    for (const KvRpNpc& n : b.npcs.value()) {
      // This condition hides the NPC once the pet service returns a pet for 1.
      if (n.condition == KvNpcCondition::NoPet1 && petService->Get(1)) continue;
      helper->AddNpc(res, n.code, P(room, n.pos));
    }
  });

  On<KvRpBuildings>([this](const BpRoom& room, const KvRpBuildings& b, Meta) {
    for (const KvRpBuilding& building : b.buildings.value()) {
      if (IsSatisfy(building.condition)) helper->AddBuilding(res, building.code, P(room, building.pos));
    }
  });

  On<KvRpChests>([this](const BpRoom& room, const KvRpChests& b, Meta) {
    for (const KvRpChest& chest : b.chests.value()) {
      if (!AllSatisfied(chest.conditions)) continue;
      // Drawn before receiveAll is looked at, so a chest that hands out its whole list still uses
      // this draw.
      const int n = Count(chest.rewardMin, chest.rewardMax);
      std::vector<KvUnitRewardValue> rewards;
      if (chest.receiveAll) {
        rewards.assign(chest.rewards.begin(), chest.rewards.end());
      } else {
        // Picks are made with replacement, so the same reward can appear more than once. An empty
        // list ends the loop at once, and the chest is still placed, without rewards.
        for (int i = 0; i < n; ++i) {
          const KvRpChestValue* reward = Pick(chest.rewards, "chest rewards");
          if (!reward) break;
          rewards.push_back(*reward);
        }
      }
      helper->AddChest(res, chest.code, P(room, chest.pos), rewards, chest.locked);
      // With selectOne, the first chest whose conditions hold is the last one handled. Chests
      // skipped by the condition check above do not use up the choice, and chests after the placed
      // one make no draws.
      if (b.selectOne.value()) break;
    }
  });

  On<KvRpSwitch>([this](const BpRoom& room, const KvRpSwitch& b, Meta) {
    helper->AddSwitch(res, b.code.value(), P(room, b.pos.value()), b.switchValue.value());
  });
}

}  // namespace kv
