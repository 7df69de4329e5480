/*
 * Finds a key in the first of three maps that holds it: overrides from set, then entries from the
 * settings files, then built-in defaults. load replaces only the middle one, so values given to
 * set survive it whichever comes first. Flags and integers are parsed from the text at each read.
 */
#include "platform/runtime/Settings.h"

#include "platform/runtime/Folders.h"
#include "platform/runtime/Log.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <map>

namespace kp {

namespace {
using Map = std::map<std::string, std::string>;

// The local service on loopback; keys stay empty until a settings file gives them.
const Map& defaults()
{
    static const Map d{
        {Settings::GATEWAY, "http://127.0.0.1:8765"},
        {Settings::WEB, "http://127.0.0.1:8765"},
        {Settings::TELEPHONE, "400-000-0000"},
        {Settings::APPLICATION_ID, "256"},
        {Settings::ANALYTICS_KEY, ""},
        {Settings::SOCIAL_KEY, ""},
    };
    return d;
}

struct State {
    Map files;     // settings files
    Map overrides; // set(): the command line
};
State& state()
{
    static State s;
    return s;
}

// Adds the file's entries to the map, overwriting equal keys. A missing file is normal and passes
// silently; one that exists but cannot be opened is logged.
void readFile(const std::string& path, Map& into)
{
    QFile f(QString::fromStdString(path));
    if (!f.exists())
        return;
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        Log::line("cannot read settings file " + path + ": " + f.errorString().toStdString());
        return;
    }
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    int number = 0;
    for (const QString& raw : lines) {
        ++number;
        QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char(';')) ||
            line.startsWith(QLatin1Char('[')))
            continue;
        // Splits at the first "=", so a value may contain more of them: "a = b=c" gives a the
        // value "b=c".
        qsizetype eq = line.indexOf(QLatin1Char('='));
        QString key = eq < 0 ? QString() : line.left(eq).trimmed();
        if (key.isEmpty()) {
            Log::line("settings file " + path + " line " + std::to_string(number) + " is not \"key = value\"; ignored");
            continue;
        }
        into[key.toStdString()] = line.mid(eq + 1).trimmed().toStdString();
    }
}
} // namespace

std::string Settings::value(const std::string& key)
{
    const State& s = state();
    // An empty value still counts as found: "telephone =" in a file hides the default number.
    for (const Map* m : {&s.overrides, &s.files, &defaults()}) {
        auto it = m->find(key);
        if (it != m->end())
            return it->second;
    }
    return "";
}

void Settings::set(const std::string& key, const std::string& value) { state().overrides[key] = value; }

bool Settings::flag(const std::string& key)
{
    QString v = QString::fromStdString(value(key)).trimmed().toLower();
    // Other text, "on" included, reads as false, as does an unknown key.
    return v == QLatin1String("1") || v == QLatin1String("true") || v == QLatin1String("yes");
}

int Settings::intValue(const std::string& key, int fallback)
{
    bool ok = false;
    int v = QString::fromStdString(value(key)).trimmed().toInt(&ok);
    // The fallback also covers an unknown key, empty text and a number too large for int.
    return ok ? v : fallback;
}

void Settings::load()
{
    // Starts from an empty map, so entries deleted from the files since the last load disappear.
    Map files;
    readFile(Folders::applicationDir() + "/settings.ini", files);
    // Read second, so the per-user entries overwrite those of the application folder.
    readFile(Folders::configDir() + "/settings.ini", files);
    state().files = std::move(files);
}

void Settings::reset()
{
    state().files.clear();
    state().overrides.clear();
}

} // namespace kp
