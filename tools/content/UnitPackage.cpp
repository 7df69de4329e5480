/*
 * Turns a folder of lesson sources into one zip package: it copies the XML, speaks each sentence,
 * joins the sentences into course recordings, adds optional cartoons and packs the result. build()
 * drives the steps in the work folder, and files_ carries the names of finished files to
 * writeZip(), so intermediate WAV files that are not listed there stay out of the package. The
 * order matters: a course recording needs its sentence WAVs, and both cartoons take the first
 * course's recording as their sound. A step that returns false ends the build, with its message in
 * *error, which must not be null.
 */
#include "UnitPackage.h"

#include "CartoonSwf.h"
#include "common/ExternalTool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QtMath>

#include <pugixml.hpp>
#include <zip.h>

#include <algorithm>

namespace {

// A fixed time stamp for every archive entry keeps the packages reproducible.
constexpr time_t kEntryTime = 1735660800;

QString plainText(const QString& display)
{
    QString t = display;
    t.remove(QRegularExpression("<[^>]*>"));
    // The reading of alternatives is shown as "A / B"; speak them as two sentences.
    t.replace(" / ", "  ");
    // A display made of nothing but tags or spaces comes out empty here, and makeSentenceAudio()
    // rejects it.
    return t.simplified();
}

// Names from the sources become file names in the package: plain names only.
bool plainFileName(const QString& name)
{
    // A slash does not match, so the name cannot lead out of the work folder, and the first
    // character cannot be a dot or a hyphen. An empty name fails too, which also catches a missing
    // attribute.
    static const QRegularExpression plain("^[A-Za-z0-9_][A-Za-z0-9_.-]*$");
    return plain.match(name).hasMatch();
}

bool decimalId(const QString& id)
{
    // No leading zero is accepted: "12" passes, while "0", "012" and an empty id fail. For a
    // course the id also becomes the file name, as in "12.xml".
    static const QRegularExpression digits("^[1-9][0-9]*$");
    return digits.match(id).hasMatch();
}

bool copyFile(const QString& from, const QString& to, QString* error)
{
    // QFile::copy() refuses to overwrite, so an existing target has to go first.
    QFile::remove(to);
    if (!QFile::copy(from, to)) {
        *error = "cannot copy " + from;
        return false;
    }
    return true;
}

} // namespace

UnitPackage::UnitPackage(QString sourceDir, QString workDir)
    : source_(std::move(sourceDir)), work_(std::move(workDir))
{
}

