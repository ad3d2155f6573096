// Announces a material the hero picked up: its icon and "p.ma.desc" with its name (an artifact's
// name for materials of the Artifact category); hides itself after 1.5 s of game time.
#pragma once
#include "foundation/strings/StringBundleService.h"
#include "model/ground/KvDropDAO.h"
#include "model/rules/RuleService.h"
#include "ui/alert/KvuIconAlert.h"

namespace engine {
class Text;
}

namespace kv {

class KvuMaterialAlert : public KvuIconAlert {
public:
  static constexpr float kShowTime = 1.5f;

  LazyWired<RuleService> ruleService{this};
  LazyWired<StringBundleService> sbService{this};

  void Refresh() override;
  // "mat.name.{code}", or "artifact.name.{code}" for an artifact material.
  std::string MaterialName(int code) const;

  engine::Text* descLabel = nullptr;
  KvDropMaterialDAO mat;

protected:
  void TakeParam(const std::any& param) override;
  float ShowTime() const override { return kShowTime; }
};

}  // namespace kv
