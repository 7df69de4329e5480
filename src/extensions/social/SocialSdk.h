#pragma once
// The social sign-in SDK as the app's state sees it. The native side replaces the
// default, which knows no authorised platform.
namespace kx {

class SocialSdk {
public:
    static constexpr int QQ = 6; // the SDK's platform number of QQ

    virtual ~SocialSdk() = default;
    virtual bool isAuthorized(int platform) = 0;
    virtual void cancelAuthorize(int platform) = 0;
};

class NoSocialSdk : public SocialSdk {
public:
    bool isAuthorized(int) override { return false; }
    void cancelAuthorize(int) override {}
};

} // namespace kx
