// The village editing modes as the world scene holds them: building placement and tile laying, each
// with its selection layer (over the painted tiles), its marks and its panel on the HUD layer; the
// area presenter boots both. The floor codes buildings may stand on are the village's grass (1),
// plaza (3) and laid tiles (4).
#pragma once

namespace engine {
class Transform;
}

namespace kv {

class KvAreaPresenter;
class KvArchitect;
class KvIPointerInput;
class KvTileWork;

inline constexpr const char* kSelectionSheet = "Art/Village/Selection";

struct KvVillageEdit {
  KvArchitect* architect = nullptr;
  KvTileWork* tileWork = nullptr;
};

KvVillageEdit BuildVillageEdit(KvAreaPresenter* area, engine::Transform* worldRoot, engine::Transform* hudLayer);
// The pointer input both modes listen to while shown.
void SetVillageInput(KvAreaPresenter* area, KvIPointerInput* input);

}  // namespace kv
