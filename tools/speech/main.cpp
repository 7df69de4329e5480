// Writes the recogniser's model files into <out>/models/:
//   velomar-phn.txt  the phone set, "PHONE<TAB>PHONE" a line
//   fsg.txt          a phone-loop grammar (44 states)
//   train.txt        "word<TAB>PHONES" for the sample content and common words
// Usage: keltura-gen-speech <dict> <common-words.txt> <out-dir> <sentence.xml>...
// Every word that a sentence's reading needs must be in the dictionary: a
// missing one fails the build, since the recogniser could never hear it.
#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The 39 phones here plus "<sil>" make the 40 labels that the grammar's fixed state numbers and
// 0.025 weights in main() rely on. Changing this list means changing those numbers too.
const char* const kPhones[] = {"AA", "AE", "AH", "AO", "AW", "AY", "B", "CH", "D", "DH", "EH", "ER", "EY",
                               "F", "G", "HH", "IH", "IY", "JH", "K", "L", "M", "N", "NG", "OW", "OY",
                               "P", "R", "S", "SH", "T", "TH", "UH", "UW", "V", "W", "Y", "Z", "ZH"};

// Splits a reading into dictionary words the way the request text is built:
// punctuation and hyphens and the alternative bar separate words, apostrophes stay.
std::vector<std::string> wordsOf(const std::string& text)
{
    // Separators become spaces and the rest is lowercased, so "Well-known, isn't it?" gives well,
    // known, isn't, it.
    std::string s;
    for (char c : text) {
        if (std::string(".,?!;:\"()|-").find(c) != std::string::npos)
            s += ' ';
        else
            s += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string w; in >> w;) {
        // Apostrophes are kept only inside a word: 'hello' in single quotes becomes hello, and a
        // lone apostrophe shrinks to nothing and is dropped below.
        while (!w.empty() && w.front() == '\'')
            w.erase(w.begin());
        while (!w.empty() && w.back() == '\'')
            w.pop_back();
        if (!w.empty())
            out.push_back(w);
    }
    return out;
}

bool writeFile(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv)
{
    // Sentence files may be absent; train.txt then holds common words only.
    if (argc < 4) {
        std::fprintf(stderr, "usage: keltura-gen-speech <dict> <common-words.txt> <out-dir> <sentence.xml>...\n");
        return 2;
    }
    // word -> pronunciations in dictionary order (variant number -> phones)
    std::map<std::string, std::map<int, std::string>> dict;
    {
        std::ifstream in(argv[1]);
        if (!in) {
            std::fprintf(stderr, "keltura-gen-speech: cannot read %s\n", argv[1]);
            return 1;
        }
        for (std::string line; std::getline(in, line);) {
            std::istringstream ls(line);
            std::string head;
            if (!(ls >> head))
                continue;
            int variant = 1;
            // A head such as "read(2)" is variant 2 of "read"; atoi stops at the closing bracket.
            // A head without brackets is variant 1.
            if (auto p = head.find('('); p != std::string::npos && head.back() == ')') {
                variant = std::atoi(head.substr(p + 1).c_str());
                head = head.substr(0, p);
            }
            std::string phones, ph;
            while (ls >> ph)
                phones += (phones.empty() ? "" : " ") + ph;
            // A repeated word and variant replaces the earlier entry, so the last one in the file
            // wins.
            dict[head][variant] = phones;
        }
    }

    // The set drops duplicates and sorts, so the order of the sentence files doesn't affect the
    // output.
    std::set<std::string> contentWords;
    for (int i = 4; i < argc; ++i) {
        pugi::xml_document doc;
        if (!doc.load_file(argv[i])) {
            std::fprintf(stderr, "keltura-gen-speech: %s is not XML\n", argv[i]);
            return 1;
        }
        // Only item elements directly under the root are read. An item with no record attribute
        // yields an empty string and so no words.
        for (auto item : doc.document_element().children("item"))
            for (const auto& w : wordsOf(item.attribute("record").value()))
                contentWords.insert(w);
    }
    std::set<std::string> words;
    std::vector<std::string> missing;
    for (const auto& w : contentWords) {
        if (dict.count(w))
            words.insert(w);
        else
            missing.push_back(w);
    }
    // Missing words are gathered first so that one run lists them all, and the exit comes before
    // any output is written.
    if (!missing.empty()) {
        for (const auto& w : missing)
            std::fprintf(stderr, "keltura-gen-speech: '%s' is not in the dictionary\n", w.c_str());
        return 1;
    }
    {
        std::ifstream in(argv[2]);
        if (!in) {
            std::fprintf(stderr, "keltura-gen-speech: cannot read %s\n", argv[2]);
            return 1;
        }
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line[0] == '#')
                continue;
            // Unlike sentence words, a common word that the dictionary lacks is skipped without an
            // error.
            for (const auto& w : wordsOf(line))
                if (dict.count(w))
                    words.insert(w);
        }
    }

    const std::filesystem::path dir = std::filesystem::path(argv[3]) / "models";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);

    std::string phn;
    for (const char* p : kPhones)
        phn += std::string(p) + "\t" + p + "\n";

    // States: 0 is the start, 1 the branch point, 2 to 41 one for each label, 42 the point where
    // they join and 43 the end, which makes 44.
    std::string fsg = "FSG_BEGIN phone_loop\nNUM_STATES 44\nSTART_STATE 0\nFINAL_STATE 43\n";
    fsg += "TRANSITION 0 1 1.0\n";
    std::vector<std::string> labels(std::begin(kPhones), std::end(kPhones));
    labels.push_back("<sil>");
    // The 40 labels share the probability equally, 40 x 0.025 = 1. Label i leads to state i + 2,
    // so "AA" goes to 2 and "<sil>" to 41.
    for (size_t i = 0; i < labels.size(); ++i)
        fsg += "TRANSITION 1 " + std::to_string(i + 2) + " 0.025 " + labels[i] + "\n";
    for (size_t i = 0; i < labels.size(); ++i)
        fsg += "TRANSITION " + std::to_string(i + 2) + " 42 1.0\n";
    fsg += "TRANSITION 42 43 1.0 </s>\nFSG_END\n";

    std::string train;
    // Every entry in words was found in dict, so dict[w] never inserts an empty one. Variants come
    // out in numeric order, the first as the bare word and later ones with their number, as in
    // "read(2)".
    for (const auto& w : words)
        for (const auto& [variant, phones] : dict[w])
            train += (variant == 1 ? w : w + "(" + std::to_string(variant) + ")") + "\t" + phones + "\n";

    if (!writeFile(dir / "velomar-phn.txt", phn) || !writeFile(dir / "fsg.txt", fsg)
        || !writeFile(dir / "train.txt", train)) {
        std::fprintf(stderr, "keltura-gen-speech: cannot write into %s\n", dir.c_str());
        return 1;
    }
    return 0;
}
