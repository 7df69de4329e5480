/*
 * Writes pixels followed by a trailer, and decodes by reading the trailer first, since only it
 * tells how the pixel bytes divide into rows. The Base64 versions wrap the byte-array ones and
 * pass on their exceptions.
 */
#include "app/mobile/framework/util/BitmapEncoder.h"

#include "app/mobile/framework/util/Base64.h"

#include <QtEndian>

#include <stdexcept>

BitmapEncoder::BitmapEncoder()
{
    throw std::logic_error("BitmapEncoder是静态类，不能实例化！");
}

QByteArray BitmapEncoder::encodeToByteArray(const QImage& data)
{
    if (data.isNull())
        throw std::invalid_argument("$data参数不能为空!");
    // Brings any source format to one 32-bit value per pixel, which the QRgb row pointer below
    // relies on.
    const QImage img = data.convertToFormat(QImage::Format_ARGB32);
    const int w = img.width();
    const int h = img.height();
    QByteArray out;
    // Width is widened first so the product is not computed in int. A 2 by 3 picture takes 2 * 3 *
    // 4 + 5 = 29 bytes.
    out.resize(static_cast<qsizetype>(w) * h * 4 + 5);
    uchar* p = reinterpret_cast<uchar*>(out.data());
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < w; ++x, p += 4)
            qToBigEndian<quint32>(row[x], p);
    }
    // The loop has left p just past the last pixel, where the trailer starts.
    qToBigEndian<qint16>(static_cast<qint16>(w), p);
    qToBigEndian<qint16>(static_cast<qint16>(h), p + 2);
    // Asks the original picture, because the converted copy has an alpha channel in every case.
    p[4] = data.hasAlphaChannel() ? 1 : 0;
    return out;
}

std::string BitmapEncoder::encodeToBase64(const QImage& data)
{
    return Base64::encodeFromByteArray(encodeToByteArray(data));
}

QImage BitmapEncoder::decodeFromByteArray(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        throw std::invalid_argument("$bytes参数不能为空!");
    if (bytes.size() < 6)
        throw std::invalid_argument("$bytes参数为无效值!");
    const auto* end = reinterpret_cast<const uchar*>(bytes.constData()) + bytes.size();
    // Offsets count back from the end: in 29 bytes the width is at 24, the height at 26 and the
    // flag at 28.
    const bool transparent = end[-1] == 1;
    const int h = qFromBigEndian<qint16>(end - 3);
    const int w = qFromBigEndian<qint16>(end - 5);
    // A size the pixel bytes cannot fill is a damaged buffer, not a picture.
    if (w <= 0 || h <= 0 || static_cast<qsizetype>(w) * h * 4 > bytes.size() - 5)
        throw std::invalid_argument("$bytes参数为无效值!");
    QImage img(w, h, transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    img.fill(0);
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x, p += 4) {
            const quint32 v = qFromBigEndian<quint32>(p);
            // Without transparency the stored alpha is overridden to opaque: 0x00123456 becomes
            // 0xFF123456.
            row[x] = transparent ? v : (v | 0xFF000000u);
        }
    }
    return img;
}

QImage BitmapEncoder::decodeFromBase64(const std::string& data)
{
    return decodeFromByteArray(Base64::decodeToByteArray(data));
}
