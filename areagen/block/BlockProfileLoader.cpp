/*
 * Turns profile JSON into profile objects and back, and gathers every problem in a report as well
 * as in the log. LoadCached fetches the text for a path and hands it to ReadText, which checks the
 * file as a whole, lets the profile read its own members and then builds the blocks one by one.
 * The Reader doing this is also the context passed to ReadMembers, so errors found inside a block
 * come back to it and get the block's name in front. Successful loads stay in one process-wide map
 * with their report.
 */
#include "areagen/block/BlockProfileLoader.h"

#include <exception>
#include <map>
#include <optional>
#include <typeindex>
#include <utility>

#include "areagen/block/BlockUtils.h"
#include "engine/assets/JsonText.h"
#include "engine/assets/Resources.h"
#include "foundation/core/Log.h"

namespace kv {

namespace {

// Names from a file go into messages cut short, so a hostile file cannot flood the log.
std::string Shown(std::string_view text) {
  // The limit counts bytes: a name of 70 comes out as its first 64 plus three dots, 67 in all.
  constexpr size_t kMax = 64;
  if (text.size() <= kMax) return std::string(text);
  return std::string(text.substr(0, kMax)) + "...";
}

// Keeps only a view of the path and a reference to the report, so both must outlive it; ReadText
// makes one on its stack per file.
class Reader : public BlockReadContext {
public:
  Reader(std::string_view path, BlockLoadReport& report) : path_(path), report_(report) {}

  void Error(const std::string& message) {
    std::string text = "Profile " + std::string(path_) + ": " + message;
    log::error(text);
    report_.errors.push_back(std::move(text));
  }

  // Goes through Error, so a skipped block appears in errors too and the report is no longer
  // Clean.
  void Skip(size_t index, std::string className, const std::string& reason) {
    std::string where = "block " + std::to_string(index);
    if (!className.empty()) where += " (" + className + ")";
    Error(where + ": " + reason + ", skipped");
    report_.skippedBlocks.push_back({index, std::move(className), reason});
  }

  // Member errors name the block they are in, when in one.
  void SetScope(std::string scope) { scope_ = std::move(scope); }

  // The scope is empty while the profile's own members are read, giving "zoom: ..."; inside a
  // block the same call gives "block 1 (KvApPainters): profiles: ...".
  void MemberError(std::string_view member, std::string_view error) override {
    Error(scope_ + std::string(member) + ": " + std::string(error) + "; kept the default");
  }

  void ReadBlocks(const Json& list, BlockProfileBase& profile) {
    const BlockClass& family = profile.BlockType();
    for (size_t i = 0; i < list.size(); ++i) {
      SetScope({});
      std::unique_ptr<Block> block = ReadBlock(list[i], i, family);
      if (!block) continue;
      // Taken before the move, as the block is gone from here once AppendLoaded has it.
      std::string className(block->GetClass().name);
      // BlockType and the profile's own check disagree only for a broken profile class.
      if (!profile.AppendLoaded(std::move(block))) Skip(i, std::move(className), "refused by the profile");
    }
    SetScope({});
  }

private:
  // Each check relies on the one before it: a name needs an object, a class needs a name, and
  // create is called only for a concrete class of the right family.
  std::unique_ptr<Block> ReadBlock(const Json& entry, size_t index, const BlockClass& family) {
    if (!entry.is_object()) {
      Skip(index, {}, "not an object");
      return nullptr;
    }
    const Json* name = record_detail::FindMember(entry, "class");
    if (!name || !name->is_string()) {
      Skip(index, {}, "no text \"class\"");
      return nullptr;
    }
    std::string className = Shown(name->get_ref<const std::string&>());
    // Looks up the full name; className may be cut short and is for messages only.
    const BlockClass* cls = BlockUtils::Find(name->get_ref<const std::string&>());
    if (!cls) {
      Skip(index, className, "unknown class");
      return nullptr;
    }
    if (!cls->IsA(family)) {
      Skip(index, className, "not a " + std::string(family.name));
      return nullptr;
    }
    if (!cls->create) {
      Skip(index, className, "an abstract class");
      return nullptr;
    }
    std::unique_ptr<Block> block = cls->create();
    SetScope("block " + std::to_string(index) + " (" + className + "): ");
    block->ReadMembers(entry, *this);
    // Comes after ReadMembers, so the block is enabled with the file's values and not its
    // defaults.
    block->OnEnable();
    return block;
  }

