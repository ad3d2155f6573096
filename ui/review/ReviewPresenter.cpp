/*
 * Shows a short alert, then asks the installed store implementation for a review and launches it,
 * stopping at the first error code. The implementation sits in one process-wide slot, filled with
 * the desktop one when it is asked for while empty.
 */
#include "ui/review/ReviewPresenter.h"

#include "foundation/core/Log.h"
#include "ui/alert/AlertBoxTypes.h"
#include "ui/app/App.h"
#include "ui/base/UIPresenter.h"

namespace kv {

namespace {
std::shared_ptr<IStoreReview>& Slot() {
  static std::shared_ptr<IStoreReview> current;
  return current;
}
}  // namespace

// The slot owns the object, so don't keep the reference beyond a Set that replaces it.
IStoreReview& IStoreReview::Current() {
  if (!Slot()) Slot() = std::make_shared<DesktopStoreReview>();
  return *Slot();
}

void IStoreReview::Set(std::shared_ptr<IStoreReview> review) { Slot() = std::move(review); }

engine::Task<IStoreReview::Request> DesktopStoreReview::RequestReviewFlow() { co_return Request{"PlayStoreNotFound", {}}; }

engine::Task<std::string> DesktopStoreReview::LaunchReviewFlow(std::any) { co_return std::string("PlayStoreNotFound"); }

engine::Routine ReviewPresenter::ShowReviewPopup() {
  if (UIPresenter* ui = App::mainUI()) {
    // The result is not read: the flow goes on however the alert was closed. Without a main UI the
    // alert is skipped.
    auto result = std::make_shared<AlertBoxOutResult>();
    co_await ui->ShowAlertKey("review.2", AlertBoxType::Ok, result);
  }
  IStoreReview& store = IStoreReview::Current();
  engine::Task<IStoreReview::Request> request = store.RequestReviewFlow();
  IStoreReview::Request answer = co_await request;
  if (!answer.error.empty()) {
    log::error(answer.error);
    co_return;
  }
  engine::Task<std::string> launch = store.LaunchReviewFlow(answer.reviewInfo);
  std::string launchError = co_await launch;
  if (!launchError.empty()) log::error(launchError);
}

}  // namespace kv
