// Shows the world's alerts (the fall-back to the village after a failed area change) as an Ok box on
// the current scene's interface; nothing when no scene presenter is up.
#pragma once
#include "foundation/core/BeanContainer.h"
#include "model/world/World.h"

namespace kv {

class KvWorldAlertBox : public Bean, public KvIWorldAlert {
  KV_BEAN_CLASS(KvWorldAlertBox)

public:
  void ShowAlert(const std::string& text) override;
};

}  // namespace kv
