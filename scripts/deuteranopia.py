#!/usr/bin/env python3
"""Shows a screenshot as a player with deuteranopia (no green cones) sees it.

    scripts/deuteranopia.py IN.png OUT.png

Uses the simulation matrix of Machado, Oliveira and Fernandes (2009) at full severity, in
linear light. Reads and writes 8-bit RGB or RGBA PNGs (what the game's screenshots are)
with the standard library alone, so it runs on any machine the game builds on.
"""
import struct
import sys
import zlib

MATRIX = ((0.367322, 0.860646, -0.227968),
          (0.280085, 0.672501, 0.047413),
          (-0.011820, 0.042940, 0.968881))


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG file")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        sys.exit(f"{path}: only 8-bit RGB or RGBA without interlacing is read")
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for x in range(stride):
            left = line[x - channels] if x >= channels else 0
            up = previous[x]
            corner = previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[x] = (line[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(line)
        previous = line
    return width, height, channels, rows


def write_png(path, width, height, channels, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 2 if channels == 3 else 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    width, height, channels, rows = read_png(sys.argv[1])
    to_linear = [((v / 255) / 12.92 if v <= 10 else ((v / 255 + 0.055) / 1.055) ** 2.4) for v in range(256)]
    steps = 4096
    to_srgb = [round(255 * (12.92 * (i / steps) if i / steps <= 0.0031308 else 1.055 * (i / steps) ** (1 / 2.4) - 0.055))
               for i in range(steps + 1)]
    for row in rows:
        for x in range(0, width * channels, channels):
            r, g, b = to_linear[row[x]], to_linear[row[x + 1]], to_linear[row[x + 2]]
            for c, m in enumerate(MATRIX):
                v = m[0] * r + m[1] * g + m[2] * b
                row[x + c] = to_srgb[int(min(max(v, 0.0), 1.0) * steps)]
    write_png(sys.argv[2], width, height, channels, rows)


if __name__ == "__main__":
    main()
