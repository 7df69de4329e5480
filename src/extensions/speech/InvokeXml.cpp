/*
 * Builds the invoke element and flattens a finished document to a string; callers add their own
 * arguments between begin() and print().
 */
#include "extensions/speech/InvokeXml.h"

#include <sstream>

namespace kx {

pugi::xml_node InvokeXml::begin(pugi::xml_document& doc, const char* name)
{
    pugi::xml_node invoke = doc.append_child("invoke");
    invoke.append_attribute("name") = name;
    invoke.append_attribute("returntype") = "xml";
    pugi::xml_node args = invoke.append_child("arguments");
    args.append_child("number").text() = 10;
    return args;
}

std::string InvokeXml::print(const pugi::xml_document& doc)
{
    std::ostringstream os;
    // Starting at the root element keeps any declaration beside it out of the text.
    doc.document_element().print(os, "", pugi::format_raw);
    return os.str();
}

} // namespace kx
