// What the body decorators share: the world and the parts of the world scene they reach (popups,
// alerts, the cut-scene player, the camera, the effect factory, the hero's controls), the action
// requests they hand the hero, texts and sounds. Every reach goes through the live world service;
// a part the scene does not hold yet is skipped with a log line, never faked.
#pragma once
#include <any>
#include <functional>
#include <string>

#include "engine/core/Routine.h"
#include "model/unit/KvUnitAction.h"
#include "presentation/effect/KvEffectType.h"
#include "ui/popup/KvuPopupType.h"

namespace engine {
struct Vec3;
}

namespace kv {

class IWorldPresenter;
class KvArea;
class KvEventBus;
class KvHero;
class KvIHeroControl;
class KvIScriptPresenter;
class KvUnit;
class KvuPopups;
class World;

namespace dc {

World* LiveWorld();
// The bus when it is still the live world's (a replaced world is gone with its bus), else none.
KvEventBus* LiveBus(KvEventBus* bus);
IWorldPresenter* Presenters();
KvArea* CurrentArea();
KvuPopups* Popups();
KvIScriptPresenter* Scripts();
KvIHeroControl* HeroControl();

// The bundle text of a key, filled; the key itself without a bundle service.
std::string Text(const std::string& key);
std::string TextWithEeGa(const std::string& key);
std::string Format(const std::string& text, const std::string& arg);

// Effect sounds of the bodies: volume 0.5, no loop, a repeat within 0.1 s dropped.
void PlaySound(const std::string& name);
void Shake(float magnitude, float duration, int waves);
void PlayEffect(KvEffectType type, engine::Vec3 position);

void OpenPopup(KvuPopupType type, std::any param = {});
// Ends when the popup closes; at once when it cannot open.
engine::Routine OpenPopupWait(KvuPopupType type, std::any param = {});
void OpenSystemAlert(const std::string& text);
void Monolog(const std::string& text);
engine::Routine MonologWait(const std::string& text);

// A walk of the hero to a unit (its gate point moved 0.5 toward the hero) or to a point.
KvUnitActionPtr WalkTo(const KvUnit& unit, float range, std::function<void()> onDone);
KvUnitActionPtr WalkToPoint(KvVec to, float range, std::function<void()> onDone);
KvUnitActionPtr Request(KvUnitActionType type, int param1 = 0, int param2 = 0, bool irrevocable = false);
void PlayAction(KvHero& hero, KvUnitActionPtr action);
void PlayActions(KvHero& hero, std::vector<KvUnitActionPtr> actions);

}  // namespace dc
}  // namespace kv
