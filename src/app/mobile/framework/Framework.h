#pragma once
// The framework's static facade: configuration, platform flags, screen metrics, the
// storage folder and the shipped database, the asset manager, the font, size and
// colour dictionaries with the style sheet, and the one way to change screens
// (showScreen) with its history.
//
// Start: init() reads "asset/config.xml", sets the flags and metrics, creates and
// starts the display engine with the root navigator; 1000 ms later it prepares the
// storage folder, copies the database, loads the atlases and builds the
// dictionaries, then dispatches "initComplete" on the bus. A missing or broken
// configuration, an unknown storeDir or a database that cannot be copied ends the
// start: the reason goes to the log (and the console), startError() holds it and
// the failure listener runs; nothing else happens.
#include "platform/runtime/Value.h"

#include <QRect>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class IScreenNavigator;
namespace pugi {
class xml_document;
}
namespace kp {
class AssetManager;
class DisplayObject;
class Engine;
class NativeWindow;
struct DeviceProfile;
}

class Framework {
public:
    using StartClass = std::function<std::shared_ptr<kp::DisplayObject>()>;

    static constexpr const char* CONFIG_URL = "asset/config.xml";

    // Configuration values.
    static int baseWidth;
    static int baseHeight;
    static std::string db;
    static std::string storeDir; // the storage folder's path
    static std::map<std::string, std::string> fonts;
    static kp::Value sizes; // an object, name to value
    static std::map<std::string, std::uint32_t> colors;
    static std::string style; // CSS, with the class ".font"

    // Metrics, in device pixels except scaledEnabledHeight (design units).
    static int enabledWidth;
    static int enabledHeight;
    static int statusBarHeight;
    static double scale;
    static int scaledEnabledHeight;
    static QRect viewPort;

    static bool isIOS;
    static bool isAndroid;
    static bool isAir;
    static bool isNewIOS;

    static std::optional<std::string> currentId;
    static std::optional<std::string> previousId;
    static std::optional<std::string> secondaryId;

    static std::shared_ptr<kp::AssetManager> assetManager;

    // handleLostContext asks nothing here: the engine paints with QPainter into
    // memory, so there is no graphics context that could be lost and rebuilt.
    static void init(const std::string& xmlUrl, kp::NativeWindow* stage, StartClass startClass,
                     bool handleLostContext = false, bool detectActiveState = false);
    // By value: callers pass Framework::previousId itself, which this overwrites.
    static void showScreen(std::string targetId, const kp::Value& data = kp::Value());

    // The developer overlay: off unless showDebug ran; nothing in the app turns it on.
    static void showDebug(kp::NativeWindow* stage);
    static void debug(const std::string& text, bool isHtml = true);
    static void clear();
    // The display engine's statistics at the right bottom corner (now, or once the engine exists).
    static void showState();
    static std::string debugText(); // what the overlay holds

    static kp::Engine* engine();
    static kp::NativeWindow* nativeStage();

    // Steps of the start, public so that tests can run them on their own.
    static void setPlatform(const std::string& manufacturer, const std::string& os);
    static void computeMetrics(const kp::DeviceProfile& profile, int fullScreenWidth, int fullScreenHeight);
    static bool readConfiguration(const std::string& xmlUrl); // false: the start has ended
    static bool configure(); // the configuration step up to the asset loading; false: ended
    static void readDictionaries();
    static void setNavigator(IScreenNavigator* navigator);
    static IScreenNavigator* navigator();
    static const std::vector<std::string>& visits();

    static const std::string& startError();
    static void onStartFailed(std::function<void(const std::string&)> listener);

    // Tests: every value back to its state before init.
    static void reset();

private:
    static void fail(const std::string& reason);
    static void queueAtlases(kp::AssetManager& assets);
    static void loadAssets();
    static void assetsLoaded();
    static void transitionComplete();
};
