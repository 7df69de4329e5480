/*
 * Fixes the exact text and bytes the two encoders produce, and the errors their decoders raise for
 * bad input. A raw bitmap is its pixels row by row, followed by five bytes with width, height and
 * an alpha flag; the Base64 form wraps these bytes.
 */
#include "app/mobile/framework/util/Base64.h"
#include "app/mobile/framework/util/BitmapEncoder.h"

#include <gtest/gtest.h>

TEST(Base64, StandardAlphabetWithPadding)
{
    EXPECT_EQ(Base64::encode("Man"), "TWFu");
    EXPECT_EQ(Base64::encode("Ma"), "TWE=");
    // The character is E7 8F AD in UTF-8, three bytes that need no padding and whose third sextet,
    // 62, gives the "+".
    EXPECT_EQ(Base64::encode("班"), "54+t");
    EXPECT_EQ(Base64::decode("54+t"), "班");
    EXPECT_EQ(Base64::decodeToByteArray("TQ=="), QByteArray("M"));
    EXPECT_THROW(Base64::decode("TW*u"), std::invalid_argument);
    try {
        Base64 b;
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Base64 class is static container only");
    }
}

TEST(BitmapEncoder, RawFormatLayoutAndRoundTrip)
{
    QImage img(3, 2, QImage::Format_ARGB32);
    img.fill(0);
    img.setPixel(0, 0, 0x80112233);
    img.setPixel(2, 1, 0xFFABCDEF);
    const QByteArray raw = BitmapEncoder::encodeToByteArray(img);
    ASSERT_EQ(raw.size(), 3 * 2 * 4 + 5);
    EXPECT_EQ(raw.left(4), QByteArray("\x80\x11\x22\x33", 4));        // big-endian ARGB
    // Pixel (2, 1) is number 1 * 3 + 2 = 5, so it starts at byte 5 * 4 = 20.
    EXPECT_EQ(raw.mid(20, 4), QByteArray("\xFF\xAB\xCD\xEF", 4));     // last pixel
    EXPECT_EQ(raw.right(5), QByteArray("\x00\x03\x00\x02\x01", 5));   // width, height, alpha
    const QImage back = BitmapEncoder::decodeFromBase64(BitmapEncoder::encodeToBase64(img));
    EXPECT_EQ(back.size(), QSize(3, 2));
    EXPECT_EQ(back.pixel(0, 0), 0x80112233u);
    EXPECT_EQ(back.pixel(2, 1), 0xFFABCDEFu);

    auto message = [](const QByteArray& b) {
        try {
            BitmapEncoder::decodeFromByteArray(b);
        } catch (const std::invalid_argument& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message(QByteArray()), "$bytes参数不能为空!");
    // The five bytes claim a 1 x 1 image, but the four bytes of its pixel are absent.
    EXPECT_EQ(message(QByteArray("\0\1\0\1\0", 5)), "$bytes参数为无效值!");
    EXPECT_EQ(message(QByteArray("\0\0\0\0" "\0\x09\0\x09\0", 9)), "$bytes参数为无效值!"); // 9 x 9 in 4 bytes
    EXPECT_THROW(BitmapEncoder::encodeToByteArray(QImage()), std::invalid_argument);
}
