#pragma once
// Where a test keeps a documentation picture: docs/<sub> in the sources when
// KELTURA_UPDATE_DOCS is set, else the same folder in the build; made if missing.
#include <QDir>
#include <QString>

namespace support {

inline QString docsFolder(const QString& sub)
{
    const QString dir = (qEnvironmentVariableIsSet("KELTURA_UPDATE_DOCS") ? QStringLiteral(KELTURA_SOURCE_DIR)
                                                                          : QStringLiteral(KELTURA_BINARY_DIR))
        + "/docs/" + sub;
    QDir().mkpath(dir);
    return dir;
}

} // namespace support
