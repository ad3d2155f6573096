// The game's log facade: error, info and debug go to the engine's error, warning and plain logs.
// No levels or sinks of its own. A namespace rather than a free function, so it never clashes with
// ::log from <cmath>:   kv::log::error("Can not found bean: ", name);
#pragma once
#include <exception>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace kv::log {

namespace detail {
void WriteError(std::string_view message);
void WriteInfo(std::string_view message);
void WriteDebug(std::string_view message);

template <class T>
void Append(std::ostringstream& out, const T& part) {
  if constexpr (std::is_base_of_v<std::exception, T>) {
    out << part.what();
  } else if constexpr (std::is_same_v<T, bool>) {
    out << (part ? "True" : "False");
  } else {
    out << part;
  }
}

template <class... Parts>
std::string Join(const Parts&... parts) {
  if constexpr (sizeof...(Parts) == 1 && (std::is_convertible_v<Parts, std::string_view> && ...)) {
    return std::string(std::string_view(parts...));
  } else {
    std::ostringstream out;
    (Append(out, parts), ...);
    return out.str();
  }
}
}  // namespace detail

// Each takes one or more parts that are written one after another.
template <class... Parts>
void error(const Parts&... parts) {
  detail::WriteError(detail::Join(parts...));
}
template <class... Parts>
void info(const Parts&... parts) {
  detail::WriteInfo(detail::Join(parts...));
}
template <class... Parts>
void debug(const Parts&... parts) {
  detail::WriteDebug(detail::Join(parts...));
}

}  // namespace kv::log
