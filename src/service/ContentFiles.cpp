#include "service/ContentFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace svc {

bool ContentFiles::isPackageName(const QString& name)
{
    static const QRegularExpression pattern("^[A-Za-z0-9_][A-Za-z0-9_.-]*\\.zip$");
    return pattern.match(name).hasMatch() && !name.contains("..");
}

std::optional<std::pair<qint64, qint64>> ContentFiles::parseRange(const QByteArray& header, qint64 size)
{
    static const QRegularExpression pattern("^bytes=(\\d*)-(\\d*)$");
    auto m = pattern.match(QString::fromLatin1(header.trimmed()));
    if (!m.hasMatch() || (m.captured(1).isEmpty() && m.captured(2).isEmpty()) || size <= 0)
        return std::nullopt;
    bool ok1 = true, ok2 = true;
    qint64 first, last;
    if (m.captured(1).isEmpty()) { // the last n bytes
        qint64 n = m.captured(2).toLongLong(&ok2);
        if (!ok2 || n <= 0)
            return std::nullopt;
        first = std::max<qint64>(0, size - n);
        last = size - 1;
    } else {
        first = m.captured(1).toLongLong(&ok1);
        last = m.captured(2).isEmpty() ? size - 1 : m.captured(2).toLongLong(&ok2);
        if (!ok1 || !ok2 || first >= size || last < first)
            return std::nullopt;
        last = std::min(last, size - 1);
    }
    return std::make_pair(first, last);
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
    QFile f(info.filePath());
    if (!f.open(QIODevice::ReadOnly)) {
        r.status = 403;
        return r;
    }
    qint64 size = f.size();
    if (rangeHeader.isEmpty()) {
        r.status = 200;
        r.body = f.readAll();
        return r;
    }
    auto range = parseRange(rangeHeader, size);
    if (!range) {
        r.status = 416;
        r.contentRange = "bytes */" + QByteArray::number(size);
        return r;
    }
    f.seek(range->first);
    r.status = 206;
    r.body = f.read(range->second - range->first + 1);
    r.contentRange = "bytes " + QByteArray::number(range->first) + "-" + QByteArray::number(range->second) + "/"
        + QByteArray::number(size);
    return r;
}

} // namespace svc
