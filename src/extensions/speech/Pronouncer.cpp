/*
 * Turns a word into ARPAbet phones in two steps: phones() asks espeak-ng for its ASCII mnemonics,
 * and fromEspeak() rewrites them by greedy table lookup. espeak-ng keeps global state, so phones()
 * holds one mutex over both set-up and translation, while fromEspeak() reads only constant tables
 * and needs no lock.
 */
#include "extensions/speech/Pronouncer.h"

#include <espeak-ng/speak_lib.h>

#include <cstring>
#include <utility>

namespace kx {

namespace {

// espeak-ng's English mnemonics, longest first so that greedy matching takes
// diphthongs and affricates before their parts.
const std::pair<const char*, const char*> kMap[] = {
    {"aI@", "AY ER"}, {"aU@", "AW ER"}, {"i@3", "IH R"},
    {"aI", "AY"}, {"aU", "AW"}, {"eI", "EY"}, {"oU", "OW"}, {"OI", "OY"},
    {"e@", "EH R"}, {"i@", "IH R"}, {"U@", "UH R"}, {"A@", "AA R"}, {"o@", "AO R"}, {"O@", "AO R"},
    {"3:", "ER"}, {"A:", "AA"}, {"O:", "AO"}, {"i:", "IY"}, {"u:", "UW"}, {"I2", "IH"}, {"I#", "IH"},
    {"@L", "AH L"}, {"@2", "AH"}, {"@5", "AH"}, {"a#", "AH"}, {"tS", "CH"}, {"dZ", "JH"}, {"t#", "T"},
    {"n-", "AH N"}, {"l-", "AH L"}, {"r-", "R"},
    {"@", "AH"}, {"3", "ER"}, {"a", "AE"}, {"A", "AA"}, {"0", "AA"}, {"e", "EH"}, {"E", "EH"},
    {"i", "IY"}, {"I", "IH"}, {"O", "AO"}, {"o", "OW"}, {"U", "UH"}, {"u", "UW"}, {"V", "AH"},
    {"T", "TH"}, {"D", "DH"}, {"S", "SH"}, {"Z", "ZH"}, {"N", "NG"}, {"j", "Y"}, {"h", "HH"},
    {"r", "R"}, {"x", "K"}, {"C", "HH"}, {"?", ""}, {"*", "R"}, {"R", "R"},
};

const char* kPlain = "pbtdkgfvszmnlw"; // same letter in ARPAbet, upper case

std::mutex& espeakMutex()
{
    static std::mutex m;
    return m;
}

bool ensureEspeak()
{
    // Both statics are set once, on the first call, so a failed start or a missing voice is
    // remembered and not tried again. The last flag makes espeak-ng return an error instead of
    // ending the process when its data cannot be loaded.
    static int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    static bool voice = rate > 0 && espeak_SetVoiceByName("en-us") == EE_OK;
    return voice;
}

// Splits on spaces: "AY ER" adds two phones, and the empty string adds none, which lets a symbol
// be consumed without a phone.
void append(std::vector<std::string>& out, const char* arpa)
{
    const char* p = arpa;
    while (*p) {
        const char* e = std::strchr(p, ' ');
        std::size_t n = e ? std::size_t(e - p) : std::strlen(p);
        if (n)
            out.emplace_back(p, n);
        p += n + (e ? 1 : 0);
    }
}

} // namespace

std::vector<std::string> Pronouncer::fromEspeak(const std::string& mnemonics)
{
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < mnemonics.size()) {
        bool matched = false;
        // The first hit wins, so table order matters: "faI@" gives F, then AY ER, because "aI@"
        // stands before "aI" and "a".
        for (const auto& [sym, arpa] : kMap) {
            std::size_t n = std::strlen(sym);
            if (mnemonics.compare(i, n, sym) == 0) {
                append(out, arpa);
                i += n;
                matched = true;
                break;
            }
        }
        if (matched)
            continue;
        char c = mnemonics[i++];
        // strchr also finds the terminating zero, so a null character has to be ruled out first.
        if (c && std::strchr(kPlain, c))
            out.emplace_back(1, char(c - 'a' + 'A'));
        // Stress, length, syllable and pause marks carry no phone.
    }
    return out;
}

std::vector<std::string> Pronouncer::phones(const std::string& word)
{
    std::lock_guard lock(espeakMutex());
    if (!ensureEspeak())
        return {};
    std::string text = word;
    const void* ptr = text.c_str();
    std::string mnemonics;
    // Each call translates one clause and moves ptr on, to null at the end, so text must outlive
    // the loop. The added space keeps symbols of neighbouring clauses from matching as one, such
    // as "t" and "S" as "tS".
    while (ptr) {
        const char* part = espeak_TextToPhonemes(&ptr, espeakCHARS_UTF8, 0);
        if (!part)
            break;
        mnemonics += part;
        mnemonics += ' ';
    }
    return fromEspeak(mnemonics);
}

} // namespace kx
