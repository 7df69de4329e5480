/*
 * Tests a named store of simple values kept in memory and written to a file of its own by flush().
 * Handles opened under one name share one map, and forgetAll() plays the part of a restart: the
 * next open() reads the file again. So most tests set values, flush, forget and open once more to
 * see what reached the disk. The others cover damaged files, names that look like paths, refused
 * types and a folder that cannot be written.
 */
#include "platform/runtime/Folders.h"
#include "platform/runtime/KeyValueStore.h"
#include "platform/runtime/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <set>

using kp::KeyValueStore;
using kp::Value;

class KeyValueStoreTest : public ::testing::Test {
protected:
    // The storage folder is set before any store is opened, so that nothing touches the user's own
    // files. If the temporary folder could not be made, the assertion keeps the test body from
    // running.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        storage = dir.path().toStdString() + "/storage";
        kp::Folders::setStorageDir(storage);
        KeyValueStore::forgetAll();
        kp::Log::startCapture();
    }
    void TearDown() override
    {
        kp::Log::stopCapture();
        KeyValueStore::forgetAll();
        kp::Folders::reset();
    }
    // Creates the parent folders first, since a test may write a store's file before any flush has
    // made them. The file is closed when the function returns, so the bytes are on disk for the
    // caller. A failed assertion leaves only this helper; the calling test goes on.
    static void writeFile(const std::string& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(QString::fromStdString(path)).absolutePath());
        QFile f(QString::fromStdString(path));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QTemporaryDir dir;
    std::string storage;
};

TEST_F(KeyValueStoreTest, UnflushedValueIsSharedByWrappersAndGoneAfterRestart)
{
    auto a = KeyValueStore::open("keltura");
    auto b = KeyValueStore::open("keltura");
    auto other = KeyValueStore::open("brenlow");
    a->set("studentId", 12);
    EXPECT_EQ(b->get("studentId"), 12);
    EXPECT_FALSE(other->has("studentId"));
    b->remove("studentId");
    EXPECT_FALSE(a->has("studentId"));

    a->set("username", "li");
    // Drops the maps without writing them. The old handles are still alive here, yet the store
    // opened next is not joined to them and finds no file.
    KeyValueStore::forgetAll();
    auto after = KeyValueStore::open("keltura");
    EXPECT_FALSE(after->has("username"));
    EXPECT_TRUE(after->get("username").is_null());
}

TEST_F(KeyValueStoreTest, FlushedValuesSurviveRestartWithTheirTypes)
{
    auto s = KeyValueStore::open("keltura");
    s->set("studentId", 12);
    s->set("todayReportTime", 1700000000);
    s->set("ratio", 0.25);
    s->set("username", "李雷");
    s->set("isShowReportPopup", false);
    ASSERT_TRUE(s->flush());
    s->set("afterFlush", 1); // not flushed: must not come back

    KeyValueStore::forgetAll();
    auto r = KeyValueStore::open("keltura");
    // The old handle keeps its map after forgetAll(), so the values read from the file can be
    // compared with those that were set.
    EXPECT_EQ(r->get("studentId"), s->get("studentId"));
    EXPECT_EQ(r->get("studentId").type(), Value(12).type()); // signed, as it was set
    EXPECT_EQ(r->get("studentId"), 12);
    EXPECT_EQ(r->get("todayReportTime"), 1700000000);
    EXPECT_DOUBLE_EQ(r->get("ratio").get<double>(), 0.25);
    EXPECT_EQ(r->get("username"), "李雷");
    EXPECT_TRUE(r->get("isShowReportPopup").is_boolean());
    EXPECT_FALSE(r->has("afterFlush"));
    // The replaced file leaves no temporary beside it.
    QDir stores(QString::fromStdString(storage + "/stores"));
    // Hidden files are counted as well, so a temporary with a leading dot would be found too.
    EXPECT_EQ(stores.entryList(QDir::Files | QDir::Hidden).size(), 1) << stores.entryList().join(",").toStdString();
}

