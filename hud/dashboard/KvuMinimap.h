// The minimap: one texture pixel per blueprint tile (walls white, floor grey, the rest clear), drawn
// when an area starts and shown point-filtered at 5 UI units per tile, with tags for the hero, the
// enemies and the chests, gates, waypoints, portals and selections. Ten times a second of game time
// the map moves so the hero stays in the middle and each tag follows its unit.
#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "foundation/scene/pool/GoItem.h"
#include "foundation/scene/pool/GoPooler.h"
#include "hud/dashboard/KvuWorldWidget.h"
#include "foundation/math/KvVec.h"
#include "model/unit/KvUnitType.h"
#include "engine/ui/RectTransform.h"
#include "model/rules/RuleService.h"
#include "model/area/KvAreaService.h"

namespace engine {
class Canvas;
class Image;
class RectTransform;
class Text;
class Texture;
}  // namespace engine

namespace kv {

class KvBluePrint;
class KvObject;
class KvUnit;
class KvuPopups;
enum class KvObjectType : int;

class KvuMinimapTag : public GoItem {
public:
  engine::RectTransform* rt() const { return engine::RectOf(*this); }
};

class KvuMinimap : public KvuWorldWidget {
public:
  static constexpr float kUnitsPerTile = 5;
  static constexpr float kTraceInterval = 0.1f;

  LazyWired<GoPooler> goPooler{this};
  LazyWired<KvAreaService> areaService{this};
  LazyWired<RuleService> ruleService{this};

  // Set in the scene.
  engine::RectTransform* anchor = nullptr;
  engine::Image* mapImage = nullptr;
  engine::Text* floorLabel = nullptr;
  engine::RectTransform *enemyBox = nullptr, *heroBox = nullptr, *objectBox = nullptr;
  std::string enemyTag, heroTag, objectTag;  // template paths
  engine::Canvas* canvas = nullptr;
  KvuPopups* popups = nullptr;

  engine::RoutineHandle traceRoutine;
  KvVecInt mapSize;
  std::unordered_map<KvUnitKey, GoItemRef<KvuMinimapTag>> tags;
  std::shared_ptr<engine::Texture> texture;

  // The pixel (r, g, b, a) of a tile type's number.
  static engine::Color TileColor(int tileType);
  static bool HasTag(KvObjectType type);
  // A unit's place on the map: the integer parts of its coordinates, times 5.
  static engine::Vec2 MapPosition(const KvUnit& unit);
  // A texture of the blueprint, one pixel a tile, row 0 of the grid at the bottom.
  static std::shared_ptr<engine::Texture> DrawTexture(const KvBluePrint& bp);

  void Boot(World& world);
  void Display();
  // Places the map and the tags now (the trace does it every 0.1 s).
  void Trace();
  void OnClickMinimap();
  size_t tagCount() const { return tags.size(); }

private:
  void AddTag(const KvUnit& unit, const std::string& path, engine::RectTransform* box);
  void RemoveTag(const KvUnitKey& key);
  void ClearTags();
  std::string FloorText() const;
  static engine::Routine TraceLoop(engine::Weak<KvuMinimap> self);
};

}  // namespace kv
