/*
 * Reads call fields leniently: a missing field or one of the wrong type yields the fallback or an
 * empty text instead of an exception, so methods can read first and judge the value afterwards.
 */
#include "service/Args.h"

#include <cmath>

namespace svc {

// The object test comes first because a call without arguments arrives as null.
bool Args::has(const kp::Value& arg, const char* key) { return arg.is_object() && arg.contains(key); }

std::int64_t Args::integer(const kp::Value& arg, const char* key, std::int64_t fallback)
{
    if (!has(arg, key))
        return fallback;
    const kp::Value& v = arg[key];
    if (v.is_number_integer())
        return v.get<std::int64_t>();
    if (v.is_number_float()) {
        double d = v.get<double>();
        // The bound lies just under the 64-bit limit of about 9.22e18, which keeps the cast
        // defined. Fractions are cut toward zero: 12.9 gives 12.
        return std::isfinite(d) && std::fabs(d) < 9.0e18 ? static_cast<std::int64_t>(d) : fallback;
    }
    if (v.is_string()) {
        try {
            std::size_t used = 0;
            std::int64_t n = std::stoll(v.get<std::string>(), &used);
            // The whole text must be used up: "12" gives 12, while "12a" stops after 2 of 3
            // characters and gives the fallback. Empty or too large texts throw in stoll and end
            // there too.
            return used == v.get_ref<const std::string&>().size() ? n : fallback;
        } catch (const std::exception&) {
            return fallback;
        }
    }
    return fallback;
}

std::string Args::text(const kp::Value& arg, const char* key)
{
    if (!has(arg, key))
        return "";
    const kp::Value& v = arg[key];
    if (v.is_string())
        return v.get<std::string>();
    if (v.is_number())
        return v.dump();
    return "";
}

} // namespace svc
