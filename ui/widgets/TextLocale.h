// Puts the localised string of a key into the text beside it; RefreshAll re-reads every live one once
// the string bundles are loaded. Created before the application is ready, it stays out of the set.
#pragma once
#include <set>
#include <string>

#include "engine/core/GameObject.h"

namespace kv {

class TextLocale : public engine::Component {
public:
  std::string key;

  void Refresh();
  static void RefreshAll();
  static size_t liveCount() { return textLocales().size(); }

protected:
  void Awake() override;
  void OnDestroy() override;

private:
  static std::set<TextLocale*>& textLocales();
};

}  // namespace kv
