#pragma once
// Packs pictures into one atlas image with maximal-rectangles packing, tried
// with a few placement rules and widths; the smallest picture that holds all
// wins. Each picture gets its edge pixels copied one pixel outwards, so that
// filtering at the edges of a stretched slice never reads a neighbour. The
// layout depends only on the pictures' sizes and names.
#include <QImage>
#include <QRect>

#include <string>
#include <vector>

class AtlasPacker {
public:
    struct Sprite {
        std::string name;
        QImage image;
        QRect placed; // set by pack()
    };

    // Places every sprite; false when they do not fit into maxSide × maxSide.
    bool pack(std::vector<Sprite>& sprites, int maxSide);
    // The atlas picture of the last successful pack().
    const QImage& atlas() const { return atlas_; }

private:
    QImage atlas_;
};
