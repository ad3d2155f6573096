// The world scene's spine, for now: once the application is ready it boots the world (WorldService
// chooses or makes it and the machine ticks it), boots the heads-up display and announces the end of
// boot; and it saves at the game's save points: the frame after every area start, on application
// pause and quit (account, then world), and when the scene goes (world, then account).
#pragma once
#include "engine/core/GameObject.h"
#include "foundation/core/BeanContainer.h"
#include "model/world/WorldService.h"

namespace kv {

class KvAreaPresenter;
class KvCamera;
class KvuMaterialAlert;
class KvuUIPresenter;

class WorldPresenter : public engine::Component, public WiredObject {
public:
  LazyWired<WorldService> worldService{this};

  World* world() const;
  bool booted() const { return booted_; }

  // Booted first of the presenters, with the world.
  KvAreaPresenter* areaPresenter = nullptr;
  KvCamera* mainCam = nullptr;
  KvuUIPresenter* ui = nullptr;
  // For the ground-material announcements.
  KvuMaterialAlert* materialAlert = nullptr;

protected:
  void Start() override;
  void OnDestroy() override;

private:
  static engine::Routine BootNextFrame(engine::Weak<WorldPresenter> self);
  void Boot();
  void OnAreaStart();
  static engine::Routine SaveNextFrame(engine::Weak<WorldPresenter> self);
  static engine::Routine FadeInAfterBoot(engine::Weak<WorldPresenter> self);
  WorldService* LiveService() const;

  bool booted_ = false;
  World* world_ = nullptr;
  int pauseListener_ = 0;
  int quitListener_ = 0;
};

}  // namespace kv
