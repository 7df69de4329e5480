/*
 * Creates the app state on first use and answers whether QQ is authorised.
 */
#include "app/model/Statement.h"

#include <stdexcept>

namespace {
bool constructingInstance = false;
}

std::shared_ptr<kx::SocialSdk> Statement::socialSdk = kx::SocialSdk::create();

Statement& Statement::getInstance()
{
    static Statement* instance = [] {
        // Raised only around this one construction, so that the public constructor throws when it
        // is called from elsewhere.
        constructingInstance = true;
        auto* s = new Statement(); // kept until the process ends
        constructingInstance = false;
        return s;
    }();
    return *instance;
}

Statement::Statement()
{
    if (!constructingInstance)
        throw std::logic_error("Statement是单例，请使用Statement.getInstance()方法获取实例！");
}

bool Statement::isQQLogin() const
{
    // Also false when no SDK object is installed.
    return socialSdk && socialSdk->isAuthorized(kx::SocialSdk::QQ);
}
