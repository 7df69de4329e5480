#pragma once
// The social sign-in SDK: one object for the process. It is opened with the
// app's key, asked for a platform user's profile, asked whether a platform is
// authorised and told to cancel that authorisation. Outcomes come back through
// three callbacks, on the main thread (the real SDK never calls them from
// inside the request):
//   complete(platform, action, result)   result: the profile object
//   error(platform, action, error)       error: {"error_code", "error_msg"}
//   cancel(platform, action)
#include "platform/runtime/Value.h"

#include <functional>
#include <memory>
#include <string>

namespace kx {

class SocialSdk {
public:
    static constexpr int QQ = 6; // the SDK's platform number of QQ
    // The action code reported for the profile request.
    static constexpr const char* ACTION_USER_INFO = "0";

    using Complete = std::function<void(int platform, const std::string& action, const kp::Value& result)>;
    using Error = std::function<void(int platform, const std::string& action, const kp::Value& error)>;
    using Cancel = std::function<void(int platform, const std::string& action)>;

    // The real SDK (QQ Connect sign-in).
    static std::shared_ptr<SocialSdk> create();

    virtual ~SocialSdk() = default;

    virtual bool isAuthorized(int platform) = 0;
    virtual void cancelAuthorize(int platform) = 0;
    // An SDK that knows no sign-in ignores the key and fails every profile request.
    virtual void open(const std::string&) {}
    virtual void getUserInfo(int platform)
    {
        reportError(platform, ACTION_USER_INFO, {{"error_code", -1}, {"error_msg", "no social sign-in"}});
    }

    // Replaces the callbacks; any of them may be empty.
    void setPlatformActionListener(Complete complete, Error error, Cancel cancel)
    {
        complete_ = std::move(complete);
        error_ = std::move(error);
        cancel_ = std::move(cancel);
    }

protected:
    void reportComplete(int platform, const std::string& action, const kp::Value& result) const
    {
        if (complete_)
            complete_(platform, action, result);
    }
    void reportError(int platform, const std::string& action, const kp::Value& error) const
    {
        if (error_)
            error_(platform, action, error);
    }
    void reportCancel(int platform, const std::string& action) const
    {
        if (cancel_)
            cancel_(platform, action);
    }

private:
    Complete complete_;
    Error error_;
    Cancel cancel_;
};

// Knows no platform: every profile request fails.
class NoSocialSdk : public SocialSdk {
public:
    bool isAuthorized(int) override { return false; }
    void cancelAuthorize(int) override {}
};

} // namespace kx
