#!/usr/bin/env python3
"""A second, separate reading of the Tiled maps in tests/formats/data, written straight from the
TMX format documentation with xml.etree, to check the engine's reader against.

It writes tests/formats/data/tiled/expected.json: per map its size, tilesets, tile layers (a digest
of their gids, flag bits included), object groups and their objects (templates applied, enclosing
groups' offsets, opacities and visibility applied, y turned to the game's y-up from the map's
bottom edge), image layers and properties; and the maps the game must refuse.

    python3 tests/formats/tiled_reference.py          # rewrite expected.json
    python3 tests/formats/tiled_reference.py --check  # exit 1 when expected.json is stale
"""
import base64
import gzip
import json
import os
import posixpath
import subprocess
import sys
import xml.etree.ElementTree as ET
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "data")
OUT = os.path.join(DATA, "tiled", "expected.json")

MAPS = [
    "tiled/desert.tmx",
    "tiled/mapobject.tmx",
    "tiled/forest/forest.tmx",
    "tiled/orthogonal-outside.tmx",
    "tiled/sticker-knight/sandbox.tmx",
    "tiled/rpg/island.tmx",
    "tiled/sewers.tmx",
    "tiled/perspective_walls.tmx",
    "groups.tmx",
    "level.tmx",
    "gzip.tmx",
    "infinite.tmx",
]
REFUSED = {
    "tiled/hexagonal-mini.tmx": "hexagonal",
    "tiled/isometric.tmx": "isometric",
    "tiled/isometric_staggered_grass_and_water.tmx": "staggered",
}

FLAGS = 0xF0000000


def rel(base_file, path):
    """A path written in base_file, relative to the data folder."""
    if not path or path.startswith("/") or "://" in path:
        return path
    return posixpath.normpath(posixpath.join(posixpath.dirname(base_file), path))


def load(path):
    return ET.parse(os.path.join(DATA, path)).getroot()


def typed(prop):
    kind = prop.get("type", "string")
    if kind == "class":
        return properties(prop)  # its members, nested
    text = prop.get("value")
    if text is None:
        text = prop.text or ""
    if kind == "int":
        return int(float(text))
    if kind == "float":
        return float(text)
    if kind == "bool":
        return text in ("true", "1")
    return text  # string, color, file, object


def properties(elem):
    out = {}
    node = elem.find("properties")
    if node is not None:
        for p in node.findall("property"):
            out[p.get("name")] = typed(p)
    return out


def fnv(gids):
    h = 0x811C9DC5
    for g in gids:
        for shift in (0, 8, 16, 24):
            h ^= (g >> shift) & 0xFF
            h = (h * 0x01000193) & 0xFFFFFFFF
    return h


def decode(data, count, node=None):
    """The gids of a layer's <data>, or of one of its <chunk>s (`node`), which take its encoding."""
    enc = data.get("encoding")
    comp = data.get("compression")
    if node is not None:
        text = node.text or ""
        data = ET.Element("data", data.attrib)
        data.text = text
        data.extend(node.findall("tile"))
    if enc == "csv":
        return [int(v) for v in data.text.replace("\n", "").split(",") if v.strip()]
    if enc == "base64":
        raw = base64.b64decode(data.text.strip())
        if comp == "gzip":
            raw = gzip.decompress(raw)
        elif comp == "zlib":
            raw = zlib.decompress(raw)
        elif comp == "zstd":
            raw = subprocess.run(["zstd", "-d", "-c", "-q"], input=raw, stdout=subprocess.PIPE, check=True).stdout
        return [int.from_bytes(raw[i:i + 4], "little") for i in range(0, len(raw), 4)]
    return [int(t.get("gid", "0")) for t in data.findall("tile")]


def tileset(map_file, ts):
    first = int(ts.get("firstgid", "1"))
    source = ts.get("source")
    where = map_file
    if source:
        where = rel(map_file, source)
        ts = load(where)
    image = ts.find("image")
    return {
        "firstgid": first,
        "source": where if source else "",
        "name": ts.get("name", ""),
        "tilewidth": int(ts.get("tilewidth", "0")),
        "tileheight": int(ts.get("tileheight", "0")),
        "spacing": int(ts.get("spacing", "0")),
        "margin": int(ts.get("margin", "0")),
        "tilecount": int(ts.get("tilecount", "0")),
        "columns": int(ts.get("columns", "0")),
        "image": rel(where, image.get("source")) if image is not None else "",
    }


class Template:
    def __init__(self, path):
        root = load(path)
        self.tilesets = [tileset(path, t) for t in root.findall("tileset")]
        self.object = root.find("object")


def shape_of(obj):
    out = {}
    for key in ("ellipse", "point"):
        if obj.find(key) is not None:
            out[key] = True
    for key in ("polygon", "polyline"):
        node = obj.find(key)
        if node is not None:
            pts = []
            for pair in node.get("points").split():
                x, y = pair.split(",")
                pts.append([float(x), -float(y)])
            out[key + "Points"] = pts
    return out


