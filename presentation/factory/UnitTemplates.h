// The body ("core") templates of every unit and the unit factory of the "Factory" scene.
//
// A body is built inactive, so its components wake in a pooled copy once the whole hierarchy is
// there, and is named after its code:
//  - the root carries KvUnitActorCore (code, move mode, death effect and sound, clip sets, collider
//    type) and a trigger collider: a circle of the unit's radius round the figure for units that
//    move, a box of the footprint for objects, resources and buildings;
//  - "Sprite" draws the figure (unit material, Animator with the clip set and the animation relay
//    beside it); size variants scale this child, never the root, whose scale is the body's facing;
//  - anchors "Body", "AnchorBalloon", "Spawn", "MeleeFx", "Projectile"..., "Gate", "Front" where the
//    kind uses them, placed from the opaque pixels of the idle frame;
//  - "Radar" (a trigger circle of radius 4 with KvUnitRadar) on hero, enemy, pet, NPC and object
//    bodies; "Light" on the hero.
// Units stand at their feet (the figure's bottom); objects, resources and buildings are centred on
// their footprint, so their figure stands on the footprint's lower edge.
#pragma once
#include <string>

#include "model/unit/KvUnitType.h"

namespace engine {
class Transform;
}

namespace kv {

class KvUnitFactory;

// "Factory/<Kind>/<code>" for Hero, Enemy, Pet, Npc, Object, Resource, Building, DropItem and
// DropMaterial (the two ground drops have one body each, code 0).
std::string BodyTemplatePath(KvUnitType type, int code);
// Registers the body of hero 1, of every code of the Enemy, Pet, Npc, Object, Resource and Building
// tables, and of the two ground drops; paths already registered are kept.
void RegisterUnitTemplates();
// Under factoryRoot: "UnitFactory" with KvUnitFactory and one child per kind factory ("HeroFactory",
// "EnemyFactory", ...), each holding one template object per code. The unit factory's kind factory
// pointers are set; its effect factory and projectile agencies are left to the caller.
KvUnitFactory* BuildUnitFactory(engine::Transform* factoryRoot);

}  // namespace kv
