// Registries shared by surfaces and agents, and the per-frame crowd hook (internal to engine/nav).
#pragma once
#include <vector>

namespace engine {
class NavMeshAgent;
class NavMeshSurface;
}  // namespace engine

namespace engine::navsystem {

// Enabled surfaces, in the order they were enabled.
std::vector<NavMeshSurface*>& Surfaces();
// Enabled agents, in the order they were enabled.
std::vector<NavMeshAgent*>& Agents();
// Registers the crowd hook with the running application once.
void EnsureHook();

}  // namespace engine::navsystem
