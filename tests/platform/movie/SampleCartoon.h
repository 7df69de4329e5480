#pragma once
// The sample cartoon ("cartoon.swf") from the content packages a build has made.
#include "platform/zip/ZipArchive.h"

#include <QByteArray>
#include <QDir>
#include <QString>

namespace swftest {

// Empty when no package of `contentDir` holds one.
inline QByteArray sampleCartoon(const QString& contentDir)
{
    QDir dir(contentDir);
    for (const QString& name : dir.entryList({"*.zip"}, QDir::Files, QDir::Name)) {
        kp::ZipArchive zip;
        if (!zip.open(dir.filePath(name).toStdString()))
            continue;
        for (int i = 0; i < zip.count(); ++i)
            if (QString::fromStdString(zip.name(i)).endsWith("cartoon.swf"))
                return zip.bytes(i);
    }
    return {};
}

} // namespace swftest
