// The settings, developer and ending rules that need no scene: menu keys to stored values, the hidden
// tap code, the developer password check, tutorial cards and the ending's drift steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hud/dev/KvuDevGate.h"
#include "hud/popups/ending/KvuEndingPopup.h"
#include "hud/popups/setting/KvuSettingPopup.h"
#include "hud/popups/small/KvuAboutPopup.h"
#include "hud/popups/small/KvuGameHistoryPopup.h"
#include "hud/popups/tutorial/KvuTutorialPopup.h"

namespace {

using kv::KvActionHistoryType;
using kv::KvuDevPasswordGate;
using kv::KvuDevTapQueue;
using kv::KvuSettingPopup;
using kv::SettingGraphicQuality;
using kv::SettingResolution;

// Key 0 is a real entry, while 12 (one past the last key), -1 and 99 lie outside the table. All of
// them give "en", so a wrong key must never index past the codes.
TEST(SettingMenuKeys, LanguageKeysMapToCodesAndUnknownKeysToEnglish) {
  const std::vector<std::pair<int, std::string>> cases{
      {0, "en"},  {1, "ko"}, {2, "ja"},  {3, "ru"},  {4, "fr"},  {5, "zh-hant"}, {6, "es"},
      {7, "de"},  {8, "th"}, {9, "id"},  {10, "vi"}, {11, "pt"}, {12, "en"},     {-1, "en"}, {99, "en"}};
  for (const auto& [key, code] : cases) EXPECT_EQ(KvuSettingPopup::LangCodeForKey(key), code) << key;
}

TEST(SettingMenuKeys, GraphicAndResolutionKeysFallBackAsTheTableSays) {
  // The fallbacks are of different kinds: an unknown graphic key gives Good, the same value as key
  // 2, but an unknown resolution key gives None, which none of the keys 1 to 3 returns.
  const std::vector<std::pair<int, SettingGraphicQuality>> graphic{{1, SettingGraphicQuality::Low},
                                                                   {2, SettingGraphicQuality::Good},
                                                                   {3, SettingGraphicQuality::Best},
                                                                   {0, SettingGraphicQuality::Good},
                                                                   {7, SettingGraphicQuality::Good}};
  for (const auto& [key, want] : graphic) EXPECT_EQ(KvuSettingPopup::GraphicForKey(key), want) << key;
  const std::vector<std::pair<int, SettingResolution>> resolution{{1, SettingResolution::Normal},
                                                                  {2, SettingResolution::Wide},
                                                                  {3, SettingResolution::Wider},
                                                                  {0, SettingResolution::None},
                                                                  {4, SettingResolution::None},
                                                                  {-2, SettingResolution::None}};
  for (const auto& [key, want] : resolution) EXPECT_EQ(KvuSettingPopup::ResolutionForKey(key), want) << key;
  EXPECT_EQ(KvuSettingPopup::Percent(25), "25%");
}

// Add appends the digits of one tap and reports whether the newest eight now equal the code. A
// match also empties the queue, so the same digits cannot count towards a second one.
TEST(DevTapQueue, OnlyTheLastEightDigitsCountAndAMatchIsSpent) {
  struct Case {
    std::vector<int> taps;
    bool match;
  };
  const std::string code = "58476951";
  const std::vector<Case> cases{
      {{5, 8, 4, 7, 6, 9, 5, 1}, true},
      {{1, 2, 3, 5, 8, 4, 7, 6, 9, 5, 1}, true},   // wrong digits before the code
      {{58, 47, 69, 51}, true},                    // keys of two digits add both
      {{5, 8, 4, 7, 6, 9, 5}, false},              // one short
      {{5, 8, 4, 7, 6, 9, 5, 1, 1}, false},        // one past
      {{8, 5, 4, 7, 6, 9, 5, 1}, false},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    KvuDevTapQueue q;
    bool matched = false;
    // matched is overwritten by every tap, so a case states the answer to its last tap alone. With
    // one digit too many, the eighth tap matches and empties the queue, then the ninth leaves a
    // single digit and gives false.
    for (int t : cases[i].taps) matched = q.Add(t, code);
    EXPECT_EQ(matched, cases[i].match) << "case " << i;
  }
  // After a match the queue is empty: the last digit again does not match a second time.
  KvuDevTapQueue q;
  for (int t : {5, 8, 4, 7, 6, 9, 5}) q.Add(t, code);
  EXPECT_TRUE(q.Add(1, code));
  EXPECT_EQ(q.size(), 0u);
  EXPECT_FALSE(q.Add(1, code));
  // An empty code never opens anything.
  KvuDevTapQueue none;
  // Every queue ends with an empty string, so a plain comparison of the ending would match here.
  // Add has to refuse an empty code as a case of its own.
  EXPECT_FALSE(none.Add(0, ""));
}

TEST(DevPassword, TrimmedInputPassesCaseDoesNotAndFailuresLockForAWhile) {
  const std::string pw = "Kod=R83";
  KvuDevPasswordGate gate;
  EXPECT_TRUE(gate.Check("  Kod=R83\t\n", pw, 0));
  EXPECT_FALSE(gate.Check("kod=r83", pw, 0));
  EXPECT_FALSE(gate.Check("Kod=R8", pw, 0));
  EXPECT_FALSE(gate.Check("Kod=R833", pw, 0));
  EXPECT_FALSE(gate.Check("", pw, 0));
  // Three wrong texts were checked before this, and the empty one adds nothing to the count, so it
  // cannot bring the lock nearer.
  EXPECT_EQ(gate.failures(), 3) << "closing without typing is no attempt";

  KvuDevPasswordGate locked;
  for (int i = 0; i < KvuDevPasswordGate::kMaxFailures; ++i) EXPECT_FALSE(locked.Check("wrong", pw, 10));
  EXPECT_TRUE(locked.IsLocked(10));
  // One second before the lock ends even the right password is refused, and 0.1 s after the end
  // the same text passes. Neither check tests the exact end.
  EXPECT_FALSE(locked.Check(pw, pw, 10 + KvuDevPasswordGate::kLockSeconds - 1)) << "refused while locked";
  EXPECT_TRUE(locked.Check(pw, pw, 10 + KvuDevPasswordGate::kLockSeconds + 0.1));

  EXPECT_TRUE(KvuDevPasswordGate::ConstantTimeEquals("abc", "abc"));
  EXPECT_FALSE(KvuDevPasswordGate::ConstantTimeEquals("abc", "abcd"));
  EXPECT_FALSE(KvuDevPasswordGate::ConstantTimeEquals("", "a"));
  // The length 4 keeps the zero byte and the c behind it in the string. A comparison that stopped
  // at the zero byte would see "ab" on both sides and call them equal.
  EXPECT_FALSE(KvuDevPasswordGate::ConstantTimeEquals(std::string("ab\0c", 4), "ab"));
}

// Stepped first rounds the offset to a whole number, with halves going to the even one, then cuts
// towards zero to a multiple of the step. So 12.5 becomes 12 and then 10, -9.5 becomes -10 and
// stays there, and -7 with step 3 becomes -6. A step of 0 must not divide: 7 comes back as 7.
TEST(EndingDrift, OffsetsSnapToWholeStepsAfterRoundingHalvesToEven) {
  struct Case {
    float offset;
    int step;
    float want;
  };
  const std::vector<Case> cases{{-4.5f, 5, 0},  {-4.6f, 5, -5}, {-9.5f, 5, -10}, {-10.5f, 5, -10},
                                {4.4f, 5, 0},   {5.f, 5, 5},    {12.5f, 5, 10},  {14.6f, 5, 15},
                                {2.5f, 1, 2},   {3.5f, 1, 4},   {-7.f, 3, -6},   {7.f, 0, 7}};
  for (const auto& c : cases) {
    // y gets the negated offset, so each row tests both signs. Rounding and cutting treat the
    // signs alike: 14.6 gives 15 and -14.6 gives -15.
    const engine::Vec2 got = kv::KvuEndingMoving::Stepped({c.offset, -c.offset}, c.step);
    EXPECT_FLOAT_EQ(got.x, c.want) << c.offset << " step " << c.step;
    EXPECT_FLOAT_EQ(got.y, -c.want) << c.offset << " step " << c.step;
  }
}

TEST(TutorialCards, EachCardHasItsImageTextButtonsAndHeight) {
  struct Case {
    KvActionHistoryType type;
    int image;
    const char* key;
    bool touch, question;
    float height;
  };
  const std::vector<Case> cases{
      {KvActionHistoryType::BasicTutorial1, 0, "tutorial.snap.1", true, false, 580},
      {KvActionHistoryType::BasicTutorial2, 1, "tutorial.snap.2", false, false, 580},
      {KvActionHistoryType::BasicTutorial3, 2, "tutorial.snap.3", true, false, 580},
      {KvActionHistoryType::BasicTutorial5, 4, "tutorial.snap.5", false, true, 680},
      {KvActionHistoryType::Deck, 3, "tutorial.snap.4", false, false, 580},
  };
  for (const auto& c : cases) {
    auto card = kv::KvuTutorialPopup::CardFor(c.type);
    ASSERT_TRUE(card) << static_cast<int>(c.type);
    EXPECT_EQ(card->image, c.image);
    EXPECT_EQ(card->key, c.key);
    EXPECT_EQ(card->touchFirst, c.touch);
    EXPECT_EQ(card->question, c.question);
    EXPECT_FLOAT_EQ(card->height, c.height);
  }
  for (auto none : {KvActionHistoryType::None, KvActionHistoryType::GuideBook1, KvActionHistoryType::Ending})
    EXPECT_FALSE(kv::KvuTutorialPopup::CardFor(none)) << static_cast<int>(none);
}

TEST(Credits, DevelopersThenThanksUnderTitlesAtFixedSteps) {
  auto row = [](kv::KvCreditType type, std::string key, std::string url = "") {
    kv::RuleCredit r;
    r.type = type;
    r.key = std::move(key);
    r.url = std::move(url);
    return r;
  };
  using kv::KvCreditType;
  // Table order mixed: the split keeps each group's own order.
  const std::vector<kv::RuleCredit> rows{row(KvCreditType::Thanks, "t1"), row(KvCreditType::Dev, "d1"),
                                         row(KvCreditType::Thanks, "t2"), row(KvCreditType::Dev, "d2"),
                                         row(KvCreditType::Thanks, "t3")};
  const auto lines = kv::KvuCreditPopup::ReadyData(rows);
  ASSERT_EQ(lines.size(), 7u);
  // Titles have an empty key, which puts them at 0 and 3. Five table rows and two titles make
  // seven lines, and t1, t2 and t3 keep their sequence although d1 and d2 stood between them.
  const std::vector<std::string> keys{"", "d1", "d2", "", "t1", "t2", "t3"};
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].credit.key, keys[i]) << i;
  EXPECT_EQ(lines[0].type, 0);
  EXPECT_EQ(lines[3].type, 0);
  EXPECT_EQ(lines[3].creditType, KvCreditType::Thanks);
  float height = 0;
  const auto placed = kv::KvuCreditPopup::Layout(lines, &height);
  // A line after a title sits 60 lower, a line after a credit 100 lower: 0, -60, -160, -260, then
  // the second title's 60 to -320. The height of 610 reaches 90 below the last line at -520.
  const std::vector<float> ys{0, -60, -160, -260, -320, -420, -520};
  for (size_t i = 0; i < placed.size(); ++i) EXPECT_FLOAT_EQ(placed[i].y, ys[i]) << i;
  EXPECT_FLOAT_EQ(height, 610);
  // An empty table still has both titles.
  EXPECT_EQ(kv::KvuCreditPopup::ReadyData({}).size(), 2u);
}