  std::string_view path_;
  BlockLoadReport& report_;
  std::string scope_;
};

struct CacheEntry {
  std::shared_ptr<const BlockProfileBase> profile;
  BlockLoadReport report;
};

// The type in the key keeps one path loaded as two profile classes apart; Load casts the cached
// pointer statically and depends on that.
std::map<std::pair<std::string, std::type_index>, CacheEntry>& Cache() {
  static std::map<std::pair<std::string, std::type_index>, CacheEntry> cache;
  return cache;
}

}  // namespace

// True means the file was accepted, even if blocks were skipped or members kept defaults. After
// false the profile may be half filled, so callers drop it.
bool BlockProfileLoader::ReadText(std::string_view text, std::string_view path, BlockProfileBase& profile,
                                  BlockLoadReport& report) {
  Reader reader(path, report);
  try {
    // Works on the raw text, so a file that is too deep never becomes a Json tree. Exactly the
    // maximum depth is still accepted.
    if (engine::JsonNestingDepth(text, kBlockProfileMaxDepth) > kBlockProfileMaxDepth) {
      reader.Error("nested deeper than " + std::to_string(kBlockProfileMaxDepth) + " levels");
      return false;
    }
    // The parser stops at a zero byte as at the end of the text, which would hide what follows.
    if (size_t zero = text.find('\0'); zero != std::string_view::npos) {
      reader.Error("not JSON: a zero byte at offset " + std::to_string(zero));
      return false;
    }
    Json root;
    try {
      root = Json::parse(text);
    } catch (const Json::parse_error& e) {
      reader.Error(std::string("not JSON: ") + e.what());
      return false;
    }
    if (!root.is_object()) {
      reader.Error("the top level is not an object");
      return false;
    }
    const Json* blocks = record_detail::FindMember(root, "blocks");
    // Tested before anything is read, so a file refused here leaves the profile untouched.
    if (blocks && !blocks->is_null() && !blocks->is_array()) {
      reader.Error("\"blocks\" is not an array");
      return false;
    }
    profile.ReadMembers(root, reader);
    if (blocks && blocks->is_array()) reader.ReadBlocks(*blocks, profile);
    profile.OnEnable();
    return true;
  } catch (const std::exception& e) {
    // A reader of a member type that throws, or memory: the file is refused, the game goes on.
    reader.Error(std::string("failed: ") + e.what());
    return false;
  }
}

std::shared_ptr<const BlockProfileBase> BlockProfileLoader::LoadCached(std::string_view path,
                                                                       const std::type_info& type, Factory make,
                                                                       BlockLoadReport* report) {
  auto key = std::make_pair(std::string(path), std::type_index(type));
  auto& cache = Cache();
  if (auto it = cache.find(key); it != cache.end()) {
    if (report) *report = it->second.report;
    return it->second.profile;
  }
  BlockLoadReport local;
  BlockLoadReport& rep = report ? *report : local;
  // The caller's report may hold entries of an earlier load; they must not end up in the cache
  // entry below.
  rep = {};
  std::optional<std::string> text;
  // A read that throws leaves text empty and so ends in the not-found branch: null and one report
  // entry.
  try {
    text = engine::Resources::TryLoadText(path);
  } catch (const std::exception& e) {
    log::error("Profile ", path, ": can not be read: ", e);
  }
  if (!text) {
    std::string message = "Profile not found: " + std::string(path);
    log::error(message);
    rep.errors.push_back(std::move(message));
    return nullptr;
  }
  std::unique_ptr<BlockProfileBase> profile = make();
  if (!ReadText(*text, path, *profile, rep)) return nullptr;
  std::shared_ptr<const BlockProfileBase> shared(std::move(profile));
  cache.emplace(std::move(key), CacheEntry{shared, rep});
  return shared;
}

// "blocks" is assigned last and would replace a profile member of that name. Null blocks leave no
// gap: of three entries with the middle one null, the third is written at index 1.
Json BlockProfileLoader::ToJson(const BlockProfileBase& profile) {
  Json out = Json::object();
  profile.WriteMembers(out);
  Json list = Json::array();
  for (size_t i = 0; i < profile.BlockCount(); ++i) {
    const Block* block = profile.BlockAt(i);
    if (!block) continue;
    Json entry = Json::object();
    entry["class"] = std::string(block->GetClass().name);
    block->WriteMembers(entry);
    list.push_back(std::move(entry));
  }
  out["blocks"] = std::move(list);
  return out;
}

std::string BlockProfileLoader::ToText(const BlockProfileBase& profile) {
  // With replace, invalid UTF-8 is written as U+FFFD; the library's default handler would throw.
  return ToJson(profile).dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

void BlockProfileLoader::ClearCache() { Cache().clear(); }

int FuzzProfileText(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  BlockLoadReport report;
  auto profile = BlockProfileLoader::LoadFromText<BlockAnyProfile>(text, "fuzz", &report);
  if (profile) {
    // Touch what consumers touch, so the sanitizers see it.
    (void)profile->GetHashCode();
    (void)profile->GetComponentListHashCode();
    for (const auto& b : profile->blocks) {
      for (const BlockParameter<>* p : b->parameters()) (void)p->ToString();
    }
  }
  return 0;
}

}  // namespace kv
