#include "app/model/SettingModel.h"

SettingModel::SettingModel()
{
    vo = std::make_shared<VoBase>();
}
