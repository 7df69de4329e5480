/*
 * Fills two lists of the value object from the app state: the current book's units, and the
 * current unit's courses followed by its cartoons. Each list is built aside and then replaces the
 * old one whole.
 */
#include "app/model/UnitModel.h"

#include "app/data/ContentFolder.h"
#include "app/data/CourseData.h"
#include "app/data/UnitData.h"
#include "app/model/Statement.h"
#include "app/model/vo/CartoonRows.h"

UnitModel::UnitModel()
{
    vo = std::make_shared<UnitVo>();
}

void UnitModel::setListCollection()
{
    kp::Value list = kp::Value::array();
    // A name that is not text becomes an empty string.
    for (const auto& row : UnitData().getList(vo->statement->bookId))
        list.push_back({{"id", row["id"]}, {"name", row["name"].is_string() ? row["name"] : kp::Value("")}});
    unitVo().listCollection = std::move(list);
}

void UnitModel::setCourseListCollection()
{
    const Statement& s = *vo->statement;
    kp::Value rows = kp::Value::array();
    // Unlike the rows of CourseModel, these carry no progress.
    for (const auto& c : CourseData().getCourseList(s.curriculumId, s.bookId, s.unitId))
        rows.push_back({{"id", c["id"]}, {"name", c["name"]}, {"page", c["page"]}});
    CartoonRows::append(rows, ContentFolder::unitFolder(s.curriculumId, s.bookId, s.unitId));
    unitVo().courseListCollection = std::move(rows);
}
