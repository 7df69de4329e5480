// The units' content packages, the speech model files and the configuration
// file, as the app and the local service read them.
#include "ZipEntries.h"

#include <pugixml.hpp>
#include <sqlite3.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <map>
#include <set>
#include <string>

namespace {

// Sorted by name, so packages are visited in the same order on every run; a missing folder gives
// an empty list.
QStringList packages()
{
    return QDir(KELTURA_BINARY_DIR "/content").entryList({"curriculum_*_book_*_unit_*.zip"}, QDir::Files, QDir::Name);
}

// A file that cannot be opened reads as empty text, so callers notice it through their own checks
// on the content.
std::string readText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

TEST(ContentPackages, EveryPackageHoldsItsCoursesAndEverySoundItNames)
{
    const QStringList zips = packages();
    ASSERT_GE(zips.size(), 6);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(KELTURA_APP_DIR "/1.5.0.db", &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    // Declared outside the package loop, so a sentence id must be unique across all packages and
    // not just within one.
    std::set<std::string> sentenceIds;
    int cartoons = 0;
    int animations = 0;
    for (const QString& zipName : zips) {
        SCOPED_TRACE(zipName.toStdString());
        const auto entries = ZipEntries::read(QString(KELTURA_BINARY_DIR "/content/") + zipName);
        ASSERT_TRUE(entries.count("map.xml"));
        for (const auto& [name, data] : entries)
            EXPECT_EQ(name.find('/'), std::string::npos) << name << " is not at the archive's root";

        // The package's ids name a unit of the catalogue in that book and curriculum.
        const auto m = QRegularExpression("curriculum_(\\d+)_book_(\\d+)_unit_(\\d+)").match(zipName);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT count(*) FROM unit JOIN book ON book.id = unit.bookId "
                               "WHERE unit.id = ? AND book.id = ? AND book.curriculumId = ?", -1, &st, nullptr);
        // The file name runs curriculum, book, unit, while the query asks for unit, book,
        // curriculum: curriculum_1_book_2_unit_3.zip binds 3, 2, 1.
        sqlite3_bind_int(st, 1, m.captured(3).toInt());
        sqlite3_bind_int(st, 2, m.captured(2).toInt());
        sqlite3_bind_int(st, 3, m.captured(1).toInt());
        // count(*) yields a row even when nothing matches, so this only proves that the query ran;
        // the value 1 below proves that the unit exists under that book and curriculum.
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(st, 0), 1);
        sqlite3_finalize(st);

        // Collects every file name the package refers to, for the reverse check further down.
        // map.xml is entered by hand because the check starts from it and no item names it.
        std::set<std::string> named = {"map.xml"};
        pugi::xml_document map;
        ASSERT_TRUE(map.load_string(entries.at("map.xml").c_str()));
        int courses = 0;
        for (auto course : map.document_element().children("item")) {
            ++courses;
            const std::string file = std::string(course.attribute("id").value()) + ".xml";
            const std::string courseMp3 = course.attribute("mp3").value();
            EXPECT_NE(std::string(course.attribute("name").value()), "");
            EXPECT_NE(std::string(course.attribute("page").value()), "");
            // Stops the test here because the at() below would throw for a missing entry. A
            // missing sound only records a failure and the loop goes on.
            ASSERT_TRUE(entries.count(file)) << file;
            EXPECT_TRUE(entries.count(courseMp3)) << courseMp3;
            named.insert({file, courseMp3});
            pugi::xml_document sentences;
            ASSERT_TRUE(sentences.load_string(entries.at(file).c_str())) << file;
            int count = 0;
            for (auto s : sentences.document_element().children("item")) {
                ++count;
                const std::string mp3 = s.attribute("mp3").value();
                EXPECT_TRUE(entries.count(mp3)) << file << " names " << mp3;
                // insert reports false in second when the id is already in the set, which is how a
                // repeat shows.
                EXPECT_TRUE(sentenceIds.insert(s.attribute("id").value()).second) << "sentence id used twice";
                EXPECT_NE(std::string(s.attribute("display").value()), "");
                EXPECT_NE(std::string(s.attribute("record").value()), "");
                named.insert(mp3);
            }
            EXPECT_GE(count, 4) << file;
        }
        EXPECT_GE(courses, 2);
        // The other direction: each entry must be named by the map or a course. The two cartoon
        // files are exempt, since they are recognised by their fixed names, and only their leading
        // signature is checked.
        for (const auto& [name, data] : entries) {
            if (name == "cartoon.flv") {
                ++cartoons;
                EXPECT_EQ(data.substr(0, 3), "FLV");
                continue;
            }
            if (name == "cartoon.swf") {
                ++animations;
                EXPECT_EQ(data.substr(0, 3), "CWS");
                continue;
            }
            EXPECT_TRUE(named.count(name)) << name << " is in the package but named nowhere";
            if (name.size() > 4 && name.substr(name.size() - 4) == ".mp3") {
                const bool id3 = data.substr(0, 3) == "ID3";
                // An MP3 without an ID3 tag starts with a frame header, whose first eleven bits
                // are set. 0xFF 0xFB passes, since 0xFB & 0xE0 is 0xE0; 0xFF 0x1B does not.
                const bool frame = data.size() > 1 && uint8_t(data[0]) == 0xFF && (uint8_t(data[1]) & 0xE0) == 0xE0;
                EXPECT_TRUE(id3 || frame) << name << " is not MP3";
            }
        }
    }
    sqlite3_close(db);
    // Totals over all packages, as a single package may well have no cartoon.
    EXPECT_GE(cartoons, 1);
    EXPECT_GE(animations, 2);
}

