// The world scene's presenter. Until the world itself boots here, the scene only hosts the user
// interface: the popup layer with its registry, the alert registry, and the layers of the base.
#pragma once
#include "ui/base/UIPresenterBase.h"

namespace kv {

class KvuAlerts;
class KvuPopups;

class WorldUIPresenter : public UIPresenterBase {
public:
  bool started() const { return started_; }

  KvuPopups* kvuPopups = nullptr;
  KvuAlerts* kvuAlerts = nullptr;

protected:
  void Start() override;

private:
  bool started_ = false;
};

}  // namespace kv
