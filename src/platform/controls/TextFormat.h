#pragma once
// How a text renderer draws plain text: font family, size (stage units of the
// control's space), colour 0xRRGGBB, bold, italic and alignment.
#include "platform/display/TextField.h"

#include <cstdint>
#include <memory>
#include <string>

namespace kp {

struct TextFormat {
    std::string font;
    double size = 12;
    std::uint32_t color = 0x000000;
    bool bold = false;
    bool italic = false;
    std::string align = TextField::LEFT;
    bool underline = false;
    double leading = 0;

    // Writes every property onto the field.
    void applyTo(TextField& field) const;
    bool operator==(const TextFormat&) const = default;
};

using TextFormatPtr = std::shared_ptr<TextFormat>;

} // namespace kp
