// A cliff: a stretch of the empty region around a layout recoloured with a cliff tile code.
// Edited inside area profiles; drawn by KvBluePrint::AttachCliff.
#pragma once
#include <vector>

#include "foundation/json/JsonRecord.h"

namespace kv {

KV_ENUM(BpCliffDirection, int, Top = 0, Bottom = 1, Left = 2, Right = 3)

struct BpCliffCode {
  // Written into the cells' group.
  int code = 0;
  // Weight of the code among the cliff's codes.
  int score = 0;
  int rate() const { return score; }
  KV_RECORD(BpCliffCode, code, score)
};

struct BpCliff {
  BpCliffDirection direction = BpCliffDirection::Top;
  // Fractions of the layout's height (Top, Bottom) or width (Left, Right).
  float from = 0.5f;
  float to = 0.5f;
  std::vector<BpCliffCode> codes;
  // Percent chance that the cliff is drawn at all.
  int fireRate = 0;
  bool wave = true;
  KV_RECORD(BpCliff, direction, from, to, codes, fireRate, wave)
};

}  // namespace kv
