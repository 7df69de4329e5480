/*
 * Keeps the menu, the landing picture and the two cartoon players in one shared State and moves
 * them on and off the screen. Menu and picture go onto the engine's display stage, while the
 * players are overlays on the native window. showLanding() can run before the framework is up, as
 * it only reads the picture's file and leaves decoding to a timer; init() needs the framework's
 * sizes and must come later. playVideo() blocks touches on the current screen and the menu until
 * enableView() is called. reset() takes everything down and restores the starting values.
 */
#include "app/manager/UiManager.h"

#include "app/mobile/framework/Framework.h"
#include "app/view/element/FlvPlayer.h"
#include "app/view/element/Menu.h"
#include "app/view/element/SwfPlayer.h"
#include "app/mobile/framework/view/IScreenNavigator.h"
#include "app/mobile/framework/view/IView.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Engine.h"
#include "platform/display/Image.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/DeviceProfile.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Scheduler.h"

#include "platform/native/NativeWindow.h"

#include <QFile>
#include <QPixmap>
#include <QPointer>

std::string UiManager::font;
std::int64_t UiManager::time = 0;
// reset() sets these four flags back to true, so a new flag or a changed default has to be carried
// over there.
bool UiManager::isShowLowTipPop = true;
bool UiManager::isShowMicrophonePop = true;
bool UiManager::isShowReportPopup = true;
bool UiManager::isNowShowReportPopup = true;

namespace {

struct State {
    // Not owned: root and stage belong to whoever passed them in, and reset() merely forgets them.
    kp::DisplayObjectContainer* root = nullptr;
    std::shared_ptr<Menu> menu;
    kp::NativeWindow* stage = nullptr;
    std::shared_ptr<kp::Image> landing;  // on the engine's stage, above what the app draws
    // The id of the pending decode, or 0 when none is waiting.
    std::uint64_t decodeTimer = 0;
    // True from showLanding() until hideLanding(), whether or not the picture has appeared; the
    // delayed decode checks it before drawing.
    bool landingWanted = false;
    // The window owns a player while it is on the native stage, so only guards here.
    QPointer<FlvPlayer> flv;
    // A QPointer turns null when its object is deleted, so a player the window has destroyed is
    // noticed and the getter makes a new one.
    QPointer<SwfPlayer> swf;
};

State& state()
{
    static State s;
    return s;
}

} // namespace

void UiManager::init(kp::DisplayObjectContainer* root)
{
    state().root = root;
    for (const auto& [type, name] : Framework::fonts)
        kp::Log::line("font " + type + " : " + name);
    font = Framework::isIOS ? "Helvetica" : Framework::isAndroid ? "sans" : "";
    auto menu = std::make_shared<Menu>();
    // Puts the menu at the bottom edge. HEIGHT is unscaled, so it is multiplied first: with an
    // enabledHeight of 1000, a HEIGHT of 50 and a scale of 2 the menu would start at y = 900.
    menu->setPosition(0, Framework::enabledHeight - Menu::HEIGHT * Framework::scale);
    menu->setVisible(false);
    state().menu = menu;
    // Called for their effect: both players are created and kept in the state before the first
    // playVideo().
    flvPlayer();
    swfPlayer();
}

Menu* UiManager::menu()
{
    // Null before init() and after reset(), so callers have to check.
    return state().menu.get();
}

void UiManager::showMenu(int idx)
{
    const auto& menu = state().menu;
    if (!menu)
        return;
    if (!menu->visible())
        menu->setVisible(true);
    // Selecting only on a change keeps a repeated showMenu() with the same index from running the
    // selection again.
    if (menu->selectedIndex() != idx)
        menu->select(idx);
    // The menu joins the stage on the first call that finds an engine; without one it stays
    // visible and selected, and a later call adds it. hideMenu() only hides it, so it normally
    // keeps its place afterwards.
    if (!menu->stage()) {
        kp::Engine* engine = kp::Engine::current();
        if (!engine)
            return;
        // Above the screens, below the landing picture while it is there.
        kp::Stage& stage = engine->stage();
        const int landingAt = state().landing ? stage.getChildIndex(state().landing.get()) : -1;
        // Inserting at the picture's own index pushes the picture up by one: with a screen at 0
        // and the picture at 1, the menu takes 1 and the picture moves to 2.
        if (landingAt >= 0)
            stage.addChildAt(menu, landingAt);
        else
            stage.addChild(menu);
    }
}

void UiManager::hideMenu()
{
    if (state().menu)
        state().menu->setVisible(false);
}

