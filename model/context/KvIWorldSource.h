// The service that holds the running world (WorldService implements it). Services that announce on
// the current world's bus wire every bean implementing this, so they need not know WorldService.
#pragma once

namespace kv {

class KvISharedRes;

class KvIWorldSource {
public:
  virtual ~KvIWorldSource() = default;
  // The running world, or none before the first world is booted.
  virtual KvISharedRes* sharedWorld() = 0;
};

}  // namespace kv
