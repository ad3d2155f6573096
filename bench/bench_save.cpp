// The save file of a late game: every table filled (about 2,000 records in all), saved to the file
// and read back into the tables. Reports the file size.
//
// Each bench has a bare twin doing the same work on nlohmann-json alone, so the cost of the save
// service's own layer reads as the ratio of the two in one run. The twin writes the same bytes through
// the same atomic file write, and reads every field the service reads into the same records, runs the
// same after-read hooks and fills the same tables; the twins' results are checked against the
// service's outside the timed loops.
#include <benchmark/benchmark.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "foundation/files/PersistenceUtil.h"
#include "model/area/KvFixedAreaGenerator.h"
#include "model/save/WorldSaveService.h"

namespace {

using namespace kv;

// The service is given plain pointers to the tables. They are declared before save, so they are
// destroyed after it and those pointers stay valid for its whole life.
struct LateGame {
  WorldRepository worlds;
  KvAreaRepository areas;
  KvPlayerRepository players;
  KvHeroRepository heroes;
  KvPetRepository pets;
  KvEnemyRepository enemies;
  KvDropMaterialRepository dropMaterials;
  KvDropItemRepository dropItems;
  KvBuildingRepository buildings;
  KvNpcRepository npcs;
  KvObjectRepository objects;
  KvResourceRepository resources;
  KvQuestRepository quests;
  KvChestMaterialRepository chest;
  KvBagMaterialRepository bag;
  KvItemRepository items;
  KvScriptLogRepository scriptLogs;
  KvActionHistoryRepository actions;
  KvPlayHistoryRepository plays;
  WorldSaveService save;
  // Add sums the rows here; the benches report the total as a counter.
  int records = 0;

  LateGame() {
    // Set before the service is used, so the bench writes under the temp folder and leaves a
    // player's real save alone.
    engine::Paths::SetPersistentDataPath(std::filesystem::temp_directory_path() / "pv-bench-save");
    save.worldRepository.Set(&worlds);
    save.areaRepository.Set(&areas);
    save.playerRepository.Set(&players);
    save.heroRepository.Set(&heroes);
    save.petRepository.Set(&pets);
    save.enemyRepository.Set(&enemies);
    save.dropMaterialRepository.Set(&dropMaterials);
    save.dropItemRepository.Set(&dropItems);
    save.buildingRepository.Set(&buildings);
    save.npcRepository.Set(&npcs);
    save.objectRepository.Set(&objects);
    save.resourceRepository.Set(&resources);
    save.questRepository.Set(&quests);
    save.chestMaterialRepository.Set(&chest);
    save.bagMaterialRepository.Set(&bag);
    save.itemRepository.Set(&items);
    save.scriptLogRepository.Set(&scriptLogs);
    save.actionHistoryRepository.Set(&actions);
    save.playHistoryRepository.Set(&plays);
    // The result is dropped. The call comes before either twin saves, because Bare::Save looks up
    // the active slot with at(), which throws if there is none.
    save.GetCurrentSlot();
    Fill();
  }

  // Rows are numbered from 1 and make gets that number, so a lambda can use it directly as the
  // record's key. The number of rows asked for is added to records.
  template <class Repo, class Make>
  void Add(Repo& repo, int count, Make make) {
    for (int i = 1; i <= count; ++i) repo.Create(make(i));
    records += count;
  }

