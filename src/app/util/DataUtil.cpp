/*
 * Converts loosely typed service values into the integers and optional texts of the log entities.
 * objectToModel picks the entity class from the table name, then walks its field list and sends
 * each value through toInt or toText, so a new log table needs a branch there and a complete field
 * list.
 */
#include "app/util/DataUtil.h"

#include "app/model/entity/CourseLog.h"
#include "app/model/entity/CourseLogDay.h"
#include "app/model/entity/SentenceLog.h"
#include "app/model/entity/UnitLog.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {
// Whole part of a number, wrapped to 32 bits like an integer conversion of the service's values.
int truncated(double d)
{
    // Casting an infinity or NaN to an integer is undefined.
    if (!std::isfinite(d))
        return 0;
    double whole = std::trunc(d);
    // The limit lies just under 2^63 (about 9.22e18), which keeps the 64-bit cast below defined.
    if (std::fabs(whole) >= 9.0e18)
        return 0;
    // Going through unsigned keeps the low 32 bits: 4294967297 gives 1, 3000000000 gives
    // -1294967296.
    return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::int64_t>(whole)));
}
} // namespace

int DataUtil::toInt(const kp::Value& value)
{
    switch (value.type()) {
    case kp::Value::value_t::number_integer:
    case kp::Value::value_t::number_unsigned:
        return static_cast<int>(static_cast<std::uint32_t>(value.get<std::int64_t>()));
    case kp::Value::value_t::number_float:
        return truncated(value.get<double>());
    case kp::Value::value_t::boolean:
        return value.get<bool>() ? 1 : 0;
    case kp::Value::value_t::string: {
        const std::string& s = value.get_ref<const std::string&>();
        const char* begin = s.c_str();
        char* end = nullptr;
        double d = std::strtod(begin, &end);
        // *end is tested first because strchr also finds the terminating zero. strtod skips
        // leading blanks itself, so " 12.9 " gives 12 while "12a" gives 0.
        while (end && *end && std::strchr(" \t\r\n", *end))
            ++end;
        return (end == begin || *end != '\0') ? 0 : truncated(d); // empty or not a number: 0
    }
    default:
        return 0;
    }
}

// Null becomes absent but "" stays a present, empty text; the number 42 becomes "42".
EntityBase::Text DataUtil::toText(const kp::Value& value)
{
    if (value.is_null())
        return std::nullopt;
    if (value.is_string())
        return value.get<std::string>();
    return value.dump();
}

std::unique_ptr<EntityBase> DataUtil::objectToModel(const kp::Value& row, const std::string& table)
{
    std::unique_ptr<EntityBase> entity;
    if (table == "course_log")
        entity = std::make_unique<CourseLog>();
    else if (table == "course_log_day")
        entity = std::make_unique<CourseLogDay>();
    else if (table == "sentence_log")
        entity = std::make_unique<SentenceLog>();
    else if (table == "unit_log")
        entity = std::make_unique<UnitLog>();
    else
        return nullptr;

    static const kp::Value missing;
    for (auto& f : entity->fields()) {
        const char* key = std::strcmp(f.name, "studentId") == 0 ? "memberId" : f.name;
        const kp::Value& v = row.is_object() && row.contains(key) ? row.at(key) : missing;
        // The slot points into the new entity, so writing through it sets the member itself.
        if (auto i = std::get_if<int*>(&f.slot))
            **i = toInt(v);
        else
            *std::get<EntityBase::Text*>(f.slot) = toText(v);
    }
    return entity;
}
