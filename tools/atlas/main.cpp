// Draws the app's pictures: the two texture atlases (asset/ui.*, asset/animation.*),
// the landing pictures at the application folder's root, the book covers in
// resource/cover/ and, optionally, a contact sheet of the UI textures.
// Usage: keltura-gen-atlas <names.txt> <icon-font.ttf> <app-dir> <catalogue.db> [contact-sheet.png]
#include "AtlasPacker.h"
#include "PictureMaker.h"
#include "TextureList.h"
#include "TexturePainter.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>

#include <pugixml.hpp>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

namespace {

// Pixels per design unit: screens scale the 640-unit design up (1.125 on a
// 720-wide phone), so textures drawn at twice their design size stay sharp.
// The atlas says so in its scale attribute; its textures still measure their
// design sizes.
constexpr int kScale = 2;

// Prints the message on stderr with the tool's prefix and hands back exit code 1, so main can end
// with a plain "return fail(...)". Wrong usage returns 2 instead, which lets a build script tell
// the two apart.
int fail(const QString& message)
{
    std::fprintf(stderr, "keltura-gen-atlas: %s\n", qPrintable(message));
    return 1;
}

// Makes the parent folder first: section() drops the last path part, so "app/asset/ui.png" gives
// "app/asset". The result of mkpath is not looked at, because save() fails anyway when the folder
// is not there. The format is named outright, so the file is PNG whatever its extension says;
// cover names come from the database and may end in anything.
bool savePng(const QImage& img, const QString& path)
{
    QDir().mkpath(path.section('/', 0, -2));
    return img.save(path, "PNG");
}

// Must run after AtlasPacker::pack, since it reads each sprite's placed rectangle, which main
// leaves empty when it builds the sprite. The rectangles are written as they are, not divided by
// kScale.
bool writeAtlasXml(const std::string& imageName, const std::vector<AtlasPacker::Sprite>& sprites, const QString& path)
{
    // Pointers are sorted rather than sprites: the caller's vector stays as it is, no image is
    // copied, and the XML order depends on the names alone.
    std::vector<const AtlasPacker::Sprite*> sorted;
    for (const auto& s : sprites)
        sorted.push_back(&s);
    std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->name < b->name; });
    pugi::xml_document doc;
    auto decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "utf-8";
    auto root = doc.append_child("TextureAtlas");
    root.append_attribute("imagePath") = imageName.c_str();
    root.append_attribute("scale") = kScale;
    for (const auto* s : sorted) {
        auto e = root.append_child("SubTexture");
        e.append_attribute("name") = s->name.c_str();
        e.append_attribute("x") = s->placed.x();
        e.append_attribute("y") = s->placed.y();
        e.append_attribute("width") = s->placed.width();
        e.append_attribute("height") = s->placed.height();
    }
    return doc.save_file(path.toLocal8Bit().constData(), "  ", pugi::format_default, pugi::encoding_utf8);
}

// Lays the sprites out by name in a grid of eight columns, each picture on a checkered square with
// its name and size under it.
QImage contactSheet(const std::vector<AtlasPacker::Sprite>& sprites)
{
    constexpr int kCell = 210, kPicture = 150, kLabel = 26, kColumns = 8;
    std::vector<const AtlasPacker::Sprite*> sorted;
    for (const auto& s : sprites)
        sorted.push_back(&s);
    std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->name < b->name; });
    // Rounds up, so a part-filled row still gets its space: 17 sprites give (17 + 7) / 8 = 3 rows,
    // a sheet of 1680 by 3 * 196 + 20 = 608 pixels.
    const int rows = int(sorted.size() + kColumns - 1) / kColumns;
    QImage sheet(kColumns * kCell, rows * (kPicture + kLabel + 20) + 20, QImage::Format_RGB32);
    sheet.fill(QColor(0x5C6B78));
    QPainter p(&sheet);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    QFont f(TexturePainter::textFamily());
    f.setPixelSize(12);
    p.setFont(f);
    for (size_t i = 0; i < sorted.size(); ++i) {
        const QImage& img = sorted[i]->image;
        const int cx = int(i % kColumns) * kCell + 20;
        const int cy = int(i / kColumns) * (kPicture + kLabel + 20) + 20;
        // Checks show transparency; large pictures are shown reduced.
        const QRect area(cx, cy, kPicture, kPicture);
        for (int y = 0; y < kPicture; y += 10)
            for (int x = 0; x < kPicture; x += 10)
                p.fillRect(cx + x, cy + y, 10, 10, ((x + y) / 10) % 2 ? QColor(0x8896A2) : QColor(0x7A8894));
        // The limit of 1.0 keeps small pictures at their own size. A 300 × 100 image gets min(0.5,
        // 1.5) = 0.5 and is drawn at 150 × 50.
        const qreal k = std::min(1.0, std::min(qreal(kPicture) / img.width(), qreal(kPicture) / img.height()));
        const QSizeF s(img.width() * k, img.height() * k);
        p.drawImage(QRectF(area.center().x() - s.width() / 2 + 0.5, area.center().y() - s.height() / 2 + 0.5, s.width(), s.height()), img);
        p.setPen(Qt::white);
        // The label gives design sizes, hence the division by kScale; the images themselves hold
        // twice as many pixels each way.
        p.drawText(QRect(cx - 25, cy + kPicture + 2, kCell - 10, kLabel), Qt::AlignCenter,
                   QString::fromStdString(sorted[i]->name) + QString("  %1×%2").arg(img.width() / kScale).arg(img.height() / kScale));
    }
    return sheet;
}

