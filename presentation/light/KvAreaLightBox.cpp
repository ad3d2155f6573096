#include "presentation/light/KvAreaLightBox.h"

#include <algorithm>

#include "areagen/block/BlockProfileLoader.h"
#include "areagen/profile/KvAreaProfile.h"
#include "engine/core/Time.h"
#include "engine/render/Light2D.h"
#include "foundation/core/Log.h"
#include "foundation/math/KvTime.h"
#include "foundation/scene/ease/Ease.h"
#include "model/context/KvISharedRes.h"
#include "model/hero/KvHero.h"

namespace kv {

namespace {
// An area without light settings is lit by the block's defaults.
const KvPpLight& DefaultLight() {
  static const KvPpLight light;
  return light;
}
}  // namespace

const KvPpLight& KvAreaLightBox::litSetting() const { return litSetting_ ? *litSetting_ : DefaultLight(); }

engine::Color KvAreaLightBox::ColorOfHour(const KvPpLight& light, int hour) {
  if (KvTime::IsDawn(hour)) return light.lightDawn.value();
  if (KvTime::IsSunset(hour)) return light.lightSunset.value();
  if (KvTime::IsNight(hour)) return light.lightNight.value();
  return light.lightDay.value();
}

engine::Color KvAreaLightBox::ScaleValue(engine::Color c, float scale) {
  // Scaling the HSV value keeps hue and saturation, which is the same as scaling r, g and b alike.
  return {c.r * scale, c.g * scale, c.b * scale, 1};
}

void KvAreaLightBox::Awake() { instance_ = this; }

void KvAreaLightBox::OnDestroy() {
  RemoveSettingHandler();
  if (instance_ == this) instance_ = nullptr;
}

void KvAreaLightBox::Boot(KvArea& area) {
  BeanContainer::LazyDI(this);
  area_ = &area;

  litSetting_ = nullptr;
  paintProfile_.reset();
  auto profile = areaService ? std::dynamic_pointer_cast<const KvAreaProfile>(areaService->GetAreaProfile(area.key()))
                             : nullptr;
  const KvApPainters* painters = profile ? profile->GetBlock<KvApPainters>() : nullptr;
  if (!painters) {
    log::error("no painter");
  } else {
    const auto& list = painters->profiles.value();
    const int index = area.dao ? area.dao->painterIndex : 0;
    // A stale record must not read past the list.
    if (index < 0 || index >= static_cast<int>(list.size())) {
      log::error("no painter ", index);
    } else {
      paintProfile_ = BlockProfileLoader::LoadRef(list[static_cast<size_t>(index)].profile);
      litSetting_ = paintProfile_ ? paintProfile_->GetBlock<KvPpLight>() : nullptr;
    }
  }

  RefreshLight();
  if (auto* cam = mainCam.Get()) cam->backgroundColor = camColor();

  // One subscription per box, however many areas it lights: a handler per boot would pile up and
  // outlive the box.
  RemoveSettingHandler();
  if (settingService) {
    auto self = WeakSelf<KvAreaLightBox>();
    settingHandler_ = settingService->AddSettingUpdate([self](Setting& s) {
      if (auto* box = self.Get()) box->OnSettingUpdate(s);
    });
    settingHandlerOwner_ = settingService.get();
  }
}

void KvAreaLightBox::RemoveSettingHandler() {
  if (!settingHandler_) return;
  // The beans may be gone (or made anew) by the time the scene ends.
  if (BeanContainer::GetBean<SettingService>() == settingHandlerOwner_ && settingHandlerOwner_)
    settingHandlerOwner_->RemoveSettingUpdate(settingHandler_);
  settingHandler_ = 0;
  settingHandlerOwner_ = nullptr;
}

void KvAreaLightBox::OnSettingUpdate(Setting&) { RefreshLight(); }

void KvAreaLightBox::RefreshLight() {
  if (settingService) engine::Lighting2D::enabled = settingService->value().shadowEffect;
  KvISharedRes* ws = area_ ? area_->ws : nullptr;
  ResetLight(ws ? ws->time().hour : kPreviewHour, false);
}

void KvAreaLightBox::ResetLight(int hour, bool easing) {
  engine::Color color = ColorOfHour(litSetting(), hour);
  KvISharedRes* ws = area_ ? area_->ws : nullptr;
  KvHero* hero = ws ? ws->hero() : nullptr;
  if (hero && hero->IsDead()) color = ScaleValue(color, kDeadValueScale);
  SetLightColor(color, easing ? kEaseSeconds : 0);
}

void KvAreaLightBox::SetLightColor(engine::Color color, float duration) {
  lightColor_ = color;
  colorRoutine_.Stop();
  if (duration > 0) {
    colorRoutine_ = StartRoutine(EaseAmbient(WeakSelf<KvAreaLightBox>(), engine::Lighting2D::ambientColor, color, duration));
  } else {
    engine::Lighting2D::ambientColor = color;
  }
  onLightColor.Fire(color, duration);
}

engine::Routine KvAreaLightBox::EaseAmbient(engine::Weak<KvAreaLightBox> self, engine::Color from, engine::Color to,
                                            float duration) {
  // A float timer needs a little slack or it ends a frame late.
  constexpr float kSlack = 1e-4f;
  float elapsed = 0;
  for (;;) {
    // The first step comes with the next frame: the map starts from where it was.
    co_await engine::WaitFrames{1};
    if (!self) co_return;
    elapsed += engine::Time::deltaTime();
    const float t = std::clamp((elapsed + kSlack) / duration, 0.0f, 1.0f);
    engine::Lighting2D::ambientColor = {Ease::easeInOutQuad(from.r, to.r, t), Ease::easeInOutQuad(from.g, to.g, t),
                                        Ease::easeInOutQuad(from.b, to.b, t), Ease::easeInOutQuad(from.a, to.a, t)};
    if (t >= 1) co_return;
  }
}

}  // namespace kv
