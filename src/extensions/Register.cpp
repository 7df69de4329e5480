/*
 * Gives the extension registry a factory for each of the three native sides; main() runs it before
 * the entry object starts.
 */
#include "extensions/Register.h"

#include "extensions/expand/ExpandNative.h"
#include "extensions/network/NetworkNative.h"
#include "extensions/speech/SpeechNative.h"

namespace kx {

void registerAll()
{
    SpeechNative::registerSide();
    ExpandNative::registerSide();
    NetworkNative::registerSide();
}

} // namespace kx
