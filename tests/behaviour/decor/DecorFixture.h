// The world scene headless with the real hero, for the body decorators: objects and buildings placed
// with their values, floors cleared of their (still-standing) enemies, and a recording stand-in for a
// HUD popup, so a test sees what a decorator hands the popup contract.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cmath>
#include <memory>
#include <vector>

#include "behaviour/object/ObjectFixture.h"
#include "engine/core/Routine.h"
#include "engine/nav/NavMesh.h"
#include "model/building/KvBuilding.h"
#include "model/building/KvBuildingService.h"
#include "model/material/KvMaterialService.h"
#include "model/object/KvObjectValues.h"
#include "presentation/world/KvuUIPresenter.h"
#include "ui/popup/IPopupPanel.h"
#include "ui/popup/KvuPopups.h"

namespace decortest {

// Stands in for one HUD popup: remembers what it was given and stays open until hidden.
class PopupRecorder : public engine::Component, public kv::IPopupPanel {
public:
  std::vector<std::any> shown;
  bool open = false;

  engine::Canvas* canvas() override { return nullptr; }
  engine::RectTransform* rt() override { return nullptr; }
  bool isShown() const override { return open; }
  void Display(const std::any& param) override {
    shown.push_back(param);
    open = true;
  }
  bool Hide() override {
    open = false;
    return true;
  }
  void Refresh() override {}
  engine::Component* GetMono() override { return this; }
  engine::Routine WaitFroClose() override { return WaitLoop(WeakSelf<PopupRecorder>()); }

private:
  static engine::Routine WaitLoop(engine::Weak<PopupRecorder> self) {
    while (self && self->open) co_await engine::WaitFrames{1};
  }
};

class DecorSceneTest : public objtest::ObjectSceneTest {
protected:
  void TearDown() override {
    if (kv::KvuPopups* p = popups())
      for (auto type : recorded_) p->popups.erase(type);
    for (PopupRecorder* r : recorders_)
      if (!r->isDestroyed()) engine::DestroyImmediate(&r->gameObject());
    recorded_.clear();
    recorders_.clear();
    ObjectSceneTest::TearDown();
  }

  kv::KvuPopups* popups() {
    kv::KvuUIPresenter* ui = presenter() ? presenter()->parts.ui : nullptr;
    return ui ? ui->popups : nullptr;
  }

  // A recorder registered under the type in the world's popup layer.
  PopupRecorder* Record(kv::KvuPopupType type) {
    auto* go = engine::GameObject::Create("Recorder");
    auto* r = go->AddComponent<PopupRecorder>();
    popups()->popups[type] = r;
    recorded_.push_back(type);
    recorders_.push_back(r);
    return r;
  }

  // Every enemy of the area dies, as the hero's attack would make it, one after another.
  void KillEnemies() {
    kv::KvArea* area = world()->area();
    while (!area->enemies.empty()) {
      area->enemies.begin()->second->Kill();
      runner.RunUntil([&] { return area->enemies.empty() || !area->enemies.begin()->second->IsDead(); }, 60);
    }
  }

  // An object with its value text, announced as the builder's spawns are; before it is added, ready
  // (for example) makes it the world's last gate.
  kv::KvObject* PlaceWith(int code, kv::KvVec at, std::optional<std::string> value,
                          const std::function<void(kv::KvObject*)>& ready = {}) {
    auto* service = kv::BeanContainer::GetBean<kv::KvObjectService>();
    kv::KvArea* area = world()->area();
    auto obj = std::make_shared<kv::KvObject>(service->NewObject(area->key(), code, at));
    obj->dao->value = std::move(value);
    obj->Boot(*world());
    kv::KvObject* raw = obj.get();
    if (ready) ready(raw);
    area->AddObject(std::move(obj), true);
    return raw;
  }

  kv::KvBuilding* Building(int code, kv::KvVec at) {
    kv::KvArea* area = world()->area();
    if (kv::KvBuilding* b = area->GetBuildingByCode(code)) return b;
    auto* service = kv::BeanContainer::GetBean<kv::KvBuildingService>();
    auto b = std::make_shared<kv::KvBuilding>(service->NewBuilding(area->key(), code, at));
    b->Boot(*world());
    kv::KvBuilding* raw = b.get();
    area->AddBuilding(std::move(b), true);
    return raw;
  }

  kv::KvMaterialService* materials() { return kv::BeanContainer::GetBean<kv::KvMaterialService>(); }

  // A spot beside the hero where a one-cell body stands clear: its cell and the cells round it are
  // free of other units, and the hero can walk to every side of it. Near the hero first.
  kv::KvVec Beside(kv::KvVec offset) {
    kv::KvArea* area = world()->area();
    const kv::KvVec h = hero()->pos();
    auto reachable = [&](kv::KvVec p) {
      engine::NavMeshPath path;
      if (!engine::NavMesh::CalculatePath({h.x, h.y}, {p.x, p.y}, -1, path) ||
          path.status != engine::NavPathStatus::Complete || path.corners.empty())
        return false;
      const engine::Vec2 end = path.corners.back();
      return (end.x - p.x) * (end.x - p.x) + (end.y - p.y) * (end.y - p.y) < 0.01f;
    };
    auto clear = [&](kv::KvVec c) {
      for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy)
          if (area->GetOccupant({static_cast<int>(std::floor(c.x)) + dx, static_cast<int>(std::floor(c.y)) + dy}))
            return false;
      for (kv::KvVec side : {kv::KvVec{0, -1.2f}, kv::KvVec{0, 1.2f}, kv::KvVec{-1.2f, 0}, kv::KvVec{1.2f, 0}})
        if (!reachable(c.Add(side))) return false;
      return true;
    };
    const float want = std::max(1.5f, offset.Len());
    for (float r = want; r < want + 6; r += 0.5f)
      for (int k = 0; k < 16; ++k) {
        const float a = static_cast<float>(k) * 3.14159265f / 8;
        const kv::KvVec c{std::floor(h.x + r * std::cos(a)) + 0.5f, std::floor(h.y + r * std::sin(a)) + 0.5f};
        if (clear(c)) return c;
      }
    ADD_FAILURE() << "no clear spot near the hero";
    return h.Add(offset);
  }

  template <class Dc>
  Dc* DecoratorOf(kv::KvUnit* unit) {
    auto* core = unit ? dynamic_cast<kv::KvUnitActorCore*>(unit->core()) : nullptr;
    if (!core) return nullptr;
    for (kv::KvUnitCoreDecorator* d : core->decorators)
      if (auto* typed = dynamic_cast<Dc*>(d)) return typed;
    return nullptr;
  }

private:
  std::vector<kv::KvuPopupType> recorded_;
  std::vector<PopupRecorder*> recorders_;
};

}  // namespace decortest
