#!/usr/bin/env python3
"""Writes stand-in page images for a Spine atlas whose real pictures are not at hand: each page at
its atlas size, every region filled with a flat colour of its own and outlined in black, the rest
see-through. Enough to see a skeleton's shape when it is drawn.

    placeholder_page.py FILE.atlas [OUT_FOLDER]   (default: beside the atlas)
"""
import os
import struct
import sys
import zlib


def read_atlas(text):
    """Pages as (name, width, height, regions); a region is (name, x, y, w, h) in page pixels."""
    pages, page, region = [], None, None
    for raw in text.splitlines():
        line = raw.strip()
        if not line:
            page, region = None, None
            continue
        if ":" in line and (page is not None):
            key, value = [p.strip() for p in line.split(":", 1)]
            numbers = [int(v) for v in value.replace(" ", "").split(",") if v.lstrip("-").isdigit()]
            if region is None:
                if key == "size" and len(numbers) == 2:
                    page[1], page[2] = numbers
                continue
            if key == "bounds" and len(numbers) == 4:
                region[1:5] = numbers
            elif key == "xy" and len(numbers) == 2:
                region[1:3] = numbers
            elif key == "size" and len(numbers) == 2:
                region[3:5] = numbers
            elif key == "rotate" and value in ("true", "90", "270"):
                region[5] = True
            continue
        if page is None:
            page = [line, 0, 0, []]
            pages.append(page)
        else:
            region = [line, 0, 0, 0, 0, False]
            page[3].append(region)
    return pages


def colour_of(name):
    h = zlib.crc32(name.encode("utf-8"))
    return (64 + (h & 0x7F), 64 + ((h >> 8) & 0x7F), 64 + ((h >> 16) & 0x7F))


def write_png(path, width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def main(atlas, out):
    with open(atlas, encoding="utf-8") as f:
        pages = read_atlas(f.read())
    for name, width, height, regions in pages:
        rows = [bytearray(width * 4) for _ in range(height)]
        for rname, x, y, w, h, turned in regions:
            if turned:
                w, h = h, w
            r, g, b = colour_of(rname)
            for yy in range(max(0, y), min(height, y + h)):
                row = rows[yy]
                for xx in range(max(0, x), min(width, x + w)):
                    edge = xx in (x, x + w - 1) or yy in (y, y + h - 1)
                    row[xx * 4:xx * 4 + 4] = bytes((0, 0, 0, 255) if edge else (r, g, b, 255))
        write_png(os.path.join(out, name), width, height, rows)


if __name__ == "__main__":
    if len(sys.argv) not in (2, 3):
        sys.exit("usage: placeholder_page.py FILE.atlas [OUT_FOLDER]")
    main(sys.argv[1], sys.argv[2] if len(sys.argv) == 3 else os.path.dirname(os.path.abspath(sys.argv[1])))
