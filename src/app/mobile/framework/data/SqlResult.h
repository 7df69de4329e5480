#pragma once
#include "platform/runtime/Value.h"

#include <cstdint>

struct SqlResult {
    kp::Value rows;              // array of records by column name; null when no row came back
    std::int64_t lastInsertId = 0; // 0 unless the statement inserted
    int changes = 0;             // rows changed by the statement
};
