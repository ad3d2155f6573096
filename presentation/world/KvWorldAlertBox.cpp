/*
 * Passes an alert's text to the main interface without waiting for it to be closed; without an
 * interface the text is dropped, not queued.
 */
#include "presentation/world/KvWorldAlertBox.h"

#include "ui/app/App.h"
#include "ui/base/UIPresenter.h"

namespace kv {

KV_BEAN(KvWorldAlertBox)

void KvWorldAlertBox::ShowAlert(const std::string& text) {
  if (UIPresenter* ui = App::mainUI()) ui->ShowAlertAsync(text, AlertBoxType::Ok);
}

}  // namespace kv
