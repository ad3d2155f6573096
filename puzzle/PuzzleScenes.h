// The tube puzzle in the world scene: its popups under the world's popup layer and the templates of
// its tube and liquid views.
#pragma once

namespace engine {
class Transform;
}

namespace kv {

class KvuAlerts;
class KvuPopups;
class PzuTubePopup;
class PzuTubeClearPopup;

struct PuzzlePopups {
  PzuTubePopup* tube = nullptr;
  PzuTubeClearPopup* clear = nullptr;
};

void RegisterPuzzleTemplates();
// Builds both popups under the popup layer and registers them with it.
PuzzlePopups BuildPuzzlePopups(KvuPopups* popups, KvuAlerts* alerts);
void RegisterPuzzleScenes();

}  // namespace kv
