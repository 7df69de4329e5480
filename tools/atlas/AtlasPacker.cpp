#include "AtlasPacker.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr int kPad = 2;

// Shelf placement at a given width; returns the height used, or -1 when a sprite is wider.
int place(std::vector<AtlasPacker::Sprite*>& order, int width)
{
    int x = 0, y = 0, shelf = 0;
    for (auto* s : order) {
        const int w = s->image.width() + 2 * kPad;
        const int h = s->image.height() + 2 * kPad;
        if (w > width)
            return -1;
        if (x + w > width) {
            y += shelf;
            x = 0;
            shelf = 0;
        }
        s->placed = QRect(x + kPad, y + kPad, s->image.width(), s->image.height());
        x += w;
        shelf = std::max(shelf, h);
    }
    return y + shelf;
}

void extrude(QImage& atlas, const QRect& r)
{
    for (int x = r.left(); x <= r.right(); ++x) {
        atlas.setPixel(x, r.top() - 1, atlas.pixel(x, r.top()));
        atlas.setPixel(x, r.bottom() + 1, atlas.pixel(x, r.bottom()));
    }
    for (int y = r.top() - 1; y <= r.bottom() + 1; ++y) {
        atlas.setPixel(r.left() - 1, y, atlas.pixel(r.left(), y));
        atlas.setPixel(r.right() + 1, y, atlas.pixel(r.right(), y));
    }
}

} // namespace

bool AtlasPacker::pack(std::vector<Sprite>& sprites, int maxSide)
{
    std::vector<Sprite*> order;
    for (auto& s : sprites)
        order.push_back(&s);
    // Tallest first, then widest, then by name: a fixed order gives a fixed layout.
    std::sort(order.begin(), order.end(), [](const Sprite* a, const Sprite* b) {
        if (a->image.height() != b->image.height())
            return a->image.height() > b->image.height();
        if (a->image.width() != b->image.width())
            return a->image.width() > b->image.width();
        return a->name < b->name;
    });
    int bestWidth = 0;
    long bestArea = 0;
    for (int width = 256; width <= maxSide; width *= 2) {
        const int height = place(order, width);
        if (height < 0 || height > maxSide)
            continue;
        const long area = long(width) * height;
        if (bestWidth == 0 || area < bestArea) {
            bestWidth = width;
            bestArea = area;
        }
    }
    if (bestWidth == 0)
        return false;
    const int height = place(order, bestWidth);
    atlas_ = QImage(bestWidth, (height + 3) / 4 * 4, QImage::Format_ARGB32_Premultiplied);
    atlas_.fill(Qt::transparent);
    {
        QPainter p(&atlas_);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        for (const auto* s : order)
            p.drawImage(s->placed.topLeft(), s->image);
    }
    for (const auto* s : order)
        extrude(atlas_, s->placed);
    return true;
}
