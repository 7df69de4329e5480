#pragma once
// Turns the remote service's log rows into entities for the synchronisation.
#include "app/mobile/framework/data/EntityBase.h"
#include "platform/runtime/Value.h"

#include <memory>
#include <string>

class DataUtil {
public:
    // A new entity of the log table `table` ("course_log", "course_log_day",
    // "sentence_log", "unit_log") filled from the row by field name, with the row's
    // memberId as studentId; nullptr for any other table. Integers: missing or empty
    // gives 0, texts of numbers are read, fractions cut toward zero. Texts: missing
    // stays absent, numbers become their decimal text.
    static std::unique_ptr<EntityBase> objectToModel(const kp::Value& row, const std::string& table);

    // A deep copy of a plain value.
    static kp::Value clone(const kp::Value& value) { return value; }

    // The conversions objectToModel applies to one value.
    static int toInt(const kp::Value& value);
    static EntityBase::Text toText(const kp::Value& value);
};
