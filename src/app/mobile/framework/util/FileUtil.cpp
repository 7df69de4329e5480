/*
 * Turns file URLs or native paths into bytes, text or parsed XML, and unpacks zip archives into a
 * folder beside them. Text and XML reads go through the byte read, so they share its path
 * conversion and its exception on failure. Unzipping is queued on the scheduler instead, and its
 * outcome reaches listeners as an event on the bus. While it runs, it records the files and
 * folders it makes, so that one failing entry can roll back the others.
 */
#include "app/mobile/framework/util/FileUtil.h"

#include "app/mobile/framework/event/FileEvent.h"
#include "app/mobile/framework/event/Messager.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Scheduler.h"
#include "platform/zip/ZipArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <pugixml.hpp>

#include <stdexcept>
#include <vector>

std::string FileUtil::localPath(const std::string& url)
{
    // Searching backwards from position 0 can match only at the start, so this is a prefix test; a
    // path with "file:" further in is returned unchanged.
    if (url.rfind("file:", 0) == 0)
        return QUrl(QString::fromStdString(url)).toLocalFile().toStdString();
    return url;
}

QByteArray FileUtil::getByteArray(const std::string& url)
{
    const std::string path = localPath(url);
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path + ": " + file.errorString().toStdString());
    return file.readAll();
}

std::string FileUtil::getString(const std::string& url)
{
    return getByteArray(url).toStdString();
}

std::unique_ptr<pugi::xml_document> FileUtil::getXml(const std::string& url)
{
    const QByteArray bytes = getByteArray(url);
    auto doc = std::make_unique<pugi::xml_document>();
    // load_buffer parses a copy of its input, so the document stays valid after bytes is gone.
    const auto result = doc->load_buffer(bytes.constData(), static_cast<size_t>(bytes.size()),
                                         pugi::parse_default, pugi::encoding_utf8);
    if (!result)
        throw std::runtime_error("not XML: " + localPath(url) + ": " + result.description());
    return doc;
}

namespace {

// An entry name that stays inside the target folder: relative, no ".." part.
bool staysInside(const std::string& name)
{
    if (name.empty() || name[0] == '/' || name[0] == '\\')
        return false;
    if (name.size() > 1 && name[1] == ':')
        return false; // a drive letter
    std::size_t start = 0;
    // Each part between slashes is compared whole: "a/../b" is refused at its second part, while
    // "a..b" is a single part and passes.
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos)
            end = name.size();
        if (name.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    return true;
}

// What one unpacking made, so that a failure can take it back.
struct Written {
    std::vector<QString> files;
    std::vector<QString> dirs; // in creation order

    bool makeDirs(const QString& dir)
    {
        if (QFileInfo(dir).isDir())
            return true;
        // Parents are made first; the recursion ends at a folder that exists or at a root, which
        // is its own parent. Only folders made here are recorded, so undo leaves earlier ones
        // alone.
        const QString parent = QFileInfo(dir).path();
        if (parent != dir && !makeDirs(parent))
            return false;
        if (!QDir().mkdir(dir))
            return QFileInfo(dir).isDir();
        dirs.push_back(dir);
        return true;
    }

    void undo()
    {
        // Files go first because rmdir removes only empty folders, then folders in reverse order
        // so that children go before their parents.
        for (const QString& f : files)
            QFile::remove(f);
        for (auto it = dirs.rbegin(); it != dirs.rend(); ++it)
            QDir().rmdir(*it);
    }
};

void failEntry(Written& written, const std::string& entry, const std::string& error)
{
    written.undo();
    kp::Log::line("unzip: " + entry + ": " + error + "; unpacking undone");
    Messager::getInstance().dispatchEvent(
        FileEvent(FileEvent::PARSE_ERROR, kp::Value{{"entry", entry}, {"error", error}}));
}

void unpack(const std::string& path)
{
    kp::ZipArchive archive;
    if (!archive.open(path)) {
        kp::Log::line("unzip: cannot read " + path + ": " + archive.error());
        Messager::getInstance().dispatchEvent(FileEvent(FileEvent::PARSE_ERROR));
        return;
    }
    // Cuts the four characters of the extension: "data/unit.zip" unpacks into "data/unit".
    const QString target = QString::fromStdString(path.substr(0, path.size() >= 4 ? path.size() - 4 : 0));
    Written written;
    for (int i = 0; i < archive.count(); ++i) {
        const std::string name = archive.name(i);
        if (!staysInside(name)) {
            kp::Log::line("unzip: skipped " + name + ", it would land outside " + target.toStdString());
            continue;
        }
        const QString dest = target + "/" + QString::fromStdString(name);
        if (archive.isDirectory(i)) {
            if (!written.makeDirs(QDir::cleanPath(dest)))
                return failEntry(written, name, "cannot make the folder");
            continue;
        }
        QByteArray bytes;
        // Reading comes before any folder or file is made, so an unreadable entry leaves nothing
        // of its own behind.
        if (!archive.read(i, bytes))
            return failEntry(written, name, archive.error());
        if (!written.makeDirs(QFileInfo(dest).path()))
            return failEntry(written, name, "cannot make the folder");
        QFile out(dest);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            return failEntry(written, name, out.errorString().toStdString());
        }
        // Recorded once the file is open but before the write, so that undo also removes a partly
        // written file.
        written.files.push_back(dest);
        // Written bytes may still sit in the buffer, so a full disk can show only at the flush.
        if (out.write(bytes) != bytes.size() || !out.flush()) {
            // Taken before close(), which resets the error string.
            const std::string error = out.errorString().toStdString();
            out.close();
            return failEntry(written, name, error);
        }
        out.close();
    }
    // The archive is closed before it is deleted, since some platforms refuse to delete an open
    // file.
    archive.close();
    QFile::remove(QString::fromStdString(path));
    Messager::getInstance().dispatchEvent(FileEvent(FileEvent::UNZIP_COMPLETE));
}

} // namespace

void FileUtil::unzip(const std::string& url)
{
    const std::string path = localPath(url);
    // The path is captured by value because the task runs after this function's locals are gone.
    kp::Scheduler::instance().setTimeout(0, [path] { unpack(path); });
}
