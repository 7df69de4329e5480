"""Reads an SWF file with yaswfp, a parser independent of ours, and prints
what it found as one JSON object: the header, the root's tags by name, every
sprite's frame count, ShowFrame count and tags by name, the names placed on the
root, the glyph counts of the static texts, and any tag it could not read."""
import collections
import json
import sys

from yaswfp import swfparser


def tag_names(tags):
    return collections.Counter(t.name for t in tags)


def broken(tags):
    out = []
    for t in tags:
        if type(t).__name__ == "FailingObject":
            out.append(t.name)
        if t.name == "DefineSprite":
            out += broken(t.ControlTags)
    return out


def main(path):
    with open(path, "rb") as f:
        swf = swfparser.SWFParser(f)
    h = swf.header
    sprites = {}
    for t in swf.tags:
        if t.name == "DefineSprite":
            sprites[str(t.CharacterID)] = {
                "frames": t.FrameCount,
                "showFrames": tag_names(t.ControlTags)["ShowFrame"],
                "tags": tag_names(t.ControlTags),
            }
    placed = {t.Name: str(t.CharacterId) for t in swf.tags
              if t.name == "PlaceObject2" and getattr(t, "PlaceFlagHasName", 0)}
    texts = [sum(r.GlyphCount for r in t.TextRecords) for t in swf.tags if t.name == "DefineText"]
    print(json.dumps({
        "signature": h.Signature,
        "version": h.Version,
        "width": h.FrameSize[1] - h.FrameSize[0],  # xmin, xmax, ymin, ymax
        "height": h.FrameSize[3] - h.FrameSize[2],
        "rate": h.FrameRate / 256.0,
        "frames": h.FrameCount,
        "tags": tag_names(swf.tags),
        "sprites": sprites,
        "placed": placed,
        "textGlyphs": texts,
        "broken": broken(swf.tags),
    }))


if __name__ == "__main__":
    main(sys.argv[1])
