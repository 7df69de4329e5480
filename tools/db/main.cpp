// Builds the shipped SQLite database from SQL text files, in the order given.
// Usage: keltura-gen-db <out.db> <script.sql>...
// The file is written to a temporary name, vacuumed and renamed, so a failed
// run never leaves a half-built database and two runs give identical bytes.
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

bool readText(const std::string& path, std::string& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

bool exec(sqlite3* db, const std::string& sql, const std::string& what)
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "keltura-gen-db: %s: %s\n", what.c_str(), err ? err : "error");
        sqlite3_free(err);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: keltura-gen-db <out.db> <script.sql>...\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const std::filesystem::path tmp = out.string() + ".tmp";
    std::error_code ec;
    std::filesystem::create_directories(out.parent_path(), ec);
    std::filesystem::remove(tmp, ec);

    sqlite3* db = nullptr;
    if (sqlite3_open_v2(tmp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "keltura-gen-db: cannot create %s\n", tmp.c_str());
        sqlite3_close(db);
        return 1;
    }
    bool ok = exec(db, "PRAGMA page_size = 4096; PRAGMA journal_mode = DELETE; PRAGMA encoding = 'UTF-8';", "pragma");
    ok = ok && exec(db, "BEGIN", "begin");
    for (int i = 2; ok && i < argc; ++i) {
        std::string sql;
        if (!readText(argv[i], sql)) {
            std::fprintf(stderr, "keltura-gen-db: cannot read %s\n", argv[i]);
            ok = false;
            break;
        }
        ok = exec(db, sql, argv[i]);
    }
    ok = ok && exec(db, "COMMIT", "commit");
    // VACUUM rewrites every page in order, so the layout depends only on the content.
    ok = ok && exec(db, "VACUUM", "vacuum");
    sqlite3_close(db);
    if (!ok) {
        std::filesystem::remove(tmp, ec);
        return 1;
    }
    std::filesystem::rename(tmp, out, ec);
    if (ec) {
        std::fprintf(stderr, "keltura-gen-db: cannot write %s: %s\n", out.c_str(), ec.message().c_str());
        return 1;
    }
    return 0;
}
