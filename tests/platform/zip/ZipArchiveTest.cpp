/*
 * Writes a sample archive with libzip and reads it back through kp::ZipArchive, both from a path
 * and from memory. SetUp makes a new archive for each test and keeps its path and its raw bytes.
 * Entries are added in list order, so index i in the archive matches entries[i]. The failure tests
 * cut or alter copies of the bytes and expect false, an error text and empty output.
 */
#include "platform/zip/ZipArchive.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>
#include <zip.h>

using kp::ZipArchive;

namespace {
struct Entry {
    std::string name;
    QByteArray bytes;
    bool stored = false; // no compression, so the test can find and damage its bytes
};

// A package like the service's: deflated XML, a stored binary, a folder entry,
// a non-ASCII name and an empty file.
std::vector<Entry> sampleEntries()
{
    QByteArray xml = "<?xml version=\"1.0\"?><map>";
    // The 200 elements come to 6290 bytes, which makes the XML larger than the 4096-byte binary;
    // the size limit test depends on that.
    for (int i = 0; i < 200; ++i)
        xml += "<course id=\"" + QByteArray::number(i) + "\" name=\"Lesson\"/>";
    xml += "</map>";
    QByteArray binary;
    for (int i = 0; i < 4096; ++i)
        binary += static_cast<char>((i * 7919) & 0xff);
    // The marker is 16 characters long and replaces 16 bytes, so the size stays 4096.
    binary.replace(100, 16, "STORED-PAYLOAD!!");
    return {{"map.xml", xml}, {"media/1.mp3", binary, true}, {"media/", {}}, {"课文.txt", "今天"}, {"empty.txt", {}}};
}

QByteArray makeArchive(const std::string& path, const std::vector<Entry>& entries)
{
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    EXPECT_NE(z, nullptr);
    for (const Entry& e : entries) {
        // zip_dir_add supplies the trailing slash itself, so the name is passed without it and
        // still reads back as "media/".
        if (!e.name.empty() && e.name.back() == '/') {
            zip_dir_add(z, e.name.substr(0, e.name.size() - 1).c_str(), ZIP_FL_ENC_UTF_8);
            continue;
        }
        // The final 0 tells libzip not to free the buffer, which still belongs to the entry.
        zip_source_t* src = zip_source_buffer(z, e.bytes.constData(), static_cast<zip_uint64_t>(e.bytes.size()), 0);
        zip_int64_t idx = zip_file_add(z, e.name.c_str(), src, ZIP_FL_ENC_UTF_8);
        EXPECT_GE(idx, 0);
        zip_set_file_compression(z, static_cast<zip_uint64_t>(idx), e.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
    }
    EXPECT_EQ(zip_close(z), 0); // copies the buffers, which must live until here
    QFile f(QString::fromStdString(path));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}
} // namespace

class ZipArchiveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.path().toStdString() + "/curriculum_3_book_7_unit_12.zip";
        bytes = makeArchive(path, entries);
    }
    QTemporaryDir dir;
    std::vector<Entry> entries = sampleEntries();
    std::string path;
    QByteArray bytes;
};

TEST_F(ZipArchiveTest, ReadsBackEveryEntryFromAFileAndFromBytes)
{
    for (bool fromFile : {true, false}) {
        SCOPED_TRACE(fromFile ? "file" : "bytes");
        ZipArchive z;
        ASSERT_TRUE(fromFile ? z.open(path) : z.openBytes(bytes)) << z.error();
        ASSERT_EQ(z.count(), static_cast<int>(entries.size()));
        for (int i = 0; i < z.count(); ++i) {
            SCOPED_TRACE(entries[i].name);
            EXPECT_EQ(z.name(i), entries[i].name);
            EXPECT_EQ(z.isDirectory(i), entries[i].name.back() == '/');
            // Starts with content so that a read which appended, or left the buffer alone for an
            // empty entry, would be noticed.
            QByteArray out("junk");
            ASSERT_TRUE(z.read(i, out)) << z.error();
            EXPECT_EQ(out, entries[i].bytes);
            EXPECT_EQ(z.bytes(i), entries[i].bytes);
            EXPECT_EQ(z.size(i), entries[i].bytes.size());
        }
    }
}

