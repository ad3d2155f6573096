// HTTPS client on libcurl: one request per worker thread, the answer handed back on the main thread
// as a Task. Only http and https are spoken; certificates are verified.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Task.h"

namespace engine {

struct HttpRequest {
  std::string method = "GET";  // GET, POST, PUT, DELETE
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  int timeoutSeconds = 30;
  // When above 0, replaces timeoutSeconds (connect and whole request).
  int timeoutMilliseconds = 0;
  // A PEM file of extra trusted certificates instead of the system's store (a test server's own
  // certificate); verification stays on either way.
  std::string caFile;
};

struct HttpResponse {
  bool hasResponse = false;  // false: no answer at all (refused, timed out, bad address)
  long status = 0;
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string error;  // why there is no response
  // A header's value by case-insensitive name, or empty.
  std::string Header(std::string_view name) const;
};

class HttpClient {
public:
  // Runs the request on a worker thread; the task completes on the main thread (next frame).
  static Task<HttpResponse> Send(HttpRequest request);
  // Runs the request on the calling thread (tools, tests).
  static HttpResponse SendBlocking(const HttpRequest& request);
};

}  // namespace engine
