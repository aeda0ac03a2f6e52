#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tamblo II developers
# SPDX-License-Identifier: MIT
"""Writes the service worker into the site: the list of the site's files it keeps, and a version made
from their contents, so that a changed site replaces the copy a browser kept.
Usage: site.py SW_TEMPLATE SITE_DIR"""
import hashlib
import json
import pathlib
import sys

template, site = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
files = sorted(p.relative_to(site).as_posix() for p in site.rglob("*") if p.is_file() and p.name != "sw.js")
digest = hashlib.sha256()
for name in files:
    digest.update(name.encode() + b"\0" + (site / name).read_bytes())
text = template.read_text(encoding="utf-8")
# The page is opened as its folder, "./", as much as by its file's name.
listed = ["./"] + files
for placeholder, value in (("const FILES = [];", f"const FILES = {json.dumps(listed)};"),
                           ("const VERSION = '';", f"const VERSION = '{digest.hexdigest()[:16]}';")):
    if placeholder not in text:
        sys.exit(f"site.py: {template} has no line {placeholder}")
    text = text.replace(placeholder, value)
(site / "sw.js").write_text(text, encoding="utf-8")
