// Asks the player for a store review: a short alert, then the store's in-app review flow. Failures of
// the flow are logged by their error code and otherwise ignored; nothing is stored.
#pragma once
#include <any>
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "engine/core/Task.h"

namespace kv {

// The store's in-app review interface. Each step answers an error code name, empty on success.
class IStoreReview {
public:
  struct Request {
    std::string error;
    std::any reviewInfo;
  };
  virtual ~IStoreReview() = default;
  virtual engine::Task<Request> RequestReviewFlow() = 0;
  virtual engine::Task<std::string> LaunchReviewFlow(std::any reviewInfo) = 0;

  static IStoreReview& Current();
  static void Set(std::shared_ptr<IStoreReview> review);  // null restores the desktop one
};

// Desktop builds have no store: the request reports so.
class DesktopStoreReview : public IStoreReview {
public:
  engine::Task<Request> RequestReviewFlow() override;
  engine::Task<std::string> LaunchReviewFlow(std::any reviewInfo) override;
};

class ReviewPresenter {
public:
  static engine::Routine ShowReviewPopup();
};

}  // namespace kv
