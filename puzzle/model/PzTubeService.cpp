/*
 * Makes boards from the rule table and passes each move to the current board, which decides
 * whether the move is legal. The board changes first and the bus event fires second, so listeners
 * read the new state. Without a board, moves do nothing and fire nothing. The colour map is filled
 * by Initialize and read by the tube views; the clear reward works on the material service it is
 * handed and leaves the board alone.
 */
#include "puzzle/model/PzTubeService.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "foundation/core/Log.h"
#include "foundation/util/ColorUtil.h"
#include "model/material/KvMaterialService.h"

namespace kv {

KV_BEAN(PzTubeService)

namespace {
// Colour keys 1 to 7: red, orange, yellow, green, blue, indigo, violet.
constexpr std::pair<int, const char*> kColorTable[] = {
    {1, "#e4231c"}, {2, "#db7e1a"}, {3, "#e4e21b"}, {4, "#14b046"},
    {5, "#147eb0"}, {6, "#2314ac"}, {7, "#741089"},
};

std::vector<KvMaterialDAO> TubeMaterials() {
  std::vector<KvMaterialDAO> list;
  for (int code = PzTubeService::kFirstTubeMaterial; code <= PzTubeService::kLastTubeMaterial; ++code)
    list.push_back(KvMaterialDAO::Build(code, 1));
  return list;
}
}  // namespace

engine::Task<bool> PzTubeService::Initialize() {
  colors.clear();
  for (const auto& [key, html] : kColorTable) {
    std::string hex(html);
    if (!hex.empty() && hex.front() == '#') hex.erase(0, 1);
    // A key whose text cannot be parsed is logged and left out; GetColor then answers opaque black
    // for it and Initialize still succeeds.
    try {
      colors[key] = ColorUtil::FromHex(hex);
    } catch (const std::exception&) {
      log::error("Bad tube colour ", html);
    }
  }
  co_return true;
}

void PzTubeService::NewBoard(int level) {
  const RuleTubeSet* set = ruleService ? ruleService->tubeSet.Find(level) : nullptr;
  if (!set) {
    log::error("No rule found ", level);
    return;
  }
  // The board is built completely before it replaces the old one, and an unknown level returned
  // above, so the current board stays in that case. The swap destroys the old tubes, to which
  // views hold raw pointers: the event has to make them rebuild.
  auto next = std::make_unique<PzTubeBoard>();
  next->level = level;
  next->From(*set);
  next->Layout();
  board_ = std::move(next);
  eventBus_.onNewGameStart.Fire();
}

void PzTubeService::ResetGame() {
  if (board_) NewBoard(board_->level);
}

void PzTubeService::NextGame() {
  if (board_ && board_->isCleared) NewBoard(board_->level + 1);
}

bool PzTubeService::Pour(int from, int to) {
  if (!board_ || !board_->Pour(from, to)) return false;
  eventBus_.onPour.Fire(from, to);
  // The board is checked again because onPour listeners have run since the pour.
  if (board_ && board_->isCleared) eventBus_.onClearGame.Fire();
  return true;
}

bool PzTubeService::Undo() {
  if (!board_ || !board_->Undo()) return false;
  eventBus_.onUndo.Fire();
  return true;
}

void PzTubeService::FillUndo(int count) {
  if (!board_) return;
  board_->FillUndo(count);
  eventBus_.onFillUndo.Fire();
}

engine::Color PzTubeService::GetColor(int key) const {
  auto it = colors.find(key);
  return it == colors.end() ? engine::Color{0, 0, 0, 1} : it->second;
}

bool PzTubeService::ChestHoldsTubeMaterials(const KvMaterialService& materials) {
  return materials.HasEnough(TubeMaterials());
}

bool PzTubeService::GrantClearReward(KvMaterialService& materials) {
  if (!materials.ReduceMaterialAtChest(TubeMaterials())) return false;
  materials.AddToChest(kSortedMaterial, 1, true);
  return true;
}

}  // namespace kv
