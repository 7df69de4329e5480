#pragma once
// Draws each named texture of the app's atlases into a painter at its design
// size (a scaled painter gives more pixels): flat shapes in the app's palette
// and glyphs of the Material Icons font.
#include <QColor>
#include <QRectF>
#include <QString>

#include <string>
#include <vector>

class QPainter;

class TexturePainter {
public:
    // Loads the icon font; false with error set when the file is missing or
    // lacks a glyph the textures use.
    static bool init(const QString& iconFontPath, QString* error);

    // Draws the texture called name filling size; false for a name it does not know.
    static bool paint(const std::string& name, QPainter& p, const QSizeF& size);

    // The names drawn by their own painter (frame sequences are drawn by prefix).
    static std::vector<std::string> namedTextures();

    // Helpers shared with the other pictures of the generator.
    static void glyph(QPainter& p, const QRectF& r, char16_t code, const QColor& color, qreal px, qreal turnDegrees = 0);
    static QString textFamily();
};
