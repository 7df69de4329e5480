// The movie reader over any bytes (plain, zlib and LZMA files). It gives a
// movie, or none with a reason; every timeline of a movie has at least one
// frame, no more than the limit, and its labels inside it; it stays within its budget.
#include "platform/movie/Movie.h"
#include "platform/runtime/Log.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "movie: %s\n", what.c_str());
    std::abort();
}

void check(const kp::movie::Timeline& t, const char* which)
{
    if (t.frames.empty())
        fail(std::string(which) + " timeline without frames");
    if (t.frames.size() > kp::movie::Limits::maxFramesPerTimeline)
        fail(std::string(which) + " timeline over the frame limit");
    for (const auto& [label, frame] : t.labels)
        if (frame < 1 || frame > static_cast<int>(t.frames.size()))
            fail(std::string(which) + " label " + label + " outside its timeline");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kp::Log::setQuiet(true);
    // Qt's image readers warn on every broken picture: millions of lines otherwise.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    std::string error;
    const auto movie = kp::movie::readMovie(bytes, &error);
    if (!movie) {
        if (error.empty())
            fail("no movie and no reason");
        return 0;
    }
    check(movie->root, "root");
    // Every cost was charged before the work, and within what the file's size allows.
    const kp::movie::Budget& b = movie->budget;
    if (b.spent > b.allowed || b.allowed > kp::movie::Budget::capBytes)
        fail("over its budget");
    if (b.decodedPixels > b.count[kp::movie::Budget::Pixels])
        fail("pixels decoded before they were charged");
    for (const auto& [id, c] : movie->characters)
        if (c.kind == kp::movie::Character::SpriteKind) {
            if (!c.sprite)
                fail("sprite " + std::to_string(id) + " without its timeline");
            check(*c.sprite, "sprite");
        }
    return 0;
}
