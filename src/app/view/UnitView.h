#pragma once
// The unit map, tab 0: the current book's units, the downloaded unit opening in
// place with its courses and cartoons; the road to a unit's download.
#include "app/mobile/framework/view/ViewBase.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Avatar;
class SyncHeaderButton;
class UnitController;
class UnitItem;
class UnitModel;
class UnitTestItem;
namespace kp {
class ScrollContainer;
}

class UnitView : public ViewBase {
public:
    static constexpr double ROW_STEP = 97;       // unit rows overlap by 3
    static constexpr double COURSE_SHIFT = 85;   // later units move this far per course row
    static constexpr std::int64_t MIN_FREE_BYTES = 31457280;
    static constexpr int SYNC_WAIT_MS = 10000;

    UnitView(std::shared_ptr<UnitModel> model, std::shared_ptr<UnitController> controller);
    ~UnitView() override;
    void update(const kp::Value& data = kp::Value()) override;
    void clean() override;

    // Free bytes in the storage folder; tests replace it.
    static std::function<std::int64_t()> freeBytes;

    Avatar* avatar() const { return avatar_.get(); }
    SyncHeaderButton* syncButton() const { return sync_.get(); }
    kp::ScrollContainer* list() const { return list_.get(); }
    const std::vector<std::shared_ptr<UnitItem>>& unitItems() const { return units_; }
    const std::vector<std::shared_ptr<UnitTestItem>>& courseItems() const { return courses_; }

private:
    void onUnitTap(UnitItem& item);
    void showTestList(UnitItem& item);
    void onCourseTap(const kp::Value& row, int unitId, const std::string& unitName);
    void onSyncTap();
    void onAvatarTap();
    void onDownloadSuccess();
    void onScrollEnd();
    void removeCourseRows();
    bool signedIn() const;
    bool rememberedHere() const;

    std::shared_ptr<UnitModel> unitModel_;
    std::shared_ptr<UnitController> unitController_;
    std::shared_ptr<Avatar> avatar_;
    std::shared_ptr<SyncHeaderButton> sync_;
    std::shared_ptr<kp::ScrollContainer> list_;
    std::vector<std::shared_ptr<UnitItem>> units_;
    std::vector<std::shared_ptr<UnitTestItem>> courses_;
    std::uint64_t syncTimer_ = 0;
};
