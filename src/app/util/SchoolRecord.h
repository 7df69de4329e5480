#pragma once
// School and area records as the screens keep them: a copy of the service's row
// with the record's fields in their fixed order (fields the row lacks stay out),
// and the area rows that are in use.
#include "platform/runtime/Value.h"

#include <string>

class SchoolRecord {
public:
    static constexpr int FIELD_COUNT = 14;
    static const char* const FIELDS[FIELD_COUNT];

    static kp::Value copy(const kp::Value& row);
    // The rows of the answer's `results` whose status is 1, in the answer's order.
    static kp::Value areasInUse(const kp::Value& answer);
    // An integer field (absent or empty reads as 0).
    static int intOf(const kp::Value& record, const char* field);
    static std::string textOf(const kp::Value& record, const char* field);
    // Present and not empty (null and "" are empty).
    static bool has(const kp::Value& record, const char* field);
};
