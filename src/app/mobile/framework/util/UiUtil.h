#pragma once
// Text formats, buttons, text renderers and text inputs with the app's defaults.
// Unset rule: x, y, width and height that are absent or 0 leave the control's own
// value (position 0, the size it measures from its skin and text).
#include "platform/controls/TextFormat.h"
#include "platform/display/DisplayObject.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace kp {
class Button;
class TextInput;
class TextRenderer;
}

class UiUtil {
public:
    using Opt = std::optional<double>;

    // A new format with these six properties, the rest at their defaults.
    static std::shared_ptr<kp::TextFormat> getTextFormat(const std::string& font, int size, std::uint32_t color = 0,
                                                         bool bold = false, bool italic = false,
                                                         const std::string& align = "left");
    // Idle (default and up) skin defaultSkin, pressed skin downSkin; the label's format
    // from font, size and colour only.
    static std::shared_ptr<kp::Button> getButton(const std::string& label = "", Opt x = {}, Opt y = {}, Opt width = {},
                                                 Opt height = {}, kp::DisplayObjectPtr defaultSkin = nullptr,
                                                 kp::DisplayObjectPtr downSkin = nullptr, const std::string& font = "",
                                                 std::uint32_t color = 0, int size = 12);
    // A word-wrapped native-text renderer; with a style sheet no text format is set.
    static std::shared_ptr<kp::TextRenderer> getTextField(const std::string& text = "", Opt x = {}, Opt y = {},
                                                          Opt width = {}, Opt height = {}, const std::string& font = "",
                                                          std::uint32_t color = 0, int size = 12, bool bold = false,
                                                          bool italic = false, bool isHtml = false,
                                                          std::optional<std::string> styleSheet = std::nullopt,
                                                          const std::string& align = "left");

    // A single-line input: the prompt in font and size in 0xCCCCCC, typed text in
    // size only (the editor keeps its own font and colour), padded 25 left and 15
    // top and bottom when it has a skin.
    static std::shared_ptr<kp::TextInput> getTextInput(kp::DisplayObjectPtr skin = nullptr, Opt x = {}, Opt y = {},
                                                       Opt width = {}, Opt height = {},
                                                       std::optional<std::string> font = std::nullopt,
                                                       std::uint32_t color = 0, int size = 12,
                                                       const std::string& prompt = "", int maxChars = 15,
                                                       bool isPassword = false);

    // Sets what the unset rule lets through.
    static void place(kp::DisplayObject& object, Opt x, Opt y, Opt width, Opt height);
};