// The bands meet without a gap for whole numbers: 59 is red, 60 orange, 79 orange, 80 green. A
// score below 0 or above 100 has no colour, and the caller must handle the empty result.
std::optional<std::string> UiManager::getScoreColor(int score)
{
    if (score >= 0 && score <= 59)
        return "red";
    if (score >= 60 && score <= 79)
        return "orange";
    if (score >= 80 && score <= 100)
        return "green";
    return std::nullopt;
}

void UiManager::freeImage(const std::shared_ptr<kp::DisplayObject>& img)
{
    if (!img)
        return;
    // Textures are shared with the asset manager: the image lets go of its own
    // reference when it goes; disposing drops its listeners and its place.
    img->removeFromParent();
    img->dispose();
}

std::string UiManager::landingFile(bool android, int resolutionX, int resolutionY)
{
    if (android)
        return "Default-Portrait@2x.png";
    if (resolutionX == 768)
        return "Default-Portrait.png";
    if (resolutionY < 1136)
        return "Default@2x.png";
    return "Default-568h@2x.png";
}

QRectF UiManager::landingRect(bool android, QSizeF stage, QSize resolution, int baseWidth, int baseHeight)
{
    if (!android)
        return QRectF(0, 0, resolution.width(), resolution.height());
    // On Android the picture covers the stage at the base size's proportions: the larger factor is
    // used and the overhang is split evenly. With a base of 640 x 960 and a stage of 640 x 1200,
    // sx is 1 and sy is 1.25, so the size becomes 800 x 1200 and x is -80, cutting 80 off each
    // side. Both base sizes must be above zero, which the caller checks.
    const double sx = stage.width() / baseWidth;
    const double sy = stage.height() / baseHeight;
    QSizeF size = sx > sy ? QSizeF(stage.width(), baseHeight * sx) : QSizeF(baseWidth * sy, stage.height());
    return QRectF((stage.width() - size.width()) / 2, (stage.height() - size.height()) / 2, size.width(),
                  size.height());
}

kp::NativeWindow* UiManager::nativeStage()
{
    return state().stage;
}

bool UiManager::isLandingShown()
{
    // False while the picture is still waiting to be decoded, as well as after it was hidden.
    return state().landing && state().landing->parent();
}

void UiManager::showLanding(kp::NativeWindow* stage)
{
    State& s = state();
    // Kept before the file is opened, so the players still get this window when the picture is
    // missing.
    s.stage = stage;
    s.landingWanted = true;
    // The framework's flags are not set yet: the same test as its isAndroid.
    const kp::DeviceProfile& device = kp::Device::current();
    const bool android = device.manufacturer.find("Android") != std::string::npos;
    const std::string file = landingFile(android, device.resolutionX, device.resolutionY);
    QFile f(QString::fromStdString(kp::Folders::applicationDir() + "/" + file));
    if (!f.open(QIODevice::ReadOnly)) {
        kp::Log::line("landing picture " + file + " is missing; starting without it");
        return;
    }
    QByteArray bytes = f.readAll();
    // Decoded after the framework has started, so baseWidth and the engine exist.
    s.decodeTimer = kp::Scheduler::instance().setTimeout(0, [file, android, bytes = std::move(bytes)] {
        State& st = state();
        // The timer has fired, so its id is dropped first; hideLanding() then does not try to
        // clear a finished timer.
        st.decodeTimer = 0;
        if (!st.landingWanted)
            return; // hidden before it was decoded
        QImage picture;
        if (!picture.loadFromData(bytes)) {
            kp::Log::line("landing picture " + file + " cannot be decoded");
            return;
        }
        kp::Engine* engine = kp::Engine::current();
        auto texture = kp::Texture::fromImage(std::move(picture));
        // The base sizes are divisors in landingRect(), so they are checked here along with the
        // engine and the texture. If one of them is lacking, the app goes on without a picture.
        if (!engine || !texture || Framework::baseWidth <= 0 || Framework::baseHeight <= 0)
            return;
        const kp::DeviceProfile& d = kp::Device::current();
        kp::Stage& stage = engine->stage();
        const QRectF r = landingRect(android, QSizeF(stage.stageWidth(), stage.stageHeight()),
                                     QSize(d.resolutionX, d.resolutionY), Framework::baseWidth,
                                     Framework::baseHeight);
        st.landing = std::make_shared<kp::Image>(texture);
        st.landing->setSmoothing(kp::TextureSmoothing::BILINEAR);
        st.landing->setPosition(r.x(), r.y());
        st.landing->setWidth(r.width());
        st.landing->setHeight(r.height());
        st.landing->setName("landing");
        stage.addChild(st.landing); // above everything the app draws
    });
}

