// The sentence row's reading of the speech extension's answer. The input is a
// sentence's record text, a newline, then the answer. Whatever the answer, the
// score stays within 0..100 and the word values within 0..10.
#include "app/view/element/SentenceReading.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = input.find('\n');
    const std::string record = cut == std::string::npos ? std::string("Hello, Tom! How are you?") : input.substr(0, cut);
    const std::string result = cut == std::string::npos ? input : input.substr(cut + 1);

    const int score = SentenceReading::score(result);
    if (score < 0 || score > 100) {
        std::fprintf(stderr, "score %d out of range\n", score);
        std::abort();
    }
    for (int v : SentenceReading::values(result))
        if (v < 0 || v > 10) {
            std::fprintf(stderr, "word value %d out of range\n", v);
            std::abort();
        }
    SentenceReading::tokens(record, result);
    SentenceReading::colour(record, result);
    SentenceReading::request(record);
    SentenceReading::timeLimit(record);
    return 0;
}
