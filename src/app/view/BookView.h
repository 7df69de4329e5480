#pragma once
// The book shelf: every book of the catalogue by grade, the current one marked;
// a tap stores the choice and shows the unit map of that book.
#include "app/mobile/framework/view/ViewBase.h"

#include <vector>

class AppEvent;
class BookController;
class BookGroup;
class BookModel;
namespace kp {
class Button;
class ScrollContainer;
}

class BookView : public ViewBase {
public:
    BookView(std::shared_ptr<BookModel> model, std::shared_ptr<BookController> controller);
    void update(const kp::Value& data = kp::Value()) override;
    void clean() override;

    kp::ScrollContainer* list() const { return list_.get(); }
    kp::Button* backButton() const { return back_.get(); }
    const std::vector<std::shared_ptr<BookGroup>>& groups() const { return groups_; }

private:
    void onItemSelected(AppEvent& e);
    void onBack();

    std::shared_ptr<BookModel> bookModel_;
    std::shared_ptr<BookController> bookController_;
    std::shared_ptr<kp::ScrollContainer> list_;
    std::shared_ptr<kp::Button> back_;
    std::vector<std::shared_ptr<BookGroup>> groups_;
};
