#pragma once
// The web site's three information pages: about, frequent questions, agreement.
#include <QByteArray>

namespace svc {

class InfoPages {
public:
    // The page for "/about.html", "/problem.html" or "/policy.html"; empty otherwise.
    static QByteArray page(const QByteArray& path);
};

} // namespace svc
