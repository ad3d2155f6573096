// The painted world scene headless with the hero's controls and the enemies' actors and presenter, on
// the first dungeon floor. Enemies made by a test stand in the room farthest from the hero, out of
// its radar, so the hero's own attacks leave them alone unless a test brings them together. The
// enemies have no behaviour unless a test installs it: everything else they do comes from the actions
// a test queues.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "behaviour/enemy/KvEnemyActor.h"
#include "behaviour/enemy/KvEnemyPresenter.h"
#include "behaviour/enemy/ai/KvEnemyAIFactory.h"
#include "behaviour/enemy/action/KvEnemyActionHandler.h"
#include "behaviour/enemy/action/KvEnemyActionHandlers.h"
#include "behaviour/hero/HeroFixture.h"
#include "engine/nav/NavMesh.h"
#include "model/enemy/KvEnemy.h"
#include "model/enemy/KvEnemyService.h"
#include "online/account/AccountService.h"

namespace enemytest {

// Writes what happens to it into a shared journal: "<name> run", "<name> end", "<name> event <key>",
// "<name> dead"; counts hits. Its run lasts the given frames, or, with a state, takes that state facing
// the hero and lasts until the state's clip has played (as the enemies' attacks do).
class FakeAttack : public kv::KvIWpAttack {
public:
  FakeAttack(std::string name, std::vector<std::string>* journal, kv::KvEnemy* enemy = nullptr, int frames = 1,
             kv::KvUnitState state = kv::KvUnitState::None)
      : name_(std::move(name)), journal_(journal), enemy_(enemy), frames_(frames), state_(state) {}

  engine::Routine Run(kv::KvUnitActionPtr action) override {
    journal_->push_back(name_ + " run");
    last = action;
    kv::KvEnemyActor* actor = enemy_ ? kv::KvEnemyActor::Of(*enemy_) : nullptr;
    if (actor && state_ != kv::KvUnitState::None && enemy_->ws() && enemy_->ws()->hero()) {
      actor->AttackTo(*enemy_->ws()->hero(), state_);
      engine::Routine wait = actor->core_->WaitForAnimDone(state_, 1);
      co_await wait;
      enemy_->SetState(kv::KvUnitState::Idle);
    } else {
      co_await engine::WaitFrames{frames_};
    }
    journal_->push_back(name_ + " end");
  }
  void OnAnimEvent(const std::string& key) override {
    journal_->push_back(name_ + " event " + key);
    if (onEvent) onEvent(key);
  }
  void OnDamage(const kv::KvDamageSet&) override { ++damages; }
  void OnDead() override { journal_->push_back(name_ + " dead"); }

  int damages = 0;
  kv::KvUnitActionPtr last;
  std::function<void(const std::string&)> onEvent;

private:
  std::string name_;
  std::vector<std::string>* journal_;
  kv::KvEnemy* enemy_;
  int frames_;
  kv::KvUnitState state_;
};

inline std::vector<kv::BeanRow> EnemyBeans() {
  auto rows = herotest::HeroBeans();
  rows.insert(rows.end() - 1, kv::BeanRowOf<kv::AccountService>(kv::BeanKind::Service));  // App stays last
  return rows;
}

class EnemySceneTest : public herotest::HeroSceneTest {
protected:
  inline static const kv::KvAreaKey kFloor{1, 1};

  EnemySceneTest() {
    kv::BeanContainer::Reset(EnemyBeans());
    kv::RegisterBehaviourScenes();
    kv::KvEnemyAIFactory::Uninstall();
  }
  void SetUp() override {
    HeroSceneTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(EnterArea(kFloor));
  }

  bool EnterArea(kv::KvAreaKey key) {
    world()->ChangeArea({key, kv::KvAreaEntranceMethod::Gate});
    const bool in = runner.RunUntil(
        [&] { return world()->activeArea() == key && !heroPresenter()->movingArea && !camera()->mask->enabled(); },
        600);
    runner.Step(10);
    return in;
  }

