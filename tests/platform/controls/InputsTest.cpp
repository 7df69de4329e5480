/*
 * Drives the text input, toggle switch, progress bar and image loader through simulated touches,
 * keys and time steps, then compares their state and the pixels drawn. The text tests share a
 * fixture that builds one input on a native window and counts its change and enter events. The
 * other tests build their control locally and add it to the root before looking at pixels. Layout
 * is lazy, so tests call validate() before reading what the idle renderer shows, and file loads
 * finish on a later turn of the loop.
 */
#include "ControlsFixture.h"

#include "platform/controls/ControlEvents.h"
#include "platform/controls/ImageLoader.h"
#include "platform/controls/ProgressBar.h"
#include "platform/controls/TextInput.h"
#include "platform/controls/ToggleSwitch.h"
#include "platform/native/NativeWindow.h"
#include "platform/runtime/DeviceProfile.h"

#include <QHttpServer>
#include <QHttpServerResponse>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QBuffer>
#include <QTemporaryDir>
#include <QTest>

using namespace kp;

namespace kptest {

class TextInputTest : public ControlsFixture {
protected:
    void SetUp() override
    {
        ControlsFixture::SetUp();
        // The native editor is laid over this window, so the window has to exist before the input
        // can take focus.
        window = std::make_unique<NativeWindow>(*engine, DeviceProfile::get("android"), true);
        input = std::make_shared<TextInput>();
        input->setBackgroundSkin(quad(400, 80, 0xFFFFFF));
        // Order is top, right, bottom, left: the left inset is 25 and the right one 0, which the
        // overlay rectangle below depends on.
        input->setPadding(15, 0, 15, 25);
        input->setPrompt("用户名");
        input->setPromptTextFormat({"", 30, 0xCCCCCC});
        input->setFontSize(30);
        input->setMaxChars(15);
        input->setPosition(100, 200);
        input->addEventListener(Event::CHANGE, [this](Event&) { ++changes; });
        input->addEventListener(ControlEvents::ENTER, [this](Event&) { ++enters; });
        root->addChild(input);
    }
    void TearDown() override
    {
        // The input goes first, while its window and engine still exist; the base class tears down
        // the rest last.
        input->dispose();
        input.reset();
        window.reset();
        ControlsFixture::TearDown();
    }
    std::unique_ptr<NativeWindow> window;
    TextInputPtr input;
    int changes = 0, enters = 0;
};

TEST_F(TextInputTest, PromptShowsWhileEmptyAndATapOpensTheNativeEditorOverTheInput)
{
    input->validate();
    EXPECT_EQ(input->idleRenderer().text(), "用户名");
    EXPECT_EQ(input->idleRenderer().textFormat().color, 0xCCCCCCu);
    EXPECT_EQ(input->idleRenderer().textFormat().size, 30);
    // No native editor exists until the input has focus; the idle renderer draws the prompt
    // meanwhile.
    EXPECT_EQ(input->editor(), nullptr);

    // The input covers x 100 to 500 and y 200 to 280, so this point lies inside it.
    tap(300, 240);
    ASSERT_TRUE(input->hasFocus());
    QLineEdit* editor = input->editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(window->hasOverlay(editor));
    // x = 100 + 25, y = 200 + 15, width = 400 - 25 - 0 and height = 80 - 15 - 15.
    EXPECT_EQ(window->overlayRect(editor), QRectF(125, 215, 375, 50)); // inside the padding
    EXPECT_EQ(editor->font().pixelSize(), 30);

    input->clearFocus();
    // The old pointer is used only as a key to look up the overlay; the input itself no longer
    // offers an editor.
    EXPECT_FALSE(window->hasOverlay(editor));
    EXPECT_EQ(input->editor(), nullptr);
}

TEST_F(TextInputTest, KeysAndAnInputMethodCommitArriveInTheInput)
{
    input->setFocus();
    QLineEdit* editor = input->editor();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "abc");
    EXPECT_EQ(input->text(), "abc");
    // One change event per typed character, not one for the whole string.
    EXPECT_EQ(changes, 3);

    // Preedit text is what an input method is still composing; the input's text must stay as it
    // was until the commit string arrives.
    QInputMethodEvent preedit(QStringLiteral("zhang"), {});
    QApplication::sendEvent(editor, &preedit);
    EXPECT_EQ(input->text(), "abc"); // composing is not typed yet
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("张三"));
    QApplication::sendEvent(editor, &commit);
    EXPECT_EQ(input->text(), "abc张三");

    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(enters, 1);
    input->clearFocus();
    // The text typed in the editor has to reach the idle renderer once the editor is gone.
    input->validate();
    EXPECT_EQ(input->idleRenderer().text(), "abc张三");
}

