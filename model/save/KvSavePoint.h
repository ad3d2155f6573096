// The game's save points: the account and the save file written one after the other. A failure is
// logged and play goes on; the next save point tries again.
#pragma once

namespace kv::save_point {

// After an area start, on application pause and quit.
void SaveAccountThenWorld();
// When the world scene is destroyed (once the application is ready).
void SaveWorldThenAccount();
// The next SaveWorldThenAccount writes nothing (once), and SaveAccountThenWorld nothing until then:
// after the data were deleted on purpose, the ending scene must not write the old world and account
// back. The hold lapses after a few seconds of real time, so a scene that ends without saving cannot
// leave later saves dropped.
void DropNextSceneExitSave();
bool IsSceneExitSaveDropped();

}  // namespace kv::save_point
