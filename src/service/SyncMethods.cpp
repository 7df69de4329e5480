/*
 * Synchronises a pupil's learning logs between devices and the service. One table of descriptions
 * drives both directions: it builds the column list of the download and the insert-or-update
 * statement of the upload. An upload gives its rows a common syncTime and answers with it; a
 * download returns the rows stamped at or after the time the caller sends, with totals and
 * remarks. A teacher's remark enters by a separate function, which keeps a history row and marks
 * the matching day row.
 */
#include "service/SyncMethods.h"

#include "service/Answer.h"
#include "service/Args.h"
#include "service/Store.h"

#include <algorithm>
#include <stdexcept>

namespace svc {

namespace {
// The names must match the columns in Store's kTables. A numeric key is listed in both keys and
// numbers: keys shapes the conflict handling, numbers makes the column get written and read.
struct LogTable {
    const char* name;      // table, and the field of the download answer
    const char* upload;    // field of the upload object
    std::vector<const char*> keys;    // besides memberId
    std::vector<const char*> numbers; // every integer column but memberId
    std::vector<const char*> texts;
};

// Built once, on the first call. "day" stands in keys only, because the service computes it from
// createTime and does not send it in the download.
const std::vector<LogTable>& logTables()
{
    static const std::vector<LogTable> tables = {
        {"course_log", "courseLog", {"courseId"},
            {"curriculumId", "bookId", "unitId", "courseId", "progress", "listen", "record", "score", "bestScore",
                "createTime", "syncTime"},
            {}},
        {"course_log_day", "courseLogDay", {"courseId", "day"},
            {"curriculumId", "bookId", "unitId", "courseId", "listen", "record", "score", "remark", "createTime",
                "syncTime"},
            {"courseName", "coursePage"}},
        {"sentence_log", "sentenceLog", {"sentenceId"},
            {"courseId", "sentenceId", "listen", "record", "score", "createTime", "syncTime"}, {}},
        {"unit_log", "unitLog", {"unitId"},
            {"curriculumId", "bookId", "unitId", "progress", "score", "createTime", "syncTime"}, {}},
    };
    return tables;
}

// For unit_log this gives "memberId, curriculumId, bookId, unitId, progress, score, createTime,
// syncTime".
std::string columnList(const LogTable& t)
{
    std::string cols = "memberId";
    for (auto c : t.numbers)
        cols += std::string(", ") + c;
    for (auto c : t.texts)
        cols += std::string(", ") + c;
    return cols;
}

// Column names come from the fixed lists above, never from the request.
void store(Database& db, const LogTable& t, long long memberId, const kp::Value& row, long long syncTime)
{
    // The invalid_argument thrown here and below is what synchronize_up catches and answers with
    // 1011.
    if (!row.is_object())
        throw std::invalid_argument("row is not an object");
    // A missing key must not slip through as some default number, or unrelated rows would meet on
    // one primary key. "day" is exempt, as it is not read from the row.
    for (auto key : t.keys)
        if (std::string(key) != "day" && !(row.contains(key) && row[key].is_number()))
            throw std::invalid_argument(std::string("row without ") + key);
    // The member is the one the caller looked up; a memberId inside the row is not read.
    std::vector<kp::Value> params{memberId};
    std::string cols = "memberId", marks = "?1", updates;
    int n = 1;
    // Keeps columns, placeholders and parameters in step: n is the number of the last placeholder,
    // so the first call adds ?2. Key columns stay out of the update part, since a conflicting row
    // already has the same key values.
    auto add = [&](const char* col, kp::Value v) {
        params.push_back(std::move(v));
        cols += std::string(", ") + col;
        marks += ", ?" + std::to_string(++n);
        bool isKey = std::find_if(t.keys.begin(), t.keys.end(), [&](const char* k) { return std::string(k) == col; })
            != t.keys.end();
        // The teacher's remark belongs to the service: an upload never overwrites it.
        if (!isKey && std::string(col) != "remark")
            updates += std::string(updates.empty() ? "" : ", ") + col + " = excluded." + col;
    };
    // A syncTime sent in the row is ignored in favour of the upload's stamp, which later downloads
    // compare with.
    for (auto c : t.numbers)
        add(c, std::string(c) == "syncTime" ? kp::Value(syncTime) : kp::Value(Args::integer(row, c)));
    for (auto c : t.texts)
        add(c, Args::text(row, c));
    std::string sql;
    // Here 10 numbers and 2 texts have brought n to 13, so the day is ?14, computed from a second
    // copy of createTime. The day follows the service's local time zone; two rows of a course on
    // one local day share a key, and the later one updates the earlier.
    if (std::string(t.name) == "course_log_day") {
        cols += ", day";
        marks += ", date(?" + std::to_string(n + 1) + ", 'unixepoch', 'localtime')";
        params.push_back(Args::integer(row, "createTime"));
    }
    // SQLite accepts this only if it names a unique key of the table, for course_log_day
    // "memberId, courseId, day".
    std::string conflict = "memberId";
    for (auto k : t.keys)
        conflict += std::string(", ") + k;
    // "excluded" is the row that could not be inserted, so an existing row takes over the uploaded
    // values. A repeated upload therefore adds no second row.
    sql = std::string("INSERT INTO ") + t.name + " (" + cols + ") VALUES (" + marks + ") ON CONFLICT (" + conflict
        + ") DO UPDATE SET " + updates;
    db.run(sql, params);
}
} // namespace

// The new remark row feeds the like counts and the remarks list of the download. The day row's
// syncTime stays as it was, so the remark alone does not make that row due for sending; the
// remarks list, chosen by updated, carries it.
void SyncMethods::addRemark(ServiceContext& context, long long memberId, long long courseId, long long createTime,
    long long remark)
{
    Database& db = context.store.db();
    db.run("INSERT INTO remark (memberId, courseId, createTime, remark, updated) VALUES (?1, ?2, ?3, ?4, ?5)",
        {memberId, courseId, createTime, remark, context.now()});
    // Matched by day, not by exact createTime, because a later upload of the same day replaces the
    // row's createTime. The date expression must stay the same as in store. If no such day row
    // exists, nothing is updated.
    db.run("UPDATE course_log_day SET remark = ?1 WHERE memberId = ?2 AND courseId = ?3 "
           "AND day = date(?4, 'unixepoch', 'localtime')",
        {remark, memberId, courseId, createTime});
}

// Context is captured by reference, as now() is called with each request; it must outlive the
// table.
void SyncMethods::install(MethodTable& table, ServiceContext& context)
{
    Database& db = context.store.db();

    table["Student.synchronize"] = [&db, &context](const kp::Value& arg) {
        long long member = Args::integer(arg, "memberId");
        if (db.single("SELECT id FROM account WHERE id = ?1", {member}).is_null())
            return Answer::fail("1006", "用户不存在");
        // Rows stamped in the very second the device sends are sent too: another
        // device may have uploaded them after this one's last synchronisation in
        // that second. The device's strict comparisons leave equal rows alone.
        long long since = Args::integer(arg, "syncTime");
        kp::Value results = kp::Value::object();
        // Each log table gets its field in the answer, as an empty array when nothing is due. With
        // since = 1000, a row stamped 1000 is sent and one stamped 999 is not. An update keeps the
        // rowid, so rows come in the order of their first insert.
        for (const auto& t : logTables()) {
            kp::Value list = kp::Value::array();
            for (auto& r : db.query("SELECT " + columnList(t) + " FROM " + t.name
                        + " WHERE memberId = ?1 AND syncTime >= ?2 ORDER BY rowid",
                     {member, since}))
                list.push_back(std::move(r));
            results[t.name] = std::move(list);
        }
        long long weekAgo = context.now() - 7 * 24 * 3600;
        // The SQL must name its result n. A count without grouping yields one row even over an
        // empty table, so there is a number to read.
        auto count = [&](const std::string& sql, std::vector<kp::Value> params) {
            return db.single(sql, params)["n"].get<long long>();
        };
        // These are full totals, not limited by since. course_log has one row per course, so gold
        // counts courses that stand at 90 or more, not attempts; likes count single remarks above
        // 0. The week is the last 604800 seconds, not a calendar week.
        results["student"] = {
            {"goldCount", count("SELECT count(*) AS n FROM course_log WHERE memberId = ?1 AND score >= 90", {member})},
            {"goldWeek", count("SELECT count(*) AS n FROM course_log WHERE memberId = ?1 AND score >= 90 "
                               "AND createTime >= ?2", {member, weekAgo})},
            {"likeCount", count("SELECT count(*) AS n FROM remark WHERE memberId = ?1 AND remark > 0", {member})},
            {"likeWeek", count("SELECT count(*) AS n FROM remark WHERE memberId = ?1 AND remark > 0 "
                               "AND updated >= ?2", {member, weekAgo})},
        };
        kp::Value remarks = kp::Value::array();
        for (auto& r : db.query("SELECT courseId, createTime, remark FROM remark WHERE memberId = ?1 AND updated >= ?2 "
                                "ORDER BY id",
                 {member, since}))
            remarks.push_back(std::move(r));
        results["remarks"] = std::move(remarks);
        return Answer::ok(results);
    };

    table["Student.synchronize_up"] = [&db, &context](const kp::Value& arg) {
        long long member = Args::integer(arg, "memberId");
        if (db.single("SELECT id FROM account WHERE id = ?1", {member}).is_null())
            return Answer::fail("1006", "用户不存在");
        // A call without data counts as an empty upload: nothing is stored, and the answer still
        // carries a stamp.
        const kp::Value data = Args::has(arg, "data") ? arg["data"] : kp::Value::object();
        if (!data.is_object())
            return Answer::fail("1011", "上传数据格式错误");
        // The time stamped on the rows is never behind one of their change times.
        long long stamp = std::max<long long>(context.now(), Args::integer(arg, "syncTime"));
        for (const auto& t : logTables())
            if (data.contains(t.upload) && data[t.upload].is_array())
                for (const auto& row : data[t.upload])
                    if (row.is_object())
                        stamp = std::max<long long>(stamp, Args::integer(row, "createTime"));
        // The stamp is settled before the first write, so all rows of one upload carry the same
        // syncTime, the one returned at the end.
        Transaction tx(db);
        try {
            for (const auto& t : logTables()) {
                // An upload may leave out tables; their rows stay untouched.
                if (!data.contains(t.upload))
                    continue;
                const kp::Value& list = data[t.upload];
                if (list.is_object()) { // rows keyed "0", "1", ...
                    for (const auto& [k, row] : list.items())
                        store(db, t, member, row, stamp);
                } else if (list.is_array()) {
                    for (const auto& row : list)
                        store(db, t, member, row, stamp);
                } else {
                    // Null, a number or a string in place of a list refuses the whole upload, not
                    // just this table.
                    throw std::invalid_argument("row list is no list");
                }
            }
        } catch (const std::invalid_argument&) {
            // Returns without reaching the commit. Other exceptions, such as those not about the
            // form of the data, are not caught here and go on to the caller.
            return Answer::fail("1011", "上传数据格式错误");
        }
        // Reached only when every row was accepted; the success answer must come after it.
        tx.commit();
        return Answer::ok({{"syncTime", stamp}});
    };
}

} // namespace svc
