/*
 * Forwards the text joined by the header's templates to the engine's logger, where info becomes a
 * warning.
 */
#include "foundation/core/Log.h"

#include "engine/core/Log.h"

namespace kv::log::detail {

void WriteError(std::string_view message) { engine::Debug::LogError(message); }
void WriteInfo(std::string_view message) { engine::Debug::LogWarning(message); }
void WriteDebug(std::string_view message) { engine::Debug::Log(message); }

}  // namespace kv::log::detail
