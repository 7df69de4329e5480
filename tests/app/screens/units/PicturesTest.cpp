// A picture of each screen of the group with the real renderer, kept as
// docs/screens/<screenId>.png (written there when KELTURA_UPDATE_DOCS is set,
// else into the build folder).
#include "UnitsFixture.h"
#include "support/DocsFolder.h"
#include "app/controller/BookController.h"
#include "app/controller/CourseController.h"
#include "app/controller/UnitController.h"
#include "app/model/BookModel.h"
#include "app/model/CourseModel.h"
#include "app/model/UnitModel.h"
#include "app/view/BookView.h"
#include "app/view/CourseView.h"
#include "app/view/UnitView.h"
#include "app/view/element/FlvPlayer.h"
#include "app/view/element/SwfPlayer.h"
#include "platform/movie/Clip.h"
#include "app/view/element/UnitItem.h"
#include "platform/controls/ImageLoader.h"
#include "platform/native/NativeWindow.h"
#include "platform/runtime/Device.h"

#include <QUrl>

namespace {

using unitstest::connected;
using unitstest::nativeCalls;

// Builds each screen over the unpacked unit 102, or unit 101 for the animation, lets it load and
// saves one image of it. The pictures are not compared with earlier ones: a test fails when a
// screen does not reach the expected state, gives a null image or cannot be written. Screens in
// the root are rendered by the engine, while the cartoon players lie on a native window and are
// captured from the widget or that window. Every test ends by removing what it put up, because the
// root and the UI manager outlive its local objects.
class Pictures : public unitstest::UnitsFixture {
protected:
    void SetUp() override
    {
        UnitsFixture::SetUp();
        UiManager::init(root.get());
        unpack(102);
        signIn(7, "pupil7");
        Statement::getInstance().realname = "李小明";
        Statement::getInstance().unitName = "Unit 2 My Family";
    }
    void TearDown() override
    {
        UiManager::reset();
        kp::Device::reset();
        UnitsFixture::TearDown();
    }
    // The id becomes the file name, so two tests with the same id would overwrite each other's
    // picture. A null image ends this helper before anything is written.
    void save(const QImage& shot, const std::string& id)
    {
        ASSERT_FALSE(shot.isNull());
        const QString dir = support::docsFolder("screens");
        EXPECT_TRUE(shot.save(dir + "/" + QString::fromStdString(id) + ".png"));
    }
    // Frames and Qt's events until the covers and texts have loaded.
    void settle()
    {
        // Each round handles waiting Qt events for up to 10 ms and then moves the manual clock by
        // 16, 800 ms of it in all. Both are needed, since Qt's events do not move that clock. The
        // number of rounds is fixed and does not check that loading has finished.
        for (int i = 0; i < 50; ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            advance(16);
        }
    }
};

TEST_F(Pictures, BookShelf)
{
    // The same pupil number that SetUp signs in with, stored before the model and controller are
    // built.
    Cookie("keltura").setValue("studentId", 7);
    auto model = std::make_shared<BookModel>();
    auto controller = std::make_shared<BookController>(model);
    auto view = std::make_shared<BookView>(model, controller);
    root->addChild(view);
    view->update();
    settle();
    save(engine->renderToImage(), "bookView");
    // The model and controller are local to the test, so the view built on them is taken off the
    // longer-lived root here.
    view->removeFromParent(true);
}

TEST_F(Pictures, UnitMapWithAnOpenUnit)
{
    Statement::getInstance().unitId = 102;
    Statement::getInstance().localTime = 5; // logs waiting: the red mark
    auto model = std::make_shared<UnitModel>();
    auto controller = std::make_shared<UnitController>(model);
    auto view = std::make_shared<UnitView>(model, controller);
    root->addChild(view);
    view->update();
    settle();
    save(engine->renderToImage(), "unitView");
    view->removeFromParent(true);
}

TEST_F(Pictures, CourseList)
{
    auto model = std::make_shared<CourseModel>();
    auto controller = std::make_shared<CourseController>(model);
    auto view = std::make_shared<CourseView>(model, controller);
    root->addChild(view);
    Statement::getInstance().unitId = 102;
    view->update();
    settle();
    save(engine->renderToImage(), "courseView");
    view->removeFromParent(true);
}

TEST_F(Pictures, VideoPlayer)
{
    // Must exist before playVideo, which puts the player on it as an overlay.
    kp::NativeWindow window(*engine, kp::Device::current(), true);
    UiManager::playVideo(QUrl::fromLocalFile(unitFolder(102) + "/cartoon.flv").toString().toStdString());
    FlvPlayer& p = *UiManager::flvPlayer();
    // Waits for several decoded pictures, not just a first one; the bound of 60000 keeps a video
    // that never decodes from hanging the test.
    ASSERT_TRUE(waitFor([&] { return p.framesShown() > 5; }, 60000));
    if (!p.isBarShown()) { // a tap on the picture brings the bar up
        p.pressAt({10, 10});
        p.releaseAt({10, 10});
    }
    // Lets the fade run to its end, so the bar is not caught half transparent.
    advance(CartoonPlayer::FADE_MS + 20);
    // Grabs the player's own widget, without anything lying beneath it.
    save(p.grab().toImage(), "cartoonPlayer");
    // Done here and not left to TearDown, because the local window is already destroyed by the
    // time TearDown runs.
    UiManager::reset();
}

TEST_F(Pictures, AnimationPlayerOverTheCourseList)
{
    unpack(101);
    kp::NativeWindow window(*engine, kp::Device::current(), true);
    auto model = std::make_shared<CourseModel>();
    auto controller = std::make_shared<CourseController>(model);
    auto view = std::make_shared<CourseView>(model, controller);
    root->addChild(view);
    Statement::getInstance().unitId = 101;
    Statement::getInstance().unitName = "Unit 1 Hello";
    view->update();
    settle();
    UiManager::playVideo(QUrl::fromLocalFile(unitFolder(101) + "/cartoon.swf").toString().toStdString());
    SwfPlayer& p = *UiManager::swfPlayer();
    advance(0);
    ASSERT_TRUE(p.isLoaded());
    p.onPlayMcClick();
    // Into the second subtitle, the bar hidden by then; a tap on the picture brings it up.
    advance(SwfPlayer::HIDE_DELAY_MS + CartoonPlayer::FADE_MS + 20);
    // The movie runs at 12 frames a second, so the 2000 ms hide delay alone takes it 24 frames on,
    // from 1 to 25.
    ASSERT_GT(p.pictureClip()->currentFrame(), 20);
    // The bar has to be hidden first, or the tap below would not prove that it brings the bar up.
    ASSERT_FALSE(p.isBarShown());
    p.pressAt({10, 10});
    p.releaseAt({10, 10});
    advance(CartoonPlayer::FADE_MS + 20);
    ASSERT_TRUE(p.isBarShown());
    // Taken from the window and not from the player's widget as for the video.
    save(window.screenshot(), "swfPlayer");
    UiManager::reset();
    view->removeFromParent(true);
}

} // namespace
