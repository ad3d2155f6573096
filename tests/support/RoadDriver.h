// Plays the running world the way a player does: holds the walking keys toward a point along the floor,
// stands by a unit and taps, waits beside an enemy until the hero's own attacks have killed it, and
// presses popup buttons past the shared debouncer. Used by the road tests, which only decide where to
// go and what to press.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>

#include "behaviour/hero/KvHeroPresenter.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/nav/NavMesh.h"
#include "engine/testing/HeadlessRunner.h"
#include "engine/ui/Selectable.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/util/Bec.h"
#include "model/area/KvArea.h"
#include "model/combat/KvCc.h"
#include "model/material/KvMaterialService.h"
#include "model/object/KvObject.h"
#include "model/world/WorldService.h"
#include "model/object/KvObjectValues.h"
#include "presentation/world/WorldPresenter.h"
#include "presentation/world/KvuUIPresenter.h"
#include "ui/popup/KvuPopups.h"
#include "ui/popup/PopupBase.h"

namespace roadtest {

// Above the joystick's part of the 360 x 780 test screen: a tap there only taps.
constexpr engine::Vec2 kTapPoint{180, 160};

class RoadDriver {
public:
  explicit RoadDriver(engine::testing::HeadlessRunner& runner) : runner_(runner) {}
  ~RoadDriver() {
    LetHeroFall();
    ReleaseKeys();
  }

  // Called between steps of a walk or a wait: answers whatever the game put in the way (a popup met on
  // the way, a cut-scene balloon).
  std::function<void()> onTheWay;

  kv::World* world() {
    auto* s = kv::BeanContainer::GetBean<kv::WorldService>();
    return s ? s->world.get() : nullptr;
  }
  kv::KvHero* hero() { return world() ? world()->hero() : nullptr; }
  kv::KvArea* area() { return world() ? world()->area() : nullptr; }
  kv::WorldPresenter* presenter() {
    engine::GameObject* go = engine::GameObject::Find("World");
    return go ? go->GetComponent<kv::WorldPresenter>() : nullptr;
  }
  kv::KvuPopups* popups() {
    kv::KvuUIPresenter* ui = presenter() ? presenter()->parts.ui : nullptr;
    return ui ? ui->popups : nullptr;
  }
  template <class P>
  P* Popup(kv::KvuPopupType type) {
    return popups() ? popups()->GetPopup<P>(type) : nullptr;
  }

  // In the area, arrived and free to act.
  bool InArea(kv::KvAreaKey key, int frames = 900) {
    return runner_.RunUntil(
        [&] {
          Answer();
          auto* hp = presenter() ? dynamic_cast<kv::KvHeroPresenter*>(presenter()->parts.heroPresenter) : nullptr;
          return world() && world()->activeArea() == key && hp && !hp->movingArea && hero()->interaction;
        },
        frames);
  }

  // The keys held, as W, A, S and D.
  void HoldKeys(bool up, bool left, bool down, bool right) {
    const bool want[4] = {up, left, down, right};
    const int keys[4] = {'w', 'a', 's', 'd'};
    for (int i = 0; i < 4; ++i) {
      if (want[i] == held_[i]) continue;
      if (want[i]) engine::Input::FeedKeyDown(keys[i]);
      else engine::Input::FeedKeyUp(keys[i]);
      held_[i] = want[i];
    }
  }
  void ReleaseKeys() { HoldKeys(false, false, false, false); }

  // Walks with the keys toward the point along the floor (the way the player would pick), until the
  // hero is within reach of it.
  bool WalkNear(kv::KvVec to, float reach, int maxFrames = 1800) {
    for (int f = 0; f < maxFrames; f += 4) {
      Answer();
      if (!hero()) return false;
      const kv::KvVec h = hero()->pos();
      if (h.Subtract(to).Len() < reach) {
        ReleaseKeys();
        runner_.Step(3);
        return true;
      }
      kv::KvVec next = to;
      engine::NavMeshPath path;
      if (engine::NavMesh::CalculatePath({h.x, h.y}, {to.x, to.y}, -1, path) && path.corners.size() > 1) {
        for (const engine::Vec2& c : path.corners)
          if (kv::KvVec{c.x, c.y}.Subtract(h).Len() > 0.3f) {
            next = {c.x, c.y};
            break;
          }
      }
      kv::KvVec d = next.Subtract(h);
      // Stuck on a corner: a player sidesteps for a moment.
      if (f % 120 == 116 && h.Subtract(lastCheck_).Len() < 0.3f) d = {-d.y, d.x};
      if (f % 120 == 116) lastCheck_ = h;
      const float len = std::max(d.Len(), 1e-4f);
      const float k = 0.38f;
      HoldKeys(d.y / len > k, d.x / len < -k, d.y / len < -k, d.x / len > k);
      runner_.Step(4);
    }
    ReleaseKeys();
    runner_.Step(2);
    return false;
  }

