// Registers the handlers of every dialogue, staging and world command with a script presenter.
#pragma once

namespace kv {

class KvScriptPresenter;

void RegisterScriptCommands(KvScriptPresenter& presenter);

}  // namespace kv
