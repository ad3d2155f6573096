// Builds the unlock board, its information popup, the page locks and the unlock effect into the world's
// popup layer, with the pooled cell, prerequisite and circle templates they take.
#pragma once
#include "engine/core/Math.h"

namespace engine {
class Transform;
}

namespace kv {

class KvuPopups;
class KvuUnlockPopup;
class KvuUnlockInfoPopup;

namespace unlockui {
inline constexpr const char* kCell = "UI/Unlock/Cell";
inline constexpr const char* kRequiredItem = "UI/Unlock/RequiredItem";
inline constexpr const char* kCircle = "UI/Unlock/Circle";
inline constexpr const char* kSheet = "Art/UI/Unlock";
}  // namespace unlockui

struct UnlockViews {
  KvuUnlockPopup* board = nullptr;
  KvuUnlockInfoPopup* info = nullptr;
};

void RegisterUnlockTemplates();
// Adds the board and the information popup as children of the popup layer (register them afterwards).
UnlockViews BuildUnlockViews(KvuPopups* popups);
// Adds the unlock, blueprint and book popups to every world scene.
void RegisterUnlockPopups();

}  // namespace kv
