/*
 * Collects the command line as setting overrides, then applies them in an order that matters. Only
 * --app acts during parsing, because Settings::load looks for a file in the application folder.
 * Device and storage are read back from Settings afterwards, so they may come from a settings file
 * as well as from an option. The log opens last, since its path lies in the storage folder.
 */
#include "platform/runtime/Runtime.h"

#include "platform/runtime/Device.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Settings.h"

#include <QFile>
#include <QFileInfo>
#include <stdexcept>
#include <utility>

namespace kp {

namespace {
std::vector<std::string>& leftover()
{
    static std::vector<std::string> v;
    return v;
}

// Options taking one value, and the setting each fills.
const std::vector<std::pair<std::string, const char*>>& valueOptions()
{
    static const std::vector<std::pair<std::string, const char*>> o{
        {"--storage", Settings::STORAGE},     {"--device", Settings::DEVICE},
        {"--gateway", Settings::GATEWAY},     {"--web", Settings::WEB},
        {"--speech-input", Settings::SPEECH_INPUT},
    };
    return o;
}

constexpr qint64 LOG_ROLL_BYTES = 4 * 1024 * 1024;

// Keeps one older log, so the file cannot grow without end.
void openLogFile()
{
    const std::string path = Runtime::logFile();
    QString p = QString::fromStdString(path);
    // The size of a missing file is 0, so a first run skips the roll.
    if (QFileInfo(p).size() > LOG_ROLL_BYTES) {
        // QFile::rename does not overwrite, so the older copy must go before the current log can
        // take its name.
        QFile::remove(p + QStringLiteral(".1"));
        QFile::rename(p, p + QStringLiteral(".1"));
    }
    Log::setFile(path);
}
} // namespace

void Runtime::init(int argc, char** argv)
{
    // Held back until parsing is done: a bad option throws before any setting changes.
    std::vector<std::pair<std::string, std::string>> overrides;
    leftover().clear();
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
    for (size_t i = 0; i < args.size(); ++i) {
        std::string opt = args[i];
        std::string inlineValue;
        bool hasInline = false;
        // Splits at the first "=" only: "--set=a=b" becomes "--set" with the inline value "a=b".
        if (auto eq = opt.find('='); opt.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = opt.substr(eq + 1);
            opt = opt.substr(0, eq);
            hasInline = true;
        }
        // Gives the inline value once, then following arguments, moving i past them.
        // "--screenshot=500 a.png" thus yields "500" first and "a.png" second.
        auto next = [&]() -> std::string {
            if (hasInline) {
                hasInline = false;
                return inlineValue;
            }
            if (i + 1 >= args.size())
                throw std::invalid_argument(opt + " needs a value");
            return args[++i];
        };
        bool known = true;
        if (opt == "--app") {
            Folders::setApplicationDir(next());
        } else if (opt == "--offline") {
            // Never takes the following argument; "--offline=0" stores "0", which Settings::flag
            // reads as false.
            overrides.emplace_back(Settings::OFFLINE, hasInline ? inlineValue : "1");
        } else if (opt == "--screenshot") {
            std::string ms = next();
            bool ok = false;
            QString::fromStdString(ms).toInt(&ok);
            if (!ok)
                throw std::invalid_argument("--screenshot needs milliseconds and a file, not \"" + ms + "\"");
            overrides.emplace_back(Settings::SCREENSHOT_MS, ms);
            overrides.emplace_back(Settings::SCREENSHOT_PATH, next());
        } else if (opt == "--set") {
            std::string kv = next();
            auto eq = kv.find('=');
            // The key must not be empty, but the value may be: "--set a=" stores "" for a.
            if (eq == std::string::npos || eq == 0)
                throw std::invalid_argument("--set needs KEY=VALUE, not \"" + kv + "\"");
            overrides.emplace_back(kv.substr(0, eq), kv.substr(eq + 1));
        } else {
            known = false;
            for (auto& [name, key] : valueOptions()) {
                if (opt == name) {
                    overrides.emplace_back(key, next());
                    known = true;
                    break;
                }
            }
        }
        // Keeps the argument whole, with its "=value" part if it has one.
        if (!known)
            leftover().push_back(args[i]);
    }

    Settings::load();
    // Applied in command line order, so the last of several values for one key wins.
    for (auto& [key, value] : overrides)
        Settings::set(key, value);
    if (std::string device = Settings::value(Settings::DEVICE); !device.empty())
        Device::setCurrent(device);
    if (std::string storage = Settings::value(Settings::STORAGE); !storage.empty())
        Folders::setStorageDir(storage);
    openLogFile();
}

const std::vector<std::string>& Runtime::unparsed() { return leftover(); }

std::string Runtime::logFile() { return Folders::storageDir() + "/developer.log"; }

} // namespace kp
