// The world scene's interface presenter: the layers of the base, the popup layer with its registry and
// the alert layer with its registry and the craft alert. The world itself is booted beside it.
#pragma once
#include "ui/base/UIPresenterBase.h"

namespace kv {

class KvuAlerts;
class KvuCraftAlert;
class KvuPopups;

class WorldUIPresenter : public UIPresenterBase {
public:
  bool started() const { return started_; }

  KvuPopups* kvuPopups = nullptr;
  KvuAlerts* kvuAlerts = nullptr;
  // Driven by the craft popup, not registered with the alerts.
  KvuCraftAlert* craftAlert = nullptr;
  // Shown only in development builds.
  engine::GameObject* devMessage = nullptr;
  // True while the quit alert is open: the back key is ignored then.
  bool hasQuitAlert = false;

protected:
  void Start() override;
  void Update() override;

private:
  static engine::Task<void> QuitAlert(engine::Weak<WorldUIPresenter> self);

  bool started_ = false;
};

}  // namespace kv
