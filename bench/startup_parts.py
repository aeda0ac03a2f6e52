#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Tamblo II developers
# SPDX-License-Identifier: MIT
"""Where start-up's instructions go: reads callgrind files of a program's start from exec to its first
complete paint (bench/run ends it there) and prints the inclusive instructions of the named stages of a
Qt program's start, and the instructions in each library, side by side, with how far the first program
goes above the second (the floor).

Usage: startup_parts.py [--target R] NAME=FILE [NAME=FILE...]
The first is compared with each of the others, and NAME@S, the same program at QT_SCALE_FACTOR=S, with
NAME; --target names the most that the first to the second and the first at a scale to itself should be.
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
        """The count, or None where the program never ran any of the functions."""
        chosen = {f for f in set(self.self_cost) | set(self.calls)
                  if "'" not in f and any(f.startswith(p) for p in prefixes)}
        if not chosen:
            return None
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
    return "-" if n is None else f"{n / 1e6:7.1f}"


def main(argv):
    target = None
    if len(argv) > 2 and argv[1] == "--target":
        target = float(argv[2])
        argv = argv[:1] + argv[3:]
    if len(argv) < 3 or any("=" not in a for a in argv[1:]):
        sys.exit(__doc__)
    profiles = {}
    for arg in argv[1:]:
        name, path = arg.split("=", 1)
        profiles[name] = Profile(path)
    names = list(profiles)
    first, second = profiles[names[0]], profiles[names[1]]

    def row(title, values, indent=3):
        # The last column: how far the first goes above the second.
        above = None if values[0] is None else values[0] - (values[1] or 0)
        print(" " * indent + f"{title:{65 - indent}}" + "".join(f"{mega(v):>15}" for v in values + [above]))

    above = "1st - 2nd"
    print(f"   {'million instructions, exec to first complete paint':62}"
          + "".join(f"{n[:14]:>15}" for n in names) + f"{above:>15}")
    row("all", [p.total for p in profiles.values()])
    for title, prefixes in STAGES:
        row(title, [p.inclusive(prefixes) for p in profiles.values()])
    print("   the instructions in each library (self), the largest:")
    per_object = {n: p.by_object() for n, p in profiles.items()}
    objects = collections.Counter()
    for counts in per_object.values():
        objects.update(counts)
    for ob, _ in objects.most_common(12):
        row(ob, [c[ob] for c in per_object.values()], indent=5)

    ratios = [(names[0], n, i == 0) for i, n in enumerate(n for n in names[1:] if "@" not in n)]
    ratios += [(n, n.split("@")[0], n.split("@")[0] == names[0]) for n in names if "@" in n and n.split("@")[0] in profiles]
    for a, b, targeted in ratios:
        r = profiles[a].total / profiles[b].total
        note = f" (target <= {target:g})" if target is not None and targeted else ""
        print(f"   ratio {a} / {b}: {r:.2f}{note}")


if __name__ == "__main__":
    main(sys.argv)
