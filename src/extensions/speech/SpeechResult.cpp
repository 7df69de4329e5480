#include "extensions/speech/SpeechResult.h"

#include <pugixml.hpp>

#include <cmath>
#include <numeric>
#include <sstream>

namespace kx {

int SpeechResult::overall(const std::vector<int>& values)
{
    if (values.empty())
        return 0;
    double sum = std::accumulate(values.begin(), values.end(), 0.0);
    return int(std::lround(sum / double(values.size())));
}

std::string SpeechResult::done(bool multipleChoice, const std::vector<int>& values, int chosen, bool matched)
{
    pugi::xml_document doc;
    pugi::xml_node invoke = doc.append_child("invoke");
    invoke.append_attribute("name") = multipleChoice ? MULTI_CHOICE_DONE : ONE_SENTENCE_DONE;
    invoke.append_attribute("returntype") = "xml";
    pugi::xml_node args = invoke.append_child("arguments");
    args.append_child("number").text() = 10;
    pugi::xml_node array = args.append_child("array");
    for (std::size_t i = 0; i < values.size(); ++i) {
        pugi::xml_node p = array.append_child("property");
        p.append_attribute("id") = unsigned(i);
        p.append_child("number").text() = values[i];
    }
    if (multipleChoice) {
        args.append_child("number").text() = chosen;
        args.append_child("number").text() = overall(values);
    } else {
        args.append_child("number").text() = overall(values);
        args.append_child("number").text() = matched ? 1 : 0;
    }
    std::ostringstream os;
    doc.document_element().print(os, "", pugi::format_raw);
    return os.str();
}

} // namespace kx
