/*
 * Moves NPCs by small behaviour trees. Boot binds the NPC and builds the tree, and OnTick then
 * feeds it the time unless the behaviour is paused. Follow gives its walk order directly, while
 * the wandering leaf queues actions on the NPC and holds the tree until they are done.
 * InstallNpcAI registers the maker that turns a pattern into one of these behaviours.
 */
#include "behaviour/npc/ai/KvNpcAI.h"

#include <memory>
#include <vector>

#include "behaviour/npc/KvNpcActor.h"
#include "foundation/core/Log.h"
#include "foundation/math/KvTime.h"
#include "foundation/scene/util/SceneObjectExtensions.h"
#include "model/area/KvArea.h"
#include "model/area/KvBluePrint.h"
#include "model/context/KvISharedRes.h"
#include "model/hero/KvHero.h"
#include "model/npc/KvNpc.h"
#include "model/npc/KvNpcAIFactory.h"

namespace kv {

using engine::bt::Status;

void KvNpcAIBase::OnTick(const KvTime& time) {
  if (!isPaused && tree) tree.Tick(time.timestamp());
}

KvVec KvNpcAIFollow::FollowPoint(KvVec hero, KvVec at) {
  // A hero at (5, 5) and an NPC at (8, 9) give d = (3, 4), normalized (0.6, 0.8), so the point is
  // (5.6, 5.8). The check below keeps a zero vector from being normalized.
  KvVec d = at.Subtract(hero);
  // Standing on the hero: any side will do, below reads best on a portrait screen.
  if (d.Len2() < 1e-8f) d = {0, -1};
  return hero.Add(d.Normalize());
}

void KvNpcAIFollow::Boot(KvNpc& n) {
  npc = &n;
  // The finished wait is turned into a failure so that the selector goes on to the walk; as a
  // success it would end the round there and the NPC would never move.
  tree = engine::bt::Builder()
             .Selector("selector")
             .ReturnFailure("return failure")
             .Wait("wait", kWait)
             .End()
             .Sequence("sequence")
             .Sequence("sequence")
             .Do("Walk", [this] { return Walk(); })
             .End()
             .End()
             .End()
             .Build();
  if (KvNpcActor* actor = KvNpcActor::Of(n)) actor->AssignDebugBT(&tree);
}

// Succeeds as soon as the order is given, without waiting for arrival, so the point is worked out
// afresh after the next wait.
Status KvNpcAIFollow::Walk() {
  KvISharedRes* ws = npc ? npc->ws() : nullptr;
  KvHero* hero = ws ? ws->hero() : nullptr;
  if (!hero) return Status::Failure;
  npc->WalkTo(FollowPoint(hero->pos(), npc->pos()));
  return Status::Success;
}

void KvNpcAIRandomWalk::Boot(KvNpc& n) {
  npc = &n;
  engine::bt::Builder b;
  // Three branches are tried in turn: the short wait, which fails when over; the coin toss, which
  // on a win stands for 2 s and ends the round; and, on a loss, the walk.
  b.Selector("selector")
      .ReturnFailure("return failure")
      .Wait("wait", kWait)
      .End()
      .Sequence("sequence")
      .RandomChance("random", 1, 2)
      .Wait("wait", kStand)
      .End()
      .Sequence("sequence");
  KvNpcBTBE::NARandomWalk(b, n, "Walk");
  tree = b.End().End().Build();
  if (KvNpcActor* actor = KvNpcActor::Of(n)) actor->AssignDebugBT(&tree);
}

engine::bt::Builder& KvNpcBTBE::NARandomWalk(engine::bt::Builder& builder, KvNpc& npc, std::string name) {
  return builder.Add(std::make_unique<KvNpcBTARandomWalk>(std::move(name), npc));
}

KvVec KvNpcBTARandomWalk::RandomRoomPoint(const KvBluePrint& bp, KvVec at) {
  const BpRoom* room = nullptr;
  // The casts truncate, so (4.7, 2.9) looks up tile (4, 2). The map is indexed by row first, and
  // the sizes of both vectors are checked as well as the blueprint's bounds.
  const int tx = static_cast<int>(at.x), ty = static_cast<int>(at.y);
  if (bp.Contains({tx, ty}) && static_cast<size_t>(ty) < bp.map.size() &&
      static_cast<size_t>(tx) < bp.map[static_cast<size_t>(ty)].size()) {
    const BpTile& tile = bp.map[static_cast<size_t>(ty)][static_cast<size_t>(tx)];
    if (tile.type == BpTileType::Room)
      for (const BpRoom& r : bp.rooms)
        if (r.no == tile.no) {
          room = &r;
          break;
        }
  }
  if (!room) {
    float best = 999999;
    for (const BpRoom& r : bp.rooms) {
      const float d2 = r.rect.center().Subtract(at).Len2();
      if (d2 < best) {
        best = d2;
        room = &r;
      }
    }
  }
  if (!room) {
    log::error("Can not target NPC Walk AI position");
    return {0, 0};
  }
  std::vector<KvVec> candidates;
  // Keeps off the room's edge: with xMin 2 and xMax() 8, x runs from 3 to 6. A side with xMax() -
  // xMin below 3 leaves no candidates.
  for (int x = room->rect.xMin + 1; x <= room->rect.xMax() - 2; ++x)
    for (int y = room->rect.yMin + 1; y <= room->rect.yMax() - 2; ++y)
      candidates.push_back({static_cast<float>(x), static_cast<float>(y)});
  // A room too small for an inside: its centre.
  if (candidates.empty()) return room->rect.center();
  SceneObjectExtensions::Shuffle(candidates);
  return candidates.front();
}

Status KvNpcBTARandomWalk::Run() {
  KvNpcActor* actor = npc ? KvNpcActor::Of(*npc) : nullptr;
  if (!actor) return Status::Failure;
  // Running holds the tree on this leaf while the NPC is busy, so a walk under way isn't given
  // another on top.
  if (actor->hasAction()) return Status::Running;
  KvISharedRes* ws = npc->ws();
  KvArea* area = ws ? ws->area() : nullptr;
  if (!area) return Status::Failure;
  auto walk = std::make_shared<KvUnitAction>();
  walk->type = KvUnitActionType::Walk;
  walk->to = RandomRoomPoint(area->bp(), npc->pos());
  auto wait = std::make_shared<KvUnitAction>();
  wait->type = KvUnitActionType::Wait;
  wait->param1 = kStandMillis;
  npc->PlayActions({walk, wait});
  return Status::Success;
}

void InstallNpcAI() {
  KvNpcAIFactory::SetMaker([](KvNpcAIPattern pattern) -> std::unique_ptr<KvINpcAI> {
    // Any pattern but these two yields null, meaning no behaviour.
    if (pattern == KvNpcAIPattern::Follow) return std::make_unique<KvNpcAIFollow>();
    if (pattern == KvNpcAIPattern::RandomWalk) return std::make_unique<KvNpcAIRandomWalk>();
    return nullptr;
  });
}

}  // namespace kv
