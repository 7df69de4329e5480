/*
 * Builds the course list of the unit chosen in the app state, course rows first and the unit's
 * cartoons after them.
 */
#include "app/model/CourseModel.h"

#include "app/data/ContentFolder.h"
#include "app/data/CourseData.h"
#include "app/model/Statement.h"
#include "app/model/vo/CartoonRows.h"

CourseModel::CourseModel()
{
    vo = std::make_shared<CourseVo>();
}

void CourseModel::setListCollection()
{
    const Statement& s = *vo->statement;
    kp::Value rows = kp::Value::array();
    for (const auto& c : CourseData().getCourseList(s.curriculumId, s.bookId, s.unitId))
        rows.push_back({{"id", c["id"]}, {"name", c["name"]}, {"page", c["page"]}, {"progress", c["progress"]}});
    // Adds to the same array, so it has to run before the array is moved away.
    CartoonRows::append(rows, ContentFolder::unitFolder(s.curriculumId, s.bookId, s.unitId));
    courseVo().listCollection = std::move(rows);
}
