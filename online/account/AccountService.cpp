/*
 * Moves the account between the account file, the server and the live tables. Incoming text, from
 * disk or from a download, is parsed by Read into a scratch ReadAccount and moved into the account
 * and the tables once it has passed whole. On the way out the tables are copied into the record,
 * which is then written as JSON. Initialize looks up the two optional services before it loads,
 * and BackUp and Import give up without a current sign-in.
 */
#include "online/account/AccountService.h"

#include <filesystem>
#include <system_error>

#include "engine/assets/JsonText.h"
#include "foundation/core/Log.h"
#include "foundation/files/PersistenceUtil.h"
#include "online/api/ApiHelper.h"
#include "online/api/URL.h"
#include "online/auth/OAuthService.h"

namespace kv {

KV_BEAN(AccountService)

namespace {

// The account text read and checked whole: the record and both tables' lists.
struct ReadAccount {
  Account account;
  KvArtifactRepository artifacts;
  KvPlaySummaryRepository summaries;
};

// On false, out may be half filled, so callers must drop it; error then holds the reason for the
// log.
bool Read(const std::string& text, ReadAccount& out, std::string& error) {
  std::optional<Json> json = engine::ParseJson<Json>(text, error);
  if (!json) return false;
  if (!json->is_object()) {
    error = "not an object";
    return false;
  }
  if (!FromJson(*json, out.account, error)) return false;
  // The lists again through the tables, which drop (and log) a record repeating a key.
  try {
    // An absent key hands ImportJson a null value instead of failing at the lookup.
    if (!out.artifacts.ImportJson(json->value("artifacts", Json())) ||
        !out.summaries.ImportJson(json->value("playSummary", Json()))) {
      error = "a list cannot be read";
      return false;
    }
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  return true;
}

}  // namespace

engine::Task<bool> AccountService::Initialize() {
  if (!oauthService) oauthService = BeanContainer::GetBean<OAuthService>();
  if (!worldSaveService) worldSaveService = BeanContainer::GetBean<WorldSaveService>();
  // Handlers added before this point are lost, so listeners must subscribe after Initialize.
  onImport.Clear();
  Load();
  co_return true;
}

const std::string& AccountService::filePath() {
  // Worked out at first use and then kept; a path set beforehand wins.
  if (path.empty()) path = URL::instance().localAccount();
  return path;
}

ApiHelper* AccountService::api() const { return oauthService ? &oauthService->api() : nullptr; }

void AccountService::Load() {
  std::string text = PersistenceUtil::LoadTextFile(filePath());
  if (text.empty()) {
    account = Account();
    Save();
    return;
  }
  ReadAccount read;
  std::string error;
  if (!Read(text, read, error)) {
    std::string aside = filePath() + ".corrupt";
    std::error_code ec;
    // Looks for the first free name: when .corrupt and .corrupt.1 are both taken, the file becomes
    // .corrupt.2.
    for (int n = 1; std::filesystem::exists(aside, ec); ++n) aside = filePath() + ".corrupt." + std::to_string(n);
    std::filesystem::rename(filePath(), aside, ec);
    log::error("The account file cannot be read; kept aside as ", aside, ec ? " (rename failed: " + ec.message() + ")" : "",
               ": ", filePath(), ": ", error);
    account = Account();
    Save();
    return;
  }
  // The record's own lists may still hold repeated keys here. The tables get the filtered lists,
  // and the next RefreshFromTables overwrites the record's with them.
  account = std::move(read.account);
  artifactRepository->Import(read.artifacts.Export());
  summaryRepository->Import(read.summaries.Export());
}

void AccountService::RefreshFromTables() {
  if (historyService) historyService->Summary();
  std::vector<KvArtifactDAO> artifacts;
  // Copies the elements, so the record shares no objects with the table.
  for (const auto& a : artifactRepository->Export()) artifacts.push_back(*a);
  account.artifacts = std::move(artifacts);
  std::vector<KvPlaySummaryDAO> summaries;
  for (const auto& s : summaryRepository->Export()) summaries.push_back(*s);
  account.playSummary = std::move(summaries);
}

void AccountService::WriteFile() {
  std::string text = ToJsonText(account);
  std::string error;
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(filePath()).parent_path(), ec);
  if (!PersistenceUtil::WriteAtomic(filePath(), text.data(), text.size(), error)) {
    log::error("Account save failed: ", error);
  }
}

void AccountService::Save() {
  RefreshFromTables();
  WriteFile();
}

engine::Task<bool> AccountService::BackUp() {
  const OAuth* oauth = oauthService ? oauthService->current() : nullptr;
  // The signed-in id must match the account's own, so one user's account is not uploaded under
  // another's sign-in.
  if (!oauth || oauth->oauthId != account.oauthId || account.oauthId.empty()) co_return false;
  RefreshFromTables();
  // Set before WriteFile, so the local file and the upload carry the same save text; the file
  // keeps it even when the upload fails.
  if (worldSaveService) account.slots = worldSaveService->Save();
  WriteFile();
  std::string url = URL::WithId(URL::instance().apiAccountSave(), account.oauthId);
  ApiRequest done = co_await api()->Post(url, ToJsonText(account), true);
  co_return done.IsSuccess();
}

engine::Task<bool> AccountService::Import() {
  const OAuth* oauth = oauthService ? oauthService->current() : nullptr;
  if (!oauth) co_return false;
  std::string url = URL::WithId(URL::instance().apiAccountLoad(), oauth->oauthId);
  ApiRequest done = co_await api()->Get(url, true);
  if (!done.IsSuccess()) co_return false;
  const std::string& text = done.response.body;
  // A successful answer can still hold no account: an empty body or the JSON text null changes
  // nothing locally.
  if (text.empty() || text == "null") co_return false;
  ReadAccount read;
  std::string error;
  if (!Read(text, read, error)) {
    log::error("The server's account cannot be read (", text.size(), " bytes): ", error);
    co_return false;
  }
  // The save text first: when it cannot be read the tables stay as they are and nothing else changes.
  if (!read.account.slots.empty() && worldSaveService && !worldSaveService->Import(read.account.slots)) {
    log::error("The server's account holds a save that cannot be read; nothing was imported");
    co_return false;
  }
  account = std::move(read.account);
  artifactRepository->Import(read.artifacts.Export());
  summaryRepository->Import(read.summaries.Export());
  // Written before onImport fires, so listeners find the account, the tables and the file already
  // replaced.
  Save();
  onImport.Fire();
  co_return true;
}

}  // namespace kv
