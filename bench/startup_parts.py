#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Tamblo II developers
# SPDX-License-Identifier: MIT
"""Where start-up's instructions go: reads callgrind files of a program's start from exec to its first
complete paint (bench/run ends it there) and prints the inclusive instructions of the named stages of a
Qt program's start, and the program's own instructions in each library, beside the floor's.

Usage: startup_parts.py NAME=FILE [NAME=FILE...]   (the first is compared with each of the others)
"""
import collections
import re
import sys

# The stages, each the inclusive count of the function named (by its name's beginning) in its outermost
# calls: callgrind names a call inside a call of the same function NAME'2. The stages overlap where one
# runs inside another (font matching inside the widgets' building, for one); "all" is the whole start.
STAGES = [
    ("the application: Qt's platform plugin, the X connection", ["QApplication::QApplication("]),
    ("the font database: fontconfig's configuration and font list", ["QFontconfigDatabase::populateFontDatabase("]),
    ("the font substitutes' look-up (QFontDatabase::styles)", ["QFontDatabase::styles("]),
    ("font matching: a face for each font asked for", ["QFontDatabasePrivate::findFont("]),
    ("fallback families: fontconfig's sort", ["QFontconfigDatabase::fallbacksForFamily("]),
    ("the font engines: a FreeType face for each", ["QFontconfigDatabase::fontEngine("]),
    ("glyphs rendered as bitmaps", ["QFontEngineFT::loadGlyph("]),
    ("glyphs drawn as outlines", ["QFontEngineFT::addGlyphsToPath("]),
    ("the widgets built", ["ui::TambloWindow::TambloWindow(", "(anonymous namespace)::buildWindow("]),
    ("shown: polish, layout, the native window", ["QWidget::setVisible("]),
    ("painted and flushed", ["QWidgetRepaintManager::sync("]),
]


class Profile:
    """The self and inclusive counts of one callgrind file (its first event, Ir)."""

    def __init__(self, path):
        self.self_cost = collections.Counter()  # function -> Ir in it
        self.calls = collections.defaultdict(collections.Counter)  # caller -> callee -> inclusive Ir
        self.object_of = {}
        self.total = 0
        names = {"ob": {}, "fn": {}}
        ob = fn = cob = cfn = None
        pending_call = False
        compressed = re.compile(r"\((\d+)\)(?: (.*))?$")

        def name(kind, text):
            m = compressed.match(text)
            if not m:
                return text
            if m.group(2) is not None:
                names[kind][m.group(1)] = m.group(2)
            return names[kind].get(m.group(1), text)

        with open(path, encoding="utf-8", errors="replace") as f:
            for line in f:
                if line[0].isdigit() or line[0] in "+-*":
                    parts = line.split()
                    cost = int(parts[1]) if len(parts) > 1 else 0
                    if pending_call:
                        if cfn != fn:
                            self.calls[fn][cfn] += cost
                        pending_call = False
                    else:
                        self.self_cost[fn] += cost
                    continue
                key, _, value = line.rstrip("\n").partition("=")
                if key == "ob":
                    ob = name("ob", value)
                elif key == "fn":
                    fn = name("fn", value)
                    self.object_of[fn] = ob
                    cob = ob
                elif key == "cob":
                    cob = name("ob", value)
                elif key == "cfn":
                    cfn = name("fn", value)
                    self.object_of.setdefault(cfn, cob)
                elif key == "calls":
                    pending_call = True
                elif line.startswith("summary:") or line.startswith("totals:"):
                    self.total = max(self.total, int(line.split()[1]))

    def inclusive(self, prefixes):
        chosen = {f for f in set(self.self_cost) | set(self.calls)
                  if "'" not in f and any(f.startswith(p) for p in prefixes)}
        cost = 0
        for f in chosen:
            cost += self.self_cost[f] + sum(c for g, c in self.calls[f].items() if g not in chosen)
        return cost

    def by_object(self):
        per = collections.Counter()
        for f, c in self.self_cost.items():
            per[short(self.object_of.get(f) or "?")] += c
        return per


def short(path):
    return re.sub(r"\.so[.\d]*$", "", path.rsplit("/", 1)[-1])


def mega(n):
    return f"{n / 1e6:7.1f}"


def main(argv):
    if len(argv) < 3:
        sys.exit(__doc__)
    runs = [arg.split("=", 1) for arg in argv[1:]]
    profiles = [(n, Profile(p)) for n, p in runs]
    head = "".join(f"{n[:14]:>15}" for n, _ in profiles)
    print(f"   {'million instructions, exec to first complete paint':62}{head}")
    print(f"   {'all':62}" + "".join(f"{mega(p.total):>15}" for _, p in profiles))
    for title, prefixes in STAGES:
        print(f"   {title:62}" + "".join(f"{mega(p.inclusive(prefixes)):>15}" for _, p in profiles))
    print("   the instructions in each library (self), the largest:")
    objects = collections.Counter()
    for _, p in profiles:
        objects.update(p.by_object())
    for ob, _ in objects.most_common(12):
        print(f"     {ob:60}" + "".join(f"{mega(p.by_object()[ob]):>15}" for _, p in profiles))
    first_name, first = profiles[0]
    for n, p in profiles[1:]:
        print(f"   ratio {first_name}/{n}: {first.total / p.total:.2f}")


if __name__ == "__main__":
    main(sys.argv)
