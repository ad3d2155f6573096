// Rule tables written to a resource folder of the test's own; the engine reads only that folder.
#pragma once
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/testing/HeadlessRunner.h"
#include "model/rules/RuleService.h"

namespace kvtest {

class RuleFixture {
public:
  RuleFixture() : root_(engine::testing::MakeTempDir("kv-rules")), saved_(engine::Resources::Roots()) {
    std::filesystem::create_directories(root_ / "Rules");
    // The five raw materials every load needs.
    Table("Material", "code\tcategory\tmat1\tmat1Count\tmat2\tmat2Count\tmat3\tmat3Count\n"
                      "13\t1\t0\t0\t0\t0\t0\t0\n21\t1\t0\t0\t0\t0\t0\t0\n31\t1\t0\t0\t0\t0\t0\t0\n"
                      "41\t1\t0\t0\t0\t0\t0\t0\n51\t1\t0\t0\t0\t0\t0\t0\n");
    engine::Resources::SetRoots({root_});
    engine::Resources::ClearCache();
  }
  ~RuleFixture() {
    engine::Resources::SetRoots(saved_);
    engine::Resources::ClearCache();
  }
  void Table(const std::string& name, const std::string& text) {
    std::ofstream(root_ / "Rules" / (name + ".txt"), std::ios::binary) << text;
    engine::Resources::ClearCache();
  }
  void Remove(const std::string& name) {
    std::filesystem::remove(root_ / "Rules" / (name + ".txt"));
    engine::Resources::ClearCache();
  }
  // Runs Initialize; error gets the failure's text when it ends with one.
  bool Load(kv::RuleService& rules, std::string* error = nullptr) {
    auto task = rules.Initialize();
    if (!task.IsCompleted()) return false;
    if (task.IsFaulted()) {
      try {
        task.Result();
      } catch (const std::exception& e) {
        if (error) *error = e.what();
      }
      return false;
    }
    return task.Result();
  }

private:
  std::filesystem::path root_;
  std::vector<std::filesystem::path> saved_;
};

}  // namespace kvtest
