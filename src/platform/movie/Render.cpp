/*
 * Paints a player's current picture with QPainter. drawStage fills the background, confines
 * painting to the stage and builds one base transform from stage twips to the device; Renderer
 * then walks the display lists, composing matrices and colour transforms on the way down. Matrices
 * stay in stage twips during the walk, and the base is appended where something is painted.
 * Painting also writes shared state: flattened outlines are kept on the movie's draw parts and
 * their bytes are counted in preparedBytes, while morph shapes and tinted bitmaps come from caches
 * in the Player.
 */
#include "platform/movie/Render.h"

#include "platform/movie/Player.h"

#include <QFont>
#include <QPainter>
#include <QPainterPathStroker>
#include <QTextDocumentFragment>

#include <cmath>

namespace kp::movie {

namespace {

// Lives for one drawStage call and holds references to the painter and player. setBase has to run
// before clip, because base_ starts as the identity and would leave twips unscaled.
class Renderer {
public:
    Renderer(QPainter& p, Player& player) : p_(p), player_(player), movie_(*player.movie) {}

    // Paints one display list; sprites come back here through draw with nesting raised by one, so
    // the depth test ends the recursion. Closing masks by comparing depths relies on the list
    // arriving in rising depth order.
    void clip(const Clip& c, const QTransform& m, const ColorTransform& cx, int nesting)
    {
        if (nesting > Limits::maxCloneDepth)
            return;
        // Each entry stands for one p_.save(), so a pop goes with a restore. A mask at depth 3
        // with clipDepth 7 covers depths 4 to 7, and reaching depth 8 lifts it.
        std::vector<int> masks; // clip depths now in force
        for (const auto& [depth, inst] : c.displayList()) {
            while (!masks.empty() && depth > masks.back()) {
                p_.restore();
                masks.pop_back();
            }
            // Qt applies the left factor first: the instance's own placement, then that of its
            // parents.
            const QTransform im = inst.matrix * m;
            if (inst.clipDepth > 0) {
                QPainterPath area;
                // With winding fill, overlapping pieces of a mask join; odd-even would cut holes
                // where they overlap.
                area.setFillRule(Qt::WindingFill);
                outline(inst, im, area, nesting);
                p_.save();
                // The area is already in stage twips, so just the base may apply while the clip is
                // set. The clip then stays put when later calls change the transform.
                p_.setTransform(base_);
                p_.setClipPath(area, Qt::IntersectClip);
                masks.push_back(inst.clipDepth);
                continue;
            }
            draw(inst, im, inst.color.isIdentity() ? cx : cx.after(inst.color), nesting);
        }
        // Masks still open at the end of the list are lifted here; otherwise they would go on
        // clipping the parent's later siblings.
        while (!masks.empty()) {
            p_.restore();
            masks.pop_back();
        }
    }

    void setBase(const QTransform& t) { base_ = t; }

private:
    QPainter& p_;
    Player& player_;
    const Movie& movie_;
    QTransform base_;

    // Holds the latest path that was not cached. The reference keep returns to it is good until
    // the next call of keep.
    QPainterPath scratch_;

    // Mean scale of a transform, from the area factor: stretching by 2 across and 8 down gives
    // sqrt(16) = 4.
    static double scaleOf(const QTransform& t) { return std::sqrt(std::abs(t.determinant())); }

    // Keeps a part's drawn form while the movie's drawing caches have room (a morph's forms
    // go with the player's cache of its ratios); past that it is made again on each draw.
    const QPainterPath& keep(const DrawPart& part, QPainterPath made, bool counted)
    {
        const std::int64_t bytes = std::int64_t(made.elementCount()) * std::int64_t(sizeof(QPainterPath::Element));
        if (counted && movie_.preparedBytes + bytes > Budget::maxPreparedBytes) {
            scratch_ = std::move(made);
            return scratch_;
        }
        if (counted)
            movie_.preparedBytes += bytes;
        part.drawn = std::move(made);
        part.prepared = true;
        return part.drawn;
    }

