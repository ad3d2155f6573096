// The cut-scene player as the units and the hero's controls reach it. The world scene holds at most
// one; until it is there, callers skip what they would have shown.
#pragma once
#include <string>

#include "engine/core/Routine.h"
#include "foundation/core/Log.h"
#include "presentation/world/IWorldPresenter.h"

namespace kv {

class KvNpc;
class KvUnit;
struct RuleScript;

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

  // The parts the unit bodies use. Until the cut-scene player provides them they say so and show
  // nothing: the routines end at once.
  // A monologue as a routine that ends when it has been read.
  virtual engine::Routine PlaySimpleMonologWait(const std::string& text) {
    PlaySimpleMonolog(text);
    return Done();
  }
  // A talk balloon over the unit, ended when read.
  virtual engine::Routine PlayTalk(KvUnit& /*unit*/, const std::string& text) {
    log::info("Talk balloons are not available yet: ", text);
    return Done();
  }
  // An editor-made cut-scene without a rule row, by its profile name.
  virtual engine::Routine PlayNoRuleScript(const std::string& profile) {
    log::info("Scripts are not available yet: ", profile);
    return Done();
  }
  // The hero script of a rule row, unless a script is playing.
  virtual void PlayHeroScript(const RuleScript& /*rule*/) { log::info("Hero scripts are not available yet"); }

private:
  static engine::Routine Done() { co_return; }
};

}  // namespace kv
