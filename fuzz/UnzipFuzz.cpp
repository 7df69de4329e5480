// Unpacking a downloaded content package, from any archive bytes, into a real
// folder. Each input must end in exactly one of "unzipComplete" (archive gone)
// or "parseError" (archive kept, nothing of the unit left behind), and no entry
// may land outside the unit's folder.
#include "app/mobile/framework/event/FileEvent.h"
#include "app/mobile/framework/event/Messager.h"
#include "app/mobile/framework/util/FileUtil.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Scheduler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

std::unique_ptr<QTemporaryDir> root;
int completed = 0;
int failed = 0;

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "unzip: %s\n", what);
    std::abort();
}

// Every file and folder under the root other than the unit's folder and its archive.
bool strayOutside()
{
    const QDir dir(root->path());
    for (const QString& name : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (name != "unit" && name != "unit.zip")
            return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kp::Log::setQuiet(true);
    root = std::make_unique<QTemporaryDir>();
    if (!root->isValid())
        fail("no temporary folder");
    Messager::getInstance().addEventListener(FileEvent::UNZIP_COMPLETE, [](AppEvent&) { ++completed; });
    Messager::getInstance().addEventListener(FileEvent::PARSE_ERROR, [](AppEvent&) { ++failed; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString archive = root->path() + "/unit.zip";
    const QString folder = root->path() + "/unit";
    {
        QFile f(archive);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            fail("cannot write the archive");
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    completed = failed = 0;
    FileUtil::unzip(archive.toStdString());
    kp::Scheduler::instance().advance(1);

    if (completed + failed != 1)
        fail("not exactly one outcome");
    if (strayOutside())
        fail("an entry landed outside the unit's folder");
    if (completed && QFile::exists(archive))
        fail("the archive is still there after unzipComplete");
    if (failed && !QFile::exists(archive))
        fail("the archive is gone after parseError");
    if (failed && QFileInfo::exists(folder))
        fail("a failed unpacking left some of the unit behind");

    QDir(folder).removeRecursively();
    QFile::remove(archive);
    return 0;
}
