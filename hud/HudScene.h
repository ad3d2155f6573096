// The HUD in the world scene: the dashboard with its widgets, the unit gauges and the pooled templates
// they take (potion icons, minimap tags, life bars, work gauges, stat cells). Registered once, after the
// world scene and the units' behaviour.
#pragma once

namespace engine {
class Transform;
}

namespace kv {

class KvuDashboard;
class KvuTutorialMessage;
class KvuUIPresenter;
class KvuUnitGaugePresenter;
class KvCamera;

namespace hud {
// Template paths of the HUD's pooled objects.
inline constexpr const char* kPotionItem = "UI/Hud/PotionItem";
inline constexpr const char* kHeroTag = "UI/Hud/MinimapHeroTag";
inline constexpr const char* kEnemyTag = "UI/Hud/MinimapEnemyTag";
inline constexpr const char* kObjectTag = "UI/Hud/MinimapObjectTag";
inline constexpr const char* kEnemyBar = "UI/Hud/UnitHpGauge";
inline constexpr const char* kBossBar = "UI/Hud/BossHpGauge";
inline constexpr const char* kHeroBar = "UI/Hud/HeroHpGauge";
inline constexpr const char* kWorkGauge = "UI/Hud/BuildingWorkGauge";
inline constexpr const char* kStatCell = "UI/Hud/CommonStatCell";
inline constexpr const char* kSheet = "Art/UI/Hud";
}  // namespace hud

struct KvuHudParts {
  KvuDashboard* dashboard = nullptr;
  KvuUnitGaugePresenter* gauges = nullptr;
  KvuTutorialMessage* tutorialMessage = nullptr;
};

// Registers the templates (idempotent: tests clear the registry).
void RegisterHudTemplates();
// Builds the HUD under the layer (before its popups) and hands it to the interface presenter.
KvuHudParts BuildHud(engine::Transform* layer, KvuUIPresenter* ui, KvCamera* camera);
void RegisterHudScenes();

}  // namespace kv
