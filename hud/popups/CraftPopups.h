// The village's building, craft, store, hero and artifact popups in the world scene: built under the
// popup layer and registered by their keys once the world's interface is there.
#pragma once

namespace engine {
class Transform;
}

namespace kv {

class KvuPopups;

// Builds every popup of the family under the registry's layer and registers the layer's children again.
void BuildCraftPopups(KvuPopups* popups);
void RegisterCraftPopups();

}  // namespace kv
