// What the village popups read from the running game: the live world with its area, player and bus, the
// services of the model, the icons and the texts. Each popup and pooled cell owns one and wires it on
// first use; everything answers none or empty before the world exists.
#pragma once
#include <string>

#include "engine/core/Math.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/scene/pool/GoPooler.h"
#include "foundation/strings/StringBundleService.h"
#include "model/artifact/KvArtifactService.h"
#include "model/building/KvBuildingService.h"
#include "model/hero/KvHeroService.h"
#include "model/item/KvItemService.h"
#include "model/material/KvMaterialService.h"
#include "model/player/KvPlayerService.h"
#include "model/rules/RuleService.h"
#include "model/world/WorldService.h"
#include "presentation/effect/KvSpritePooler.h"

namespace kv {

class KvArea;
class KvEventBus;
class KvPlayerDAO;
class KvuPopups;
class World;

class KvuPopupContext : public WiredObject {
public:
  LazyWired<StringBundleService> strings{this};
  LazyWired<RuleService> rules{this};
  LazyWired<KvMaterialService> materials{this};
  LazyWired<KvBuildingService> buildings{this};
  LazyWired<KvPlayerService> players{this};
  LazyWired<KvArtifactService> artifacts{this};
  LazyWired<KvItemService> items{this};
  LazyWired<KvHeroService> heroes{this};
  LazyWired<KvSpritePooler> sprites{this};
  LazyWired<WorldService> worlds{this};
  LazyWired<GoPooler> pooler{this};

  void Wire();
  World* world();
  KvArea* area();
  KvPlayerDAO* player();
  KvEventBus* bus();
  KvuPopups* popups();

  std::string L(const std::string& key);
  template <class... Values>
  std::string F(const std::string& key, const Values&... values) {
    Wire();
    return strings ? strings->Get(key, values...) : key;
  }
  // The chest's amount of a material (0 without a stack).
  int ChestAmount(int code);
  bool ChestHasEnough(const std::vector<KvMaterialDAO>& recipe);
  // Buildings of the code in the current area.
  int BuiltHere(int code);

private:
  bool wired_ = false;
};

// Cell backgrounds by item category (None 0 .. Set 5) and by artifact category (None 0 .. Special 3).
engine::Color ItemBackColor(int category);
engine::Color ArtifactBackColor(int category);

}  // namespace kv