  // The 18 Add calls make 2,009 top-level records. Nested entries such as building works or item
  // magics are not in that count. Nothing here is random: values come from the row number, so each
  // LateGame is built from the same inputs.
  void Fill() {
    KvFixedAreaGenerator generator;
    Add(worlds, 3, [](int i) {
      auto w = std::make_shared<WorldDAO>();
      w->no = i;
      return w;
    });
    // Twenty dungeon floors with their maps, and the village.
    Add(areas, 21, [&](int i) {
      auto a = std::make_shared<KvAreaDAO>();
      // Row 1 gives {1, 1}, row 9 {1, 9}, row 10 {2, 0} and row 20 {3, 0}; row 21 is the village.
      // No two rows share a key, and the play histories below use the same scheme.
      a->key = i == 21 ? KvAreaKey::village : KvAreaKey{1 + i / 10, i % 10};
      // The map is generated here, during setup, so the timed loops pay for writing and reading it
      // but not for building it.
      a->bp = generator.Build(a->key, 0).bp;
      a->dropMatInfo = {{13, 50}, {21, 40}, {31, 10}};
      return a;
    });
    Add(players, 1, [](int) {
      auto p = std::make_shared<KvPlayerDAO>();
      p->battleBook = KvBattleBook(7);
      return p;
    });
    Add(heroes, 1, [](int) {
      auto h = std::make_shared<KvHeroDAO>();
      h->no = 1;
      // These are the numbers of the three pets created in the next table.
      h->pets = {1, 2, 3};
      return h;
    });
    Add(pets, 3, [](int i) {
      auto p = std::make_shared<KvPetDAO>();
      p->no = p->code = i;
      return p;
    });
    Add(enemies, 400, [](int i) {
      auto e = std::make_shared<KvEnemyDAO>();
      e->no = i;
      // 2 and 9 have no common factor, so the rows go through all 18 pairs before repeating: row 1
      // gives {2, 2}, row 2 {1, 3}, row 18 {1, 1}.
      e->area = {1 + i % 2, 1 + i % 9};
      e->code = 100 + i % 50;
      e->pos = {static_cast<float>(i % 30), static_cast<float>(i % 15)};
      return e;
    });
    Add(dropMaterials, 300, [](int i) {
      // The codes run from 13 to 52: row 1 gives 14, row 39 gives 52 and row 40 wraps to 13.
      return std::make_shared<KvDropMaterialDAO>(KvDropMaterialDAO{i, KvAreaKey::village, 13 + i % 40, 1, {1.5f, 2.5f}});
    });
    Add(dropItems, 100, [](int i) {
      auto d = std::make_shared<KvDropItemDAO>();
      d->no = i;
      d->area = {1, 1 + i % 9};
      d->magics = {{1, 50}, {2, 20}};
      return d;
    });
    Add(buildings, 30, [](int i) {
      auto b = std::make_shared<KvBuildingDAO>();
      b->no = i;
      // A building stores its area as the key's code, while the other records here store the key
      // itself.
      b->area = KvAreaKey::village.code();
      b->code = i;
      // Ten works for each of 30 buildings add 300 nested records, with start times from 100 to
      // 109.
      for (int w = 0; w < 10; ++w) {
        b->works.push_back({KvBuildingWorkType::MaterialCrafting, 31, 1, 0, 0, 100.0f + static_cast<float>(w), 3});
      }
      return b;
    });
    Add(npcs, 20, [](int i) {
      auto n = std::make_shared<KvNpcDAO>();
      n->no = n->code = i;
      n->area = KvAreaKey::village;
      return n;
    });
    Add(objects, 300, [](int i) {
      auto o = std::make_shared<KvObjectDAO>();
      o->no = i;
      o->area = {1, 1 + i % 9};
      o->code = 54;
      // This is JSON held as plain text. It stays a string field in the save, so its quotes have
      // to be escaped on writing and unescaped on reading, which both twins pay for 300 times.
      o->value = R"({"isOpened":false,"rewards":[{"type":1,"code":31,"amount":3}]})";
      return o;
    });
    Add(resources, 400, [](int i) {
      auto r = std::make_shared<KvResourceDAO>();
      r->no = i;
      r->area = {1 + i % 2, 1 + i % 9};
      r->code = 101;
      return r;
    });
    Add(quests, 40, [](int i) {
      auto q = std::make_shared<KvQuestDAO>();
      q->code = i;
      // Owners cover 1 to 20, the range of the NPC numbers, with two quests each: rows 1 and 21
      // both give 2, rows 20 and 40 both give 1.
      q->owner = 1 + i % 20;
      return q;
    });
    Add(chest, 59, [](int i) { return std::make_shared<KvMaterialDAO>(KvMaterialDAO::Build(i, 99)); });
    Add(bag, 30, [](int i) { return std::make_shared<KvMaterialDAO>(KvMaterialDAO::Build(i, 5)); });
    Add(items, 200, [](int i) {
      auto item = std::make_shared<KvItemDAO>();
      item->no = i;
      item->code = 151;
      item->magics = {{1, 50}};
      return item;
    });
    Add(scriptLogs, 80, [](int i) { return std::make_shared<KvScriptLogDAO>(KvScriptLogDAO{i, 1}); });
    Add(plays, 21, [](int i) {
      auto p = std::make_shared<KvPlayHistoryDAO>();
      p->key = i == 21 ? KvAreaKey::village : KvAreaKey{1 + i / 10, i % 10};
      p->play = 3;
      return p;
    });
  }
};

// The save file written with nlohmann-json directly: one hand-written writer and reader per record,
// fields by name. J is the parsed value type of the reader.
struct Bare {
  using OJ = nlohmann::ordered_json;  // keeps the fields in the order written, as the save file does

