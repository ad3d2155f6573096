// Two small block families for the framework's tests: "area" blocks (TbApBlock) and "room" blocks
// (TbRpBlock), with profiles of each. Names start with Tb so they never meet the game's classes.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "areagen/block/BlockProfile.h"
#include "areagen/block/BlockProfileLoader.h"

namespace kvtest_block {

using namespace kv;

KV_ENUM(TbMapType, int, Cave = 0, Island = 1, Maze = 2)

struct TbOption {
  TbMapType mapType = TbMapType::Cave;
  int roomCount = 12;
  float addingLineRate = 0.2f;
  std::vector<int> codes;
  KV_RECORD(TbOption, mapType, roomCount, addingLineRate, codes)
};

struct TbPaintTag;
struct TbPaintInfo {
  BlockAssetRef<TbPaintTag> profile;
  int score = 100;
  KV_RECORD(TbPaintInfo, profile, score)
};

struct TbTile {
  int code = 0;
  int group = 0;
  BlockTileRef tile;
  KV_RECORD(TbTile, code, group, tile)
};

struct TbApMenu : BlockMenu {
  constexpr explicit TbApMenu(std::string_view m) : BlockMenu(m) {}
};

class TbApBlock : public Block {
  KV_BLOCK(TbApBlock, Block)
};

class TbSketch : public TbApBlock {
public:
  static constexpr TbApMenu blockMenu{"Profile/BpSketch"};
  BlockParameter<TbOption> option;
  BlockIntParameter seed{7};
  int notes = 0;  // a plain member: read, but not a parameter
  KV_BLOCK(TbSketch, TbApBlock, option, seed, notes)
};

// A subclass: GetBlock<TbSketch> must not find it.
class TbSketchCave : public TbSketch {
public:
  BlockBoolParameter smooth{true};
  KV_BLOCK(TbSketchCave, TbSketch, smooth)
};

class TbPainters : public TbApBlock {
public:
  BlockParameter<std::vector<TbPaintInfo>> profiles;
  KV_BLOCK(TbPainters, TbApBlock, profiles)
};

class TbLight : public TbApBlock {
public:
  BlockColorParameter cam{0, 0, 0, 1};
  BlockParameter<float> exposure;
  BlockParameter<KvVec> offset;
  BlockParameter<KvVecInt> cell;
  BlockParameter<KvUnitKey> unit;
  BlockTileParameter tile;
  BlockRuleTileParameter wall;
  BlockTilesParameter<TbTile> tiles;
  BlockParameter<std::string> label{"lamp"};
  KV_BLOCK(TbLight, TbApBlock, cam, exposure, offset, cell, unit, tile, wall, tiles, label)
};

class TbRoomProfile;

// Names a profile of the other family, as area blocks name room profiles.
class TbRoomUser : public TbApBlock {
public:
  BlockParameter<BlockProfileRef<TbRoomProfile>> room;
  KV_BLOCK(TbRoomUser, TbApBlock, room)
};

class TbAbstract : public TbApBlock {
public:
  virtual void Run() const = 0;
  KV_BLOCK(TbAbstract, TbApBlock)
};

class TbRpBlock : public Block {
  KV_BLOCK(TbRpBlock, Block)
};

class TbRoom : public TbRpBlock {
public:
  BlockIntParameter width{5};
  KV_BLOCK(TbRoom, TbRpBlock, width)
};

class TbAreaProfile : public BlockProfile<TbApBlock> {
public:
  TbMapType areaType = TbMapType::Cave;
  std::string bgm;
  float zoom = 1.0f;
  bool showMinimap = true;
  KV_BLOCK_PROFILE(TbAreaProfile, BlockProfile<TbApBlock>, areaType, bgm, zoom, showMinimap)
};

class TbRoomProfile : public BlockProfile<TbRpBlock> {
public:
  int id = 0;
  KV_BLOCK_PROFILE(TbRoomProfile, BlockProfile<TbRpBlock>, id)
};

}  // namespace kvtest_block
