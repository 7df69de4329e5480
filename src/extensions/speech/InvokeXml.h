#pragma once
// The envelope both the request and the result travel in:
// <invoke name=… returntype="xml"><arguments><number>10</number>…, printed without whitespace.
#include <pugixml.hpp>

#include <string>

namespace kx {

class InvokeXml {
public:
    // Appends the envelope to an empty document; returns its arguments, the leading 10 already in.
    static pugi::xml_node begin(pugi::xml_document& doc, const char* name);
    static std::string print(const pugi::xml_document& doc);
};

} // namespace kx
