/*
 * Packs integers, byte ranges and length-prefixed strings into a growing byte vector, and reads
 * fixed-width integers back, lowest byte first on any platform. On the writing side buf.size() is
 * capacity and index is the end of the written data, so bytes past index are only zero-filled
 * room.
 */
#include "foundation/files/ByteBuffer.h"

#include <algorithm>
#include <stdexcept>

namespace kv {

ByteWriter::ByteWriter(int capacity) : buf(static_cast<size_t>(std::max(capacity, 0))) {}

// Appends after the given bytes; index reads buf after the move, so buf must be declared before
// index.
ByteWriter::ByteWriter(std::vector<uint8_t> b) : buf(std::move(b)), index(static_cast<int>(buf.size())) {}

void ByteWriter::EnsureCapacity(int n) {
  int length = static_cast<int>(buf.size());
  if (length - index >= n) return;
  // Grows past double so repeated small puts rarely reallocate: length 4, index 3, n 2 gives 2 + 8
  // = 10.
  buf.resize(static_cast<size_t>(n) + 2 * static_cast<size_t>(length));
}

void ByteWriter::PutByte(uint8_t b) {
  EnsureCapacity(1);
  buf[index++] = b;
}

void ByteWriter::PutUShortLe(uint16_t v) {
  EnsureCapacity(2);
  for (int i = 0; i < 2; ++i) buf[index++] = static_cast<uint8_t>(v >> (8 * i));
}

void ByteWriter::PutUIntLe(uint32_t v) {
  EnsureCapacity(4);
  for (int i = 0; i < 4; ++i) buf[index++] = static_cast<uint8_t>(v >> (8 * i));
}

void ByteWriter::PutULongLe(uint64_t v) {
  EnsureCapacity(8);
  for (int i = 0; i < 8; ++i) buf[index++] = static_cast<uint8_t>(v >> (8 * i));
}

void ByteWriter::PutBytes(const std::vector<uint8_t>& bytes, int offset, int length) {
  if (offset < 0 || length < 0 || static_cast<size_t>(offset) + static_cast<size_t>(length) > bytes.size()) {
    throw std::out_of_range("PutBytes: range outside the source");
  }
  EnsureCapacity(length);
  // Iterators into buf are taken only after EnsureCapacity, whose resize may move the storage.
  std::copy_n(bytes.begin() + offset, length, buf.begin() + index);
  index += length;
}

void ByteWriter::PutVariableUInt(uint64_t v) {
  // Seven bits per byte, low group first, high bit set while more follow: 300 becomes AC 02. Zero
  // still writes one byte.
  do {
    uint8_t b = v & 0x7F;
    v >>= 7;
    PutByte(v ? (b | 0x80) : b);
  } while (v);
}

void ByteWriter::PutString(std::string_view s) {
  // The prefix counts bytes, not characters; an empty string is just a 0 byte.
  PutVariableUInt(s.size());
  if (s.empty()) return;
  EnsureCapacity(static_cast<int>(s.size()));
  std::copy(s.begin(), s.end(), buf.begin() + index);
  index += static_cast<int>(s.size());
}

uint64_t ByteReader::ReadLe(int bytes) {
  // Checked before anchor moves, so a failed read leaves the position unchanged.
  if (anchor < 0 || static_cast<size_t>(anchor) + bytes > stream.size()) {
    throw std::out_of_range("ByteReader: read past the end of the data");
  }
  uint64_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= static_cast<uint64_t>(stream[anchor + i]) << (8 * i);
  anchor += bytes;
  return v;
}

uint8_t ByteReader::ReadByte() { return static_cast<uint8_t>(ReadLe(1)); }
uint16_t ByteReader::ReadUShortLe() { return static_cast<uint16_t>(ReadLe(2)); }
uint32_t ByteReader::ReadUIntLe() { return static_cast<uint32_t>(ReadLe(4)); }
uint64_t ByteReader::ReadULongLe() { return ReadLe(8); }

}  // namespace kv
