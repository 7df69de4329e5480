/*
 * Brings the app up in a fixed chain and then carries its screen changes. init reads the
 * configuration, derives platform flags and metrics from it and the device profile, starts an
 * engine and sets a timer; the timer runs configure, then loadAssets, and assetsLoaded links the
 * navigator and announces completion. Each step reads static values that an earlier one wrote, so
 * the order matters. After that, showScreen records the target and its data, and
 * transitionComplete hands the data to the view. Bookkeeping that is not public sits in one State
 * object, which reset replaces whole.
 */
#include "app/mobile/framework/Framework.h"

#include "app/mobile/framework/data/DataAccess.h"
#include "app/mobile/framework/event/FrameworkEvent.h"
#include "app/mobile/framework/event/Messager.h"
#include "app/mobile/framework/util/FileUtil.h"
#include "app/mobile/framework/view/IScreenNavigator.h"
#include "app/mobile/framework/view/IView.h"
#include "platform/display/AssetManager.h"
#include "platform/display/Engine.h"
#include "platform/native/NativeWindow.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/DeviceProfile.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/Lifecycle.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Scheduler.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>

int Framework::baseWidth = 0;
int Framework::baseHeight = 0;
std::string Framework::db;
std::string Framework::storeDir;
std::map<std::string, std::string> Framework::fonts;
kp::Value Framework::sizes = kp::Value::object();
std::map<std::string, std::uint32_t> Framework::colors;
std::string Framework::style;
int Framework::enabledWidth = 0;
int Framework::enabledHeight = 0;
int Framework::statusBarHeight = 0;
double Framework::scale = 1;
int Framework::scaledEnabledHeight = 0;
QRect Framework::viewPort;
bool Framework::isIOS = false;
bool Framework::isAndroid = false;
bool Framework::isAir = false;
bool Framework::isNewIOS = false;
std::optional<std::string> Framework::currentId;
std::optional<std::string> Framework::previousId;
std::optional<std::string> Framework::secondaryId;
std::shared_ptr<kp::AssetManager> Framework::assetManager;

namespace {

// Everything the facade remembers besides its public statics. Assigning a fresh State in reset
// drops it all at once, so a new field added here needs no extra line there unless it must be
// unregistered or stopped first.
struct State {
    // Kept after parsing because the nodes from configRoot are handles into this document; the
    // atlas list and dictionaries are read from it later.
    std::unique_ptr<pugi::xml_document> config;
    std::unique_ptr<kp::Engine> ownEngine; // headless, without a native window
    // Points either at the window's engine or at ownEngine; reset tells the two apart by whether
    // ownEngine is set.
    kp::Engine* engine = nullptr;
    kp::NativeWindow* stage = nullptr;
    IScreenNavigator* navigator = nullptr;
    // Screen ids, oldest first and without duplicates; the last one is the screen shown most
    // recently.
    std::vector<std::string> visits;
    kp::Value lastData;
    bool debugOn = false;
    bool showStats = false;
    std::string debugText;
    // A QPointer turns null when the label is deleted elsewhere, for example by a parent widget,
    // so later debug calls skip it.
    QPointer<QLabel> debugField;
    std::string error;
    std::function<void(const std::string&)> onFailed;
    std::vector<kp::Lifecycle::Id> lifecycleIds;
    kp::Scheduler::Id configureTimer = 0;
    std::shared_ptr<kp::AssetManager> preparedAssets; // the atlases, decoding while the configuration step waits
};

// The function-local static is built on first use, so it does not depend on the initialisation
// order of other source files.
State& state()
{
    static State s;
    return s;
}

// Before a configuration is loaded this gives an empty node. pugixml lets an empty node be
// searched and read, yielding nothing, so callers need no check of their own.
pugi::xml_node configRoot()
{
    return state().config ? state().config->child("data") : pugi::xml_node();
}

// A missing element and an empty one both give "", which configure rejects for db and storeDir.
std::string childText(const char* name)
{
    return configRoot().child(name).text().as_string();
}

bool contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

} // namespace

// The first reason wins: later calls return at once, so startError keeps the original cause and
// the listener hears of one failure until reset clears the error.
void Framework::fail(const std::string& reason)
{
    State& s = state();
    if (!s.error.empty())
        return;
    s.error = reason;
    kp::Log::line("Keltura cannot start: " + reason);
    if (s.onFailed)
        s.onFailed(reason);
}

