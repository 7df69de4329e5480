/*
 * Drives the gateway's Student methods and checks what the app gets back. A test sends a method
 * name and an argument object through call() and reads the reply body: refusals come as err_no
 * strings beside err_msg, and a good answer carries err_no "0" with its data under results. Pupils
 * are made with registerPupil(), whose returned id later calls pass as memberId or id. State
 * builds up within a test, so the order of calls matters: a login after a change is how the stored
 * result is read back.
 */
#include "GatewayFixture.h"

#include <QDir>
#include <QFile>

using kp::Value;

TEST_F(GatewayFixture, RegisterThenLoginAndTheFailures)
{
    long long id = registerPupil("pupil01", "pass-1");
    // The password differs from the first registration's, so the refusal rests on the name alone.
    Value dup = call("Student.register", {{"name", "pupil01"}, {"password", "x"}, {"applicationId", 256}, {"type", 1}});
    EXPECT_EQ(dup["err_no"], "1002");
    EXPECT_EQ(dup["err_msg"], "用户名已被注册");

    Value ok = call("Student.login", {{"name", "pupil01"}, {"password", "pass-1"}, {"syncTime", 0}, {"applicationId", 256}});
    ASSERT_EQ(ok["err_no"], "0") << ok.dump();
    EXPECT_EQ(ok["results"]["name"], "pupil01");
    const Value& s = ok["results"]["student"];
    EXPECT_EQ(s["memberId"], id);
    // Only the presence of the keys is checked, since a new pupil has no class, school or book
    // yet.
    for (const char* field : {"username", "nickname", "avatar", "classId", "className", "classNo", "schoolId",
             "schoolName", "curriculumId", "bookId"})
        EXPECT_TRUE(s.contains(field)) << field;

    // A wrong password and an unknown name must give the same number and text, so the answer does
    // not tell which of the two was wrong.
    for (const Value& wrong : {Value{{"name", "pupil01"}, {"password", "pass-2"}}, Value{{"name", "nobody"}, {"password", "pass-1"}}}) {
        Value a = call("Student.login", wrong);
        EXPECT_EQ(a["err_no"], "1001");
        EXPECT_EQ(a["err_msg"], "用户名或密码错误");
    }
}