  kv::KvEnemyPresenter* enemyPresenter() {
    return presenter() ? dynamic_cast<kv::KvEnemyPresenter*>(presenter()->parts.enemyPresenter) : nullptr;
  }
  kv::AccountService* account() { return kv::BeanContainer::GetBean<kv::AccountService>(); }
  kv::KvArea* area() { return world()->area(); }
  static kv::KvEnemyActor* ActorOf(kv::KvEnemy* e) { return e ? kv::KvEnemyActor::Of(*e) : nullptr; }

  static bool IsFloor(const kv::KvBluePrint& bp, int x, int y) {
    if (!bp.Contains({x, y})) return false;
    const kv::BpTileType t = bp.map.at(static_cast<size_t>(y)).at(static_cast<size_t>(x)).type;
    return t == kv::BpTileType::Room || t == kv::BpTileType::Corridor;
  }

  // The middle of a free floor cell with floor all round, more than 8 units from the hero, away from
  // every enemy and unit standing there and not given before: in the room farthest from the hero that
  // has one, or, with `near`, between 1.5 and 4 units from that point.
  kv::KvVec FreeSpot(std::optional<kv::KvVec> near = std::nullopt) {
    const kv::KvBluePrint& bp = area()->bp();
    const kv::KvVec hero = world()->hero()->pos();
    std::vector<const kv::BpRoom*> rooms;
    for (const kv::BpRoom& r : bp.rooms) rooms.push_back(&r);
    std::sort(rooms.begin(), rooms.end(), [&](const kv::BpRoom* a, const kv::BpRoom* b) {
      return a->rect.center().Subtract(hero).Len2() > b->rect.center().Subtract(hero).Len2();
    });
    auto free = [&](int x, int y) {
      const kv::KvVec at{x + 0.5f, y + 0.5f};
      bool open = at.Subtract(hero).Len() > 8;
      if (near) open = open && at.Subtract(*near).Len() >= 1.5f && at.Subtract(*near).Len() <= 4;
      for (int dy = -1; dy <= 1 && open; ++dy)
        for (int dx = -1; dx <= 1 && open; ++dx)
          open = IsFloor(bp, x + dx, y + dy) && !area()->GetOccupant({x + dx, y + dy});
      for (const auto& [no, e] : area()->enemies) open = open && e->pos().Subtract(at).Len2() > 2.25f;
      for (const kv::KvVec& used : given_) open = open && used.Subtract(at).Len2() > 2.25f;
      return open;
    };
    for (const kv::BpRoom* room : rooms) {
      const kv::KvVec centre = near ? *near : room->rect.center();
      kv::KvVec best = centre;
      float bestD = -1;
      const int x0 = near ? 0 : room->rect.xMin, x1 = near ? bp.width : room->rect.xMax();
      const int y0 = near ? 0 : room->rect.yMin, y1 = near ? bp.height : room->rect.yMax();
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
          if (!free(x, y)) continue;
          const kv::KvVec at{x + 0.5f, y + 0.5f};
          const float d = at.Subtract(centre).Len2();
          if (bestD < 0 || d < bestD) {
            bestD = d;
            best = at;
          }
        }
      if (bestD < 0) continue;
      given_.push_back(best);
      return best;
    }
    // Nothing free near the point: anywhere far from the hero.
    if (near) return FreeSpot();
    ADD_FAILURE() << "no free cell far from the hero";
    return hero;
  }

  // Takes the floor's own enemies away (actors, models and records), for tests that need room.
  void EmptyFloor() {
    std::vector<std::shared_ptr<kv::KvEnemy>> all;
    for (const auto& [no, e] : area()->enemies) all.push_back(e);
    auto* pool = kv::BeanContainer::GetBean<kv::GoPooler>();
    auto* records = kv::BeanContainer::GetBean<kv::KvEnemyService>();
    for (const auto& e : all) {
      if (kv::KvEnemyActor* a = ActorOf(e.get())) pool->Return(a);
      area()->enemies.erase(e->no());
      records->Delete(e->no());
    }
  }

