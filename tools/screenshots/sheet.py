"""Lays PNG pictures of one size side by side into one sheet, row by row, with no
dependencies beyond Python's own (docs/screens/looks.sh uses it); --crop takes the
same part of each first.

    python3 tools/screenshots/sheet.py [--crop X,Y,W,H] OUT.png COLUMNS IN.png...
"""
import struct
import sys
import zlib


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else (b if pb <= pc else c)


def read_png(path):
    """Width, height and RGB rows (bytes) of an 8-bit RGB or RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat = 8, b""
    while pos < len(data):
        length, tag = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if tag == b"IHDR":
            width, height, depth, kind = struct.unpack(">IIBB", body[:10])
            if depth != 8 or kind not in (2, 6):
                raise ValueError("%s: not an 8-bit RGB or RGBA picture" % path)
        elif tag == b"IDAT":
            idat += body
    raw = zlib.decompress(idat)
    bpp = 4 if kind == 6 else 3
    stride = width * bpp
    rows, prev, at = [], bytearray(stride), 0
    for _ in range(height):
        kind_of_filter = raw[at]
        line = bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for x in range(stride):
            left = line[x - bpp] if x >= bpp else 0
            up_left = prev[x - bpp] if x >= bpp else 0
            line[x] = (line[x] + (0, left, prev[x], (left + prev[x]) // 2,
                                  _paeth(left, prev[x], up_left))[kind_of_filter]) & 255
        prev = line
        rows.append(bytes(line) if bpp == 3 else bytes(b for i, b in enumerate(line) if i % 4 != 3))
    return width, height, rows


def write_png(path, width, height, rows):
    def chunk(tag, body):
        return struct.pack(">I", len(body)) + tag + body + struct.pack(">I", zlib.crc32(tag + body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + row for row in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def sheet(columns, pictures):
    """Width, height and rows of the pictures laid out `columns` a row; gaps stay black."""
    width, height = pictures[0][0], pictures[0][1]
    if any(p[0] != width or p[1] != height for p in pictures):
        raise ValueError("the pictures of a sheet must all be %dx%d" % (width, height))
    lines = (len(pictures) + columns - 1) // columns
    rows = []
    for line in range(lines):
        for y in range(height):
            row = b""
            for column in range(columns):
                k = line * columns + column
                row += pictures[k][2][y] if k < len(pictures) else b"\x00" * (3 * width)
            rows.append(row)
    return width * columns, height * lines, rows


def crop(picture, x, y, w, h):
    width, height, rows = picture
    if x < 0 or y < 0 or x + w > width or y + h > height:
        raise ValueError("--crop %d,%d,%d,%d reaches past a %dx%d picture" % (x, y, w, h, width, height))
    return w, h, [row[3 * x:3 * (x + w)] for row in rows[y:y + h]]


def main():
    args = sys.argv[1:]
    box = None
    if args[:1] == ["--crop"] and len(args) > 1:
        box = [int(v) for v in args[1].split(",")]
        args = args[2:]
    if len(args) < 3 or (box is not None and len(box) != 4):
        sys.exit(__doc__)
    out, columns, files = args[0], int(args[1]), args[2:]
    pictures = [read_png(f) for f in files]
    if box:
        pictures = [crop(p, *box) for p in pictures]
    write_png(out, *sheet(columns, pictures))


if __name__ == "__main__":
    main()
