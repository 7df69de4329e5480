/*
 * Reduces service rows to the known school fields, filters area rows by status and reads single
 * fields leniently. The readers share DataUtil's conversions, so a number sent as text reads the
 * same as a plain number.
 */
#include "app/util/SchoolRecord.h"

#include "app/util/DataUtil.h"
#include "app/util/ServiceAnswer.h"

const char* const SchoolRecord::FIELDS[FIELD_COUNT] = {"id", "name", "created", "code", "parentId", "status",
    "sequence", "level", "displayorder", "provinceId", "cityId", "countyId", "updated", "page"};

kp::Value SchoolRecord::copy(const kp::Value& row)
{
    kp::Value out = kp::Value::object();
    if (!row.is_object())
        return out;
    // A field that is present but null is copied as null; only missing keys are skipped.
    for (const char* field : FIELDS)
        if (row.contains(field))
            out[field] = row[field];
    return out;
}

kp::Value SchoolRecord::areasInUse(const kp::Value& answer)
{
    kp::Value out = kp::Value::array();
    // Missing results become null, which ServiceAnswer::rows turns into an empty list.
    const kp::Value results = answer.is_object() && answer.contains("results") ? answer["results"] : kp::Value();
    // The status goes through intOf, so the text "1" counts as well as the number 1.
    for (const auto& row : ServiceAnswer::rows(results))
        if (row.is_object() && intOf(row, "status") == 1)
            out.push_back(row);
    return out;
}

int SchoolRecord::intOf(const kp::Value& record, const char* field)
{
    return record.is_object() && record.contains(field) ? DataUtil::toInt(record[field]) : 0;
}

// Absent and null both give ""; the number 42 gives "42".
std::string SchoolRecord::textOf(const kp::Value& record, const char* field)
{
    if (!record.is_object() || !record.contains(field) || record[field].is_null())
        return {};
    return DataUtil::toText(record[field]).value_or("");
}

// Only null and "" count as empty, so 0, false and a single blank all pass.
bool SchoolRecord::has(const kp::Value& record, const char* field)
{
    if (!record.is_object() || !record.contains(field))
        return false;
    const kp::Value& v = record[field];
    return !v.is_null() && !(v.is_string() && v.get<std::string>().empty());
}