  // These traits let Val and Get pick a branch at compile time; the specialisations below match
  // std::optional and std::vector with the default allocator.
  template <class T>
  struct IsOptional : std::false_type {};
  template <class U>
  struct IsOptional<std::optional<U>> : std::true_type {};
  template <class T>
  struct IsVector : std::false_type {};
  template <class U>
  struct IsVector<std::vector<U>> : std::true_type {};

  // Floats go to the file in their shortest text (0.1f as 0.1), as the service writes them.
  static double Short(float f) {
    // The shortest text of a float needs far fewer than 32 characters, so the error code of
    // to_chars is not looked at.
    char buf[32];
    auto end = std::to_chars(buf, buf + sizeof buf, f).ptr;
    double d = 0;
    // Reading the text back as a double is what gives the short form: 0.1f widened directly would
    // print as 0.10000000149011612, while the double nearest to "0.1" prints as 0.1.
    std::from_chars(buf, end, d);
    return d;
  }

  // ---- writing
  template <class T>
  static OJ Val(const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
      return v;
    } else if constexpr (std::is_enum_v<T>) {
      // Enums are stored as their number; Get casts the number back.
      return static_cast<std::underlying_type_t<T>>(v);
    } else if constexpr (std::is_same_v<T, float>) {
      // This branch must stand before the arithmetic one, which would also accept a float and
      // widen it without the short form.
      return Short(v);
    } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
      return v;
    } else if constexpr (IsOptional<T>::value) {
      // An empty optional becomes null, which Get skips, so the field of a new record stays as it
      // was constructed.
      return v ? Val(*v) : OJ(nullptr);
    } else if constexpr (IsVector<T>::value) {
      // Made as an array up front, so an empty vector is written as [] and not as null.
      OJ a = OJ::array();
      for (const auto& x : v) a.push_back(Val(x));
      return a;
    } else {
      // What is left must be a record with its own Rec overload; a type without one does not
      // compile.
      return Rec(v);
    }
  }
