#pragma once
// The remote methods by name ("Student.login"), and what they share.
#include "platform/runtime/Value.h"

#include <functional>
#include <map>
#include <string>

namespace svc {

class Store;

// Answers one call; arg is null for a call that carried no argument.
using Method = std::function<kp::Value(const kp::Value& arg)>;
using MethodTable = std::map<std::string, Method>;

struct ServiceContext {
    Store& store;
    std::string baseUrl;    // "http://127.0.0.1:PORT", for package addresses
    std::string contentDir; // the built content packages
    std::string latestVersion = "1.0.0";
    std::string minimumVersion = "0";
    std::function<long long()> now; // Unix seconds
    // Password hashes the request in hand may still compute: each takes tens of
    // milliseconds of the service's one thread. The gateway sets it per request.
    int hashesLeft = 0;
};

} // namespace svc
