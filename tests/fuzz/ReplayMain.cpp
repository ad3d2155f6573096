// The ordinary-build main of a fuzz target: feeds it every file of the folders given, in name order,
// so the seeds and the kept reproducers run in every test run. A crash or a sanitizer report ends the
// program with an error; so does an input that takes longer than a fuzzer's hang limit would allow.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
  constexpr double kSlowSeconds = 5.0;
  int inputs = 0, failures = 0;
  for (int a = 1; a < argc; ++a) {
    std::error_code ec;
    if (!fs::is_directory(argv[a], ec)) {
      std::fprintf(stderr, "replay: no folder %s\n", argv[a]);
      return 2;
    }
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(argv[a])) {
      if (entry.is_regular_file() && entry.path().filename().string().front() != '.') files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
      std::ifstream in(file, std::ios::binary);
      std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      auto start = std::chrono::steady_clock::now();
      LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
      double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      if (seconds > kSlowSeconds) {
        std::fprintf(stderr, "replay: %s took %.1f s\n", file.string().c_str(), seconds);
        ++failures;
      }
      ++inputs;
    }
  }
  std::printf("replay: %d inputs\n", inputs);
  return failures == 0 && inputs > 0 ? 0 : 1;
}
