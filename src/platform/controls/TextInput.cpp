/*
 * Holds the text in text_ and shows it through an idle renderer or, while focused, through a
 * QLineEdit laid over the window. A tap leads to setFocus, which creates the editor the first time
 * and reuses it later; a frame listener then keeps it on top of the input until clearFocus hides
 * it. Text flows both ways, from setText into the editor and from typing back through
 * editorTextChanged, and both directions compare with text_ first so that a change does not echo.
 */
#include "platform/controls/TextInput.h"

#include "platform/controls/ControlEvents.h"
#include "platform/controls/ExclusiveTouch.h"
#include "platform/display/Engine.h"
#include "platform/display/TouchEvent.h"
#include "platform/native/NativeWindow.h"

#include <QEvent>
#include <QFont>
#include <QLineEdit>
#include <cmath>

namespace kp {

namespace {
// Only its address is used, as a key distinct from `this`, under which the constructor registers
// its listeners.
const char kFollow = 0; // owner key of the frame listener that keeps the editor on the input

// Counts UTF-16 units, so a character outside the basic plane counts as two.
QString limited(const QString& s, int maxChars) { return maxChars > 0 && s.size() > maxChars ? s.left(maxChars) : s; }
} // namespace

TextInput::TextInput() : display_(std::make_shared<TextRenderer>())
{
    display_->setTouchable(false);
    DisplayObjectContainer::addChild(display_);
    addEventListener(Event::TOUCH, this, [this](Event& e) { onTouch(static_cast<TouchEvent&>(e)); });
    // The editor lies in the window, not in the display tree, so leaving the stage would not take
    // it away by itself.
    addEventListener(Event::REMOVED_FROM_STAGE, this, [this](Event&) { clearFocus(); });
}

TextInput::~TextInput()
{
    // The input owns the editor. The QPointer turns null if Qt has destroyed the widget already,
    // which prevents a second delete.
    if (editor_) {
        if (NativeWindow* w = NativeWindow::instance(); w && w->hasOverlay(editor_))
            w->removeOverlay(editor_);
        delete editor_.data();
    }
}

void TextInput::setText(std::string t)
{
    // Cut before comparing: with a limit of 3, setting "abcd" over "abc" is no change and sends no
    // event.
    t = limited(QString::fromStdString(t), maxChars_).toStdString();
    if (t == text_)
        return;
    text_ = std::move(t);
    // text_ is already updated here, so the textChanged signal this raises finds equal text and
    // CHANGE is sent once.
    if (editor_ && editor_->text().toStdString() != text_)
        editor_->setText(QString::fromStdString(text_));
    invalidate();
    dispatchEventWith(Event::CHANGE);
}

void TextInput::setPrompt(std::string p)
{
    prompt_ = std::move(p);
    invalidate();
}

void TextInput::setPromptTextFormat(const TextFormat& f)
{
    promptFormat_ = f;
    invalidate();
}

void TextInput::setMaxChars(int n)
{
    maxChars_ = std::max(0, n);
    // 32767 is QLineEdit's own default maximum, used when there is no limit.
    if (editor_)
        editor_->setMaxLength(maxChars_ > 0 ? maxChars_ : 32767);
    // Applies the new limit to the text already held.
    setText(text_);
}

void TextInput::setDisplayAsPassword(bool on)
{
    password_ = on;
    if (editor_)
        editor_->setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal);
    invalidate();
}

void TextInput::setFontSize(double size)
{
    fontSize_ = size;
    // Forgetting the last rectangle makes placeEditor run in full and set the new font, although
    // the input has not moved.
    placed_ = {};
    invalidate();
}

void TextInput::setIsEditable(bool on)
{
    editable_ = on;
    if (!on)
        clearFocus();
}

void TextInput::setBackgroundSkin(DisplayObjectPtr skin)
{
    backgroundSize_ = setSkinChild(background_, std::move(skin), 0);
}

QLineEdit* TextInput::editor() const { return focused_ ? editor_.data() : nullptr; }

std::string TextInput::shownText() const
{
    if (!password_)
        return text_;
    std::string masked;
    // Counts characters of the QString, not UTF-8 bytes: a Chinese character takes three bytes but
    // gives one bullet.
    for (qsizetype i = 0, n = QString::fromStdString(text_).size(); i < n; ++i)
        masked += PASSWORD_MASK;
    return masked;
}

// Follows one finger from its start to its end. The input takes the focus only if the finger is
// lifted inside it and no other control, such as a scroller, has claimed the touch.
void TextInput::onTouch(TouchEvent& e)
{
    if (!isEnabled() || !editable_)
        return;
    if (touchId_ < 0) {
        if (const Touch* t = e.getTouch(this, TouchPhase::BEGAN))
            touchId_ = t->id();
        return;
    }
    for (const Touch* t : e.getTouches(this, TouchPhase::ENDED)) {
        if (t->id() != touchId_)
            continue;
        touchId_ = -1;
        const bool inside = QRectF(0, 0, actualWidth(), actualHeight()).contains(t->getLocation(this));
        if (inside && !ExclusiveTouch::isClaimedByOther(t->id(), this))
            setFocus();
    }
}

