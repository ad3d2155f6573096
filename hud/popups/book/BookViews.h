// Builds the blueprint popup and the three guide books into the world's popup layer.
#pragma once

namespace kv {

class KvuAlerts;
class KvuPopups;
class KvuBlueprintPopup;
class KvuBookPopup;

struct BookViews {
  KvuBlueprintPopup* blueprint = nullptr;
  KvuBookPopup* books[3] = {nullptr, nullptr, nullptr};
};

// Adds them as children of the popup layer (register them afterwards).
BookViews BuildBookViews(KvuPopups* popups, KvuAlerts* alerts);

}  // namespace kv
