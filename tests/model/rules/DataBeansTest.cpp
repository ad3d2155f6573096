// The data beans started by the bean container in their table order, on the authored resources.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/Resources.h"
#include "engine/testing/HeadlessRunner.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/setting/SettingService.h"
#include "foundation/strings/StringBundleService.h"
#include "model/rules/RuleService.h"
#include "support/LogCapture.h"

namespace kv {
namespace {

TEST(DataBeans, StartInOrderAndReadTheirData) {
  auto dir = engine::testing::MakeTempDir("kv-beans");
  engine::Paths::SetPersistentDataPath(dir);
  std::ofstream(dir / "setting") << R"({"language":"ko"})";
  engine::Resources::ClearCache();
  BeanContainer::Reset({BeanRowOf<SettingService>(BeanKind::Service), BeanRowOf<StringBundleService>(BeanKind::Service),
                        BeanRowOf<RuleService>(BeanKind::Service)});
  kvtest::LogCapture errors;
  std::vector<std::string> started;
  auto task = BeanContainer::Initialize([&](const std::string& name) { started.push_back(name); });
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_TRUE(task.Result());
  EXPECT_EQ(started, (std::vector<std::string>{"SettingService", "StringBundleService", "RuleService"}));
  EXPECT_TRUE(errors.messages.empty()) << errors.messages.front();

  auto* sb = BeanContainer::GetBean<StringBundleService>();
  auto* rules = BeanContainer::GetBean<RuleService>();
  ASSERT_TRUE(sb && rules);
  EXPECT_EQ(sb->settingService.get(), BeanContainer::GetBean<SettingService>());
  EXPECT_EQ(sb->Get("bd.name.1"), "모루");  // the language comes from the settings file
  BeanContainer::GetBean<SettingService>()->value().language = "de";
  EXPECT_EQ(sb->Get("bd.name.1"), "Amboss");
  EXPECT_TRUE(rules->isReady);
  EXPECT_TRUE(rules->items.Contains(151));

  // A second start-up reloads the settings but neither the bundles nor the rules.
  EXPECT_TRUE(BeanContainer::Initialize().Result());
  EXPECT_EQ(sb->language(), "ko");
  BeanContainer::Reset();
  engine::Paths::Reset();
}

}  // namespace
}  // namespace kv
