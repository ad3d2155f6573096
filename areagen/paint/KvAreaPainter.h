// The area painter: the scene component that fills the six tile layers of an area from its blueprint.
// A repaint clears every layer, runs the blocks of the area's chosen paint profile in list order
// (dispatched by exact class; classes without a handler, such as the light block, are skipped), lets
// decorated rooms lay their own tile grids and overlay walls, then starts the area's music.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "areagen/paint/KvApCliffPainter.h"
#include "areagen/paint/KvApEdgePainter.h"
#include "areagen/paint/KvApSeaPainter.h"
#include "areagen/paint/KvApTilePainters.h"
#include "areagen/paint/KvDefaultAreaPainter.h"
#include "areagen/paint/KvPaintProfile.h"
#include "engine/core/GameObject.h"

namespace kv {

class KvArea;
class KvAreaService;
class KvHistoryService;
class SoundService;

class KvAreaPainter : public engine::Component {
public:
  // Set in the scene.
  engine::Tilemap* floor = nullptr;
  engine::Tilemap* deco = nullptr;
  engine::Tilemap* deck = nullptr;
  engine::Tilemap* bluff = nullptr;
  engine::Tilemap* wall = nullptr;
  engine::Tilemap* billboard = nullptr;

  // Injected on the first Paint (null when no bean container runs: profiles then come straight from
  // the loader and no music plays).
  KvAreaService* areaService = nullptr;
  SoundService* soundService = nullptr;
  KvHistoryService* historyService = nullptr;

  KvArea* area = nullptr;
  std::shared_ptr<const KvAreaProfile> profile;

  std::map<const BlockClass*, std::function<void(const KvPpBlock&)>> ppPainters;
  std::map<const BlockClass*, std::function<void(const BpRoom&, const KvRpBlock&)>> rpPainters;
  bool ready = false;
  // Layer by name; follows the six fields at every Paint.
  KvTilemaps tilemaps;

  KvDefaultAreaPainter apDefaultPainter;
  KvApEdgePainter apEdgePainter;
  KvApEmptyPainter apEmptyPainter;
  KvApSeaPainter apApSeaPainter;
  KvApDeckPainter apApDeckPainter;
  KvRpTilemapPainter rpTilemapPainter;

  static constexpr const char* kEndingBgm = "Bgm/chillout";

  KvAreaPainter();

  void Paint(KvArea& area);
  // The same repaint from its parts: the area profile, the position of the chosen paint profile in
  // its KvApPainters list and the blueprint (the preview scene and headless tests paint this way).
  void Paint(std::shared_ptr<const KvAreaProfile> areaProfile, int painterIndex, const KvBluePrint& bp);
  // The music of the area painted last; "Bgm/chillout" everywhere once the ending was reached.
  std::string GetBgm() const;
  void Clear();

  void PaintPpDefault(const KvPpBlock& block);
  void PaintPpEdge(const KvPpBlock& block);
  void PaintPpBillboard(const KvPpBlock& block);
  void PaintPpSea(const KvPpBlock& block);
  void PaintPpDeck(const KvPpBlock& block);
  void PaintRpTilemap(const BpRoom& room, const KvRpBlock& block);
  void PaintEdgeTilemap(const BpRoom& room, const KvRpBlock& block);

private:
  void PaintArea();
  void PaintRoom();
  void SyncTilemaps();
  std::shared_ptr<const KvRoomProfile> LoadRoomProfile(const std::string& name) const;

  const KvBluePrint* bp_ = nullptr;
  int painterIndex_ = 0;
};

}  // namespace kv
