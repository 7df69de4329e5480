#pragma once
// The app's settings: remote endpoints, the support telephone number, the
// application id and the service keys. Layers, later ones winning: built-in
// defaults, "<application>/settings.ini", "<config>/settings.ini" (per user),
// then set() (the command line). Files hold "key = value" lines; "#" and ";"
// start comments, "[section]" lines are ignored. No key has a built-in value.
#include <string>

namespace kp {

class Settings {
public:
    static constexpr const char* GATEWAY = "gateway";             // remote gateway address (scheme, host, port)
    static constexpr const char* WEB = "web";                     // the web site's base address
    static constexpr const char* TELEPHONE = "telephone";         // support telephone number
    static constexpr const char* APPLICATION_ID = "applicationId";
    static constexpr const char* ANALYTICS_KEY = "analyticsKey";
    static constexpr const char* SOCIAL_KEY = "socialKey";
    static constexpr const char* OFFLINE = "offline";             // flag: behave as with no network
    static constexpr const char* SPEECH_INPUT = "speechInput";    // WAV file read instead of the microphone
    static constexpr const char* DEVICE = "device";               // device profile name
    static constexpr const char* STORAGE = "storage";             // storage folder override
    static constexpr const char* SCREENSHOT_MS = "screenshotMs";  // save a screenshot after this many ms
    static constexpr const char* SCREENSHOT_PATH = "screenshotPath";

    static std::string value(const std::string& key); // "" when unknown
    static void set(const std::string& key, const std::string& value);
    static bool flag(const std::string& key); // "1", "true" or "yes" (any case)
    static int intValue(const std::string& key, int fallback = 0);
    static void load();  // application folder file, then per-user file (keeps set() values)
    static void reset(); // tests: back to defaults
};

} // namespace kp