TEST_F(TextInputTest, SixteenthCharacterIsRefusedAndPasswordsAreMasked)
{
    input->setFocus();
    QTest::keyClicks(input->editor(), "abcdefghijklmnop"); // 16
    EXPECT_EQ(input->text(), "abcdefghijklmno");
    // The limit also binds text set from code: these 19 characters are cut to the first 15.
    input->setText("0123456789abcdefXYZ");
    EXPECT_EQ(input->text(), "0123456789abcde");

    // Switched while the editor is open, so the live editor must take the mode too, not just the
    // next one.
    input->setDisplayAsPassword(true);
    EXPECT_EQ(input->editor()->echoMode(), QLineEdit::Password);
    input->clearFocus();
    input->setText("secret");
    input->validate();
    // One bullet per character of "secret"; text() still returns the real value.
    EXPECT_EQ(input->idleRenderer().text(), "••••••");
    EXPECT_EQ(input->text(), "secret");
    input->setText("");
    input->validate();
    // With no text the prompt shows in clear, even though password display is still on.
    EXPECT_EQ(input->idleRenderer().text(), "用户名");
}

TEST_F(TextInputTest, NotEditableTakesNoFocus)
{
    input->setIsEditable(false);
    // The same point opened the editor in the first test, so the refusal comes from the editable
    // flag.
    tap(300, 240);
    EXPECT_FALSE(input->hasFocus());
}

using SwitchAndBars = ControlsFixture;

TEST_F(SwitchAndBars, ToggleSwitchFlipsOnTapAndByDragAndShowsItsTrack)
{
    auto s = std::make_shared<ToggleSwitch>();
    auto on = quad(100, 40, 0x00FF00), off = quad(100, 40, 0x888888), thumb = quad(40, 40, 0xFFFFFF);
    s->setThumb(thumb);
    s->setOnTrackSkin(on);
    s->setOffTrackSkin(off);
    s->setPosition(100, 100);
    int changes = 0;
    s->addEventListener(Event::CHANGE, [&](Event&) { ++changes; });
    root->addChild(s);
    EXPECT_EQ(s->currentTrack(), off.get());
    // The thumb covers x 100 to 140 while off, so 190 looks at bare track.
    EXPECT_EQ(pixel(190, 120), 0x888888u);
    tap(150, 120);
    EXPECT_TRUE(s->isSelected());
    EXPECT_EQ(s->currentTrack(), on.get());
    // The thumb's travel is the track width less its own: 100 - 40 = 60. It now covers x 160 to
    // 200, leaving 110 as bare track.
    EXPECT_DOUBLE_EQ(thumb->x(), 60);
    EXPECT_EQ(pixel(110, 120), 0x00FF00u);
    // Dragging the thumb back to the left past the middle switches it off.
    press(180, 120);
    // The press lands on the thumb at 180. Moving 60 to the left takes it from its on position
    // right back to 0.
    moveTo(160, 121);
    moveTo(120, 121);
    release(120, 121);
    EXPECT_FALSE(s->isSelected());
    EXPECT_EQ(changes, 2);
    s->setIsSelected(true);
    // Setting the state from code sends a change event as well.
    EXPECT_EQ(changes, 3);
}

TEST_F(SwitchAndBars, ProgressBarStretchesTheFillToTheValueInsideThePadding)
{
    auto bar = std::make_shared<ProgressBar>();
    bar->setBackgroundSkin(quad(580, 20, 0xCFD1D2));
    auto fill = quad(10, 18, 0x3B9EE3);
    bar->setFillSkin(fill);
    bar->setMinimum(0);
    bar->setMaximum(100);
    bar->setPadding(1, 1, 1, 1);
    bar->setValue(57);
    root->addChild(bar);
    bar->validate();
    EXPECT_DOUBLE_EQ(bar->width(), 580);
    // The fill's room is 580 - 1 - 1 = 578 wide, and 57 of 100 gives 329.46. It ends near x 330,
    // so the probe at 100 hits the fill and the one at 500 the background.
    EXPECT_NEAR(fill->width(), 578 * 0.57, 1e-9);
    EXPECT_DOUBLE_EQ(fill->height(), 18);
    EXPECT_DOUBLE_EQ(fill->x(), 1);
    EXPECT_DOUBLE_EQ(fill->y(), 1);
    EXPECT_EQ(pixel(100, 10), 0x3B9EE3u);
    EXPECT_EQ(pixel(500, 10), 0xCFD1D2u);
    bar->setValue(250); // kept in range
    EXPECT_DOUBLE_EQ(bar->value(), 100);
    bar->setValue(0);
    bar->validate();
    // At the minimum the fill is hidden instead of being drawn with no width.
    EXPECT_FALSE(fill->visible());
}

