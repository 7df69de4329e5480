/*
 * Builds small zip files in a temporary folder, unpacks them with FileUtil::unzip and compares the
 * files left on disk with the events sent. The fixture's listeners record completion and error
 * events, while a test makes the resource folder, writes the archive, calls run() and then checks
 * records and files. Unpacking is deferred to the scheduler, so it happens when run() moves the
 * clock. The last test needs no fixture and reads text, XML and raw pixels back through FileUtil.
 */
#include "app/mobile/framework/util/FileUtil.h"

#include "app/mobile/framework/event/FileEvent.h"
#include "app/mobile/framework/event/Messager.h"
#include "app/mobile/framework/util/BitmapEncoder.h"
#include "platform/display/Image.h"
#include "platform/runtime/Scheduler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <zip.h>

#include <utility>
#include <vector>

namespace {

// Writes a zip with these entries (names as given, "../" included).
void makeZip(const QString& path, const std::vector<std::pair<std::string, std::string>>& entries)
{
    int err = 0;
    zip_t* z = zip_open(path.toUtf8().constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    // ASSERT_* needs a void function and on failure leaves only makeZip, so the calling test goes
    // on.
    ASSERT_NE(z, nullptr);
    for (const auto& [name, data] : entries) {
        // A trailing slash marks a folder: "media/" is added as "media", since libzip puts the
        // slash back itself.
        if (!name.empty() && name.back() == '/') {
            ASSERT_GE(zip_dir_add(z, name.substr(0, name.size() - 1).c_str(), ZIP_FL_ENC_UTF_8), 0);
            continue;
        }
        // libzip does not copy the buffer and reads it in zip_close, so the strings in entries
        // must live until then; the last 0 keeps it from freeing them.
        zip_source_t* src = zip_source_buffer(z, data.data(), data.size(), 0);
        ASSERT_NE(src, nullptr);
        ASSERT_GE(zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE), 0);
    }
    ASSERT_EQ(zip_close(z), 0);
}

QString readAll(const QString& path)
{
    QFile f(path);
    // An unreadable file gives the same empty text as an empty file, so compare only with
    // non-empty content.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

class Unzip : public ::testing::Test {
protected:
    void SetUp() override
    {
        kp::Scheduler::instance().reset();
        id_ = Messager::getInstance().addEventListener(FileEvent::UNZIP_COMPLETE, [this](AppEvent& e) {
            // At "unzipComplete" the content is there and the archive is gone.
            events.push_back(e.type);
            contentAtComplete = QFileInfo::exists(target() + "/map.xml");
            archiveAtComplete = QFileInfo::exists(archive());
        });
        errId_ = Messager::getInstance().addEventListener(FileEvent::PARSE_ERROR, [this](AppEvent& e) {
            events.push_back(e.type);
            errorData = e.data;
        });
    }
    void TearDown() override
    {
        // Messager outlives the fixture and the listeners capture this, so both must go before the
        // fixture is destroyed.
        Messager::getInstance().removeEventListener(FileEvent::UNZIP_COMPLETE, id_);
        Messager::getInstance().removeEventListener(FileEvent::PARSE_ERROR, errId_);
    }
    QString archive() const { return dir.path() + "/resource/curriculum_3_book_7_unit_12.zip"; }
    QString target() const { return dir.path() + "/resource/curriculum_3_book_7_unit_12"; }
    // Works once per test: events add up, and the check before the clock moves wants none.
    void run()
    {
        FileUtil::unzip(archive().toStdString());
        EXPECT_TRUE(events.empty()) << "unzip returns before it unpacks";
        kp::Scheduler::instance().advance(1);
    }

    QTemporaryDir dir;
    std::vector<std::string> events;
    // Both flags start at the value the good case rejects, so a listener that never ran cannot
    // pass for success.
    bool contentAtComplete = false;
    bool archiveAtComplete = true;
    kp::Value errorData;

private:
    Messager::Id id_ = 0, errId_ = 0;
};

} // namespace

TEST_F(Unzip, GoodArchiveUnpacksThenDeletesThenReports)
{
    QDir().mkpath(dir.path() + "/resource");
    makeZip(archive(), {{"map.xml", "<map/>"}, {"media/", ""}, {"media/1.mp3", "ID3"}, {"101.xml", "<s/>"}});
    run();
    EXPECT_EQ(events, std::vector<std::string>{FileEvent::UNZIP_COMPLETE});
    EXPECT_TRUE(contentAtComplete);
    EXPECT_FALSE(archiveAtComplete);
    EXPECT_EQ(readAll(target() + "/media/1.mp3"), "ID3");
    EXPECT_EQ(readAll(target() + "/101.xml"), "<s/>");
}

TEST_F(Unzip, EntriesLeavingTheFolderAreSkipped)
{
    QDir().mkpath(dir.path() + "/resource");
    // From the target folder, "a/../../y.xml" enters a, returns, then climbs to resource/y.xml,
    // the same level as "../x.xml". The good entry comes last to show that skipping does not end
    // the unpacking.
    makeZip(archive(), {{"../x.xml", "evil"}, {"a/../../y.xml", "evil"}, {"/tmp/abs.xml", "evil"},
                        {"map.xml", "<map/>"}});
    run();
    EXPECT_EQ(events, std::vector<std::string>{FileEvent::UNZIP_COMPLETE});
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/resource/x.xml"));
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/resource/y.xml"));
    EXPECT_FALSE(QFileInfo::exists(target() + "/tmp/abs.xml"));
    EXPECT_TRUE(QFileInfo::exists(target() + "/map.xml"));
}

TEST_F(Unzip, DamagedArchiveReportsParseErrorAndStays)
{
    QDir().mkpath(dir.path() + "/resource");
    QFile f(archive());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Starts with the zip signature but has no directory of entries, so a look at the first bytes
    // alone would not find the damage.
    f.write("PK\x03\x04 this is no archive");
    f.close();
    run();
    EXPECT_EQ(events, std::vector<std::string>{FileEvent::PARSE_ERROR});
    EXPECT_TRUE(QFileInfo::exists(archive()));
    EXPECT_FALSE(QFileInfo::exists(target()));
}

TEST_F(Unzip, UnwritableEntryUndoesTheUnpackingAndReportsFailure)
{
    QDir().mkpath(dir.path() + "/resource");
    // "map" lands as a file, so "map/1.xml" cannot be written under it.
    makeZip(archive(), {{"map.xml", "<map/>"}, {"map", "file"}, {"map/1.xml", "<s/>"}, {"late.xml", "x"}});
    run();
    EXPECT_EQ(events, std::vector<std::string>{FileEvent::PARSE_ERROR});
    EXPECT_EQ(errorData["entry"], "map/1.xml");
    EXPECT_FALSE(QFileInfo::exists(target())) << "no half-unpacked unit folder is left";
    EXPECT_TRUE(QFileInfo::exists(archive()));
}

TEST(FileUtil, ReadsFileUrlsAndPathsAndFailsClearly)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/config.xml";
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<data><db>1.5.0.db</db><t>班级</t></data>");
    f.close();
    EXPECT_EQ(FileUtil::getString(path.toStdString()), "<data><db>1.5.0.db</db><t>班级</t></data>");
    auto doc = FileUtil::getXml("file://" + path.toStdString());
    EXPECT_STREQ(doc->child("data").child_value("t"), "班级");
    EXPECT_THROW(FileUtil::getByteArray((dir.path() + "/missing").toStdString()), std::runtime_error);

    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The file can be read but its tags stay open, so the exception must come from parsing.
    f.write("<data><db>");
    f.close();
    EXPECT_THROW(FileUtil::getXml(path.toStdString()), std::runtime_error);

    QImage picture(4, 3, QImage::Format_ARGB32);
    picture.fill(0xFF3B9EE3);
    QFile raw(dir.path() + "/pic.raw");
    ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
    raw.write(BitmapEncoder::encodeToByteArray(picture));
    raw.close();
    // Pixel (3, 2) is the last one of the 4 x 3 picture.
    EXPECT_EQ(FileUtil::getBitmapData(raw.fileName().toStdString()).pixel(3, 2), 0xFF3B9EE3u);
    auto image = FileUtil::getBitmap(raw.fileName().toStdString());
    EXPECT_DOUBLE_EQ(image->width(), 4);
    EXPECT_EQ(image->smoothing(), kp::TextureSmoothing::BILINEAR);
}
