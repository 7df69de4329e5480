/*
 * Serves the course catalogue and points the app at its packages. The version call always sends
 * all books and units along with the update flags, the book call stores the pupil's choice, and
 * the download call builds a package name from the unit's ids and answers with its address. That
 * address is made of context.baseUrl, which Gateway::listen fills in once the port is known, so it
 * is read at call time.
 */
#include "service/CatalogueMethods.h"

#include "service/Answer.h"
#include "service/Args.h"
#include "service/Store.h"

#include <QFileInfo>

#include <sstream>

namespace svc {

int CatalogueMethods::compareVersions(const std::string& a, const std::string& b)
{
    // Keeps the leading digits of each part: "1.10.3b" becomes 1, 10, 3, and a part without
    // leading digits becomes 0. An empty text has no parts and so compares like "0".
    auto parts = [](const std::string& v) {
        std::vector<long long> out;
        std::stringstream ss(v);
        std::string item;
        while (std::getline(ss, item, '.')) {
            long long n = 0;
            for (char c : item) {
                if (c < '0' || c > '9')
                    break;
                // The cap keeps long digit runs from overflowing: n is at most 1000000000 before
                // it is multiplied by 10. Parts beyond the cap compare as equal.
                n = std::min<long long>(n * 10 + (c - '0'), 1000000000LL);
            }
            out.push_back(n);
        }
        return out;
    };
    auto pa = parts(a), pb = parts(b);
    for (std::size_t i = 0; i < std::max(pa.size(), pb.size()); ++i) {
        long long x = i < pa.size() ? pa[i] : 0, y = i < pb.size() ? pb[i] : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

// The result serves both as file name and as last part of the address, so it must stay within what
// ContentFiles::isPackageName accepts.
std::string CatalogueMethods::packageName(long long curriculumId, long long bookId, long long unitId)
{
    return "curriculum_" + std::to_string(curriculumId) + "_book_" + std::to_string(bookId) + "_unit_"
        + std::to_string(unitId) + ".zip";
}

void CatalogueMethods::install(MethodTable& table, ServiceContext& context)
{
    Database& db = context.store.db();

    table["Student.get_version"] = [&db, &context](const kp::Value& arg) {
        // A call without version_id gives "", which is older than any version with a part above 0,
        // so both flags then become "Y" for such settings.
        std::string version = Args::text(arg, "version_id");
        kp::Value books = kp::Value::array();
        for (auto& b : db.query("SELECT id, curriculumId, gradeId, name, img AS photo, createTime, syncTime, sequence "
                                "FROM book ORDER BY id"))
            books.push_back(std::move(b));
        kp::Value units = kp::Value::array();
        for (auto& u : db.query("SELECT id, bookId, name, page, createTime, syncTime FROM unit ORDER BY id"))
            units.push_back(std::move(u));
        return Answer::ok({
            {"need_update", compareVersions(version, context.latestVersion) < 0 ? "Y" : "N"},
            {"forced", compareVersions(version, context.minimumVersion) < 0 ? "Y" : "N"},
            {"time", context.store.catalogueTime()},
            {"books", books},
            {"units", units},
        });
    };

    table["Student.set_bookid"] = [&db](const kp::Value& arg) {
        if (db.run("UPDATE account SET curriculumId = ?1, bookId = ?2 WHERE id = ?3",
                {Args::integer(arg, "curriculumId"), Args::integer(arg, "bookId"), Args::integer(arg, "id")})
            == 0)
            return Answer::fail("1006", "用户不存在");
        return Answer::ok();
    };

    table["Student.download"] = [&db, &context](const kp::Value& arg) {
        // The inner join yields no row for a unit whose book is missing, which is answered like an
        // unknown unit.
        kp::Value unit = db.single("SELECT unit.id AS unitId, book.id AS bookId, book.curriculumId AS curriculumId "
                                   "FROM unit JOIN book ON book.id = unit.bookId WHERE unit.id = ?1",
            {Args::integer(arg, "unitId")});
        if (unit.is_null())
            return Answer::fail("1005", "课程包不存在");
        std::string name = packageName(unit["curriculumId"].get<long long>(), unit["bookId"].get<long long>(),
            unit["unitId"].get<long long>());
        // The catalogue may list a unit whose package is not in the folder; the app is then told
        // so here rather than given an address that ends in 404.
        if (!QFileInfo(QString::fromStdString(context.contentDir + "/" + name)).isFile())
            return Answer::fail("1005", "课程包不存在");
        return Answer::ok({{"url", context.baseUrl + "/content/" + name}});
    };
}

} // namespace svc
