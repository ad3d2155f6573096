// Little-endian binary buffers (the blueprint map text). The reader checks only the data's bounds:
// reading past the end raises std::out_of_range.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

class ByteWriter {
public:
  explicit ByteWriter(int capacity);
  // Continues after the existing bytes.
  explicit ByteWriter(std::vector<uint8_t> buf);

  // Grows to n + twice the old length when fewer than n bytes are free.
  void EnsureCapacity(int n);
  void Put(uint8_t b) { PutByte(b); }
  void PutByte(uint8_t b);
  void PutBool(bool v) { PutByte(v ? 1 : 0); }
  void PutUShortLe(uint16_t v);
  void PutUIntLe(uint32_t v);
  void PutULongLe(uint64_t v);
  void PutBytes(const std::vector<uint8_t>& bytes) { PutBytes(bytes, 0, static_cast<int>(bytes.size())); }
  void PutBytes(const std::vector<uint8_t>& bytes, int offset, int length);
  // 7 bits per byte, lowest group first, the top bit set on every byte but the last.
  void PutVariableUInt(uint64_t v);
  // UTF-8 byte length as a variable integer, then the bytes; the empty text is the single byte 0.
  void PutString(std::string_view s);

  int Length() const { return index; }
  std::vector<uint8_t> ToBytes() const { return {buf.begin(), buf.begin() + index}; }
  int Capacity() const { return static_cast<int>(buf.size()); }

  std::vector<uint8_t> buf;
  int index = 0;
};

class ByteReader {
public:
  explicit ByteReader(std::vector<uint8_t> data) : stream(std::move(data)) {}
  uint8_t ReadByte();
  uint16_t ReadUShortLe();
  uint32_t ReadUIntLe();
  uint64_t ReadULongLe();

  std::vector<uint8_t> stream;
  int anchor = 0;

private:
  uint64_t ReadLe(int bytes);
};

}  // namespace kv
