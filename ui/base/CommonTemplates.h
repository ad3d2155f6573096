// The common user-interface templates under "UI/Common/", built in code: alert box, black panel,
// toast and waiting panel. Registered once; registering again after the registry was cleared rebuilds.
#pragma once

namespace kv {

void RegisterCommonTemplates();

}  // namespace kv
