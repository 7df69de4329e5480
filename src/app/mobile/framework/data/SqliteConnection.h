#pragma once
// The one place that opens database files. A connection opens an existing file
// read-write (a missing file is an error, not a new empty database).
#include <memory>
#include <string>

struct sqlite3;

class SqliteConnection {
public:
    explicit SqliteConnection(const std::string& path); // throws SqlError
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    sqlite3* handle() const { return db_; }
    const std::string& path() const { return path_; }
    // Whether the path still names the file this connection opened.
    bool stillNamesOpenedFile() const;

private:
    sqlite3* db_ = nullptr;
    std::string path_;
    unsigned long long device_ = 0;
    unsigned long long inode_ = 0;
};
