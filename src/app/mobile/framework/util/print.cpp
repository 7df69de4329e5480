/*
 * Writes a dynamic value to the log line by line, depth first, taking each value's text from
 * valueText.
 */
#include "app/mobile/framework/util/print.h"

#include "app/mobile/framework/util/valueText.h"
#include "platform/runtime/Log.h"

namespace {

void printProperties(const kp::Value& object, const std::string& prefix)
{
    auto one = [&](const std::string& name, const kp::Value& v) {
        kp::Log::line(prefix + name + " : " + valueText(v));
        // An empty object or array gets only its own line. {"a":{"b":1}} gives "a : [object
        // Object]" and then "----b : 1".
        if (v.is_structured() && !v.empty())
            printProperties(v, prefix + "----");
    };
    if (object.is_array()) {
        for (std::size_t i = 0; i < object.size(); ++i)
            one(std::to_string(i), object[i]);
    } else {
        for (auto it = object.begin(); it != object.end(); ++it)
            one(it.key(), it.value());
    }
}

} // namespace

void print(const kp::Value& value)
{
    if (value.is_structured())
        printProperties(value, "");
    else
        kp::Log::line(valueText(value));
}
