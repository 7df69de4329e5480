#pragma once
// A school row: white, at least 70 high (taller when a text wraps), the school's name in black (size 30)
// wrapped at `wrapAt` units from the row's left; with an area label, the item's
// "area" text in grey (size 24), right-aligned in a box 160 wide at x = wrapAt,
// 10 down.
#include "platform/controls/DefaultListItemRenderer.h"
#include "platform/controls/TextRenderer.h"

class SchoolItemRenderer : public kp::DefaultListItemRenderer {
public:
    static constexpr double ROW_HEIGHT = 70;
    static constexpr double PADDING = 20;
    static constexpr double AREA_WIDTH = 160;
    static constexpr double AREA_TOP = 10;

    SchoolItemRenderer(double rowWidth, double wrapAt, bool withArea);

    void setData(const kp::Value& item) override;
    kp::TextRenderer* nameText() const { return name_.get(); }
    kp::TextRenderer* areaText() const { return area_.get(); }

protected:
    void draw() override;

private:
    double wrapAt_;
    kp::TextRendererPtr name_;
    kp::TextRendererPtr area_;
};
