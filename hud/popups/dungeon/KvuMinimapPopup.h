// The dashboard's minimap enlarged five times, with live markers for the hero, the enemies and the
// notable objects of the current area; markers are made on each display and follow their units.
#pragma once
#include <string>
#include <unordered_map>

#include "foundation/core/BeanContainer.h"
#include "foundation/scene/pool/GoPooler.h"
#include "model/unit/KvUnitType.h"
#include "ui/popup/KvuPopupType.h"
#include "ui/popup/PopupBase.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace kv {

class KvUnit;
class KvuMinimapTag;

class KvuMinimapPopup : public PopupBaseBP, public WiredObject {
public:
  static constexpr float kScale = 5;
  static constexpr float kTraceInterval = 0.1f;

  LazyWired<GoPooler> goPooler{this};
  engine::Image* origin = nullptr;
  engine::Image* minimap = nullptr;
  engine::RectTransform* anchor = nullptr;
  engine::RectTransform *heroBox = nullptr, *enemyBox = nullptr, *objectBox = nullptr;
  std::string heroTag, enemyTag, objectTag;
  std::unordered_map<KvUnitKey, GoItemRef<KvuMinimapTag>> tags;
  engine::RoutineHandle traceRoutine;

  int GetKey() override { return static_cast<int>(KvuPopupType::Minimap); }
  void OnDisplay(const std::any& param) override;
  void OnHide() override;
  std::unique_ptr<PopupPanelEaser> GetPopupEaser() override;
  void RefreshUI();
  static engine::Vec2 UnitPosInMinimap(const KvUnit& unit);
  void TraceOnce();

private:
  void AddTag(const KvUnit& unit, const std::string& path, engine::RectTransform* box);
  void ClearTags();
  static engine::Routine TraceAll(engine::Weak<KvuMinimapPopup> self);
};

KvuMinimapPopup* BuildMinimapPopup(engine::Transform* layer, engine::Image* origin);

}  // namespace kv