TEST(Credits, OnlySecureWebLinksFromTheTableOpen) {
  const std::vector<std::pair<std::string, bool>> cases{
      {"https://example.org", true}, {"http://example.org", false}, {"file:///etc/passwd", false},
      {"", false},                   {"javascript:alert(1)", false}, {"mailto:a@b.c", false},
      {"https://a.b/\nx", false},    {"HTTPS://example.org", false}};
  for (const auto& [url, want] : cases) EXPECT_EQ(kv::KvuCreditItem::IsLink(url), want) << url;
}

TEST(SupportMail, TheBodyIsPercentEncodedAndAnEmptyIdIsNa) {
  EXPECT_EQ(kv::KvuAboutPopup::SupportMailLink("help@example.org", ""),
            "mailto:help@example.org?subject=%5BSupport%5D&body=id%3An%2Fa");
  EXPECT_EQ(kv::KvuAboutPopup::SupportMailLink("help@example.org", "g-123"),
            "mailto:help@example.org?subject=%5BSupport%5D&body=id%3Ag-123");
  // An id cannot add fields or lines to the mail.
  const std::string hostile = kv::KvuAboutPopup::SupportMailLink("help@example.org", "x&cc=evil@x.org\r\nBcc: y");
  // A raw ampersand would end the body field and start another, and a raw line break could start a
  // new mail header. Both must arrive encoded, and the last check shows that they are kept, not
  // dropped.
  EXPECT_EQ(hostile.find("&cc="), std::string::npos);
  EXPECT_EQ(hostile.find('\n'), std::string::npos);
  EXPECT_NE(hostile.find("%26cc%3Devil%40x.org%0D%0ABcc%3A%20y"), std::string::npos) << hostile;
}

// Whole hours are taken off first, then whole minutes, and the remaining seconds are dropped: 3725
// s is 1 h, 2 min and 5 s, shown as 1h 2min. Hours do not roll over into days, so 90061 s reads
// 25h 1min, and a negative time counts as zero.
TEST(PlayTime, WholeHoursAndMinutesWithTheirWords) {
  const std::vector<std::pair<int, std::string>> cases{{3725, "1h 2min"}, {0, "0h 0min"},     {59, "0h 0min"},
                                                       {60, "0h 1min"},   {3599, "0h 59min"}, {3600, "1h 0min"},
                                                       {90061, "25h 1min"}, {-5, "0h 0min"}};
  for (const auto& [seconds, want] : cases) EXPECT_EQ(kv::KvuPlayTimeText(seconds, "h", "min"), want) << seconds;
  EXPECT_FLOAT_EQ(kv::KvuGameHistoryPopup::ContentHeight(2), 170);
  EXPECT_FLOAT_EQ(kv::KvuGameHistoryPopup::ContentHeight(0), 0);
}

}  // namespace
