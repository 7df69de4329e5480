/*
 * Builds the result XML from the word values, their rounded mean and either the chosen position or
 * the match flag.
 */
#include "extensions/speech/SpeechResult.h"

#include "extensions/speech/InvokeXml.h"

#include <cmath>
#include <numeric>

namespace kx {

// Halves round up for these values: 7 and 8 average 7.5 and give 8. No words give 0, which also
// avoids dividing by zero.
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
    pugi::xml_node args = InvokeXml::begin(doc, multipleChoice ? MULTI_CHOICE_DONE : ONE_SENTENCE_DONE);
    pugi::xml_node array = args.append_child("array");
    for (std::size_t i = 0; i < values.size(); ++i) {
        pugi::xml_node p = array.append_child("property");
        p.append_attribute("id") = unsigned(i);
        p.append_child("number").text() = values[i];
    }
    // The two closing numbers carry no names, so their order is their meaning: position then
    // overall for a choice, overall then match flag for one sentence.
    if (multipleChoice) {
        args.append_child("number").text() = chosen;
        args.append_child("number").text() = overall(values);
    } else {
        args.append_child("number").text() = overall(values);
        args.append_child("number").text() = matched ? 1 : 0;
    }
    return InvokeXml::print(doc);
}

} // namespace kx
