#pragma once
// A raw pixel format: every pixel row by row from the top left as a big-endian 32-bit
// ARGB value, then a 5-byte trailer (width and height as big-endian signed 16-bit
// integers, 1 byte: 1 with transparency, 0 without). A static class.
#include <QByteArray>
#include <QImage>

#include <string>

class BitmapEncoder {
public:
    BitmapEncoder(); // throws std::logic_error("BitmapEncoder是静态类，不能实例化！")

    // Throws std::invalid_argument("$data参数不能为空!") for a null picture.
    static QByteArray encodeToByteArray(const QImage& data);
    static std::string encodeToBase64(const QImage& data);
    // Throws "$bytes参数不能为空!" for no bytes and "$bytes参数为无效值!" for fewer than
    // 6 bytes or a size the bytes cannot hold.
    static QImage decodeFromByteArray(const QByteArray& bytes);
    static QImage decodeFromBase64(const std::string& data);
};
