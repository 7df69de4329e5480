#pragma once
// Whole-file reads (synchronous; a file URL or a native path) and unzip of a content
// package. Reads throw std::runtime_error for a missing or unreadable file, getXml
// also for text that is not XML.
#include <QByteArray>
#include <QImage>

#include <memory>
#include <string>

namespace pugi {
class xml_document;
}
namespace kp {
class Image;
}

class FileUtil {
public:
    static QByteArray getByteArray(const std::string& url);
    static std::string getString(const std::string& url);
    static std::unique_ptr<pugi::xml_document> getXml(const std::string& url);
    static QImage getBitmapData(const std::string& url); // the raw pixel format of BitmapEncoder
    static std::shared_ptr<kp::Image> getBitmap(const std::string& url); // over getBitmapData, smoothed

    // Unpacks "<folder>.zip" into "<folder>/" and deletes the archive, later, on the
    // app thread. The bus hears FileEvent "unzipComplete" after that, or
    // "parseError" for an archive that cannot be read. Entries that would land
    // outside the folder are skipped. When an entry cannot be read or written, what
    // this unzip wrote is removed, the archive stays, and "parseError" follows with
    // data {"entry", "error"} so that the caller never takes a half-written unit for
    // a whole one.
    static void unzip(const std::string& url);

    static std::string localPath(const std::string& url); // "file://..." to a native path
};
