// Lights the current area by the hour of the game clock: the paint profile's light block gives the
// ambient darkness colour of the light map (dawn, day, sunset, night; darker while the hero is
// dead) and the camera's background; every change is announced to the actors that tint themselves.
//
// The light map is engine::Lighting2D (one per process): `ambientColor` is its darkness colour and
// `enabled` switches it. The owner (the area presenter) sets `mainCam` and calls Boot for every area
// and ResetLight (hour, true) on hour changes, hero death and return, and waking up.
#pragma once
#include <memory>

#include "areagen/paint/KvPaintProfile.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/events/EventBusTopic.h"
#include "foundation/setting/SettingService.h"
#include "model/area/KvArea.h"
#include "model/area/KvAreaService.h"

namespace kv {

// (colour, duration in s): the new light colour and the time it is eased over (0 = at once).
using EventLightColorSet = EventBusTopic<engine::Color, float>;

class KvAreaLightBox : public engine::Component, public WiredObject {
public:
  static constexpr float kEaseSeconds = 2.0f;
  // Hour of an area outside any world (the preview scene).
  static constexpr int kPreviewHour = 9;
  static constexpr float kDeadValueScale = 0.25f;

  // The light box created last; none once it is destroyed.
  static KvAreaLightBox* instance() { return instance_; }

  LazyWired<SettingService> settingService{this};
  LazyWired<KvAreaService> areaService{this};
  // Stands in for the game camera until it exists; its background is set at each Boot.
  engine::Weak<engine::Camera> mainCam;
  EventLightColorSet onLightColor;

  void Boot(KvArea& area);
  void ResetLight(int hour, bool easing);

  engine::Color lightColor() const { return lightColor_; }
  engine::Color camColor() const { return litSetting().cam.value(); }
  float exposureCompensation() const { return litSetting().exposureCompensation.value(); }
  // The area's light block; the block's defaults (unlit, black background) when it has none.
  const KvPpLight& litSetting() const;
  KvArea* area() const { return area_; }

  // Colour of the hour: dawn 4-6, sunset 19-21, night 22-3, day otherwise.
  static engine::Color ColorOfHour(const KvPpLight& light, int hour);
  // The colour with its HSV value scaled and full alpha.
  static engine::Color ScaleValue(engine::Color c, float scale);

protected:
  void Awake() override;
  void OnDestroy() override;

private:
  void RefreshLight();
  void SetLightColor(engine::Color color, float duration);
  void OnSettingUpdate(Setting& setting);
  void RemoveSettingHandler();
  static engine::Routine EaseAmbient(engine::Weak<KvAreaLightBox> self, engine::Color from, engine::Color to,
                                     float duration);

  static inline KvAreaLightBox* instance_ = nullptr;
  KvArea* area_ = nullptr;
  std::shared_ptr<const KvPaintProfile> paintProfile_;
  const KvPpLight* litSetting_ = nullptr;
  engine::Color lightColor_ = engine::Color::White();
  engine::RoutineHandle colorRoutine_;
  // The one settings subscription of this box, and the service it was made on.
  int settingHandler_ = 0;
  SettingService* settingHandlerOwner_ = nullptr;
};

}  // namespace kv