TEST_F(ZipArchiveTest, UnparsableArchivesGiveAnError)
{
    // A zip file ends with a 22-byte end record when it has no comment. Dropping 10 bytes cuts
    // into that record, while the last case keeps it whole but removes the directory it points to.
    const std::pair<const char*, QByteArray> cases[] = {
        {"empty", QByteArray()},
        {"text", QByteArray("this is not an archive at all, only some words")},
        {"first half", bytes.left(bytes.size() / 2)},
        {"without its end record", bytes.left(bytes.size() - 10)},
        {"garbage before a valid end", QByteArray(64, '\x50') + bytes.right(22)},
    };
    for (auto& [what, data] : cases) {
        SCOPED_TRACE(what);
        ZipArchive z;
        EXPECT_FALSE(z.openBytes(data));
        EXPECT_FALSE(z.error().empty());
        EXPECT_FALSE(z.isOpen());
        EXPECT_EQ(z.count(), 0);
        EXPECT_TRUE(z.bytes(0).isEmpty());
    }
    ZipArchive missing;
    EXPECT_FALSE(missing.open(dir.path().toStdString() + "/no-such.zip"));
    EXPECT_NE(missing.error().find("no-such.zip"), std::string::npos);
    // A failed download leaves a zero-byte file, which is no archive either.
    const std::string emptyFile = dir.path().toStdString() + "/empty.zip";
    // Opening for writing creates the file, and the temporary QFile closes it at the end of the
    // statement.
    QFile(QString::fromStdString(emptyFile)).open(QIODevice::WriteOnly);
    ZipArchive empty;
    EXPECT_FALSE(empty.open(emptyFile));
    EXPECT_FALSE(empty.error().empty());
}

TEST_F(ZipArchiveTest, DamagedEntryDataIsAnErrorAndOtherEntriesStillRead)
{
    QByteArray damaged = bytes;
    qsizetype at = damaged.indexOf("STORED-PAYLOAD!!");
    ASSERT_GT(at, 0);
    // The entry is stored, so its bytes appear unchanged in the archive and can be found. The
    // directory is left intact, so opening succeeds and the damage shows only when entry 1 is
    // read.
    damaged[at] = 'X'; // the checksum no longer matches
    ZipArchive z;
    ASSERT_TRUE(z.openBytes(damaged)) << z.error();
    QByteArray out;
    EXPECT_FALSE(z.read(1, out));
    EXPECT_TRUE(out.isEmpty());
    EXPECT_NE(z.error().find("media/1.mp3"), std::string::npos) << z.error();
    EXPECT_EQ(z.bytes(0), entries[0].bytes);
}

TEST_F(ZipArchiveTest, RefusesEntriesAboveTheSizeLimitAndBadIndexes)
{
    ZipArchive z;
    EXPECT_EQ(z.maxEntrySize(), 512LL * 1024 * 1024);
    ASSERT_TRUE(z.openBytes(bytes));
    // The limit becomes 4096, which is inclusive: entry 1 has exactly that size and passes, while
    // entry 0 exceeds it.
    z.setMaxEntrySize(entries[1].bytes.size());
    EXPECT_EQ(z.bytes(1), entries[1].bytes); // exactly at the limit
    QByteArray out;
    EXPECT_FALSE(z.read(0, out)); // the XML is larger
    EXPECT_NE(z.error().find("too large"), std::string::npos) << z.error();
    // The nearest invalid index on either side of the valid range.
    for (int bad : {-1, z.count()}) {
        EXPECT_FALSE(z.read(bad, out));
        EXPECT_EQ(z.name(bad), "");
    }
}