const std::string& Framework::startError()
{
    return state().error;
}

// Holds one listener, replacing the previous one. A failure that has already happened is not
// replayed, so to hear about an unreadable configuration it must be set before init.
void Framework::onStartFailed(std::function<void(const std::string&)> listener)
{
    state().onFailed = std::move(listener);
}

// Must run before computeMetrics, which branches on isNewIOS and isAir, and before
// readDictionaries, which picks the font family by platform.
void Framework::setPlatform(const std::string& manufacturer, const std::string& os)
{
    isIOS = contains(manufacturer, "iOS");
    isAndroid = contains(manufacturer, "Android");
    isAir = contains(manufacturer, "Windows");
    // A 7, 8 or 9 anywhere counts, in the version or in the model name.
    isNewIOS = contains(os, "iPhone") && os.find_first_of("789") != std::string::npos;
}

// Needs baseWidth from readConfiguration. With baseWidth 640 and a visible area of 1280 by 2000,
// scale is 2 and scaledEnabledHeight is 1000. A baseWidth of 0 falls back to scale 1 instead of
// dividing by zero.
void Framework::computeMetrics(const kp::DeviceProfile& profile, int fullScreenWidth, int fullScreenHeight)
{
    const int w = profile.visibleWidth;
    const int h = profile.visibleHeight;
    enabledWidth = w;
    enabledHeight = h;
    // What the visible area leaves of the full resolution: 2048 minus 2008 gives 40.
    statusBarHeight = profile.resolutionY - h;
    scale = baseWidth > 0 ? static_cast<double>(w) / baseWidth : 1.0;
    // On a new iOS the view port is moved down by the status bar; elsewhere it starts at the top.
    viewPort = isNewIOS ? QRect(0, statusBarHeight, w, h) : QRect(0, 0, w, h);
    // The desktop case overrides the values above and takes its size from the full screen less 20
    // pixels: a height of 1080 gives 1060.
    if (isAir) {
        enabledWidth = fullScreenWidth;
        enabledHeight = fullScreenHeight - 20;
        scale = baseWidth > 0 ? static_cast<double>(enabledWidth) / baseWidth : 1.0;
        statusBarHeight = 20;
        viewPort = QRect(0, 0, enabledWidth, enabledHeight);
    }
    // Comes last because the branch above may have replaced both the height and the scale.
    scaledEnabledHeight = static_cast<int>(std::trunc(enabledHeight / scale));
}

// Any failure goes through fail and returns false, so init stops before it has an engine. Both
// base sizes must be positive, since computeMetrics divides by the width; text that is not a
// number reads as 0 and is refused too.
bool Framework::readConfiguration(const std::string& xmlUrl)
{
    const std::string path = kp::Folders::applicationDir() + "/" + xmlUrl;
    try {
        state().config = FileUtil::getXml(path);
    } catch (const std::exception& e) {
        fail(std::string("the configuration cannot be read: ") + e.what());
        return false;
    }
    if (!configRoot()) {
        fail("the configuration " + path + " has no <data> element");
        return false;
    }
    baseWidth = configRoot().child("baseWidth").text().as_int(0);
    baseHeight = configRoot().child("baseHeight").text().as_int(0);
    if (baseWidth <= 0 || baseHeight <= 0) {
        fail("the configuration " + path + " gives no baseWidth and baseHeight");
        return false;
    }
    return true;
}

