/*
 * Reads the provinces and cities in use with one fixed query.
 */
#include "app/data/SchoolData.h"

kp::Value SchoolData::getProCityList() const
{
    return rowsOf({"SELECT * FROM area WHERE level IN (?, ?) AND status = ? ORDER BY rowid", {1, 2, 1}});
}
