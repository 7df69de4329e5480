/*
 * Works out the app's folders anew on each call, from an override where one is set, then the
 * environment, then a default, so a change takes effect at the next use. The overrides share one
 * process-wide state in which an empty string means none. The per-user folders pass through
 * made(), which creates them before the path is handed out. The backup mark has no state in
 * memory: it is only a marker file on disk.
 */
#include "platform/runtime/Folders.h"

#include "platform/runtime/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kp {

namespace {
struct State {
    std::string app, storage, cache;
};
State& state()
{
    static State s;
    return s;
}

std::string clean(const std::string& dir)
{
    // A relative path is taken from the working directory, then "." and ".." are folded:
    // "/a/b/../c/" becomes "/a/c".
    QString p = QDir::cleanPath(QDir(QString::fromStdString(dir)).absolutePath());
    return p.toStdString();
}

// $NAME, or $HOME plus the fallback, as XDG says.
std::string xdg(const char* name, const char* homeFallback)
{
    QByteArray v = qgetenv(name);
    // A relative value counts as unset, so "data" leads to the fallback under the home folder.
    if (!v.isEmpty() && QDir::isAbsolutePath(QString::fromLocal8Bit(v)))
        return clean(v.toStdString());
    return clean(QDir::homePath().toStdString() + homeFallback);
}

// Made again if something removed it since (a test, the user).
std::string made(const std::string& dir)
{
    // mkpath() also succeeds when the folder is already there. A failure is only logged, so a
    // returned path does not prove that the folder exists.
    if (!QDir().mkpath(QString::fromStdString(dir)))
        Log::line("cannot create folder " + dir);
    return dir;
}

std::string executableDir()
{
    // applicationDirPath() needs an application object. Without one, the link /proc/self/exe names
    // the executable, and where that yields nothing the working directory stands in.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath().toStdString();
    QFileInfo exe(QStringLiteral("/proc/self/exe"));
    return exe.symLinkTarget().isEmpty() ? QDir::currentPath().toStdString()
                                         : QFileInfo(exe.symLinkTarget()).absolutePath().toStdString();
}

QString markerFor(const std::string& path)
{
    QFileInfo info(QString::fromStdString(path));
    // The folder "/d/x" gives "/d/x/.nobackup", the file "/d/a.db" gives "/d/.a.db.nobackup".
    if (info.isDir())
        return info.absoluteFilePath() + QStringLiteral("/.nobackup");
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".nobackup");
}
} // namespace

std::string Folders::applicationDir()
{
    State& s = state();
    if (!s.app.empty())
        return s.app;
    QByteArray env = qgetenv("KELTURA_APP_DIR");
    if (!env.isEmpty())
        return clean(env.toStdString());
    // Executables live in <build>/src/bin/, the build lays the folder out at <build>/app.
    return clean(executableDir() + "/../../app");
}

// An empty text drops the override. It must not reach clean(), which would turn it into the
// working directory.
void Folders::setApplicationDir(const std::string& dir) { state().app = dir.empty() ? "" : clean(dir); }

std::string Folders::storageDir()
{
    const State& s = state();
    return made(s.storage.empty() ? xdg("XDG_DATA_HOME", "/.local/share") + "/keltura" : s.storage);
}

void Folders::setStorageDir(const std::string& dir) { state().storage = dir.empty() ? "" : clean(dir); }

std::string Folders::cacheDir()
{
    const State& s = state();
    return made(s.cache.empty() ? xdg("XDG_CACHE_HOME", "/.cache") + "/keltura" : s.cache);
}

void Folders::setCacheDir(const std::string& dir) { state().cache = dir.empty() ? "" : clean(dir); }

// Beside the app's other per-user files, so that --storage moves it too.
std::string Folders::documentsDir() { return made(storageDir() + "/documents"); }

std::string Folders::configDir() { return made(xdg("XDG_CONFIG_HOME", "/.config") + "/keltura"); }

void Folders::excludeFromBackup(const std::string& path, bool excluded)
{
    if (!QFileInfo::exists(QString::fromStdString(path))) {
        Log::line("cannot mark a missing path for backup exclusion: " + path);
        return;
    }
    QFile marker(markerFor(path));
    if (!excluded) {
        marker.remove();
        return;
    }
    // Opening for writing is enough to create the empty marker; one that already exists is left
    // alone.
    if (!marker.exists() && !marker.open(QIODevice::WriteOnly))
        Log::line("cannot mark " + path + " as excluded from backups: " + marker.errorString().toStdString());
}

bool Folders::isExcludedFromBackup(const std::string& path)
{
    // A marker left behind by a deleted file does not count, as the path itself must exist too.
    return QFileInfo::exists(QString::fromStdString(path)) && QFile::exists(markerFor(path));
}

void Folders::reset()
{
    State& s = state();
    s.app.clear();
    s.storage.clear();
    s.cache.clear();
}

} // namespace kp
