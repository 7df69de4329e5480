#pragma once
// Serves the content packages by plain GET: the whole file with status 200, or
// one byte range with 206, as an open file the answer is streamed from. Only
// plain package names inside the folder are served (no paths, no "..").
#include <QByteArray>
#include <QString>

#include <optional>

namespace svc {

class ContentFiles {
public:
    struct Reply {
        int status = 404;
        int fd = -1; // for 200 and 206: the open package; the taker closes it
        qint64 offset = 0;
        qint64 length = 0;
        QByteArray contentRange; // for 206 and 416
    };

    explicit ContentFiles(QString folder) : folder_(std::move(folder)) {}
    Reply get(const QString& name, const QByteArray& rangeHeader) const;

    static bool isPackageName(const QString& name);

    // A Range field against a size. Ignored (the whole file) unless it is one
    // "bytes=a-b", "bytes=a-" or "bytes=-n"; positions past the end clamp.
    struct Range {
        enum Kind { Whole, Part, Unsatisfiable } kind = Whole;
        qint64 first = 0;
        qint64 last = 0;
    };
    static Range parseRange(const QByteArray& header, qint64 size);

private:
    QString folder_;
};

} // namespace svc
