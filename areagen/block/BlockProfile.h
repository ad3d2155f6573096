// Profiles: ordered lists of blocks of one family, themselves blocks.
//
//   class KvAreaProfile : public BlockProfile<KvApBlock> {
//   public:
//     KvAreaType areaType = KvAreaType::Dungeon;   // the profile's own settings: plain members
//     std::string bgm;
//     float zoom = 1.0f;
//     KV_BLOCK_PROFILE(KvAreaProfile, BlockProfile<KvApBlock>, areaType, bgm, zoom)
//   };
//
// KV_BLOCK_PROFILE lists the profile's own members, read from the top level of the profile file by
// the same rules as block members (see Block.h). Profiles are not registered as block classes and do
// not list their own members in `parameters()`: their owners read those members directly.
// Consumers look blocks up by their exact class (GetBlock, GetBlocks) or walk `blocks` in order.
#pragma once
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "areagen/block/Block.h"

namespace kv {

// What the loader needs of any profile, whatever its block family.
class BlockProfileBase : public Block {
public:
  bool isDirty = true;

  // The family's base class: every block of the profile is one of it.
  virtual const BlockClass& BlockType() const = 0;
  // Appends a loaded block, or an absent entry for null. False (and nothing appended) for a block
  // of another family.
  virtual bool AppendLoaded(std::unique_ptr<Block> block) = 0;
  virtual size_t BlockCount() const = 0;
  // The entry at index (null for an absent one); index below BlockCount.
  virtual const Block* BlockAt(size_t index) const = 0;

  // Drops the absent entries, keeping the order of the others. A profile lists no parameters.
  void OnEnable() override { DropAbsent(); }

protected:
  virtual void DropAbsent() = 0;
  void KvCollectParameters(std::vector<const BlockParameter<>*>&) const final {}
};

template <class TBlock>
class BlockProfile : public BlockProfileBase {
  static_assert(std::is_base_of_v<Block, TBlock>, "a profile holds blocks");

public:
  // The profile's content, owned by the profile. Null entries are blocks that failed to load; they
  // are gone once the profile is enabled.
  std::vector<std::unique_ptr<TBlock>> blocks;

  const BlockClass& BlockType() const override { return TBlock::StaticClass(); }

  // The first block whose class is exactly T (a subclass of T does not count), or null.
  template <class T>
  const T* GetBlock() const {
    for (const auto& b : blocks) {
      if (b && typeid(*b) == typeid(T)) return static_cast<const T*>(b.get());
    }
    return nullptr;
  }
  // Every block whose class is exactly T, in list order.
  template <class T>
  std::vector<const T*> GetBlocks() const {
    std::vector<const T*> out;
    for (const auto& b : blocks) {
      if (b && typeid(*b) == typeid(T)) out.push_back(static_cast<const T*>(b.get()));
    }
    return out;
  }

  // Makes a new block of that class and appends it. BlockCastError, blocks unchanged, for a class
  // that is not a TBlock; std::invalid_argument for an abstract class.
  TBlock* Add(const BlockClass& cls) {
    if (!cls.IsA(TBlock::StaticClass())) {
      throw BlockCastError(std::string(cls.name) + " is not a " + std::string(TBlock::StaticClass().name));
    }
    if (!cls.create) throw std::invalid_argument(std::string(cls.name) + " is abstract");
    std::unique_ptr<Block> made = cls.create();
    made->OnEnable();
    auto* typed = dynamic_cast<TBlock*>(made.get());
    if (!typed) throw BlockCastError(std::string(cls.name) + " is not a " + std::string(TBlock::StaticClass().name));
    made.release();
    blocks.emplace_back(typed);
    isDirty = true;
    return typed;
  }
  template <class T>
  T* Add() {
    return static_cast<T*>(Add(T::StaticClass()));
  }

  // Removes the entry at index; std::out_of_range past the end.
  void Remove(size_t index) {
    if (index >= blocks.size()) {
      throw std::out_of_range("Block index " + std::to_string(index) + " out of range " + std::to_string(blocks.size()));
    }
    blocks.erase(blocks.begin() + static_cast<std::ptrdiff_t>(index));
    isDirty = true;
  }

  // 17, then hash x 23 + each block's hash, in list order.
  int32_t GetHashCode() const override {
    int32_t hash = 17;
    for (const auto& b : blocks) hash = block_detail::HashStep(hash, b ? b->GetHashCode() : 0);
    return hash;
  }
  // The same over the blocks' class names: changes only when the list of classes does.
  int32_t GetComponentListHashCode() const {
    int32_t hash = 17;
    for (const auto& b : blocks) hash = block_detail::HashStep(hash, b ? block_detail::TextHash(b->GetClass().name) : 0);
    return hash;
  }

  bool AppendLoaded(std::unique_ptr<Block> block) override {
    if (!block) {
      blocks.emplace_back();
      return true;
    }
    auto* typed = dynamic_cast<TBlock*>(block.get());
    if (!typed) return false;
    block.release();
    blocks.emplace_back(typed);
    return true;
  }
  size_t BlockCount() const override { return blocks.size(); }
  const Block* BlockAt(size_t index) const override { return blocks[index].get(); }

protected:
  void DropAbsent() override { std::erase_if(blocks, [](const auto& b) { return !b; }); }
};

}  // namespace kv

// In a profile class body, after its own members: the class's name, its base and those members.
// Leaves access public.
#define KV_BLOCK_PROFILE(Class, Base, ...)                                                                \
  KV_BLOCK_CLASS_(Class, Base, __VA_ARGS__)                                                               \
                                                                                                          \
public:
