/*
 * Copies the local table's provinces and cities row by row into a new array, which then replaces
 * the value object's list.
 */
#include "app/model/SearchSchoolModel.h"

#include "app/model/vo/SearchSchoolVo.h"
#include "app/util/SchoolRecord.h"

SearchSchoolModel::SearchSchoolModel()
{
    vo = std::make_shared<SearchSchoolVo>();
}

void SearchSchoolModel::setProvinceListCollection()
{
    kp::Value rows = kp::Value::array();
    for (const auto& row : schoolData.getProCityList())
        rows.push_back(SchoolRecord::copy(row));
    // The cast holds because the constructor put a SearchSchoolVo there.
    std::static_pointer_cast<SearchSchoolVo>(vo)->listProvinceCollection = std::move(rows);
}
