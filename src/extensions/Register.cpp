#include "extensions/Register.h"

#include "extensions/speech/SpeechNative.h"

namespace kx {

void registerAll()
{
    SpeechNative::registerSide();
}

} // namespace kx
