/*
 * Covers small helpers with little in common: a guard against repeated presses, colour and number
 * text, enum names, background tasks and time texts. The press guard needs engine time and the
 * bean container, so its fixture resets both before and after each test. The time service is
 * tested through a subclass with a settable clock, which makes offsets exact. Task failures are
 * observed through captured log messages, as the runner hands nothing back to the caller here.
 */
#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "engine/core/Time.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/util/AsyncRunner.h"
#include "foundation/util/Bec.h"
#include "foundation/util/ColorUtil.h"
#include "foundation/util/EnumUtil.h"
#include "foundation/math/KvUnitRatings.h"
#include "foundation/time/TimeService.h"

namespace kvtest {
using namespace kv;

// Stands in for the sound player: it notes the names played and checks that each call asks for no
// loop, half volume and the eco mode.
class SoundService : public Bean, public IFxPlayer {
public:
  std::vector<std::string> played;
  void PlayEffect(const std::string& name, bool loop, float volume, bool eco) override {
    EXPECT_FALSE(loop);
    EXPECT_EQ(volume, 0.5f);
    EXPECT_TRUE(eco) << "a replay within 0.1 s is skipped";
    played.push_back(name);
  }
};

class BecTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine::Time::Reset();
    BeanContainer::Reset({BeanRowOf<SoundService>(BeanKind::Service)});
    BeanContainer::Initialize();
    sound = BeanContainer::GetBean<SoundService>();
    bec.Clear();
  }
  void TearDown() override {
    BeanContainer::Reset();
    engine::Time::Reset();
  }
  // Real time advances in frames of at most 1/3 s.
  static void Advance(float seconds) {
    while (seconds > 1e-6f) {
      // Quarter seconds are exact in binary, so two of them add up to precisely the 0.5 s
      // threshold tested below. The small limit in the loop stops it from running on a rounding
      // remainder.
      float step = seconds > 0.25f ? 0.25f : seconds;
      engine::Time::BeginFrame(step);
      seconds -= step;
    }
  }
  Bec bec;
  SoundService* sound = nullptr;
};

TEST_F(BecTest, SwallowsPressesWithinTheWindowPerNameInRealTime) {
  engine::Time::setTimeScale(0.001f);  // a paused world does not stretch the window
  Advance(1.f);
  // Accepted at 1.0 s, refused at 1.25 s and accepted again at 1.5 s. Had the refusal moved the
  // window, the press at 1.5 s would be only 0.25 s after it and would fail.
  EXPECT_TRUE(bec.Can());
  Advance(0.25f);
  EXPECT_FALSE(bec.Can()) << "0.25 s after the last accepted press";
  EXPECT_TRUE(bec.CanEnter("equip", 0.5f, "blip")) << "windows are per name";
  Advance(0.25f);
  EXPECT_TRUE(bec.Can()) << "exactly the threshold apart is accepted; refusals do not move the window";
  // A call without a name shares the window of "default", which was used a moment ago. Refused
  // presses make no sound, so three accepted ones give three names.
  EXPECT_FALSE(bec.Can("default"));
  EXPECT_EQ(sound->played, (std::vector<std::string>{"click", "blip", "click"}));

  // Forgets the windows, so a press at the same moment passes. It also lowers denyAll, which the
  // second Clear below relies on.
  bec.Clear();
  EXPECT_TRUE(bec.Can());
  bec.denyAll = true;
  Advance(1.f);
  EXPECT_FALSE(bec.CanEnter("build", 0.5f, "poyo"));
  bec.Clear();
  EXPECT_TRUE(bec.CanEnter("build", 0.5f, "poyo"));
  EXPECT_EQ(sound->played.back(), "poyo");
}

TEST_F(BecTest, WorksWithoutASoundBean) {
  // With no player to be found the press is still judged and its window kept, just without sound.
  BeanContainer::Reset();
  EXPECT_TRUE(bec.Can());
  EXPECT_FALSE(bec.Can());
}

TEST(ColorUtil, FromHexAndHdr) {
  // Each pair of digits is one channel out of 255: 6b is 107, and 107 / 255 = 0.4196. Alpha is set
  // to 1. Upper and lower case are both read.
  engine::Color c = ColorUtil::FromHex("ff6b6b");
  EXPECT_EQ(c, engine::Color(1.f, 0.41960785f, 0.41960785f, 1.f));
  EXPECT_EQ(ColorUtil::FromHex("00FF80"), engine::Color(0.f, 1.f, 128 / 255.f, 1.f));
  // Four digits leave no third pair, which is a different error from a pair that is not
  // hexadecimal.
  EXPECT_THROW(ColorUtil::FromHex("ff6b"), std::out_of_range);
  EXPECT_THROW(ColorUtil::FromHex("ff6bzz"), std::invalid_argument);
  // Each colour channel is multiplied by 2 to the power of the intensity, and 2^1.5 is about
  // 2.8284. The alpha of 0.2 is not kept but becomes 1.
  engine::Color hdr = ColorUtil::HdrColor(engine::Color(1, 1, 1, 0.2f), 1.5f);
  EXPECT_NEAR(hdr.r, 2.8284f, 1e-4f);
  EXPECT_NEAR(hdr.b, 2.8284f, 1e-4f);
  EXPECT_EQ(hdr.a, 1.f);
}

