// Bodies or colliders in creation order in one array (internal to engine/physics).
//
// Entries are sorted by serial. Removing one leaves a hole that keeps its serial, so an object
// switched off and on again (a pooled actor) takes its old place back without moving the others;
// Compact drops the holes. Entry: an `int serial` member, default-constructible, and an explicit
// bool conversion that is false for a hole.
#pragma once
#include <algorithm>
#include <vector>

namespace engine {

template <class Entry>
class SerialList {
public:
  // The entry for serial: its old place (hole or not), or a new one in order.
  Entry& Place(int serial) {
    if (entries_.empty() || entries_.back().serial < serial) return Reset(entries_.emplace_back(), serial);
    auto it = Lower(serial);
    if (it != entries_.end() && it->serial == serial) {
      if (!*it) --holes_;
      return *it;
    }
    return Reset(*entries_.insert(it, Entry{}), serial);
  }
  Entry* Find(int serial) {
    auto it = Lower(serial);
    return it != entries_.end() && it->serial == serial && *it ? &*it : nullptr;
  }
  void Remove(int serial) {
    auto it = Lower(serial);
    if (it == entries_.end() || it->serial != serial || !*it) return;
    Reset(*it, serial);
    ++holes_;
  }
  // Not while a walk over the entries is under way.
  void Compact() {
    if (holes_ == 0) return;
    std::erase_if(entries_, [](const Entry& e) { return !e; });
    holes_ = 0;
  }
  // Holes included: walks skip them.
  typename std::vector<Entry>::iterator begin() { return entries_.begin(); }
  typename std::vector<Entry>::iterator end() { return entries_.end(); }
  size_t live() const { return entries_.size() - holes_; }

private:
  static Entry& Reset(Entry& e, int serial) {
    e = Entry{};
    e.serial = serial;
    return e;
  }
  typename std::vector<Entry>::iterator Lower(int serial) {
    return std::lower_bound(entries_.begin(), entries_.end(), serial,
                            [](const Entry& e, int s) { return e.serial < s; });
  }

  std::vector<Entry> entries_;
  size_t holes_ = 0;
};

}  // namespace engine