TEST_F(KeyValueStoreTest, DamagedFileReadsAsEmptyWithALogLineAndIsKeptAside)
{
    // The path is known as soon as the store is open, before any file exists, which lets the test
    // place its own bytes there.
    const std::string path = KeyValueStore::open("keltura")->filePath();
    // The last case gives its length because it begins with a zero byte, where a plain text would
    // end.
    const QByteArray cases[] = {
        "{\"studentId\": 12, \"username\": \"l", // truncated mid-write
        "",                                      // empty
        "[1, 2, 3]",                             // not an object
        QByteArray("\x00\xff\xfe garbage", 12),
    };
    for (const QByteArray& bytes : cases) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        // Without this, open() would hand back the map from memory and the damaged bytes would not
        // be read.
        KeyValueStore::forgetAll();
        kp::Log::startCapture();
        writeFile(path, bytes);
        auto s = KeyValueStore::open("keltura");
        EXPECT_TRUE(s->all().empty());
        EXPECT_TRUE(kp::Log::contains("damaged")) << "no log line";
        QFile aside(QString::fromStdString(path + ".damaged"));
        ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
        // All cases use the same path, so the copy kept aside must be replaced each time to match
        // the bytes of this round. The empty file is kept aside as well.
        EXPECT_EQ(aside.readAll(), bytes);
        // The store works on: the next flush replaces the damaged file.
        s->set("studentId", 3);
        ASSERT_TRUE(s->flush());
        KeyValueStore::forgetAll();
        EXPECT_EQ(KeyValueStore::open("keltura")->get("studentId"), 3);
    }
}

TEST_F(KeyValueStoreTest, ClearEmptiesTheMapAndDeletesTheFile)
{
    auto s = KeyValueStore::open("keltura");
    auto other = KeyValueStore::open("keltura");
    s->set("studentId", 5);
    ASSERT_TRUE(s->flush());
    // The file has to be there first, or its absence after clear() would prove nothing.
    ASSERT_TRUE(QFile::exists(QString::fromStdString(s->filePath())));
    // Clearing through the second handle must show in the first, as both share one map. No flush
    // is needed for the file to go.
    other->clear();
    EXPECT_FALSE(s->has("studentId"));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(s->filePath())));
    KeyValueStore::forgetAll();
    EXPECT_FALSE(KeyValueStore::open("keltura")->has("studentId"));
}

TEST_F(KeyValueStoreTest, NamesStayInsideTheStoresFolderAndDoNotCollide)
{
    // "a/b" and "a%2Fb" are a pair: if the slash were escaped but the percent sign were not, both
    // would end up in the same file.
    const std::string names[] = {"../evil", "a/b", "a%2Fb", "..", "/etc/passwd", "课本"};
    std::set<std::string> files;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        auto s = KeyValueStore::open(name);
        s->set("name", name);
        ASSERT_TRUE(s->flush());
        QFileInfo info(QString::fromStdString(s->filePath()));
        EXPECT_EQ(info.absolutePath().toStdString(), storage + "/stores");
        EXPECT_TRUE(info.exists());
        files.insert(s->filePath());
    }
    // The set drops equal paths, so six entries mean six different files.
    EXPECT_EQ(files.size(), std::size(names));
    EXPECT_FALSE(QFile::exists(dir.path() + "/storage/evil.json"));
    KeyValueStore::forgetAll();
    // Reading the name back from disk shows that no other store has written over this one's file.
    EXPECT_EQ(KeyValueStore::open("a/b")->get("name"), "a/b");
    EXPECT_THROW(KeyValueStore::open(""), std::invalid_argument);
}

TEST_F(KeyValueStoreTest, HoldsOnlyNumbersTextsAndBooleans)
{
    auto s = KeyValueStore::open("keltura");
    EXPECT_THROW(s->set("obj", Value::object({{"a", 1}})), std::invalid_argument);
    EXPECT_THROW(s->set("arr", Value::array({1})), std::invalid_argument);
    s->set("k", 1);
    s->set("k", nullptr); // null removes
    EXPECT_FALSE(s->has("k"));
}

TEST_F(KeyValueStoreTest, FlushThatCannotWriteReportsFalseAndLogs)
{
    // The storage folder lies under a plain file, so nothing can be created there.
    const std::string blocker = dir.path().toStdString() + "/blocker";
    // No folder can be created below a plain file, whatever the user's rights, so the failure also
    // happens when the tests run as root.
    writeFile(blocker, "x");
    kp::Folders::setStorageDir(blocker + "/storage");
    auto s = KeyValueStore::open("keltura");
    s->set("studentId", 1);
    // A failed write is reported by the return value and a log line, not by an exception, so
    // callers must check the result.
    EXPECT_FALSE(s->flush());
    EXPECT_TRUE(kp::Log::contains("cannot write"));
    EXPECT_EQ(s->get("studentId"), 1); // nothing lost in memory
}