// Starts from empty dictionaries, so a second run does not mix in old entries. setPlatform must
// have run for the style sheet to get its font.
void Framework::readDictionaries()
{
    fonts.clear();
    sizes = kp::Value::object();
    colors.clear();
    // Document order: a later item with the same key replaces an earlier one.
    for (auto item : configRoot().child("font").children("item"))
        fonts[item.attribute("type").as_string()] = item.attribute("name").as_string();
    for (auto item : configRoot().child("size").children("item")) {
        const std::string value = item.attribute("value").as_string();
        char* end = nullptr;
        const double number = std::strtod(value.c_str(), &end);
        // A value counts as a number when strtod consumes all of it: "12" is stored as the integer
        // 12, "1.5" as a float, and "12px" stays text. The empty check is needed because strtod on
        // "" also stops at the terminator.
        if (!value.empty() && end && *end == '\0')
            sizes[item.attribute("name").as_string()] = number == std::trunc(number) ? kp::Value(static_cast<long long>(number)) : kp::Value(number);
        else
            sizes[item.attribute("name").as_string()] = value;
    }
    for (auto item : configRoot().child("color").children("item")) {
        std::uint32_t value = 0;
        try {
            // Read as hexadecimal, with or without a 0x prefix: "ff8800" becomes 16746496.
            value = static_cast<std::uint32_t>(std::stoul(item.attribute("value").as_string(), nullptr, 16));
        } catch (const std::exception&) {
            value = 0; // not a number
        }
        colors[item.attribute("name").as_string()] = value;
    }
    // Stays empty on other platforms or when the configuration has no such font; the style sheet
    // then gets an empty .font rule, so the class exists either way.
    std::string family;
    if (isIOS)
        family = fonts["iOS"];
    else if (isAndroid)
        family = fonts["Android"];
    style = childText("style");
    style += family.empty() ? "\n.font { }\n" : "\n.font { font-family: " + family + "; }\n";
}

// The steps build on each other: storeDir is resolved before its folders are made, and the folders
// exist before the database is copied into them. The first failure reports its reason and returns
// false, which keeps loadAssets from running.
bool Framework::configure()
{
    State& s = state();
    // Takes over the manager whose pictures init set decoding. When configure runs without init, a
    // new, empty one is made and loadAssets fills its queue.
    assetManager = s.preparedAssets ? std::move(s.preparedAssets) : std::make_shared<kp::AssetManager>();
    db = childText("db");
    const std::string where = childText("storeDir");
    if (where == "storage")
        storeDir = kp::Folders::storageDir();
    else if (where == "cache")
        storeDir = kp::Folders::cacheDir();
    else if (where == "documents")
        storeDir = kp::Folders::documentsDir();
    else {
        fail("unknown storeDir \"" + where + "\" in the configuration (storage, cache or documents)");
        return false;
    }
    // mkpath also creates missing parents, so storeDir itself need not exist. The backup exclusion
    // is applied just when a folder is newly made.
    for (const char* sub : {"resource", "record"}) {
        const QString dir = QString::fromStdString(storeDir + "/" + sub);
        if (QFileInfo(dir).isDir())
            continue;
        if (!QDir().mkpath(dir)) {
            fail("cannot make the folder " + dir.toStdString());
            return false;
        }
        kp::Folders::excludeFromBackup(dir.toStdString());
    }
    if (db.empty()) {
        fail("the configuration names no database file");
        return false;
    }
    const QString target = QString::fromStdString(storeDir + "/" + db);
    // The shipped database is copied on the first start alone; a file already there is kept, so
    // data written to it survives later starts.
    if (!QFileInfo::exists(target)) {
        const QString shipped = QString::fromStdString(kp::Folders::applicationDir() + "/" + db);
        QFile from(shipped);
        if (!from.copy(target)) {
            fail("cannot copy the database " + shipped.toStdString() + " to " + target.toStdString() + ": " +
                 from.errorString().toStdString());
            return false;
        }
    }
    // Comes after the copy, so the path handed to DataAccess names a file that exists.
    DataAccess::setDatabasePath(target.toStdString());
    readDictionaries();
    return true;
}

