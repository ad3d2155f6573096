/*
 * Lists the summaries of played worlds and shows one of them in detail. Both popups read from the
 * account through a shared helper that can save first. A tapped row passes its own copy of the
 * summary as the popup parameter, and the detail page falls back to the last summary when it is
 * opened with anything else.
 */
#include "hud/popups/small/KvuGameHistoryPopup.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/strings/StringBundleService.h"
#include "foundation/util/Bec.h"
#include "model/world/World.h"
#include "model/world/WorldService.h"
#include "online/account/AccountService.h"
#include "ui/popup/KvuPopups.h"

namespace kv {

namespace {

std::string Str(const std::string& key) {
  auto* sb = BeanContainer::GetBean<StringBundleService>();
  return sb ? sb->Get(key) : key;
}

std::string PlayTime(int seconds) { return KvuPlayTimeText(seconds, Str("common.hours"), Str("common.minutes")); }

// Returns a reference to the account's own list or to a static empty one, so callers get something
// valid without an account. Use it before that list is changed again.
const std::vector<KvPlaySummaryDAO>& Summaries(bool saveFirst) {
  static const std::vector<KvPlaySummaryDAO> none;
  auto* account = BeanContainer::GetBean<AccountService>();
  if (!account) return none;
  // The save refreshes the summary of the world being played.
  if (saveFirst) account->Save();
  return account->account.playSummary ? *account->account.playSummary : none;
}

}  // namespace

// Whole minutes only, with the rest dropped: 3725 seconds with the units "h" and "m" give "1h 2m".
// Negative input is treated as 0.
std::string KvuPlayTimeText(int seconds, const std::string& hours, const std::string& minutes) {
  if (seconds < 0) seconds = 0;
  return std::to_string(seconds / 3600) + hours + " " + std::to_string((seconds % 3600) / 60) + minutes;
}

void KvuGameHistoryItem::Display(const KvPlaySummaryDAO& s, float x, float y, bool current) {
  // Copied because OnClickItem needs it later, when the list it came from may have changed.
  summary = s;
  if (noText) noText->setText(std::to_string(s.no));
  if (playTimeText) playTimeText->setText(PlayTime(s.playTime));
  if (modeText) modeText->setText(Str("game.mode." + EnumName(s.mode)));
  if (activeAlert) activeAlert->SetActive(current);
  if (auto* rt = engine::RectOf(*this)) rt->anchoredPosition = {x, y};
  gameObject().SetActive(true);
}

void KvuGameHistoryItem::OnClickItem() {
  if (popups) popups->OpenPopup(KvuPopupType::GameHistoryDetail, summary);
}

void KvuGameHistoryPopup::OnDisplay(const std::any& param) {
  PopupBaseBP::OnDisplay(param);
  RefreshUI();
}

void KvuGameHistoryPopup::RefreshUI() {
  for (auto* item : items) item->gameObject().SetActive(false);
  const std::vector<KvPlaySummaryDAO>& list = Summaries(true);
  auto* ws = BeanContainer::GetBean<WorldService>();
  // The value -1 stands for no loaded world, so that no row with a normal number is marked as
  // current.
  const int currentNo = ws && ws->world && ws->world->dao ? ws->world->dao->no : -1;
  for (size_t i = 0; i < list.size(); ++i) {
    // Rows are added one at a time as the index reaches the end, and existing ones are reused. A
    // new row also needs the popups pointer, or its tap would do nothing.
    if (i == items.size()) {
      if (!makeItem || !content) break;
      items.push_back(makeItem(&content->transform()));
      items.back()->popups = popups;
    }
    items[i]->Display(list[i], 0, -kLineStep * static_cast<float>(i), list[i].no == currentNo);
  }
  if (content) content->sizeDelta = {content->sizeDelta.x, ContentHeight(list.size())};
}

void KvuGameHistoryPopup::OnClickHide() {
  if (!Bec::instance().Can()) return;
  Hide();
}

void KvuGameHistoryDetailPopup::OnDisplay(const std::any& param) {
  PopupBaseBP::OnDisplay(param);
  // The pointer form of any_cast gives null for an empty or different parameter instead of
  // throwing.
  if (const auto* s = std::any_cast<KvPlaySummaryDAO>(&param)) {
    RefreshUI(*s);
    return;
  }
  const std::vector<KvPlaySummaryDAO>& list = Summaries(true);
  // With no summaries at all, a default-constructed one is shown.
  RefreshUI(list.empty() ? KvPlaySummaryDAO{} : list.back());
}

void KvuGameHistoryDetailPopup::RefreshUI(const KvPlaySummaryDAO& s) {
  if (modeText) modeText->setText(Str("game.mode." + EnumName(s.mode)));
  if (playTimeText) playTimeText->setText(PlayTime(s.playTime));
  if (clearLevelText) clearLevelText->setText(std::to_string(s.clearLevel) + "F");
  if (killCountText) killCountText->setText(std::to_string(s.killCount));
  if (deathCountText) deathCountText->setText(std::to_string(s.deathCount));
}

void KvuGameHistoryDetailPopup::OnClickHide() {
  if (!Bec::instance().Can()) return;
  Hide();
}

void KvuDLCPopup::OnClickClose() {
  if (!Bec::instance().Can()) return;
  Hide();
}

}  // namespace kv
