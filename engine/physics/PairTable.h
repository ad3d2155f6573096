// Collider pairs by key (internal to engine/physics): a flat open-addressing table from a 64-bit
// pair key to a slot index. Linear probing, removal by backward shift (no tombstones), so a table
// that has grown once finds, adds and removes without allocating.
// Key 0 marks an empty bucket: pair keys are built from serials starting at 1 and are never 0.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class PairTable {
public:
  static constexpr uint32_t kNone = ~0u;

  uint32_t Find(uint64_t key) const {
    if (buckets_.empty()) return kNone;
    for (size_t i = Home(key);; i = (i + 1) & mask_) {
      const Bucket& b = buckets_[i];
      if (b.key == key) return b.value;
      if (b.key == 0) return kNone;
    }
  }
  // The key must not be in the table yet.
  void Insert(uint64_t key, uint32_t value);
  void Erase(uint64_t key);
  void Clear();
  size_t size() const { return size_; }

private:
  struct Bucket {
    uint64_t key = 0;
    uint32_t value = 0;
  };
  size_t Home(uint64_t key) const { return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_); }
  void Grow();

  std::vector<Bucket> buckets_;
  size_t mask_ = 0, size_ = 0;
  int shift_ = 64;
};

}  // namespace engine