void UiManager::hideLanding()
{
    State& s = state();
    s.landingWanted = false;
    // Covers both stages of the landing: a decode still pending is cancelled, and a picture
    // already shown is taken down. With neither, the call changes nothing.
    if (s.decodeTimer) {
        kp::Scheduler::instance().clear(s.decodeTimer);
        s.decodeTimer = 0;
    }
    if (s.landing) {
        s.landing->removeFromParent(true);
        s.landing.reset(); // frees its pixels
    }
}

kp::DisplayObject* UiManager::landing()
{
    return state().landing.get();
}

namespace {
// The native stage the players go onto: the one the landing kept, else the window.
kp::NativeWindow* playerStage()
{
    return state().stage ? state().stage : kp::NativeWindow::instance();
}
} // namespace

FlvPlayer* UiManager::flvPlayer()
{
    State& s = state();
    if (!s.flv) {
        s.flv = new FlvPlayer();
        // Closing takes the player off the window and hides it but does not delete it, so the next
        // video can reuse it. The guard is tested again after removeOverlay because it would be
        // null if the player had gone with the overlay.
        s.flv->onClosed = [] {
            State& st = state();
            kp::NativeWindow* stage = playerStage();
            if (stage && st.flv && stage->hasOverlay(st.flv))
                stage->removeOverlay(st.flv);
            if (st.flv)
                st.flv->hide();
        };
    }
    return s.flv.data();
}

SwfPlayer* UiManager::swfPlayer()
{
    if (!state().swf)
        state().swf = new SwfPlayer();
    return state().swf.data();
}

void UiManager::playVideo(const std::string& url)
{
    // "flv" may stand anywhere in the url, not just at its end: "intro.flv" goes to the FlvPlayer,
    // "intro.swf" to the SwfPlayer.
    CartoonPlayer* player = url.find("flv") != std::string::npos ? static_cast<CartoonPlayer*>(flvPlayer())
                                                                   : static_cast<CartoonPlayer*>(swfPlayer());
    kp::NativeWindow* stage = playerStage();
    // A player that is already on the window is not added a second time; it just loads the new
    // url.
    if (stage && !stage->hasOverlay(player))
        stage->addOverlay(player, QRectF(0, 0, CartoonPlayer::screenW(), CartoonPlayer::screenH()));
    player->show();
    player->loadAndPlay(url);
    disableView();
}

void UiManager::pauseVideo()
{
    // Reads the state directly, since swfPlayer() would create a player just to pause it. Only a
    // loaded SwfPlayer is affected; the FlvPlayer is left alone, and resumeVideo() follows the
    // same rule.
    if (SwfPlayer* swf = state().swf.data(); swf && swf->isLoaded())
        swf->onPauseMcClick();
}

void UiManager::resumeVideo()
{
    if (SwfPlayer* swf = state().swf.data(); swf && swf->isLoaded())
        swf->onPlayMcClick();
}

namespace {
void setViewTouchable(bool on)
{
    // Acts on the screen that is current at the moment of the call. A screen that is not a display
    // object is skipped, and the menu is switched even when there is no screen.
    if (IScreenNavigator* nav = Framework::navigator(); nav && Framework::currentId)
        if (auto* view = dynamic_cast<kp::DisplayObject*>(nav->getScreen(*Framework::currentId)))
            view->setTouchable(on);
    if (state().menu)
        state().menu->setTouchable(on);
}
} // namespace

void UiManager::disableView()
{
    setViewTouchable(false);
}

void UiManager::enableView()
{
    setViewTouchable(true);
}

void UiManager::reset()
{
    // The order matters: a player leaves the window before it is deleted, and playerStage() still
    // needs the kept stage for that. The picture and the menu are taken off their stage before the
    // state is replaced, because the display tree would otherwise go on holding them.
    for (CartoonPlayer* player : {static_cast<CartoonPlayer*>(state().flv.data()),
                                  static_cast<CartoonPlayer*>(state().swf.data())}) {
        if (kp::NativeWindow* stage = playerStage(); player && stage && stage->hasOverlay(player))
            stage->removeOverlay(player);
        delete player;
    }
    hideLanding();
    if (state().menu)
        state().menu->removeFromParent();
    state() = State();
    font.clear();
    time = 0;
    isShowLowTipPop = isShowMicrophonePop = isShowReportPopup = isNowShowReportPopup = true;
}