// The work folder is erased with everything in it at the start, so it must be a folder used for
// nothing else. It is not emptied afterwards.
bool UnitPackage::build(const QString& zipPath, QString* error)
{
    QDir(work_).removeRecursively();
    if (!QDir().mkpath(work_)) {
        *error = "cannot create " + work_;
        return false;
    }
    const QString mapPath = source_ + "/map.xml";
    pugi::xml_document map;
    if (!map.load_file(mapPath.toLocal8Bit().constData())) {
        *error = mapPath + " is missing or not XML";
        return false;
    }
    if (!copyFile(mapPath, work_ + "/map.xml", error))
        return false;
    // The list starts afresh with the map as its first entry; the check for an empty map after the
    // loop counts on exactly this one name.
    files_ = {"map.xml"};

    QString firstCourseWav;
    for (auto item : map.document_element().children("item")) {
        const QString id = QString::fromUtf8(item.attribute("id").value());
        const QString mp3 = QString::fromUtf8(item.attribute("mp3").value());
        if (!decimalId(id) || !plainFileName(mp3)) {
            *error = mapPath + ": course '" + id + "' needs a decimal id and a plain mp3 file name";
            return false;
        }
        const QString courseFile = id + ".xml";
        if (!copyFile(source_ + "/" + courseFile, work_ + "/" + courseFile, error))
            return false;
        files_ << courseFile;
        QStringList wavs;
        // Reads the course file just copied to the work folder, adds the sentence MP3s to files_
        // and returns their WAVs in document order.
        if (!makeSentenceAudio(courseFile, &wavs, error))
            return false;
        // The course recording is its sentences in a row, with a pause between.
        const QString courseWav = work_ + "/" + QFileInfo(mp3).completeBaseName() + ".wav";
        // Inputs come first and the output name last. Three sentences give: -R s1 pause s2 pause
        // s3 course.wav.
        QStringList soxArgs = {"-R"}; // repeatable dither: the same sources give the same sound
        for (int i = 0; i < wavs.size(); ++i) {
            if (i > 0)
                soxArgs << work_ + "/pause.wav";
            soxArgs << wavs[i];
        }
        // The pause is 0.8 seconds of silence in the same rate, channel count and sample size as
        // the sentence WAVs, because sox joins only inputs whose rate and channels agree. It must
        // exist before the joining run that follows.
        if (!ExternalTool::run("sox", {"-R", "-n", "-r", "22050", "-c", "1", "-b", "16", work_ + "/pause.wav", "trim", "0", "0.8"}, error)
            || !ExternalTool::run("sox", soxArgs << courseWav, error)
            || !ExternalTool::encodeMp3(courseWav, work_ + "/" + mp3, error))
            return false;
        files_ << mp3;
        // Later courses leave this alone, so the cartoons get the sound of the first course in the
        // map.
        if (firstCourseWav.isEmpty())
            firstCourseWav = courseWav;
    }
    if (files_.size() == 1) {
        *error = mapPath + " lists no course";
        return false;
    }
    // Both cartoons are optional: without its text file the step is skipped and the package is
    // built without it.
    if (QFile::exists(source_ + "/animation.txt")) {
        QFile captions(source_ + "/animation.txt");
        if (!captions.open(QIODevice::ReadOnly)) {
            *error = "cannot read " + captions.fileName();
            return false;
        }
        const QStringList lines = QString::fromUtf8(captions.readAll()).split('\n', Qt::SkipEmptyParts);
        if (!CartoonSwf::make(lines, firstCourseWav, work_, work_ + "/cartoon.swf", error))
            return false;
        files_ << "cartoon.swf";
    }
    if (QFile::exists(source_ + "/cartoon.txt")) {
        if (!makeCartoon(firstCourseWav, error))
            return false;
        files_ << "cartoon.flv";
    }
    return writeZip(zipPath, error);
}

// Makes one MP3 for each sentence and hands back the normalised WAVs, so that the course recording
// is joined from uncompressed sound and encoded just once.
bool UnitPackage::makeSentenceAudio(const QString& courseFile, QStringList* courseWavs, QString* error)
{
    pugi::xml_document doc;
    const QString path = work_ + "/" + courseFile;
    if (!doc.load_file(path.toLocal8Bit().constData())) {
        *error = source_ + "/" + courseFile + " is not XML";
        return false;
    }
    for (auto item : doc.document_element().children("item")) {
        const QString mp3 = QString::fromUtf8(item.attribute("mp3").value());
        const QString text = plainText(QString::fromUtf8(item.attribute("display").value()));
        if (!decimalId(QString::fromUtf8(item.attribute("id").value())) || !plainFileName(mp3) || text.isEmpty()) {
            *error = source_ + "/" + courseFile + ": a sentence needs a decimal id, a display and a plain mp3 file name";
            return false;
        }
        // Two voices take turns, as in a textbook dialogue.
        const QString voice = (sentenceCount_++ % 2 == 0) ? "en-us+m3" : "en-us+f2";
        const QString wav = work_ + "/" + QFileInfo(mp3).completeBaseName() + ".wav";
        // Speech goes to a raw WAV, then sox brings it to 22050 Hz mono 16-bit with its peak at -1
        // dB, which evens out the two voices, and the MP3 is made from that.
        if (!ExternalTool::speak(text, voice, 130, wav, error)
            || !ExternalTool::run("sox", {"-R", wav, "-r", "22050", "-c", "1", "-b", "16", wav + ".norm.wav", "norm", "-1"}, error)
            || !ExternalTool::encodeMp3(wav + ".norm.wav", work_ + "/" + mp3, error))
            return false;
        *courseWavs << wav + ".norm.wav";
        files_ << mp3;
    }
    return true;
}

