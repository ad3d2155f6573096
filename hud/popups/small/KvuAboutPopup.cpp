/*
 * Runs the about page and the credits list. Showing the about page pauses the world, switches the
 * music and fades the content in, through the transition panel when there is one. Hiding is a
 * chain of callbacks that ends in the base class hide, while OnHide puts the earlier music and the
 * running world back. The credits go from table rows to an ordered list of lines, then to
 * positions, and last into cells that are reused between refreshes.
 */
#include "hud/popups/small/KvuAboutPopup.h"

#include <cstdio>

#include "engine/core/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UrlOpener.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/core/Log.h"
#include "foundation/scene/tween/TweenExtensions.h"
#include "foundation/sound/SoundService.h"
#include "foundation/strings/StringBundleService.h"
#include "foundation/util/Bec.h"
#include "model/rules/RuleService.h"
#include "model/world/World.h"
#include "model/world/WorldService.h"
#include "online/account/AccountService.h"
#include "ui/app/App.h"
#include "ui/base/UIPresenter.h"
#include "ui/panel/Panels.h"
#include "ui/popup/KvuPopups.h"
#include "ui/popup/PopupPanelEasers.h"

namespace kv {

namespace {

// Does nothing without a world service or a loaded world, so the page can also be shown when no
// world exists.
void SetWorldState(WorldState state) {
  if (auto* ws = BeanContainer::GetBean<WorldService>(); ws && ws->world) ws->world->SetState(state);
}

}  // namespace

// Built at the first call and shared from then on. The reference is not const, so a change made
// through it is seen by later callers.
KvuAboutConfig& KvuAboutConfig::instance() {
  static KvuAboutConfig config;
  return config;
}

// Works byte by byte, so a multi-byte UTF-8 character becomes several escapes: the bytes C3 A9
// give "%C3%A9". The loop variable is unsigned because a negative char would be widened to a large
// value and print more than two hex digits.
std::string KvuAboutPopup::PercentEncode(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '_' || c == '.' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      // Room for the percent sign, two hex digits and the terminating zero.
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      out += buf;
    }
  }
  return out;
}

// With an empty id the query part becomes "?subject=%5BSupport%5D&body=id%3An%2Fa". The separators
// "?subject=" and "&body=" are added outside PercentEncode, since encoding them would stop them
// from splitting the fields.
std::string KvuAboutPopup::SupportMailLink(const std::string& address, const std::string& oauthId) {
  const std::string id = oauthId.empty() ? "n/a" : oauthId;
  return "mailto:" + address + "?subject=" + PercentEncode("[Support]") + "&body=" + PercentEncode("id:" + id);
}

// The easer gets the panel currently on top, or null when there is none or when that panel is this
// popup itself.
std::unique_ptr<PopupPanelEaser> KvuAboutPopup::GetPopupEaser() {
  IPopupPanel* top = popups ? popups->GetTop() : nullptr;
  return std::make_unique<PopupPanelEaserPop>(this, top && top != this ? top->rt() : nullptr);
}

void KvuAboutPopup::OnDisplay(const std::any&) {
  SetWorldState(WorldState::Pause);
  hiding = false;
  if (auto* sound = BeanContainer::GetBean<SoundService>()) {
    // Must be read before PlayBGM changes the track, because OnHide plays this path again.
    lastBgm = sound->currentBgmPath();
    sound->PlayBGM(kMusic, 0.5f);
  }
  if (anchor) anchor->alpha = 0;
  // The transition panel may run this later, so it holds a weak reference and does nothing if the
  // popup is gone by then.
  auto show = [self = WeakSelf<KvuAboutPopup>()] {
    if (self && self->anchor) self->StartRoutine(TweenExtensions::AlphaTo(self->anchor, EaseType::easeOutQuad, 0.2f, 1.f));
  };
  if (transitionPanel) transitionPanel->Display(show);
  else show();
}

// True means that hiding has begun, not that it is over; a second call in the meantime returns
// false. The order is the content fade, the transition panel, then the base hide, and a step whose
// object is null is skipped by calling the next one directly.
bool KvuAboutPopup::Hide() {
  if (!isShown_ || hiding) return false;
  hiding = true;
  auto finish = [self = WeakSelf<KvuAboutPopup>()] {
    if (!self) return;
    self->hiding = false;
    // Goes through BaseHide because calling Hide here would enter this override again and restart
    // the chain.
    self->BaseHide();
  };
  auto afterFade = [self = WeakSelf<KvuAboutPopup>(), finish] {
    if (!self) return;
    if (self->transitionPanel) self->transitionPanel->Hide(true, finish);
    else finish();
  };
  if (anchor) StartRoutine(TweenExtensions::AlphaTo(anchor, EaseType::easeOutQuad, 0.1f, 0.f, afterFade));
  else afterFade();
  return true;
}

void KvuAboutPopup::OnHide() {
  // An empty path means no earlier track was recorded, so the music is left as it is.
  if (auto* sound = BeanContainer::GetBean<SoundService>(); sound && !lastBgm.empty()) sound->PlayBGM(lastBgm, 0.5f);
  SetWorldState(WorldState::Play);
}

void KvuAboutPopup::Update() {
  if (!isShown_ || hiding || !engine::Input::GetKeyDown(engine::Keys::Escape)) return;
  UIPresenter* ui = App::mainUI();
  // With another popup on top, such as the credits, Escape is not handled here. Without a main UI
  // there is no order to ask about, so the page closes.
  if (!ui || ui->IsTopPopup(this)) Hide();
}