TEST(StringUtil, TrimFloat) {
  struct Case {
    const char *in, *out;
  };
  // Zeros are cut from the end only behind a point, and the point goes if nothing is left after
  // it. Without a point "100" keeps its zeros, and a lone point is returned as it is.
  for (const Case& c : {Case{"12.50", "12.5"}, Case{"3.00", "3"}, Case{"-0.50", "-0.5"}, Case{"0.50", "0.5"},
                        Case{"10.00", "10"}, Case{"100", "100"}, Case{"7", "7"}, Case{"", ""}, Case{".", "."},
                        Case{"0.0", "0"}}) {
    EXPECT_EQ(StringUtil::TrimFloat(c.in), c.out) << c.in;
  }
}

TEST(EnumUtil, ByCaseSensitiveName) {
  EXPECT_EQ(EnumUtil::To<KvAttackSpeed>("Fastest"), KvAttackSpeed::Fastest);
  EXPECT_THROW(EnumUtil::To<KvAttackSpeed>("fastest"), std::invalid_argument);
  auto values = EnumUtil::GetValues<KvWalkSpeed>();
  ASSERT_EQ(values.size(), 7u);
  EXPECT_EQ(values.front(), KvWalkSpeed::None);
  EXPECT_EQ(values.back(), KvWalkSpeed::Fastest);
}

engine::Task<int> Fails() {
  throw std::runtime_error("upload broke");
  // Never reached, but it makes the function a coroutine. The exception is therefore stored in the
  // task instead of being thrown at the caller.
  co_return 0;
}
engine::Task<int> Works() { co_return 1; }

TEST(AsyncRunner, AFailureReachesTheLogAsAnException) {
  LogCapture exceptions(engine::LogType::Exception);
  AsyncRunner::RunAsync(Works());
  // Nobody awaits this task, so the log is where its failure shows up. The task that succeeds adds
  // no message.
  AsyncRunner::RunAsync(Fails());
  EXPECT_EQ(exceptions.messages, (std::vector<std::string>{"upload broke"}));
}

// Replaces the system clock with a field, so offsets can be compared to the millisecond.
class FixedClockTimeService : public TimeService {
public:
  int64_t now = 1'700'000'000'000;
  int64_t GetLocalUnixTimeMilli() const override { return now; }
};

TEST(TimeService, ServerOffsetIsLearntButNotMovedByTenSecondsOrMore) {
  FixedClockTimeService t;
  struct Step {
    int64_t ahead;
    int64_t offsetAfter;
  };
  // The first is taken whatever it is; later ones only within 9999 ms of the known offset.
  for (const Step& s : {Step{5000, 5000}, Step{8000, 8000}, Step{30000, 8000}, Step{-2000, 8000},
                        Step{17999, 17999}, Step{8000, 8000}}) {
    t.SetServerTimeMilli(t.now + s.ahead);
    EXPECT_EQ(t.serverTimeOffset, s.offsetAfter) << "server " << s.ahead << " ms ahead";
  }
  EXPECT_EQ(t.GetServerUnixTimeMilli(), t.now + 8000);

  FixedClockTimeService zero;
  zero.SetServerTimeMilli(zero.now);  // an offset of exactly 0 counts as unknown
  zero.SetServerTimeMilli(zero.now + 600000);
  EXPECT_EQ(zero.serverTimeOffset, 600000);

  FixedClockTimeService behind;
  behind.now = 1'700'000'000'999;
  // Cut towards zero, -1500 ms is -1 s and not -2 s, and the local time is cut to 1,700,000,000 s
  // before the two are added.
  behind.serverTimeOffset = -1500;
  EXPECT_EQ(behind.GetServerUnixTime(), 1'700'000'000 - 1) << "the offset is cut to whole seconds first";
  EXPECT_EQ(behind.GetServerUnixTimeMilli(), 1'699'999'999'499);
}

TEST(TimeService, RemainingTimeTexts) {
  // 3725 s is 1 hour, 2 minutes and 5 seconds, each padded to two digits.
  EXPECT_EQ(TimeService::GetRemainTimeTextHMS(3725), "01:02:05");
  EXPECT_EQ(TimeService::GetRemainTimeTextHMS(0), "00:00:00");
  EXPECT_EQ(TimeService::GetRemainTimeTextHMS(360000), "100:00:00") << "hours are not wrapped";
  EXPECT_EQ(TimeService::GetRemainTimeTextMS(125), "02:05");
  EXPECT_EQ(TimeService::GetRemainTimeTextMS(6000), "100:00");
  TimeService t;
  // One second short of a day, so hours are shown and no text bundle is needed yet.
  EXPECT_EQ(t.GetRemainTimeTextDorHMS(86399), "23:59:59");
  StringBundleService strings;
  strings.AddString("common.days", "en", " days");
  // Texts of a day or more take their unit from the bundle, so it has to be set first. The stored
  // word brings its own leading space.
  t.sb.Set(&strings);
  // 90000 s is one day and one hour; whatever is left after whole days is dropped.
  EXPECT_EQ(t.GetRemainTimeTextDorHMS(90000), "1 days");
  EXPECT_EQ(t.GetRemainTimeTextDorHMS(86400 * 12 + 5), "12 days");
}

TEST(TimeService, UnixTimestampFromDateTime) {
  using namespace std::chrono;
  // The leap day checks the calendar, and the 345 ms must survive as the last three digits. The
  // date is read as UTC.
  auto date = sys_days{year{2024} / 2 / 29} + hours{12} + milliseconds{345};
  EXPECT_EQ(TimeService::UnixTimestampFromDateTime(date), 1709208000345);
}

}  // namespace kvtest
