"""The rows of a PNG picture that hold ink, for checks of where text is drawn.

A small reader of the PNG files the WebDriver takes (8-bit RGB or RGBA, not
interlaced), so the tests need no image library.
"""
import struct
import zlib


def _rows(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG picture")
    at, chunks = 8, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        at += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise ValueError("only 8-bit RGB or RGBA pictures without interlace")
        elif kind == b"IDAT":
            chunks += body
    step = 3 if colour == 2 else 4
    raw, stride, previous, rows, at = zlib.decompress(chunks), width * step, bytearray(width * step), [], 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for x in range(stride):
            left = line[x - step] if x >= step else 0
            up = previous[x]
            corner = previous[x - step] if x >= step else 0
            if kind == 1:
                line[x] = (line[x] + left) & 0xFF
            elif kind == 2:
                line[x] = (line[x] + up) & 0xFF
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                near = min((abs(p - left), 0, left), (abs(p - up), 1, up), (abs(p - corner), 2, corner))[2]
                line[x] = (line[x] + near) & 0xFF
        rows.append(line)
        previous = line
    return width, step, rows


def read_png(data):
    """The picture as (width, bytes per pixel, rows of bytes)."""
    return _rows(data)


def ink_rows(picture, box, threshold=128):
    """(first, last) row inside box = (left, top, right, bottom) with a pixel
    darker than `threshold` (dark ink on a light ground), or None."""
    width, step, rows = picture
    left, top, right, bottom = (round(v) for v in box)
    inked = [y for y in range(max(top, 0), min(bottom, len(rows)))
             if any(rows[y][x * step] < threshold for x in range(max(left, 0), min(right, width)))]
    return (inked[0] - top, inked[-1] - top) if inked else None
