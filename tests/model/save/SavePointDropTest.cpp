// The save points' hold after a data reset: the scene exit writes nothing once, and a hold that was
// never spent lapses, so it cannot silence a later world's saves.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "model/save/KvSavePoint.h"

namespace {

void Advance(float seconds) {
  for (float t = 0; t < seconds; t += 0.25f) engine::Time::BeginFrame(0.25f);
}

TEST(SavePointDrop, TheExitSaveIsDroppedOnceAndAStaleHoldLapses) {
  namespace sp = kv::save_point;
  engine::Time::Reset();
  EXPECT_FALSE(sp::IsSceneExitSaveDropped());
  sp::DropNextSceneExitSave();
  EXPECT_TRUE(sp::IsSceneExitSaveDropped());
  Advance(1);
  sp::SaveAccountThenWorld();  // held, and the hold stays
  EXPECT_TRUE(sp::IsSceneExitSaveDropped());
  sp::SaveWorldThenAccount();  // the exit save spends it
  EXPECT_FALSE(sp::IsSceneExitSaveDropped());

  sp::DropNextSceneExitSave();
  Advance(11);
  EXPECT_FALSE(sp::IsSceneExitSaveDropped()) << "a hold nobody spent lapses";
  sp::SaveWorldThenAccount();
  EXPECT_FALSE(sp::IsSceneExitSaveDropped());
  engine::Time::Reset();
}

}  // namespace
