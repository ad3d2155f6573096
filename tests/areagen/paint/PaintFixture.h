// Small blueprints drawn as text, six headless tile layers, and reading back what a layer shows.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "areagen/paint/KvAreaPainter.h"
#include "engine/core/GameObject.h"
#include "engine/render/Tilemap.h"

namespace kvtest {

// Rows top first (the last string is row 0). '#' outside (code 0, group 1), '.' floor (code 1, room 1),
// 'r' rug (code 2), '3' and '4' static floors, '5' and '7' land of those codes, 'z' land of code 0, 'c' cliff of group 11,
// 'C' cliff of group 12, 'w' water of group 2, 'h' a hole (group 2).
inline kv::KvBluePrint Blueprint(const std::vector<std::string>& rows) {
  using kv::BpTile;
  using kv::BpTileType;
  kv::KvBluePrint bp;
  bp.height = static_cast<int>(rows.size());
  bp.width = bp.height ? static_cast<int>(rows[0].size()) : 0;
  bp.map = kv::MakeGrid(bp.width, bp.height);
  for (int y = 0; y < bp.height; ++y) {
    const std::string& row = rows[static_cast<size_t>(bp.height - 1 - y)];
    for (int x = 0; x < bp.width; ++x) {
      BpTile t;
      switch (row[static_cast<size_t>(x)]) {
        case '#': t = {BpTileType::None, 0, 0, 1}; break;
        case '.': t = {BpTileType::Room, 1, 1, 0}; break;
        case 'r': t = {BpTileType::Room, 2, 1, 0}; break;
        case '3': t = {BpTileType::Room, 3, 1, 0}; break;
        case '4': t = {BpTileType::Room, 4, 1, 0}; break;
        case '5': t = {BpTileType::Room, 5, 1, 0}; break;
        case '7': t = {BpTileType::Room, 7, 1, 0}; break;
        case 'z': t = {BpTileType::Room, 0, 1, 0}; break;
        case 'c': t = {BpTileType::None, 0, 0, 11}; break;
        case 'C': t = {BpTileType::None, 0, 0, 12}; break;
        case 'w': case 'h': t = {BpTileType::None, 0, 0, 2}; break;
        default: break;
      }
      bp.map[static_cast<size_t>(y)][static_cast<size_t>(x)] = t;
    }
  }
  return bp;
}

// The name of the sprite a layer shows at a cell; "" for an empty cell.
inline std::string SpriteAt(const engine::Tilemap& map, int x, int y) {
  auto s = map.GetSprite({x, y, 0});
  return s ? s->name : std::string();
}

struct Layers {
  engine::Tilemap* floor = engine::GameObject::Create("Floor")->AddComponent<engine::Tilemap>();
  engine::Tilemap* deck = engine::GameObject::Create("Deck")->AddComponent<engine::Tilemap>();
  engine::Tilemap* bluff = engine::GameObject::Create("Bluff")->AddComponent<engine::Tilemap>();
  engine::Tilemap* wall = engine::GameObject::Create("Wall")->AddComponent<engine::Tilemap>();
  engine::Tilemap* billboard = engine::GameObject::Create("Billboard")->AddComponent<engine::Tilemap>();
  engine::Tilemap* deco = engine::GameObject::Create("Deco")->AddComponent<engine::Tilemap>();

  kv::KvAreaPainter* Painter() {
    auto* p = engine::GameObject::Create("Painter")->AddComponent<kv::KvAreaPainter>();
    p->floor = floor;
    p->deck = deck;
    p->bluff = bluff;
    p->wall = wall;
    p->billboard = billboard;
    p->deco = deco;
    return p;
  }
  kv::KvTilemaps Map() const {
    return {{kv::KvApTilemap::Floor, floor}, {kv::KvApTilemap::Deck, deck}, {kv::KvApTilemap::Bluff, bluff},
            {kv::KvApTilemap::Wall, wall},   {kv::KvApTilemap::Billboard, billboard}, {kv::KvApTilemap::Deco, deco}};
  }
};

// A sprite standing for one tile, named so that a test can tell which was laid.
inline engine::SpritePtr Named(const std::string& name) {
  auto s = std::make_shared<engine::Sprite>();
  s->name = name;
  return s;
}

// A rule from a 3 x 3 pattern (top row first: '1' inside, '2' outside, other no condition).
inline engine::RuleTile::TilingRule Rule(const std::vector<std::string>& pattern, std::vector<std::string> sprites,
                                         engine::RuleTile::OutputSprite output = engine::RuleTile::OutputSprite::Single) {
  engine::RuleTile::TilingRule r;
  for (int row = 0; row < static_cast<int>(pattern.size()); ++row) {
    for (int col = 0; col < static_cast<int>(pattern[static_cast<size_t>(row)].size()); ++col) {
      const char ch = pattern[static_cast<size_t>(row)][static_cast<size_t>(col)];
      if (ch != '1' && ch != '2') continue;
      r.neighborPositions.push_back({col - 1, 1 - row, 0});
      r.neighbors.push_back(ch == '1' ? engine::RuleTile::kThis : engine::RuleTile::kNotThis);
    }
  }
  for (const auto& s : sprites) r.sprites.push_back(Named(s));
  r.output = output;
  return r;
}

inline std::shared_ptr<engine::RuleTile> RuleTileOf(std::vector<engine::RuleTile::TilingRule> rules) {
  auto t = std::make_shared<engine::RuleTile>();
  t->rules = std::move(rules);
  return t;
}

inline std::shared_ptr<engine::Tile> PlainTile(const std::string& name) { return std::make_shared<engine::Tile>(Named(name)); }

}  // namespace kvtest
