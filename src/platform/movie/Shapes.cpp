// Edge records to paths. Each edge names the fill on its left (fill0) and on
// its right (fill1); a fill's outline is every edge with that fill on either
// side, turned so the fill lies to the right, then chained end to start into
// closed contours. Lines are the edges in record order.
#include "platform/movie/Movie.h"

#include <algorithm>

namespace kp::movie {

// The comparison is exact, so a transform that is merely close to neutral still counts as one to
// apply.
bool ColorTransform::isIdentity() const
{
    for (int i = 0; i < 4; ++i)
        if (mul[i] != 1 || add[i] != 0)
            return false;
    return true;
}

QColor ColorTransform::apply(const QColor& c) const
{
    // Adding 0.5 before the cut to int rounds, and clamping comes last: 200 with factor 0.5 and 10
    // added gives 110.5, so 110; 255 with 40 added is held at 255.
    auto ch = [&](int v, int i) { return std::clamp(int(v * mul[i] + add[i] + 0.5), 0, 255); };
    return QColor(ch(c.red(), 0), ch(c.green(), 1), ch(c.blue(), 2), ch(c.alpha(), 3));
}

// Gives one transform equal to `inner` followed by this one, without clamping in between. With
// this at factor 0.5 plus 10 and inner at factor 2 plus 20, the result is factor 1 plus 20: 100
// becomes 220, then 120, and directly 120.
ColorTransform ColorTransform::after(const ColorTransform& inner) const
{
    ColorTransform out;
    for (int i = 0; i < 4; ++i) {
        out.mul[i] = mul[i] * inner.mul[i];
        out.add[i] = inner.add[i] * mul[i] + add[i];
    }
    return out;
}

namespace {

// An edge with a direction of travel. It points into the layer's edge list, which must neither
// grow nor go away while it is in use. Reversing swaps the ends; a curve's control point serves
// both ways.
struct Directed {
    const Edge* e;
    bool reversed;
    std::int64_t from() const { return reversed ? key(e->x1, e->y1) : key(e->x0, e->y0); }
    std::int64_t to() const { return reversed ? key(e->x0, e->y0) : key(e->x1, e->y1); }
    // Packs a point into one number, x in the high half. y goes through unsigned so that a
    // negative one does not spread its sign over x: (1, -1) gives 0x1ffffffff.
    static std::int64_t key(int x, int y) { return (std::int64_t(x) << 32) ^ std::uint32_t(y); }
    void addTo(QPainterPath& p) const
    {
        QPointF end = reversed ? QPointF(e->x0, e->y0) : QPointF(e->x1, e->y1);
        if (e->curve)
            p.quadTo(QPointF(e->cx, e->cy), end);
        else
            p.lineTo(end);
    }
    QPointF start() const { return reversed ? QPointF(e->x1, e->y1) : QPointF(e->x0, e->y0); }
};

// Starts a contour at the first unused edge and follows matching end points until it is back at
// the origin or no unused edge starts there. closeSubpath then closes a contour that stayed open
// with a straight line.
QPainterPath chain(const std::vector<Directed>& edges)
{
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.reserve(int(std::min<std::size_t>(edges.size() * 2, 1u << 24)));
    // Edges sorted by where they start, in record order within one start point; `next`
    // is, per start point, the first edge there that may still be unused.
    const std::size_t n = edges.size();
    std::vector<std::pair<std::int64_t, std::uint32_t>> byStart(n);
    for (std::size_t i = 0; i < n; ++i)
        byStart[i] = {edges[i].from(), std::uint32_t(i)};
    std::sort(byStart.begin(), byStart.end());
    std::vector<std::uint32_t> next(n);
    for (std::size_t i = 0; i < n; ++i)
        next[i] = std::uint32_t(i);
    std::vector<bool> used(n, false);
    // Gives the index of an unused edge starting at the point, or n if there is none. The cursor
    // sits in the slot of the point's first edge and never moves back, so many edges meeting at
    // one point are not scanned again and again. `used` is still tested because an edge that
    // opened a contour was not taken through here.
    auto take = [&](std::int64_t at) -> std::size_t {
        auto it = std::lower_bound(byStart.begin(), byStart.end(), std::pair<std::int64_t, std::uint32_t>(at, 0));
        if (it == byStart.end() || it->first != at)
            return n;
        std::uint32_t& cursor = next[std::size_t(it - byStart.begin())];
        while (cursor < n && byStart[cursor].first == at) {
            const std::size_t i = byStart[cursor].second;
            ++cursor;
            if (!used[i])
                return i;
        }
        return n;
    };
    for (std::size_t i = 0; i < n; ++i) {
        if (used[i])
            continue;
        used[i] = true;
        std::int64_t origin = edges[i].from();
        path.moveTo(edges[i].start());
        edges[i].addTo(path);
        std::int64_t at = edges[i].to();
        while (at != origin) {
            const std::size_t k = take(at);
            if (k == n)
                break;
            used[k] = true;
            edges[k].addTo(path);
            at = edges[k].to();
        }
        path.closeSubpath();
    }
    return path;
}

} // namespace

QPainterPath flattened(const QPainterPath& path)
{
    // Qt flattens within half a unit; at an eighth of the size that is 4 twips.
    constexpr double k = 8;
    QPainterPath out;
    out.setFillRule(path.fillRule());
    const QTransform up = QTransform::fromScale(k, k);
    for (const QPolygonF& poly : path.toSubpathPolygons(QTransform::fromScale(1 / k, 1 / k)))
        out.addPolygon(up.map(poly));
    return out;
}

// Parts come out in painting order: layer by layer, and within a layer the fills before the lines.
// Fills and lines without edges make no part.
BuiltShape buildPaths(const std::vector<ShapeLayer>& layers)
{
    BuiltShape out;
    out.fillOutline.setFillRule(Qt::WindingFill);
    for (std::size_t li = 0; li < layers.size(); ++li) {
        const ShapeLayer& layer = layers[li];
        const int fills = int(layer.fills.size()), lines = int(layer.lines.size());
        std::vector<std::vector<Directed>> perFill(static_cast<std::size_t>(fills));
        std::vector<QPainterPath> perLine(static_cast<std::size_t>(lines));
        // A position no edge can start at, so the first edge of each line style begins with a
        // moveTo; later ones do so where the line breaks off.
        std::vector<QPointF> penAt(static_cast<std::size_t>(lines), QPointF(1e18, 1e18));
        for (const Edge& e : layer.edges) {
            // An edge with the same fill on both sides lies inside that fill and bounds nothing,
            // but it may still carry a line.
            if (e.fill0 != e.fill1) {
                // Style numbers count from 1 and 0 means none; a number past the list is ignored.
                // The right-hand fill takes the edge as it runs, the left-hand one takes it
                // reversed.
                if (e.fill1 > 0 && e.fill1 <= fills)
                    perFill[std::size_t(e.fill1 - 1)].push_back({&e, false});
                if (e.fill0 > 0 && e.fill0 <= fills)
                    perFill[std::size_t(e.fill0 - 1)].push_back({&e, true});
            }
            if (e.line > 0 && e.line <= lines) {
                QPainterPath& p = perLine[std::size_t(e.line - 1)];
                QPointF start(e.x0, e.y0);
                if (penAt[std::size_t(e.line - 1)] != start)
                    p.moveTo(start);
                Directed{&e, false}.addTo(p);
                penAt[std::size_t(e.line - 1)] = QPointF(e.x1, e.y1);
            }
        }
        for (int s = 0; s < fills; ++s) {
            if (perFill[std::size_t(s)].empty())
                continue;
            DrawPart part;
            part.style = s;
            part.layer = int(li);
            part.path = chain(perFill[std::size_t(s)]);
            // The part keeps its odd-even path for painting; the copy goes into the shape's joint
            // outline, which serves masks and font glyphs.
            QPainterPath wind = part.path;
            wind.setFillRule(Qt::WindingFill);
            out.fillOutline.addPath(wind);
            out.parts.push_back(std::move(part));
        }
        for (int s = 0; s < lines; ++s) {
            if (perLine[std::size_t(s)].isEmpty())
                continue;
            DrawPart part;
            part.isLine = true;
            part.style = s;
            part.layer = int(li);
            part.path = std::move(perLine[std::size_t(s)]);
            out.parts.push_back(std::move(part));
        }
    }
    return out;
}

} // namespace kp::movie
