// Block parameters: one typed value of a block, read from the block's JSON entry by member name.
//
//   BlockParameter<>          the abstract root (no data); GetValue<T> reads any parameter as a T
//   BlockParameter<T>         one value of type T (see BlockValue.h for the types), `value()`
//   BlockObjectParameter<T>   a shared record that itself carries parameters, listed in `parameters()`
//   BlockIntParameter, ...    named kinds whose only addition is a constructor with the initial value
//
// The root and the typed class share one name: BlockParameter<> is the root, BlockParameter<int>
// derives from it. Parameters are owned by their block as plain members; lists of parameters only
// point at them, so blocks are never copied or moved. Consumers read `value()`; nothing at run time
// sets one except the loader.
//
// JSON: a parameter reads as its value would (KvFromJson below makes any parameter usable as a
// record member too). A failed read leaves the value unchanged; a record value is read over its
// current value, so members left out keep the defaults the owning block's constructor set.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "areagen/block/BlockValue.h"

namespace kv {

template <class T = void>
class BlockParameter;

// Marks the object parameters, whatever their value type.
class BlockObjectParameterBase {
public:
  virtual ~BlockObjectParameterBase() = default;
};

template <>
class BlockParameter<void> {
public:
  virtual ~BlockParameter() = default;

  // This parameter's value as a T; BlockCastError when it is not a BlockParameter<T>.
  template <class T>
  const T& GetValue() const {
    auto* typed = dynamic_cast<const BlockParameter<T>*>(this);
    if (!typed) {
      throw BlockCastError(std::string("A ") + typeid(*this).name() + " is not a parameter of " + typeid(T).name());
    }
    return typed->value();
  }

  // Copies other's value into this one; BlockCastError when other holds another value type.
  virtual void SetValue(const BlockParameter<>& other) = 0;
  // True only for another parameter of exactly this class holding an equal value.
  virtual bool Equals(const BlockParameter<>* obj) const = 0;
  virtual int32_t GetHashCode() const = 0;
  virtual std::string ToString() const = 0;

  // Reads the value from JSON; false (value unchanged) with error when json does not hold one.
  virtual bool ReadJson(const Json& json, std::string& error) = 0;
  virtual void WriteJson(Json& json) const = 0;

  // Whether a parameter class is an object parameter (one of its bases is a BlockObjectParameter).
  template <class P>
  static constexpr bool IsObjectParameter() {
    return std::is_base_of_v<BlockObjectParameterBase, P>;
  }
  static bool IsObjectParameter(const BlockParameter<>& parameter) {
    return dynamic_cast<const BlockObjectParameterBase*>(&parameter) != nullptr;
  }

protected:
  BlockParameter() = default;
  BlockParameter(const BlockParameter&) = default;
  BlockParameter& operator=(const BlockParameter&) = default;
};

template <class T>
class BlockParameter : public BlockParameter<> {
  static_assert(!std::is_enum_v<T> || sizeof(T) == 4, "enumeration parameters are 32-bit");

public:
  using ValueType = T;

  BlockParameter() : _value(block_detail::DefaultValue<T>()) {}
  explicit BlockParameter(T initial) : _value(std::move(initial)) {}

  const T& value() const { return _value; }
  virtual void value(T v) { _value = std::move(v); }
  explicit operator T() const { return _value; }

  void SetValue(const BlockParameter<>& other) override { value(other.GetValue<T>()); }

  bool Equals(const BlockParameter<>* obj) const override {
    if (!obj) return false;
    if (obj == this) return true;
    if (typeid(*obj) != typeid(*this)) return false;
    return Equals(static_cast<const BlockParameter<T>*>(obj));
  }
  // Equal values, whatever the concrete classes.
  virtual bool Equals(const BlockParameter<T>* other) const {
    if (!other) return false;
    if (other == this) return true;
    return block_detail::ValueEquals(_value, other->_value);
  }

  int32_t GetHashCode() const override {
    if (block_detail::IsAbsent(_value)) return 0;
    return block_detail::Wrap(8993u + static_cast<uint32_t>(block_detail::ValueHash(_value)));
  }
  std::string ToString() const override { return block_detail::ValueText(_value); }

  bool ReadJson(const Json& json, std::string& error) override {
    T read = _value;
    if (!record_detail::Read(json, read, error)) return false;
    value(std::move(read));
    return true;
  }
  void WriteJson(Json& json) const override { record_detail::Write(json, _value); }

