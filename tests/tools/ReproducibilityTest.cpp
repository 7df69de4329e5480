// Generation is reproducible: two runs of the generators give the same bytes
// for the database and for every XML and text file (sounds and pictures may
// differ by encoder, so only their presence is compared).
#include "ZipEntries.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <map>

namespace {

// True only if the program started, ended normally within four minutes and returned 0. output is
// set in either case, with the program's name in front.
bool run(const QString& program, const QStringList& args, QString* output)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Lets Qt programs paint on a machine without a display.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    // Puts stderr into what readAll returns, so error messages reach the caller;
    // BadSqlLeavesNoDatabase searches them.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    // The wait has to come first, since exit status and code mean something only once the process
    // has ended.
    const bool ok = p.waitForFinished(240000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    *output = program + ": " + QString::fromLocal8Bit(p.readAll());
    return ok;
}

// Runs every generator into dir; fails the test with the generator's message.
void generate(const QString& dir)
{
    QString out;
    const QString app = dir + "/app";
    // The target comes first, then the SQL files, which DB_SQL packs into one string separated by
    // '|'. The next step is passed the path of this database.
    ASSERT_TRUE(run(GEN_DB, QStringList{app + "/1.5.0.db"} + QString(DB_SQL).split('|'), &out)) << out.toStdString();
    ASSERT_TRUE(run(GEN_ATLAS, {KELTURA_SOURCE_DIR "/tools/atlas/names.txt", ICON_FONT, app, app + "/1.5.0.db"}, &out))
        << out.toStdString();
    const QString unit = KELTURA_SOURCE_DIR "/content/units/curriculum_1_book_1_unit_101";
    // The package lands beside app, not in it, so fingerprint reads it separately; the work folder
    // is not compared.
    ASSERT_TRUE(run(GEN_CONTENT, {"unit", unit, dir + "/content/unit.zip", dir + "/work"}, &out)) << out.toStdString();
    QStringList speechArgs = {CMUDICT, KELTURA_SOURCE_DIR "/tools/speech/common-words.txt", app};
    // map.xml lists the courses, while the other XML files hold the sentences.
    for (const QString& f : QDir(unit).entryList({"*.xml"}))
        if (f != "map.xml")
            speechArgs << unit + "/" + f;
    ASSERT_TRUE(run(GEN_SPEECH, speechArgs, &out)) << out.toStdString();
}

// Relative path -> bytes of the files that must match, names only for the rest.
std::map<QString, QByteArray> fingerprint(const QString& dir)
{
    // The map sorts by name, so the order in which the folder is walked has no effect.
    std::map<QString, QByteArray> out;
    QDirIterator it(dir + "/app", QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Relative to dir, not to dir/app, so keys look like "app/asset/ui.xml" and match between
        // two different folders.
        const QString rel = QDir(dir).relativeFilePath(path);
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        const bool exact = rel.endsWith(".db") || rel.endsWith(".xml") || rel.endsWith(".txt");
        // An empty value on both sides compares equal, which leaves only the name to be checked.
        out[rel] = exact ? f.readAll() : QByteArray();
    }
    for (const auto& [name, data] : ZipEntries::read(dir + "/content/unit.zip")) {
        // The size is unsigned and would wrap for names under four characters. "map.xml" has
        // seven, so substr(3) gives ".xml".
        const std::string ext = name.size() > 4 ? name.substr(name.size() - 4) : "";
        const bool exact = ext == ".xml" || ext == ".swf";
        out["unit.zip:" + QString::fromStdString(name)] = exact ? QByteArray::fromStdString(data) : QByteArray();
    }
    return out;
}

TEST(Generation, TwoRunsGiveIdenticalDatabaseXmlAndAnimation)
{
    // Two folders with different paths: an absolute path written into an exactly compared file
    // would show as a difference.
    QTemporaryDir first, second;
    ASSERT_TRUE(first.isValid() && second.isValid());
    // An ASSERT inside generate leaves only generate; this wrapper stops the test as well.
    ASSERT_NO_FATAL_FAILURE(generate(first.path()));
    ASSERT_NO_FATAL_FAILURE(generate(second.path()));
    const auto a = fingerprint(first.path());
    const auto b = fingerprint(second.path());
    // Without these names, two runs that both produced nothing would count as identical.
    EXPECT_TRUE(a.count("app/1.5.0.db") && a.count("app/asset/ui.xml") && a.count("app/models/train.txt")
                && a.count("unit.zip:map.xml") && a.count("unit.zip:cartoon.swf"));
    // Equal sizes, plus each name of a found in b, mean that both runs made the same set of files.
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [name, bytes] : a) {
        ASSERT_TRUE(b.count(name)) << name.toStdString();
        EXPECT_TRUE(bytes == b.at(name)) << name.toStdString() << " differs between two runs";
    }
}

