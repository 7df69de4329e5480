/*
 * Uses a BookVo as its value object, not a type of its own.
 */
#include "app/model/SettingModel.h"

#include "app/model/vo/BookVo.h"

SettingModel::SettingModel()
{
    vo = std::make_shared<BookVo>();
}