// Draws the frames in memory and pipes them to ffmpeg as raw video. An empty soundWav gives a
// silent film.
bool UnitPackage::makeCartoon(const QString& soundWav, QString* error)
{
    QFile captionFile(source_ + "/cartoon.txt");
    if (!captionFile.open(QIODevice::ReadOnly)) {
        *error = "cannot read " + captionFile.fileName();
        return false;
    }
    const QStringList captions = QString::fromUtf8(captionFile.readAll()).split('\n', Qt::SkipEmptyParts);
    // 12 frames a second for 6 seconds make 72 frames of 720 x 576 x 4 bytes, about 119 MB held at
    // once; longer or larger films raise this in proportion.
    constexpr int kW = 720, kH = 576, kFps = 12, kSeconds = 6;
    QByteArray frames;
    QImage img(kW, kH, QImage::Format_RGB32);
    for (int f = 0; f < kFps * kSeconds; ++f) {
        const double t = double(f) / kFps;
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient sky(0, 0, 0, kH);
        sky.setColorAt(0, QColor(0x3B9EE3));
        sky.setColorAt(1, QColor(0xBFE3F8));
        // The sky covers the whole image, which wipes out the previous frame; everything after it
        // is painted back to front.
        p.fillRect(img.rect(), sky);
        // Sun rising across the sky.
        const QPointF sun(120 + 80 * t, 160 - 12 * t);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xF1A205));
        p.drawEllipse(sun, 50, 50);
        p.setPen(QPen(QColor(0xF1A205), 6, Qt::SolidLine, Qt::RoundCap));
        for (int r = 0; r < 8; ++r) {
            // Eight rays stand 45 degrees apart and turn by one radian a second.
            const double a = r * M_PI / 4 + t;
            p.drawLine(sun + QPointF(qCos(a) * 62, qSin(a) * 62), sun + QPointF(qCos(a) * 80, qSin(a) * 80));
        }
        // Drifting cloud.
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        // The cloud moves 40 pixels a second and would wrap round at 920, that is after 12.5
        // seconds; in this film cx runs from 320 to about 557.
        const double cx = std::fmod(420 + 40 * t, kW + 200) - 100;
        p.drawEllipse(QPointF(cx, 110), 60, 34);
        p.drawEllipse(QPointF(cx + 55, 95), 48, 40);
        p.drawEllipse(QPointF(cx + 100, 115), 50, 30);
        // Green hill and a waving figure.
        p.setBrush(QColor(0x5ECFB9));
        p.drawEllipse(QPointF(360, kH + 140), 560, 300);
        const QPointF body(520, 380);
        p.setPen(QPen(QColor(0x2E6991), 10, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(body, body + QPointF(0, 70));
        p.drawLine(body + QPointF(0, 70), body + QPointF(-22, 120));
        p.drawLine(body + QPointF(0, 70), body + QPointF(22, 120));
        p.drawLine(body + QPointF(0, 20), body + QPointF(-34, 50));
        // Swings the arm's angle between -1.6 and -0.4 radians, roughly once a second.
        const double wave = qSin(t * 6) * 0.6;
        p.drawLine(body + QPointF(0, 20), body + QPointF(40 * qCos(-1.0 + wave), 40 * qSin(-1.0 + wave)) + QPointF(0, 20));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xFD576E));
        p.drawEllipse(body + QPointF(0, -22), 26, 26);
        // Captions, one after another.
        if (!captions.isEmpty()) {
            // The captions share the time equally: four of them get 1.5 seconds each, so t = 3.2
            // shows index 2. The minimum keeps a rounding error at the end from running past the
            // list.
            const int idx = std::min<int>(captions.size() - 1, int(t / (double(kSeconds) / captions.size())));
            QFont font("DejaVu Sans", 34, QFont::Bold);
            p.setFont(font);
            QRectF band(0, kH - 110, kW, 80);
            p.setBrush(QColor(0, 0, 0, 110));
            p.drawRect(band);
            p.setPen(Qt::white);
            p.drawText(band, Qt::AlignCenter, captions[idx]);
        }
        // Painting must be finished before the pixels are read. The append copies them, so the one
        // image serves every frame.
        p.end();
        frames.append(reinterpret_cast<const char*>(img.constBits()), img.sizeInBytes());
    }
    // Raw video has no header, so size, pixel format and rate must be stated, and before the -i
    // they belong to.
    QStringList args = {"-y", "-loglevel", "error", "-f", "rawvideo", "-pix_fmt", "bgra",
                        "-s", QString("%1x%2").arg(kW).arg(kH), "-r", QString::number(kFps), "-i", "-"};
    if (!soundWav.isEmpty())
        args << "-i" << soundWav;
    // Sorenson video and MP3 sound: FLV's own codecs, which every FLV player decodes.
    args << "-c:v" << "flv1" << "-q:v" << "6" << "-pix_fmt" << "yuv420p";
    // The film's length also limits the sound: a course recording longer than 6 seconds is cut
    // off.
    if (!soundWav.isEmpty())
        args << "-c:a" << "libmp3lame" << "-ar" << "22050" << "-b:a" << "48k" << "-t" << QString::number(kSeconds);
    args << "-f" << "flv" << work_ + "/cartoon.flv";
    return ExternalTool::run("ffmpeg", args, error, frames, 120000);
}

