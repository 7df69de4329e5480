// Reading a content package from memory: every entry, whole, as the unzip does.
#include "platform/zip/ZipArchive.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <random>
#include <zip.h>

namespace {
// About 8 MiB: half media-like incompressible bytes (stored), half XML text (deflated).
QByteArray package()
{
    // Built on the first call only; later calls return a QByteArray that shares the same data.
    static QByteArray bytes = [] {
        QTemporaryDir dir;
        std::string path = dir.path().toStdString() + "/p.zip";
        int err = 0;
        zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        // The fixed seed gives the same bytes on each run, which keeps results comparable.
        std::mt19937 rng(7);
        // Holds the contents until the archive is written: libzip does not copy the buffers given
        // to it and reads them only in zip_close.
        std::vector<QByteArray> data;
        for (int i = 0; i < 16; ++i) {
            QByteArray media(256 * 1024, '\0');
            for (char& c : media)
                c = static_cast<char>(rng());
            data.push_back(media);
            QByteArray xml;
            while (xml.size() < 256 * 1024)
                xml += "<sentence id=\"" + QByteArray::number(xml.size()) + "\">Good morning, Miss Li.</sentence>";
            data.push_back(xml);
        }
        for (size_t i = 0; i < data.size(); ++i) {
            zip_source_t* s = zip_source_buffer(z, data[i].constData(), static_cast<zip_uint64_t>(data[i].size()), 0);
            std::string name = (i % 2 ? "course/" : "media/") + std::to_string(i);
            zip_int64_t idx = zip_file_add(z, name.c_str(), s, 0);
            // Even entries are the media and are stored, odd ones are XML and are deflated:
            // "media/0", "course/1", "media/2" and so on.
            zip_set_file_compression(z, static_cast<zip_uint64_t>(idx), i % 2 ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
        }
        // The file is written here, so reading it back has to wait until after this call.
        zip_close(z);
        QFile f(QString::fromStdString(path));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    return bytes;
}
} // namespace

static void BM_ReadWholePackage(benchmark::State& state)
{
    const QByteArray bytes = package();
    std::int64_t total = 0;
    for (auto _ : state) {
        kp::ZipArchive z;
        // Opening is part of the measured time, as is the allocation of a new output buffer for
        // each entry.
        if (!z.openBytes(bytes)) {
            state.SkipWithError(z.error().c_str());
            break;
        }
        for (int i = 0; i < z.count(); ++i) {
            QByteArray out;
            z.read(i, out);
            total += out.size();
        }
    }
    // Counts unpacked bytes, so the reported rate is output per second, not archive size per
    // second.
    state.SetBytesProcessed(total);
}
BENCHMARK(BM_ReadWholePackage)->Unit(benchmark::kMillisecond);
