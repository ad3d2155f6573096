// The loading effect before a scene switch: fades in, holds, fades out (about 1.75 s in all).
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Task.h"
#include "ui/popup/IPopupPanel.h"

namespace kv {

class SceneTransitionEffect : public engine::Component, public BlackPanelObserver {
public:
  engine::Task<void> Display();
  engine::Task<void> Hide();

  void OnClickBlackPanel() override {}
  void OnAndroidBack() override {}
  float QueryBlackPanelAlpha() override { return 0.8f; }
  engine::CanvasGroup* QueryBlackTargetPanel() override { return cg; }

  engine::Canvas* canvas = nullptr;
  engine::CanvasGroup* cg = nullptr;

protected:
  void Awake() override;
};

}  // namespace kv
