#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tamblo II developers
# SPDX-License-Identifier: MIT
"""The catalogues built into the page's module: from each language of po/LINGUAS, the messages of the
game and the form (the page has no command line), as C++ tables sorted for a binary search, with the
language's plural rule as C++; and the same as JSON for the page's tests.
Usage: catalogues.py PO_DIR CPP_OUT JSON_OUT"""
import json
import pathlib
import re
import sys

po_dir, cpp_out, json_out = (pathlib.Path(a) for a in sys.argv[1:4])
sys.path.insert(0, str(po_dir))
import pofile  # noqa: E402

languages = [line.strip() for line in (po_dir / "LINGUAS").read_text().splitlines()
             if line.strip() and not line.startswith("#")]


def cpp(text):
    # Octal escapes would run on into digits that follow: every byte outside ASCII as \x, then a break.
    out = []
    for byte in text.encode():
        if byte in (0x22, 0x5C):
            out.append("\\" + chr(byte))
        elif byte == 0x0A:
            out.append("\\n")
        elif 0x20 <= byte < 0x7F:
            out.append(chr(byte))
        else:
            out.append(f'\\x{byte:02x}""')
    return '"' + "".join(out) + '"'


tables, everything = [], {}
for language in languages:
    messages = pofile.read(po_dir / f"{language}.po")
    rule = re.search(r"plural=([^;]+);", pofile.header(messages).get("Plural-Forms", ""))
    # The rule is C, and is compiled as it stands; nothing but its arithmetic may come in.
    if not rule or not re.fullmatch(r"[n0-9 ()!=<>&|%?:+\-*/]+", rule.group(1)):
        sys.exit(f"catalogues.py: {language}.po has no plural rule that can be compiled")
    used = sorted(((m.context + "\x04" if m.context is not None else "") + m.msgid, m.strings)
                  for m in messages
                  if m.msgid and m.translated and any(f.split("/")[0] in ("game", "form") for f in m.files))
    used.sort(key=lambda item: item[0].encode())
    everything[language] = {"plural": rule.group(1), "messages": dict(used)}
    entries = ",\n".join(f"    {{{cpp(key)}, {cpp(chr(0).join(strings))}, {len(strings)}}}" for key, strings in used)
    name = language.replace("-", "_")
    tables.append(f"constexpr Message {name}Messages[] = {{\n{entries}\n}};\n"
                  f"unsigned long {name}Plural(unsigned long n) {{ return {rule.group(1)}; }}\n")

languages_list = ",\n".join(f'    {{"{l}", {l.replace("-", "_")}Messages, std::size({l.replace("-", "_")}Messages), '
                            f'{l.replace("-", "_")}Plural}}' for l in languages)
cpp_out.write_text("// Written by web/catalogues.py from po/: do not edit.\n" + "\n".join(tables)
                   + f"constexpr Language builtIn[] = {{\n{languages_list}\n}};\n", encoding="utf-8")
json_out.write_text(json.dumps(everything, ensure_ascii=False, indent=1), encoding="utf-8")
