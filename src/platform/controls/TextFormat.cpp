/*
 * Copies a text format onto a text field, property by property, so no earlier setting of these
 * remains.
 */
#include "platform/controls/TextFormat.h"

namespace kp {

void TextFormat::applyTo(TextField& field) const
{
    field.setFont(font);
    field.setFontSize(size);
    field.setColor(color);
    field.setBold(bold);
    field.setItalic(italic);
    field.setAlign(align);
    field.setUnderline(underline);
    field.setLeading(leading);
}

} // namespace kp
