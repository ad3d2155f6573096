/*
 * Sends one HTTP request through a libcurl easy handle and collects status, headers and body into
 * an HttpResponse. SendBlocking does all the work on the calling thread; Send runs it on a
 * detached thread and hands the result to a Task. During the transfer curl calls OnBody and
 * OnHeader, which write straight into the response. Redirects are not followed, so a 3xx answer
 * comes back as it is.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <thread>

namespace engine {

namespace {

std::once_flag g_curlInit;

// May run many times per response, so it appends. Returning fewer bytes than given would make curl
// abort the transfer.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
  static_cast<std::string*>(user)->append(data, size * count);
  return size * count;
}

// Curl passes one header line per call. The status line has no colon and is skipped; splitting at
// the first colon keeps later ones, so "Date: 10:20" gives "Date" and "10:20".
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  std::string line(data, size * count);
  auto colon = line.find(':');
  if (colon != std::string::npos) {
    auto trim = [](std::string s) {
      size_t b = s.find_first_not_of(" \t\r\n");
      size_t e = s.find_last_not_of(" \t\r\n");
      return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
    };
    static_cast<HttpResponse*>(user)->headers.emplace_back(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
  }
  return size * count;
}

bool ValidHeaderPart(const std::string& s) {
  return std::none_of(s.begin(), s.end(), [](char c) { return c == '\r' || c == '\n'; });
}

}  // namespace

std::string HttpResponse::Header(std::string_view name) const {
  auto lower = [](std::string_view s) {
    std::string out(s);
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
  };
  std::string want = lower(name);
  // The first match wins when a header is repeated.
  for (auto& [k, v] : headers)
    if (lower(k) == want) return v;
  return {};
}

HttpResponse HttpClient::SendBlocking(const HttpRequest& request) {
  std::call_once(g_curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  HttpResponse response;
  CURL* curl = curl_easy_init();
  if (!curl) {
    response.error = "curl_easy_init failed";
    return response;
  }
  curl_slist* headers = nullptr;
  for (auto& [k, v] : request.headers) {
    // A line break in a header would let a value smuggle in headers of its own.
    if (!ValidHeaderPart(k) || !ValidHeaderPart(v) || k.empty()) {
      response.error = "invalid header: " + k;
      curl_slist_free_all(headers);
      curl_easy_cleanup(curl);
      return response;
    }
    headers = curl_slist_append(headers, (k + ": " + v).c_str());
  }
  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  // Keeps curl from using signals for timeouts, which do not mix with requests on several threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  // Seconds are raised to at least 1, because curl reads a timeout of 0 as no limit: 0 seconds
  // gives 1000 ms, while 250 in timeoutMilliseconds gives 250.
  const long timeoutMs = request.timeoutMilliseconds > 0
                             ? static_cast<long>(request.timeoutMilliseconds)
                             : static_cast<long>(std::max(1, request.timeoutSeconds)) * 1000L;
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!request.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, request.caFile.c_str());
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &response);
  if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  if (request.method == "POST" || request.method == "PUT") {
    // Curl keeps only the pointer, so request must outlive the transfer. The explicit size lets
    // the body hold zero bytes.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
  }
  // POSTFIELDS already makes the request a POST; for PUT this changes just the method name.
  if (request.method != "GET" && request.method != "POST") {
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
  }
  CURLcode rc = curl_easy_perform(curl);
  // An HTTP error such as 404 still counts as a response. On a transfer failure, whatever had
  // arrived is dropped.
  if (rc == CURLE_OK) {
    response.hasResponse = true;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
  } else {
    response.error = curl_easy_strerror(rc);
    response.body.clear();
    response.headers.clear();
  }
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  return response;
}

Task<HttpResponse> HttpClient::Send(HttpRequest request) {
  TaskSource<HttpResponse> source;
  auto task = source.GetTask();
  std::thread([source, request = std::move(request)] { source.SetResult(SendBlocking(request)); }).detach();
  return task;
}

}  // namespace engine
