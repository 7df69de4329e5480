/*
 * Forwards the text to Framework::debug with its second argument set to true.
 */
#include "app/mobile/framework/util/debug.h"

#include "app/mobile/framework/Framework.h"

void debug(const std::string& text)
{
    Framework::debug(text, true);
}
