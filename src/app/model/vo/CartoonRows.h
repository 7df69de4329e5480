#pragma once
// The cartoon rows that follow a unit's courses: one "Video" row per cartoon file
// in the unit's content folder, the animation's first.
#include "platform/runtime/Value.h"

#include <string>

class CartoonRows {
public:
    static constexpr const char* NAME = "Video";
    // Appends {name "Video", videoUrl} for "cartoon.swf", then for "cartoon.flv".
    static void append(kp::Value& rows, const std::string& unitFolder);
    // A cartoon row carries its file's address; a course that is only named
    // "Video" does not.
    static bool isCartoon(const kp::Value& row);
    // A course object's integer id ("map.xml" gives texts); 0 when not a number.
    static int courseIdOf(const kp::Value& row);
};