    // The filled area of an instance in stage twips (masks).
    void outline(const Instance& inst, const QTransform& im, QPainterPath& out, int nesting)
    {
        // Adds an instance's area to `out`, descending into sprites with their matrices composed.
        // Masks inside a sprite (clipDepth not 0) add no area of their own, and kinds without a
        // case here add nothing.
        const Character* c = movie_.character(inst.characterId);
        if (!c)
            return;
        switch (c->kind) {
        case Character::ShapeKind: out.addPath(im.map(c->shape->built.fillOutline)); break;
        case Character::MorphKind:
            out.addPath(im.map(player_.morphAt(inst.characterId, *c->morph, inst.ratio).built.fillOutline));
            break;
        case Character::TextKind: {
            const Text& t = *c->text;
            for (const TextRun& run : t.runs) {
                const Character* f = movie_.character(run.fontId);
                if (!f || !f->font)
                    continue;
                const double s = run.height / f->font->emSquare;
                for (const TextGlyph& g : run.glyphs)
                    if (g.index >= 0 && g.index < int(f->font->glyphs.size()))
                        out.addPath((QTransform(s, 0, 0, s, g.x, run.y) * t.matrix * im)
                                        .map(f->font->glyphs[std::size_t(g.index)].path));
            }
            break;
        }
        case Character::SpriteKind:
            if (inst.clip && nesting < Limits::maxCloneDepth)
                for (const auto& [d, child] : inst.clip->displayList())
                    if (child.clipDepth == 0)
                        outline(child, child.matrix * im, out, nesting + 1);
            break;
        default: break;
        }
    }

    // Makes the brush for a fill under a colour transform. `*bitmap` is set for a bitmap fill that
    // was found and is null otherwise; it points at the player's tinted image, which this class
    // does not own.
    QBrush brushFor(const FillStyle& f, const ColorTransform& cx, const QImage** bitmap)
    {
        *bitmap = nullptr;
        switch (f.type) {
        case FillStyle::Solid: return QBrush(cx.apply(f.color));
        case FillStyle::Linear:
        case FillStyle::Radial:
        case FillStyle::Focal: {
            QGradientStops stops = f.stops;
            for (auto& s : stops)
                s.second = cx.apply(s.second);
            // The linear and radial classes add no data to QGradient, so assigning them to the
            // base loses nothing. The gradient spans -16384 to 16384 in its own space and f.matrix
            // carries it into the shape; a focal value of 0.5 puts the focus at x = 8192.
            QGradient g;
            if (f.type == FillStyle::Linear)
                g = QLinearGradient(-16384, 0, 16384, 0);
            else if (f.type == FillStyle::Radial)
                g = QRadialGradient(QPointF(0, 0), 16384);
            else
                g = QRadialGradient(QPointF(0, 0), 16384, QPointF(f.focal * 16384, 0));
            g.setStops(stops);
            g.setSpread(f.spread == 1 ? QGradient::ReflectSpread
                                      : f.spread == 2 ? QGradient::RepeatSpread : QGradient::PadSpread);
            QBrush b(g);
            b.setTransform(f.matrix);
            return b;
        }
        case FillStyle::Bitmap: {
            const Character* c = movie_.character(f.bitmapId);
            if (!c || !c->bitmap)
                return QBrush(Qt::NoBrush); // a missing bitmap draws nothing
            *bitmap = &player_.tinted(f.bitmapId, c->bitmap->image, cx);
            QBrush b(**bitmap);
            b.setTransform(f.matrix);
            return b;
        }
        }
        return QBrush(Qt::NoBrush);
    }

    void fill(const QPainterPath& path, const FillStyle& f, const ColorTransform& cx, const QTransform& t)
    {
        const QImage* bitmap = nullptr;
        QBrush b = brushFor(f, cx, &bitmap);
        if (b.style() == Qt::NoBrush)
            return;
        if (bitmap) {
            p_.setRenderHint(QPainter::SmoothPixmapTransform, f.smooth);
            if (!f.repeat) {
                // Clipped: the picture once, inside the path.
                p_.save();
                // The clip is set while the painter still has the shape's transform, since the
                // path is in that space; only then does the picture's own matrix take over. The
                // restore brings back both for the parts that follow.
                p_.setClipPath(path, Qt::IntersectClip);
                p_.setTransform(f.matrix * t);
                p_.drawImage(QPointF(0, 0), *bitmap);
                p_.restore();
                return;
            }
        }
        p_.fillPath(path, b);
    }

