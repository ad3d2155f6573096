// Keyed tables of saved records. Records are shared: services and run-time models change them in
// place, the table only keeps the maps. maxPK is the highest key created since the last Clear;
// deleting never lowers it, so a new record takes maxPK + 1 and keys are never reused in a run.
//
//   class KvHeroRepository : public Repository1<KvHeroDAO> { KV_BEAN_CLASS(KvHeroRepository) };
//
// A record gives its key as `pk` (member or method); Repository2 records also give `index1`.
#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "foundation/core/BeanContainer.h"
#include "foundation/core/Log.h"
#include "foundation/data/SlotMap.h"
#include "foundation/json/JsonRecord.h"

namespace kv {

template <class V>
concept Table = requires(const V& v) {
  { v.pk() } -> std::convertible_to<int>;
} || requires(const V& v) {
  { v.pk } -> std::convertible_to<int>;
};

template <class V, class I>
concept Table2 = Table<V> && (requires(const V& v) {
  { v.index1() } -> std::convertible_to<I>;
} || requires(const V& v) {
  { v.index1 } -> std::convertible_to<I>;
});

template <Table V>
int PkOf(const V& v) {
  if constexpr (requires { v.pk(); }) {
    return v.pk();
  } else {
    return v.pk;
  }
}

template <class I, class V>
I Index1Of(const V& v) {
  if constexpr (requires { v.index1(); }) {
    return v.index1();
  } else {
    return v.index1;
  }
}

// Create with a key that is present.
class DuplicateKeyError : public std::invalid_argument {
public:
  explicit DuplicateKeyError(int pk)
      : std::invalid_argument("An item with the same key has already been added. Key: " + std::to_string(pk)) {}
};

template <class V>
class Repository : public Bean {
public:
  using Ptr = std::shared_ptr<V>;

  virtual void Create(Ptr item) = 0;
  virtual Ptr Read(int pk) const = 0;
  virtual std::vector<Ptr> ReadAll() const = 0;
  virtual void CreateOrUpdate(Ptr item) = 0;
  virtual void Delete(int pk) = 0;
  virtual void Clear() = 0;
  virtual int GetMaxPk() const = 0;
  // Clear, then Create each element in order (a duplicate key stops it with DuplicateKeyError).
  virtual void Import(const std::vector<Ptr>& list) = 0;
  virtual std::vector<Ptr> Export() const = 0;

  std::vector<Ptr> GetAll() const { return ReadAll(); }

  // Copies of plain records, for saves that hold them by value.
  void Import(const std::vector<V>& list) {
    std::vector<Ptr> shared;
    shared.reserve(list.size());
    for (const V& v : list) shared.push_back(std::make_shared<V>(v));
    Import(shared);
  }
  void ImportNone() { Import(std::vector<Ptr>{}); }

  // The save file's list: a JSON array of the records.
  Json ExportJson() const {
    Json list = Json::array();
    for (const Ptr& p : Export()) list.push_back(ToJson(*p));
    return list;
  }
  // null clears the table. Anything that is not a list of V is logged and leaves the table as it was.
  // A record whose key an earlier one has is logged and dropped: a hand-edited file keeps the rest.
  bool ImportJson(const Json& list) {
    if (list.is_null()) {
      ImportNone();
      return true;
    }
    if (!list.is_array()) {
      log::error("Import of ", SimpleTypeName(typeid(*this)), ": not a list");
      return false;
    }
    std::vector<Ptr> records;
    std::unordered_set<int> keys;
    std::string error;
    for (size_t i = 0; i < list.size(); ++i) {
      auto v = std::make_shared<V>();
      if (!FromJson(list[i], *v, error)) {
        log::error("Import of ", SimpleTypeName(typeid(*this)), "[", i, "]: ", error);
        return false;
      }
      if (!keys.insert(PkOf(*v)).second) {
        log::error("Import of ", SimpleTypeName(typeid(*this)), "[", i, "]: a second record with the key ", PkOf(*v),
                   "; dropped");
        continue;
      }
      records.push_back(std::move(v));
    }
    Import(records);
    return true;
  }

  // Set by every change, and by services that change a stored record in place; never cleared here.
  bool dirty = false;
};

template <Table V>
class Repository1 : public Repository<V> {
public:
  using typename Repository<V>::Ptr;
  using Repository<V>::Import;

  void Create(Ptr item) override {
    Check(item);
    int pk = PkOf(*item);
    if (table.contains(pk)) throw DuplicateKeyError(pk);
    Store(pk, item);
    if (pk > maxPK) maxPK = pk;
    this->dirty = true;
  }
  Ptr Read(int pk) const override {
    const Ptr* p = table.find(pk);
    return p ? *p : nullptr;
  }
  std::vector<Ptr> ReadAll() const override {
    std::vector<Ptr> all;
    all.reserve(table.size());
    table.each([&](int, const Ptr& p) { all.push_back(p); });
    return all;
  }
  void CreateOrUpdate(Ptr item) override {
    Check(item);
    Store(PkOf(*item), item);
    this->dirty = true;
  }
  void Delete(int pk) override {
    table.erase(pk);
    this->dirty = true;
  }
  void Clear() override {
    table.clear();
    maxPK = 0;
  }
  int GetMaxPk() const override { return maxPK; }
  void Import(const std::vector<Ptr>& list) override {
    Clear();
    for (const Ptr& item : list) Create(item);
  }
  std::vector<Ptr> Export() const override { return ReadAll(); }

protected:
  static void Check(const Ptr& item) {
    if (!item) throw std::invalid_argument("A table takes no empty record");
  }
  // Keeps the record under pk, replacing any there; a table with a second index files it there too.
  virtual void Store(int pk, const Ptr& item) { table.set(pk, item); }

  SlotMap<int, Ptr> table;
  int maxPK = 0;
};

template <Table V, class I>
  requires Table2<V, I>
class Repository2 : public Repository1<V> {
public:
  using typename Repository1<V>::Ptr;
  using Repository1<V>::Import;

  // The records of one index value, in the order they joined it; empty when there are none.
  std::vector<Ptr> ReadAllIndex1(const I& index) const {
    std::vector<Ptr> all;
    auto it = idx1Table.find(index);
    if (it != idx1Table.end()) it->second.each([&](int, const Ptr& p) { all.push_back(p); });
    return all;
  }
  // Unlike the plain table, deleting an absent key changes nothing, not even the dirty flag.
  void Delete(int pk) override {
    if (!this->table.contains(pk)) return;
    LeaveIndex(pk);
    this->table.erase(pk);
    this->dirty = true;
  }
  void Clear() override {
    Repository1<V>::Clear();
    idx1Table.clear();
    joined_.clear();
  }

protected:
  void Store(int pk, const Ptr& item) override {
    if (this->table.contains(pk)) LeaveIndex(pk);
    Repository1<V>::Store(pk, item);
    I index = Index1Of<I>(*item);
    idx1Table[index].set(pk, item);
    joined_[pk] = index;
  }
  // Leaves the set the record joined, even when its index1 was changed in place since
  // (callers should Delete, change, Create; a stale entry would show the record in two areas).
  void LeaveIndex(int pk) {
    auto j = joined_.find(pk);
    if (j == joined_.end()) return;
    auto it = idx1Table.find(j->second);
    if (it != idx1Table.end()) it->second.erase(pk);
    joined_.erase(j);
  }

  std::unordered_map<I, SlotMap<int, Ptr>> idx1Table;  // a set, once made, stays until Clear
  std::unordered_map<int, I> joined_;                  // pk -> the index value it was filed under
};

}  // namespace kv
