#pragma once
// The one dynamic value type of the app: payloads, remote answers, row records.
// Keeps insertion order and tells integers from doubles.
#include <nlohmann/json.hpp>

namespace kp {
using Value = nlohmann::ordered_json;
}