  // An absent object equals nothing; otherwise the values' own equality.
  friend bool operator==(const BlockParameter& p, const T& v) {
    if (block_detail::IsAbsent(p._value)) return false;
    return block_detail::ValueEquals(p._value, v);
  }

protected:
  T _value;
};

// The named kinds.
class BlockBoolParameter : public BlockParameter<bool> {
public:
  BlockBoolParameter() = default;
  explicit BlockBoolParameter(bool initial) : BlockParameter<bool>(initial) {}
};

class BlockIntParameter : public BlockParameter<int> {
public:
  BlockIntParameter() = default;
  explicit BlockIntParameter(int initial) : BlockParameter<int>(initial) {}
};

class BlockColorParameter : public BlockParameter<BlockColor> {
public:
  BlockColorParameter() = default;
  BlockColorParameter(float r, float g, float b, float a) : BlockParameter<BlockColor>(BlockColor{r, g, b, a}) {}
};

class BlockTileParameter : public BlockParameter<BlockTileRef> {
public:
  BlockTileParameter() = default;
  explicit BlockTileParameter(BlockTileRef tile) : BlockParameter<BlockTileRef>(std::move(tile)) {}
};

class BlockRuleTileParameter : public BlockParameter<BlockRuleTileRef> {
public:
  BlockRuleTileParameter() = default;
  explicit BlockRuleTileParameter(BlockRuleTileRef tile) : BlockParameter<BlockRuleTileRef>(std::move(tile)) {}
};

// Lists of tile records; the area family instantiates them with its own tile records
// (BlockTilesParameter<KvApTile>, BlockSimpleTilesParameter<KvApSimpleTile>).
template <class TTile>
class BlockTilesParameter : public BlockParameter<std::vector<TTile>> {
public:
  BlockTilesParameter() = default;
  explicit BlockTilesParameter(std::vector<TTile> tiles) : BlockParameter<std::vector<TTile>>(std::move(tiles)) {}
};

template <class TSimpleTile>
class BlockSimpleTilesParameter : public BlockParameter<std::vector<TSimpleTile>> {
public:
  BlockSimpleTilesParameter() = default;
  explicit BlockSimpleTilesParameter(std::vector<TSimpleTile> tiles)
      : BlockParameter<std::vector<TSimpleTile>>(std::move(tiles)) {}
};

namespace block_detail {

template <class M>
void CollectParameter(std::vector<BlockParameter<>*>& out, M& member) {
  if constexpr (std::is_base_of_v<BlockParameter<>, M>) out.push_back(&member);
}
template <class M>
void CollectParameter(std::vector<const BlockParameter<>*>& out, const M& member) {
  if constexpr (std::is_base_of_v<BlockParameter<>, M>) out.push_back(&member);
}

}  // namespace block_detail

// A parameter whose value is a shared record (declared with KV_RECORD) that carries parameters of its
// own. Setting the value rebuilds `parameters()`: absent for no object, else the object's parameter
// members in declaration order.
template <class T>
class BlockObjectParameter : public BlockParameter<std::shared_ptr<T>>, public BlockObjectParameterBase {
  static_assert(record_detail::Record<T>, "an object parameter holds a record that lists its members");

public:
  using Base = BlockParameter<std::shared_ptr<T>>;

  BlockObjectParameter() = default;
  explicit BlockObjectParameter(std::shared_ptr<T> initial) : Base() { value(std::move(initial)); }
  BlockObjectParameter(const BlockObjectParameter& o) : Base(o) { Rebuild(); }
  BlockObjectParameter& operator=(const BlockObjectParameter& o) {
    Base::operator=(o);
    Rebuild();
    return *this;
  }

  using Base::value;
  void value(std::shared_ptr<T> v) override {
    this->_value = std::move(v);
    Rebuild();
  }

  const std::optional<std::vector<const BlockParameter<>*>>& parameters() const { return parameters_; }

  bool ReadJson(const Json& json, std::string& error) override {
    if (json.is_null()) {
      value(nullptr);
      return true;
    }
    T read = this->_value ? *this->_value : T{};
    if (!record_detail::Read(json, read, error)) return false;
    value(std::make_shared<T>(std::move(read)));
    return true;
  }

private:
  void Rebuild() {
    if (!this->_value) {
      parameters_.reset();
      return;
    }
    std::vector<const BlockParameter<>*> list;
    const T& object = *this->_value;
    std::apply([&](const auto&... f) { (block_detail::CollectParameter(list, object.*(f.ptr)), ...); },
               T::KvFields());
    parameters_ = std::move(list);
  }

  std::optional<std::vector<const BlockParameter<>*>> parameters_;
};

// Parameters as members of records: read and written as their values.
template <class P>
  requires std::is_base_of_v<BlockParameter<>, P>
void KvToJson(Json& out, const P& parameter) {
  parameter.WriteJson(out);
}
template <class P>
  requires std::is_base_of_v<BlockParameter<>, P>
bool KvFromJson(const Json& in, P& parameter, std::string& error) {
  return parameter.ReadJson(in, error);
}

}  // namespace kv
