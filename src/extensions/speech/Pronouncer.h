#pragma once
// Pronunciations for words the recogniser's dictionary lacks: espeak-ng's
// phonemes for the word, mapped onto the dictionary's ARPAbet phones.
#include <mutex>
#include <string>
#include <vector>

namespace kx {

class Pronouncer {
public:
    // Empty when espeak-ng is not available or gives nothing we can map.
    static std::vector<std::string> phones(const std::string& word);

    // espeak's ASCII phoneme text ("h@l'oU") to ARPAbet ("HH AH L OW"); unknown symbols are skipped.
    static std::vector<std::string> fromEspeak(const std::string& mnemonics);
};

} // namespace kx