// The member's name becomes the key in the file, so renaming a member changes the format. The
// order of the BW calls is the order in the text, and the byte comparison with the service depends
// on it.
#define BW(f) j[#f] = Val(d.f)
  static OJ Rec(const KvAreaKey& d) { OJ j; BW(act); BW(level); return j; }
  // The coordinates bypass Val and so are not shortened by Short. Values such as 1.5, 2.5 or whole
  // numbers print the same either way.
  static OJ Rec(const KvVec& d) { OJ j; j["x"] = d.x; j["y"] = d.y; return j; }
  static OJ Rec(const KvVecInt& d) { OJ j; BW(x); BW(y); return j; }
  static OJ Rec(const RectInt& d) { OJ j; BW(xMin); BW(yMin); BW(width); BW(height); return j; }
  static OJ Rec(const KvCc& d) { OJ j; BW(type); BW(effect); BW(v1); BW(v2); BW(remain); BW(nextTick); return j; }
  static OJ Rec(const KvStats& d) {
    // The hook runs before any field is copied, so what it refreshes is what gets written.
    d.OnBeforeWrite();
    OJ j;
    BW(hpRate);
    // Starts as an object so that an empty map is written as {}. The keys are the enum's numbers
    // as text, since JSON keys must be strings; the reader turns them back with stoi.
    OJ ccs = OJ::object();
    for (const auto& [type, list] : d.ccs) ccs[std::to_string(static_cast<int>(type))] = Val(list);
    j["ccs"] = std::move(ccs);
    BW(ccImmune);
    return j;
  }
  static OJ Rec(const WorldDAO& d) {
    OJ j; BW(no); BW(mode); BW(lastPlay); BW(playTime); BW(realPlayTime); BW(sleepTime); BW(version); BW(activeArea);
    return j;
  }
  static OJ Rec(const KvAreaPulsarValue& d) { OJ j; BW(key); BW(lastRegenTime); return j; }
  static OJ Rec(const KvDropMatInfo& d) { OJ j; BW(code); BW(rate); return j; }
  static OJ Rec(const BpRoom& d) { OJ j; BW(no); BW(rect); BW(noise); BW(deco); return j; }
  static OJ Rec(const KvBpResource& c) {
    auto& d = const_cast<KvBpResource&>(c);  // the hooks refresh the saved mirrors, as the service's writer does
    // keyOut is read on the next line and saved under the name "key", so the hook has to come
    // first.
    d.OnBeforeWrite();
    OJ j; BW(code); BW(radius); BW(count); BW(interval); BW(center); BW(targetCode); j["key"] = d.keyOut;
    return j;
  }
  static OJ Rec(const BpOverlayTile& d) { OJ j; BW(pos); BW(code); return j; }
  static OJ Rec(const KvBluePrint& c) {
    auto& d = const_cast<KvBluePrint&>(c);
    // Must run before serializedMap is copied below. The resources inside run their own hook when
    // Val reaches their Rec.
    d.OnBeforeWrite();
    OJ j; BW(width); BW(height); BW(seed); BW(rooms); BW(dropMatInfo); BW(resources); BW(overlayWalls); BW(deck);
    BW(serializedMap);
    return j;
  }
  static OJ Rec(const KvAreaDAO& c) {
    auto& d = const_cast<KvAreaDAO&>(c);
    // This is the area's own hook; the blueprint's runs later, when BW(bp) descends into it.
    d.OnBeforeWrite();
    OJ j; BW(key); BW(waypointOpened); BW(bp); BW(pulsarValues); BW(dropMatInfo); BW(unlocked); BW(flagValues);
    BW(painterIndex); BW(weather);
    return j;
  }
  static OJ Rec(const KvAsset& d) { OJ j; BW(coin); BW(gem); return j; }
  static OJ Rec(const KvMaterialDAO& d) { OJ j; BW(code); BW(amount); return j; }
  static OJ Rec(const KvPotion& d) { OJ j; BW(no); BW(code); BW(hpRate); return j; }
  static OJ Rec(const KvBattleBook& d) {
    OJ j; BW(battleId); BW(clearBoss); BW(keepMats); BW(loseMats); BW(potions); BW(getAll); BW(battleTime);
    return j;
  }
  static OJ Rec(const KvPlayerDAO& d) {
    d.OnBeforeWrite();
    OJ j; BW(no); BW(bagSize); BW(inventorySize); BW(asset); BW(exp); BW(level); BW(remainUnlockPoint); BW(leaves);
    BW(groundLeaves); BW(pickaxeLevel); BW(artifacts); BW(unlocked); BW(battleBook); BW(waypoints);
    return j;
  }
  static OJ Rec(const KvSkillKey& d) { OJ j; BW(code); BW(level); return j; }
  // The hero runs no hook of its own on writing, though its stats do; on reading, both have one.
  static OJ Rec(const KvHeroDAO& d) {
    OJ j; BW(no); BW(code); BW(pos); BW(stats);
    OJ equips = OJ::object();
    // The slot's number becomes the key and the item number the value, so an empty map gives {}
    // here as well.
    for (const auto& [slot, no] : d.equips) equips[std::to_string(static_cast<int>(slot))] = no;
    j["equips"] = std::move(equips);
    OJ skills = OJ::object();
    for (const auto& [code, key] : d.attachedSkills) skills[std::to_string(code)] = Rec(key);
    j["attachedSkills"] = std::move(skills);
    BW(newSkills); BW(level); BW(exp); BW(remainSkill); BW(pets); BW(hasNewItem);
    return j;
  }
  static OJ Rec(const KvPetDAO& d) { OJ j; BW(no); BW(code); BW(pos); BW(stats); BW(level); BW(exp); BW(owner); return j; }
  static OJ Rec(const KvEnemyDAO& d) {
    OJ j; BW(no); BW(area); BW(code); BW(sight); BW(level); BW(rewardRate); BW(pos); BW(stats); BW(boss); BW(isBorn);
    return j;
  }
  static OJ Rec(const KvDropMaterialDAO& d) { OJ j; BW(no); BW(area); BW(code); BW(amount); BW(pos); return j; }
  static OJ Rec(const KvItemMagic& d) { OJ j; BW(code); BW(dna); return j; }
  static OJ Rec(const KvDropItemDAO& d) {
    OJ j; BW(no); BW(area); BW(pos); BW(code); BW(dna); BW(level); BW(category); BW(magics);
    return j;
  }
  static OJ Rec(const KvBuildingWork& d) {
    OJ j; BW(type); BW(code); BW(amount); BW(p1); BW(p2); BW(start); BW(duration);
    return j;
  }
  static OJ Rec(const KvBuildingDAO& d) { OJ j; BW(no); BW(area); BW(code); BW(level); BW(pos); BW(works); return j; }
  static OJ Rec(const KvNpcDAO& d) {
    OJ j; BW(no); BW(area); BW(code); BW(pos); BW(talkCount); BW(closeness); BW(param1); BW(param2);
    return j;
  }
  static OJ Rec(const KvObjectDAO& d) { OJ j; BW(no); BW(area); BW(code); BW(pos); BW(hp); BW(value); return j; }
  static OJ Rec(const KvResourceDAO& d) { OJ j; BW(no); BW(area); BW(code); BW(pos); BW(hp); BW(value); return j; }
  static OJ Rec(const KvQuestDAO& d) { OJ j; BW(code); BW(owner); BW(state); BW(openAt); BW(doneAt); return j; }
  static OJ Rec(const KvItemDAO& d) { OJ j; BW(no); BW(code); BW(dna); BW(level); BW(category); BW(magics); return j; }
  static OJ Rec(const KvScriptLogDAO& d) { OJ j; BW(no); BW(count); return j; }
  static OJ Rec(const KvActionHistoryDAO& d) { OJ j; BW(type); return j; }
  static OJ Rec(const KvPlayHistoryDAO& d) {
    OJ j; BW(key); BW(play); BW(clear); BW(death); BW(playLevel); BW(clearLevel);
    return j;
  }
