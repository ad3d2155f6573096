// A multicast callback list for widget events (onClick, onValueChanged...). Listeners run in the order
// they were added; one added or removed while the event fires takes effect from the next firing.
#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UiEvent {
public:
  using Fn = std::function<void(Args...)>;
  int AddListener(Fn fn) {
    listeners_.emplace_back(++nextId_, std::move(fn));
    return nextId_;
  }
  void RemoveListener(int id) { std::erase_if(listeners_, [id](auto& l) { return l.first == id; }); }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }
  void Invoke(Args... args) const {
    auto copy = listeners_;
    for (auto& [id, fn] : copy)
      if (fn) fn(args...);
  }

private:
  std::vector<std::pair<int, Fn>> listeners_;
  int nextId_ = 0;
};

}  // namespace engine