// Draws one cover per row of the book table and stops at the first failure. error must be empty on
// entry, because the general message near the end is set only when no closer one has been.
bool makeCovers(const QString& dbPath, const QString& coverDir, QString* error)
{
    sqlite3* db = nullptr;
    // Read-only mode makes a wrong path an error; the default mode would create an empty database
    // there.
    if (sqlite3_open_v2(dbPath.toLocal8Bit().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        *error = "cannot open " + dbPath;
        // SQLite can hand out a handle even when opening fails, and it still has to be closed;
        // closing a null handle does nothing.
        sqlite3_close(db);
        return false;
    }
    sqlite3_stmt* st = nullptr;
    // The left joins keep books that have no matching curriculum or grade, and IFNULL turns those
    // names into empty text. Ordering by id gives each book the same index on every run over the
    // same data.
    const char* sql = "SELECT book.img, book.name, IFNULL(curriculum.name, ''), IFNULL(grade.name, '') FROM book "
                      "LEFT JOIN curriculum ON curriculum.id = book.curriculumId "
                      "LEFT JOIN grade ON grade.id = book.gradeId ORDER BY book.id";
    bool ok = sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK;
    int index = 0;
    while (ok && sqlite3_step(st) == SQLITE_ROW) {
        // Copies the column at once, as SQLite's pointer is good only until the next step or
        // finalize. An SQL NULL becomes an empty string, so a book without a cover name is refused
        // by the check below.
        auto text = [&](int col) { return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, col))); };
        const QString img = text(0);
        // A cover name is a plain file name inside the cover folder.
        if (img.isEmpty() || img.contains('/') || img.startsWith('.')) {
            *error = "book cover name '" + img + "' is not a plain file name";
            ok = false;
            break;
        }
        ok = savePng(PictureMaker::cover(text(2), text(1), text(3), index++), coverDir + "/" + img);
        if (!ok)
            *error = "cannot write " + coverDir + "/" + img;
    }
    // The message has to be fetched here, before finalize and close, while the connection still
    // holds it.
    if (!ok && error->isEmpty())
        *error = QString("cannot read the books of ") + dbPath + ": " + sqlite3_errmsg(db);
    // The statement goes before its connection, since sqlite3_close refuses while one is open.
    // After a failed prepare st is null and finalize does nothing.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return ok;
}

} // namespace

// Runs in a fixed order: check the arguments, draw every listed texture, compare list and painter,
// and only then write atlases, landing pictures, covers and the sheet. A mistake in the list
// therefore stops the run before a file is touched.
int main(int argc, char** argv)
{
    // Fonts and text drawing need the application object. It also takes Qt's own options out of
    // the arguments, so the count is checked afterwards.
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5 && args.size() != 6) {
        std::fprintf(stderr, "usage: keltura-gen-atlas <names.txt> <icon-font.ttf> <app-dir> <catalogue.db> [contact-sheet.png]\n");
        return 2;
    }
    QString error;
    if (!TexturePainter::init(args[2], &error))
        return fail(error);
    std::string listError;
    const auto specs = TextureList::read(args[1].toStdString(), &listError);
    if (specs.empty())
        return fail(QString::fromStdString(listError.empty() ? "the texture list is empty" : listError));

    // Serves two checks: a name listed twice fails at its second insert, and after the loop the
    // set shows which drawn names the list lacks.
    std::set<std::string> listed;
    std::map<std::string, std::vector<AtlasPacker::Sprite>> atlases;
    for (const auto& entry : specs) {
        if (!listed.insert(entry.name).second)
            return fail(QString::fromStdString("texture '" + entry.name + "' is listed twice"));
        QImage img(entry.width * kScale, entry.height * kScale, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        // Lets the painter code work in design units: an entry of 100 × 50 is drawn into 200 × 100
        // pixels.
        p.scale(kScale, kScale);
        const bool known = TexturePainter::paint(entry.name, p, QSizeF(entry.width, entry.height));
        // Drawing has to be finished before the image is shared with the sprite below.
        p.end();
        if (!known)
            return fail(QString::fromStdString("no drawing for texture '" + entry.name + "'"));
        atlases[entry.atlas].push_back({entry.name, img, {}});
    }
    for (const auto& name : TexturePainter::namedTextures())
        if (!listed.count(name))
            return fail(QString::fromStdString("texture '" + name + "' is drawn but not listed"));

    const QString appDir = args[3];
    for (auto& [atlas, sprites] : atlases) {
        AtlasPacker packer;
        // The limit is in pixels, so at kScale 2 an atlas side holds 1024 design units.
        if (!packer.pack(sprites, 2048))
            return fail(QString::fromStdString("the textures of '" + atlas + "' do not fit into 2048 × 2048"));
        const QString base = appDir + "/asset/" + QString::fromStdString(atlas);
        if (!savePng(packer.atlas(), base + ".png") || !writeAtlasXml(atlas + ".png", sprites, base + ".xml"))
            return fail("cannot write " + base + ".png/.xml");
    }

    // These sizes are final pixels; kScale plays no part in them.
    const struct {
        const char* file;
        int width, height;
    } landings[] = {{"Default-Portrait@2x.png", 1280, 1840},
                    {"Default-Portrait.png", 768, 1024},
                    {"Default@2x.png", 640, 960},
                    {"Default-568h@2x.png", 640, 1136}};
    for (const auto& l : landings)
        if (!savePng(PictureMaker::landing(l.width, l.height), appDir + "/" + l.file))
            return fail(QString("cannot write ") + l.file);

    if (!makeCovers(args[4], appDir + "/resource/cover", &error))
        return fail(error);

    // Comes last, so a failure here leaves the other pictures written. If the list names no "ui"
    // atlas, the lookup adds an empty one and the sheet is an empty strip.
    if (args.size() == 6 && !savePng(contactSheet(atlases["ui"]), args[5]))
        return fail("cannot write " + args[5]);
    return 0;
}
