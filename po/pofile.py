# SPDX-FileCopyrightText: 2026 The Tamblo II developers
# SPDX-License-Identifier: MIT
"""The messages of a PO file, as the catalogues' checks and the page's build read them: what msgfmt
compiles, with the flags and the files each comes from. Obsolete messages (#~) are left out."""
import dataclasses
import re

ESCAPES = {"n": "\n", "t": "\t", '"': '"', "\\": "\\", "r": "\r", "a": "\a", "b": "\b", "f": "\f", "v": "\v"}


@dataclasses.dataclass
class Message:
    context: str | None = None
    msgid: str = ""
    plural: str | None = None
    strings: list = dataclasses.field(default_factory=list)  # msgstr, or msgstr[0], msgstr[1]...
    flags: set = dataclasses.field(default_factory=set)
    files: list = dataclasses.field(default_factory=list)

    @property
    def translated(self):
        return bool(self.strings) and all(self.strings) and "fuzzy" not in self.flags


def unquote(text, where):
    if not (len(text) >= 2 and text[0] == '"' and text[-1] == '"'):
        raise ValueError(f"{where}: a string must be in double quotes")
    return re.sub(r"\\(.)", lambda m: ESCAPES.get(m.group(1), m.group(1)), text[1:-1])


def read(path):
    """The messages of the file, the header ("" msgid) first if it has one."""
    messages, current, field = [], None, None

    def finish():
        nonlocal current
        if current is not None and (current.msgid or current.strings):
            messages.append(current)
        current = None

    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            where = f"{path}:{number}"
            if not line:
                finish()
                field = None
                continue
            if line.startswith("#~"):
                continue
            if current is None:
                current = Message()
            if line.startswith("#,"):
                current.flags.update(flag.strip() for flag in line[2:].split(","))
            elif line.startswith("#:"):
                current.files.extend(line[2:].split())
            elif line.startswith("#"):
                pass
            elif line.startswith('"'):
                if field is None:
                    raise ValueError(f"{where}: a string continues nothing")
                kind, index = field
                if kind == "msgctxt":
                    current.context += unquote(line, where)
                elif kind == "msgid":
                    current.msgid += unquote(line, where)
                elif kind == "msgid_plural":
                    current.plural += unquote(line, where)
                else:
                    current.strings[index] += unquote(line, where)
            else:
                keyword, _, value = line.partition(" ")
                text = unquote(value.strip(), where)
                if keyword == "msgctxt":
                    if current.msgid or current.strings:
                        finish()
                        current = Message()
                    current.context, field = text, ("msgctxt", 0)
                elif keyword == "msgid":
                    if current.msgid or current.strings:
                        finish()
                        current = Message()
                    current.msgid, field = text, ("msgid", 0)
                elif keyword == "msgid_plural":
                    current.plural, field = text, ("msgid_plural", 0)
                elif keyword == "msgstr" or re.fullmatch(r"msgstr\[\d+\]", keyword):
                    index = int(keyword[7:-1]) if "[" in keyword else 0
                    if index != len(current.strings):
                        raise ValueError(f"{where}: {keyword} out of order")
                    current.strings.append(text)
                    field = ("msgstr", index)
                else:
                    raise ValueError(f"{where}: unknown keyword {keyword}")
    finish()
    return messages


def header(messages):
    """The header's fields by name."""
    for m in messages:
        if m.msgid == "" and m.context is None:
            return dict(line.split(": ", 1) for line in m.strings[0].splitlines() if ": " in line)
    return {}


def quote(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n").replace("\t", "\\t") + '"'
