/*
 * Repaints an area from its profile and blueprint. Paint refreshes the layer map, stores both
 * inputs in members and runs PaintArea, then PaintRoom. Each picks a handler for a block from a
 * map keyed by class, and the handler passes the block's values to a painter or sets the tiles
 * itself. Handlers read the blueprint through bp_, which is set only while Paint runs, so they
 * must not be called outside it. Room tiles come last and replace area tiles in the same cells of
 * a layer.
 */
#include "areagen/paint/KvAreaPainter.h"

#include <set>

#include "areagen/block/BlockProfileLoader.h"
#include "areagen/paint/KvTile.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/core/Log.h"
#include "foundation/sound/SoundService.h"
#include "model/area/KvArea.h"
#include "model/area/KvAreaService.h"
#include "model/history/KvHistoryService.h"

namespace kv {

namespace {

template <class T, class B>
const T* Exactly(const B& block) {
  // Class objects are compared by address, so a block of a derived class with its own class object
  // gives null, just as it finds no handler in the maps.
  return &block.GetClass() == &T::StaticClass() ? static_cast<const T*>(&block) : nullptr;
}

}  // namespace

KvAreaPainter::KvAreaPainter() {
  // A new kind of block needs an entry here, or it is skipped without a message. The lambdas hold
  // this object's address, so the handlers of a copied painter would still paint through the
  // original.
  ppPainters[&KvPpDefaultPaint::StaticClass()] = [this](const KvPpBlock& b) { PaintPpDefault(b); };
  ppPainters[&KvPpEdgePaint::StaticClass()] = [this](const KvPpBlock& b) { PaintPpEdge(b); };
  ppPainters[&KvPpBillboardPaint::StaticClass()] = [this](const KvPpBlock& b) { PaintPpBillboard(b); };
  ppPainters[&KvPpSeaPaint::StaticClass()] = [this](const KvPpBlock& b) { PaintPpSea(b); };
  ppPainters[&KvPpDeckPaint::StaticClass()] = [this](const KvPpBlock& b) { PaintPpDeck(b); };
  rpPainters[&KvRpTilemap::StaticClass()] = [this](const BpRoom& r, const KvRpBlock& b) { PaintRpTilemap(r, b); };
  rpPainters[&KvRpEdgeTile::StaticClass()] = [this](const BpRoom& r, const KvRpBlock& b) { PaintEdgeTilemap(r, b); };
  // The layer fields are still null at this point; Paint builds the map again once the scene has
  // set them.
  SyncTilemaps();
}

void KvAreaPainter::SyncTilemaps() {
  tilemaps = {{KvApTilemap::Floor, floor}, {KvApTilemap::Deck, deck},   {KvApTilemap::Bluff, bluff},
              {KvApTilemap::Wall, wall},   {KvApTilemap::Billboard, billboard}, {KvApTilemap::Deco, deco}};
}

void KvAreaPainter::Paint(KvArea& painted) {
  if (!ready) {
    areaService = BeanContainer::GetBean<KvAreaService>();
    soundService = BeanContainer::GetBean<SoundService>();
    historyService = BeanContainer::GetBean<KvHistoryService>();
    // Set even when a service came back null, so the lookup is not tried again.
    ready = true;
  }
  area = &painted;
  std::shared_ptr<const KvIAreaProfile> found = areaService ? areaService->GetAreaProfile(painted.key()) : painted.profile;
  // A profile of another type turns into null here: the layers are then cleared and get no area
  // tiles, though decorated rooms are still painted.
  Paint(std::dynamic_pointer_cast<const KvAreaProfile>(found), painted.dao->painterIndex, painted.bp());
}

void KvAreaPainter::Paint(std::shared_ptr<const KvAreaProfile> areaProfile, int painterIndex, const KvBluePrint& bp) {
  SyncTilemaps();
  profile = std::move(areaProfile);
  painterIndex_ = painterIndex;
  bp_ = &bp;
  PaintArea();
  PaintRoom();
  // The blueprint belongs to the caller, so the pointer is dropped once both passes are done.
  bp_ = nullptr;
  const std::string bgm = GetBgm();
  if (!bgm.empty() && soundService) soundService->PlayBGM(bgm, 0.5f);
}

std::string KvAreaPainter::GetBgm() const {
  // Checked before the profile, so the ending music is chosen even for an area without one.
  if (historyService && historyService->HasActionHistory(KvActionHistoryType::Ending)) return kEndingBgm;
  return profile ? profile->bgm : std::string();
}

void KvAreaPainter::Clear() {
  for (engine::Tilemap* layer : {floor, deck, deco, wall, bluff, billboard}) {
    if (layer) layer->ClearAllTiles();
  }
}

void KvAreaPainter::PaintArea() {
  // Clearing comes before the early returns, so an area without a usable painter loses its old
  // tiles instead of keeping them.
  Clear();
  const KvApPainters* painters = profile ? profile->GetBlock<KvApPainters>() : nullptr;
  if (!painters) return;
  const auto& list = painters->profiles.value();
  // The builder records only indexes of this list; a stale record must not read past it.
  if (painterIndex_ < 0 || painterIndex_ >= static_cast<int>(list.size())) {
    log::error("no painter ", painterIndex_);
    return;
  }
  const auto& ref = list[static_cast<size_t>(painterIndex_)].profile;
  auto paintProfile = BlockProfileLoader::LoadRef(ref);
  if (!paintProfile) {
    log::error("no paint profile for ", ref.name);
    return;
  }
  // List order matters: a later block overwrites an earlier one in the same cell of a layer, and a
  // deck block must follow the sea block to clear the water under its tiles.
  for (const auto& block : paintProfile->blocks) {
    if (!block) continue;
    auto it = ppPainters.find(&block->GetClass());
    if (it != ppPainters.end()) it->second(*block);
  }
}

std::shared_ptr<const KvRoomProfile> KvAreaPainter::LoadRoomProfile(const std::string& name) const {
  if (areaService) return std::dynamic_pointer_cast<const KvRoomProfile>(areaService->GetRoomProfile(name));
  return BlockProfileLoader::Load<KvRoomProfile>(RoomProfilePath(name));
}

void KvAreaPainter::PaintRoom() {
  for (const BpRoom& room : bp_->rooms) {
    if (!room.deco || room.deco->empty()) continue;
    auto roomProfile = LoadRoomProfile(*room.deco);
    if (!roomProfile) {
      log::error("no room profile for ", *room.deco);
      // A missing profile costs only its own room; the others are still painted.
      continue;
    }
    for (const auto& block : roomProfile->blocks) {
      if (!block) continue;
      auto it = rpPainters.find(&block->GetClass());
      if (it != rpPainters.end()) it->second(room, *block);
    }
  }
}

void KvAreaPainter::PaintPpDefault(const KvPpBlock& block) {
  const auto* b = Exactly<KvPpDefaultPaint>(block);
  if (!b) return;
  apDefaultPainter.Paint({bp_, &tilemaps, b});
}

void KvAreaPainter::PaintPpEdge(const KvPpBlock& block) {
  const auto* b = Exactly<KvPpEdgePaint>(block);
  if (!b) return;
  KvApEdgePainter::Data d;
  d.bp = bp_;
  d.groups = std::set<int>(b->groups.value().begin(), b->groups.value().end());
  d.tilemap = LayerOf(tilemaps, b->tilemap.value());
  d.baseTilemap = LayerOf(tilemaps, b->baseTilemap.value());
  d.tile = KvTileAssets::GetRuleTile(b->tile.value());
  d.baseTile = KvTileAssets::GetTile(b->baseTile.value());
  d.emptyTile = KvTileAssets::GetTile(b->emptyTile.value());
  const int code = b->code.value();
  const std::set<int> groups = d.groups;
  // Code and group must both fit, so a neighbour with the same code but an unlisted group counts
  // as outside and gets a border towards it. The lambda holds its own copies and does not depend
  // on the record it is stored in.
  d.targetChecker = [code, groups](const BpTile& t) { return t.code == code && groups.count(t.group) != 0; };
  apEdgePainter.Paint(d);
}

void KvAreaPainter::PaintPpBillboard(const KvPpBlock& block) {
  const auto* b = Exactly<KvPpBillboardPaint>(block);
  if (!b) return;
  apEmptyPainter.Paint({bp_, billboard, b});
}

void KvAreaPainter::PaintPpSea(const KvPpBlock& block) {
  const auto* b = Exactly<KvPpSeaPaint>(block);
  if (!b) return;
  KvApSeaPainter::Data d;
  d.code = b->code.value();
  d.bp = bp_;
  d.tilemap = bluff;
  d.edgeType = b->edgeType.value();
  for (const KvSeaEdgeTile& e : b->edges.value()) d.edges.push_back({e.land, KvTileAssets::GetRuleTile(e.tile)});
  d.shallow = KvTileAssets::GetTile(b->shallow.value());
  d.deep = KvTileAssets::GetRuleTile(b->deep.value());
  apApSeaPainter.Paint(d);
}

void KvAreaPainter::PaintPpDeck(const KvPpBlock& block) {
  const auto* b = Exactly<KvPpDeckPaint>(block);
  if (!b) return;
  // The bluff layer goes in as the sea, because that is where PaintPpSea lays the water.
  apApDeckPainter.Paint({&bp_->deck, deck, bluff, b});
}

void KvAreaPainter::PaintRpTilemap(const BpRoom& room, const KvRpBlock& block) {
  const auto* b = Exactly<KvRpTilemap>(block);
  if (!b) return;
  rpTilemapPainter.Paint({&room, LayerOf(tilemaps, b->tilemap.value()), b});
}

void KvAreaPainter::PaintEdgeTilemap(const BpRoom&, const KvRpBlock& block) {
  const auto* b = Exactly<KvRpEdgeTile>(block);
  if (!b || !wall) return;
  const KvApSimpleTile& tile = b->tile.value();
  auto laid = KvTileAssets::GetTile(tile.tile);
  // The room plays no part: overlay walls of the whole blueprint with the block's code are laid.
  // If the profiles of two rooms list the same code, the room painted later decides the tile.
  for (const BpOverlayTile& o : bp_->overlayWalls) {
    if (o.code == tile.code) wall->SetTile(paint::Cell(o.pos.x, o.pos.y), laid);
  }
}

}  // namespace kv
