#pragma once
// Draws a display tree with QPainter. Each object is drawn in its own space:
// the painter sets the object's matrix on top of its parent's before calling
// render(), and tracks the inherited blend mode.
#include "platform/display/BlendMode.h"

class QPainter;
class QTransform;

namespace kp {

class DisplayObject;

class Painter {
public:
    explicit Painter(QPainter& p) : p_(p) {}

    QPainter& qpainter() { return p_; }

    // Draws obj (with its own matrix and alpha) under the current transform.
    void drawObject(DisplayObject& obj, double parentAlpha);
    // Draws obj as the top of a tree, with `base` as the matrix of obj's parent space.
    void drawTree(DisplayObject& obj, const QTransform& base);

    // The blend mode in effect; NONE means opaque drawing.
    BlendMode blendMode() const { return blend_; }
    // The opacity to paint with for an object's accumulated alpha.
    double opacityFor(double alpha) const { return blend_ == BlendMode::NONE ? 1.0 : alpha; }

    // Leaves count their QPainter draw calls (benchmarks read it).
    void countDraw(int n = 1) { draws_ += n; }
    int drawCount() const { return draws_; }

private:
    QPainter& p_;
    BlendMode blend_ = BlendMode::NORMAL;
    int draws_ = 0;
};

} // namespace kp
