/*
 * Tests where the program keeps its files: per-user folders from the XDG variables, the storage
 * and application folders given by option or environment, and the mark that excludes a path from
 * backup. Options take effect through init(), after which Folders and the log file give the new
 * places. Environment variables belong to the whole process, so the tests that change them put the
 * old values back.
 */
#include "RuntimeFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using kp::Folders;

namespace {
std::string env(const char* name) { return qEnvironmentVariable(name).toStdString(); }
bool isDir(const std::string& p) { return QFileInfo(QString::fromStdString(p)).isDir(); }
} // namespace

class FoldersTest : public RuntimeFixture {};

TEST_F(FoldersTest, PerUserFoldersFollowXdgAndAreCreated)
{
    EXPECT_EQ(Folders::storageDir(), env("XDG_DATA_HOME") + "/keltura");
    EXPECT_EQ(Folders::cacheDir(), env("XDG_CACHE_HOME") + "/keltura");
    EXPECT_EQ(Folders::documentsDir(), env("XDG_DATA_HOME") + "/keltura/documents");
    EXPECT_EQ(Folders::configDir(), env("XDG_CONFIG_HOME") + "/keltura");
    for (const std::string& d : {Folders::storageDir(), Folders::cacheDir(), Folders::documentsDir()})
        EXPECT_TRUE(isDir(d)) << d;

    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    // The trailing slash is deliberate: the result must join with a single slash.
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(path("other/")));
    EXPECT_EQ(Folders::storageDir(), path("other/keltura"));
    qputenv("XDG_DATA_HOME", "relative/ignored"); // XDG: relative values are invalid
    EXPECT_EQ(Folders::storageDir(), QDir::homePath().toStdString() + "/.local/share/keltura");
    qputenv("XDG_DATA_HOME", saved);
}

TEST_F(FoldersTest, StorageOptionMovesStorageDocumentsAndTheLogFile)
{
    init({"--storage", path("pupil/")});
    // Both spellings of the option are tried, two arguments here and one with an equals sign
    // below, where the later init() replaces the earlier choice.
    EXPECT_EQ(Folders::storageDir(), path("pupil"));
    EXPECT_EQ(Folders::documentsDir(), path("pupil/documents"));
    EXPECT_TRUE(isDir(path("pupil/documents")));
    kp::Log::line("storage moved");
    QFile log(QString::fromStdString(kp::Runtime::logFile()));
    EXPECT_EQ(kp::Runtime::logFile(), path("pupil/developer.log"));
    // The file is read back from disk, so the line must have reached the moved log by now and not
    // wait in a buffer.
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("storage moved\n"));

    init({"--storage=" + path("second")});
    EXPECT_EQ(Folders::storageDir(), path("second"));
}

TEST_F(FoldersTest, ApplicationFolderFromEnvironmentThenOption)
{
    const QByteArray saved = qgetenv("KELTURA_APP_DIR");
    qputenv("KELTURA_APP_DIR", QByteArray::fromStdString(path("from-env/")));
    EXPECT_EQ(Folders::applicationDir(), path("from-env"));
    // The variable is still set at this point, which shows that the option wins over it.
    init({"--app", path("from-option")});
    EXPECT_EQ(Folders::applicationDir(), path("from-option"));
    // qgetenv() gives a null array for an unset variable and an empty one for a variable set to
    // nothing. Putting back a null array with qputenv() would leave the variable defined but
    // empty.
    if (saved.isNull())
        qunsetenv("KELTURA_APP_DIR");
    else
        qputenv("KELTURA_APP_DIR", saved);
}

TEST_F(FoldersTest, BackupExclusionIsAPersistentQueryableMark)
{
    Folders::setStorageDir(path("s"));
    const std::string folder = Folders::storageDir() + "/record";
    const std::string file = Folders::storageDir() + "/1.5.0.db";
    // Folder and file are made before they are marked, as a path that does not exist cannot take
    // the mark.
    QDir().mkpath(QString::fromStdString(folder));
    QFile f(QString::fromStdString(file));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();

    EXPECT_FALSE(Folders::isExcludedFromBackup(folder));
    Folders::excludeFromBackup(folder);
    Folders::excludeFromBackup(file);
    Folders::reset(); // a restart: the mark is on disk, not in memory
    EXPECT_TRUE(Folders::isExcludedFromBackup(folder));
    EXPECT_TRUE(Folders::isExcludedFromBackup(file));
    // Marks stand for single paths: those on the two entries do not spread to the folder that
    // holds them, and taking the folder's mark away leaves the file's.
    EXPECT_FALSE(Folders::isExcludedFromBackup(path("s")));
    Folders::excludeFromBackup(folder, false);
    EXPECT_FALSE(Folders::isExcludedFromBackup(folder));
    EXPECT_TRUE(Folders::isExcludedFromBackup(file));

    kp::Log::startCapture();
    // Marking a missing path does not throw; it leaves a log line naming the path, and the path
    // stays unmarked.
    Folders::excludeFromBackup(path("s/missing"));
    EXPECT_FALSE(Folders::isExcludedFromBackup(path("s/missing")));
    EXPECT_TRUE(kp::Log::contains("missing"));
    kp::Log::stopCapture();
}
