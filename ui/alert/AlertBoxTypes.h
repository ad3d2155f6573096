// Button footers of the common alert box and the answers it gives.
#pragma once
#include <memory>
#include <optional>
#include <string_view>

#include "foundation/util/Results.h"

namespace kv {

enum class AlertBoxType { Ok = 0, OkCancel = 1, YesNo = 2, Retry = 3, Update = 4 };
enum class AlertBoxResult { None = 0, Ok = 1, Cancel = 2, Yes = 3, No = 4 };

// The box in which an alert routine hands back the pressed button; None until it closes.
class AlertBoxOutResult : public OutResult<AlertBoxResult> {};
using AlertBoxOutResultPtr = std::shared_ptr<AlertBoxOutResult>;

// Exact, case-sensitive member names (the footer objects are named after them).
std::optional<AlertBoxType> ParseAlertBoxType(std::string_view name);
const char* AlertBoxTypeName(AlertBoxType type);

}  // namespace kv