// The sample readings cover the cases the sentence row treats specially.
TEST(ContentPackages, SampleReadingsCoverTheSpecialCases)
{
    std::map<std::string, int> cases;
    std::set<std::string> words;
    const QRegularExpression hyphenWord("[A-Za-z]-[A-Za-z]");
    const QRegularExpression lonePunct("(^| )[?!,.]( |$)");
    for (const QString& zipName : packages()) {
        for (const auto& [name, data] : ZipEntries::read(QString(KELTURA_BINARY_DIR "/content/") + zipName)) {
            // What remains are the course files, the only ones that hold sentences.
            if (name == "map.xml" || name.find(".xml") == std::string::npos)
                continue;
            pugi::xml_document doc;
            doc.load_string(data.c_str());
            for (auto s : doc.document_element().children("item")) {
                const QString record = QString::fromUtf8(s.attribute("record").value());
                // Adding false still creates the key with 0, so a case that never occurs is
                // reported by name in the loop below. The check for 5 keys catches the run in
                // which no sentence was read at all.
                cases["alternatives"] += record.contains('|');
                cases["hyphenated word"] += record.contains(hyphenWord);
                cases["lone hyphen"] += record.contains(" - ");
                cases["ellipsis"] += record.contains(" ... ");
                cases["lone punctuation"] += record.contains(lonePunct);
                // The bar and the hyphen separate words too, so each alternative and each half of
                // a hyphenated word is looked up by itself. Apostrophes stay inside words and are
                // cut only at the ends: "It's a well-known dog." gives it's, a, well, known, dog.
                for (QString w : record.toLower().split(QRegularExpression("[\\s.,?!;:\"()|-]+"), Qt::SkipEmptyParts))
                    words.insert(w.remove(QRegularExpression("^'+|'+$")).toStdString());
            }
        }
    }
    for (const auto& [what, n] : cases)
        EXPECT_GT(n, 0) << "no sample reading with " << what;
    EXPECT_EQ(cases.size(), 5u);

    // The recogniser's dictionary knows every word a pupil is asked to read.
    std::set<std::string> known;
    const std::string train = readText(KELTURA_APP_DIR "/models/train.txt");
    for (const QString& line : QString::fromStdString(train).split('\n', Qt::SkipEmptyParts)) {
        const QStringList parts = line.split('\t');
        ASSERT_EQ(parts.size(), 2) << line.toStdString();
        EXPECT_FALSE(parts[1].trimmed().isEmpty());
        // Drops the pronunciation number, so "read(2)" counts as "read".
        known.insert(parts[0].section('(', 0, 0).toStdString());
    }
    for (const auto& w : words)
        EXPECT_TRUE(known.count(w)) << w;
    EXPECT_NE(train.find("\nread(2)\t"), std::string::npos) << "second pronunciations are written word(2)";
}

