#pragma once
// The JSON value type by name only, for headers that pass it along: the full library
// header is heavy and only the files that read or build JSON include it.
#include <nlohmann/json_fwd.hpp>

namespace engine {
using Json = nlohmann::json;
}  // namespace engine