    // `layers` and `built` must belong together, because part.layer and part.style index them
    // unchecked. `t` is the full transform to the device, unlike in text and editText, which
    // append the base themselves.
    void shape(const std::vector<ShapeLayer>& layers, const BuiltShape& built, const QTransform& t,
               const ColorTransform& cx, bool counted)
    {
        p_.setTransform(t);
        const double scale = scaleOf(t);
        for (const DrawPart& part : built.parts) {
            const ShapeLayer& layer = layers[std::size_t(part.layer)];
            if (!part.isLine) {
                fill(part.prepared ? part.drawn : keep(part, flattened(part.path), counted),
                     layer.fills[std::size_t(part.style)], cx, t);
                continue;
            }
            const LineStyle& l = layer.lines[std::size_t(part.style)];
            if (!std::isfinite(scale) || scale <= 0)
                continue;
            QPen pen;
            if (l.hasFill) {
                const QImage* bitmap = nullptr;
                pen.setBrush(brushFor(l.fill, cx, &bitmap));
            } else {
                pen.setColor(cx.apply(l.color));
            }
            // Width is judged on the device: at a scale of 0.05 a line of 10 twips is 0.5 and
            // becomes a hairline, while one of 20 twips is 1.0 and is stroked in full. Hairlines
            // use the raw path and leave nothing in the cache.
            if (l.width * scale < 1.0) {
                pen.setCosmetic(true); // hairline: one device pixel, as thin lines show
                pen.setWidthF(1.0);
                p_.strokePath(part.path, pen);
                continue;
            }
            // The stroke outline is made in the shape's own twips, so a kept one serves under
            // other transforms; the brush is made anew because the colour transform may differ.
            if (part.prepared) {
                p_.fillPath(part.drawn, pen.brush());
                continue;
            }
            QPainterPathStroker stroker;
            stroker.setWidth(l.width);
            stroker.setCapStyle(l.cap);
            // Past the miter limit the SVG join falls back to a bevel, where Qt's plain miter join
            // would be cut off at the limit.
            stroker.setJoinStyle(l.join == Qt::MiterJoin ? Qt::SvgMiterJoin : l.join);
            stroker.setMiterLimit(l.miterLimit);
            stroker.setCurveThreshold(4); // twips
            QPainterPath outline = stroker.createStroke(part.path);
            outline.setFillRule(Qt::WindingFill);
            p_.fillPath(keep(part, flattened(outline), counted), pen.brush());
        }
    }

    void text(const Text& t, const QTransform& im, const ColorTransform& cx)
    {
        const QTransform tm = t.matrix * im * base_;
        for (const TextRun& run : t.runs) {
            const Character* f = movie_.character(run.fontId);
            if (!f || !f->font)
                continue;
            const double s = run.height / f->font->emSquare;
            const QColor color = cx.apply(run.color);
            for (const TextGlyph& g : run.glyphs) {
                if (g.index < 0 || g.index >= int(f->font->glyphs.size()))
                    continue;
                // Read left to right: scale the em square to the run's height, move to the glyph's
                // place on the line, then apply the text's matrix, the instance and the base.
                p_.setTransform(QTransform(s, 0, 0, s, g.x, run.y) * tm);
                p_.fillPath(f->font->glyphs[std::size_t(g.index)].path, color);
            }
        }
    }

