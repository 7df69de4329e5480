/*
 * Builds one fixed, repeatable upload: the values depend only on the row index and the member's
 * id, so two runs send equal data.
 */
#pragma once
// The argument of a "Student.synchronize_up" call carrying 1000 log rows of
// every table, as a pupil's busy week would send them.
#include "platform/runtime/Value.h"

#include <string>

// The id appears in every row as studentId and once beside the data as memberId.
inline kp::Value uploadOf1000Rows(long long memberId)
{
    kp::Value data = {{"courseLog", kp::Value::array()}, {"courseLogDay", kp::Value::array()}, {"sentenceLog", kp::Value::array()},
        {"unitLog", kp::Value::array()}};
    // The four loops add 200 + 300 + 400 + 100 = 1000 rows in all. Ten courses share a unit: row
    // 25 has unitId 103 and score 85.
    for (int i = 0; i < 200; ++i)
        data["courseLog"].push_back({{"curriculumId", 1}, {"bookId", 1}, {"unitId", 101 + i / 10}, {"courseId", 1000 + i},
            {"studentId", memberId}, {"progress", 100}, {"listen", 12}, {"record", 8}, {"score", 60 + i % 40},
            {"bestScore", 90}, {"createTime", 1767225600 + i}, {"syncTime", 1767000000}});
    // Course ids wrap after 200, so rows 200 to 299 repeat courses 1000 to 1099 with later times.
    for (int i = 0; i < 300; ++i)
        data["courseLogDay"].push_back({{"curriculumId", 1}, {"bookId", 1}, {"unitId", 101}, {"courseId", 1000 + i % 200},
            {"studentId", memberId}, {"courseName", "Lesson " + std::to_string(i)}, {"coursePage", "P" + std::to_string(i % 40)},
            {"listen", 3}, {"record", 2}, {"score", 75}, {"remark", 0}, {"createTime", 1767225600 + i}, {"syncTime", 0}});
    // Two sentences per course: rows 6 and 7 both belong to course 1003.
    for (int i = 0; i < 400; ++i)
        data["sentenceLog"].push_back({{"courseId", 1000 + i / 2}, {"sentenceId", 50000 + i}, {"studentId", memberId},
            {"listen", 5}, {"record", 1}, {"score", 88}, {"createTime", 1767225600 + i}, {"syncTime", 0}});
    for (int i = 0; i < 100; ++i)
        data["unitLog"].push_back({{"curriculumId", 1}, {"bookId", 1}, {"unitId", 101 + i}, {"studentId", memberId},
            {"progress", 40}, {"score", 70}, {"createTime", 1767225600 + i}, {"syncTime", 0}});
    return {{"memberId", memberId}, {"data", data}, {"applicationId", 256}, {"syncTime", 1767225700}};
}
