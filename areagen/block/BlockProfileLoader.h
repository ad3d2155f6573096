// The one loader of every profile kind (area, room and paint profiles, cut-scene scripts): a JSON text
// resource read into a given profile class.
//
// File shape: one object. Its members other than "blocks" are the profile's own members; "blocks" is
// the ordered list of block entries, each an object naming its exact class in "class" and holding
// the block's members by name (left-out members keep their defaults):
//
//   {"areaType": "Boss", "zoom": 1.2,
//    "blocks": [
//      {"class": "KvApBpSketchCave", "option": {"roomCount": 8, "mapType": "Cave"}},
//      {"class": "KvApPainters", "profiles": [{"profile": "World/Act/Paint/Cave", "score": 100}]}]}
//
// Errors, all logged with the resource path (a content test fails on any entry of the report):
//   - whole file, load gives null: missing resource, not JSON (a zero byte counts as not JSON), nested
//     deeper than 512 levels, top level not an object, "blocks" neither an array nor null/missing;
//   - one block, skipped (the others load, in order): an entry that is not an object, has no text
//     "class", names an unknown or abstract class or a class of another family than the profile's;
//   - one member, kept at its default (the rest of its block or profile loads): a value of the wrong
//     type for the member.
// Nothing throws out of the loader.
//
// Loaded profiles are shared and read-only, cached per resource path and profile class for the rest of
// the process (failures are not cached: each try logs again).
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "areagen/block/BlockProfile.h"
#include "engine/assets/JsonText.h"

namespace kv {

// What a load skipped or could not read.
struct BlockLoadReport {
  struct SkippedBlock {
    size_t index = 0;       // position in the file's "blocks"
    std::string className;  // as the file names it; empty when it names none
    std::string reason;
  };
  std::vector<SkippedBlock> skippedBlocks;
  std::vector<std::string> errors;  // every message logged for the load, in order

  bool Clean() const { return errors.empty(); }
};

// A profile named by a block (a room profile in an area block, a paint profile in the painters), by
// its resource path; BlockProfileLoader::LoadRef loads it.
template <class TProfile>
using BlockProfileRef = BlockAssetRef<TProfile>;

// Profiles deeper than this many nested arrays and objects are refused before they are parsed.
inline constexpr int kBlockProfileMaxDepth = engine::kMaxJsonDepth;

class BlockProfileLoader {
public:
  // The profile at a resource path ("World/Act/Area/Act1_1" is resources/World/Act/Area/Act1_1.json),
  // or null. Cached: a second load of the same path and class returns the same profile and report.
  template <class TProfile>
  static std::shared_ptr<const TProfile> Load(std::string_view path, BlockLoadReport* report = nullptr) {
    static_assert(std::is_base_of_v<BlockProfileBase, TProfile>, "loads profiles");
    std::shared_ptr<const BlockProfileBase> loaded = LoadCached(
        path, typeid(TProfile), [] { return std::unique_ptr<BlockProfileBase>(new TProfile()); }, report);
    return std::static_pointer_cast<const TProfile>(loaded);
  }

  // The profile a reference names; null, silently, for an empty reference.
  template <class TProfile>
  static std::shared_ptr<const TProfile> LoadRef(const BlockProfileRef<TProfile>& ref, BlockLoadReport* report = nullptr) {
    if (ref.IsEmpty()) return nullptr;
    return Load<TProfile>(ref.name, report);
  }

  // A profile from text, without the resource store or its cache; path names it in messages.
  template <class TProfile>
  static std::unique_ptr<TProfile> LoadFromText(std::string_view text, std::string_view path,
                                                BlockLoadReport* report = nullptr) {
    static_assert(std::is_base_of_v<BlockProfileBase, TProfile>, "loads profiles");
    auto profile = std::make_unique<TProfile>();
    BlockLoadReport local;
    bool ok = ReadText(text, path, *profile, report ? *report : local);
    if (!ok) return nullptr;
    return profile;
  }

  // Reads text into profile (its own members and blocks appended). False when the whole file is refused.
  static bool ReadText(std::string_view text, std::string_view path, BlockProfileBase& profile,
                       BlockLoadReport& report);

  // The file form of a profile, which ReadText reads back to an equal profile (for the editing tool
  // and tests). Absent entries are left out.
  static Json ToJson(const BlockProfileBase& profile);
  static std::string ToText(const BlockProfileBase& profile);

  // Forgets the cached profiles (tests, a changed resource root).
  static void ClearCache();

private:
  using Factory = std::unique_ptr<BlockProfileBase> (*)();
  static std::shared_ptr<const BlockProfileBase> LoadCached(std::string_view path, const std::type_info& type,
                                                            Factory make, BlockLoadReport* report);
};

// A profile that takes blocks of every registered class: for tools and fuzzing.
class BlockAnyProfile : public BlockProfile<Block> {
  KV_BLOCK_PROFILE(BlockAnyProfile, BlockProfile<Block>)
};

// Fuzz entry: loads arbitrary bytes as a profile of any registered blocks. Always returns 0.
int FuzzProfileText(const uint8_t* data, size_t size);

}  // namespace kv
