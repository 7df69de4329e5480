#pragma once
// Process start: the command line into Settings, Device and Folders, then the
// developer log file in the storage folder.
//   --app DIR  --storage DIR  --device NAME  --gateway URL  --web URL  --offline
//   --speech-input WAV  --screenshot MS PATH  --set KEY=VALUE   (also --opt=value)
#include <string>
#include <vector>

namespace kp {

class Runtime {
public:
    // Throws std::invalid_argument on a missing option value or an unknown device.
    static void init(int argc, char** argv);
    // Arguments init did not take (Qt's own, an executable's extras), in order.
    static const std::vector<std::string>& unparsed();
    static std::string logFile(); // "<storage>/developer.log"
};

} // namespace kp
