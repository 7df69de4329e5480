/*
 * Walks a display tree, giving each object its transform, blend mode and accumulated alpha before
 * render(). Transform and blend mode are put back after each object, so siblings do not affect one
 * another.
 */
#include "platform/display/Painter.h"

#include "platform/display/DisplayObject.h"

#include <QPainter>

namespace kp {

namespace {
QPainter::CompositionMode compositionFor(BlendMode m)
{
    switch (m) {
    case BlendMode::ADD: return QPainter::CompositionMode_Plus;
    case BlendMode::MULTIPLY: return QPainter::CompositionMode_Multiply;
    case BlendMode::SCREEN: return QPainter::CompositionMode_Screen;
    case BlendMode::ERASE: return QPainter::CompositionMode_DestinationOut;
    default: return QPainter::CompositionMode_SourceOver;
    }
}
} // namespace

void Painter::drawObject(DisplayObject& obj, double parentAlpha)
{
    if (!obj.hasVisibleArea())
        return;
    const QTransform saved = p_.worldTransform();
    // Qt applies the left matrix first: a point goes from the object's space to its parent's, then
    // on to the device.
    p_.setWorldTransform(obj.transformationMatrix() * saved);
    const BlendMode savedBlend = blend_;
    BlendMode own = obj.blendMode();
    // AUTO inherits the mode in effect. blend_ must be set before render(), because opacityFor()
    // reads it.
    if (own != BlendMode::AUTO && own != blend_) {
        blend_ = own;
        p_.setCompositionMode(compositionFor(own));
    }
    obj.render(*this, parentAlpha * obj.alpha());
    if (blend_ != savedBlend) {
        blend_ = savedBlend;
        p_.setCompositionMode(compositionFor(savedBlend));
    }
    p_.setWorldTransform(saved);
}

void Painter::drawTree(DisplayObject& obj, const QTransform& base)
{
    p_.setWorldTransform(base);
    drawObject(obj, 1.0);
}

} // namespace kp
