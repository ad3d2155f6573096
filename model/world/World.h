// The one running game world: hero, current area, bus, generator and clock; ticked once per
// rendered frame by the world machine. Units see it as KvISharedRes.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/core/BeanContainer.h"
#include "foundation/events/KvEventBus.h"
#include "foundation/math/KvRandom.h"
#include "foundation/math/KvTime.h"
#include "model/area/KvArea.h"
#include "model/area/KvAreaService.h"
#include "model/artifact/KvArtifactService.h"
#include "model/material/KvMaterialService.h"
#include "model/rules/RuleService.h"
#include "model/context/KvDataService.h"
#include "model/context/KvISharedRes.h"
#include "model/hero/KvHero.h"
#include "model/hero/KvHeroService.h"
#include "model/hero/KvIHeroWorldView.h"
#include "model/history/KvHistoryService.h"
#include "model/pet/KvPet.h"
#include "model/pet/KvPetService.h"
#include "model/player/KvPlayerService.h"
#include "model/world/WorldDAO.h"

namespace kv {

// Shows the village-fallback alert on the current scene's interface; the UI implements it.
class KvIWorldAlert {
public:
  virtual ~KvIWorldAlert() = default;
  virtual void ShowAlert(const std::string& text) = 0;
};

// Records analytics events; the analytics service implements it.
class KvIWorldAnalytics {
public:
  virtual ~KvIWorldAnalytics() = default;
  virtual void LogEvent(const std::string& key, const std::string& subKey, const std::string& subValue) = 0;
};

class World : public WiredObject, public KvISharedRes, public KvICurrentAreaView {
public:
  static constexpr float kAreaChangeDelay = 0.25f;
  static constexpr float kSleepDelay = 1.5f;
  static constexpr float kPausedTimeScale = 0.001f;
  static constexpr const char* kFallbackAlert = "There is some problem, back to village";

  LazyWired<KvHeroService> heroService{this};
  LazyWired<KvPetService> petService{this};
  LazyWired<KvPlayerService> playerService{this};
  LazyWired<KvAreaService> areaService{this};
  LazyWired<std::vector<KvDataService*>> dataServices{this};
  LazyWired<KvHistoryService> historyService{this};
  LazyWired<KvMaterialService> materialService{this};
  LazyWired<KvArtifactService> artifactService{this};
  LazyWired<RuleService> ruleService{this};
  LazyWired<std::vector<KvIWorldAlert*>> alerts{this};
  LazyWired<std::vector<KvIWorldAnalytics*>> analytics{this};

  std::shared_ptr<WorldDAO> dao;
  WorldState worldState = WorldState::Play;
  std::optional<KvAreaEntrance> nextArea;
  std::unique_ptr<KvEventBus> bus;
  KvRandom rand;
  KvTime clock{720};
  std::unique_ptr<KvHero> heroModel;
  // In the order they were added.
  std::vector<std::unique_ptr<KvPet>> pets;
  std::unique_ptr<KvArea> currentArea;
  KvUnit* lastGate = nullptr;
  KvWorldTickHelper* helper = nullptr;
  float remainToNextArea = 0;
  float remainToSleep = 0;
  bool scriptPlaying = false;

  explicit World(std::shared_ptr<WorldDAO> dao);
  ~World() override;

  void Boot(KvWorldTickHelper* tickHelper);
  void OnTick(float dt, float unscaledDeltaTime);
  void SetState(WorldState state);
  void ChangeArea(const KvAreaEntrance& entrance);
  bool IsMovingArea() const { return nextArea.has_value(); }
  void BringHeroBack();
  void Sleep();
  // Splits the bag into the battle book's kept and lost materials (a share only when the hero died).
  void EvaluateBattle();
  void SetScriptPlaying(bool playing) { scriptPlaying = playing; }
  // The pet joins the hero: it is the hero's from now on (owner 1), with stats refreshed.
  void AddPet(std::unique_ptr<KvPet> pet);
  void ForceSetArea(std::unique_ptr<KvArea> area) { currentArea = std::move(area); }

  const KvAreaKey& activeArea() const { return dao->activeArea; }

  // KvISharedRes
  WorldState state() const override { return worldState; }
  KvEventBus& eventBus() override { return *bus; }
  KvRandom& random() override { return rand; }
  KvTime& time() override { return clock; }
  KvHero* hero() override { return heroModel.get(); }
  KvArea* area() override { return currentArea.get(); }
  KvPlayerDAO* player() override;
  KvWorldTickHelper* tickHelper() override { return helper; }
  KvGameMode mode() const override { return dao->mode; }
  bool isScriptPlaying() const override { return scriptPlaying; }

  // KvICurrentAreaView
  std::optional<KvAreaKey> currentAreaKey() const override;
  bool HasBossEnemy() const override;

private:
  void ReadyPlayer();
  bool ReadyHero();
  void ReadyPet();
  void SafeSetArea(KvAreaKey key, KvAreaEntranceMethod method);
  void SetArea(KvAreaKey key, KvAreaEntranceMethod method);
  void ReadyArea(const KvAreaKey& from, const KvAreaKey& to);
  KvVec WrapHeroPosition() const;
  void WrapUpBattle();
  void WakeUp();
  void OnHeroDead();
  void OnEnemyDead(KvEnemy* enemy);
};

}  // namespace kv
