/*
 * Scales a native widget tree from device pixels to window pixels, and can be run again at any
 * zoom without rounding errors adding up. applyZoom walks the tree from its root: graphics views
 * take a transform, widgets with a zoomFactor property scale their own content, and other widgets
 * get their style sheet, font, size limits and layouts rewritten. The unscaled values and the last
 * scaled ones are kept as dynamic properties on the objects themselves, so a value changed between
 * two runs is picked up as a new unscaled one. zoomOf reads back the zoom recorded on the way.
 */
#include "platform/native/OverlayZoom.h"

#include <QGraphicsView>
#include <QLayout>
#include <QRegularExpression>
#include <QScrollBar>
#include <QVariant>
#include <QWidget>

#include <cmath>

namespace kp {

namespace {

// Sets a view's zoom factor again once a page has loaded.
class ZoomKeeper : public QObject {
    Q_OBJECT
public:
    // The view is also the parent, so the keeper is deleted with it and view_ cannot outlive its
    // widget.
    explicit ZoomKeeper(QWidget* view) : QObject(view), view_(view) {}
public slots:
    // Looks the zoom up at load time, so a zoom applied after the connection was made still
    // counts.
    void loaded(bool) { view_->setProperty("zoomFactor", zoomOf(view_)); }

private:
    QWidget* view_;
};

// Per object: its own value in device pixels and the value last set from it.
// A current value other than the one set is the object's own new value.
template <class T> T ownValue(QObject* o, const char* name, const T& current)
{
    const QByteArray own = QByteArray("_kpOwn_") + name;
    const QByteArray shown = QByteArray("_kpShown_") + name;
    const QVariant s = o->property(shown.constData());
    // An own font of 20 shown at 0.5 is 10; at 0.75 the current 10 matches the shown value, so 20
    // is scaled to 15, not 10 to 8.
    if (!s.isValid() || s.value<T>() != current) {
        o->setProperty(own.constData(), QVariant::fromValue(current));
        return current;
    }
    return o->property(own.constData()).value<T>();
}

template <class T> void setShown(QObject* o, const char* name, const T& value)
{
    o->setProperty((QByteArray("_kpShown_") + name).constData(), QVariant::fromValue(value));
}

int scaled(int v, double zoom)
{
    // Zero and negative values and Qt's "no maximum" size carry a meaning rather than a length, so
    // they pass through unscaled.
    if (v <= 0 || v >= QWIDGETSIZE_MAX)
        return v;
    return std::max(1, static_cast<int>(std::lround(v * zoom)));
}

QSize scaled(QSize s, double zoom) { return QSize(scaled(s.width(), zoom), scaled(s.height(), zoom)); }

QString scaledSheet(const QString& sheet, double zoom)
{
    static const QRegularExpression px(QStringLiteral("(\\d+(?:\\.\\d+)?)px"));
    QString out;
    qsizetype at = 0;
    for (auto it = px.globalMatch(sheet); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += sheet.mid(at, m.capturedStart() - at);
        const double v = m.captured(1).toDouble();
        // A nonzero length stays at least 1px, so thin borders survive: at 0.3, 1px stays 1px and
        // 10px becomes 3px, while 0px stays 0px.
        out += QString::number(v > 0 ? std::max(1.0, std::round(v * zoom)) : 0.0) + QStringLiteral("px");
        at = m.capturedEnd();
    }
    return out + sheet.mid(at);
}

void zoomLayout(QLayout* layout, double zoom)
{
    const QMargins m = layout->contentsMargins();
    // The QRect only carries four margins in one value: its width and height hold right and
    // bottom.
    const QRect own = ownValue(layout, "margins", QRect(m.left(), m.top(), m.right(), m.bottom()));
    const QRect shown(scaled(own.x(), zoom), scaled(own.y(), zoom), scaled(own.width(), zoom),
                      scaled(own.height(), zoom));
    layout->setContentsMargins(shown.x(), shown.y(), shown.width(), shown.height());
    setShown(layout, "margins", shown);
    const int spacing = ownValue(layout, "spacing", layout->spacing());
    if (spacing >= 0) {
        layout->setSpacing(scaled(spacing, zoom));
        setShown(layout, "spacing", layout->spacing());
    }
    for (int i = 0; i < layout->count(); ++i)
        if (QLayout* inner = layout->itemAt(i)->layout())
            zoomLayout(inner, zoom);
}

void zoomWidget(QWidget* w, double zoom)
{
    // Recorded before the early returns below, so zoomOf also works for views that scale
    // themselves.
    w->setProperty("_kpZoom", zoom);
    if (auto* view = qobject_cast<QGraphicsView*>(w)) {
        view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        view->setTransform(QTransform::fromScale(zoom, zoom));
        // A scene a fraction of a pixel larger than the view scrolls: keep its corner in place.
        view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->minimum());
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->minimum());
        return; // its items draw through the transform
    }
    if (w->metaObject()->indexOfProperty("zoomFactor") >= 0) {
        w->setProperty("zoomFactor", zoom);
        // Runs on each placement, so an existing keeper is looked for first to avoid a second
        // connection.
        if (!w->findChild<ZoomKeeper*>(QString(), Qt::FindDirectChildrenOnly) &&
            w->metaObject()->indexOfSignal("loadFinished(bool)") >= 0)
            QObject::connect(w, SIGNAL(loadFinished(bool)), new ZoomKeeper(w), SLOT(loaded(bool)));
        return; // its page scales itself
    }
    const QString sheet = ownValue(w, "sheet", w->styleSheet());
    if (!sheet.isEmpty()) {
        const QString shown = scaledSheet(sheet, zoom);
        // Setting a sheet makes Qt restyle the widget and its descendants, so an unchanged one is
        // left alone.
        if (shown != w->styleSheet())
            w->setStyleSheet(shown);
        setShown(w, "sheet", shown);
    }
    // A font the widget set itself, in device pixels (one from a style sheet is the sheet's).
    if (w->testAttribute(Qt::WA_SetFont) && w->font().pixelSize() > 0) {
        const int own = ownValue(w, "fontPx", w->font().pixelSize());
        QFont f = w->font();
        f.setPixelSize(scaled(own, zoom));
        if (f != w->font())
            w->setFont(f);
        setShown(w, "fontPx", w->font().pixelSize());
    }
    const QSize min = ownValue(w, "min", w->minimumSize());
    const QSize max = ownValue(w, "max", w->maximumSize());
    w->setMinimumSize(scaled(min, zoom));
    w->setMaximumSize(scaled(max, zoom));
    // Stores what the widget reports, not what was asked for, so an adjustment by Qt isn't taken
    // for a new own value.
    setShown(w, "min", w->minimumSize());
    setShown(w, "max", w->maximumSize());
    if (QLayout* layout = w->layout())
        zoomLayout(layout, zoom);
    for (QObject* child : w->children())
        if (auto* cw = qobject_cast<QWidget*>(child); cw && !cw->isWindow())
            zoomWidget(cw, zoom);
}

} // namespace

void applyZoom(QWidget* root, double zoom)
{
    if (root && zoom > 0)
        zoomWidget(root, zoom);
}

double zoomOf(const QWidget* widget)
{
    // The nearest recorded ancestor decides, so a child added after the last applyZoom gets its
    // parent's zoom.
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (const QVariant z = w->property("_kpZoom"); z.isValid())
            return z.toDouble();
    return 1.0;
}

} // namespace kp

#include "OverlayZoom.moc"
