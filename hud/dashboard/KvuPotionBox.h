// The potion column of a dungeon run: one icon per potion of the battle book, top down 80 units
// apart, and one more for an unspent bonus life (the stand-in potion 453). It sits below the
// minimap, or at the top when the area shows none. Tapping a potion pauses the world and tells what
// it heals.
#pragma once
#include <string>
#include <vector>

#include "foundation/scene/pool/GoItem.h"
#include "foundation/scene/pool/GoPooler.h"
#include "hud/dashboard/KvuWorldWidget.h"
#include "model/player/KvPlayerDAO.h"
#include "engine/ui/RectTransform.h"
#include "foundation/strings/StringBundleService.h"
#include "presentation/effect/KvSpritePooler.h"
#include "model/area/KvAreaService.h"

namespace engine {
class Canvas;
class Image;
}  // namespace engine

namespace kv {

class KvuAlerts;
class KvuPotionBox;

class KvuPotionItem : public GoItem {
public:
  engine::Image* icon = nullptr;
  KvPotion potion;
  KvuPotionBox* box = nullptr;

  engine::RectTransform* rt() const { return engine::RectOf(*this); }
  void Display(const KvPotion& potion, engine::Vec2 at);
  void OnClickPotion();
  // The alert's text: what the potion (or the bonus life) heals.
  std::string Description() const;

private:
  static engine::Routine Tell(engine::Weak<KvuPotionItem> self);
};

class KvuPotionBox : public KvuWorldWidget {
public:
  static constexpr int kBonusLifePotion = 453;
  static constexpr int kPotionSkill = 57;
  static constexpr float kSpacing = 80;
  static constexpr float kBonusLifeDelay = 0.1f;
  static constexpr engine::Vec2 kBelowMinimap{-20, -180};
  static constexpr engine::Vec2 kTop{-20, -15};

  LazyWired<GoPooler> goPooler{this};
  LazyWired<KvAreaService> areaService{this};
  LazyWired<KvSpritePooler> spritePooler{this};
  LazyWired<StringBundleService> strings{this};

  std::string itemTemplate;
  engine::Canvas* canvas = nullptr;
  KvuAlerts* alerts = nullptr;
  std::vector<KvuPotionItem*> items;

  engine::RectTransform* rt() const { return engine::RectOf(*this); }
  void Boot(World& world);
  // Redraws on the next frame (several requests in one frame draw once).
  void Refresh();
  void RefreshNow();

private:
  static engine::Routine RefreshLater(engine::Weak<KvuPotionBox> self, int frames, float seconds);
  engine::RoutineHandle refreshRoutine;
};

}  // namespace kv
