// KvTile: a tile that holds one tiling rule matched by a painter and shows that rule's sprites.
// Tile assets by name: the painters' tile references resolve here.
//   tile "Paint/Cave/floor_0"  -> sprite "floor_0" of the sheet "Art/Paint/Cave" (the last part names
//                                 the sprite, the rest the sheet under "Art/"), with the engine's
//                                 sprite collider: only layers that carry a collider block
//   rule tile "Paint/Rule/Wall" -> the JSON text resource "Art/Paint/Rule/Wall":
//     {"default": "<tile>", "collider": "Grid",
//      "rules": [{"pattern": ["111", "1.1", "222"], "sprites": ["<tile>", ...],
//                 "output": "Animation", "speed": 4, "collider": "Grid"}, ...]}
//   A pattern is the 3 x 3 neighbourhood, top row first: '1' the neighbour belongs, '2' it does not,
//   any other character no condition; the centre is never tested.
// Both are cached by name; a missing one is logged once and resolves to null (nothing is laid).
#pragma once
#include <memory>
#include <string_view>

#include "areagen/block/BlockValue.h"
#include "engine/render/Tilemap.h"

namespace kv {

class KvTile : public engine::TileBase {
public:
  // Shares ownership of the rule tile that holds the rule.
  explicit KvTile(std::shared_ptr<const engine::RuleTile::TilingRule> rule_) : rule(std::move(rule_)) {}
  std::shared_ptr<const engine::RuleTile::TilingRule> rule;

  // A new tile of `matched`, a rule of `owner`.
  static std::shared_ptr<KvTile> Of(const std::shared_ptr<const engine::RuleTile>& owner,
                                    const engine::RuleTile::TilingRule& matched) {
    return std::make_shared<KvTile>(std::shared_ptr<const engine::RuleTile::TilingRule>(owner, &matched));
  }

  void GetTileData(engine::Vec3Int position, const engine::Tilemap& map, engine::TileData& data) const override;
  bool GetTileAnimationData(engine::Vec3Int position, const engine::Tilemap& map,
                            engine::TileAnimationData& data) const override;
};

class KvTileAssets {
public:
  static std::shared_ptr<engine::TileBase> GetTile(const BlockTileRef& ref);
  static std::shared_ptr<const engine::RuleTile> GetRuleTile(const BlockRuleTileRef& ref);
  // The sprite a tile name names, or null (no log).
  static engine::SpritePtr FindSprite(std::string_view name);
  static void ClearCache();
};

}  // namespace kv
