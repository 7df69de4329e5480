/*
 * Names the type bytes that the readers switch on and the writer emits; the two formats number
 * them differently, so 0x05 is Null in AMF0 but Double in AMF3.
 */
#pragma once
// Type markers of AMF0 and AMF3.
#include <cstdint>

namespace kp {

namespace amf0 {
// Amf0Reader has no branch for MovieClip, Reference, Unsupported or RecordSet and throws on them.
enum Marker : std::uint8_t {
    Number = 0x00, Boolean = 0x01, String = 0x02, Object = 0x03, MovieClip = 0x04,
    Null = 0x05, Undefined = 0x06, Reference = 0x07, EcmaArray = 0x08, ObjectEnd = 0x09,
    StrictArray = 0x0A, Date = 0x0B, LongString = 0x0C, Unsupported = 0x0D, RecordSet = 0x0E,
    XmlDocument = 0x0F, TypedObject = 0x10, AvmPlus = 0x11,
};
}

namespace amf3 {
enum Marker : std::uint8_t {
    Undefined = 0x00, Null = 0x01, False = 0x02, True = 0x03, Integer = 0x04, Double = 0x05,
    String = 0x06, XmlDoc = 0x07, Date = 0x08, Array = 0x09, Object = 0x0A, Xml = 0x0B,
    ByteArray = 0x0C, VectorInt = 0x0D, VectorUint = 0x0E, VectorDouble = 0x0F,
    VectorObject = 0x10, Dictionary = 0x11,
};
}

} // namespace kp
