#pragma once
// Named regions of one texture, from the common XML atlas description:
//   <TextureAtlas imagePath="ui.png" scale="2">
//     <SubTexture name="btn" x="0" y="0" width="10" height="10"
//                 frameX="-1" frameY="-1" frameWidth="12" frameHeight="12"/>
//   </TextureAtlas>
// Coordinates are the picture's pixels. The optional scale on the root (pixels
// per point, an extension other readers pass over) is given to the picture, so
// every sub-texture measures its pixels / scale in points: "btn" above is 5 × 5.
// Without it the picture keeps its own scale.
// Names with a common prefix and a number sort in natural order (a2 before a10).
#include "platform/display/Texture.h"

#include <map>
#include <string>
#include <vector>

namespace kp {

class TextureAtlas {
public:
    // Throws std::runtime_error for text that is not an atlas description, or
    // one whose scale is not a positive number.
    TextureAtlas(TexturePtr texture, const std::string& xml);
    explicit TextureAtlas(TexturePtr texture);

    // The imagePath attribute of a description, or empty when it is not an atlas.
    static std::string imagePathOf(const std::string& xml);

    TexturePtr getTexture(const std::string& name) const; // nullptr if unknown
    std::vector<TexturePtr> getTextures(const std::string& prefix = "") const;
    std::vector<std::string> getNames(const std::string& prefix = "") const;
    void addRegion(const std::string& name, QRectF region, std::optional<QRectF> frame = std::nullopt);
    void removeRegion(const std::string& name);
    // The picture, at the description's scale.
    const TexturePtr& texture() const { return texture_; }
    size_t size() const { return textures_.size(); }

private:
    TexturePtr texture_;
    std::map<std::string, TexturePtr> textures_;
};

using TextureAtlasPtr = std::shared_ptr<TextureAtlas>;

// Natural order: digit runs compare by value ("a2" < "a10").
bool naturalLess(const std::string& a, const std::string& b);

} // namespace kp
