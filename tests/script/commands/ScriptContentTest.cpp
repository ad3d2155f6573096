// Every authored cut-scene script loads whole, every rule row has the profiles it needs, every command
// of the interpreter is used by some profile, every text key a profile names is in a bundle in all
// languages, and the commands that cannot be undone (new game, backup) are asked first.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "areagen/block/BlockProfileLoader.h"
#include "areagen/block/BlockUtils.h"
#include "engine/assets/Resources.h"
#include "model/rules/RuleScriptRows.h"
#include "model/rules/RuleService.h"
#include "script/commands/KvScDialogueCommands.h"
#include "script/commands/KvScStageCommands.h"
#include "script/commands/KvScWorldCommands.h"
#include "script/profile/KvScFlowBlocks.h"
#include "script/profile/KvScriptProfile.h"

using namespace kv;

namespace {

// A bundle row has its key in the first column, and this many language columns after it must be
// filled.
constexpr size_t kLanguages = 12;

// Failures are added without stopping, so one run reports every broken block of every script. The
// profile is returned even then and can be null, which callers have to check.
std::shared_ptr<const KvScriptProfile> LoadClean(const std::string& path) {
  BlockLoadReport report;
  auto profile = BlockProfileLoader::Load<KvScriptProfile>(path, &report);
  EXPECT_TRUE(profile) << path;
  for (const auto& skipped : report.skippedBlocks)
    ADD_FAILURE() << path << ": block " << skipped.index << " (" << skipped.className << ") skipped: " << skipped.reason;
  for (const std::string& e : report.errors) ADD_FAILURE() << path << ": " << e;
  return profile;
}

std::map<std::string, std::shared_ptr<const KvScriptProfile>> AllProfiles() {
  std::map<std::string, std::shared_ptr<const KvScriptProfile>> out;
  for (const std::string& path : engine::Resources::ListFolder("Script")) out[path] = LoadClean(path);
  return out;
}

// Every key of every bundle file, with the number of its filled language columns.
std::map<std::string, size_t> BundleKeys() {
  // A row "key, a, empty, b" gives 2: the key column is not counted and neither are empty cells. A
  // trailing empty cell is dropped by getline, which changes nothing for the same reason. When a
  // key occurs twice, the row read last wins.
  std::map<std::string, size_t> keys;
  for (const std::string& path : engine::Resources::ListFolder("StringBundles")) {
    auto text = engine::Resources::LoadText(path);
    if (!text) continue;
    std::istringstream in(*text);
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#') continue;
      std::vector<std::string> cells;
      std::stringstream row(line);
      for (std::string cell; std::getline(row, cell, '\t');) cells.push_back(cell);
      size_t filled = 0;
      for (size_t i = 1; i < cells.size(); ++i) filled += cells[i].empty() ? 0 : 1;
      keys[cells[0]] = filled;
    }
  }
  return keys;
}

// Gathers the keys from the block types that carry text; other blocks give an empty list. A new
// command with text needs its own case here, or its keys go unchecked.
std::vector<std::string> TextKeys(const KvScBlock& b) {
  std::vector<std::string> keys;
  if (auto* t = dynamic_cast<const KvScTalk*>(&b)) keys = t->messages.value();
  if (auto* m = dynamic_cast<const KvScMonologue*>(&b)) keys = m->messages.value();
  if (auto* s = dynamic_cast<const KvScSeqTalk*>(&b))
    for (const auto& line : s->messages.value()) keys.push_back(line.message);
  // A talk menu has two texts for each item, the entry and the answer to it, while the popup menu
  // has only the entry.
  if (auto* m = dynamic_cast<const KvScMenuTalk*>(&b))
    for (const auto& item : m->menus.value()) keys.insert(keys.end(), {item.menu, item.talk});
  if (auto* m = dynamic_cast<const KvScMenuPopup*>(&b))
    for (const auto& item : m->menus.value()) keys.push_back(item.menu);
  return keys;
}

}  // namespace