#undef BW

  // ---- reading
  template <class J, class T>
  static void Get(const J& v, T& out) {
    // Null leaves the target untouched, so a new record keeps its default. The typed reads below
    // would throw on null.
    if (v.is_null()) return;
    if constexpr (std::is_enum_v<T>) {
      out = static_cast<T>(v.template get<std::underlying_type_t<T>>());
    } else if constexpr (std::is_arithmetic_v<T>) {
      out = v.template get<T>();
    } else if constexpr (std::is_same_v<T, std::string>) {
      // Takes a reference to the parsed string, so it is copied once, straight into the field. A
      // value that is not a string throws.
      out = v.template get_ref<const std::string&>();
    } else if constexpr (IsOptional<T>::value) {
      // Null has already returned above, so an optional that gets here holds a value. It is read
      // into a plain one first and then moved in.
      typename T::value_type x{};
      Get(v, x);
      out = std::move(x);
    } else if constexpr (IsVector<T>::value) {
      // A constructor may have put entries in the vector; without the clear, the saved ones would
      // be added after them.
      out.clear();
      out.reserve(v.size());
      // The element is default-constructed in place and then filled, so fields missing from the
      // file keep their defaults and no record is copied.
      for (const auto& e : v) Get(e, out.emplace_back());
    } else {
      Rec(v, out);
    }
  }
  // A missing name is no error: the field keeps its default. The lookup is a tree search in
  // nlohmann::json but a scan from the front in ordered_json, which is why the load is timed with
  // both.
  template <class J, class T>
  static void Field(const J& j, const char* name, T& out) {
    auto it = j.find(name);
    if (it != j.end()) Get(*it, out);
  }