double TextInput::deviceScale() const
{
    const Stage* s = stage();
    if (!s)
        return 1.0;
    const QTransform m = getTransformationMatrix(s);
    // Length of the transformed horizontal unit vector, which stays right under rotation. A scale
    // of 2 on a 640 wide stage shown 1280 wide gives 2 * 2 = 4, so font size 30 becomes 120
    // pixels.
    double scale = std::sqrt(m.m11() * m.m11() + m.m12() * m.m12());
    if (s->engine() && s->stageWidth() > 0)
        scale *= s->engine()->viewport().width() / s->stageWidth();
    return scale;
}

QRectF TextInput::deviceRect() const
{
    const Stage* s = stage();
    if (!s)
        return {};
    // The editor covers only the area inside the padding; padding larger than the control leaves a
    // size of 0, not a negative one.
    const QRectF inner(padL_, padT_, std::max(0.0, actualWidth() - padL_ - padR_),
                       std::max(0.0, actualHeight() - padT_ - padB_));
    const QRectF onStage = getTransformationMatrix(s).mapRect(inner);
    if (!s->engine())
        return onStage;
    return QRectF(s->engine()->stageToDevice(onStage.topLeft()), s->engine()->stageToDevice(onStage.bottomRight()));
}

void TextInput::setFocus()
{
    if (focused_ || !editable_ || !isEnabled())
        return;
    NativeWindow* window = NativeWindow::instance();
    if (!window || !stage())
        return;
    if (!editor_) {
        editor_ = new QLineEdit();
        editor_->setFrame(false);
        editor_->setAttribute(Qt::WA_InputMethodEnabled);
        editor_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
        QObject::connect(editor_, &QLineEdit::textChanged, editor_, [this](const QString& t) { editorTextChanged(t); });
        QObject::connect(editor_, &QLineEdit::returnPressed, editor_,
                         [this] { dispatchEventWith(ControlEvents::ENTER); });
        // QLineEdit emits this on the return key as well as on losing focus. Only the second ends
        // the editing; after return the editor still has the focus.
        QObject::connect(editor_, &QLineEdit::editingFinished, editor_, [this] {
            if (editor_ && !editor_->hasFocus() && focused_)
                clearFocus();
        });
    }
    editor_->setMaxLength(maxChars_ > 0 ? maxChars_ : 32767);
    editor_->setEchoMode(password_ ? QLineEdit::Password : QLineEdit::Normal);
    editor_->setText(QString::fromStdString(text_));
    // placeEditor does nothing unless focused_ is set, and it must run before addOverlay because
    // it fills in placed_ and the font.
    focused_ = true;
    placed_ = {};
    placeEditor();
    window->addOverlay(editor_, placed_);
    editor_->show();
    editor_->setFocus(Qt::OtherFocusReason);
    // A moving ancestor, such as a scrolled list, shifts the input without redrawing it, so the
    // position is checked every frame.
    addEventListener(Event::ENTER_FRAME, &kFollow, [this](Event&) { placeEditor(); });
    invalidate();
    dispatchEventWith(ControlEvents::FOCUS_IN);
}

void TextInput::placeEditor()
{
    if (!editor_ || !focused_)
        return;
    const QRectF r = deviceRect();
    if (r == placed_)
        return;
    placed_ = r;
    QFont f = editor_->font();
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(fontSize_ * deviceScale()))));
    editor_->setFont(f);
    if (NativeWindow* w = NativeWindow::instance(); w && w->hasOverlay(editor_))
        w->placeOverlay(editor_, r);
}

void TextInput::clearFocus()
{
    if (!focused_)
        return;
    // Cleared before the editor is hidden: hiding can emit editingFinished, whose handler would
    // otherwise enter here again and send FOCUS_OUT twice.
    focused_ = false;
    removeEventListener(Event::ENTER_FRAME, &kFollow);
    if (editor_) {
        if (NativeWindow* w = NativeWindow::instance(); w && w->hasOverlay(editor_))
            w->removeOverlay(editor_);
        editor_->hide();
    }
    invalidate();
    dispatchEventWith(ControlEvents::FOCUS_OUT);
}

void TextInput::editorTextChanged(const QString& t)
{
    const std::string s = limited(t, maxChars_).toStdString();
    if (s == text_)
        return;
    text_ = s;
    invalidate();
    dispatchEventWith(Event::CHANGE);
}

void TextInput::draw()
{
    const bool showPrompt = text_.empty() && !focused_;
    if (showPrompt) {
        display_->setTextFormat(promptFormat_);
        display_->setText(prompt_);
    } else {
        TextFormat f;
        f.size = fontSize_;
        display_->setTextFormat(f);
        display_->setText(shownText());
    }
    // While focused the renderer is hidden but still holds the text, so the natural size below can
    // be measured from it.
    display_->setVisible(!focused_);
    const QSizeF ts = sizeOf(display_.get());
    const double w = pick(explicitWidth(), std::max(backgroundSize_.width(), ts.width() + padL_ + padR_));
    const double h = pick(explicitHeight(), std::max(backgroundSize_.height(), ts.height() + padT_ + padB_));
    setActualSize(w, h);
    sizeTo(background_.get(), w, h);
    // Centres the text between the paddings: height 88, paddings of 10 and text 28 high give 10 +
    // 40 / 2 = 30. Text too tall for the space starts at the top padding.
    display_->setPosition(padL_, padT_ + std::max(0.0, (h - padT_ - padB_ - ts.height()) / 2));
    placeEditor();
}

void TextInput::dispose()
{
    clearFocus();
    Control::dispose();
}

} // namespace kp