TEST(AuthoredScripts, EveryProfileLoadsWholeAndEveryCommandIsUsed) {
  const auto profiles = AllProfiles();
  ASSERT_GE(profiles.size(), 20u);
  std::set<std::string_view> used;
  for (const auto& [path, profile] : profiles) {
    if (!profile) continue;
    EXPECT_FALSE(profile->blocks.empty()) << path;
    for (const auto& b : profile->blocks)
      if (b) used.insert(b->GetClass().name);
  }
  const auto commands = BlockUtils::GetAllTypesDerivedFrom(KvScBlock::StaticClass());
  size_t concrete = 0;
  for (const BlockClass* cls : commands) {
    // Classes without a create function cannot be placed in a script, so they are neither counted
    // nor expected to be used.
    if (!cls->create) continue;
    ++concrete;
    // No authored script moves the hero away: a clear leaves it beside its loot and the way on.
    if (std::string_view(cls->name) == "KvScChangeArea") continue;
    EXPECT_TRUE(used.count(cls->name)) << cls->name << " is used by no authored script";
  }
  // KvScChangeArea is included, as it is counted before its exemption above. Adding or removing a
  // command means changing this number.
  EXPECT_EQ(concrete, 43u) << "the interpreter's commands";
}

TEST(AuthoredScripts, EveryRuleRowHasItsProfilesAndEveryNpcHasRows) {
  RuleService rules;
  auto rows = rules.LoadLocalRule<RuleScript>("Script");
  ASSERT_TRUE(rows);
  auto npcs = rules.LoadLocalRule<RuleNpc>("Npc");
  ASSERT_TRUE(npcs);
  std::set<int> owners;
  for (const RuleScript& row : *rows) {
    // A row with code 12 needs Script/Script12; a quest row also needs Script12_InProgress and
    // Script12_Complete.
    const std::string base = "Script/Script" + std::to_string(row.code);
    EXPECT_TRUE(engine::Resources::ResolveText(base)) << base;
    if (row.type == ScriptType::Quest) {
      for (const char* suffix : {"_InProgress", "_Complete"})
        EXPECT_TRUE(engine::Resources::ResolveText(base + suffix)) << base << suffix;
      // The first play opens the quest of its giver.
      bool opens = false;
      if (auto p = LoadClean(base))
        for (const auto& b : p->blocks)
          if (auto* q = dynamic_cast<const KvScQuest*>(b.get()))
            opens = opens || q->target.value() == KvUnitKey(KvUnitType::Npc, row.unitCode);
      EXPECT_TRUE(opens) << base << " opens no quest of NPC " << row.unitCode;
    }
    // Only rows of NPCs count as owners, because codes of other unit types could have the same
    // numbers.
    if (row.unitType == KvUnitType::Npc) owners.insert(row.unitCode);
  }
  for (const RuleNpc& npc : *npcs) EXPECT_TRUE(owners.count(npc.code)) << "NPC " << npc.code << " has no script";
}

TEST(AuthoredScripts, EveryTextKeyIsInABundleInEveryLanguage) {
  const auto keys = BundleKeys();
  for (const auto& [path, profile] : AllProfiles()) {
    if (!profile) continue;
    for (const auto& b : profile->blocks) {
      if (!b) continue;
      for (const std::string& key : TextKeys(*b)) {
        auto it = keys.find(key);
        if (it == keys.end()) ADD_FAILURE() << path << " names the missing text " << key;
        else EXPECT_EQ(it->second, kLanguages) << path << ": " << key;
      }
    }
  }
}

// New game and backup cannot be taken back: each follows a yes/no menu and a branch on its answer.
TEST(AuthoredScripts, NewGameAndBackupAreAskedFirst) {
  int guarded = 0;
  for (const auto& [path, profile] : AllProfiles()) {
    if (!profile) continue;
    // Both flags start anew for each profile and follow its blocks in order. A two-item yes/no
    // menu sets asked, a later branch on the last menu sets branched, and only then may the
    // command come.
    bool asked = false, branched = false;
    for (const auto& b : profile->blocks) {
      if (auto* m = dynamic_cast<const KvScMenuTalk*>(b.get())) {
        const auto& items = m->menus.value();
        asked = items.size() == 2 && items[0].menu == "sc.yes" && items[1].menu == "sc.no" && !m->recursive.value();
        // A new menu makes the earlier branch worthless, since that branch tested an older answer.
        // Any other talk menu clears asked as well.
        branched = false;
      } else if (auto* c = dynamic_cast<const KvScIf*>(b.get())) {
        branched = branched || (asked && c->condition.value() == KvScIfCondition::LastMenu);
      } else if (dynamic_cast<const KvScNewGame*>(b.get()) || dynamic_cast<const KvScBackUp*>(b.get())) {
        EXPECT_TRUE(asked && branched) << path << ": " << b->GetClass().name << " without a yes/no question";
        ++guarded;
      }
    }
  }
  // Guards against passing on nothing: if no profile held such a command, the loop above would
  // have checked none.
  EXPECT_GE(guarded, 2);
}
