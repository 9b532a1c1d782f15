#!/usr/bin/python3
"""Cuts the CJK font down to the characters the game can show, for the browser build.

    cut_font.py FONT OUT.ttf DIR...

Every character of every text file under the DIRs (the content's layouts, tables, talks and
string tables, and the sources' texts made in code) is kept, with printable ASCII and the
full-width punctuation; nothing else. The cut is then checked: each kept character the font had
must be in the cut's character map, or the script fails naming the first missing ones.
"""
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

TEXT_FILES = ('.json', '.csb', '.xml', '.tmx', '.tsx', '.plist', '.txt', '.cpp', '.h', '.html')


# Printable ASCII, CJK punctuation and full-width forms: kept where the font has them, whether or
# not a text uses them yet.
ALWAYS = {chr(c) for r in ((0x20, 0x7f), (0x3000, 0x3040), (0xff00, 0xff70)) for c in range(*r)}


def characters(dirs):
    chars = set()
    for top in dirs:
        for folder, _, files in os.walk(top):
            for name in files:
                if not name.endswith(TEXT_FILES):
                    continue
                with open(os.path.join(folder, name), encoding='utf-8', errors='ignore') as f:
                    chars.update(c for c in f.read() if ord(c) >= 0x80)
    return chars


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    font, out, dirs = sys.argv[1], sys.argv[2], sys.argv[3:]
    wanted = characters(dirs)
    original = TTFont(font, fontNumber=0)
    had = set(original.getBestCmap())
    keep = sorted(ord(c) for c in wanted | ALWAYS if ord(c) in had)

    options = subset.Options()
    options.font_number = 0
    options.layout_features = ['*']
    options.name_IDs = ['*']
    options.notdef_outline = True
    options.recalc_bounds = True
    options.drop_tables += ['FFTM']  # a font-forge time stamp the subsetter cannot cut
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=keep)
    subsetter.subset(original)
    original.save(out)

    cut = set(TTFont(out).getBestCmap())
    missing = [chr(c) for c in keep if c not in cut]
    if missing:
        sys.exit('cut_font: the cut %s lacks %d characters the game shows: %s' % (out, len(missing), ''.join(missing[:40])))
    lacking = sorted(c for c in wanted if ord(c) not in had and not c.isspace())
    print('cut_font: %d characters kept in %s (%d bytes, from %d)%s' % (
        len(keep), out, os.path.getsize(out), os.path.getsize(font),
        '; not in the font at all: ' + ''.join(lacking[:40]) if lacking else ''))


if __name__ == '__main__':
    main()
