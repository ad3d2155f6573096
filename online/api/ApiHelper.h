// The one object through which the game talks to its server: JSON over HTTPS with a fixed set of
// headers, a time-out, one log line at the start and one at the end of each request, the scene's
// waiting panel while it runs, and the standard error dialogues with a retry that sends it again.
//
// What the log gets: method, path (ids replaced by "{id}"), status and sizes; never a body, never the
// values of "oauthId" and "idToken". Only https addresses are sent.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Task.h"
#include "engine/net/HttpClient.h"
#include "foundation/events/EventBusTopic.h"
#include "ui/alert/AlertBoxTypes.h"

namespace kv {

// One finished request: what was sent and what came back (no response at all is hasResponse false).
struct ApiRequest {
  std::string method;  // "Get" or "Post"
  std::string url;
  std::string body;
  engine::HttpResponse response;
  bool IsSuccess() const;
  // The body, or none without a response.
  std::optional<std::string> ResponseText() const;
};

class ApiHelper {
public:
  using ErrorCallback = std::function<void(const std::optional<std::string>& responseText)>;

  ApiHelper();

  // Seconds, both for connecting and for the whole request.
  int timeout = 60;
  // When above 0, replaces timeout (tests).
  int timeoutMilliseconds = 0;
  // Extra trusted certificates (a test server's); empty: the system's store.
  std::string caFile;
  // Sent with every request, in insertion order.
  std::vector<std::pair<std::string, std::string>> headers;
  EventBusTopic<ApiRequest> onSuccess;

  // Adds a header not yet there / adds or replaces; a null value is refused (logged).
  void AddHeader(const std::string& key, const std::optional<std::string>& value);
  void SetHeader(const std::string& key, const std::optional<std::string>& value);
  // Takes the header out (sign-out).
  void RemoveHeader(const std::string& key);
  const std::string* FindHeader(const std::string& key) const;

  engine::Task<ApiRequest> Post(std::string url, std::string body, bool needWaitingPanel, ErrorCallback onError = {});
  engine::Task<ApiRequest> Get(std::string url, bool needWaitingPanel, ErrorCallback onError = {});
  // Sends one prepared request with its log lines.
  engine::Task<ApiRequest> Send(ApiRequest request, bool needWaitingPanel);
  // The standard dialogue of a failed request; responseText is the body or none.
  engine::Task<AlertBoxResult> ShowErrorMessage(int responseCode, std::optional<std::string> responseText);
  // After the current frame, back to the first scene with the scene history cleared.
  static engine::Task<void> ToIntroScene();

  // The address as the log shows it: path only, the current sign-in's id replaced by "{id}".
  std::string LogPath(const std::string& url) const;

private:
  engine::Task<ApiRequest> Run(std::string method, std::string url, std::string body, bool needWaitingPanel,
                               ErrorCallback onError);
  engine::HttpRequest Build(const ApiRequest& request) const;
  std::string DoneLog(const ApiRequest& request) const;
};

}  // namespace kv
