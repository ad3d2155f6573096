// What the fuzz targets share: a scratch folder, quiet logs, and a check that stops the run.
#pragma once
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/core/Log.h"

namespace kvfuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Loaders log every bad input; printing them would be most of a fuzzer's time. KV_FUZZ_LOG=1 shows them.
inline void QuietLogs() {
  static const bool done = [] {
    const char* show = std::getenv("KV_FUZZ_LOG");
    if (!show || std::string_view(show) != "1") engine::Debug::SetConsoleLevel(engine::LogType::Exception);
    return true;
  }();
  (void)done;
}

// A folder of this process's own, in memory where the system has one: the loaders write and sync
// files on every input.
inline const std::filesystem::path& ScratchRoot() {
  static const std::filesystem::path root = [] {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                                              : std::filesystem::temp_directory_path();
    // A fuzzer stopped by a finding or its time limit exits without the clean-up below: folders of
    // processes that are gone are removed here.
    for (const auto& entry : std::filesystem::directory_iterator(base, ec)) {
      std::string name = entry.path().filename().string();
      if (name.rfind("kv-fuzz-", 0) != 0) continue;
      long pid = std::strtol(name.c_str() + 8, nullptr, 10);
      if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
        std::filesystem::remove_all(entry.path(), ec);
      }
    }
    auto dir = base / ("kv-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::atexit([] {
      std::error_code e;
      std::filesystem::remove_all(ScratchRoot(), e);
    });
    return dir;
  }();
  return root;
}

// An empty folder under the scratch root, emptied again on every call.
inline std::filesystem::path FreshFolder(const std::string& name) {
  auto dir = ScratchRoot() / name;
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  std::filesystem::create_directories(dir);
  return dir;
}

// A property that must hold for every input; a failure stops the fuzzer with the input kept.
#define KV_FUZZ_CHECK(cond)                                                                  \
  do {                                                                                       \
    if (!(cond)) {                                                                           \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond);           \
      std::abort();                                                                          \
    }                                                                                        \
  } while (0)

}  // namespace kvfuzz
