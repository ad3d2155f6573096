// The units' behaviour in the world scene: registered once, after the world scene itself.
#pragma once

namespace kv {

void RegisterBehaviourScenes();

}  // namespace kv
