// The projectile templates of the "Factory" scene and the agencies that hand them out (Hero, Enemy and
// Object), each template built in code from the "Art/Projectile" sheet and registered under
// "Projectile/<unit type>/<code>", the aiming guide under "Projectile/Guide".
//
// Hero: 0 the arrow (a line), 1 the lobbed orb (an arcing line that explodes where it lands), and at
// 10000 + code one per Meteor, MagicBomb, LightningStrike, LightningShield or IcePillar row of the
// "Skill" table (area strikes on the spot; the bomb a lobbed, exploding line), read at registration.
// Enemy: 0 the bolt (a line), 1 the area strike, 2 the mine, 3 the ray, 4 the damage field.
// Object: 0 the bolt, the fallback of every code.
#pragma once
#include <string>
#include <vector>

#include "model/unit/KvUnitType.h"

namespace engine {
class Transform;
}

namespace kv {

class KvProjectileAgency;

std::string ProjectileTemplatePath(KvUnitType type, int code);
// The codes that have a template for an agency type, in order.
const std::vector<int>& ProjectileTemplateCodes(KvUnitType type);
void RegisterProjectileTemplates();
// The Hero, Enemy and Object agencies under parent, their templates as inactive children; each indexes them
// when it wakes (at once when parent is active).
std::vector<KvProjectileAgency*> BuildProjectileAgencies(engine::Transform* parent);

}  // namespace kv
