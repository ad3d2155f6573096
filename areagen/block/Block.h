// Blocks: small data assets with a fixed set of typed parameters, collected into profiles.
//
//   class KvApBpSketchCave : public KvApBlock {
//   public:
//     static constexpr KvApBlockMenu blockMenu{"Profile/BpSketch"};   // optional, for the editing tool
//     BlockParameter<BpSketchOption> option;                           // defaults set here or in the constructor
//     KV_BLOCK(KvApBpSketchCave, KvApBlock, option)
//   };
//
// KV_BLOCK lists the members once, in declaration order, after the base's. The list drives:
//   - `parameters()`: the members that are block parameters, base's first;
//   - reading a JSON entry: each listed member by exact name, else the first key equal ignoring ASCII
//     case (as records do); a member left out keeps the constructor's default. Plain members (text,
//     numbers, records) may be listed too: they are read the same way but are not parameters;
//   - writing the entry back (WriteMembers), in the same order;
//   - registration: the class is known to BlockUtils by its exact name, with its base, from the start
//     of the program (see the note on static libraries in BlockUtils.h).
// A family base lists no members: KV_BLOCK(KvApBlock, Block). Abstract classes register but cannot be
// made, so a family base is best made abstract (a pure virtual destructor will do): a file naming it
// is then refused rather than loaded as an empty block. Blocks are never copied or moved: their parameter lists point at their own members.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "areagen/block/BlockMenu.h"
#include "areagen/block/BlockParameter.h"

namespace kv {

class Block;

// Collects what goes wrong while a block's members are read, for the loader to log and report.
class BlockReadContext {
public:
  virtual ~BlockReadContext() = default;
  // A member whose JSON could not be read; it kept its value.
  virtual void MemberError(std::string_view member, std::string_view error) = 0;
};

// The run-time description of a block class.
struct BlockClass {
  std::string_view name;
  const BlockClass* base = nullptr;   // null for Block itself
  std::unique_ptr<Block> (*create)() = nullptr;  // null for an abstract class
  std::string_view menu;               // the class's BlockMenu path, empty when it has none

  // This class or one of its bases is `other`.
  bool IsA(const BlockClass& other) const;
  // A strict descendant of `other`.
  bool IsStrictlyDerivedFrom(const BlockClass& other) const { return this != &other && IsA(other); }

  template <class C, class Base>
  static BlockClass Make(std::string_view name);
};

class Block {
public:
  Block() = default;
  Block(const Block&) = delete;
  Block& operator=(const Block&) = delete;
  virtual ~Block() = default;

  static const BlockClass& StaticClass();
  virtual const BlockClass& GetClass() const { return StaticClass(); }

  // The parameter members in declaration order, base class first. Built once per block: the members
  // never move, so the list stays valid for the block's life.
  const std::vector<const BlockParameter<>*>& parameters() const;

  // 17, then hash x 23 + each parameter's hash, wrapping at 32 bits.
  virtual int32_t GetHashCode() const;

  // Runs after a load or a creation: rebuilds `parameters()`.
  virtual void OnEnable();

  // Reads the listed members from a JSON object (see KV_BLOCK); errors go to ctx.
  void ReadMembers(const Json& object, BlockReadContext& ctx) { KvReadMembers(object, ctx); }
  // Writes the listed members into a JSON object, in declaration order, base class first.
  void WriteMembers(Json& object) const { KvWriteMembers(object); }

protected:
  virtual void KvCollectParameters(std::vector<const BlockParameter<>*>& out) const {}
  virtual void KvReadMembers(const Json& object, BlockReadContext& ctx) {}
  virtual void KvWriteMembers(Json& object) const {}

private:
  mutable std::vector<const BlockParameter<>*> parameters_;
  mutable bool parametersBuilt_ = false;
};

namespace block_detail {

bool RegisterBlockClass(const BlockClass& info);

template <class M>
void ReadMember(const Json& object, std::string_view name, M& member, BlockReadContext& ctx) {
  const Json* v = record_detail::FindMember(object, name);
  if (!v) return;
  std::string error;
  bool ok;
  if constexpr (std::is_base_of_v<BlockParameter<>, M>) {
    ok = member.ReadJson(*v, error);  // leaves the value as it was on failure
  } else {
    M read = member;
    ok = record_detail::Read(*v, read, error);
    if (ok) member = std::move(read);
  }
  if (!ok) ctx.MemberError(name, error);
}

}  // namespace block_detail

template <class C, class Base>
BlockClass BlockClass::Make(std::string_view name) {
  static_assert(std::is_base_of_v<Block, C>, "a block class derives from Block");
  BlockClass info;
  info.name = name;
  info.base = &Base::StaticClass();
  if constexpr (!std::is_abstract_v<C> && std::is_default_constructible_v<C>) {
    info.create = [] { return std::unique_ptr<Block>(new C()); };
  }
  if constexpr (requires { C::blockMenu.menu; }) info.menu = C::blockMenu.menu;
  return info;
}

}  // namespace kv

// The members part of KV_BLOCK and KV_BLOCK_PROFILE.
#define KV_BLOCK_MEMBERS_(Class, Base, ...)                                                              \
protected:                                                                                                \
  static const auto& KvBlockFields() {                                                                    \
    static const auto fields = std::make_tuple(KV_RECORD_FIELDS_(Class, __VA_ARGS__));                    \
    return fields;                                                                                        \
  }                                                                                                       \
  void KvReadMembers(const ::kv::Json& object, ::kv::BlockReadContext& ctx) override {                    \
    Base::KvReadMembers(object, ctx);                                                                     \
    std::apply([&](const auto&... f) { (::kv::block_detail::ReadMember(object, f.name, this->*(f.ptr), ctx), ...); }, \
               KvBlockFields());                                                                          \
  }                                                                                                       \
  void KvWriteMembers(::kv::Json& object) const override {                                                \
    Base::KvWriteMembers(object);                                                                         \
    std::apply([&](const auto&... f) { (::kv::record_detail::Write(object[std::string(f.name)], this->*(f.ptr)), ...); }, \
               KvBlockFields());                                                                          \
  }

// The class description and the members part, shared by KV_BLOCK and KV_BLOCK_PROFILE.
#define KV_BLOCK_CLASS_(Class, Base, ...)                                                                 \
public:                                                                                                   \
  static const ::kv::BlockClass& StaticClass() {                                                          \
    static const ::kv::BlockClass info = ::kv::BlockClass::Make<Class, Base>(#Class);                     \
    return info;                                                                                          \
  }                                                                                                       \
  const ::kv::BlockClass& GetClass() const override { return StaticClass(); }                             \
  KV_BLOCK_MEMBERS_(Class, Base, __VA_ARGS__)

// In the class body, after the members: the class's name, its base and its members in order.
// Leaves access public.
#define KV_BLOCK(Class, Base, ...)                                                                        \
  KV_BLOCK_CLASS_(Class, Base, __VA_ARGS__)                                                               \
  void KvCollectParameters(std::vector<const ::kv::BlockParameter<>*>& out) const override {              \
    Base::KvCollectParameters(out);                                                                       \
    std::apply([&](const auto&... f) { (::kv::block_detail::CollectParameter(out, this->*(f.ptr)), ...); }, \
               KvBlockFields());                                                                          \
  }                                                                                                       \
                                                                                                          \
private:                                                                                                  \
  inline static const bool kvBlockRegistered_ = ::kv::block_detail::RegisterBlockClass(StaticClass());    \
                                                                                                          \
public:
