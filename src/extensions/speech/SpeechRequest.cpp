/*
 * Turns request XML into sentence texts and their word lists, and builds the same kind of request
 * from a textbook reading. parse() and fromReading() both fill texts and words in parallel, so
 * index i means the same alternative in each. toXml() writes only the texts, since parse() derives
 * the words again.
 */
#include "extensions/speech/SpeechRequest.h"

#include "extensions/speech/InvokeXml.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>
#include <map>
#include <regex>
#include <sstream>

namespace kx {

namespace {

std::vector<std::string> splitWords(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string w;
    while (in >> w)
        out.push_back(w);
    return out;
}

// Escapes what cannot be markup of a request: an "&" that starts no entity and
// a "<" that opens none of the request's own elements.
std::string escapeStray(const std::string& xml)
{
    static const std::regex entity(R"(^&(#[0-9]+|#x[0-9a-fA-F]+|[A-Za-z]+);)");
    static const std::regex tag(R"(^</?(invoke|arguments|number|string|array|property)[\s>/])");
    std::string out;
    out.reserve(xml.size() + 16);
    for (std::size_t i = 0; i < xml.size(); ++i) {
        char c = xml[i];
        if (c == '&' || c == '<') {
            // Looks at no more than 64 characters from here, which keeps each search short. "Tom &
            // Jerry <3" becomes "Tom &amp; Jerry &lt;3", while "&amp;" and "<string>" stay as they
            // are.
            std::string rest = xml.substr(i, 64);
            bool markup = c == '&' ? std::regex_search(rest, entity) : std::regex_search(rest, tag);
            if (!markup) {
                out += c == '&' ? "&amp;" : "&lt;";
                continue;
            }
        }
        out += c;
    }
    return out;
}

// Returns false so that parse() can report and leave in one statement; error may be null.
bool fail(std::string* error, const std::string& why)
{
    if (error)
        *error = why;
    return false;
}

// Replaces punctuation by spaces, then joins the words with single ones: "Well, yes!" becomes
// "Well yes". Hyphens and apostrophes stay.
std::string cleanPart(const std::string& part)
{
    std::string s = part;
    for (char& c : s)
        if (std::strchr(".,?!;:\"()", c))
            c = ' ';
    std::string out;
    for (const auto& w : splitWords(s))
        out += (out.empty() ? "" : " ") + w;
    return out;
}

} // namespace

bool SpeechRequest::parse(const std::string& xml, SpeechRequest& out, std::string* error)
{
    // Cleared first, so a failed parse leaves no texts or words of an earlier request behind.
    out = SpeechRequest{};
    pugi::xml_document doc;
    // The escaped copy is tried only when the text does not load as it stands, so well-formed
    // requests are never altered.
    if (!doc.load_string(xml.c_str()) && !doc.load_string(escapeStray(xml).c_str()))
        return fail(error, "request is not XML");
    pugi::xml_node invoke = doc.child("invoke");
    std::string name = invoke.attribute("name").value();
    pugi::xml_node args = invoke.child("arguments");
    if (name == ONE_SENTENCE) {
        out.texts.push_back(args.child("string").text().get());
    } else if (name == MULTIPLE_CHOICE) {
        out.multipleChoice = true;
        std::map<int, std::string> byId;
        int order = 0;
        for (pugi::xml_node p : args.child("array").children("property")) {
            // A property without an id takes its position. The map sorts by id and a repeated id
            // keeps the last text: ids 2, 0, 1 come out as 0, 1, 2.
            int id = p.attribute("id").as_int(order);
            byId[id] = p.child("string").text().get();
            ++order;
        }
        // Gaps in the ids close up here, so a chosen index counts places in this sorted list and
        // not the ids themselves.
        for (auto& [id, text] : byId)
            out.texts.push_back(text);
        if (out.texts.empty())
            return fail(error, "choice request without alternatives");
    } else {
        return fail(error, "unknown request: " + name);
    }
    for (auto& t : out.texts)
        out.words.push_back(splitWords(t));
    return true;
}

SpeechRequest SpeechRequest::fromReading(const std::string& reading)
{
    SpeechRequest r;
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The part is stored before the test for the end, so "yes|no" gives two parts, "yes|" gives
    // "yes" and an empty one, and an empty reading gives one empty part.
    for (;;) {
        std::size_t bar = reading.find('|', start);
        parts.push_back(reading.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
    // Decided by the number of parts, before cleaning, because only a single reading has its
    // hyphens turned into spaces below.
    r.multipleChoice = parts.size() > 1;
    for (auto& p : parts) {
        std::string t = cleanPart(p);
        if (!r.multipleChoice)
            std::replace(t.begin(), t.end(), '-', ' ');
        r.texts.push_back(t);
        r.words.push_back(splitWords(t));
    }
    return r;
}

std::string SpeechRequest::toXml() const
{
    pugi::xml_document doc;
    pugi::xml_node args = InvokeXml::begin(doc, multipleChoice ? MULTIPLE_CHOICE : ONE_SENTENCE);
    if (multipleChoice) {
        pugi::xml_node array = args.append_child("array");
        for (std::size_t i = 0; i < texts.size(); ++i) {
            pugi::xml_node p = array.append_child("property");
            // Ids follow the order of texts from 0, so parse() restores the same order.
            p.append_attribute("id") = unsigned(i);
            p.append_child("string").text() = texts[i].c_str();
        }
    } else {
        args.append_child("string").text() = texts.empty() ? "" : texts[0].c_str();
    }
    return InvokeXml::print(doc);
}

} // namespace kx
