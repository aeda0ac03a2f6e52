#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tamblo II developers
# SPDX-License-Identifier: MIT
"""Finishes the site: index.html with the stylesheet, its comments left out, written into it and named by its
hash in the page's content policy; then the service worker, with the site's files it keeps, the digest of
each, and a version made from them all, which names the build's cache in a browser.
Usage: site.py PAGE_TEMPLATE STYLESHEET SW_TEMPLATE SITE_DIR"""
import base64
import hashlib
import json
import pathlib
import re
import sys

page, stylesheet, template, site = (pathlib.Path(a) for a in sys.argv[1:5])
# The comments are for the source: the page gets the rules alone, without the indentation.
css = re.sub(r"/\*.*?\*/", "", stylesheet.read_text(encoding="utf-8"), flags=re.S)
css = re.sub(r"\s*([{};>,])\s*", r"\1", re.sub(r":\s+", ":", re.sub(r"\s+", " ", css))).strip()
if "</style" in css:
    sys.exit(f"site.py: {stylesheet} would end its own element")
style_hash = base64.b64encode(hashlib.sha256(css.encode()).digest()).decode()
html = page.read_text(encoding="utf-8")
for placeholder in ("@STYLE@", "@STYLE_HASH@"):
    if html.count(placeholder) != 1:
        sys.exit(f"site.py: {page} must name {placeholder} once")
(site / "index.html").write_text(html.replace("@STYLE_HASH@", f"'sha256-{style_hash}'").replace("@STYLE@", css),
                                 encoding="utf-8")

files = sorted(p.relative_to(site).as_posix() for p in site.rglob("*") if p.is_file() and p.name != "sw.js")
digest = hashlib.sha256()
digests = {}
for name in files:
    data = (site / name).read_bytes()
    digest.update(name.encode() + b"\0" + data)
    digests[name] = hashlib.sha256(data).hexdigest()
text = template.read_text(encoding="utf-8")
for placeholder, value in (("const FILES = {};", f"const FILES = {json.dumps(digests, indent=0)};"),
                           ("const VERSION = '';", f"const VERSION = '{digest.hexdigest()[:16]}';")):
    if placeholder not in text:
        sys.exit(f"site.py: {template} has no line {placeholder}")
    text = text.replace(placeholder, value)
(site / "sw.js").write_text(text, encoding="utf-8")
