#include "online/kits/AdKit.h"

namespace kv {

namespace {

class UnavailableAd : public IAdObject {
public:
  void Load() override {
    if (onFailedToLoad) onFailedToLoad(AdError{DesktopAdKit::kReason});
  }
  void Show() override {
    if (onFailedToShow) onFailedToShow(AdError{DesktopAdKit::kReason});
  }
};

}  // namespace

// There is no ad network to start: the ads never become ready, so every show fails at once.
void DesktopAdKit::Start(std::function<void()>) {}

void DesktopAdKit::SetTestDevices(const std::vector<std::string>&) {}

std::shared_ptr<IAdObject> DesktopAdKit::NewInterstitial(const std::string&) { return std::make_shared<UnavailableAd>(); }

std::shared_ptr<IAdObject> DesktopAdKit::NewRewarded(const std::string&) { return std::make_shared<UnavailableAd>(); }

}  // namespace kv