    void editText(const EditText& e, const QTransform& im, const ColorTransform& cx)
    {
        p_.setTransform(im * base_);
        QString s = e.html ? QTextDocumentFragment::fromHtml(e.text).toPlainText() : e.text;
        QFont font;
        if (const Character* f = movie_.character(e.fontId); f && f->font) {
            if (!f->font->name.empty())
                font.setFamily(QString::fromStdString(f->font->name));
            font.setBold(f->font->bold);
            font.setItalic(f->font->italic);
        }
        // The size is in twips because the base transform scales it: 240 becomes 12 stage pixels.
        // Qt rejects a pixel size of 0, hence the lower bound.
        font.setPixelSize(std::max(1, int(e.height)));
        p_.setFont(font);
        p_.setPen(cx.apply(e.color));
        int flags = e.align == 1 ? Qt::AlignRight : e.align == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
        if (e.wordWrap)
            flags |= Qt::TextWordWrap;
        QRectF r = e.bounds.adjusted(e.leftMargin + e.indent, 40, -e.rightMargin, 0);
        p_.drawText(r, flags | Qt::AlignTop, s);
        if (e.border) {
            // Width 0 makes a cosmetic pen, one device pixel wide at any scale.
            p_.setPen(QPen(Qt::black, 0));
            p_.drawRect(e.bounds);
        }
    }

    void draw(const Instance& inst, const QTransform& im, const ColorTransform& cx, int nesting)
    {
        const Character* c = movie_.character(inst.characterId);
        // If even full alpha ends at 0 or below, the instance is skipped, a sprite with its whole
        // subtree. A factor of 0.5 with -128 added gives 127.5 - 128 = -0.5.
        if (!c || cx.mul[3] * 255 + cx.add[3] <= 0)
            return;
        switch (c->kind) {
        case Character::ShapeKind: shape(c->shape->layers, c->shape->built, im * base_, cx, true); break;
        case Character::MorphKind: {
            const auto& m = player_.morphAt(inst.characterId, *c->morph, inst.ratio);
            shape(m.layers, m.built, im * base_, cx, false);
            break;
        }
        case Character::SpriteKind:
            if (inst.clip)
                clip(*inst.clip, im, cx, nesting + 1);
            break;
        case Character::TextKind: text(*c->text, im, cx); break;
        case Character::EditTextKind: editText(*c->editText, im, cx); break;
        default: break;
        }
    }
};

} // namespace

void drawStage(QPainter& painter, Player& player)
{
    const Movie& movie = *player.movie;
    painter.save();
    // There are 20 twips to a pixel, so a stage 11000 twips wide is 550 pixels.
    const QRectF px(0, 0, movie.stage.width() / 20.0, movie.stage.height() / 20.0);
    painter.fillRect(px, movie.background);
    // A turned clip rectangle makes Qt clip every fill through a mask; a quarter turn
    // keeps it a device rectangle, so it is set as one.
    const QTransform world = painter.worldTransform();
    const QPolygonF corners = world.map(QPolygonF(px));
    const QRectF device = corners.boundingRect();
    // In each row of the matrix one factor must be zero, as at 0, 90, 180 or 270 degrees; the
    // tolerance takes up the rounding of sines and cosines. At 45 degrees the product is 0.5 and
    // the other branch runs.
    const bool square = world.isAffine() && std::abs(world.m11() * world.m12()) < 1e-9 &&
                        std::abs(world.m21() * world.m22()) < 1e-9;
    if (square) {
        painter.setWorldTransform(QTransform());
        painter.setClipRect(device, Qt::IntersectClip);
        painter.setWorldTransform(world);
    } else {
        painter.setClipRect(px, Qt::IntersectClip);
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Renderer replaces the painter's transform outright, so the caller's transform has to be part
    // of the base.
    QTransform base = QTransform::fromScale(0.05, 0.05) * painter.worldTransform();
    // Put in front, this runs first and moves the stage's top left corner to the origin before the
    // twips are scaled.
    base = QTransform::fromTranslate(-movie.stage.left(), -movie.stage.top()) * base;
    if (player.root) {
        Renderer r(painter, player);
        r.setBase(base);
        r.clip(*player.root, QTransform(), ColorTransform{}, 0);
    }
    painter.restore();
}

} // namespace kp::movie