void KvuAboutPopup::OnClickURL(const std::string& url) {
  if (!KvuCreditItem::IsLink(url)) {
    log::error("Link refused: ", url);
    return;
  }
  engine::UrlOpener::Open(url);
}

void KvuAboutPopup::OnClickMail() {
  auto* account = BeanContainer::GetBean<AccountService>();
  // Without an account service the id is empty, which SupportMailLink turns into "n/a".
  engine::UrlOpener::Open(SupportMailLink(KvuAboutConfig::instance().supportMail, account ? account->account.oauthId : ""));
}

void KvuAboutPopup::OnClickCredit() {
  if (popups) popups->OpenPopup(KvuPopupType::Credit);
}

void KvuAboutPopup::OnClickHide() {
  if (!Bec::instance().Can()) return;
  Hide();
}

// ---- credits

bool KvuCreditItem::IsLink(const std::string& url) { return url.rfind("https://", 0) == 0 && engine::IsOpenableUrl(url); }

void KvuCreditItem::Display(const RuleCredit& rule, float x, float y) {
  // Keeps a copy, so a later tap does not depend on the row passed in.
  credit = rule;
  if (keyText) keyText->setText(rule.key);
  if (valueText) valueText->setText(rule.value);
  // The same test as in OnClickItem, so the arrow appears exactly on entries that a tap will open.
  if (arrow) arrow->SetActive(IsLink(rule.url));
  if (auto* rt = engine::RectOf(*this)) rt->anchoredPosition = {x, y};
  gameObject().SetActive(true);
}

void KvuCreditItem::OnClickItem() {
  if (IsLink(credit.url)) engine::UrlOpener::Open(credit.url);
}

void KvuCreditItemTitle::Display(const std::string& text, float x, float y) {
  if (title) title->setText(text);
  if (auto* rt = engine::RectOf(*this)) rt->anchoredPosition = {x, y};
  gameObject().SetActive(true);
}

// Goes over the rows twice, which keeps the table order inside each section. Both titles are added
// even when their section is empty, so no rows still give two lines. Any type other than Dev is
// listed under Thanks.
std::vector<KvuCreditData> KvuCreditPopup::ReadyData(const std::vector<RuleCredit>& rows) {
  std::vector<KvuCreditData> lines;
  lines.push_back({0, KvCreditType::Dev, {}});
  for (const RuleCredit& r : rows)
    if (r.type == KvCreditType::Dev) lines.push_back({1, KvCreditType::Dev, r});
  lines.push_back({0, KvCreditType::Thanks, {}});
  for (const RuleCredit& r : rows)
    if (r.type != KvCreditType::Dev) lines.push_back({1, KvCreditType::Thanks, r});
  return lines;
}

// Positions run downwards from 0, so y is negative. One entry in each section gives 0, -60, -160
// and -220; y ends at -320 and the height is -10 + 320 = 310. Pass null for height when it is not
// needed.
std::vector<KvuCreditPopup::Placed> KvuCreditPopup::Layout(const std::vector<KvuCreditData>& lines, float* height) {
  std::vector<Placed> placed;
  float y = 0;
  for (const KvuCreditData& line : lines) {
    placed.push_back({line.type, y});
    y -= line.type == 1 ? kEntryStep : kTitleStep;
  }
  if (height) *height = -10 - y;
  return placed;
}

void KvuCreditPopup::OnDisplay(const std::any& param) {
  PopupBaseBP::OnDisplay(param);
  auto* rules = BeanContainer::GetBean<RuleService>();
  dataSet = ReadyData(rules ? rules->credits : std::vector<RuleCredit>{});
  RefreshUI();
  // Paired with the removal in OnHide, so both must use the same key.
  if (UIPresenter* ui = App::mainUI()) ui->AddDemandRendering("credit");
}

void KvuCreditPopup::OnHide() {
  if (UIPresenter* ui = App::mainUI()) ui->RemoveDemandRendering("credit");
}

void KvuCreditPopup::RefreshUI() {
  // Hides every cell first, because a shorter list would otherwise leave old lines visible;
  // Display switches the needed ones on again.
  for (auto* i : items) i->gameObject().SetActive(false);
  for (auto* t : titles) t->gameObject().SetActive(false);
  if (!content) return;
  float height = 0;
  const std::vector<Placed> placed = Layout(dataSet, &height);
  auto* sb = BeanContainer::GetBean<StringBundleService>();
  size_t nextItem = 0, nextTitle = 0;
  for (size_t i = 0; i < dataSet.size(); ++i) {
    const KvuCreditData& line = dataSet[i];
    if (line.type == 1) {
      // A new cell is made only when the existing ones are used up. Entries and titles count
      // separately, as each kind has its own list, while the position always comes from the line
      // index.
      if (nextItem == items.size() && makeItem) items.push_back(makeItem(&content->transform()));
      if (nextItem < items.size()) items[nextItem++]->Display(line.credit, 0, placed[i].y);
    } else {
      if (nextTitle == titles.size() && makeTitle) titles.push_back(makeTitle(&content->transform()));
      const std::string key = "credit.type." + EnumName(line.creditType);
      if (nextTitle < titles.size()) titles[nextTitle++]->Display(sb ? sb->Get(key) : key, 0, placed[i].y);
    }
  }
  content->sizeDelta = {content->sizeDelta.x, height};
}

void KvuCreditPopup::OnClickHide() {
  if (!Bec::instance().Can()) return;
  Hide();
}

}  // namespace kv