// The phone list and the grammar must agree: the loop offers each listed phone, plus silence,
// exactly once.
TEST(SpeechModels, PhoneSetAndPhoneLoop)
{
    const QStringList phones = QString::fromStdString(readText(KELTURA_APP_DIR "/models/velomar-phn.txt")).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(phones.size(), 39);
    QStringList names;
    for (const QString& line : phones) {
        const QStringList parts = line.split('\t');
        ASSERT_EQ(parts.size(), 2);
        EXPECT_EQ(parts[0], parts[1]);
        names << parts[0];
    }
    EXPECT_TRUE(names.contains("AA") && names.contains("ZH") && names.contains("NG"));

    const QStringList fsg = QString::fromStdString(readText(KELTURA_APP_DIR "/models/fsg.txt")).split('\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(fsg.isEmpty());
    // States run from 0 to 43: 0 leads into the hub 1, the hub branches to 2 to 41, these meet in
    // 42, and 42 leaves for the final state 43.
    EXPECT_TRUE(fsg.contains("NUM_STATES 44"));
    EXPECT_TRUE(fsg.contains("START_STATE 0"));
    EXPECT_TRUE(fsg.contains("FINAL_STATE 43"));
    EXPECT_TRUE(fsg.contains("TRANSITION 0 1 1.0"));
    EXPECT_TRUE(fsg.contains("TRANSITION 42 43 1.0 </s>"));
    QStringList loopLabels;
    int toExit = 0;
    for (const QString& line : fsg) {
        const QStringList t = line.split(' ');
        if (t[0] != "TRANSITION")
            continue;
        const int from = t[1].toInt(), to = t[2].toInt();
        if (from == 1) {
            // Forty branches at 0.025 each add up to 1, so every phone is equally likely.
            EXPECT_EQ(t[3], "0.025");
            EXPECT_GE(to, 2);
            EXPECT_LE(to, 41);
            // The fifth field is the label the branch emits; the fields before it are the keyword,
            // both states and the probability.
            loopLabels << t[4];
        }
        if (from >= 2 && from <= 41) {
            EXPECT_EQ(to, 42);
            EXPECT_EQ(t[3], "1.0");
            ++toExit;
        }
    }
    // Silence is in the loop but not in the phone file, which makes 39 + 1 = 40 labels. Both lists
    // are sorted because the order of branches is free; comparing lists rather than sets also
    // catches a label used twice.
    names << "<sil>";
    loopLabels.sort();
    names.sort();
    EXPECT_EQ(loopLabels, names);
    EXPECT_EQ(toExit, 40);
}

TEST(Configuration, ListsTheAppsSettingsAndAssets)
{
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(KELTURA_APP_DIR "/asset/config.xml"));
    const auto data = doc.child("data");
    ASSERT_TRUE(data);
    // child_value gives an empty string for a missing element, so a lost setting fails the
    // comparison instead of crashing.
    EXPECT_STREQ(data.child_value("useBitmapFont"), "false");
    EXPECT_STREQ(data.child_value("baseWidth"), "640");
    EXPECT_STREQ(data.child_value("baseHeight"), "920");
    EXPECT_STREQ(data.child_value("db"), "1.5.0.db");
    EXPECT_STREQ(data.child_value("storeDir"), "storage");
    // Every atlas it names exists in the application folder.
    int atlases = 0;
    for (auto item : data.child("atlas").children("item")) {
        ++atlases;
        EXPECT_TRUE(QFile::exists(QString(KELTURA_APP_DIR "/") + item.attribute("xmlUrl").value()));
        EXPECT_TRUE(QFile::exists(QString(KELTURA_APP_DIR "/") + item.attribute("imgUrl").value()));
    }
    // Without this count a missing atlas section would pass, as the loop above would have nothing
    // to check.
    EXPECT_EQ(atlases, 2);
    EXPECT_STREQ(data.child("color").find_child_by_attribute("item", "name", "background").attribute("value").value(), "0xf0f0f0");
    EXPECT_STREQ(data.child("font").find_child_by_attribute("item", "type", "Android").attribute("name").value(), "sans");
    // The rules below are matched as literal text, so even a change of spacing in the style sheet
    // fails here.
    const std::string css = data.child("style").text().get();
    for (const char* rule : {".red { color: #FD576E; }", ".blue { color: #FF9C00; }", ".bold { font-weight: bold; }",
                             ".font-size-big { font-size: 36pt; }", ".align-right { text-align: right; }"})
        EXPECT_NE(css.find(rule), std::string::npos) << rule;
    EXPECT_EQ(data.child("style").first_child().type(), pugi::node_cdata);
    // The size of a missing file is 0, so this covers existence as well as a file that is nearly
    // empty.
    for (const char* sound : {"try_again", "not_bad", "good", "very_good", "excellent"})
        EXPECT_GT(QFile(QString(KELTURA_APP_DIR "/asset/") + sound + ".mp3").size(), 1000) << sound;
    for (const char* landing : {"Default-Portrait@2x.png", "Default-Portrait.png", "Default@2x.png", "Default-568h@2x.png"})
        EXPECT_TRUE(QFile::exists(QString(KELTURA_APP_DIR "/") + landing)) << landing;
}

} // namespace
