/*
 * Builds text formats and ready-configured controls, returning each to the caller as a shared
 * pointer. The control builders share one placement step, which applies only the coordinates and
 * sizes that were given, and one source of text formats, which draws on the object pool. No state
 * is kept here apart from what the pool holds.
 */
#include "app/mobile/framework/util/UiUtil.h"

#include "app/mobile/framework/util/ObjectPool.h"
#include "platform/controls/Button.h"
#include "platform/controls/TextInput.h"
#include "platform/controls/TextRenderer.h"

namespace {

bool isSet(const UiUtil::Opt& v)
{
    // An explicit 0 counts as absent, so a caller cannot use it to move an object back to 0 or to
    // collapse its size.
    return v && *v != 0;
}

} // namespace

std::shared_ptr<kp::TextFormat> UiUtil::getTextFormat(const std::string& font, int size, std::uint32_t color,
                                                      bool bold, bool italic, const std::string& align)
{
    // The pool may hand out a used format, so all six properties are assigned, including those
    // left at their default arguments.
    auto format = ObjectPool::getObject<kp::TextFormat>();
    format->font = font;
    format->size = size;
    format->color = color;
    format->bold = bold;
    format->italic = italic;
    format->align = align;
    return format;
}

void UiUtil::place(kp::DisplayObject& object, Opt x, Opt y, Opt width, Opt height)
{
    if (isSet(x))
        object.setX(*x);
    if (isSet(y))
        object.setY(*y);
    if (isSet(width))
        object.setWidth(*width);
    if (isSet(height))
        object.setHeight(*height);
}

std::shared_ptr<kp::Button> UiUtil::getButton(const std::string& label, Opt x, Opt y, Opt width, Opt height,
                                              kp::DisplayObjectPtr defaultSkin, kp::DisplayObjectPtr downSkin,
                                              const std::string& font, std::uint32_t color, int size)
{
    auto button = std::make_shared<kp::Button>();
    button->setDefaultSkin(defaultSkin);
    // The same skin object serves as both the default and the up skin; it is not duplicated.
    button->setUpSkin(defaultSkin);
    button->setDownSkin(downSkin);
    button->setLabel(label);
    // Bold, italic and alignment are not passed on, so a label is plain and left-aligned.
    button->setLabelTextFormat(*getTextFormat(font, size, color));
    place(*button, x, y, width, height);
    return button;
}

std::shared_ptr<kp::TextRenderer> UiUtil::getTextField(const std::string& text, Opt x, Opt y, Opt width, Opt height,
                                                       const std::string& font, std::uint32_t color, int size,
                                                       bool bold, bool italic, bool isHtml,
                                                       std::optional<std::string> styleSheet, const std::string& align)
{
    auto field = std::make_shared<kp::TextRenderer>();
    field->setWordWrap(true);
    place(*field, x, y, width, height);
    field->setIsHtml(isHtml);
    // The style sheet and the text format are alternatives: when a sheet is given, font, color,
    // size, bold, italic and align are ignored. An empty sheet still counts as given, because only
    // its presence is tested.
    if (styleSheet)
        field->setStyleSheet(*styleSheet); // the HTML's classes carry font and colour
    else
        field->setTextFormat(*getTextFormat(font, size, color, bold, italic, align));
    field->setText(text);
    return field;
}

std::shared_ptr<kp::TextInput> UiUtil::getTextInput(kp::DisplayObjectPtr skin, Opt x, Opt y, Opt width, Opt height,
                                                    std::optional<std::string> font, std::uint32_t, int size,
                                                    const std::string& prompt, int maxChars, bool isPassword)
{
    // The colour argument is taken but, as on the device, the editor keeps its own.
    auto input = std::make_shared<kp::TextInput>();
    // Noted before the move below, which leaves skin null; testing it afterwards would skip the
    // padding.
    const bool skinned = skin != nullptr;
    input->setBackgroundSkin(std::move(skin));
    place(*input, x, y, width, height);
    input->setPrompt(prompt);
    // A missing font becomes an empty name, and it reaches only the prompt.
    input->setPromptTextFormat(*getTextFormat(font.value_or(""), size, 0xCCCCCC));
    input->setMaxChars(maxChars);
    input->setFontSize(size);
    // Without a skin the input keeps its own padding.
    if (skinned)
        input->setPadding(15, 0, 15, 25);
    input->setDisplayAsPassword(isPassword);
    return input;
}
