#pragma once
// Reads zip archives (content packages) from a file or from memory. Entries are
// read whole; an entry declaring more than maxEntrySize() bytes is refused.
#include <QByteArray>
#include <cstdint>
#include <string>

struct zip;

namespace kp {

class ZipArchive {
public:
    static constexpr std::int64_t DEFAULT_MAX_ENTRY_SIZE = 512LL * 1024 * 1024;

    ZipArchive() = default;
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // False, with error(), for an archive that cannot be parsed.
    bool open(const std::string& path);
    bool openBytes(const QByteArray& bytes);
    void close();
    bool isOpen() const { return zip_ != nullptr; }

    int count() const;
    std::string name(int i) const;
    bool isDirectory(int i) const; // name ends in "/"
    std::int64_t size(int i) const; // declared uncompressed size, -1 when unknown

    // Uncompressed bytes; empty with error() on failure (bad index, damaged data, too large).
    QByteArray bytes(int i);
    // The same, telling an empty entry from a failure.
    bool read(int i, QByteArray& out);

    const std::string& error() const { return error_; }

    void setMaxEntrySize(std::int64_t bytes) { maxEntrySize_ = bytes; }
    std::int64_t maxEntrySize() const { return maxEntrySize_; }

private:
    bool fail(const std::string& message);
    bool validIndex(int i) const;

    zip* zip_ = nullptr;
    QByteArray buffer_; // keeps openBytes' data alive while the archive reads it
    std::string error_;
    std::int64_t maxEntrySize_ = DEFAULT_MAX_ENTRY_SIZE;
};

} // namespace kp
