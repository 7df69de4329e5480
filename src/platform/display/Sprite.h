#pragma once
// A plain container. Flattened, it draws its subtree from a cached raster
// made at the next paint; changes to the children do not show until it is
// flattened again or unflattened. Moving, fading or turning the sprite itself
// reuses the cache.
#include "platform/display/DisplayObjectContainer.h"

#include "platform/display/RasterCache.h"

namespace kp {

class Sprite : public DisplayObjectContainer {
public:
    Sprite() = default;

    void flatten();
    void unflatten();
    bool isFlattened() const { return flattened_; }

    void render(Painter& painter, double alpha) override;
    void dispose() override;

protected:
    QRectF drawnExtent(const QTransform& toDevice, bool record) override;

private:
    bool flattened_ = false;
    RasterCache cache_{false};
    QRectF cacheArea_;
};

using SpritePtr = std::shared_ptr<Sprite>;

} // namespace kp
