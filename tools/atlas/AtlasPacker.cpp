/*
 * Packs by trial: pack() sorts the sprites, runs place() as a dry run for each width and rule, and
 * keeps the combination with the least area. place() asks FreeSpace for the open rectangles, rates
 * each fitting pair of sprite and rectangle with score(), and takes the winner's spot out of the
 * free space before the next step. Since each run writes its result into Sprite::placed, the
 * winning combination has to be run once more before the atlas is drawn. extrude() comes last,
 * because it copies pixels that must already be in the atlas.
 */
#include "AtlasPacker.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <limits>
#include <tuple>

namespace {

constexpr int kPad = 1; // the copied edge; neighbours' copies may touch

enum class Rule { BestShortSide, BottomLeft, BestArea };

using Score = std::tuple<long, long, int, int>;

// Lower is better, compared field by field. A free 100 × 50 and a sprite of 30 × 40 leave 70 and
// 10: BestShortSide gives 10, then 70; BestArea gives 5000 - 1200 = 3800, then 10; BottomLeft at y
// 0 gives 40, the sprite's lower edge. The caller passes only rectangles that fit, so no
// difference is negative.
Score score(Rule rule, const QRect& free, int w, int h)
{
    const long dw = free.width() - w, dh = free.height() - h;
    switch (rule) {
    case Rule::BestShortSide: return {std::min(dw, dh), std::max(dw, dh), free.y(), free.x()};
    case Rule::BottomLeft: return {free.y() + h, free.x(), 0, 0};
    case Rule::BestArea: return {long(free.width()) * free.height() - long(w) * h, std::min(dw, dh), free.y(), free.x()};
    }
    return {};
}

// The free space as maximal rectangles that may overlap one another.
class FreeSpace {
public:
    FreeSpace(int width, int height) : rects_{QRect(0, 0, width, height)} {}

    const std::vector<QRect>& rects() const { return rects_; }

    void occupy(const QRect& used)
    {
        std::vector<QRect> next;
        for (const QRect& f : rects_) {
            if (!f.intersects(used)) {
                next.push_back(f);
                continue;
            }
            if (used.left() > f.left())
                next.emplace_back(f.left(), f.top(), used.left() - f.left(), f.height());
            // QRect::right() is the last column inside, hence the + 1: 256 free columns less 34
            // used at the left leave x 34 and width 255 - 33 = 222.
            if (used.right() < f.right())
                next.emplace_back(used.right() + 1, f.top(), f.right() - used.right(), f.height());
            if (used.top() > f.top())
                next.emplace_back(f.left(), f.top(), f.width(), used.top() - f.top());
            if (used.bottom() < f.bottom())
                next.emplace_back(f.left(), used.bottom() + 1, f.width(), f.bottom() - used.bottom());
        }
        // Keep only the maximal ones; of two equal rectangles the first.
        rects_.clear();
        for (size_t i = 0; i < next.size(); ++i) {
            bool inside = false;
            // Without the j < i test two equal rectangles would drop each other and their space
            // would be lost.
            for (size_t j = 0; j < next.size() && !inside; ++j)
                inside = j != i && next[j].contains(next[i]) && (next[j] != next[i] || j < i);
            if (!inside)
                rects_.push_back(next[i]);
        }
    }

private:
    std::vector<QRect> rects_;
};

// Places every sprite into width × height, each step the sprite and spot
// that score best; returns the height used, or -1 when one does not fit.
int place(const std::vector<AtlasPacker::Sprite*>& sprites, int width, int height, Rule rule)
{
    FreeSpace space(width, height);
    std::vector<AtlasPacker::Sprite*> left = sprites;
    int used = 0;
    while (!left.empty()) {
        size_t best = 0;
        QRect spot;
        Score bestScore{std::numeric_limits<long>::max(), 0, 0, 0};
        for (size_t i = 0; i < left.size(); ++i) {
            const int w = left[i]->image.width() + 2 * kPad, h = left[i]->image.height() + 2 * kPad;
            for (const QRect& f : space.rects()) {
                if (f.width() < w || f.height() < h)
                    continue;
                const Score s = score(rule, f, w, h);
                if (s < bestScore) {
                    bestScore = s;
                    best = i;
                    spot = QRect(f.x(), f.y(), w, h);
                }
            }
        }
        // A real spot is at least 2 × 2 through the padding, so null means that no remaining
        // sprite fits anywhere.
        if (spot.isNull())
            return -1;
        space.occupy(spot);
        left[best]->placed = QRect(spot.x() + kPad, spot.y() + kPad, spot.width() - 2 * kPad, spot.height() - 2 * kPad);
        used = std::max(used, spot.bottom() + 1);
        left.erase(left.begin() + long(best));
    }
    return used;
}

void extrude(QImage& atlas, const QRect& r)
{
    for (int x = r.left(); x <= r.right(); ++x) {
        atlas.setPixel(x, r.top() - 1, atlas.pixel(x, r.top()));
        atlas.setPixel(x, r.bottom() + 1, atlas.pixel(x, r.bottom()));
    }
    // Starts one row above and ends one below, so the corners are filled from the rows copied just
    // before.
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
    // Largest first, then by name: ties between equal scores go to the earlier sprite.
    std::sort(order.begin(), order.end(), [](const Sprite* a, const Sprite* b) {
        const long aa = long(a->image.width()) * a->image.height(), ab = long(b->image.width()) * b->image.height();
        return aa != ab ? aa > ab : a->name < b->name;
    });
    long bestArea = 0;
    int bestWidth = 0;
    Rule bestRule = Rule::BestShortSide;
    for (int width = 256; width <= maxSide; width *= 2) {
        for (Rule rule : {Rule::BestShortSide, Rule::BottomLeft, Rule::BestArea}) {
            const int height = place(order, width, maxSide, rule);
            if (height < 0)
                continue;
            const long area = long(width) * height;
            // The strict test keeps the narrower width on a tie: 256 × 1024 stays ahead of 512 ×
            // 512.
            if (bestWidth == 0 || area < bestArea) {
                bestArea = area;
                bestWidth = width;
                bestRule = rule;
            }
        }
    }
    // Reached before atlas_ changes, so the atlas of an earlier call survives a failure, though
    // placed may hold values from the failed runs.
    if (bestWidth == 0)
        return false;
    const int height = place(order, bestWidth, maxSide, bestRule);
    // Rounds up to a multiple of 4, 66 to 68, but never beyond maxSide.
    atlas_ = QImage(bestWidth, std::min(maxSide, (height + 3) / 4 * 4), QImage::Format_ARGB32_Premultiplied);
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
