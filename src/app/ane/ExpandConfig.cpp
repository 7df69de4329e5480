/*
 * Looks the key up in the settings at each call and caches nothing.
 */
#include "app/ane/ExpandConfig.h"

#include "platform/runtime/Settings.h"

std::string ExpandConfig::AnalyticsKey() { return kp::Settings::value(kp::Settings::ANALYTICS_KEY); }
