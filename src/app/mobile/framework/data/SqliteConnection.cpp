/*
 * Opens a database file, remembers its device and inode, and closes the handle on destruction.
 * Comparing that pair later reveals a file replaced or removed under the same path.
 */
#include "app/mobile/framework/data/SqliteConnection.h"

#include "app/mobile/framework/data/SqlError.h"

#include <sqlite3.h>
#include <sys/stat.h>

namespace {
bool identify(const std::string& path, unsigned long long& device, unsigned long long& inode)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return false;
    device = st.st_dev;
    inode = st.st_ino;
    return true;
}
} // namespace

SqliteConnection::SqliteConnection(const std::string& path) : path_(path)
{
    int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite can leave a handle even when opening fails. The message is read before closing
        // it, and closing must happen here since a throwing constructor runs no destructor.
        std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close(db_);
        db_ = nullptr;
        throw SqlError(message + ": " + path, "");
    }
    identify(path, device_, inode_);
}

SqliteConnection::~SqliteConnection() { sqlite3_close(db_); }

bool SqliteConnection::stillNamesOpenedFile() const
{
    unsigned long long device = 0, inode = 0;
    return identify(path_, device, inode) && device == device_ && inode == inode_;
}
