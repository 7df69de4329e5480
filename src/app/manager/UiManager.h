#pragma once
// What the screens share for their look and a few cross-screen decisions: the
// platform font, the bottom tab menu, the tip flags, the colour class of a score,
// the release of an image, and the landing picture shown while the app starts.
#include "platform/runtime/Value.h"

#include <QImage>
#include <QRectF>
#include <QSize>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class FlvPlayer;
class Menu;
class SwfPlayer;
namespace kp {
class DisplayObject;
class DisplayObjectContainer;
class NativeWindow;
}

class UiManager {
public:
    static std::string font;
    static std::int64_t time; // process clock (ms) when the entry object started
    static bool isShowLowTipPop;
    static bool isShowMicrophonePop;
    static bool isShowReportPopup;
    static bool isNowShowReportPopup;

    static void init(kp::DisplayObjectContainer* root);
    static void showMenu(int idx);
    static void hideMenu();
    static Menu* menu();

    // "red" 0-59, "orange" 60-79, "green" 80-100; none otherwise.
    static std::optional<std::string> getScoreColor(int score);
    static void freeImage(const std::shared_ptr<kp::DisplayObject>& img);

    // The landing picture over the native stage until the first screen shows.
    static void showLanding(kp::NativeWindow* stage);
    static void hideLanding();
    static kp::NativeWindow* nativeStage();
    static bool isLandingShown();
    static kp::DisplayObject* landing(); // the picture while it is shown
    // The picture's file for the platform and screen resolution.
    static std::string landingFile(bool android, int resolutionX, int resolutionY);
    // Where it lies: on Android it covers the stage, centred and cut at one pair of
    // edges; elsewhere it is the resolution's size at the origin.
    static QRectF landingRect(bool android, QSizeF stage, QSize resolution, int baseWidth, int baseHeight);

    // The cartoon players, built once by init: a url containing "flv" plays in
    // the video player, any other in the animation player, over the screens,
    // which take no touches until it closes.
    static void playVideo(const std::string& url);
    // The pupil's pause and play of a loaded animation; nothing otherwise (the
    // app going to the background and coming back).
    static void pauseVideo();
    static void resumeVideo();
    static void disableView();
    static void enableView();
    static FlvPlayer* flvPlayer();
    static SwfPlayer* swfPlayer();
    static void reset(); // tests
};
