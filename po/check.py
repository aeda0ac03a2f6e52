#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tamblo II developers
# SPDX-License-Identifier: MIT
"""The catalogues' checks.
  check.py template SOURCE_DIR XGETTEXT OPTION...  po/tamblo2.pot is what xgettext extracts now, and
                                                    every source that marks messages is one it reads
  check.py extract SOURCE_DIR XGETTEXT OPTION...   po/tamblo2.pot extracted again, written only where
                                                    more than its date would change
  check.py complete SOURCE_DIR MSGFMT LANG...       each LANG.po compiles under msgfmt -c, translates
                                                    every message of the template and nothing else,
                                                    and keeps each message's placeholders and keys"""
import pathlib
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import pofile  # noqa: E402

faults = []


def fault(text):
    faults.append(text)
    print("FAIL:", text, file=sys.stderr)


def template(source, xgettext, options, write=False):
    po = source / "po"
    listed = [line for line in (po / "POTFILES").read_text().splitlines() if line and not line.startswith("#")]
    # A source that marks messages and is not listed would lose them from the template.
    marks = re.compile(r"\b(tr|trc|trn|trnc|N_)\(\s*(R\"\(|\")")
    for path in sorted(source.glob("*/*.[ch]*")):
        relative = path.relative_to(source).as_posix()
        if relative.split("/")[0] in ("app", "form", "game", "ui", "web") and marks.search(path.read_text(errors="replace")):
            if relative not in listed:
                fault(f"{relative} marks messages but po/POTFILES does not list it")
    with tempfile.TemporaryDirectory() as work:
        fresh = pathlib.Path(work) / "tamblo2.pot"
        subprocess.run([xgettext, *options, f"--output={fresh}", *listed], cwd=source, check=True,
                       stderr=subprocess.DEVNULL)
        dated = re.compile(r'^"POT-Creation-Date: .*\\n"$', re.M)
        now, kept = dated.sub("", fresh.read_text()), dated.sub("", (po / "tamblo2.pot").read_text())
        if write:
            if now != kept:
                (po / "tamblo2.pot").write_text(fresh.read_text())
        elif now != kept:
            missing = {(m.context, m.msgid) for m in pofile.read(fresh)} - {(m.context, m.msgid) for m in pofile.read(po / "tamblo2.pot")}
            for context, msgid in sorted(missing, key=str):
                fault(f"po/tamblo2.pot lacks {msgid!r}" + (f" in the context {context!r}" if context else ""))
            fault("po/tamblo2.pot is not what xgettext extracts from the sources now: cmake --build build --target pot")


def placeholders(text):
    return sorted(re.findall(r"(?<!\{)\{([a-z]+)\}", text))


def accessKey(text):
    keys = re.findall(r"&(.)", text.replace("&&", ""))
    return keys[0] if len(keys) == 1 else None


def complete(source, msgfmt, languages):
    po = source / "po"
    wanted = [m for m in pofile.read(po / "tamblo2.pot") if m.msgid]
    for language in languages:
        path = po / f"{language}.po"
        result = subprocess.run([msgfmt, "--check", "--statistics", "-o", "/dev/null", str(path)],
                                capture_output=True, text=True)
        statistics = result.stderr.strip()
        if result.returncode != 0 or not re.fullmatch(r"\d+ translated messages?\.", statistics):
            fault(f"{path.name}: msgfmt -c --statistics says: {statistics}")
        messages = pofile.read(path)
        fields = pofile.header(messages)
        if fields.get("Language") != language or "Plural-Forms" not in fields:
            fault(f"{path.name}: the header must name the language {language} and its Plural-Forms")
        nplurals = int(re.search(r"nplurals=(\d+)", fields.get("Plural-Forms", "nplurals=0")).group(1))
        by_key = {(m.context, m.msgid): m for m in messages if m.msgid}
        for key in by_key.keys() - {(m.context, m.msgid) for m in wanted}:
            fault(f"{path.name}: {key[1]!r} is not in the template (msgmerge it)")
        keys = {}
        for m in wanted:
            t = by_key.get((m.context, m.msgid))
            if t is None or not t.translated:
                fault(f"{path.name}: {m.msgid!r} is not translated")
                continue
            if m.plural is not None and len(t.strings) != nplurals:
                fault(f"{path.name}: {m.msgid!r} has {len(t.strings)} forms, the language {nplurals}")
            for text in t.strings:
                # The English plural may leave out the number its singular names ("no moves"), never
                # the other way: every form keeps the placeholders of the plural.
                if placeholders(text) != placeholders(m.plural or m.msgid):
                    fault(f"{path.name}: {text!r} has not the placeholders of {m.msgid!r}")
            # The captions of several lines show a line a label.
            if "\n" in m.msgid and any(f.startswith("form/") for f in m.files) and t.strings[0].count("\n") != m.msgid.count("\n"):
                fault(f"{path.name}: {t.strings[0]!r} must have the {m.msgid.count(chr(10)) + 1} lines of its message")
            if accessKey(m.msgid):
                key = accessKey(t.strings[0])
                if not key or not re.fullmatch("[A-Za-z]", key):
                    fault(f"{path.name}: {t.strings[0]!r} must mark one access key, a letter A to Z")
                keys[m.msgid] = (key or "").lower(), t.strings[0]
        # New game and Next level may share a key where it is the first letter of both; Quit's is its own.
        new, next_, quit_ = (keys.get(k, ("", "")) for k in ("&New game", "&Next level", "&Quit"))
        if new[0] == next_[0] and not (new[1].startswith("&") and next_[1].startswith("&")):
            fault(f"{path.name}: {new[1]!r} and {next_[1]!r} share a key that is not the first letter of both")
        if quit_[0] in (new[0], next_[0]):
            fault(f"{path.name}: {quit_[1]!r} shares its key with another button")


command, source, tool, *rest = sys.argv[1:]
if command in ("template", "extract"):
    template(pathlib.Path(source), tool, rest, write=command == "extract")
elif command == "complete":
    complete(pathlib.Path(source), tool, rest)
else:
    sys.exit(__doc__)
sys.exit(1 if faults else 0)
