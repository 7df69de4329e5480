/*
 * Assembles the bar from atlas pictures laid out in design units around its origin, and moves the
 * knob and swaps play for pause on request. A texture that isn't found leaves an empty item, so
 * the public pointers are set either way.
 */
#include "app/view/element/ControlBarMc.h"

#include "app/mobile/framework/util/TextureUtil.h"

#include <QPixmap>

#include <algorithm>

ControlBarMc::ControlBarMc()
{
    part("control-bar-bg", {-320, -460}, false);
    part("control-bar-track", {-280, -450}, false);
    playMc = part("control-bar-play", {0, 0}, true);
    pauseMc = part("control-bar-pause", {0, 0}, true);
    backMc = part("control-bar-back", {260, -400}, true);
    dragMc = part("control-bar-drag", {TRACK_X, TRACK_START}, true);
    showPlaying(false);
}

QGraphicsPixmapItem* ControlBarMc::part(const char* texture, QPointF at, bool centred)
{
    auto* item = new QGraphicsPixmapItem();
    if (kp::TexturePtr t = TextureUtil::getTexture(texture)) {
        item->setPixmap(QPixmap::fromImage(t->toImage()));
        item->setScale(1.0 / t->scale()); // atlas pixels to design units
        item->setTransformationMode(Qt::SmoothTransformation);
        if (centred)
            at -= QPointF(t->width() / 2, t->height() / 2);
    }
    item->setPos(at);
    addToGroup(item);
    return item;
}

void ControlBarMc::setKnobY(double y)
{
    // The stored value is the knob's centre and the item is placed by its top edge: 500 is cut to
    // 425, and a knob 40 units high then sits at 405.
    knobY_ = std::clamp(y, TRACK_START, TRACK_END);
    const double half = dragMc->boundingRect().height() * dragMc->scale() / 2;
    dragMc->setPos(dragMc->pos().x(), knobY_ - half);
}

void ControlBarMc::showPlaying(bool playing)
{
    pauseMc->setVisible(playing);
    playMc->setVisible(!playing);
}