def read_map(path):
    root = load(path)
    width, height = int(root.get("width")), int(root.get("height"))
    tw, th = int(root.get("tilewidth")), int(root.get("tileheight"))
    # An infinite map: every chunk of every layer laid on one grid as large as all of them, its
    # top-left tile at `origin` in the editor's coordinates; objects move with the tiles.
    left = top = 0
    chunks = list(root.iter("chunk"))
    if root.get("infinite") == "1" and chunks:
        left = min(int(c.get("x")) for c in chunks)
        top = min(int(c.get("y")) for c in chunks)
        width = max(int(c.get("x")) + int(c.get("width")) for c in chunks) - left
        height = max(int(c.get("y")) + int(c.get("height")) for c in chunks) - top
    pixel_height = height * th
    tilesets = [tileset(path, t) for t in root.findall("tileset")]
    templates = {}
    result = {
        "file": path,
        "width": width, "height": height, "tilewidth": tw, "tileheight": th, "origin": [left, top],
        "properties": properties(root),
        "tilesets": tilesets,
        "layers": [], "objectgroups": [], "imagelayers": [],
    }

    def map_gid(tmpl, raw):
        gid = raw & ~FLAGS
        own = max((t for t in tmpl.tilesets if t["firstgid"] <= gid), key=lambda t: t["firstgid"])
        mine = next(t for t in tilesets if (t["source"] and t["source"] == own["source"]) or
                    (not own["source"] and t["name"] == own["name"]))
        return (raw & FLAGS) | (mine["firstgid"] + gid - own["firstgid"])

    def read_object(obj, ox, oy, group_visible):
        attrs = dict(obj.attrib)
        props = {}
        shape = {}
        if "template" in attrs:
            tpath = rel(path, attrs.pop("template"))
            tmpl = templates.setdefault(tpath, Template(tpath))
            base = dict(tmpl.object.attrib)
            if "gid" in base:
                base["gid"] = str(map_gid(tmpl, int(base["gid"])))
            base.update(attrs)
            attrs = base
            props.update(properties(tmpl.object))
            shape.update(shape_of(tmpl.object))
        props.update(properties(obj))
        shape.update(shape_of(obj))
        w = float(attrs.get("width", "0"))
        h = float(attrs.get("height", "0"))
        tx = float(attrs.get("x", "0")) + ox - left * tw
        ty = float(attrs.get("y", "0")) + oy - top * th
        out = {
            "id": int(attrs.get("id", "0")),
            "name": attrs.get("name", ""),
            "type": attrs.get("type", attrs.get("class", "")),
            "x": tx,
            "width": w,
            "height": h,
            "visible": group_visible and attrs.get("visible", "1") != "0",
            "properties": props,
        }
        if "gid" in attrs:
            raw = int(attrs["gid"])
            out["gid"] = raw & ~FLAGS
            out["flippedX"] = bool(raw & 0x80000000)
            out["flippedY"] = bool(raw & 0x40000000)
            out["y"] = pixel_height - ty  # a tile object's y is its bottom edge
        else:
            out["y"] = pixel_height - ty - h  # the others' y is their top edge
        if "rotation" in attrs:
            out["rotation"] = float(attrs["rotation"])
        out.update(shape)
        return out

    def walk(parent, ox, oy, opacity, visible, px, py):
        for child in parent:
            cox = ox + float(child.get("offsetx", "0"))
            coy = oy + float(child.get("offsety", "0"))
            cop = opacity * float(child.get("opacity", "1"))
            cvis = visible and child.get("visible", "1") != "0"
            cpx = px * float(child.get("parallaxx", "1"))
            cpy = py * float(child.get("parallaxy", "1"))
            common = {"name": child.get("name", ""), "offset": [cox, coy], "opacity": cop, "visible": cvis,
                      "parallax": [cpx, cpy], "properties": properties(child)}
            if child.tag == "group":
                walk(child, cox, coy, cop, cvis, cpx, cpy)
            elif child.tag == "layer":
                lw, lh = int(child.get("width", width)), int(child.get("height", height))
                data = child.find("data")
                if root.get("infinite") == "1":
                    lw, lh = width, height
                    gids = [0] * (lw * lh)
                    for c in data.findall("chunk"):
                        cx, cy, cw, ch = (int(c.get(k)) for k in ("x", "y", "width", "height"))
                        part = decode(data, cw * ch, c)
                        for row in range(ch):
                            at = (cy - top + row) * lw + (cx - left)
                            gids[at:at + cw] = part[row * cw:(row + 1) * cw]
                else:
                    gids = decode(data, lw * lh)
                common.update({"width": lw, "height": lh, "count": len(gids), "digest": fnv(gids),
                               "filled": sum(1 for g in gids if g & ~FLAGS),
                               "flagged": sum(1 for g in gids if g & FLAGS)})
                result["layers"].append(common)
            elif child.tag == "objectgroup":
                common["objects"] = [read_object(o, cox, coy, cvis) for o in child.findall("object")]
                result["objectgroups"].append(common)
            elif child.tag == "imagelayer":
                image = child.find("image")
                common["image"] = rel(path, image.get("source")) if image is not None else ""
                result["imagelayers"].append(common)

    walk(root, 0.0, 0.0, 1.0, True, 1.0, 1.0)
    return result


def build():
    maps = [read_map(m) for m in MAPS]
    refused = [{"file": f, "orientation": load(f).get("orientation")} for f in sorted(REFUSED)]
    for r in refused:
        assert r["orientation"] == REFUSED[r["file"]]
    return {"maps": maps, "refused": refused}


def main():
    text = json.dumps(build(), indent=1, sort_keys=True) + "\n"
    if "--check" in sys.argv:
        with open(OUT) as f:
            if f.read() != text:
                print(OUT + " is stale: run " + os.path.relpath(__file__) + " to rewrite it")
                return 1
        return 0
    with open(OUT, "w") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
