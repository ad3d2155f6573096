/*
 * Boots a saved world, advances it frame by frame and moves the hero between areas. Boot readies
 * player, hero, pets and clock before it enters the first area, since SetArea places hero and
 * pets. After that OnTick drives the delayed work: ChangeArea and Sleep merely start a countdown,
 * and the tick that ends it calls SafeSetArea or WakeUp. SetArea settles the area left behind, has
 * ReadyArea build the new one, then places the units and fires onAreaStart. Materials pass from
 * the bag through the battle book, split by EvaluateBattle, to the chest in WrapUpBattle.
 */
#include "model/world/World.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Time.h"
#include "foundation/core/Log.h"
#include "foundation/math/KvUtil.h"
#include "foundation/math/KvVec.h"
#include "foundation/scene/util/SceneObjectExtensions.h"

namespace kv {

namespace {

std::string MethodName(KvAreaEntranceMethod method) {
  const std::string* name = KvEnumInfo(method).NameOf(static_cast<int64_t>(method));
  return name ? *name : std::to_string(static_cast<int>(method));
}

}  // namespace

World::World(std::shared_ptr<WorldDAO> dao_)
    : dao(std::move(dao_)), bus(std::make_unique<KvEventBus>()), rand(KvUtil::SeedFromClock()) {
  BeanContainer::LazyDI(this);
  bus->onHeroDead.Add(this, [this] { OnHeroDead(); });
  bus->onEnemyDead.Add(this, [this](KvEnemy* enemy) { OnEnemyDead(enemy); });
}

World::~World() {
  // Units unsubscribe from the bus as they go, so drop them while it still exists.
  currentArea.reset();
  heroModel.reset();
  // The pets go later, as members: they are declared after bus, so they are destroyed before it.
  bus->RemoveAll(this);
}

KvPlayerDAO* World::player() {
  if (!playerService) return nullptr;
  return playerService->GetPlayer().get();
}

std::optional<KvAreaKey> World::currentAreaKey() const {
  if (!currentArea) return std::nullopt;
  return currentArea->key();
}

bool World::HasBossEnemy() const {
  if (!currentArea) return false;
  for (const auto& [no, enemy] : currentArea->enemies) {
    if (enemy->dao->boss) return true;
  }
  return false;
}

void World::Boot(KvWorldTickHelper* tickHelper) {
  helper = tickHelper;
  ReadyPlayer();
  bool heroIsNew = ReadyHero();
  ReadyPet();
  // Rebuilt from the two saved totals rather than stored: a world with no play or sleep time
  // starts 22 hours into the clock.
  clock.timestamp(dao->sleepTime + (dao->playTime + 22.0f * static_cast<float>(clock.hourSec())));
  if (!heroIsNew) {
    SafeSetArea(dao->activeArea, KvAreaEntranceMethod::Boot);
  } else {
    // Gate with no area behind it makes SetArea treat the village as the place the hero came from.
    SafeSetArea(dao->no == 1 ? KvAreaKey{1, 0} : KvAreaKey::village, KvAreaEntranceMethod::Gate);
  }
}

void World::ReadyPlayer() {
  if (!player()) playerService->NewPlayer(dao->no);
}

// Returns whether the hero was created just now, which Boot uses to choose between the saved area
// and a starting one.
bool World::ReadyHero() {
  auto record = heroService->GetHero(1);
  bool isNew = !record;
  if (isNew) {
    record = heroService->NewHero(1);
  } else {
    heroService->RefreshHeroStat();
  }
  heroModel = std::make_unique<KvHero>(record);
  heroModel->Boot(*this);
  return isNew;
}

void World::ReadyPet() {
  if (!heroModel || !petService) return;
  for (int code : heroModel->dao->pets) {
    auto record = petService->Get(code);
    if (!record) record = petService->NewPet(code, heroModel->pos().Add({0, 0.5f}));
    auto pet = std::make_unique<KvPet>(record);
    pet->Boot(*this);
    AddPet(std::move(pet));
  }
}

void World::AddPet(std::unique_ptr<KvPet> pet) {
  KvPet* raw = pet.get();
  // Without an owner a rescue-pet quest could never be met.
  raw->dao->owner = 1;
  // raw stays valid, as the move hands over the pointer and not the pet. The owner is already set
  // when the stats are refreshed and listeners hear of the pet.
  pets.push_back(std::move(pet));
  if (petService) petService->RefreshPetStat(raw->code());
  bus->onNewPet.Fire(raw);
}

void World::OnTick(float dt, float unscaledDeltaTime) {
  if (worldState == WorldState::Pause || !player()) return;
  if (heroModel) heroModel->OnTick(clock);
  for (auto& pet : pets) pet->OnTick(clock);
  if (currentArea) currentArea->OnTick(clock);

  // The clock advances by the same dt below, so the time Boot rebuilds from playTime agrees with
  // the running one.
  dao->playTime += dt;
  // A long frame is a suspension or a debugger stop, not play.
  if (unscaledDeltaTime < 1) dao->realPlayTime += unscaledDeltaTime;

  int hour = clock.hour;
  clock.OnTick(dt);
  if (clock.hour != hour) bus->onTimeChange.Fire();

  if (nextArea) {
    remainToNextArea -= dt;
    if (remainToNextArea <= 0) {
      KvAreaEntrance entrance = *nextArea;
      SafeSetArea(entrance.to, entrance.method);
      // Cleared only after the switch, so IsMovingArea stays true and SetState refuses changes
      // while SafeSetArea runs.
      nextArea.reset();
      remainToNextArea = 0;
    }
  }
  if (remainToSleep > 0) {
    remainToSleep -= dt;
    if (remainToSleep <= 0) {
      WakeUp();
      remainToSleep = 0;
    }
  }
  if (currentArea && currentArea->key().IsDungeon()) {
    if (KvPlayerDAO* p = player(); p && p->battleBook) p->battleBook->battleTime += dt;
  }
}

void World::SetState(WorldState state) {
  // A pause begun while a move is pending would stop OnTick, whose countdown carries out that
  // move.
  if (nextArea) return;
  worldState = state;
  bus->onChangeState.Fire();
  // Not 0: per-frame routines waiting on scaled time must still move.
  engine::Time::setTimeScale(state == WorldState::Play ? 1.0f : kPausedTimeScale);
}

void World::ChangeArea(const KvAreaEntrance& entrance) {
  log::debug("Change Room: ", dao->activeArea.ToString(), " -> ", entrance.to.ToString(), " by ",
             MethodName(entrance.method));
  // The old area stays live until the countdown ends. A second call before then replaces the
  // destination and restarts the delay.
  nextArea = entrance;
  remainToNextArea = kAreaChangeDelay;
  bus->onAreaEnd.Fire(dao->activeArea, entrance.to);
}

void World::BringHeroBack() {
  if (heroModel && !heroModel->IsDead()) log::error("Hero is still alive");
  ChangeArea({KvAreaKey::village, KvAreaEntranceMethod::HeroBack});
}

void World::SafeSetArea(KvAreaKey key, KvAreaEntranceMethod method) {
  try {
    SetArea(key, method);
  } catch (const std::exception& e) {
    // Logged so a broken area can be found.
    log::error("Area change to ", key.ToString(), " failed: ", e.what());
    try {
      // Boot as the method needs no gate: the hero keeps its position if the village has a tile
      // there, else takes the starting point.
      SetArea(KvAreaKey::village, KvAreaEntranceMethod::Boot);
    } catch (const std::exception& again) {
      // Nowhere safer to go: keep running on what is left rather than end the game.
      log::error("The village could not be readied either: ", again.what());
    }
    for (KvIWorldAlert* alert : alerts) alert->ShowAlert(kFallbackAlert);
  }
}

void World::SetArea(KvAreaKey key, KvAreaEntranceMethod method) {
  log::debug("move area to ", key.ToString());
  if (!areaService->GetAreaProfile(key)) {
    log::error("can not move to ", key.ToString(), ", force move to village");
    key = KvAreaKey::village;
  }
  KvAreaKey from = KvAreaKey::empty;
  if (currentArea) {
    from = currentArea->key();
    currentArea->OnTearDown(from);
    // Must be decided before ReadyArea destroys the old area and its enemy list. A dungeon counts
    // as cleared only with no enemies left and the hero alive.
    if (from.IsDungeon() && currentArea->enemies.empty() && heroModel && !heroModel->IsDead()) {
      historyService->AddClearHistory(from);
    }
  }
  dao->activeArea = key;
  if (method == KvAreaEntranceMethod::Gate && from.IsEmpty()) from = KvAreaKey::village;

  ReadyArea(from, key);
  // It pointed to a gate of the area ReadyArea has just replaced.
  lastGate = nullptr;

  KvVec pos;
  if (method == KvAreaEntranceMethod::Boot) {
    pos = WrapHeroPosition();
  } else {
    pos = currentArea->GetStartingPos();
    // A hero brought back keeps the starting point; other entrances prefer the gate that matches
    // the area left, if GetGate finds one.
    if (method != KvAreaEntranceMethod::HeroBack) {
      auto fromProfile = from.IsEmpty() ? nullptr : areaService->GetAreaProfile(from);
      lastGate = currentArea->GetGate(from, fromProfile.get(), key, method);
      if (lastGate) pos = lastGate->gatePos();
    }
  }
  if (heroModel) heroModel->SetPosition(pos);
  for (auto& pet : pets) pet->SetPosition(pos);

  historyService->AddPlayHistory(key);
  bus->onAreaStart.Fire(from, key, lastGate);
  for (KvIWorldAnalytics* a : analytics) a->LogEvent("Area", std::to_string(key.level), MethodName(method));
}

void World::ReadyArea(const KvAreaKey& from, const KvAreaKey& to) {
  // Before the services reset, while the bag still holds the run's materials.
  if (from.IsDungeon() && to.IsShelter()) {
    // On the way to the village the split already in the battle book is banked as it stands, such
    // as the one OnHeroDead made.
    if (!to.IsVillage()) EvaluateBattle();
    WrapUpBattle();
  } else if (from.IsDungeon() && to.IsDungeon() && from.act != to.act) {
    // A boss floor's stairs lead on into the next act, where a new run empties the bag: what this
    // run found is banked first, as on the way home, instead of being thrown away.
    EvaluateBattle();
    WrapUpBattle();
  }
  // Skipped when there is no area to come from, so resuming a saved world does not reset the
  // services' run data.
  if (!from.IsEmpty() && from.act != to.act) {
    for (KvDataService* s : dataServices) s->OnReadyDungeon();
  }
  for (KvDataService* s : dataServices) s->OnStartArea(to);
  auto record = areaService->GetArea(to);
  if (!record) record = areaService->NewArea(from, to);
  // The old area goes before the new one boots, so its units leave the bus first.
  currentArea.reset();
  currentArea = std::make_unique<KvArea>(record, areaService->GetAreaProfile(to));
  currentArea->Boot(*this);
}

KvVec World::WrapHeroPosition() const {
  KvVec pos = heroModel ? heroModel->pos() : KvVec{};
  const KvBluePrint& bp = currentArea->dao->bp;
  // The map is indexed row first: position (3.7, 5.2) falls in cell (3, 5) and reads map[5][3].
  // The row's own length is checked too, before it is indexed.
  KvVecInt cell = pos.Floor();
  if (bp.Contains(cell) && cell.y < static_cast<int>(bp.map.size()) &&
      cell.x < static_cast<int>(bp.map[static_cast<size_t>(cell.y)].size()) &&
      bp.map[static_cast<size_t>(cell.y)][static_cast<size_t>(cell.x)].type != BpTileType::None) {
    return pos;
  }
  return currentArea->GetStartingPos();
}

void World::Sleep() {
  remainToSleep = kSleepDelay;
  bus->onHeroSleep.Fire();
}

void World::WakeUp() {
  const int c = static_cast<int>(std::ceil(clock.timestamp()));
  const int d = clock.daySec();
  const int h = clock.hourSec();
  // b is the step from c to 09:00, with a day added from hour 9 on. If d = 720 and h = 30, c = 800
  // is hour 2 and b = 270 - 80 = 190, giving 990; c = 1000 is hour 9 and b = 720 + 270 - 280 =
  // 710, giving 1710. Both leave 270, or 9 * 30, within the day.
  const int b = clock.hour < 9 ? 9 * h - (c % d) : d + 9 * h - (c % d);
  heroService->WakeUp();
  // Set from the whole second so waking lands exactly on 09:00; the saved sleep time takes the
  // same step, so the clock rebuilt at the next boot reads the same hour.
  const float before = clock.timestamp();
  clock.timestamp(static_cast<float>(c + b));
  dao->sleepTime += clock.timestamp() - before;
  bus->onHeroWakeup.Fire();
}

void World::OnHeroDead() {
  if (currentArea) historyService->AddDeathHistory(currentArea->key());
  // Split at the moment of death, while IsDead still limits the share kept; the move home banks
  // the result later.
  EvaluateBattle();
}

void World::EvaluateBattle() {
  KvPlayerDAO* p = player();
  if (!p || !p->battleBook) {
    log::error("No battle book to evaluate");
    return;
  }
  const auto bag = materialService->GetBagAll();
  std::vector<int> units;
  for (const auto& stack : bag) units.insert(units.end(), static_cast<size_t>(std::max(0, stack->amount)), stack->code);
  // A generator of its own, seeded from the game clock, so that evaluating a battle does not
  // advance rand.
  KvRandom shuffler(KvUtil::Floor(clock.timestamp() * 1000.0f));
  SceneObjectExtensions::Shuffle(units, shuffler);
  const float share = heroModel && heroModel->IsDead() ? 0.3f : 1.0f;
  // Single precision, halves to even: 25 units keep 8, 5 keep 2.
  const int kept = static_cast<int>(std::nearbyint(share * static_cast<float>(units.size())));

  // Starts as the whole bag; each kept unit is then moved from lose to keep. With 7 of A and 3 of
  // B a dead hero keeps 3 of 10 units: if the shuffle puts A, B, A first, keep holds 2 A and 1 B,
  // lose 5 A and 2 B.
  std::vector<KvMaterialDAO> lose;
  for (const auto& stack : bag) lose.push_back(KvMaterialDAO::Build(stack->code, stack->amount));
  std::vector<KvMaterialDAO> keep;
  for (int i = 0; i < kept && i < static_cast<int>(units.size()); ++i) {
    const int code = units[static_cast<size_t>(i)];
    auto k = std::find_if(keep.begin(), keep.end(), [code](const KvMaterialDAO& m) { return m.code == code; });
    if (k == keep.end()) {
      keep.push_back(KvMaterialDAO::Build(code, 1));
    } else {
      k->amount += 1;
    }
    auto l = std::find_if(lose.begin(), lose.end(), [code](const KvMaterialDAO& m) { return m.code == code; });
    if (l != lose.end() && --l->amount <= 0) lose.erase(l);
  }
  // Replaces any earlier split instead of adding to it, so evaluating again before the wrap-up
  // counts nothing twice.
  p->battleBook->keepMats = std::move(keep);
  p->battleBook->loseMats = std::move(lose);
}

void World::WrapUpBattle() {
  KvPlayerDAO* p = player();
  if (!p || !p->battleBook) {
    log::error("No battle book to wrap up");
    return;
  }
  std::vector<KvMaterialDAO> stacks = p->battleBook->keepMats;
  // With getAll set the lost materials are banked as well, which undoes the split.
  if (p->battleBook->getAll) stacks.insert(stacks.end(), p->battleBook->loseMats.begin(), p->battleBook->loseMats.end());
  for (const KvMaterialDAO& stack : stacks) {
    const RuleMaterial* rule = ruleService->materials.Find(stack.code);
    // Artifacts become records of the artifact service instead of chest stock; a code without a
    // rule goes to the chest like a plain material.
    if (rule && rule->category == KvResourceCategory::Artifact) {
      artifactService->NewArtifact(stack.code);
    } else {
      materialService->AddToChest(stack.code, stack.amount, false);
    }
  }
  bus->onMaterialUpdate.Fire();
  playerService->RefreshPlayerExp();
}

void World::OnEnemyDead(KvEnemy*) {
  // A kill is worth one point whatever the enemy; without a player record it is not counted.
  if (KvPlayerDAO* p = player()) p->exp += 1;
}

}  // namespace kv
