// The account file beside the save file: the artifacts owned across worlds and the summary of every
// world played. The account service implements it.
#pragma once
#include "foundation/events/EventBusTopic.h"

namespace kv {

class KvIAccountStore {
public:
  virtual ~KvIAccountStore() = default;
  // Reads the account file into the artifact and play-summary tables; a missing one is made anew.
  virtual void LoadAccount() = 0;
  // Writes the artifact and play-summary tables to the account file.
  virtual void SaveAccount() = 0;
  // Fired once an account was imported from elsewhere (a cloud backup): the played world is no longer
  // the one on screen. The local store never imports.
  EventBusTopic<> onImport;
};

}  // namespace kv
