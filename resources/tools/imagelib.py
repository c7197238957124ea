"""Small image helpers shared by the asset generators (Python standard library only).

Images are lists of rows of (r, g, b, a) tuples, top row first.
"""

import struct
import zlib


def write_png(path, pixels):
    """Writes an 8-bit RGBA PNG."""
    height = len(pixels)
    width = len(pixels[0])
    raw = bytearray()
    for row in pixels:
        raw.append(0)  # filter: none
        for r, g, b, a in row:
            raw += bytes((r, g, b, a))

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", header))
        out.write(chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
        out.write(chunk(b"IEND", b""))


def write_bmp24(path, pixels):
    """Writes an uncompressed 24-bit BMP (bottom-up rows, each padded to 4 bytes)."""
    height = len(pixels)
    width = len(pixels[0])
    stride = (width * 3 + 3) & ~3
    data = bytearray()
    for row in reversed(pixels):
        line = bytearray()
        for r, g, b, *_ in row:
            line += bytes((b, g, r))
        line += bytes(stride - len(line))
        data += line
    file_header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(data), 0, 0, 14 + 40)
    info_header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as out:
        out.write(file_header + info_header + data)


def blank(width, height, colour=(0, 0, 0, 0)):
    return [[colour] * width for _ in range(height)]


def scale(pixels, factor):
    """Nearest-neighbour enlargement, for contact sheets."""
    out = []
    for row in pixels:
        wide = [p for p in row for _ in range(factor)]
        out.extend([list(wide) for _ in range(factor)])
    return out


def paste(target, source, left, top):
    """Alpha-blends source onto target with its top-left corner at (left, top)."""
    for y, row in enumerate(source):
        ty = top + y
        if not 0 <= ty < len(target):
            continue
        for x, (r, g, b, a) in enumerate(row):
            tx = left + x
            if not 0 <= tx < len(target[ty]) or a == 0:
                continue
            if a == 255:
                target[ty][tx] = (r, g, b, 255)
                continue
            br, bg, bb, ba = target[ty][tx]
            f = a / 255.0
            target[ty][tx] = (
                round(r * f + br * (1 - f)),
                round(g * f + bg * (1 - f)),
                round(b * f + bb * (1 - f)),
                max(a, ba),
            )


# A 3 x 5 digit font for labels on contact sheets.
DIGITS = {
    "0": ["###", "#.#", "#.#", "#.#", "###"],
    "1": [".#.", "##.", ".#.", ".#.", "###"],
    "2": ["###", "..#", "###", "#..", "###"],
    "3": ["###", "..#", "###", "..#", "###"],
    "4": ["#.#", "#.#", "###", "..#", "..#"],
    "5": ["###", "#..", "###", "..#", "###"],
    "6": ["###", "#..", "###", "#.#", "###"],
    "7": ["###", "..#", "..#", "..#", "..#"],
    "8": ["###", "#.#", "###", "#.#", "###"],
    "9": ["###", "#.#", "###", "..#", "###"],
}


def draw_number(target, text, left, top, size, colour=(0, 0, 0, 255)):
    x = left
    for ch in text:
        glyph = DIGITS[ch]
        for gy, line in enumerate(glyph):
            for gx, mark in enumerate(line):
                if mark != "#":
                    continue
                for dy in range(size):
                    for dx in range(size):
                        py, px = top + gy * size + dy, x + gx * size + dx
                        if 0 <= py < len(target) and 0 <= px < len(target[0]):
                            target[py][px] = colour
        x += 4 * size
