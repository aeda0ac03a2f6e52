#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tamblo II developers
# SPDX-License-Identifier: MIT
"""Makes the page's fonts from the faces the desktop falls back on: a subset of each with only the
characters the page shows, renamed (the fonts' licence reserves their names for the unmodified fonts),
as WOFF2, with its licence beside it; and the CSS that uses them, with the metrics the desktop lays
text out by. Usage: fonts.py FONTS.TSV SITE_DIR CSS_OUT"""
import logging
import math
import pathlib
import subprocess
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

# The desktop's faces where "Arial" and "Arial Black" are missing (fontconfig's metric alias, and the
# program's own substitute): the package the desktop depends on for each, its file, and the name each
# subset is given. The file is the package's own, whatever else of that name the machine has (Liberation
# 1.x, say, whose folder sorts before liberation2's and whose licence is not the OFL).
SUBSTITUTES = {
    ("Arial", 700, False): ("fonts-liberation2", "LiberationSans-Bold.ttf", "Tamblo Sans"),
    ("Arial Black", 900, True): ("fonts-lato", "Lato-BlackItalic.ttf", "Tamblo Display"),
}


def find(package, file_name):
    """The package that has the file and the file's path, by the package's own list; where the package is
    only a name for another (a transitional package), that one's."""
    listed = subprocess.run(["dpkg-query", "-L", package], capture_output=True, text=True)
    if listed.returncode:
        sys.exit(f"fonts.py: {package} is not installed (tools/web installs it)")
    for line in listed.stdout.splitlines():
        path = pathlib.Path(line)
        if path.is_absolute() and path.name == file_name and path.is_file():
            return package, path
    depends = subprocess.run(["dpkg-query", "-W", "-f=${Depends}", package], capture_output=True, text=True).stdout
    names = [d.split("|")[0].split("(")[0].strip() for d in depends.split(",") if d.strip()]
    if len(names) == 1:
        return find(names[0], file_name)
    sys.exit(f"fonts.py: {package} has no {file_name}")


def licence_of(package):
    """The OFL text from the package's copyright file."""
    lines = pathlib.Path(f"/usr/share/doc/{package}/copyright").read_text(encoding="utf-8").splitlines()
    for i, line in enumerate(lines):
        if line.startswith("License:") and "OFL" in line and i + 1 < len(lines) and lines[i + 1].startswith(" "):
            body = []
            for text in lines[i + 1:]:
                if not text.startswith(" "):
                    break
                body.append("" if text.strip() == "." else text[1:])
            return "\n".join(body).strip() + "\n"
    sys.exit(f"fonts.py: no OFL text in the copyright of {package}")


def rename(font, family):
    """Gives the subset a name of its own wherever the font names itself."""
    table = font["name"]
    style = table.getDebugName(17) or table.getDebugName(2)
    names = {1: family, 3: f"{family} {style}; subset for Tamblo II", 4: f"{family} {style}",
             6: f"{family.replace(' ', '')}-{style.replace(' ', '')}", 16: family}
    for record in list(table.names):
        if record.nameID in names:
            table.setName(names[record.nameID], record.nameID, record.platformID, record.platEncID, record.langID)


def face_rule(family, file_name, weight, italic, ascent, descent):
    return (f'@font-face{{font-family:"{family}";src:url({file_name}) format("woff2");'
            f'font-weight:{weight};font-style:{"italic" if italic else "normal"};font-display:block;'
            f'ascent-override:{100 * ascent:.4f}%;descent-override:{100 * descent:.4f}%;line-gap-override:0%}}')


def main():
    # fontTools tells of every table it drops and of the fonts' old dates; the build says nothing.
    logging.getLogger("fontTools").setLevel(logging.ERROR)
    tsv, site, css_out = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
    rules = []
    files = {}
    for line in pathlib.Path(tsv).read_text(encoding="utf-8").splitlines():
        # A ninth field, where there is one, asks for lines of that many pixels.
        cls, file_name, face, weight, italic, size, ascent, chars, *pitch = line.split("\t")
        key = (face, int(weight), italic == "1")
        if key not in SUBSTITUTES:
            sys.exit(f"fonts.py: no substitute for {key}")
        entry = files.setdefault(file_name, {"key": key, "chars": set()})
        if entry["key"] != key:
            sys.exit(f"fonts.py: {file_name} is asked for two faces")
        entry["chars"].update(chars)
        rules.append((cls, key, float(size), float(ascent), float(pitch[0]) if pitch else None))

    faces = {}
    for file_name, entry in files.items():
        package, source, family = SUBSTITUTES[entry["key"]]
        package, path = find(package, source)
        # The font's own date, not the build's: the same fonts give the same files, and the site the
        # same version.
        font = TTFont(path, recalcTimestamp=False)
        options = subset.Options()
        options.name_IDs = ["*"]
        options.name_languages = ["*"]
        options.notdef_outline = True
        subsetter = subset.Subsetter(options)
        subsetter.populate(text="".join(sorted(entry["chars"])))
        subsetter.subset(font)
        rename(font, family)
        out = site / file_name
        out.parent.mkdir(parents=True, exist_ok=True)
        ttf = out.with_suffix(".ttf")
        font.save(ttf)
        compressed = subprocess.run(["woff2_compress", str(ttf)], capture_output=True, text=True)
        if compressed.returncode:
            sys.exit(f"fonts.py: woff2_compress failed on {ttf}: {compressed.stdout}{compressed.stderr}")
        ttf.unlink()
        copyright_notice = TTFont(path)["name"].getDebugName(0)
        out.with_suffix(".txt").write_text(
            f"{out.name}: a subset of {path.name} ({copyright_notice.strip()}), with only the characters\n"
            f"this page shows, renamed \"{family}\" as the licence below asks of a modified version.\n\n"
            + licence_of(package), encoding="utf-8")
        # Qt lays text out by the hhea metrics, and puts no line gap above the first line.
        upm = font["head"].unitsPerEm
        hhea = font["hhea"]
        faces[entry["key"]] = (family, hhea.ascent / upm)
        _, weight, italic = entry["key"]
        # Where one class sets lines of a pitch, the face's descent makes its line that high, so that
        # lines are set without leading, each on the baseline that a caption of its own has (browsers
        # round leading apart). A single line of a caption ends the same either way: at its box.
        pitches = [pitch / size for cls, key, size, ascent, pitch in rules if key == entry["key"] and pitch]
        line = pitches[0] if pitches else (hhea.ascent - hhea.descent) / upm
        if any(abs(p - line) > 1e-9 for p in pitches):
            sys.exit(f"fonts.py: {file_name} is asked for lines of two heights")
        rules.insert(0, (None, face_rule(family, file_name, weight, italic, hhea.ascent / upm, line - hhea.ascent / upm), 0, 0, None))

    css = []
    for cls, key, size, ascent, pitch in rules:
        if cls is None:
            css.append(key)
            continue
        family, own_ascent = faces[key]
        _, weight, italic = key
        # The desktop moves the text down by what the layout's face rises above the one it has, in whole
        # pixels; Qt's ascent is whole pixels too, rounded up.
        drop = max(0, math.floor(ascent * size - math.ceil(own_ascent * size) + 0.5))
        css.append(f'.{cls}{{font:{"italic " if italic else ""}{weight} {size:g}px{f"/{pitch:g}px" if pitch else ""} "{family}";'
                   f'padding-top:{drop}px}}')
    css_out.write_text("\n".join(css) + "\n", encoding="utf-8")


main()
