/*
 * Turns a dynamic value into text by a switch on its stored type. Floating-point numbers go
 * through numberText, which picks one of several notations. Arrays call valueText again for their
 * elements, so nested arrays come out as one flat comma list.
 */
#include "app/mobile/framework/util/valueText.h"

#include <cmath>
#include <cstdio>

namespace {

std::string numberText(double v)
{
    if (std::isnan(v))
        return "NaN";
    if (std::isinf(v))
        return v > 0 ? "Infinity" : "-Infinity";
    // Whole numbers below 1e15 are written without a point or an exponent: 3.0 gives "3".
    if (v == std::trunc(v) && std::fabs(v) < 1e15) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", v);
        return buf;
    }
    char buf[32];
    // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 gives "0.3".
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}

} // namespace

std::string valueText(const kp::Value& value)
{
    switch (value.type()) {
    case kp::Value::value_t::string:
        return value.get<std::string>();
    case kp::Value::value_t::boolean:
        return value.get<bool>() ? "true" : "false";
    case kp::Value::value_t::number_integer:
        return std::to_string(value.get<std::int64_t>());
    case kp::Value::value_t::number_unsigned:
        return std::to_string(value.get<std::uint64_t>());
    case kp::Value::value_t::number_float:
        return numberText(value.get<double>());
    case kp::Value::value_t::object:
        return "[object Object]";
    case kp::Value::value_t::array: {
        std::string out;
        bool first = true;
        for (const auto& item : value) {
            if (!first)
                out += ',';
            first = false;
            // A null element adds no text but keeps its comma: [1,null,2] gives "1,,2".
            if (!item.is_null())
                out += valueText(item);
        }
        return out;
    }
    case kp::Value::value_t::binary:
        return std::to_string(value.get_binary().size()) + " bytes";
    default:
        return "null";
    }
}
