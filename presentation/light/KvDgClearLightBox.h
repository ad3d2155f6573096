// The dungeon-clear light show: a bell and a set of lights that fade in and drift at the top-left of
// the view once the current dungeon area has no living enemy. Hidden at every area start; checked
// when booted and 0.25 s after the last of a run of enemy deaths.
#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/sound/SoundService.h"
#include "model/world/WorldService.h"
#include "presentation/light/KvDgClearLight.h"
#include "presentation/light/KvICameraBase.h"

namespace kv {

class KvDgClearLightBox : public engine::Component, public WiredObject {
public:
  static constexpr float kRefreshDelay = 0.25f;
  static constexpr float kBellVolume = 0.5f;
  static constexpr const char* kBell = "bell";

  // body holds the lights; they are collected when the component is added (only once the
  // application is ready).
  explicit KvDgClearLightBox(engine::Transform* body) : body_(body) {}

  LazyWired<WorldService> worldService{this};
  LazyWired<SoundService> soundService{this};
  // The game camera, set by its owner; while unset the body keeps its place.
  KvICameraBase* camera = nullptr;

  void Boot(World* world);
  void Show();
  void Hide();

  engine::Transform* body() const { return body_; }
  const std::vector<KvDgClearLight*>& lights() const { return lights_; }
  World* world() const { return world_; }
  float refreshRemain() const { return refreshRemain_; }
  bool isShown() const { return isShown_; }

protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

private:
  void Refresh();
  void Unsubscribe();

  engine::Transform* body_ = nullptr;
  std::vector<KvDgClearLight*> lights_;
  World* world_ = nullptr;
  float refreshRemain_ = 0;
  bool isShown_ = false;
};

}  // namespace kv