// Returns before the start is complete: the engine runs with its root at once, while storage,
// database and assets follow from the timer. Code that needs those waits for INIT_COMPLETE.
void Framework::init(const std::string& xmlUrl, kp::NativeWindow* stage, StartClass startClass,
                     bool /*handleLostContext*/, bool detectActiveState)
{
    State& s = state();
    s.stage = stage;
    kp::Lifecycle& life = kp::Lifecycle::instance();
    life.setKeepAwake(true);
    if (detectActiveState) {
        // The ids are kept so that reset can unregister both handlers. They look the engine up at
        // call time, because it does not exist yet here and never will if the configuration fails.
        s.lifecycleIds.push_back(life.onDeactivate([] {
            if (engine() && engine()->isStarted())
                engine()->stop();
        }));
        s.lifecycleIds.push_back(life.onActivate([] {
            if (engine() && !engine()->isStarted())
                engine()->start();
        }));
    }
    s.visits.clear();
    if (!readConfiguration(xmlUrl))
        return;
    // The atlases' pictures are the longest part of the start: they start decoding
    // now, on worker threads, and the asset loading takes them up.
    s.preparedAssets = std::make_shared<kp::AssetManager>();
    // Has to follow readConfiguration, which supplies the atlas list, and precede prepare, which
    // works on what is queued.
    queueAtlases(*s.preparedAssets);
    s.preparedAssets->prepare();
    const kp::DeviceProfile& profile = kp::Device::current();
    setPlatform(profile.manufacturer, profile.os);
    computeMetrics(profile, profile.fullScreenWidth, profile.fullScreenHeight);

    // The native window brings the engine that draws into it; without one the
    // engine's stage covers the device's screen.
    if (stage) {
        s.engine = &stage->engine();
    } else {
        // QRect's right and bottom are the last pixel inside, hence the added 1. A view port 1096
        // high starting at 40 has bottom 1135 and needs a stage of 1136, so a shifted view port
        // still fits.
        const int stageW = isAir ? enabledWidth : std::max(profile.resolutionX, viewPort.right() + 1);
        const int stageH = isAir ? enabledHeight : std::max(profile.resolutionY, viewPort.bottom() + 1);
        s.ownEngine = std::make_unique<kp::Engine>(stageW, stageH);
        s.engine = s.ownEngine.get();
    }
    s.engine->makeCurrent();
    s.engine->setViewport(viewPort);
    s.engine->setMultitouchEnabled(false);
    // Honours a showState call made before the engine existed.
    if (s.showStats)
        s.engine->showStats(true);
    if (startClass)
        s.engine->setRoot(startClass());
    s.engine->start();
    s.configureTimer = kp::Scheduler::instance().setTimeout(1000, [] {
        // Cleared first, so reset does not try to cancel a timer that has already fired.
        state().configureTimer = 0;
        if (configure())
            loadAssets();
    });
}

kp::Engine* Framework::engine()
{
    return state().engine;
}

kp::NativeWindow* Framework::nativeStage()
{
    return state().stage;
}

// Paths in the configuration are relative to the application folder. Each atlas item queues its
// XML and its picture.
void Framework::queueAtlases(kp::AssetManager& assets)
{
    const QString app = QString::fromStdString(kp::Folders::applicationDir()) + "/";
    for (auto item : configRoot().child("atlas").children("item")) {
        assets.enqueue(app + QString::fromUtf8(item.attribute("xmlUrl").as_string()));
        assets.enqueue(app + QString::fromUtf8(item.attribute("imgUrl").as_string()));
    }
}

// Progress calls below 1 are ignored. Assets that failed are logged and do not stop the start, so
// INIT_COMPLETE is still dispatched.
void Framework::loadAssets()
{
    if (assetManager->numQueuedAssets() == 0) // not queued at init (a test running the steps alone)
        queueAtlases(*assetManager);
    assetManager->loadQueue([](double ratio) {
        if (ratio < 1.0)
            return;
        for (const std::string& file : assetManager->errors())
            kp::Log::line("asset not loaded: " + file);
        assetsLoaded();
    });
}

void Framework::assetsLoaded()
{
    // The navigator is linked before the event goes out, so a listener may call showScreen
    // straight away. A root that is no IScreenNavigator leaves the navigator unset.
    if (kp::Engine* e = engine())
        if (auto* nav = dynamic_cast<IScreenNavigator*>(e->root()))
            setNavigator(nav);
    Messager::getInstance().dispatchEvent(FrameworkEvent(FrameworkEvent::INIT_COMPLETE));
}

// Takes no ownership. The navigator must outlive its use here or be replaced with null.
void Framework::setNavigator(IScreenNavigator* navigator)
{
    state().navigator = navigator;
    if (navigator)
        navigator->onTransitionComplete([] { transitionComplete(); });
}

IScreenNavigator* Framework::navigator()
{
    return state().navigator;
}

const std::vector<std::string>& Framework::visits()
{
    return state().visits;
}

