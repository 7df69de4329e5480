#pragma once
// A single-line text input. While idle it draws its skin and its text (or the
// prompt while empty) with a text renderer; focused, typing goes to a real
// native editor (QLineEdit) that lies in the native window's overlay, over
// the input, in device pixels - so keyboards and input methods (Chinese)
// work as on the device.
//   auto in = std::make_shared<TextInput>();
//   in->setBackgroundSkin(inputBg); in->setPadding(15, 0, 15, 25);
//   in->setPrompt("用户名"); in->setPromptTextFormat({"sans", 30, 0xCCCCCC});
//   in->setMaxChars(15); in->setDisplayAsPassword(true); in->setFontSize(30);
//   in->setReturnKeyLabel("go");
//   in->addEventListener(Event::CHANGE, ...);            // text changed
//   in->addEventListener(ControlEvents::ENTER, ...);     // return key
//   in->setFocus();  in->text();
// A tap focuses it (not a drag that scrolled its list). Without a native
// window the text can still be set and read, but nothing can be typed.
#include "platform/controls/Control.h"
#include "platform/controls/TextFormat.h"
#include "platform/controls/TextRenderer.h"

#include <QPointer>

class QLineEdit;

namespace kp {

class TextInput : public Control {
public:
    TextInput();
    ~TextInput() override;

    const std::string& text() const { return text_; }
    void setText(std::string t);
    const std::string& prompt() const { return prompt_; }
    void setPrompt(std::string p);
    const TextFormat& promptTextFormat() const { return promptFormat_; }
    void setPromptTextFormat(const TextFormat& f);
    // Characters allowed (0: no limit); longer text is cut.
    int maxChars() const { return maxChars_; }
    void setMaxChars(int n);
    bool displayAsPassword() const { return password_; }
    void setDisplayAsPassword(bool on);
    // Size of the typed text (the editor keeps its own font and colour).
    double fontSize() const { return fontSize_; }
    void setFontSize(double size);
    const std::string& returnKeyLabel() const { return returnKey_; }
    void setReturnKeyLabel(std::string label) { returnKey_ = std::move(label); }
    bool isEditable() const { return editable_; }
    void setIsEditable(bool on);
    void setBackgroundSkin(DisplayObjectPtr skin);

    bool hasFocus() const { return focused_; }
    // Shows the native editor over the input and gives it the keyboard focus.
    void setFocus();
    void clearFocus();
    // The native editor while focused (tests type into it), else nullptr.
    QLineEdit* editor() const;
    // What the idle renderer shows: the text, masked, or the prompt.
    TextRenderer& idleRenderer() { return *display_; }
    void dispose() override;

    static constexpr const char* PASSWORD_MASK = "\u2022";

protected:
    void draw() override;

private:
    void onTouch(TouchEvent& e);
    void placeEditor();
    QRectF deviceRect() const;
    double deviceScale() const;
    void editorTextChanged(const QString& t);
    std::string shownText() const;

    std::string text_, prompt_;
    TextFormat promptFormat_{"", 12, 0xCCCCCC};
    int maxChars_ = 0;
    bool password_ = false;
    double fontSize_ = 12;
    std::string returnKey_ = "default";
    bool editable_ = true;
    DisplayObjectPtr background_;
    QSizeF backgroundSize_;
    TextRendererPtr display_;
    bool focused_ = false;
    int touchId_ = -1;
    QPointer<QLineEdit> editor_;
    QRectF placed_;
};

using TextInputPtr = std::shared_ptr<TextInput>;

} // namespace kp
