/*
 * Resolves tile names to shared engine tiles and reads rule tiles from JSON text, keeping both in
 * one cache for the process. GetTile and GetRuleTile look in the cache first, load on a miss and
 * store the result, so equal names share one object until ClearCache. A painter matches a rule of
 * a loaded rule tile and wraps it in a KvTile, whose callbacks then answer the tilemap from that
 * single rule.
 */
#include "areagen/paint/KvTile.h"

#include <string>
#include <unordered_map>

#include "engine/assets/Resources.h"
#include "foundation/core/Log.h"
#include "foundation/json/JsonRecord.h"

namespace kv {

using engine::RuleTile;
using engine::TileColliderType;

void KvTile::GetTileData(engine::Vec3Int, const engine::Tilemap&, engine::TileData& data) const {
  // A rule may have no sprites, since the reader drops missing ones, so the list is tested before
  // its first element is taken.
  data.sprite = rule->sprites.empty() ? nullptr : rule->sprites[0];
  data.colliderType = rule->colliderType;
  data.lockTransform = true;
}

bool KvTile::GetTileAnimationData(engine::Vec3Int, const engine::Tilemap&, engine::TileAnimationData& data) const {
  if (rule->output != RuleTile::OutputSprite::Animation) return false;
  data.animatedSprites = rule->sprites;
  data.animationSpeed = rule->minAnimationSpeed;
  data.animationStartTime = 0;
  return true;
}

namespace {

struct Cache {
  std::unordered_map<std::string, std::shared_ptr<engine::TileBase>> tiles;
  std::unordered_map<std::string, std::shared_ptr<const RuleTile>> ruleTiles;
};
Cache& C() {
  static Cache c;
  return c;
}

TileColliderType ColliderOf(const Json& j, TileColliderType fallback) {
  if (!j.is_string()) return fallback;
  const std::string s = j.get<std::string>();
  if (s == "None") return TileColliderType::None;
  if (s == "Sprite") return TileColliderType::Sprite;
  if (s == "Grid") return TileColliderType::Grid;
  return fallback;
}

// The neighbourhood offset of pattern row r (top first), column c.
engine::Vec3Int PatternOffset(int r, int c) { return {c - 1, 1 - r, 0}; }

std::shared_ptr<const RuleTile> ReadRuleTile(const std::string& name, const std::string& text) {
  // With exceptions off, malformed text yields a discarded value, which the object test below
  // rejects.
  Json j = Json::parse(text, nullptr, false);
  if (!j.is_object()) {
    log::error("rule tile is not a JSON object: ", name);
    return nullptr;
  }
  auto tile = std::make_shared<RuleTile>();
  if (j.contains("default") && j["default"].is_string()) tile->defaultSprite = KvTileAssets::FindSprite(j["default"].get<std::string>());
  // Read before the rules, because a rule without a valid collider of its own falls back on this
  // one.
  tile->defaultColliderType = ColliderOf(j.value("collider", Json()), TileColliderType::Sprite);
  if (j.contains("rules") && j["rules"].is_array()) {
    for (const Json& r : j["rules"]) {
      if (!r.is_object()) continue;
      RuleTile::TilingRule rule;
      if (r.contains("pattern") && r["pattern"].is_array()) {
        const Json& rows = r["pattern"];
        // Extra rows and columns are ignored; missing ones set no condition.
        for (int y = 0; y < 3 && y < static_cast<int>(rows.size()); ++y) {
          if (!rows[static_cast<size_t>(y)].is_string()) continue;
          const std::string row = rows[static_cast<size_t>(y)].get<std::string>();
          for (int x = 0; x < 3 && x < static_cast<int>(row.size()); ++x) {
            if (x == 1 && y == 1) continue;
            const char ch = row[static_cast<size_t>(x)];
            if (ch != '1' && ch != '2') continue;
            // Positions and conditions are pushed in pairs, since IsMatch joins them by index.
            // Rows run downwards but y grows upwards: row 0, column 0 becomes (-1, 1) and row 2,
            // column 1 becomes (0, -1).
            rule.neighborPositions.push_back(PatternOffset(y, x));
            rule.neighbors.push_back(ch == '1' ? RuleTile::kThis : RuleTile::kNotThis);
          }
        }
      }
      if (r.contains("sprites") && r["sprites"].is_array()) {
        for (const Json& s : r["sprites"]) {
          if (!s.is_string()) continue;
          if (auto sprite = KvTileAssets::FindSprite(s.get<std::string>())) {
            // A missing sprite is left out, while the rule keeps its others and still takes part
            // in matching.
            rule.sprites.push_back(sprite);
          } else {
            log::error("rule tile ", name, " names a missing sprite ", s.get<std::string>());
          }
        }
      }
      const std::string output = r.value("output", std::string("Single"));
      rule.output = output == "Animation" ? RuleTile::OutputSprite::Animation
                    : output == "Random"  ? RuleTile::OutputSprite::Random
                                          : RuleTile::OutputSprite::Single;
      rule.minAnimationSpeed = rule.maxAnimationSpeed = r.value("speed", 1.0f);
      rule.colliderType = ColliderOf(r.value("collider", Json()), tile->defaultColliderType);
      // File order is kept and decides which rule wins. A rule without conditions matches
      // everywhere, so rules after it are never reached.
      tile->rules.push_back(std::move(rule));
    }
  }
  return tile;
}

}  // namespace

engine::SpritePtr KvTileAssets::FindSprite(std::string_view name) {
  const size_t slash = name.rfind('/');
  // Both a sheet and a sprite part are needed: "floor_0", "/floor_0" and "Cave/" all give null.
  if (slash == std::string_view::npos || slash == 0 || slash + 1 == name.size()) return nullptr;
  const std::string sheet = "Art/" + std::string(name.substr(0, slash));
  auto loaded = engine::SpriteSheet::Load(sheet);
  return loaded ? loaded->Get(name.substr(slash + 1)) : nullptr;
}

std::shared_ptr<engine::TileBase> KvTileAssets::GetTile(const BlockTileRef& ref) {
  if (ref.IsEmpty()) return nullptr;
  auto& c = C();
  if (auto it = c.tiles.find(ref.name); it != c.tiles.end()) return it->second;
  std::shared_ptr<engine::TileBase> tile;
  if (auto sprite = FindSprite(ref.name)) {
    tile = std::make_shared<engine::Tile>(sprite);
  } else {
    log::error("no tile ", ref.name);
  }
  // A null result is stored too, so later calls for a missing name return from the lookup above
  // without loading or logging again.
  c.tiles.emplace(ref.name, tile);
  return tile;
}

std::shared_ptr<const RuleTile> KvTileAssets::GetRuleTile(const BlockRuleTileRef& ref) {
  if (ref.IsEmpty()) return nullptr;
  auto& c = C();
  if (auto it = c.ruleTiles.find(ref.name); it != c.ruleTiles.end()) return it->second;
  std::shared_ptr<const RuleTile> tile;
  if (auto text = engine::Resources::TryLoadText("Art/" + ref.name)) {
    tile = ReadRuleTile(ref.name, *text);
  } else {
    log::error("no rule tile ", ref.name);
  }
  // Text that was found but could not be read is also stored as null; a corrected resource is only
  // seen after ClearCache.
  c.ruleTiles.emplace(ref.name, tile);
  return tile;
}

// Drops only the cache's own references: tiles held elsewhere stay alive, and the next request for
// a name builds a new object.
void KvTileAssets::ClearCache() {
  C().tiles.clear();
  C().ruleTiles.clear();
}

}  // namespace kv
