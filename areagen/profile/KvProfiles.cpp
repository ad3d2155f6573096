/*
 * Converts between profile names, area keys and resource paths, and finds a named marker in a
 * static area by searching its room profiles in list order.
 */
#include "areagen/profile/KvAreaProfile.h"

#include "areagen/block/BlockProfileLoader.h"

namespace kv {

std::string RoomProfilePath(std::string_view name) { return std::string(kRoomProfileFolder) + std::string(name); }

std::string RoomProfileName(std::string_view path) {
  // A path without the folder prefix is returned unchanged, so a bare name passes through.
  if (path.substr(0, kRoomProfileFolder.size()) == kRoomProfileFolder) path.remove_prefix(kRoomProfileFolder.size());
  return std::string(path);
}

std::string AreaProfilePath(const KvAreaKey& key) {
  return "World/Act/Area/Act" + std::to_string(key.act) + "_" + std::to_string(key.level);
}

std::optional<KvVec> KvAreaProfile::GetMarkerPos(const std::string& markerKey, const KvBluePrint& bp) const {
  const auto* sketch = GetBlock<KvApBpSketchStatic>();
  if (!sketch) return std::nullopt;
  for (const KvRoomProfileRef& ref : sketch->option.value().profiles) {
    auto room = BlockProfileLoader::LoadRef(ref);
    const KvRpRoom* block = room ? room->GetBlock<KvRpRoom>() : nullptr;
    if (!block) continue;
    for (const KvBpMarker& marker : block->markers.value()) {
      if (marker.key != markerKey) continue;
      const auto rows = block->GetCells();
      const int cols = rows.empty() ? 0 : static_cast<int>(rows[0].size());
      // Centres the room's cell array in the grid: width 48 with 20 columns gives ox 14.
      const int ox = (bp.width - cols) / 2, oy = (bp.height - static_cast<int>(rows.size())) / 2;
      const RectInt r = block->GetRoomRect();
      // Marker positions count from the room rectangle's corner: with x 3, xMin 2 and ox 14 the
      // result is 19.
      return KvVec{marker.pos.x + static_cast<float>(r.xMin + ox), marker.pos.y + static_cast<float>(r.yMin + oy)};
    }
  }
  return std::nullopt;
}

}  // namespace kv
