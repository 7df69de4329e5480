#include "app/manager/DataManager.h"

#include "app/event/ServiceEvent.h"
#include "app/mobile/framework/Framework.h"
#include "app/mobile/framework/data/DataAccess.h"
#include "app/mobile/framework/data/SqliteConnection.h"
#include "app/mobile/framework/event/Messager.h"
#include "app/model/Statement.h"
#include "app/model/entity/Book.h"
#include "app/model/entity/Unit.h"
#include "app/util/DataUtil.h"
#include "app/util/ServiceAnswer.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/KeyValueStore.h"
#include "platform/runtime/Log.h"

#include <cstdint>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

int listenerTag; // the refresh's identity on the bus

std::shared_ptr<kp::KeyValueStore> store() { return kp::KeyValueStore::open(DataManager::STORE); }

std::string storageDir() { return Framework::storeDir.empty() ? kp::Folders::storageDir() : Framework::storeDir; }

std::string storageDb()
{
    const std::string& path = DataAccess::databasePath();
    return path.empty() ? storageDir() + "/" + DataManager::DB_FILE : path;
}

// A stored or answered time as a number; absent or unreadable is 0.
std::int64_t timeOf(const kp::Value& v)
{
    if (v.is_number_integer() || v.is_number_unsigned())
        return v.get<std::int64_t>();
    return DataUtil::toInt(v);
}

// The statement of an entity on the attached copy: "INSERT INTO des.<table> ...".
SqlStatement insertIntoCopy(const DataAccess& access, const EntityBase& entity)
{
    static const std::string head = "INSERT INTO ";
    SqlStatement s = access.getInsertSql(entity);
    s.text.insert(head.size(), "des.");
    return s;
}

// Drops the copy's table and makes it again from the shipped one: the shipped
// table's own definition (columns, key, defaults), its indexes, then its rows.
void copyTable(const DataAccess& access, SqliteConnection& c, const std::string& table)
{
    kp::Value schema = access
                           .execute({"SELECT type, sql FROM main.sqlite_master WHERE tbl_name = ? AND sql IS NOT NULL"
                                     " ORDER BY type = 'index', rowid",
                                        {table}},
                               c)
                           .rows;
    if (!schema.is_array() || schema[0]["type"] != "table")
        throw SqlError("the shipped database has no table " + table, "");
    access.execute({"DROP TABLE IF EXISTS des." + table}, c);
    for (const auto& entry : schema) {
        // "CREATE TABLE book (...)" / "CREATE [UNIQUE] INDEX name ON book (...)": the
        // object goes into des; an index names its table without a schema already.
        std::string sql = entry["sql"].get<std::string>();
        for (const char* head : {"CREATE TABLE ", "CREATE UNIQUE INDEX ", "CREATE INDEX "})
            if (sql.rfind(head, 0) == 0) {
                sql.insert(std::strlen(head), "des.");
                break;
            }
        access.execute({sql}, c);
    }
    access.execute({"INSERT INTO des." + table + " SELECT * FROM main." + table}, c);
}

void refillBooks(const DataAccess& access, SqliteConnection& c, const kp::Value& books)
{
    access.execute({"DELETE FROM des.book"}, c);
    for (const auto& entry : ServiceAnswer::rows(books)) {
        Book b;
        b.id = DataUtil::toInt(entry.value("id", kp::Value()));
        b.curriculumId = DataUtil::toInt(entry.value("curriculumId", kp::Value()));
        b.gradeId = DataUtil::toInt(entry.value("gradeId", kp::Value()));
        b.name = DataUtil::toText(entry.value("name", kp::Value()));
        b.img = DataUtil::toText(entry.value("photo", kp::Value()));
        b.createTime = DataUtil::toInt(entry.value("createTime", kp::Value()));
        b.syncTime = DataUtil::toInt(entry.value("syncTime", kp::Value()));
        b.sequence = DataUtil::toInt(entry.value("sequence", kp::Value()));
        access.execute(insertIntoCopy(access, b), c);
    }
}

