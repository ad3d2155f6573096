// The tube puzzle's service: owns the current board and the puzzle's bus, makes boards from the rule
// table "Tube", and performs pours and undos for the popup. Views only read the board.
#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Task.h"
#include "foundation/core/BeanContainer.h"
#include "model/rules/RuleService.h"
#include "presentation/decor/KvITubePuzzle.h"
#include "puzzle/model/PzTubeBoard.h"
#include "puzzle/model/PzTubeEventBus.h"

namespace kv {

class KvMaterialService;

class PzTubeService : public Bean, public KvITubePuzzle {
  KV_BEAN_CLASS(PzTubeService)

public:
  static constexpr int kAdUndo = 5;
  static constexpr int kFirstTubeMaterial = 831, kLastTubeMaterial = 837, kSortedMaterial = 838;

  AutoWired<RuleService> ruleService{this};

  engine::Task<bool> Initialize();

  void NewBoard(int level) override;
  void ResetGame();
  void NextGame();
  bool Pour(int from, int to);
  bool Undo();
  void FillUndo(int count);
  engine::Color GetColor(int key) const;

  PzTubeBoard* board() { return board_.get(); }
  PzTubeEventBus& eventBus() { return eventBus_; }

  // One each of the tube materials out of the chest for one sorted-tubes material; nothing is taken
  // or given when the chest lacks any of them.
  static bool ChestHoldsTubeMaterials(const KvMaterialService& materials);
  static bool GrantClearReward(KvMaterialService& materials);

  std::map<int, engine::Color> colors;

private:
  std::unique_ptr<PzTubeBoard> board_;
  PzTubeEventBus eventBus_;
};

}  // namespace kv
