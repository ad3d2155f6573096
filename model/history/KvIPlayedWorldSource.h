// What the play summary reads of the running world record. The world service implements it beside
// KvIWorldSource; the history service wires every bean that does.
#pragma once
#include <optional>

#include "model/context/KvWorldTypes.h"

namespace kv {

struct KvPlayedWorld {
  int no = 0;
  KvGameMode mode = KvGameMode::Normal;
  double realPlayTime = 0;  // seconds
};

class KvIPlayedWorldSource {
public:
  virtual ~KvIPlayedWorldSource() = default;
  // None when no world runs.
  virtual std::optional<KvPlayedWorld> playedWorld() const = 0;
};

}  // namespace kv
