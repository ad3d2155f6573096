/*
 * Keeps the account as one JSON document in memory and mirrors two of its lists in repositories.
 * Loading parses the file, fills temporary repositories and only then replaces the live ones;
 * saving exports the live ones back into the document and writes it whole. Kill counts are edited
 * in the document directly and reach the disk with the next SaveAccount.
 */
#include "model/save/KvLocalAccount.h"

#include <filesystem>
#include <system_error>

#include "engine/assets/JsonText.h"
#include "foundation/core/Log.h"
#include "foundation/files/PersistenceUtil.h"
#include "model/save/WorldSaveService.h"

namespace kv {

KV_BEAN(KvLocalAccount)

engine::Task<bool> KvLocalAccount::Initialize() {
  LoadAccount();
  co_return true;
}

const std::string& KvLocalAccount::filePath() {
  // Settled on first use, so a path has to be set before the first load or save to take effect.
  if (path.empty()) path = KvSaveFile::LocalRoot() + "/account";
  return path;
}

Json KvLocalAccount::NewAccount() {
  Json a = Json::object();
  a["oauthId"] = "";
  a["oauthType"] = 0;
  a["artifacts"] = Json::array();
  a["killCounts"] = Json::object();
  a["playSummary"] = Json::array();
  a["slots"] = "";
  return a;
}

void KvLocalAccount::LoadAccount() {
  std::string text = PersistenceUtil::LoadTextFile(filePath());
  if (text.empty()) {
    account = NewAccount();
    SaveAccount();
    return;
  }
  std::string error;
  Json read = engine::ParseJson<Json>(text, error).value_or(Json());
  bool ok = read.is_object();
  // Text such as "[]" parses without an error yet is no account, so it needs a message of its own.
  if (!ok && error.empty()) error = "not an object";
  // Both lists are read before either table changes; a record repeating a key is dropped (logged).
  KvArtifactRepository artifacts;
  KvPlaySummaryRepository summaries;
  if (ok) {
    try {
      ok = artifacts.ImportJson(read.value("artifacts", Json())) && summaries.ImportJson(read.value("playSummary", Json()));
      if (!ok) error = "a list cannot be read";
    } catch (const std::exception& e) {
      ok = false;
      error = e.what();
    }
  }
  if (!ok) {
    // The owned artifacts must not be overwritten by the next save: the file is kept aside.
    std::string aside = filePath() + ".corrupt";
    std::error_code ec;
    // Takes the first free name: ".corrupt", then ".corrupt.1", ".corrupt.2", so an earlier copy
    // is not replaced.
    for (int n = 1; std::filesystem::exists(aside, ec); ++n) aside = filePath() + ".corrupt." + std::to_string(n);
    // Has to precede SaveAccount below, which writes to the same path.
    std::filesystem::rename(filePath(), aside, ec);
    log::error("The account file cannot be read; kept aside as ", aside, ec ? " (rename failed: " + ec.message() + ")" : "",
               ": ", filePath(), ": ", error);
    account = NewAccount();
    SaveAccount();
    return;
  }
  // The whole document is kept, which is how members unknown to this class survive the next save.
  account = std::move(read);
  artifactRepository->Import(artifacts.Export());
  summaryRepository->Import(summaries.Export());
}

Json* KvLocalAccount::KillCounts() {
  if (!account.is_object()) account = NewAccount();
  Json& counts = account["killCounts"];
  if (counts.is_null()) counts = Json::object();
  if (!counts.is_object()) {
    log::error("The account's kill counts are not an object; left as they are");
    return nullptr;
  }
  return &counts;
}

void KvLocalAccount::FindEnemy(int code) {
  Json* counts = KillCounts();
  const std::string key = std::to_string(code);
  if (counts && !counts->contains(key)) (*counts)[key] = 0;
}

void KvLocalAccount::KillEnemy(int code) {
  Json* counts = KillCounts();
  if (!counts) return;
  // operator[] adds a null for an unlisted code; null or any non-integer counts as 0, so the first
  // kill stores 1.
  Json& count = (*counts)[std::to_string(code)];
  count = (count.is_number_integer() ? count.get<int>() : 0) + 1;
}

void KvLocalAccount::SaveAccount() {
  if (!account.is_object()) account = NewAccount();
  // Runs before the exports so that any summary it changes is part of this write.
  if (historyService) historyService->Summary();
  account["artifacts"] = artifactRepository->ExportJson();
  account["playSummary"] = summaryRepository->ExportJson();
  // Invalid UTF-8 is replaced; the default handler would throw and abandon the save.
  std::string text = account.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  std::string error;
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(filePath()).parent_path(), ec);
  if (!PersistenceUtil::WriteAtomic(filePath(), text.data(), text.size(), error)) {
    log::error("Account save failed: ", error);
  }
}

}  // namespace kv
