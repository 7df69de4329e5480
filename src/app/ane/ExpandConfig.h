#pragma once
// Constants of the device-services extension.
#include <string>

class ExpandConfig {
public:
    static constexpr const char* ExpandId = "com.tavrin.Expand.ExpandFlexExtension";
    static constexpr const char* AnalyticsStart = "StartAnalytics";
    static constexpr const char* AnalyticsStartLabel = "start";
    static constexpr const char* AnalyticsChannelAndroid = "default";
    static constexpr const char* AnalyticsChannelIOS = "appstore";

    // The analytics and feedback service's application key: the "analyticsKey" setting.
    static std::string AnalyticsKey();
};
