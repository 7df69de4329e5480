#pragma once
// Serves the content packages by plain GET: the whole file with status 200, or
// one byte range with 206. Only plain package names inside the folder are
// served (no paths, no "..").
#include <QByteArray>
#include <QString>

#include <optional>

namespace svc {

class ContentFiles {
public:
    struct Reply {
        int status = 404;
        QByteArray body;
        QByteArray contentRange; // for 206 and 416
    };

    explicit ContentFiles(QString folder) : folder_(std::move(folder)) {}
    Reply get(const QString& name, const QByteArray& rangeHeader) const;

    static bool isPackageName(const QString& name);
    // "bytes=a-b", "bytes=a-" or "bytes=-n" against a size: the first and last byte.
    static std::optional<std::pair<qint64, qint64>> parseRange(const QByteArray& header, qint64 size);

private:
    QString folder_;
};

} // namespace svc