TEST(Generation, BadSqlLeavesNoDatabase)
{
    QTemporaryDir dir;
    QFile bad(dir.path() + "/bad.sql");
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // The first statement is valid and the second fails, so the error comes after work on the
    // database has begun.
    bad.write("CREATE TABLE t (a INTEGER);\nINSERT INTO missing VALUES (1);\n");
    // Closing flushes the text to disk before another process reads it.
    bad.close();
    QString out;
    EXPECT_FALSE(run(GEN_DB, {dir.path() + "/x.db", bad.fileName()}, &out));
    EXPECT_TRUE(out.contains("missing")) << out.toStdString();
    EXPECT_FALSE(QFile::exists(dir.path() + "/x.db"));
    EXPECT_FALSE(QFile::exists(dir.path() + "/x.db.tmp"));
}

} // namespace

namespace {

TEST(Generation, BadUnitSourcesFailWithoutAPackage)
{
    const char* goodCourse = "<data><item id=\"11\" display=\"Hello.\" record=\"Hello.\" mp3=\"s11.mp3\"/></data>";
    struct Case {
        const char* what;
        const char* map;    // nullptr: no map.xml
        const char* course; // nullptr: no 1.xml
    };
    const Case cases[] = {
        {"no map", nullptr, goodCourse},
        {"map not XML", "<data><item", goodCourse},
        {"course file missing", "<data><item id=\"1\" name=\"A\" page=\"P1\" mp3=\"c1.mp3\"/></data>", nullptr},
        {"course mp3 outside the package", "<data><item id=\"1\" name=\"A\" page=\"P1\" mp3=\"../c1.mp3\"/></data>", goodCourse},
        {"course id not decimal", "<data><item id=\"../1\" name=\"A\" page=\"P1\" mp3=\"c1.mp3\"/></data>", goodCourse},
        {"sentence mp3 in a folder", "<data><item id=\"1\" name=\"A\" page=\"P1\" mp3=\"c1.mp3\"/></data>",
         "<data><item id=\"11\" display=\"Hello.\" record=\"Hello.\" mp3=\"a/s11.mp3\"/></data>"},
        {"no course", "<data/>", goodCourse},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so files of an earlier one cannot hide a failure.
        QTemporaryDir dir;
        QDir().mkpath(dir.filePath("src"));
        const auto write = [&](const char* name, const char* text) {
            QFile f(dir.filePath(QString("src/") + name));
            f.open(QIODevice::WriteOnly);
            f.write(text);
        };
        if (c.map)
            write("map.xml", c.map);
        if (c.course)
            write("1.xml", c.course);
        QString out;
        EXPECT_FALSE(run(GEN_CONTENT, {"unit", dir.filePath("src"), dir.filePath("unit.zip"), dir.filePath("work")}, &out)) << c.what;
        EXPECT_FALSE(QFile::exists(dir.filePath("unit.zip"))) << c.what;
        // Seen from the work folder, "../c1.mp3" is this path, so its absence shows that nothing
        // was written outside.
        EXPECT_FALSE(QFile::exists(dir.filePath("c1.mp3"))) << c.what;
    }
}

} // namespace