// The reading side of BW, with the same rule that the member's name is the key. Lookup is by name,
// so the order of these calls need not match the file.
#define BR(f) Field(j, #f, d.f)
  template <class J> static void Rec(const J& j, KvAreaKey& d) { BR(act); BR(level); }
  template <class J> static void Rec(const J& j, KvVec& d) { BR(x); BR(y); }
  template <class J> static void Rec(const J& j, KvVecInt& d) { BR(x); BR(y); }
  template <class J> static void Rec(const J& j, RectInt& d) { BR(xMin); BR(yMin); BR(width); BR(height); }
  template <class J> static void Rec(const J& j, KvCc& d) { BR(type); BR(effect); BR(v1); BR(v2); BR(remain); BR(nextTick); }
  template <class J>
  static void Rec(const J& j, KvStats& d) {
    BR(hpRate);
    d.ccs.clear();
    if (auto it = j.find("ccs"); it != j.end()) {
      for (const auto& [key, list] : it->items()) {
        // The entries are read into a list of their own and then appended to the one for their
        // type. A key that does not start with a number makes stoi throw.
        std::vector<KvCc> entries;
        Get(list, entries);
        auto& into = d.ccs.GetOrAdd(static_cast<KvCcType>(std::stoi(key)));
        into.insert(into.end(), entries.begin(), entries.end());
      }
    }
    BR(ccImmune);
    // The hook comes last because it works on a record whose saved fields are already in place.
    d.OnAfterRead();
  }
  template <class J>
  static void Rec(const J& j, WorldDAO& d) {
    BR(no); BR(mode); BR(lastPlay); BR(playTime); BR(realPlayTime); BR(sleepTime); BR(version); BR(activeArea);
  }
  template <class J> static void Rec(const J& j, KvAreaPulsarValue& d) { BR(key); BR(lastRegenTime); }
  template <class J> static void Rec(const J& j, KvDropMatInfo& d) { BR(code); BR(rate); }
  template <class J> static void Rec(const J& j, BpRoom& d) { BR(no); BR(rect); BR(noise); BR(deco); }
  template <class J>
  static void Rec(const J& j, KvBpResource& d) {
    // "key" goes into keyOut, the same mirror the writer took it from.
    BR(code); BR(radius); BR(count); BR(interval); BR(center); BR(targetCode); Field(j, "key", d.keyOut);
  }
  template <class J> static void Rec(const J& j, BpOverlayTile& d) { BR(pos); BR(code); }
  template <class J>
  static void Rec(const J& j, KvBluePrint& d) {
    BR(width); BR(height); BR(seed); BR(rooms); BR(dropMatInfo); BR(resources); BR(overlayWalls); BR(deck);
    BR(serializedMap);
    // Runs when the blueprint has its fields, serializedMap among them, and before the hook of the
    // area that holds it, since BR(bp) finishes first.
    d.OnAfterRead();
  }
  template <class J>
  static void Rec(const J& j, KvAreaDAO& d) {
    BR(key); BR(waypointOpened); BR(bp); BR(pulsarValues); BR(dropMatInfo); BR(unlocked); BR(flagValues);
    BR(painterIndex); BR(weather);
    // By now the nested blueprint has been read and has run its own hook.
    d.OnAfterRead();
  }
  template <class J> static void Rec(const J& j, KvAsset& d) { BR(coin); BR(gem); }
  template <class J> static void Rec(const J& j, KvMaterialDAO& d) { BR(code); BR(amount); }
  template <class J> static void Rec(const J& j, KvPotion& d) { BR(no); BR(code); BR(hpRate); }
  template <class J>
  static void Rec(const J& j, KvBattleBook& d) {
    BR(battleId); BR(clearBoss); BR(keepMats); BR(loseMats); BR(potions); BR(getAll); BR(battleTime);
  }
  template <class J>
  static void Rec(const J& j, KvPlayerDAO& d) {
    BR(no); BR(bagSize); BR(inventorySize); BR(asset); BR(exp); BR(level); BR(remainUnlockPoint); BR(leaves);
    BR(groundLeaves); BR(pickaxeLevel); BR(artifacts); BR(unlocked); BR(battleBook); BR(waypoints);
    d.OnAfterRead();
  }
  template <class J> static void Rec(const J& j, KvSkillKey& d) { BR(code); BR(level); }
  template <class J>
  static void Rec(const J& j, KvHeroDAO& d) {
    BR(no); BR(code); BR(pos); BR(stats);
    if (auto it = j.find("equips"); it != j.end()) {
      for (const auto& [key, no] : it->items()) {
        // Saved slots are set one by one and the map is not cleared first, unlike ccs in the
        // stats.
        d.equips[static_cast<KvEquipSlotType>(std::stoi(key))] = no.template get<int>();
      }
    }
    if (auto it = j.find("attachedSkills"); it != j.end()) {
      // The subscript supplies the entry for that code, and the two-argument Rec then fills it in
      // place.
      for (const auto& [key, skill] : it->items()) Rec(skill, d.attachedSkills[std::stoi(key)]);
    }
    BR(newSkills); BR(level); BR(exp); BR(remainSkill); BR(pets); BR(hasNewItem);
    d.OnAfterRead();
  }
  template <class J>
  static void Rec(const J& j, KvPetDAO& d) { BR(no); BR(code); BR(pos); BR(stats); BR(level); BR(exp); BR(owner); }
  template <class J>
  static void Rec(const J& j, KvEnemyDAO& d) {
    BR(no); BR(area); BR(code); BR(sight); BR(level); BR(rewardRate); BR(pos); BR(stats); BR(boss); BR(isBorn);
  }
  template <class J>
  static void Rec(const J& j, KvDropMaterialDAO& d) { BR(no); BR(area); BR(code); BR(amount); BR(pos); }
  template <class J> static void Rec(const J& j, KvItemMagic& d) { BR(code); BR(dna); }
  template <class J>
  static void Rec(const J& j, KvDropItemDAO& d) {
    BR(no); BR(area); BR(pos); BR(code); BR(dna); BR(level); BR(category); BR(magics);
  }
  template <class J>
  static void Rec(const J& j, KvBuildingWork& d) { BR(type); BR(code); BR(amount); BR(p1); BR(p2); BR(start); BR(duration); }
  template <class J>
  static void Rec(const J& j, KvBuildingDAO& d) { BR(no); BR(area); BR(code); BR(level); BR(pos); BR(works); }
  template <class J>
  static void Rec(const J& j, KvNpcDAO& d) {
    BR(no); BR(area); BR(code); BR(pos); BR(talkCount); BR(closeness); BR(param1); BR(param2);
  }
  template <class J>
  static void Rec(const J& j, KvObjectDAO& d) { BR(no); BR(area); BR(code); BR(pos); BR(hp); BR(value); }
  template <class J>
  static void Rec(const J& j, KvResourceDAO& d) { BR(no); BR(area); BR(code); BR(pos); BR(hp); BR(value); }
  template <class J>
  static void Rec(const J& j, KvQuestDAO& d) { BR(code); BR(owner); BR(state); BR(openAt); BR(doneAt); }
  template <class J>
  static void Rec(const J& j, KvItemDAO& d) { BR(no); BR(code); BR(dna); BR(level); BR(category); BR(magics); }
  template <class J> static void Rec(const J& j, KvScriptLogDAO& d) { BR(no); BR(count); }
  template <class J> static void Rec(const J& j, KvActionHistoryDAO& d) { BR(type); }
  template <class J>
  static void Rec(const J& j, KvPlayHistoryDAO& d) {
    BR(key); BR(play); BR(clear); BR(death); BR(playLevel); BR(clearLevel);
    d.OnAfterRead();
  }
