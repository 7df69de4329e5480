/*
 * Turns a package name and a Range header into a Reply that describes what to stream. The name is
 * checked first, then the resolved path, then the file is opened and measured, and only then is
 * the range judged against that size. Replies with 200 or 206 hand over an open descriptor; the
 * others carry -1 and leave nothing to close.
 */
#include "service/ContentFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <limits>

namespace svc {

namespace {
// Decimal digits to a number; past the largest number it stays there.
qint64 saturated(const QByteArray& digits)
{
    qint64 n = 0;
    for (char c : digits) {
        // Stops while n * 10 + 9 still fits, so the next step cannot overflow. No digits at all
        // give 0.
        if (n > (std::numeric_limits<qint64>::max() - 9) / 10)
            return std::numeric_limits<qint64>::max();
        n = n * 10 + (c - '0');
    }
    return n;
}
} // namespace

bool ContentFiles::isPackageName(const QString& name)
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_][A-Za-z0-9_.-]*\\.zip")));
    // The pattern alone would let "unit..zip" through, hence the second test. A slash or a leading
    // dot already fails the pattern.
    return pattern.match(name).hasMatch() && !name.contains("..");
}

ContentFiles::Range ContentFiles::parseRange(const QByteArray& header, qint64 size)
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[Bb][Yy][Tt][Ee][Ss][ \\t]*=[ \\t]*(\\d*)-(\\d*)")));
    // With a size of 1000, "bytes=200-299" gives 200 to 299, "bytes=-300" gives 700 to 999,
    // "bytes=900-5000" gives 900 to 999, and "bytes=1000-" is unsatisfiable.
    auto m = pattern.match(QString::fromLatin1(header.trimmed()));
    Range r;
    if (!m.hasMatch() || (m.captured(1).isEmpty() && m.captured(2).isEmpty()))
        return r; // another unit, several ranges or no range at all: the whole file
    const QByteArray from = m.captured(1).toLatin1(), to = m.captured(2).toLatin1();
    if (from.isEmpty()) { // the last n bytes
        const qint64 n = saturated(to);
        if (n <= 0 || size <= 0) {
            r.kind = Range::Unsatisfiable;
            return r;
        }
        r = {Range::Part, std::max<qint64>(0, size - n), size - 1};
        return r;
    }
    const qint64 first = saturated(from);
    const qint64 last = to.isEmpty() ? size - 1 : saturated(to);
    // Only an end that was sent can make the range invalid. For "bytes=1000-" of 1000 bytes, last
    // is 999 and below first, yet that must reach the next test and be unsatisfiable.
    if (!to.isEmpty() && last < first)
        return r; // not a valid range: ignored
    if (first >= size) {
        r.kind = Range::Unsatisfiable;
        return r;
    }
    r = {Range::Part, first, std::min(last, size - 1)};
    return r;
}

ContentFiles::Reply ContentFiles::get(const QString& name, const QByteArray& rangeHeader) const
{
    Reply r;
    if (!isPackageName(name))
        return r;
    QDir dir(folder_);
    QFileInfo info(dir.filePath(name));
    // The resolved file must lie in the package folder itself (no links out of it).
    if (!info.isFile() || QFileInfo(info.canonicalFilePath()).absolutePath() != QFileInfo(dir.canonicalPath()).absoluteFilePath())
        return r;
    const int fd = ::open(QFile::encodeName(info.filePath()).constData(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        if (fd >= 0)
            ::close(fd);
        // The file exists but cannot be opened or measured, as opposed to the 404 for a name that
        // is not there.
        r.status = 403;
        return r;
    }
    // Measured on the open descriptor, so the size belongs to the file being streamed even if the
    // path is replaced meanwhile.
    const qint64 size = st.st_size;
    const Range range = rangeHeader.isEmpty() ? Range{} : parseRange(rangeHeader, size);
    if (range.kind == Range::Unsatisfiable) {
        ::close(fd);
        r.status = 416;
        r.contentRange = "bytes */" + QByteArray::number(size);
        return r;
    }
    r.fd = fd;
    if (range.kind == Range::Whole) {
        r.status = 200;
        r.length = size;
        return r;
    }
    r.status = 206;
    r.offset = range.first;
    // Both ends are inclusive: 200 to 299 is 100 bytes.
    r.length = range.last - range.first + 1;
    r.contentRange = "bytes " + QByteArray::number(range.first) + "-" + QByteArray::number(range.last) + "/"
        + QByteArray::number(size);
    return r;
}

} // namespace svc
