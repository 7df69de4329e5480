/*
 * Registers the remote methods that list areas and schools and that write a pupil's school or
 * class into the account row. The lookups walk down the area tree by level and parent, or page
 * through schools by name. The writing methods update one account by id and treat zero changed
 * rows as an unknown user. Request values reach SQL only as bound parameters; the joined text is
 * constant.
 */
#include "service/SchoolMethods.h"

#include "service/Answer.h"
#include "service/Args.h"
#include "service/Store.h"

#include <algorithm>
#include <limits>

namespace svc {

namespace {
// At this page the offset is 2147483647 * 20 = 42949672940 and the next page 2147483648; both need
// the 64-bit type.
constexpr std::int64_t kLastPage = std::numeric_limits<std::int32_t>::max();
// Both column lists end in a space because the callers append the WHERE clause directly.
const char* kAreaColumns = "SELECT id, name, parentId, status, level, code FROM area ";
const char* kSchoolColumns = "SELECT id, name, created, code, parentId, status, sequence, level, displayorder, "
                             "provinceId, cityId, countyId, updated, page FROM school ";

// An empty result becomes an empty array, not null.
kp::Value rows(std::vector<kp::Value> list)
{
    kp::Value out = kp::Value::array();
    for (auto& r : list)
        out.push_back(std::move(r));
    return out;
}

// A LIKE pattern that matches the text literally.
std::string containing(const std::string& text)
{
    // "5%_a" becomes "%5\%\_a%". This works only with ESCAPE '\' in the query, as get_school_auto
    // has it. Empty text gives "%%", which matches any name.
    std::string p = "%";
    for (char c : text) {
        if (c == '%' || c == '_' || c == '\\')
            p.push_back('\\');
        p.push_back(c);
    }
    return p + "%";
}
} // namespace

// The methods capture the Database itself by reference, not this local name, so they stay valid
// after install returns, but the Store must outlive the table.
void SchoolMethods::install(MethodTable& table, ServiceContext& context)
{
    Database& db = context.store.db();

    table["Student.getProvince"] = [&db](const kp::Value&) {
        return Answer::ok(rows(db.query(std::string(kAreaColumns) + "WHERE level = 1 ORDER BY sequence, id")));
    };
    // The level is checked besides the parent, so an id from another level of the tree yields no
    // cities.
    table["Student.getCity"] = [&db](const kp::Value& arg) {
        return Answer::ok(rows(db.query(std::string(kAreaColumns) + "WHERE level = 2 AND parentId = ?1 ORDER BY sequence, id",
            {Args::integer(arg, "provinceId")})));
    };
    table["Student.getCounty"] = [&db](const kp::Value& arg) {
        return Answer::ok(rows(db.query(std::string(kAreaColumns) + "WHERE level = 3 AND parentId = ?1 ORDER BY sequence, id",
            {Args::integer(arg, "cityId")})));
    };

    table["Student.get_school"] = [&db](const kp::Value& arg) {
        // A county other than 0 decides alone, and province and city are then not looked at. With
        // 0, the whole city's schools come back, grouped by county.
        std::int64_t county = Args::integer(arg, "countyId");
        if (county != 0)
            return Answer::ok(rows(db.query(std::string(kSchoolColumns) + "WHERE status = 1 AND countyId = ?1 ORDER BY sequence, id",
                {county})));
        return Answer::ok(rows(db.query(std::string(kSchoolColumns)
                + "WHERE status = 1 AND provinceId = ?1 AND cityId = ?2 ORDER BY countyId, sequence, id",
            {Args::integer(arg, "provinceId"), Args::integer(arg, "cityId")})));
    };

    table["Student.get_school_auto"] = [&db](const kp::Value& arg) {
        // Every page past the last school is empty; the bound keeps the offset and the next page in range.
        std::int64_t page = std::clamp<std::int64_t>(Args::integer(arg, "page"), 0, kLastPage);
        // Pages count from 0: page 2 skips 40 rows and returns the 41st to 60th match. The order
        // by id keeps pages from overlapping while the schools are unchanged.
        auto found = db.query(std::string(kSchoolColumns)
                + "WHERE status = 1 AND name LIKE ?1 ESCAPE '\\' ORDER BY id LIMIT ?2 OFFSET ?3",
            {containing(Args::text(arg, "name")), kPageSize, page * kPageSize});
        kp::Value values = kp::Value::array();
        for (auto& r : found) {
            // Replaces the value of the school table's own page column with the page asked for.
            r["page"] = page;
            values.push_back(std::move(r));
        }
        // The next page number is returned even when nothing was found; the caller sees the end by
        // the empty values.
        return Answer::ok({{"values", values}, {"page", page + 1}});
    };

    // School id and name are stored as sent, with no lookup in the school table.
    table["Student.set_school_info"] = [&db](const kp::Value& arg) {
        if (db.run("UPDATE account SET provinceId = ?1, cityId = ?2, countyId = ?3, schoolId = ?4, schoolName = ?5 "
                   "WHERE id = ?6",
                {Args::integer(arg, "provinceId"), Args::integer(arg, "cityId"), Args::integer(arg, "countyId"),
                    Args::integer(arg, "schoolId"), Args::text(arg, "schoolName"), Args::integer(arg, "id")})
            == 0)
            return Answer::fail("1006", "用户不存在");
        return Answer::ok();
    };

    table["Student.set_class"] = [&db](const kp::Value& arg) {
        std::int64_t grade = Args::integer(arg, "gradeId");
        std::int64_t classNo = Args::integer(arg, "classNo");
        if (grade < 1 || grade > 3 || classNo < 1 || classNo > 20)
            return Answer::fail("1007", "年级或班级不正确");
        // SQLite counts a matched row as changed even if its values stay the same, so repeating a
        // pick does not look like an unknown user.
        if (db.run("UPDATE account SET gradeId = ?1, classNo = ?2, className = ?3 WHERE id = ?4",
                {grade, classNo, Args::text(arg, "classNam"), Args::integer(arg, "memberId")})
            == 0)
            return Answer::fail("1006", "用户不存在");
        return Answer::ok({{"classNo", classNo}});
    };

    table["Student.bind_class"] = [&db](const kp::Value& arg) {
        // The class is read first because its name, grade and number are copied into the account;
        // a wrong class id therefore changes nothing.
        kp::Value klass = db.single("SELECT * FROM class WHERE id = ?1", {Args::integer(arg, "classId")});
        if (klass.is_null())
            return Answer::fail("1004", "班级号不存在");
        if (db.run("UPDATE account SET classId = ?1, className = ?2, gradeId = ?3, classNo = ?4 WHERE id = ?5",
                {klass["id"], klass["name"], klass["gradeId"], klass["classNo"], Args::integer(arg, "memberId")})
            == 0)
            return Answer::fail("1006", "用户不存在");
        return Answer::ok({{"classId", klass["id"]}, {"className", klass["name"]}});
    };
}

} // namespace svc
