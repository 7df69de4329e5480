#pragma once
// Sign-in, QQ sign-in, registration, real name and change of password.
#include "service/MethodTable.h"

namespace svc {

class AccountMethods {
public:
    static void install(MethodTable& table, ServiceContext& context);
    // The login answer's results for an account row.
    static kp::Value loginResults(const kp::Value& account);
};

} // namespace svc
