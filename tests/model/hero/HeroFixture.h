// A small world for the hero, player, skill, artifact and enemy models: rule rows built in code, the
// services wired by hand, and a world double that also tells the current area.
#pragma once
#include <memory>
#include <optional>

#include "model/artifact/KvArtifactService.h"
#include "model/combat/CombatDoubles.h"
#include "model/combat/EconomyServices.h"
#include "model/hero/KvHeroService.h"
#include "model/hero/KvIHeroWorldView.h"
#include "model/item/KvItemService.h"
#include "model/material/KvMaterialService.h"
#include "model/player/KvPlayerService.h"
#include "model/skill/KvSkillService.h"

namespace kv::testing {

// The pointers here are not owned, and each starts null or empty, so a test sets just what it
// needs. The fields stay public so that a test can change area or boss state between two calls.
class HeroWorld : public FakeWorld, public KvICurrentAreaView {
public:
  KvPlayerDAO* playerRecord = nullptr;
  KvHero* heroModel = nullptr;
  // Empty means no current area. The hero tests fill it before the hero is made, because the hit
  // rules depend on the area.
  std::optional<KvAreaKey> areaKey;
  bool boss = false;
  bool scriptPlaying = false;
  // Null falls back to the helper of FakeWorld, so delayed work runs on that one unless a test
  // puts its own here.
  KvWorldTickHelper* tickHelperOverride = nullptr;

  KvPlayerDAO* player() override { return playerRecord; }
  KvHero* hero() override { return heroModel; }
  bool isScriptPlaying() const override { return scriptPlaying; }
  KvWorldTickHelper* tickHelper() override { return tickHelperOverride ? tickHelperOverride : FakeWorld::tickHelper(); }
  std::optional<KvAreaKey> currentAreaKey() const override { return areaKey; }
  bool HasBossEnemy() const override { return boss; }
};

// Holds the world by value and hands out its address, so the services wired to one source all see
// the same world.
class HeroWorldSource : public KvIWorldSource {
public:
  HeroWorld world;
  KvISharedRes* sharedWorld() override { return &world; }
};

enum ItemCode { kStartBow = 151, kSword = 152, kBow = 153, kArmor = 301, kPickaxe = 501 };

// v3 and v4 default to 0, which the pickaxe row below relies on.
inline RuleItem ItemRow(int code, KvItemType type, KvAttackSpeed speed, float v1, float v2, float v3 = 0,
                        float v4 = 0) {
  RuleItem r;
  r.code = code;
  r.type = type;
  r.attackSpeed = speed;
  r.v1 = v1, r.v2 = v2, r.v3 = v3, r.v4 = v4;
  return r;
}

inline RuleSkill SkillRow(int code, int level, KvSkillType type, float v1, float v2 = 0, float cool = 0) {
  RuleSkill s;
  s.code = code;
  s.level = level;
  s.type = type;
  s.v1 = v1;
  s.v2 = v2;
  s.cool = cool;
  return s;
}

// Hero life 100 in Normal mode, +10 per level; levels at 0, 10, 25, 60 experience.
class HeroServices : public EconomyServices<HeroWorldSource> {
public:
  // A shortcut into the source of the base class, which is built before this reference is bound.
  HeroWorld& world = source.world;
  // Each repository is declared before the service that points to it, so it is destroyed after
  // that service.
  KvItemRepository itemRepo;
  KvItemService items;
  KvSkillService skills;
  KvHeroRepository heroRepo;
  KvHeroService heroes;

  HeroServices() {
    RuleHeroModeStat mode;
    mode.mode = KvGameMode::Normal;
    mode.life = 100;
    mode.damageScaler = 1;
    rules.heroModeStats.Add(KvGameMode::Normal, mode);
    RuleHeroStatLvUp up;
    up.code = 1;
    up.life = 10;
    rules.heroStatLvUps.Add(1, up);
    RuleHeroStat stat;
    stat.code = 1;
    stat.maxSkillCount = 10;
    rules.heroStats.Add(1, stat);
    // Index i holds the experience for level i + 1, so 24 is still level 2 and 25 is level 3.
    const int thresholds[] = {0, 10, 25, 60};
    for (int i = 0; i < 4; ++i) {
      RuleHeroLevel l;
      l.level = i + 1;
      l.exp = thresholds[i];
      rules.heroLevels.Add(l.level, l);
    }
    // Must match the last row added by the loop above; change both together.
    rules.maxHeroLevel = 4;
    rules.items.Add(kStartBow, ItemRow(kStartBow, KvItemType::Bow, KvAttackSpeed::Normal, 4, 6, 7, 10));
    rules.items.Add(kSword, ItemRow(kSword, KvItemType::Sword, KvAttackSpeed::Normal, 10, 10, 10, 10));
    rules.items.Add(kBow, ItemRow(kBow, KvItemType::Bow, KvAttackSpeed::Fast, 4, 4, 4, 4));
    rules.items.Add(kArmor, ItemRow(kArmor, KvItemType::Armor, KvAttackSpeed::None, 5, 5, 5, 5));
    rules.items.Add(kPickaxe, ItemRow(kPickaxe, KvItemType::Pickaxe, KvAttackSpeed::None, 1, 1));
    for (int level = 1; level <= 8; ++level) {
      RuleItemLevel row;
      row.level = level;
      rules.itemLevels.Add(level, row);
    }
    RulePlayer p;
    p.code = 1;
    p.bagSize = 20;
    p.inventorySize = 30;
    rules.players.Add(1, p);

    // The services have no constructor wiring, so the links are set here, before the player is
    // made and the world booted at the end.
    items.repository.Set(&itemRepo);
    items.ruleService.Set(&rules);
    items.worldService.Set({&source});
    skills.playerService.Set(&players);
    skills.worldService.Set({&source});
    skills.ruleService.Set(&rules);
    skills.RegisterCalculators();
    heroes.repository.Set(&heroRepo);
    heroes.itemService.Set(&items);
    heroes.skillService.Set(&skills);
    heroes.worldService.Set({&source});
    heroes.ruleService.Set(&rules);
    heroes.playerService.Set(&players);
    heroes.artifactService.Set(&artifacts);

    // The world keeps a plain pointer to player 1, whose rule row was added above, and it is in
    // place before the hero service boots.
    world.playerRecord = players.NewPlayer(1).get();
    heroes.OnWorldBoot(world);
  }

  // The set is made on the first row of a code and then changed in place, so rows of the same code
  // at other levels join it instead of replacing it.
  void AddSkill(const RuleSkill& row) {
    RuleSkillSet& set = const_cast<RuleSkillSet&>(
        rules.skills.GetOrAdd(row.code, [](int code) { return RuleSkillSet(code); }));
    set.AddSkill(row);
  }
  // The lowest and highest value are the same, so the range holds only v and a test can count on
  // the exact number.
  void AddArtifact(int code, KvArtifactCategory category, KvStatType type, float v) {
    RuleArtifact a;
    a.code = code;
    a.category = category;
    a.type = type;
    a.minV = a.maxV = v;
    rules.artifacts.Add(code, a);
  }
  void AddUnlock(int no, KvResourceType type, int code) {
    RuleUnlock u;
    u.no = no;
    u.type = type;
    u.code = code;
    rules.unlocks.Add(no, u);
  }
};

}  // namespace kv::testing