void refillUnits(const DataAccess& access, SqliteConnection& c, const kp::Value& units)
{
    access.execute({"DELETE FROM des.unit"}, c);
    for (const auto& entry : ServiceAnswer::rows(units)) {
        Unit u;
        u.id = DataUtil::toInt(entry.value("id", kp::Value()));
        u.bookId = DataUtil::toInt(entry.value("bookId", kp::Value()));
        u.name = DataUtil::toText(entry.value("name", kp::Value()));
        u.page = DataUtil::toText(entry.value("page", kp::Value()));
        u.createTime = DataUtil::toInt(entry.value("createTime", kp::Value()));
        u.syncTime = DataUtil::toInt(entry.value("syncTime", kp::Value()));
        access.execute(insertIntoCopy(access, u), c);
    }
}

// The whole replacement, committed at once or not at all.
void replaceCatalogue(const kp::Value& results)
{
    const DataAccess access;
    SqliteConnection c(kp::Folders::applicationDir() + "/" + DataManager::DB_FILE);
    // The path is bound, never joined into the text.
    access.execute({"ATTACH DATABASE ? AS des", {storageDb()}}, c);
    access.execute({"BEGIN"}, c);
    try {
        copyTable(access, c, "book");
        copyTable(access, c, "unit");
        if (results.contains("books"))
            refillBooks(access, c, results["books"]);
        if (results.contains("units"))
            refillUnits(access, c, results["units"]);
        access.execute({"COMMIT"}, c);
    } catch (...) {
        try {
            access.execute({"ROLLBACK"}, c);
        } catch (const SqlError&) {
            // SQLite has rolled back already; closing the connection ends the rest.
        }
        throw;
    }
}

// Present but not a list is a broken answer: emptying the shelf on it would
// leave the pupil without books until a newer catalogue comes, so nothing changes.
bool listsAreLists(const kp::Value& results)
{
    for (const char* list : {"books", "units"})
        if (results.contains(list) && !results[list].is_array() && !results[list].is_object()) {
            kp::Log::line(std::string("catalogue answer without a list of ") + list + ": " + results[list].dump()
                          + "; the catalogue stays");
            return false;
        }
    return true;
}

} // namespace

const std::vector<std::string>& DataManager::sounds()
{
    static const std::vector<std::string> list = {"asset/try_again.mp3", "asset/not_bad.mp3", "asset/good.mp3",
        "asset/very_good.mp3", "asset/excellent.mp3"};
    return list;
}

void DataManager::init()
{
    getIsShowIcon();
    copySounds();
    Messager::getInstance().addEventListener(ServiceEvent::CHECK_VERSION_DONE, &listenerTag,
        [](AppEvent& e) { refresh(e.data); });
}

bool DataManager::getIsShowIcon()
{
    auto s = store();
    if (!s->has(IS_SHOW_ICON))
        s->set(IS_SHOW_ICON, false);
    const kp::Value v = s->get(IS_SHOW_ICON);
    const bool on = v.is_boolean() ? v.get<bool>() : (v.is_string() ? v == "true" : DataUtil::toInt(v) != 0);
    Statement::getInstance().isShowIcon = on;
    s->flush();
    return on;
}

void DataManager::setIsShowIcon(bool value)
{
    auto s = store();
    s->set(IS_SHOW_ICON, value);
    Statement::getInstance().isShowIcon = value;
    s->flush();
}

void DataManager::copySounds()
{
    const fs::path from = kp::Folders::applicationDir();
    const fs::path to = storageDir();
    for (const std::string& sound : sounds()) {
        std::error_code ec;
        if (fs::exists(to / sound, ec))
            continue;
        fs::create_directories((to / sound).parent_path(), ec);
        if (!fs::copy_file(from / sound, to / sound, ec))
            kp::Log::line("sound not copied: " + sound + ": " + ec.message());
    }
}

void DataManager::refresh(const kp::Value& answer)
{
    auto s = store();
    const std::int64_t stored = timeOf(s->get(TIME));
    const kp::Value results =
        answer.is_object() && answer.contains("results") && answer["results"].is_object() ? answer["results"] : kp::Value();
    const std::int64_t time = results.is_object() ? timeOf(results.value(TIME, kp::Value())) : 0;
    if (time != 0 && time > stored && listsAreLists(results)) {
        try {
            replaceCatalogue(results);
            s->set(TIME, time);
            s->flush();
        } catch (const std::exception& e) {
            // The transaction left book and unit as they were; the next launch tries again.
            kp::Log::line(std::string("catalogue refresh failed: ") + e.what());
        }
    }
    Messager::getInstance().dispatchEvent(ServiceEvent(ServiceEvent::DATA_READY));
}

void DataManager::reset() { Messager::getInstance().removeListenersOf(&listenerTag); }
