#include "engine/physics/PairTable.h"

namespace engine {

void PairTable::Insert(uint64_t key, uint32_t value) {
  // Kept at most half full, so probe runs stay short.
  if ((size_ + 1) * 2 > buckets_.size()) Grow();
  size_t i = Home(key);
  while (buckets_[i].key != 0) i = (i + 1) & mask_;
  buckets_[i] = {key, value};
  ++size_;
}

void PairTable::Erase(uint64_t key) {
  if (buckets_.empty()) return;
  size_t hole = Home(key);
  while (buckets_[hole].key != key) {
    if (buckets_[hole].key == 0) return;
    hole = (hole + 1) & mask_;
  }
  // Pull later members of the run back into the hole unless their home lies after the hole.
  for (size_t j = (hole + 1) & mask_; buckets_[j].key != 0; j = (j + 1) & mask_) {
    size_t home = Home(buckets_[j].key);
    bool stays = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
    if (stays) continue;
    buckets_[hole] = buckets_[j];
    hole = j;
  }
  buckets_[hole] = {};
  --size_;
}

void PairTable::Clear() {
  for (Bucket& b : buckets_) b = {};
  size_ = 0;
}

void PairTable::Grow() {
  std::vector<Bucket> old;
  old.swap(buckets_);
  size_t n = old.empty() ? 64 : old.size() * 2;
  buckets_.assign(n, {});
  mask_ = n - 1;
  shift_ = 64;
  for (size_t v = n; v > 1; v >>= 1) --shift_;
  size_ = 0;
  for (const Bucket& b : old)
    if (b.key != 0) Insert(b.key, b.value);
}

}  // namespace engine
