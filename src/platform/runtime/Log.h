#pragma once
// The developer log: plain lines without levels, to stderr and to a file in the
// storage folder. Never write a password or a key here.
#include <functional>
#include <string>
#include <vector>

namespace kp {

class Log {
public:
    static void line(const std::string& text);

    // Opens (appends to) the log file; until then lines go to stderr only.
    static void setFile(const std::string& path);
    static void setQuiet(bool quiet); // no stderr copy (benchmarks)

    // Tests read what was logged.
    static void startCapture();
    static std::vector<std::string> captured();
    static bool contains(const std::string& part);
    static void stopCapture();
};

} // namespace kp
