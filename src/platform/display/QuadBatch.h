#pragma once
// Many rectangles (plain or textured) drawn as one object. Each is added with
// the matrix, colour and alpha its quad or image has at that moment; later
// changes to the quad do not affect the batch.
#include "platform/display/DisplayObject.h"
#include "platform/display/Texture.h"
#include "platform/display/TextureSmoothing.h"

#include <cstdint>
#include <vector>

namespace kp {

class Quad;
class Image;

class QuadBatch : public DisplayObject {
public:
    QuadBatch() = default;

    void addQuad(const Quad& quad, double alpha = 1.0);
    void addImage(const Image& image, double alpha = 1.0);
    void addRect(const QRectF& rect, std::uint32_t color, double alpha = 1.0);
    void reset();
    int numQuads() const { return static_cast<int>(items_.size()); }

    QRectF localBounds() const override { return bounds_; }
    void render(Painter& painter, double alpha) override;

private:
    struct Item {
        QTransform matrix;
        QRectF rect;
        std::uint32_t color;
        double alpha;
        TexturePtr texture;
        bool smooth;
    };
    void add(Item item);
    std::vector<Item> items_;
    QRectF bounds_;
};

using QuadBatchPtr = std::shared_ptr<QuadBatch>;

} // namespace kp