#undef BR

  // ---- the file
  template <class V>
  static OJ List(const Repository<V>& table) {
    // An empty table is written as [] and not null. Rows go out in the order Export gives them,
    // and that order is part of the byte comparison.
    OJ a = OJ::array();
    for (const auto& p : table.Export()) a.push_back(Rec(*p));
    return a;
  }
  // Kept out of line so that the twin's work stays one separate call in the timed loop.
  [[gnu::noinline]] static std::string Save(LateGame& g, const std::string& path) {
    OJ slot;
    // A negative active index becomes a huge number in the cast, and at() throws instead of
    // reading outside the list.
    slot["no"] = g.save.all.slots.at(static_cast<size_t>(g.save.all.active)).no;
    slot["worlds"] = List(g.worlds);
    slot["areas"] = List(g.areas);
    slot["players"] = List(g.players);
    slot["heroes"] = List(g.heroes);
    slot["pets"] = List(g.pets);
    slot["enemies"] = List(g.enemies);
    slot["dropMaterials"] = List(g.dropMaterials);
    slot["dropItems"] = List(g.dropItems);
    slot["buildings"] = List(g.buildings);
    slot["npcs"] = List(g.npcs);
    slot["objects"] = List(g.objects);
    slot["resources"] = List(g.resources);
    slot["quests"] = List(g.quests);
    // The chest is saved as "materials" and the bag as "materialsBag"; Load must use the same two
    // names.
    slot["materials"] = List(g.chest);
    slot["materialsBag"] = List(g.bag);
    slot["items"] = List(g.items);
    slot["scriptLogs"] = List(g.scriptLogs);
    slot["actionHistories"] = List(g.actions);
    slot["playHistories"] = List(g.plays);
    OJ doc;
    doc["active"] = g.save.all.active;
    // The twin writes a list of one slot. Load uses active as an index into it, so the file reads
    // back when active is 0.
    doc["slots"] = OJ::array({std::move(slot)});
    // Compact output with no indent; text outside ASCII stays as UTF-8, and invalid bytes are
    // replaced, where the default handler would throw.
    std::string text = doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::string error;
    // A failed write throws, so it cannot pass for a very fast save.
    if (!PersistenceUtil::WriteAtomic(path, text.data(), text.size(), error)) throw std::runtime_error(error);
    return text;
  }

  // A table missing from the slot is not an error: Import is still called, with an empty list.
  template <class J, class V>
  static void Fill(const J& slot, const char* name, Repository<V>& table) {
    std::vector<std::shared_ptr<V>> list;
    if (auto it = slot.find(name); it != slot.end()) {
      list.reserve(it->size());
      for (const auto& e : *it) {
        // A new record for each element, so a field missing from one row takes its default and not
        // the value of the row before.
        auto v = std::make_shared<V>();
        Rec(e, *v);
        list.push_back(std::move(v));
      }
    }
    table.Import(list);
  }
  template <class J = nlohmann::json>
  [[gnu::noinline]] static void Load(LateGame& g, const std::string& path) {
    // Binary mode keeps the bytes as written. If the file cannot be opened, the text stays empty
    // and parse throws.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    // Calling str() on the moved stream lets a C++20 library hand over its buffer without copying
    // the whole file.
    J doc = J::parse(std::move(s).str());
    const J& slot = doc.at("slots").at(doc.at("active").template get<size_t>());
    Fill(slot, "worlds", g.worlds);
    Fill(slot, "areas", g.areas);
    Fill(slot, "players", g.players);
    Fill(slot, "heroes", g.heroes);
    Fill(slot, "pets", g.pets);
    Fill(slot, "enemies", g.enemies);
    Fill(slot, "dropMaterials", g.dropMaterials);
    Fill(slot, "dropItems", g.dropItems);
    Fill(slot, "buildings", g.buildings);
    Fill(slot, "npcs", g.npcs);
    Fill(slot, "objects", g.objects);
    Fill(slot, "resources", g.resources);
    Fill(slot, "quests", g.quests);
    Fill(slot, "materials", g.chest);
    Fill(slot, "materialsBag", g.bag);
    Fill(slot, "items", g.items);
    Fill(slot, "scriptLogs", g.scriptLogs);
    Fill(slot, "actionHistories", g.actions);
    Fill(slot, "playHistories", g.plays);
  }
};