TEST_F(SwitchAndBars, ImageLoaderLoadsFilesLaterAndReportsFailures)
{
    QTemporaryDir dir;
    QImage picture(64, 32, QImage::Format_ARGB32);
    // The file must be on disk before the loader is pointed at it; the temporary directory removes
    // it when the test ends.
    picture.fill(0xFFFF0000);
    const QString path = dir.filePath("p.png");
    ASSERT_TRUE(picture.save(path));

    auto loader = std::make_shared<ImageLoader>();
    std::vector<std::string> events;
    loader->addEventListener(Event::COMPLETE, [&](Event&) { events.push_back("complete"); });
    loader->addEventListener(ControlEvents::ERROR, [&](Event&) { events.push_back("error"); });
    root->addChild(loader);
    loader->setSource(path.toStdString());
    EXPECT_FALSE(loader->isLoaded()); // not before the loop turns
    advance(1);
    EXPECT_EQ(events, std::vector<std::string>{"complete"});
    EXPECT_DOUBLE_EQ(loader->width(), 64);
    EXPECT_DOUBLE_EQ(loader->height(), 32);
    EXPECT_EQ(pixel(10, 10), 0xFF0000u);
    loader->setWidth(32); // fits, keeping the aspect ratio
    // The picture is 64 by 32, so halving the width halves the height.
    EXPECT_DOUBLE_EQ(loader->height(), 16);

    loader->setSource((dir.path() + "/missing.png").toStdString());
    advance(1);
    EXPECT_EQ(events, (std::vector<std::string>{"complete", "error"}));
    // A failed load also drops the earlier picture's loaded state.
    EXPECT_FALSE(loader->isLoaded());

    // A texture shows at once; a load overtaken by a new source never reports.
    loader->setSource(path.toStdString());
    loader->setSource(Texture::fromColor(8, 8, 0xFF00FF00));
    advance(1);
    // Still the two earlier events: neither the abandoned file load nor the directly set texture
    // adds one.
    EXPECT_EQ(events.size(), 2u);
    EXPECT_TRUE(loader->isLoaded());
}

TEST_F(SwitchAndBars, ImageLoaderFetchesHttpPicturesAndReportsBadAnswers)
{
    QImage picture(40, 20, QImage::Format_ARGB32);
    picture.fill(0xFF3B9EE3);
    QByteArray png;
    QBuffer buffer(&png);
    picture.save(&buffer, "PNG");
    QHttpServer server;
    // The bytes are captured by value, so the handler has its own QByteArray to answer from.
    server.route("/avatar.png", [png] { return QHttpServerResponse("image/png", png); });
    server.route("/broken.png", [] { return QHttpServerResponse("image/png", QByteArray("not a picture")); });
    const quint16 port = server.listen(QHostAddress::LocalHost);
    // Port 0 means the server could not listen, and going on would only run into the timeouts.
    ASSERT_NE(port, 0);
    const std::string base = "http://127.0.0.1:" + std::to_string(port);

    auto loader = std::make_shared<ImageLoader>();
    int completes = 0, errors = 0;
    loader->addEventListener(Event::COMPLETE, [&](Event&) { ++completes; });
    loader->addEventListener(ControlEvents::ERROR, [&](Event&) { ++errors; });
    root->addChild(loader);
    loader->setSource(base + "/avatar.png");
    // Waiting spins the event loop, which both the server and the loader need. Counting errors too
    // ends the wait at once if the load fails.
    ASSERT_TRUE(QTest::qWaitFor([&] { return completes + errors > 0; }, 60000));
    EXPECT_EQ(completes, 1);
    EXPECT_DOUBLE_EQ(loader->width(), 40);
    EXPECT_EQ(pixel(5, 5), 0x3B9EE3u);

    // The first answer has a picture's content type but undecodable bytes; the second path has no
    // route. Both must end in an error event.
    for (const char* path : {"/broken.png", "/missing.png"}) {
        // Compared with the count before this request, so an error from the previous path cannot
        // satisfy the wait.
        const int before = errors;
        loader->setSource(base + path);
        ASSERT_TRUE(QTest::qWaitFor([&] { return errors > before; }, 60000)) << path;
        EXPECT_FALSE(loader->isLoaded());
    }
    EXPECT_EQ(completes, 1);
}

} // namespace kptest
