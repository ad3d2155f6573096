// Whole-file reads and writes in the data folder, and built-in resources by path. Never raises, except
// the second failed attempt of CreateFolder and DeleteFolder: loads answer empty, writes and deletes false,
// and the failure is logged. Writes are atomic (a temporary file beside the target, flushed to disk, then
// renamed over it), so a crash mid-write leaves the old file whole.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

class PersistenceUtil {
public:
  static bool SaveTextFile(const std::string& path, std::string_view text);
  // The file's text (a UTF-8 byte-order mark is dropped); empty when the file is missing or unreadable.
  static std::string LoadTextFile(const std::string& path);
  static std::string LoadTextResource(const std::string& path);
  static std::optional<std::vector<uint8_t>> ReadBinaryResource(const std::string& path);
  static std::optional<std::vector<uint8_t>> ReadBinaryFile(const std::string& path);
  static bool WriteBinaryFile(const std::string& path, const std::vector<uint8_t>& data);
  // A missing file in an existing folder counts as deleted.
  static bool DeleteFile(const std::string& path);
  static void CreateFolder(const std::string& path);
  static void DeleteFolder(const std::string& path);
  // Names of the files directly in the folder whose extension (".json": the last dot on) equals extName
  // exactly; without includeExt every occurrence of extName is cut from the name.
  static std::vector<std::string> GetFileList(const std::string& folderPath, std::string_view extName,
                                              bool includeExt);

  // Atomic replace of a file's bytes; error gets the reason on failure.
  static bool WriteAtomic(const std::string& path, const void* data, size_t size, std::string& error);
};

}  // namespace kv