// The twin has a file of its own beside the service's, so neither overwrites what the other is
// about to read.
std::string BarePath(LateGame& game) { return game.save.filePath() + ".bare"; }

void BM_SaveLateGame(benchmark::State& state) {
  // Info messages are kept off the console, so printing does not count as saving time.
  engine::Debug::SetConsoleLevel(engine::LogType::Warning);
  LateGame game;
  size_t bytes = 0;
  // Save returns the text it wrote; its size is kept for the counter, where 512,000 bytes would
  // read as 500 KB.
  for (auto _ : state) bytes = game.save.Save().size();
  state.counters["records"] = game.records;
  state.counters["fileKB"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BM_SaveLateGame)->Unit(benchmark::kMillisecond);

void BM_SaveLateGame_Bare(benchmark::State& state) {
  engine::Debug::SetConsoleLevel(engine::LogType::Warning);
  LateGame game;
  // Checked once before timing: both texts must match byte for byte, or the ratio would compare
  // different work. Field order, number format and row order all count.
  if (Bare::Save(game, BarePath(game)) != game.save.Save()) return state.SkipWithError("the twin writes other bytes");
  size_t bytes = 0;
  for (auto _ : state) bytes = Bare::Save(game, BarePath(game)).size();
  state.counters["records"] = game.records;
  state.counters["fileKB"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BM_SaveLateGame_Bare)->Unit(benchmark::kMillisecond);

// Both loads must leave tables that save to the file they read.
bool SavesBack(LateGame& game, const std::string& text) { return game.save.Save() == text; }

void BM_LoadLateGame(benchmark::State& state) {
  engine::Debug::SetConsoleLevel(engine::LogType::Warning);
  LateGame game;
  // Saving first puts the file in place for Load and keeps its text for the check after the loop.
  std::string text = game.save.Save();
  for (auto _ : state) game.save.Load();
  // Checked after the last load, outside the timed part; a mismatch marks the bench as failed even
  // though the loop has run.
  if (!SavesBack(game, text)) state.SkipWithError("the load lost records");
  state.counters["records"] = game.records;
}
BENCHMARK(BM_LoadLateGame)->Unit(benchmark::kMillisecond);

// J decides how parsed objects are kept: nlohmann::json sorts the keys in a map, ordered_json
// keeps them in file order in a vector.
template <class J>
void BM_LoadLateGame_Bare(benchmark::State& state) {
  engine::Debug::SetConsoleLevel(engine::LogType::Warning);
  LateGame game;
  std::string text = Bare::Save(game, BarePath(game));
  for (auto _ : state) Bare::Load<J>(game, BarePath(game));
  // The service saves what the twin loaded, and the result is compared with the twin's own text,
  // so this also fails if the two writers disagree.
  if (!SavesBack(game, text)) state.SkipWithError("the twin lost records");
  state.counters["records"] = game.records;
}
// Name replaces the template spelling, so this row reads as the plain twin of BM_LoadLateGame and
// the ordered variant gets a label of its own.
BENCHMARK(BM_LoadLateGame_Bare<nlohmann::json>)->Name("BM_LoadLateGame_Bare")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadLateGame_Bare<nlohmann::ordered_json>)->Name("BM_LoadLateGame_BareOrdered")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
