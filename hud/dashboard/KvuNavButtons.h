// The buttons of the two navigation bars and the bag gauge. Each shows or hides itself and its alert
// icon from the world's state and refreshes on the topics that change it.
#pragma once
#include "hud/dashboard/KvuWorldWidget.h"
#include "model/rules/RuleService.h"
#include "model/hero/KvHeroService.h"
#include "model/history/KvHistoryService.h"
#include "model/material/KvMaterialService.h"
#include "model/building/KvBuildingService.h"

namespace engine {
class GameObject;
class Slider;
class Text;
}  // namespace engine

namespace kv {


// Village: visible once unlock 1 is owned; alerts while some unlocked building can be paid and built.
class KvuBuildButton : public KvuWorldWidget {
public:
  LazyWired<RuleService> ruleService{this};
  LazyWired<KvMaterialService> materialService{this};
  LazyWired<KvBuildingService> buildingService{this};
  engine::GameObject* alertIcon = nullptr;
  void Boot(World& world);
  void Refresh();
};

// Village: visible while the chest holds deck material.
class KvuDeckButton : public KvuWorldWidget {
public:
  static constexpr int kDeckMaterial = 14;
  LazyWired<KvMaterialService> materialService{this};
  void Boot(World& world);
  void Refresh();
};

// Village: visible once the second guide book was read; alerts while points and locked rows remain.
class KvuUnlockButton : public KvuWorldWidget {
public:
  LazyWired<RuleService> ruleService{this};
  LazyWired<KvHistoryService> historyService{this};
  engine::GameObject* alertIcon = nullptr;
  void Boot(World& world);
  void Refresh();
};

// Dungeon: the hero's experience (stepped; 0 at the top level) and the new-item alert; hidden in the gym.
class KvuHeroButton : public KvuWorldWidget {
public:
  LazyWired<RuleService> ruleService{this};
  engine::Slider* expGauge = nullptr;
  engine::GameObject* alertIcon = nullptr;
  void Boot(World& world);
  void RefreshVisibility();
  void Refresh();
  // The experience slider's value for a level and its experience.
  static float ExpValue(const RuleService& rules, int level, int exp);
};

// Dungeon: shown while new skills wait to be chosen (not in the gym), with their count from 2 on.
class KvuSkillButton : public KvuWorldWidget {
public:
  LazyWired<KvHeroService> heroService{this};
  engine::Text* remainText = nullptr;
  void Boot(World& world);
  void Refresh();
};

// Dungeon: how full the bag is, stepped, and "F" when it is full.
class KvuBagInfo : public KvuWorldWidget {
public:
  LazyWired<KvMaterialService> materialService{this};
  engine::Text* amountText = nullptr;
  engine::Slider* expGauge = nullptr;
  void Boot(World& world);
  void Refresh();
};

}  // namespace kv
