// Full-screen adverts as the game asks for them. The ads service of the online layer implements it;
// a build without one shows no advert.
#pragma once
#include <functional>

#include "engine/core/Task.h"

namespace kv {

class KvIAdsService {
public:
  virtual ~KvIAdsService() = default;
  // onPlay runs just before the advert shows, onClose once it has ended; neither runs when no advert
  // could be had. Yields whether one was shown. Callers start it without waiting for it.
  virtual engine::Task<bool> ShowInterstitial(std::function<void()> onPlay, std::function<void()> onClose) = 0;
};

}  // namespace kv
