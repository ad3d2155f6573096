/*
 * Passes one presenter through the three command groups in turn, so that a single call installs
 * all their handlers.
 */
#include "script/commands/KvScCommands.h"

#include "script/commands/KvScDialogueCommands.h"
#include "script/commands/KvScStageCommands.h"
#include "script/commands/KvScWorldCommands.h"

namespace kv {

void RegisterScriptCommands(KvScriptPresenter& presenter) {
  RegisterDialogueCommands(presenter);
  RegisterStageCommands(presenter);
  RegisterWorldCommands(presenter);
}

}  // namespace kv