  // Stands near each enemy until the hero's own attacks have killed it; a picture named "stuck-enemy"
  // is kept when one cannot be killed.
  bool ClearEnemies(int maxFrames, const std::function<void(const std::string&)>& shot = {}) {
    kv::KvArea* a = area();
    int spent = 0;
    // One the hero could not get at is tried again after the others, from wherever it stands then.
    std::map<int, int> misses;
    while (!a->enemies.empty() && spent < maxFrames) {
      kv::KvEnemy* nearest = nullptr;
      auto cost = [&](kv::KvEnemy* e) { return e->pos().Subtract(hero()->pos()).Len() + 100.0f * misses[e->no()]; };
      for (auto& [no, e] : a->enemies)
        if (!nearest || cost(e.get()) < cost(nearest)) nearest = e.get();
      const int no = nearest->no();
      // Closer each time the shots do not get through (a wall's corner in the way), then from each
      // side in turn: something may stand between them.
      bool near = false, dead = false;
      const kv::KvVec tries[] = {{0, 0}, {0, 0}, {0, 0}, {0, -1.8f}, {1.8f, 0}, {0, 1.8f}, {-1.8f, 0}};
      const float reaches[] = {3.0f, 1.6f, 0.9f, 0.6f, 0.6f, 0.6f, 0.6f};
      for (int t = 0; t < 7; ++t) {
        if (!a->enemies.contains(no)) break;
        near = WalkNear(a->enemies.at(no)->pos().Add(tries[t]), reaches[t], 600);
        dead = runner_.RunUntil([&] {
          Answer();
          return !a->enemies.contains(no);
        }, 300);
        spent += 300;
        if (dead) break;
      }
      if (!dead && ++misses[no] < 3) continue;
      if (!dead) {
        const kv::KvVec at = a->enemies.contains(no) ? a->enemies.at(no)->pos() : kv::KvVec{};
        if (shot) shot("stuck-enemy");
        ADD_FAILURE() << "enemy " << no << " code " << nearest->code() << " at (" << at.x << ", " << at.y
                      << ") stands; the hero at (" << hero()->pos().x << ", " << hero()->pos().y << "), near " << near
                      << ", target " << (hero()->target ? hero()->target->no() : -1) << ", state "
                      << static_cast<int>(hero()->state()) << ", hp " << hero()->hp();
        return false;
      }
    }
    return a->enemies.empty();
  }

  kv::KvObject* ObjectOf(int code) {
    if (!area()) return nullptr;
    for (auto& [no, o] : area()->objects)
      if (o->code() == code) return o.get();
    return nullptr;
  }

  // Stands by the unit and taps, so the tap goes to the nearest touchable unit: this one.
  // When something else nearby is nearer, the hero steps round to the unit's other sides.
  bool TapAt(kv::KvUnit& unit, float reach = 0.9f) {
    const kv::KvVec sides[] = {{0, 0}, {0, -0.8f}, {0.8f, 0}, {-0.8f, 0}, {0, 0.8f}};
    bool targeted = false;
    for (const kv::KvVec& side : sides) {
      if (!WalkNear(side.Len() > 0 ? unit.pos().Add(side) : unit.gatePos(), side.Len() > 0 ? 0.3f : reach, 900)) continue;
      Answer();
      runner_.Step(6);
      if ((targeted = hero()->target == &unit)) break;
    }
    if (!targeted) return false;
    runner_.Tap(kTapPoint);
    runner_.Step(2);
    return true;
  }

  // A press on a popup's button, past the shared debouncer (a player waits that long anyway).
  void Press(const char* name, kv::PopupBase* popup) {
    engine::Transform* t = popup->transform().Find(name);
    ASSERT_NE(t, nullptr) << name;
    PressButton(t->gameObject().GetComponent<engine::Button>());
  }
  // Only a button the player can see and use.
  void PressButton(engine::Button* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->gameObject().activeInHierarchy() && button->IsInteractable())
        << button->gameObject().name() << " cannot be pressed";
    kv::Bec::instance().Clear();
    button->onClick.Invoke();
    runner_.Step(2);
  }

  std::string OpenPopups() {
    std::string out;
    if (!popups()) return out;
    for (kv::IPopupPanel* p : popups()->opened)
      if (auto* b = dynamic_cast<kv::PopupBase*>(p))
        out += std::string(kv::KvuPopupTypeName(static_cast<kv::KvuPopupType>(b->GetKey()))) + " ";
    return out;
  }

  static int ChestAmount(int code) {
    auto* m = kv::BeanContainer::GetBean<kv::KvMaterialService>();
    auto stack = m ? m->GetAtChest(code) : nullptr;
    return stack ? stack->amount : 0;
  }
  static int BagAmount(int code) {
    auto* m = kv::BeanContainer::GetBean<kv::KvMaterialService>();
    auto stack = m ? m->GetAtBag(code) : nullptr;
    return stack ? stack->amount : 0;
  }

  // The enemies fight back, and a young hero walked up to them one at a time falls before the last of
  // them: the road keeps its life full and counts the frames it was hurt in.
  void KeepHeroAlive() {
    if (hook_ >= 0) return;
    hook_ = engine::Application::Current()->AddEarlyUpdateHook(0, [this] {
      kv::KvHero* h = hero();
      if (!h || h->IsDead()) return;
      if (h->stats()->hpRate < 1) ++hurtFrames;
      h->stats()->hpRate = 1;
      // A young hero on a late floor falls to a single blow (a burst, a trap): out of harm's way.
      if (unharmed && !h->stats()->HasCc(kv::KvCcType::Ghost)) h->stats()->AddCc(kv::KvCc{kv::KvCcType::Ghost, {}, 0, 0, 3600, 0});
    });
  }
  void LetHeroFall() {
    if (hook_ >= 0 && engine::Application::Current()) engine::Application::Current()->RemoveHook(hook_);
    hook_ = -1;
  }
  int hurtFrames = 0;
  // With the life kept full, also no damage at all.
  bool unharmed = false;

private:
  void Answer() {
    if (onTheWay && !answering_) {
      answering_ = true;
      onTheWay();
      answering_ = false;
    }
  }

  engine::testing::HeadlessRunner& runner_;
  bool held_[4] = {false, false, false, false};
  bool answering_ = false;
  int hook_ = -1;
  kv::KvVec lastCheck_;
};

}  // namespace roadtest