// Writes to a temporary name beside the target, so a failure while packing leaves an earlier
// package as it was.
bool UnitPackage::writeZip(const QString& zipPath, QString* error)
{
    QDir().mkpath(QFileInfo(zipPath).absolutePath());
    const QString tmp = zipPath + ".tmp";
    QFile::remove(tmp);
    int zerr = 0;
    zip_t* za = zip_open(tmp.toLocal8Bit().constData(), ZIP_CREATE | ZIP_TRUNCATE, &zerr);
    if (!za) {
        *error = "cannot create " + tmp;
        return false;
    }
    for (const QString& name : files_) {
        const QByteArray path = (work_ + "/" + name).toLocal8Bit();
        // Start 0 and length -1 mean the whole file. libzip reads it when the archive is closed,
        // so the work files must stay in place until then.
        zip_source_t* src = zip_source_file(za, path.constData(), 0, -1);
        const zip_int64_t idx = src ? zip_file_add(za, name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8) : -1;
        // A successful add hands the source over to the archive; after a failed one it is still
        // ours to free. A name listed twice in files_ also ends here, since overwriting is not
        // asked for.
        if (idx < 0) {
            if (src)
                zip_source_free(src);
            *error = "cannot add " + name + " to " + zipPath + ": " + zip_strerror(za);
            // Discarding frees the archive, so the error text has to be taken before it.
            zip_discard(za);
            return false;
        }
        // Sounds, video and the animation are compressed already.
        const bool packed = name.endsWith(".mp3") || name.endsWith(".flv") || name.endsWith(".swf");
        zip_set_file_compression(za, idx, packed ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
        zip_file_set_mtime(za, idx, kEntryTime, 0);
    }
    // The real writing happens here, so a full disk or an unreadable input shows up now. A failed
    // close leaves the archive open, hence the discard.
    if (zip_close(za) != 0) {
        *error = "cannot write " + zipPath + ": " + zip_strerror(za);
        zip_discard(za);
        return false;
    }
    // QFile::rename() does not replace an existing file, so the old package is removed, once the
    // new one is complete.
    QFile::remove(zipPath);
    if (!QFile::rename(tmp, zipPath)) {
        *error = "cannot rename " + tmp;
        return false;
    }
    return true;
}
