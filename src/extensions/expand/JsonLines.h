#pragma once
// Appends records as JSON lines to a file in the storage folder.
#include "platform/runtime/Value.h"

#include <string>

namespace kx {

class JsonLines {
public:
    // The file's path: the storage folder and the name.
    static std::string pathOf(const std::string& name);
    // False (and a developer log line) when the file cannot be written.
    static bool append(const std::string& name, const kp::Value& record);
};

} // namespace kx
