/*
 * Sends JSON requests over https and settles failures with the player. Post and Get both go to
 * Run, which loops: Send makes one try, a success fires onSuccess and returns, and a failure goes
 * to the caller's onError or, without one, to ShowErrorMessage, where the answer Ok means another
 * try. Build copies the shared headers at every try, so a header changed between two tries takes
 * effect. The logs give body sizes and shortened paths, not the bodies.
 */
#include "online/api/ApiHelper.h"

#include <nlohmann/json.hpp>

#include "foundation/core/BeanContainer.h"
#include "foundation/core/Log.h"
#include "foundation/time/TimeService.h"
#include "foundation/util/AsyncRunner.h"
#include "foundation/util/WebResults.h"
#include "online/api/URL.h"
#include "ui/app/App.h"
#include "ui/base/UIPresenter.h"

namespace kv {

namespace {

// The logging code matches these two names exactly to leave out their values; a header sent under
// another name would be logged with its value outside production.
constexpr const char* kOAuthIdHeader = "oauthId";
constexpr const char* kIdTokenHeader = "idToken";
// A server message longer than this is cut: it is shown in a small box.
constexpr size_t kMaxShownMessage = 512;

// The match is exact: "Post" gives POST, and any other spelling, such as "post", goes out as GET.
const char* CurlMethod(const std::string& method) { return method == "Post" ? "POST" : "GET"; }

bool IsHttps(const std::string& url) { return url.rfind("https://", 0) == 0; }

// The server's error body: {"message": text, "timestamp": ms}; none when the text is anything else.
std::optional<ErrorResponse> ReadErrorResponse(const std::string& text, std::string& error) {
  // The false turns exceptions off: malformed text comes back as a discarded value, which the next
  // line catches.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  ErrorResponse r;
  auto m = j.find("message");
  if (m == j.end() || !m->is_string()) {
    error = "no message";
    return std::nullopt;
  }
  r.message = m->get<std::string>();
  auto t = j.find("timestamp");
  // The timestamp is optional: when absent or not an integer it keeps its default, and the message
  // is still used.
  if (t != j.end() && t->is_number_integer()) r.timestamp = t->get<int64_t>();
  return r;
}

}  // namespace

bool ApiRequest::IsSuccess() const { return WWWExtensions::IsSuccess(response); }

std::optional<std::string> ApiRequest::ResponseText() const { return WWWExtensions::GetResponseText(response); }

ApiHelper::ApiHelper() {
  // Every request of engine::HttpClient has a handle of its own: nothing is cached or kept alive.
  headers.emplace_back("Content-Type", "application/json");
  const Version& v = App::version();
  // Version 0.0.0 counts as not set and sends no version header.
  if (v.major || v.minor || v.patch) headers.emplace_back("version", v.ToString());
}

// Names are compared case-sensitively. The pointer leads into the header list, so it must not be
// kept across a change to that list.
const std::string* ApiHelper::FindHeader(const std::string& key) const {
  for (auto& [k, v] : headers) {
    if (k == key) return &v;
  }
  return nullptr;
}

// Keeps a value already there, where SetHeader replaces it. An empty string is accepted as a
// value; a missing one is refused and logged.
void ApiHelper::AddHeader(const std::string& key, const std::optional<std::string>& value) {
  if (!value) {
    log::error("Can not set null header:", key);
    return;
  }
  if (!FindHeader(key)) headers.emplace_back(key, *value);
}

void ApiHelper::SetHeader(const std::string& key, const std::optional<std::string>& value) {
  if (!value) {
    log::error("Can not set null header:", key);
    return;
  }
  for (auto& [k, v] : headers) {
    if (k == key) {
      v = *value;
      return;
    }
  }
  headers.emplace_back(key, *value);
}

void ApiHelper::RemoveHeader(const std::string& key) {
  std::erase_if(headers, [&](const auto& h) { return h.first == key; });
}

engine::Task<ApiRequest> ApiHelper::Post(std::string url, std::string body, bool needWaitingPanel, ErrorCallback onError) {
  return Run("Post", std::move(url), std::move(body), needWaitingPanel, std::move(onError));
}

engine::Task<ApiRequest> ApiHelper::Get(std::string url, bool needWaitingPanel, ErrorCallback onError) {
  return Run("Get", std::move(url), {}, needWaitingPanel, std::move(onError));
}

engine::Task<ApiRequest> ApiHelper::Run(std::string method, std::string url, std::string body, bool needWaitingPanel,
                                        ErrorCallback onError) {
  for (;;) {
    // url and body are copied, not moved, because another round of the loop needs them again.
    ApiRequest request{method, url, body, {}};
    ApiRequest done = co_await Send(std::move(request), needWaitingPanel);
    if (done.IsSuccess()) {
      onSuccess.Fire(done);
      co_return done;
    }
    // A caller with its own handler gets one try: no message box and no retry.
    if (onError) {
      onError(done.ResponseText());
      co_return done;
    }
    // No response at all becomes 0, which matches none of the special codes and so leads to the
    // retry box.
    const int status = done.response.hasResponse ? static_cast<int>(done.response.status) : 0;
    AlertBoxResult answer = co_await ShowErrorMessage(status, done.ResponseText());
    if (answer != AlertBoxResult::Ok) co_return done;
  }
}

engine::HttpRequest ApiHelper::Build(const ApiRequest& request) const {
  engine::HttpRequest r;
  r.method = CurlMethod(request.method);
  r.url = request.url;
  r.headers = headers;
  r.body = request.body;
  r.timeoutSeconds = timeout;
  r.timeoutMilliseconds = timeoutMilliseconds;
  r.caFile = caFile;
  return r;
}

engine::Task<ApiRequest> ApiHelper::Send(ApiRequest request, bool needWaitingPanel) {
  UIPresenter* ui = needWaitingPanel ? App::mainUI() : nullptr;
  if (ui) ui->ShowWaitingPanel();
  log::info("START: ", request.method, " ", LogPath(request.url));
  // A refused request skips the network but still passes through the panel and log steps below, so
  // Run handles it like any other result.
  if (!IsHttps(request.url)) {
    // Tokens travel in the headers: nothing goes out unencrypted.
    request.response.error = request.url.empty() ? "no server address" : "not an https address";
    log::error("Request refused: ", request.response.error);
  } else {
    engine::HttpResponse response = co_await engine::HttpClient::Send(Build(request));
    request.response = std::move(response);
  }
  // The panel belongs to the scene that showed it: a scene switch meanwhile made a new one.
  if (ui && App::mainUI() == ui) ui->HideWaitingPanel();
  std::string text = DoneLog(request);
  if (request.IsSuccess()) log::info(text);
  else log::error(text);
  co_return request;
}

// Shortens a URL for the log: host, query and fragment go, and the user's id is masked. With the
// id a1, the path /account/a1/load?x=1 is logged as /account/{id}/load.
std::string ApiHelper::LogPath(const std::string& url) const {
  std::string path = url;
  if (size_t scheme = path.find("://"); scheme != std::string::npos) {
    // Starts after the "://", so the slash found is the one that ends the host. A URL without one
    // is logged as "/".
    size_t slash = path.find('/', scheme + 3);
    path = slash == std::string::npos ? "/" : path.substr(slash);
  }
  if (size_t q = path.find_first_of("?#"); q != std::string::npos) path.resize(q);
  // Whole segments only: a short id must not eat into "/account".
  const std::string* id = FindHeader(kOAuthIdHeader);
  if (!id || id->empty()) return path;
  // The id is compared in its encoded form, since an id with special characters would not match
  // its raw text in the path.
  const std::string encoded = URL::EncodePathSegment(*id);
  std::string out;
  size_t start = 0;
  // start may equal the path's length: a path ending in a slash has an empty last segment, and
  // going one round further keeps that slash.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string segment = path.substr(start, end - start);
    out += segment == encoded ? std::string("{id}") : segment;
    if (end == path.size()) break;
    out += '/';
    start = end + 1;
  }
  return out;
}

