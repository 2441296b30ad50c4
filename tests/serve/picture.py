"""The program's pictures for the web tests: its PNG screenshots read back as palette indices, and
the text rows read off a raster by matching the program's own 8x14 glyphs (src/base/font_data.cpp).
"""
import re
import struct
import zlib

PALETTE = [0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
           0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF]
INDEX_OF = {rgb: i for i, rgb in enumerate(PALETTE)}
WIDTH = 640


def read_png_rgb(path):
    """(width, height, [0xRRGGBB...]) of an 8-bit RGB or RGBA PNG without interlacing."""
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    at, idat, width = 8, b"", 0
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and colour in (2, 6) and interlace == 0, "unexpected PNG kind"
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev, at = [], bytearray(stride), 0
    for _ in range(height):
        f, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    pixels = []
    for line in rows:
        for x in range(width):
            o = x * channels
            pixels.append((line[o] << 16) | (line[o + 1] << 8) | line[o + 2])
    return width, height, pixels


def png_indices(path):
    """The palette indices of a raster screenshot: (height, bytes)."""
    width, height, pixels = read_png_rgb(path)
    assert width == WIDTH, "not a raster screenshot"
    return height, bytes(INDEX_OF.get(p, 255) for p in pixels)


def load_font(source):
    text = open(source).read()
    block = text[text.index("kFont8x14"):]
    block = re.sub(r"//[^\n]*", "", block[:block.index("};")])
    values = [int(v, 16) for v in re.findall(r"0x([0-9A-Fa-f]{2})", block)]
    glyphs = [tuple(values[i * 14:(i + 1) * 14]) for i in range(256)]
    by_pattern = {}
    # Printable ASCII wins where two glyphs look the same.
    for code in list(range(32, 127)) + list(range(0, 32)) + list(range(127, 256)):
        by_pattern.setdefault(glyphs[code], code)
    return by_pattern


def text_rows(indices, height, font):
    """The 25 text rows of a 350-line raster; a cell that is no glyph reads as '?'."""
    rows = []
    for r in range(height // 14):
        out = []
        for c in range(80):
            cell = [indices[(r * 14 + y) * WIDTH + c * 8:(r * 14 + y) * WIDTH + c * 8 + 8] for y in range(14)]
            colours = {v for line in cell for v in line}
            if len(colours) == 1:
                out.append(" ")
                continue
            if len(colours) > 2:
                out.append("?")
                continue
            found = "?"
            for on in colours:
                pattern = tuple(sum((0x80 >> x) for x in range(8) if line[x] == on) for line in cell)
                if pattern in font:
                    found = chr(font[pattern]) if 32 <= font[pattern] < 127 else "?"
                    break
            out.append(found)
        rows.append("".join(out))
    return rows
