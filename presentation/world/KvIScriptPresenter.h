// The cut-scene player as the units and the hero's controls reach it. The world scene holds at most
// one; until it is there, callers skip what they would have shown.
#pragma once
#include <string>

#include "engine/core/Routine.h"
#include "presentation/world/IWorldPresenter.h"

namespace kv {

class KvNpc;

class KvIScriptPresenter : public KvIWorldPartPresenter {
public:
  // A script, a presenter talk or a simple monologue is playing.
  virtual bool isPlaying() const = 0;
  // The monologue box is on screen.
  virtual bool hasMonologue() const = 0;
  // Marks the monologue read once its text is fully shown.
  virtual void ReadMonologue() = 0;
  // A tap on the world: pages monologues and talk balloons.
  virtual void OnTouch() = 0;
  // One monologue as a small cut-scene, not waited for.
  virtual void PlaySimpleMonolog(const std::string& text) = 0;
  // The script the script service chooses for the NPC, to its end.
  virtual engine::Routine PlayNpcScript(KvNpc& npc) = 0;
};

}  // namespace kv
