#pragma once
// "searchSchoolView": a school found by its name or a keyword, one page of the
// service's answer at a time, each result labelled with its province and city
// from the local area table. A drag that ends past 670 units asks for the page
// the last answer named, a pull past the top for the one before the shown page.
#include "app/mobile/framework/view/ViewBase.h"
#include "platform/controls/List.h"

namespace kp {
class Button;
class TextInput;
}
class SearchSchoolController;

class SearchSchoolView : public ViewBase {
public:
    static constexpr const char* PROMPT = "请输入学校全名或关键字";
    static constexpr int MAX_CHARS = 20;
    static constexpr double FIELD_WIDTH = 530;
    static constexpr double FIELD_HEIGHT = 68;
    static constexpr double WRAP_AT = 450;
    static constexpr double NEXT_PAGE_POSITION = 670;

    SearchSchoolView(std::shared_ptr<ModelBase> model, std::shared_ptr<SearchSchoolController> controller);
    static std::shared_ptr<ViewBase> create();

    void update(const kp::Value& data = kp::Value()) override;
    void clean() override;

    int page() const { return page_; }
    const std::string& lastSearchedText() const { return lastText_; }

    std::shared_ptr<kp::TextInput> searchInput;
    std::shared_ptr<kp::Button> searchIcon;
    std::shared_ptr<kp::Button> clearIcon;
    std::shared_ptr<kp::Button> cancelButton;
    kp::ListPtr resultList;

private:
    SearchSchoolController& control() const;
    void search();
    void dragEnded();
    void showResults();
    void picked();
    void cancel();
    bool offline();
    std::string areaName(int id) const;

    int page_ = 0;
    std::string lastText_;
};
