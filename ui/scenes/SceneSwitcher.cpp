/*
 * Applies the graphic quality as a resolution scale between two one-frame waits and then loads the
 * next scene, so the scale is set before that scene is built.
 */
#include "ui/scenes/SceneSwitcher.h"

#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/setting/SettingService.h"
#include "ui/base/UIPresenterBase.h"

namespace kv {

float SceneSwitcher::ResolutionScaleFor(int quality) {
  switch (static_cast<SettingGraphicQuality>(quality)) {
    case SettingGraphicQuality::Low: return 5.f / 11.f;
    case SettingGraphicQuality::Good: return 8.f / 11.f;
    default: return 1;
  }
}

// Without the settings bean or a current application, the former scale stays.
void SceneSwitcher::UpdateDPI() {
  auto* settings = BeanContainer::GetBean<SettingService>();
  auto* app = engine::Application::Current();
  if (settings && app) app->resolutionScale = ResolutionScaleFor(static_cast<int>(settings->value().graphicQuality));
}

void SceneSwitcher::Start() { StartRoutine(SwitchLoop()); }

engine::Routine SceneSwitcher::SwitchLoop() {
  co_await engine::WaitFrames{1};
  UpdateDPI();
  co_await engine::WaitFrames{1};
  // Asked for only after both waits, so a change to the scene history in the meantime still
  // counts.
  engine::SceneManager::LoadScene(SceneName(UIPresenterBase::GetNextScene()));
}

}  // namespace kv
