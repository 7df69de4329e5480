/*
 * Turns an XML description into a map from names to sub-textures of one picture. The XML
 * constructor settles the picture's scale first and then adds a region for each named element;
 * regions added by hand go through the same addRegion. Lookups by prefix walk the sorted map and
 * then reorder the names with naturalLess, so numbered frames come out in sequence.
 */
#include "platform/display/TextureAtlas.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <pugixml.hpp>
#include <stdexcept>

namespace kp {

// Walks both strings together, comparing digit runs as numbers and other characters by byte value.
// Numbers are never converted to integers, so long runs cannot overflow.
bool naturalLess(const std::string& a, const std::string& b)
{
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        bool da = std::isdigit(static_cast<unsigned char>(a[i])), db = std::isdigit(static_cast<unsigned char>(b[j]));
        if (da && db) {
            size_t si = i, sj = j;
            while (si < a.size() && a[si] == '0') ++si;
            while (sj < b.size() && b[sj] == '0') ++sj;
            size_t ei = si, ej = sj;
            while (ei < a.size() && std::isdigit(static_cast<unsigned char>(a[ei]))) ++ei;
            while (ej < b.size() && std::isdigit(static_cast<unsigned char>(b[ej]))) ++ej;
            // With leading zeros skipped, the longer run is the larger number: 2 against 10 is one
            // digit against two. Runs of equal length compare correctly as text.
            if (ei - si != ej - sj)
                return ei - si < ej - sj;
            int c = a.compare(si, ei - si, b, sj, ej - sj);
            if (c != 0)
                return c < 0;
            if (ei - i != ej - j) // same value, fewer leading zeros first
                return ei - i < ej - j;
            i = ei;
            j = ej;
            continue;
        }
        if (a[i] != b[j])
            return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
        ++i;
        ++j;
    }
    // One string is used up here, so the one with less left sorts first. Equal strings give false,
    // as std::sort requires.
    return a.size() - i < b.size() - j;
}

TextureAtlas::TextureAtlas(TexturePtr texture) : texture_(std::move(texture)) {}

TextureAtlas::TextureAtlas(TexturePtr texture, const std::string& xml) : texture_(std::move(texture))
{
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size()))
        throw std::runtime_error("texture atlas: description is not XML");
    pugi::xml_node root = doc.child("TextureAtlas");
    if (!root)
        throw std::runtime_error("texture atlas: no TextureAtlas element");
    if (pugi::xml_attribute scale = root.attribute("scale"); scale && texture_) {
        // Read without the C locale's decimal comma.
        const std::string text = scale.as_string();
        double value = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole text must parse, so "2x" is refused; withScale also turns down zero, negative
        // and infinite values. This has to happen before the regions are added, because a
        // sub-texture copies its parent's scale when it is made.
        TexturePtr scaled = ec == std::errc() && end == text.data() + text.size() ? Texture::withScale(texture_, value) : nullptr;
        if (!scaled)
            throw std::runtime_error("texture atlas: scale \"" + text + "\" is not a positive number");
        texture_ = std::move(scaled);
    }
    for (pugi::xml_node st : root.children("SubTexture")) {
        std::string name = st.attribute("name").as_string();
        if (name.empty())
            continue;
        QRectF region(st.attribute("x").as_double(), st.attribute("y").as_double(),
                      st.attribute("width").as_double(), st.attribute("height").as_double());
        std::optional<QRectF> frame;
        pugi::xml_attribute fw = st.attribute("frameWidth"), fh = st.attribute("frameHeight");
        // A frame counts only when both of its sizes are present and positive; missing offsets
        // read as 0.
        if (fw && fh && fw.as_double() > 0 && fh.as_double() > 0)
            frame = QRectF(st.attribute("frameX").as_double(), st.attribute("frameY").as_double(), fw.as_double(),
                           fh.as_double());
        addRegion(name, region, frame);
    }
}

std::string TextureAtlas::imagePathOf(const std::string& xml)
{
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size()))
        return {};
    // pugixml answers a missing element or attribute with a null handle that reads as an empty
    // string, so no checks are needed.
    return doc.child("TextureAtlas").attribute("imagePath").as_string();
}

TexturePtr TextureAtlas::getTexture(const std::string& name) const
{
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second;
}

std::vector<std::string> TextureAtlas::getNames(const std::string& prefix) const
{
    std::vector<std::string> names;
    // Names sharing a prefix are neighbours in the sorted map, so the walk can stop at the first
    // mismatch.
    for (auto it = textures_.lower_bound(prefix); it != textures_.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it)
        names.push_back(it->first);
    // The map's own order puts "a10" before "a2".
    std::sort(names.begin(), names.end(), naturalLess);
    return names;
}

std::vector<TexturePtr> TextureAtlas::getTextures(const std::string& prefix) const
{
    std::vector<TexturePtr> out;
    for (auto& n : getNames(prefix))
        out.push_back(textures_.at(n));
    return out;
}

void TextureAtlas::addRegion(const std::string& name, QRectF region, std::optional<QRectF> frame)
{
    // A name that is already present gets the new region; textures handed out earlier are
    // unaffected, since callers share their ownership.
    textures_[name] = Texture::fromTexture(texture_, region, frame);
}

void TextureAtlas::removeRegion(const std::string& name) { textures_.erase(name); }

} // namespace kp