  // A new enemy of the floor, born through the area's event (the presenter makes its actor).
  kv::KvEnemy* NewEnemy(int code, kv::KvVec at, bool boss = false) {
    auto* enemies = kv::BeanContainer::GetBean<kv::KvEnemyService>();
    auto record = enemies->NewEnemy(area()->key(), code, 1, 1, at, boss);
    if (!record) return nullptr;
    auto enemy = std::make_shared<kv::KvEnemy>(record);
    enemy->Boot(*world());
    kv::KvEnemy* raw = enemy.get();
    area()->AddEnemy(std::move(enemy), true);
    return raw;
  }
  kv::KvEnemy* NewEnemy(int code) { return NewEnemy(code, FreeSpot()); }
  // Born and past its birth, its agent on the mesh.
  kv::KvEnemy* ReadyEnemy(int code, bool boss = false, std::optional<kv::KvVec> near = std::nullopt) {
    kv::KvEnemy* e = NewEnemy(code, FreeSpot(near), boss);
    if (!e) return nullptr;
    runner.RunUntil([&] { return e->state() == kv::KvUnitState::Idle; }, 120);
    runner.Step(2);
    return e;
  }

  template <class H>
  static H* HandlerOf(kv::KvEnemyActor* actor, kv::KvUnitActionType type) {
    return actor && actor->actionHandler ? dynamic_cast<H*>(actor->actionHandler->Find(type)) : nullptr;
  }
  // Puts a recording attack in the handler of the type (the basic attack or a skill slot).
  FakeAttack* InstallFake(kv::KvEnemy* e, kv::KvUnitActionType type, const std::string& name, int frames = 1,
                          kv::KvUnitState state = kv::KvUnitState::None) {
    auto fake = std::make_unique<FakeAttack>(name, &journal, e, frames, state);
    FakeAttack* raw = fake.get();
    kv::KvEnemyActor* a = ActorOf(e);
    if (auto* h = HandlerOf<kv::KvEnemyActionAttackHandler>(a, type)) h->attackHandler = std::move(fake);
    else if (auto* s = HandlerOf<kv::KvEnemyActionSkillHandler>(a, type)) s->attackHandler = std::move(fake);
    else return nullptr;
    return raw;
  }

  static kv::KvUnitActionPtr EnemyAction(kv::KvUnitActionType type, bool irrevocable = false) {
    auto a = std::make_shared<kv::KvUnitAction>();
    a->type = type;
    a->irrevocable = irrevocable;
    return a;
  }
  static kv::KvUnitActionPtr EnemyWalk(kv::KvVec to, float range, kv::KvUnitKey target = {}) {
    auto a = EnemyAction(kv::KvUnitActionType::Walk);
    a->to = to;
    a->range = range;
    a->target = target;
    return a;
  }

  // Where an enemy's walk stands, for failure messages.
  static std::string WalkState(kv::KvEnemy* e) {
    kv::KvEnemyActor* a = ActorOf(e);
    std::ostringstream out;
    out << "enemy " << e->code() << " at " << e->pos().x << "," << e->pos().y << " state " << kv::EnumName(e->state());
    if (a && a->nav)
      out << " nav on " << a->navOn() << " on mesh " << a->nav->isOnNavMesh() << " path " << a->nav->hasPath()
          << " to " << a->nav->destination().x << "," << a->nav->destination().y << " left "
          << a->nav->remainingDistance() << " drives " << a->nav->updatePosition() << " v " << a->nav->velocity().x
          << "," << a->nav->velocity().y << " want " << a->nav->desiredVelocity().x << "," << a->nav->desiredVelocity().y
          << " next " << a->nav->nextPosition().x << "," << a->nav->nextPosition().y << " stopped "
          << a->nav->isStopped() << " speed " << a->nav->speed();
    return out.str();
  }

  int KillCount(int code) {
    const auto& counts = account()->account.killCounts;
    auto it = counts.find(code);
    return it == counts.end() ? -1 : it->second;
  }

  std::vector<std::string> journal;
  std::vector<kv::KvVec> given_;
};

}  // namespace enemytest
