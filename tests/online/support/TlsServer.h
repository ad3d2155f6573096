// An HTTPS server on 127.0.0.1 with a self-signed certificate made for the run (EC P-256, valid for
// IP 127.0.0.1 only). Clients trust it through caFile; certificate checks stay on. Every request is
// recorded; answers are set per "METHOD path" (404 otherwise). hold() keeps answers back until
// release() or the server stops, for time-out tests.
#pragma once
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/testing/HeadlessRunner.h"

namespace onlinetest {

// Runs a scripted HTTPS endpoint inside the test process and keeps what clients sent. Construction
// makes the key and certificate, binds a free port and starts a listening thread; each GET or POST
// then reaches Handle(), which stores a Recorded and replies from the list of Answer values for
// that method and path. The test thread and the server's threads share the answers, the requests
// and the hold flag, so these are touched only under one mutex. RunUntilDone() steps the engine
// while the server thread works.
struct Recorded {
  std::string method, path, body;
  std::multimap<std::string, std::string> headers;
  // Names match without regard to case. The first match wins, and a missing header gives an empty
  // string just as an empty value does, so use HasHeader to tell them apart.
  std::string Header(const std::string& name) const {
    for (auto& [k, v] : headers) {
      if (strcasecmp(k.c_str(), name.c_str()) == 0) return v;
    }
    return {};
  }
  bool HasHeader(const std::string& name) const {
    for (auto& [k, v] : headers) {
      if (strcasecmp(k.c_str(), name.c_str()) == 0) return true;
    }
    return false;
  }
};

struct Answer {
  int status = 200;
  std::string body;
};

class TlsServer {
public:
  TlsServer() {
    MakeCertificate();
    server_ = std::make_unique<httplib::SSLServer>(cert_, key_);
    auto handler = [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res); };
    server_->Get(".*", handler);
    server_->Post(".*", handler);
    port_ = server_->bind_to_any_port("127.0.0.1");
    // The port is bound before the thread starts, so host() is valid once the constructor returns.
    // The wait that follows keeps the destructor's stop() from arriving before the server is
    // running.
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::yield();
  }
  ~TlsServer() {
    // A handler still held back would keep the thread from finishing, so it is let go before the
    // stop and the join. The certificate and key are released only after the join.
    release();
    server_->stop();
    thread_.join();
    X509_free(cert_);
    EVP_PKEY_free(key_);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  std::string host() const { return "127.0.0.1:" + std::to_string(port_); }
  std::string url(const std::string& path) const { return "https://" + host() + path; }
  const std::string& caFile() const { return caFile_; }

  void Set(const std::string& methodAndPath, Answer a) {
    std::lock_guard lock(mutex_);
    // Replaces the whole list, including what is left of an earlier sequence.
    answers_[methodAndPath] = {a};
  }
  // Answers in turn; the last one stays.
  void SetSequence(const std::string& methodAndPath, std::vector<Answer> list) {
    std::lock_guard lock(mutex_);
    answers_[methodAndPath] = std::move(list);
  }
  std::vector<Recorded> requests() const {
    // Returns a copy, so the caller can walk it while new requests arrive.
    std::lock_guard lock(mutex_);
    return requests_;
  }
  void hold() {
    std::lock_guard lock(mutex_);
    holding_ = true;
  }
  void release() {
    {
      std::lock_guard lock(mutex_);
      holding_ = false;
    }
    cv_.notify_all();
  }

private:
  void Handle(const httplib::Request& req, httplib::Response& res) {
    std::unique_lock lock(mutex_);
    Recorded r{req.method, req.path, req.body, {}};
    for (auto& [k, v] : req.headers) r.headers.emplace(k, v);
    requests_.push_back(std::move(r));
    // The wait gives up the mutex, so the test can still call requests(), Set() and release(). The
    // request is already recorded by now, and the answer is looked up afterwards, so one set
    // during the hold is used.
    cv_.wait(lock, [this] { return !holding_; });
    auto it = answers_.find(req.method + " " + req.path);
    if (it == answers_.end() || it->second.empty()) {
      res.status = 404;
      return;
    }
    Answer a = it->second.front();
    // With answers 500 then 200, the first request gets 500 and is erased; the second and all
    // later ones get 200.
    if (it->second.size() > 1) it->second.erase(it->second.begin());
    res.status = a.status;
    res.set_content(a.body, "application/json");
  }

  void MakeCertificate() {
    key_ = EVP_EC_gen("P-256");
    cert_ = X509_new();
    if (!key_ || !cert_) throw std::runtime_error("certificate");
    // The field counts from zero, so 2 means X.509 version 3, which extensions require.
    X509_set_version(cert_, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert_), 1);
    // Starts a minute in the past, so a small clock difference does not make the certificate not
    // yet valid.
    X509_gmtime_adj(X509_getm_notBefore(cert_), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert_), 3600);
    X509_set_pubkey(cert_, key_);
    X509_NAME* name = X509_get_subject_name(cert_);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer equals subject, as self-signing needs; the name is copied, so its entry has to be
    // added first.
    X509_set_issuer_name(cert_, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert_, cert_, nullptr, nullptr, 0);
    for (auto [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                              std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
      X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
      X509_add_ext(cert_, ext, -1);
      X509_EXTENSION_free(ext);
    }
    // The signature covers the fields and extensions above, so it must come after them.
    X509_sign(cert_, key_, EVP_sha256());
    dir_ = engine::testing::MakeTempDir("tls");
    caFile_ = (dir_ / "ca.pem").string();
    FILE* f = std::fopen(caFile_.c_str(), "w");
    PEM_write_X509(f, cert_);
    std::fclose(f);
  }

  X509* cert_ = nullptr;
  EVP_PKEY* key_ = nullptr;
  std::filesystem::path dir_;
  std::string caFile_;
  std::unique_ptr<httplib::SSLServer> server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable cv_;
  bool holding_ = false;
  std::map<std::string, std::vector<Answer>> answers_;
  std::vector<Recorded> requests_;
};

// Steps frames until the task is done, bounded by the wall clock (headless frames take no time).
template <class T>
bool RunUntilDone(engine::testing::HeadlessRunner& runner, const engine::Task<T>& task, int seconds = 10) {
  // The steady clock keeps the limit unaffected by changes to the system time.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!task.IsCompleted() && std::chrono::steady_clock::now() < deadline) {
    runner.Step();
    std::this_thread::yield();
  }
  return task.IsCompleted();
}

}  // namespace onlinetest
