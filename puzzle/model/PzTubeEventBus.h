// The puzzle's own bus, apart from the world's: the popup listens here for what the service did.
#pragma once
#include "foundation/events/EventBusTopic.h"

namespace kv {

struct PzTubeEventBus {
  EventBusTopic<> onNewGameStart;
  EventBusTopic<> onClearGame;  // after the onPour that cleared the board
  EventBusTopic<> onUndo;
  EventBusTopic<> onFillUndo;
  EventBusTopic<int, int> onPour;  // from, to

  void RemoveAll(const void* owner) {
    onNewGameStart.RemoveAll(owner);
    onClearGame.RemoveAll(owner);
    onUndo.RemoveAll(owner);
    onFillUndo.RemoveAll(owner);
    onPour.RemoveAll(owner);
  }
};

}  // namespace kv
