/*
 * Reads zip archives through libzip, from a path or from bytes in memory. Opening closes the
 * previous archive first and leaves zip_ null on failure; the accessors test for that and answer
 * with empty or zero results, or -1 for a size. Reading an entry checks its declared size against
 * a limit, then checks that the data really has that size. open, openBytes and read return false
 * on failure and leave the reason in error_.
 */
#include "platform/zip/ZipArchive.h"

#include <QFileInfo>
#include <zip.h>

namespace kp {

namespace {
std::string libzipError(int code)
{
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    // Copied into a std::string because zip_error_fini frees the text.
    std::string text = zip_error_strerror(&e);
    zip_error_fini(&e);
    return text;
}
} // namespace

ZipArchive::~ZipArchive() { close(); }

void ZipArchive::close()
{
    if (zip_) {
        zip_discard(zip_); // read-only: nothing to write back
        zip_ = nullptr;
    }
    // Cleared only after zip_discard, since an archive opened from memory reads straight from
    // these bytes.
    buffer_.clear();
}

bool ZipArchive::fail(const std::string& message)
{
    error_ = message;
    return false;
}

bool ZipArchive::open(const std::string& path)
{
    close();
    error_.clear();
    // libzip takes zero bytes for an empty archive; a real one has at least its end record.
    QFileInfo info(QString::fromStdString(path));
    if (info.exists() && info.size() == 0)
        return fail("cannot open archive " + path + ": the file is empty");
    int code = 0;
    // ZIP_CHECKCONS adds stricter consistency checks, so an archive with contradictory headers
    // fails here.
    zip_ = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!zip_)
        return fail("cannot open archive " + path + ": " + libzipError(code));
    return true;
}

bool ZipArchive::openBytes(const QByteArray& bytes)
{
    close();
    error_.clear();
    if (bytes.isEmpty())
        return fail("cannot read archive: no bytes");
    // The member keeps the data alive while the archive is open: libzip neither copies the buffer
    // nor, with the 0 passed below, frees it.
    buffer_ = bytes;
    zip_error_t e;
    zip_error_init(&e);
    zip_source_t* src = zip_source_buffer_create(buffer_.constData(), static_cast<zip_uint64_t>(buffer_.size()), 0, &e);
    if (src)
        zip_ = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &e);
    if (!zip_) {
        std::string why = zip_error_strerror(&e);
        // libzip takes over the source only when the open succeeds, so after a failure it is still
        // ours to free.
        if (src)
            zip_source_free(src);
        zip_error_fini(&e);
        buffer_.clear();
        return fail("cannot read archive: " + why);
    }
    zip_error_fini(&e);
    return true;
}

int ZipArchive::count() const
{
    if (!zip_)
        return 0;
    zip_int64_t n = zip_get_num_entries(zip_, 0);
    return n < 0 ? 0 : static_cast<int>(n);
}

bool ZipArchive::validIndex(int i) const { return zip_ && i >= 0 && i < count(); }

std::string ZipArchive::name(int i) const
{
    if (!validIndex(i))
        return "";
    const char* n = zip_get_name(zip_, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
    return n ? n : "";
}

bool ZipArchive::isDirectory(int i) const
{
    std::string n = name(i);
    // Directories are told by the trailing slash of their name; a bad index gives an empty name
    // and so false.
    return !n.empty() && n.back() == '/';
}

// Returns -1 for a bad index, a failed lookup or an entry without a recorded size; 0 is a real
// size.
std::int64_t ZipArchive::size(int i) const
{
    zip_stat_t st;
    zip_stat_init(&st);
    if (!validIndex(i) || zip_stat_index(zip_, static_cast<zip_uint64_t>(i), 0, &st) != 0 ||
        !(st.valid & ZIP_STAT_SIZE))
        return -1;
    return static_cast<std::int64_t>(st.size);
}

// An empty result can mean an empty entry or a failure; read tells them apart.
QByteArray ZipArchive::bytes(int i)
{
    QByteArray out;
    if (!read(i, out))
        out.clear();
    return out;
}

bool ZipArchive::read(int i, QByteArray& out)
{
    out.clear();
    if (!validIndex(i))
        return fail("no entry " + std::to_string(i) + " in the archive");
    const std::string entry = name(i);
    const std::int64_t declared = size(i);
    if (declared < 0)
        return fail("entry \"" + entry + "\" has no size");
    // Checked before the buffer is allocated, so a huge declared size costs no memory.
    if (declared > maxEntrySize_)
        return fail("entry \"" + entry + "\" is too large (" + std::to_string(declared) + " bytes, at most " +
                    std::to_string(maxEntrySize_) + ")");
    zip_file_t* f = zip_fopen_index(zip_, static_cast<zip_uint64_t>(i), 0);
    if (!f)
        return fail("cannot open entry \"" + entry + "\": " + zip_strerror(zip_));
    out.resize(static_cast<qsizetype>(declared));
    std::int64_t got = 0;
    bool ok = true;
    // zip_fread may deliver less than asked: 10 declared bytes can come as 6 and then 4. A result
    // of 0 in here means the data ended early, a negative one a read error.
    while (got < declared) {
        zip_int64_t n = zip_fread(f, out.data() + got, static_cast<zip_uint64_t>(declared - got));
        if (n <= 0) {
            ok = false;
            break;
        }
        got += n;
    }
    // Data beyond the declared size, or a failed CRC check at its end, is a damaged entry.
    char extra = 0;
    // For an entry of size 0 the loop never runs, and this is the only read.
    if (ok && zip_fread(f, &extra, 1) != 0)
        ok = false;
    // Fetched before zip_fclose, which frees the handle that holds the error.
    std::string why = ok ? "" : zip_file_strerror(f);
    zip_fclose(f);
    if (!ok) {
        out.clear();
        // Data of the wrong length is no error to libzip, whose text is then "No error" and is
        // left out.
        return fail("damaged entry \"" + entry + "\"" + (why.empty() || why == "No error" ? "" : ": " + why));
    }
    return true;
}

} // namespace kp
