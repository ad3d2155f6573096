// The ad network's kit as the ads rely on it: a start-up callback, a request configuration with test
// devices, and ad objects made from a unit id with load, show and their events. Callbacks may come on
// any thread; they only set flags. The desktop has no ad network: DesktopAdKit never reports that it
// started (so no ad is ever ready), and an ad object made anyway fails to load and to show.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kv {

struct AdError {
  std::string message;
};

class IAdObject {
public:
  virtual ~IAdObject() = default;
  std::function<void()> onLoaded, onClosed, onRewardEarned;
  std::function<void(const AdError&)> onFailedToLoad, onFailedToShow;
  virtual void Load() = 0;
  virtual void Show() = 0;
};

class IAdKit {
public:
  virtual ~IAdKit() = default;
  virtual void Start(std::function<void()> onStarted) = 0;
  virtual void SetTestDevices(const std::vector<std::string>& ids) = 0;
  virtual std::shared_ptr<IAdObject> NewInterstitial(const std::string& unitId) = 0;
  virtual std::shared_ptr<IAdObject> NewRewarded(const std::string& unitId) = 0;
};

class DesktopAdKit : public IAdKit {
public:
  static constexpr const char* kReason = "Ads are not available on this device";
  void Start(std::function<void()> onStarted) override;
  void SetTestDevices(const std::vector<std::string>& ids) override;
  std::shared_ptr<IAdObject> NewInterstitial(const std::string& unitId) override;
  std::shared_ptr<IAdObject> NewRewarded(const std::string& unitId) override;
};

}  // namespace kv
