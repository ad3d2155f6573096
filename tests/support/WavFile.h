// A mono 16-bit PCM WAV of a given length, for tests that need sounds on disk.
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace kvtest {

inline void WriteWav(const std::filesystem::path& file, float seconds) {
  const uint32_t rate = 22050;
  const auto samples = static_cast<uint32_t>(seconds * rate);
  const uint32_t bytes = samples * 2;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  std::vector<int16_t> pcm(samples, 1000);
  out.write(reinterpret_cast<const char*>(pcm.data()), bytes);
}

}  // namespace kvtest
