/*
 * Unpacks the alert's untyped parameter into a material record, then fills the label and icon from
 * its code.
 */
#include "presentation/ui/KvuMaterialAlert.h"

#include <memory>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/core/Log.h"

namespace kv {

void KvuMaterialAlert::TakeParam(const std::any& param) {
  // Takes the record by value or by shared pointer and copies it either way. A null pointer or
  // another type is logged and leaves mat as it was.
  if (const auto* m = std::any_cast<KvDropMaterialDAO>(&param)) mat = *m;
  else if (const auto* p = std::any_cast<std::shared_ptr<KvDropMaterialDAO>>(&param); p && *p) mat = **p;
  else log::error("Material alert needs a ground material");
}

std::string KvuMaterialAlert::MaterialName(int code) const {
  // A code without a rule counts as an ordinary material: 12 gives "mat.name.12". Without the
  // string service the key itself is shown.
  const RuleMaterial* rule = ruleService ? ruleService->materials.Find(code) : nullptr;
  bool artifact = rule && rule->category == KvResourceCategory::Artifact;
  std::string key = (artifact ? "artifact.name." : "mat.name.") + std::to_string(code);
  return sbService ? sbService->Get(key) : key;
}

void KvuMaterialAlert::Refresh() {
  std::string name = MaterialName(mat.code);
  if (descLabel) descLabel->setText(sbService ? sbService->Get("p.ma.desc", name) : name);
  ShowIcon(mat.code);
}

}  // namespace kv