TEST_F(GatewayFixture, PasswordsAreStoredSaltedAndHashed)
{
    // Two accounts share one password on purpose: without a salt of their own, their hashes would
    // come out equal below. The third account takes the password change.
    registerPupil("alpha1", "Unique-Secret-42");
    registerPupil("alpha2", "Unique-Secret-42");
    long long id = registerPupil("alpha3", "first-pass");
    Value wrongOld = call("Student.reset_password", {{"memberId", id}, {"password", "second-pass"}, {"oldpassword", "nope"}});
    EXPECT_EQ(wrongOld["err_no"], "1003");
    // The old password is still accepted here, which also shows that the refused attempt before it
    // changed nothing.
    EXPECT_EQ(call("Student.reset_password", {{"memberId", id}, {"password", "second-pass"}, {"oldpassword", "first-pass"}})["err_no"], "0");
    EXPECT_EQ(call("Student.login", {{"name", "alpha3"}, {"password", "first-pass"}})["err_no"], "1001");
    EXPECT_EQ(call("Student.login", {{"name", "alpha3"}, {"password", "second-pass"}})["err_no"], "0");

    // Ordering by id puts alpha1 and alpha2 in rows 0 and 1, the pair with the same password.
    auto hashes = gateway->context().store.db().query("SELECT passwordHash FROM account WHERE username LIKE 'alpha%' ORDER BY id");
    ASSERT_EQ(hashes.size(), 3u);
    EXPECT_NE(hashes[0]["passwordHash"], hashes[1]["passwordHash"]); // per-account salt
    EXPECT_TRUE(hashes[0]["passwordHash"].get<std::string>().starts_with("pbkdf2-sha256$"));
    gateway.reset(); // flush the file
    // The gateway is empty from here on, so nothing below may go through it. All the files listed
    // in the data folder are searched, because plain text could also end up in a file beside the
    // database.
    for (QString name : QDir(data.path()).entryList(QDir::Files)) {
        QFile f(data.path() + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray bytes = f.readAll();
        EXPECT_FALSE(bytes.contains("Unique-Secret-42")) << name.toStdString();
        // This password came in through reset_password and the other through register, so both
        // ways of storing one are covered.
        EXPECT_FALSE(bytes.contains("second-pass")) << name.toStdString();
    }
}

TEST_F(GatewayFixture, QqSignInMakesOneAccountPerOpenId)
{
    Value arg = {{"openId", "A1B2C3"}, {"name", "小明"}, {"applicationId", 256}, {"source", 1}};
    Value first = call("Student.other_login", arg);
    // The same openId again must find the account made by the first call, not add another.
    Value second = call("Student.other_login", arg);
    ASSERT_EQ(first["err_no"], "0");
    EXPECT_EQ(first["results"]["student"]["memberId"], second["results"]["student"]["memberId"]);
    // An empty openId identifies nobody; accepting it would put unrelated users into one account.
    EXPECT_EQ(call("Student.other_login", {{"openId", ""}, {"source", 1}})["err_no"], "1008");
}

TEST_F(GatewayFixture, AreaTreeAndSchools)
{
    Value provinces = call("Student.getProvince")["results"];
    ASSERT_TRUE(provinces.is_array());
    // Keyed by id, so the checks below do not depend on the order of the list. A province that is
    // missing reads as an empty name and fails the comparison instead of stopping the test.
    std::map<long long, std::string> names;
    for (const auto& p : provinces) {
        names[p["id"]] = p["name"];
        for (const char* f : {"id", "name", "parentId", "status"})
            EXPECT_TRUE(p.contains(f)) << f;
    }
    EXPECT_EQ(names[2], "北京市");
    EXPECT_EQ(names[3], "天津市");
    EXPECT_EQ(names[10], "上海市");

    // A municipality's district leads straight to its schools (county 0).
    Value districts = call("Student.getCity", {{"provinceId", 2}})["results"];
    // Stops here when the list is empty, because the next lines read element 0.
    ASSERT_FALSE(districts.empty());
    long long district = districts[0]["id"];
    EXPECT_EQ(districts[0]["parentId"], 2);
    Value schools = call("Student.get_school", {{"provinceId", 2}, {"cityId", district}, {"countyId", 0}, {"type", 3}});
    EXPECT_EQ(schools["err_no"], "0");
    ASSERT_FALSE(schools["results"].empty());
    // The vectors are compared whole, so the reply must have exactly these 14 keys in this order.
    // The order is not alphabetical: sorting the keys in Value or in the reply would break this
    // test.
    std::vector<std::string> fields = {"id", "name", "created", "code", "parentId", "status", "sequence", "level",
        "displayorder", "provinceId", "cityId", "countyId", "updated", "page"};
    std::vector<std::string> got;
    for (auto it = schools["results"][0].begin(); it != schools["results"][0].end(); ++it)
        got.push_back(it.key());
    EXPECT_EQ(got, fields);

    // A province with counties.
    Value cities = call("Student.getCity", {{"provinceId", 4}})["results"];
    ASSERT_FALSE(cities.empty());
    // Ids are taken from one reply and passed to the next call, from province 4 to its first city
    // to that city's first county, so no city or county id is fixed here.
    Value counties = call("Student.getCounty", {{"cityId", cities[0]["id"]}})["results"];
    ASSERT_FALSE(counties.empty());
    Value countySchools = call("Student.get_school", {{"provinceId", 4}, {"cityId", cities[0]["id"]},
        {"countyId", counties[0]["id"]}, {"type", 3}})["results"];
    ASSERT_FALSE(countySchools.empty());
    EXPECT_EQ(countySchools[0]["countyId"], counties[0]["id"]);
}

TEST_F(GatewayFixture, SchoolSearchPagesAndTakesTheTextLiterally)
{
    Value p0 = call("Student.get_school_auto", {{"name", "中学"}, {"page", 0}, {"type", 3}})["results"];
    ASSERT_EQ(p0["values"].size(), 20u);
    // Two different counts: the page beside values is the one to ask for next (0 gives 1), while
    // the page inside a school row is the one it was found on (0).
    EXPECT_EQ(p0["page"], 1);
    EXPECT_EQ(p0["values"][0]["page"], 0);
    Value p1 = call("Student.get_school_auto", {{"name", "中学"}, {"page", 1}, {"type", 3}})["results"];
    EXPECT_NE(p1["values"][0]["id"], p0["values"][0]["id"]);
    // In an SQL LIKE pattern a bare % matches any text, so an unescaped search would return a full
    // page here. No school has the character in its name, hence 0.
    EXPECT_EQ(call("Student.get_school_auto", {{"name", "%"}, {"page", 0}, {"type", 3}})["results"]["values"].size(), 0u);
    // Pasted into the statement, the quote would end the string and the OR would match all rows.
    // Bound as text, it is just a name that no school has.
    EXPECT_EQ(call("Student.get_school_auto", {{"name", "' OR 1=1 --"}, {"page", 0}})["results"]["values"].size(), 0u);
}

TEST_F(GatewayFixture, SchoolGradeAndClassNumber)
{
    long long id = registerPupil("klass1");
    // No class yet: no class number the app could take for a class name.
    EXPECT_EQ(call("Student.login", {{"name", "klass1"}, {"password", "secret1"}})["results"]["student"]["classNo"], "");
    // The pupil goes under "id" here and in set_bookid, but under "memberId" in set_class,
    // bind_class and set_nickname.
    EXPECT_EQ(call("Student.set_school_info", {{"id", id}, {"provinceId", 2}, {"cityId", 100}, {"countyId", 0},
        {"schoolId", 1001}, {"schoolName", "东城区启航中学"}, {"applicationId", 256}})["err_no"], "0");
    Value grade = call("Student.set_class", {{"memberId", id}, {"gradeId", 2}, {"classNo", 20},
        {"classNam", "高中二年级（20）班"}, {"applicationId", 256}});
    EXPECT_EQ(grade["err_no"], "0");
    EXPECT_EQ(grade["results"]["classNo"], 20);
    // Grade 2 was accepted above; grade 4 is refused with 1007, and the login further down shows
    // no trace of it.
    EXPECT_EQ(call("Student.set_class", {{"memberId", id}, {"gradeId", 4}, {"classNo", 1}})["err_no"], "1007");

    Value unknown = call("Student.bind_class", {{"memberId", id}, {"classId", 7}, {"applicationId", 256}});
    EXPECT_EQ(unknown["err_no"], "1004");
    EXPECT_EQ(unknown["err_msg"], "班级号不存在");
    // Joining a class by its number replaces what set_class stored: classNo was 20, and the login
    // below gives 2, as in the name of this class.
    Value joined = call("Student.bind_class", {{"memberId", id}, {"classId", 100112}, {"applicationId", 256}});
    ASSERT_EQ(joined["err_no"], "0");
    EXPECT_EQ(joined["results"]["classId"], 100112);
    EXPECT_EQ(joined["results"]["className"], "高中一年级（2）班");

    EXPECT_EQ(call("Student.set_bookid", {{"id", id}, {"curriculumId", 1}, {"bookId", 2}, {"applicationId", 256}})["err_no"], "0");
    // Both kinds of quote and a non-ASCII character must come back unchanged, so neither the
    // storage nor the encoding may alter them.
    EXPECT_EQ(call("Student.set_nickname", {{"memberId", id}, {"nickname", "O'Brien \"小\""}})["err_no"], "0");
    // One login reads back what five separate calls stored, so it also shows that a later call did
    // not wipe the fields of an earlier one.
    const Value s = call("Student.login", {{"name", "klass1"}, {"password", "secret1"}})["results"]["student"];
    EXPECT_EQ(s["schoolId"], 1001);
    EXPECT_EQ(s["schoolName"], "东城区启航中学");
    EXPECT_EQ(s["classId"], 100112);
    EXPECT_EQ(s["classNo"], 2);
    EXPECT_EQ(s["bookId"], 2);
    EXPECT_EQ(s["curriculumId"], 1);
    EXPECT_EQ(s["nickname"], "O'Brien \"小\"");
    EXPECT_EQ(call("Student.set_bookid", {{"id", 999999}, {"bookId", 2}})["err_no"], "1006");
}

TEST_F(GatewayFixture, VersionAnswerCarriesTheCatalogue)
{
    // Version parts compare as numbers: 1.10 is newer than 1.2.0 because 10 > 2, though as text it
    // would sort before it. 1.1.9 is offered the update, while 0.9 is forced to take it.
    struct Case {
        const char* version;
        const char* need;
        const char* forced;
    } cases[] = {{"1.2.0", "N", "N"}, {"1.1.9", "Y", "N"}, {"0.9", "Y", "Y"}, {"1.10", "N", "N"}};
    for (const auto& c : cases) {
        Value a = call("Student.get_version", {{"type", "android"}, {"version_id", c.version}, {"memberId", 0}, {"applicationId", 256}});
        ASSERT_EQ(a["err_no"], "0");
        EXPECT_EQ(a["results"]["need_update"], c.need) << c.version;
        EXPECT_EQ(a["results"]["forced"], c.forced) << c.version;
    }
    // Sent without type, memberId or applicationId: the catalogue must come all the same.
    Value r = call("Student.get_version", {{"version_id", "1.2.0"}})["results"];
    EXPECT_GT(r["time"].get<long long>(), 0);
    ASSERT_FALSE(r["books"].empty());
    ASSERT_FALSE(r["units"].empty());
    for (const char* f : {"id", "curriculumId", "gradeId", "name", "photo", "createTime", "syncTime", "sequence"})
        EXPECT_TRUE(r["books"][0].contains(f)) << f;
    for (const char* f : {"id", "bookId", "name", "page", "createTime", "syncTime"})
        EXPECT_TRUE(r["units"][0].contains(f)) << f;
}

TEST_F(GatewayFixture, DownloadNamesThePackageOfTheUnit)
{
    // The file name is made of the curriculum, book and unit ids. The file has to exist before the
    // call, since a unit without one is answered with 1005.
    QFile pkg(content->path() + "/curriculum_1_book_1_unit_101.zip");
    ASSERT_TRUE(pkg.open(QIODevice::WriteOnly));
    // Two bytes are enough, as the answer gives the address of the package and does not depend on
    // a complete archive.
    pkg.write("PK");
    pkg.close();
    // The address in the reply is baseUrl, then /content/ and the file name; a fixed baseUrl lets
    // the test compare the whole string.
    gateway->context().baseUrl = "http://127.0.0.1:1234";
    Value a = call("Student.download", {{"memberId", 1}, {"unitId", 101}, {"applicationId", 256}, {"packageSource", 1}});
    ASSERT_EQ(a["err_no"], "0");
    EXPECT_EQ(a["results"]["url"], "http://127.0.0.1:1234/content/curriculum_1_book_1_unit_101.zip");
    EXPECT_EQ(call("Student.download", {{"unitId", 102}})["err_no"], "1005"); // no package built
    EXPECT_EQ(call("Student.download", {{"unitId", 99999}})["err_no"], "1005");
}

TEST_F(GatewayFixture, UnknownMethodAnswersOnStatus)
{
    std::string target;
    // target receives the address of the reply, which ends in /onResult for a method that ran and
    // in /onStatus for a fault. A fault body has a code and no err_no.
    Value body = call("Student.nothing", Value::object(), &target);
    EXPECT_EQ(target, "/9/onStatus");
    EXPECT_EQ(body["code"], "Server.ResourceUnavailable");
    call("Student.getProvince", Value(), &target);
    EXPECT_EQ(target, "/9/onResult");
}

TEST_F(GatewayFixture, EveryMethodAnswersOddArgumentsWithoutFalling)
{
    const char* methods[] = {"Student.get_version", "Student.login", "Student.other_login", "Student.register",
        "Student.set_nickname", "Student.reset_password", "Student.set_class", "Student.bind_class",
        "Student.getProvince", "Student.getCity", "Student.getCounty", "Student.get_school", "Student.get_school_auto",
        "Student.set_school_info", "Student.set_bookid", "Student.download", "Student.synchronize",
        "Student.synchronize_up"};
    long long id = registerPupil("odd001");
    // Real argument names with values of the wrong kind. 1.5e300 is there because it fits no
    // 64-bit integer, and converting such a double directly is undefined behaviour in C++.
    Value odd = {{"memberId", "x"}, {"id", Value::array({1})}, {"name", 5}, {"password", Value::object()},
        {"oldpassword", nullptr}, {"data", "rows"}, {"syncTime", 1.5e300}, {"unitId", -1}, {"page", -3},
        {"classId", "100111"}, {"openId", Value::binary({1, 2})}};
    // The memberId is a real one, so synchronize_up is not stopped by an unknown pupil and has to
    // deal with the malformed rows themselves.
    Value oddRows = {{"memberId", id}, {"data", {{"courseLog", 7}, {"unitLog", Value::array({1, "x"})}}}};
    for (const char* m : methods) {
        for (const Value& arg : {Value(), Value::object(), odd, oddRows}) {
            std::string target;
            Value body = call(m, arg, &target);
            // Bad arguments are an ordinary answer with an err_no, not a fault. 18 methods with 4
            // arguments make 72 calls, so the message names the pair that failed.
            EXPECT_EQ(target, "/9/onResult") << m << " " << arg.dump() << " -> " << body.dump();
            EXPECT_TRUE(body.contains("err_no")) << m;
        }
    }
    // Nothing of that reached the pupil's logs.
    Value down = call("Student.synchronize", {{"memberId", id}, {"syncTime", 0}})["results"];
    EXPECT_TRUE(down["course_log"].empty());
    EXPECT_TRUE(down["unit_log"].empty());
}

TEST_F(GatewayFixture, SchoolSearchPastTheLastPageIsEmpty)
{
    struct Case {
        const char* name;
        // A Value, so that a case can send the page as an integer, a double or text.
        Value page;
        long long next;
    } cases[] = {
        {"a page past the schools", 100000, 100001},
        {"a page whose offset overflows", 5.0e17, 2147483648LL},
        {"the largest integer, as text", "9223372036854775807", 2147483648LL},
    };
    for (const auto& c : cases) {
        // With 20 schools to a page, page 5.0e17 would start at row 1e19, beyond the 64-bit limit
        // of about 9.22e18. Such pages count as 2147483647, so the next page is 2147483648 for
        // both of the huge values; 100000 is in range and simply gives 100001.
        Value r = call("Student.get_school_auto", {{"name", "中学"}, {"page", c.page}, {"type", 3}})["results"];
        EXPECT_TRUE(r["values"].empty()) << c.name << ": " << r["values"].size() << " schools";
        EXPECT_EQ(r["page"], c.next) << c.name;
    }
}

TEST_F(GatewayFixture, OneRequestRunsAFewCallsAndAFewPasswordHashes)
{
    registerPupil("batch01");
    // Puts count copies of one call into a single packet, with the reply addresses "/1", "/2" and
    // so on. It goes to the gateway directly because the limits checked here are counted per
    // request.
    auto send = [&](const std::string& method, const Value& argument, int count) {
        kp::AmfPacket p;
        for (int i = 0; i < count; ++i)
            p.messages.push_back(kp::AmfMessage{method, "/" + std::to_string(i + 1), kp::AmfPacket::arguments(&argument)});
        return kp::AmfPacket::decode(gateway->answer(p.encode())).messages;
    };
    // Counts the calls that ran. Reply i must belong to call i, and one that did not run must
    // carry the Server.Processing code, so a reply out of order fails too.
    auto results = [](const std::vector<kp::AmfMessage>& replies) {
        int n = 0;
        for (std::size_t i = 0; i < replies.size(); ++i) {
            bool ran = replies[i].target == "/" + std::to_string(i + 1) + "/onResult";
            if (!ran) {
                EXPECT_EQ(replies[i].body["code"], "Server.Processing") << i;
            }
            n += ran;
        }
        return n;
    };
    // Every call gets its reply; past the cap they are faults, not run.
    auto provinces = send("Student.getProvince", Value::object(), 40);
    ASSERT_EQ(provinces.size(), 40u);
    // Of the 40 calls 16 run, and the other 24 are answered with faults.
    EXPECT_EQ(results(provinces), 16);

    // A sign-in hashes the password once; two of them fit in one request.
    Value login = {{"name", "batch01"}, {"password", "secret1"}};
    auto logins = send("Student.login", login, 10);
    ASSERT_EQ(logins.size(), 10u);
    // Ten calls are under the cap of 16, yet 8 of them are refused: password hashing has a smaller
    // allowance of its own.
    EXPECT_EQ(results(logins), 2);
    EXPECT_EQ(logins[0].body["err_no"], "0");
    EXPECT_EQ(logins[1].body["err_no"], "0");
    // A wrong password costs the same hash; an unknown name costs none.
    EXPECT_EQ(results(send("Student.login", {{"name", "batch01"}, {"password", "wrong"}}, 3)), 2);
    // Five is above the hash allowance and below the cap on calls, so all five run only if an
    // unknown name is not charged for a hash.
    EXPECT_EQ(results(send("Student.login", {{"name", "nobody"}, {"password", "x"}}, 5)), 5);
    // Each request has its own allowance.
    EXPECT_EQ(call("Student.login", login)["err_no"], "0");
}
