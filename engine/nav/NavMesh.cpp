/*
 * Holds the process-wide navigation state, which is the agent type settings and the lists of
 * surfaces and agents, and answers static queries from it. A path or position query picks the
 * first surface that matches the agent type and has data, then hands the work to that surface's
 * data. EnsureHook ties the lists to the running Application through an early update hook that
 * steps the crowds.
 */
#include "engine/nav/NavMesh.h"

#include <array>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavSystem.h"

namespace engine {

namespace {
// Index = area; "Not Walkable" cells get no polygons.
constexpr std::array<std::string_view, NavMesh::kAreaCount> kAreaNames = {"Walkable", "Not Walkable", "Deck", "Sea"};
constexpr int kHookOrder = -10;  // agents move before physics steps

std::array<NavAgentSettings, NavMesh::kAgentTypeCount> g_settings = {NavAgentSettings{"Ground", 0.25f, 1.f},
                                                                    NavAgentSettings{"Fly", 0.25f, 1.f}};
}  // namespace

// Fewer than two corners give 0; corners (0, 0), (3, 0), (3, 4) give 3 + 4 = 7.
float NavMeshPath::Length() const {
  float l = 0;
  for (size_t i = 1; i < corners.size(); ++i) l += Vec2::Distance(corners[i - 1], corners[i]);
  return l;
}

int NavMesh::GetAreaFromName(std::string_view name) {
  for (size_t i = 0; i < kAreaNames.size(); ++i)
    if (kAreaNames[i] == name) return static_cast<int>(i);
  return -1;
}

std::string NavMesh::GetAreaName(int area) {
  return area >= 0 && area < kAreaCount ? std::string(kAreaNames[static_cast<size_t>(area)]) : std::string();
}

// "Walkable" and "Deck" have indices 0 and 2, so together they give 1 | 4 = 5. If no name is known
// the mask is 0, which selects no area.
int NavMesh::AreaMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  for (auto n : names) {
    int a = GetAreaFromName(n);
    if (a < 0) Debug::LogError("Unknown navigation area: " + std::string(n));
    else mask |= 1 << a;
  }
  return mask;
}

// Returns a copy, so editing the result changes nothing until it goes back through SetSettings. An
// id out of range yields default settings with an empty name.
NavAgentSettings NavMesh::GetSettings(int id) {
  return id >= 0 && id < kAgentTypeCount ? g_settings[static_cast<size_t>(id)] : NavAgentSettings{};
}

void NavMesh::SetSettings(int id, NavAgentSettings s) {
  if (id >= 0 && id < kAgentTypeCount) g_settings[static_cast<size_t>(id)] = std::move(s);
}

const std::vector<NavMeshSurface*>& NavMesh::surfaces() { return navsystem::Surfaces(); }

NavMeshSurface* NavMesh::SurfaceFor(int agentTypeID) {
  for (NavMeshSurface* s : navsystem::Surfaces())
    if (s->agentTypeID() == agentTypeID && s->hasData()) return s;
  return nullptr;
}

bool NavMesh::CalculatePath(Vec2 from, Vec2 to, int areaMask, NavMeshPath& path, int agentTypeID) {
  NavMeshSurface* s = SurfaceFor(agentTypeID);
  if (!s) {
    // Resets the result so that corners from an earlier query are not taken for this one's.
    path = {};
    return false;
  }
  return s->data()->CalculatePath(from, to, areaMask, path);
}

bool NavMesh::SamplePosition(Vec2 p, float maxDistance, int areaMask, NavMeshHit& hit, int agentTypeID) {
  NavMeshSurface* s = SurfaceFor(agentTypeID);
  if (!s) {
    hit = {};
    return false;
  }
  return s->data()->SamplePosition(p, maxDistance, areaMask, hit);
}

namespace navsystem {

// The local static is built on first call, so the list is ready whatever the order of static
// initialisation elsewhere.
std::vector<NavMeshSurface*>& Surfaces() {
  static std::vector<NavMeshSurface*> v;
  return v;
}

std::vector<NavMeshAgent*>& Agents() {
  static std::vector<NavMeshAgent*> v;
  return v;
}

void EnsureHook() {
  static Application* app = nullptr;
  static std::weak_ptr<int> alive;
  Application* current = Application::Current();
  // Repeated calls install one hook per application. The pointer alone is not enough, since a new
  // Application may reuse the old address; the expired token tells them apart.
  if (!current || (current == app && !alive.expired())) return;
  app = current;
  // The token dies with the hook when the application shuts down.
  auto token = std::make_shared<int>(0);
  alive = token;
  current->AddEarlyUpdateHook(kHookOrder, [token] {
    float dt = Time::deltaTime();
    if (dt <= 0) return;
    // Iterates over a copy, so a surface added to or removed from the list during an update cannot
    // invalidate the loop.
    std::vector<NavMeshSurface*> list = Surfaces();
    for (NavMeshSurface* s : list) s->UpdateCrowd(dt);
  });
}

}  // namespace navsystem
}  // namespace engine
