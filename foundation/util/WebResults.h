// Reading finished web requests: the result box a server call fills, and the two request tests.
// Note the two differ on 304: a result box only calls 2xx a success, the request test also takes
// "not modified" as one (the server client relies on both readings).
#pragma once
#include <optional>
#include <string>

#include "engine/net/HttpClient.h"
#include "foundation/util/Results.h"

namespace kv {

template <class T>
class RestResult : public NetResult<T> {
public:
  void SetResult(const engine::HttpResponse& response) {
    this->responseCode = static_cast<int>(response.status);
    this->success = response.hasResponse && response.status >= 200 && response.status < 300;
  }
};

namespace WWWExtensions {

inline bool IsSuccess(const engine::HttpResponse& r) {
  return r.hasResponse && ((r.status >= 200 && r.status <= 299) || r.status == 304);
}

// The body as text, or nothing when there was no response.
inline std::optional<std::string> GetResponseText(const engine::HttpResponse& r) {
  if (!r.hasResponse) return std::nullopt;
  return r.body;
}

}  // namespace WWWExtensions

}  // namespace kv
