#pragma once
// The settings and profile screens as the app builds them, on a headless engine
// with the real atlases and the manual clock: a pupil's storage folder with the
// shipped database, the tab menu, the popups, a navigator that puts the shown
// screen on the root and ends its slide when the test says, native sides that
// record the device-services calls and a URL opener that records what it opens.
#include "app/popups/PopupFixture.h"
#include "support/DocsFolder.h"

#include "app/StartUpServices.h"
#include "app/mobile/framework/data/DataAccess.h"
#include "app/mobile/framework/util/TouchUtil.h"
#include "app/mobile/framework/view/ViewBase.h"
#include "app/view/element/Menu.h"
#include "platform/controls/DefaultListItemRenderer.h"
#include "platform/controls/List.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/Settings.h"
#include "platform/runtime/UrlOpener.h"
#include "platform/controls/Header.h"

#include <QFile>
#include <QImage>

#include <algorithm>
#include <map>

namespace screentest {

using kp::Value;

inline std::vector<std::string>& expandCalls()
{
    static std::vector<std::string> calls;
    return calls;
}

// Every call by name; the loading indicator's calls also as the popup tests see them.
class RecordingExpand : public kp::NativeExtension {
public:
    Value call(const std::string& name, const std::vector<Value>&) override
    {
        expandCalls().push_back(name);
        if (name == "LoadingClose")
            popuptest::nativeCalls().push_back(name);
        return nullptr;
    }
};

// Shows the real screens it holds on the root, one at a time, and records every id asked for.
struct ScreenNavigator : IScreenNavigator {
    kp::DisplayObjectContainer* root = nullptr;
    std::map<std::string, std::shared_ptr<ViewBase>> screens;
    std::vector<std::string> shown;
    std::vector<std::function<void()>> listeners;

    void showScreen(const std::string& id) override
    {
        shown.push_back(id);
        auto it = screens.find(id);
        if (it == screens.end())
            return;
        for (auto& [other, view] : screens)
            if (view != it->second)
                view->removeFromParent();
        root->addChildAt(it->second, 0);
    }
    IView* getScreen(const std::string& id) override
    {
        auto it = screens.find(id);
        return it == screens.end() ? nullptr : it->second.get();
    }
    void onTransitionComplete(std::function<void()> l) override { listeners.push_back(std::move(l)); }
    // The slide is over: the new screen's update, the old one's clean.
    void finish()
    {
        for (auto& l : listeners)
            l();
    }
    long count(const std::string& id) const { return std::count(shown.begin(), shown.end(), id); }
};

class ScreenFixture : public popuptest::PopupFixture {
protected:
    void SetUp() override
    {
        PopupFixture::SetUp();
        if (HasFatalFailure())
            return;
        kp::UrlOpener::reset();
        kp::Folders::setStorageDir(store.path().toStdString());
        kp::Folders::setApplicationDir(KELTURA_APP_DIR);
        dbPath = store.filePath("1.5.0.db").toStdString();
        ASSERT_TRUE(QFile::copy(QString(KELTURA_APP_DIR) + "/1.5.0.db", QString::fromStdString(dbPath)))
            << "build keltura_appdir first";
        QFile::setPermissions(QString::fromStdString(dbPath), QFile::ReadOwner | QFile::WriteOwner);
        DataAccess::setDatabasePath(dbPath);

        expandCalls().clear();
        kp::ExtensionRegistry::registerNative("com.tavrin.Expand.ExpandFlexExtension",
                                              [](const std::string&) { return std::make_unique<RecordingExpand>(); });
        ExpandFlexExtension::reset();
        kp::UrlOpener::setHandler([this](const std::string& url) { opened.push_back(url); });

        UiManager::init(root.get());
        UiManager::font = "sans";
        screens.root = root.get();
        Framework::setNavigator(&screens);
        kp::Log::startCapture();
    }
    void TearDown() override
    {
        kp::Log::stopCapture();
        for (auto& [id, view] : screens.screens)
            view->removeFromParent(true);
        screens.screens.clear();
        kp::UrlOpener::reset();
        kp::Folders::reset();
        PopupFixture::TearDown();
    }

    template <class View> View* add(const std::string& id, std::shared_ptr<View> view)
    {
        screens.screens[id] = view;
        return view.get();
    }
    // Framework::showScreen and the end of its slide.
    void show(const std::string& id)
    {
        Framework::showScreen(id);
        screens.finish();
    }

    // The row at index, laid out.
    static kp::DefaultListItemRenderer* row(kp::List& list, int index)
    {
        list.validate();
        return dynamic_cast<kp::DefaultListItemRenderer*>(list.rendererAt(index));
    }
    // A tap on the row's left end (its icon), away from what stands at its right.
    void tapRow(kp::List& list, int index)
    {
        auto* r = row(list, index);
        ASSERT_NE(r, nullptr) << "no row " << index;
        const QRectF b = r->getBounds(&engine->stage());
        engine->tapAt({b.left() + 40 * Framework::scale, b.center().y()});
    }
    // The text of the row's accessory when it is a text, else "".
    static std::string valueOf(kp::List& list, int index)
    {
        auto* r = row(list, index);
        auto* text = r ? dynamic_cast<kp::TextRenderer*>(r->accessory()) : nullptr;
        return text ? text->text() : std::string();
    }

    Value rows(const std::string& sql, std::vector<Value> values = {}) const
    {
        Value r = DataAccess().execute({sql, std::move(values)}).rows;
        return r.is_null() ? Value::array() : r;
    }
    long expandCount(const std::string& name) const
    {
        return std::count(expandCalls().begin(), expandCalls().end(), name);
    }

    // A picture by the real painter: docs/screens/<name>.png with KELTURA_UPDATE_DOCS set, else the build folder.
    QImage picture(const std::string& name)
    {
        advance(100);
        const QImage shot = engine->renderToImage();
        const QString dir = support::docsFolder("screens");
        EXPECT_TRUE(shot.save(dir + "/" + QString::fromStdString(name) + ".png"));
        return shot;
    }

    ScreenNavigator screens;
    std::string dbPath;
    std::vector<std::string> opened;
};

} // namespace screentest