// The id and data are stored before the navigator is called, because transitionComplete reads
// both. Without a navigator the history is still kept.
void Framework::showScreen(std::string targetId, const kp::Value& data)
{
    State& s = state();
    currentId = targetId;
    s.lastData = data;
    if (s.navigator)
        s.navigator->showScreen(targetId);
    auto& list = s.visits;
    if (!list.empty())
        previousId = list.back();
    if (list.size() > 2)
        secondaryId = list[list.size() - 3];
    // Removing the id before appending keeps it once in the list: visits A, B, C followed by A
    // become B, C, A.
    std::erase(list, targetId);
    list.push_back(targetId);
}

// Runs when the navigator reports the end of a transition. The new view is updated before the
// previous one is cleaned; a screen the navigator does not return is skipped.
void Framework::transitionComplete()
{
    State& s = state();
    if (!s.navigator || !currentId)
        return;
    if (IView* view = s.navigator->getScreen(*currentId))
        view->update(s.lastData);
    if (previousId)
        if (IView* view = s.navigator->getScreen(*previousId))
            view->clean();
}

namespace {

// A double click anywhere on the native stage empties the overlay.
class DoubleClickClears : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonDblClick)
            Framework::clear();
        return QObject::eventFilter(watched, e);
    }
};

void showDebugText()
{
    State& s = state();
    if (s.debugField)
        s.debugField->setText(QString::fromStdString(s.debugText));
}

} // namespace

// Without a stage this still switches recording on, so debugText works without an overlay. While a
// label exists, further calls add no second one.
void Framework::showDebug(kp::NativeWindow* stage)
{
    State& s = state();
    s.debugOn = true;
    if (!stage || s.debugField)
        return;
    auto* field = new QLabel;
    field->setWordWrap(true);
    field->setTextFormat(Qt::RichText);
    field->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Lets clicks pass through the label to the stage, where the event filter waits for the double
    // click.
    field->setAttribute(Qt::WA_TransparentForMouseEvents);
    stage->addOverlay(field, QRectF(0, 0, 768, 1024));
    field->show();
    // The label is the filter's parent, so deleting the label deletes the filter, and Qt then
    // drops it from the stage.
    stage->installEventFilter(new DoubleClickClears(field));
    s.debugField = field;
}

void Framework::debug(const std::string& text, bool isHtml)
{
    State& s = state();
    if (!s.debugOn)
        return;
    // Plain text keeps its line breaks in the overlay's HTML.
    s.debugText += isHtml ? text + "<br/>" : QString::fromStdString(text).toHtmlEscaped().toStdString() + "<br/>";
    showDebugText();
}

void Framework::clear()
{
    if (!state().debugOn)
        return;
    state().debugText.clear();
    showDebugText();
}

void Framework::showState()
{
    State& s = state();
    s.showStats = true;
    if (s.engine)
        s.engine->showStats(true);
}

std::string Framework::debugText()
{
    return state().debugText;
}

// Callbacks are cancelled before the state is replaced, so neither the timer nor a lifecycle
// handler acts on a half-cleared framework.
void Framework::reset()
{
    State& s = state();
    if (s.configureTimer)
        kp::Scheduler::instance().clear(s.configureTimer);
    for (auto id : s.lifecycleIds)
        kp::Lifecycle::instance().remove(id);
    // Deleting a null pointer does nothing, so this holds with no overlay or one already gone.
    delete s.debugField.data();
    if (s.engine && !s.ownEngine) {
        // A window's engine outlives the framework: take the app off it.
        s.engine->stop();
        s.engine->setRoot(nullptr);
        s.engine->showStats(false);
    }
    // Also destroys ownEngine and the configuration, and drops the failure listener, which must be
    // set again before the next init.
    s = State();
    baseWidth = baseHeight = 0;
    db.clear();
    storeDir.clear();
    fonts.clear();
    sizes = kp::Value::object();
    colors.clear();
    style.clear();
    enabledWidth = enabledHeight = statusBarHeight = scaledEnabledHeight = 0;
    scale = 1;
    viewPort = QRect();
    isIOS = isAndroid = isAir = isNewIOS = false;
    currentId.reset();
    previousId.reset();
    secondaryId.reset();
    assetManager.reset();
}
