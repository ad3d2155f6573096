// The source of one unit type's projectile templates by code (skill projectiles at 10000 + skill
// code, code 0 as the fallback) and of the aiming guide. Templates are its direct children, indexed
// by code when it wakes; each copy handed out stands under the area's bucket of the agency's type,
// the guide always under the Hero bucket.
#pragma once
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "foundation/core/BeanContainer.h"
#include "foundation/scene/pool/GoPooler.h"
#include "model/unit/KvUnitType.h"
#include "model/world/WorldService.h"

namespace kv {

class KvProjectile;
class KvProjectileGuide;

class KvProjectileAgency : public engine::Component, public WiredObject {
public:
  static constexpr int kSkillBase = 10000;

  // Set on the template.
  KvUnitType unitType = KvUnitType::None;
  KvProjectileGuide* _guidePrefab = nullptr;

  LazyWired<GoPooler> goPooler{this};
  LazyWired<WorldService> worldService{this};
  std::unordered_map<int, KvProjectile*> projectiles;

  // Logs "No projectile for code:<code>" and gives none when neither code nor 0 has a template.
  KvProjectile* Get(int code);
  KvProjectile* GetSkill(int skillCode) { return Get(skillCode + kSkillBase); }
  KvProjectileGuide* GetGuide();

protected:
  void Awake() override;

private:
  engine::GameObject* Bucket(KvUnitType type) const;
};

}  // namespace kv