std::string ApiHelper::DoneLog(const ApiRequest& r) const {
  std::string text = "DONE: " + r.method + " " + LogPath(r.url) + "\n";
  text += std::to_string(r.response.hasResponse ? r.response.status : 0) + "\n";
  text += "[REQ]\n" + std::to_string(r.body.size()) + " bytes\n\n";
  if (App::phase() != Phase::Production) {
    text += "[REQ-HEADER]\n";
    // These are the headers at the time of logging; one changed while the request was under way
    // shows its new value.
    for (auto& [k, v] : headers) {
      const bool secret = k == kIdTokenHeader || k == kOAuthIdHeader;
      text += k + ":" + (secret ? std::string() : v) + "\n";
    }
  }
  text += "\n[RES]\n";
  text += r.response.hasResponse ? std::to_string(r.response.body.size()) + " bytes" : "no response: " + r.response.error;
  return text;
}

// Ok, and with it another try, can come only from the retry box at the end; the special codes
// return Cancel whatever the player pressed, which ends the loop in Run.
engine::Task<AlertBoxResult> ApiHelper::ShowErrorMessage(int responseCode, std::optional<std::string> responseText) {
  UIPresenter* ui = App::mainUI();
  if (!ui) {
    log::error("No scene interface for the request's error ", responseCode);
    co_return AlertBoxResult::Cancel;
  }
  if (responseCode == 489) {
    co_await ui->ShowAlertKeyAsync("intro.maintenance.break", AlertBoxType::Ok);
    co_return AlertBoxResult::Cancel;
  }
  if (responseCode == 401) {
    co_await ui->ShowAlertKeyAsync("error.code.401", AlertBoxType::Ok);
    // Not awaited: the request ends with Cancel while the scene switch goes on by itself, starting
    // one frame later.
    AsyncRunner::RunAsync(ToIntroScene());
    co_return AlertBoxResult::Cancel;
  }
  if (responseCode == 490) {
    co_await ui->ShowAlertKeyAsync("intro.need.update", AlertBoxType::Update);
    co_return AlertBoxResult::Cancel;
  }
  std::optional<std::string> message;
  if (responseText && !responseText->empty()) {
    std::string error;
    if (auto r = ReadErrorResponse(*responseText, error)) {
      message = r->message.substr(0, kMaxShownMessage);
      // A value below 1 counts as no time given and leaves the clock alone; otherwise even an
      // error answer sets the server time.
      if (r->timestamp >= 1) {
        if (auto* time = BeanContainer::GetBean<TimeService>()) time->SetServerTimeMilli(r->timestamp);
      }
      log::error("Server error ", responseCode, ": ", message->size(), " characters of message");
    } else {
      // A body that is not an error answer (an HTML page, garbage) is not shown: the standard text is.
      log::error("Server answer ", responseCode, " is not an error response (", responseText->size(), " bytes): ", error);
    }
  }
  AlertBoxResult answer = AlertBoxResult::Cancel;
  if (message) answer = co_await ui->ShowAlertAsync(*message, AlertBoxType::Retry);
  else answer = co_await ui->ShowAlertKeyAsync("error.code.500", AlertBoxType::Retry);
  co_return answer;
}

engine::Task<void> ApiHelper::ToIntroScene() {
  co_await engine::DelayFrames(1);
  // The interface is looked up after the frame has passed, not handed over, because it may have
  // changed meanwhile; without one nothing happens.
  if (UIPresenter* ui = App::mainUI()) co_await ui->SwitchSceneWithHistoryClear(SceneType::Intro);
}

}  // namespace kv
