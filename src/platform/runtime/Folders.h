#pragma once
// The runtime's folders. All paths are absolute, without a trailing slash.
//   application: read-only files the build lays out (asset/, models/, resource/cover/, the shipped db);
//                KELTURA_APP_DIR, else "app" in the build folder above the executable's (<build>/src/bin/).
//   storage:     per user, $XDG_DATA_HOME/keltura (~/.local/share/keltura); --storage overrides.
//   cache:       $XDG_CACHE_HOME/keltura (~/.cache/keltura).
//   documents:   "documents" in the storage folder ($XDG_DATA_HOME/keltura/documents by default).
//   config:      $XDG_CONFIG_HOME/keltura (~/.config/keltura), the per-user settings.
// Storage, cache, documents and config are created on first use.
#include <string>

namespace kp {

class Folders {
public:
    static std::string applicationDir();
    static void setApplicationDir(const std::string& dir);
    static std::string storageDir();
    static void setStorageDir(const std::string& dir);
    static std::string cacheDir();
    static void setCacheDir(const std::string& dir);
    static std::string documentsDir();
    static std::string configDir();

    // The "do not back up" mark of a folder or file. It lasts across runs: a
    // marker file ".nobackup" inside a folder, or ".<name>.nobackup" beside a file.
    static void excludeFromBackup(const std::string& path, bool excluded = true);
    static bool isExcludedFromBackup(const std::string& path);

    static void reset(); // tests: drop every override
};

} // namespace kp
