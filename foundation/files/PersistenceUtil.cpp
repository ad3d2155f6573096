/*
 * Moves whole files between disk and memory and manages the files and folders around them. Reads
 * go through ReadAll and writes through WriteAtomic; both hand back a reason text, which the text
 * and binary methods log before they answer empty, none or false. A failed read is logged at debug
 * level, a failed write or delete at error level. No state is kept between calls.
 */
#include "foundation/files/PersistenceUtil.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/assets/Resources.h"
#include "foundation/core/Log.h"

namespace kv {

namespace fs = std::filesystem;

namespace {

// Takes its reason from errno, so call it right after the failing call, ahead of the close and
// unlink that could overwrite errno.
std::string Errno(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

bool ReadAll(const std::string& path, std::string& out, std::string& error) {
  std::error_code ec;
  // Folders are turned away here with the same message as missing files; on Linux a folder can be
  // opened for reading and fails only at the read.
  if (!fs::is_regular_file(path, ec)) {
    error = "Could not find file '" + path + "'";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = Errno("Can not open", path);
    return false;
  }
  // Read straight into the text at the file's size; a file grown since is read on to its end.
  std::string text;
  // Without a size the text stays empty, the read below asks for 0 bytes, and the tail step
  // fetches the whole file.
  if (auto size = fs::file_size(path, ec); !ec) text.resize(static_cast<size_t>(size));
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // Cuts the text to the bytes that arrived. If the file shrank from 100 to 60 bytes, gcount is
  // 60, the stream has failed at its end, and the tail step is skipped.
  text.resize(static_cast<size_t>(in.gcount()));
  if (in) {
    std::ostringstream rest;
    rest << in.rdbuf();
    text += std::move(rest).str();
  }
  // Running into the end sets the fail bit but not the bad bit, so a short file is no error. out
  // is assigned only after this test and keeps its value on failure.
  if (in.bad()) {
    error = Errno("Can not read", path);
    return false;
  }
  out = std::move(text);
  return true;
}

}  // namespace

bool PersistenceUtil::WriteAtomic(const std::string& path, const void* data, size_t size, std::string& error) {
  std::string tmp = path + ".tmp";
  // The temporary file sits in the target's own folder because rename can not cross file systems.
  // O_TRUNC empties one left behind by an interrupted run.
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = Errno("Can not create", tmp);
    return false;
  }
  const char* p = static_cast<const char*>(data);
  size_t left = size;
  // write may take fewer bytes than asked: of 10000 bytes with 4096 taken, p moves on by 4096 and
  // 5904 are left. An interrupted call is repeated, and size 0 skips the loop and yields an empty
  // file.
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = Errno("Can not write", tmp);
      ::close(fd);
      ::unlink(tmp.c_str());
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    error = Errno("Can not flush", tmp);
    ::unlink(tmp.c_str());
    return false;
  }
  // POSIX rename replaces an existing target in one step, so another process opening path gets the
  // old bytes or the new ones, never a mixture.
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    error = Errno("Can not replace", path);
    ::unlink(tmp.c_str());
    return false;
  }
  return true;
}

bool PersistenceUtil::SaveTextFile(const std::string& path, std::string_view text) {
  std::string error;
  if (!WriteAtomic(path, text.data(), text.size(), error)) {
    log::error(error);
    return false;
  }
  log::debug("File save complete: ", path);
  return true;
}

std::string PersistenceUtil::LoadTextFile(const std::string& path) {
  std::string text, error;
  if (!ReadAll(path, text, error)) {
    log::debug(error);
    return {};
  }
  // A file holding just the mark gives the empty text, which callers can not tell from a missing
  // file.
  if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
  log::debug("File load complete : ", path);
  return text;
}

std::string PersistenceUtil::LoadTextResource(const std::string& path) {
  auto text = engine::Resources::TryLoadText(path);
  if (!text) {
    log::debug("Can not load text : ", path);
    return {};
  }
  return *text;
}

std::optional<std::vector<uint8_t>> PersistenceUtil::ReadBinaryResource(const std::string& path) {
  auto file = engine::Resources::Resolve(path, {"", ".bytes", ".bin", ".txt"});
  if (!file) {
    log::debug("Can not load binary building : ", path);
    return std::nullopt;
  }
  return ReadBinaryFile(file->string());
}

// Unlike LoadTextFile this tells an empty file (an empty vector) from a missing one (none), and it
// keeps a leading byte-order mark.
std::optional<std::vector<uint8_t>> PersistenceUtil::ReadBinaryFile(const std::string& path) {
  std::string bytes, error;
  if (!ReadAll(path, bytes, error)) {
    log::debug(error);
    return std::nullopt;
  }
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

bool PersistenceUtil::WriteBinaryFile(const std::string& path, const std::vector<uint8_t>& data) {
  std::string error;
  if (!WriteAtomic(path, data.data(), data.size(), error)) {
    log::error(error);
    return false;
  }
  return true;
}

bool PersistenceUtil::DeleteFile(const std::string& path) {
  std::error_code ec;
  fs::path p(path);
  // A bare file name has an empty parent path, which stands for the current folder.
  if (!fs::exists(p.parent_path().empty() ? fs::path(".") : p.parent_path(), ec)) {
    log::error("Could not find a part of the path '", path, "'");
    return false;
  }
  // Needed because fs::remove would also delete an empty folder.
  if (fs::is_directory(p, ec)) {
    log::error("Access to the path '", path, "' is denied");
    return false;
  }
  fs::remove(p, ec);
  if (ec) {
    log::error(ec.message(), ": ", path);
    return false;
  }
  return true;
}

void PersistenceUtil::CreateFolder(const std::string& path) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) return;
  fs::create_directories(path, ec);
  if (!ec) return;
  log::error("CreateFolder ", path, ": ", ec.message());
  fs::create_directories(path);  // the second failure reaches the caller
}

void PersistenceUtil::DeleteFolder(const std::string& path) {
  std::error_code ec;
  // A missing folder, or a path that names a file, is left alone without a log line.
  if (!fs::is_directory(path, ec)) return;
  fs::remove_all(path, ec);
  if (!ec) return;
  log::error("DeleteFolder ", path, ": ", ec.message());
  fs::remove(path);  // empty folders only; the second failure reaches the caller
}

std::vector<std::string> PersistenceUtil::GetFileList(const std::string& folderPath, std::string_view extName,
                                                      bool includeExt) {
  std::vector<std::string> names;
  std::error_code ec;
  if (!fs::is_directory(folderPath, ec)) return names;
  try {
    for (const auto& entry : fs::directory_iterator(folderPath)) {
      if (!entry.is_regular_file()) continue;
      std::string name = entry.path().filename().string();
      auto dot = name.rfind('.');
      // The compared piece starts at the last dot: "a.tar.gz" counts as ".gz". It holds at least
      // the dot, so an empty extName matches nothing.
      if (dot == std::string::npos || std::string_view(name).substr(dot) != extName) continue;
      if (!includeExt && !extName.empty()) {
        // The search resumes where the cut was made: "a.json.json" becomes "a.json", then "a".
        for (auto at = name.find(extName); at != std::string::npos; at = name.find(extName, at)) {
          name.erase(at, extName.size());
        }
      }
      names.push_back(std::move(name));
    }
  } catch (const std::exception& e) {
    // An error partway through the listing keeps the names gathered so far. Their order is the
    // directory's own, not sorted.
    log::error(e.what());
  }
  return names;
}

}  // namespace kv
