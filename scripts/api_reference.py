#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the API reference, docs/api/*.md, from the export list of
include/zarn.h (its ZARN_EXPORTS_* sections, the X(...) entries and the
comments beside them) and the facts the header does not carry
(docs/api/facts.txt).

  scripts/api_reference.py          write the pages
  scripts/api_reference.py --check  exit 1 when a committed page differs
"""
import difflib
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
HEADER = ROOT / "include" / "zarn.h"
FACTS = ROOT / "docs" / "api" / "facts.txt"
OUT = ROOT / "docs" / "api"


def clean_comment(text):
    text = re.sub(r"^/\*+|\*+/$", "", text.strip())
    lines = [re.sub(r"^\s*\*?\s?", "", l).rstrip().rstrip("\\").rstrip() for l in text.splitlines()]
    return " ".join(l for l in lines if l).strip()


def split_params(params):
    """'(int32_t x, void *p)' -> [('int32_t', 'x'), ('void *', 'p')]; '(void)' -> []."""
    inner = params.strip()[1:-1].strip()
    if inner in ("", "void"):
        return []
    out = []
    for p in inner.split(","):
        m = re.match(r"^(.*?)([A-Za-z_][A-Za-z0-9_]*)$", p.strip())
        out.append((m.group(1).strip(), m.group(2)))
    return out


def read_header(path):
    """The export sections in order: (section, intro, [entry]), each entry a
    dict of result, name, params, bytes and comment."""
    text = path.read_text()
    sections = []
    for m in re.finditer(r"#define ZARN_EXPORTS_([A-Z0-9_]+)\(X\)[ \t]*\\\n", text):
        name = m.group(1)
        # The comment right above the #define introduces the section.
        before = text[: m.start()].rstrip()
        intro = ""
        if before.endswith("*/"):
            intro = clean_comment(before[before.rfind("/*") :])
        # The body: continued lines up to the first one without a backslash.
        body_lines = []
        for line in text[m.end() :].splitlines():
            body_lines.append(line)
            if not line.rstrip().endswith("\\"):
                break
        body = "\n".join(l.rstrip().rstrip("\\") for l in body_lines)
        entries, comment = [], ""
        for tok in re.finditer(r"/\*(.*?)\*/|X\((.*?), *([A-Za-z_][A-Za-z0-9_]*), *(\(.*?\)), *([0-9]+)\)", body, re.S):
            if tok.group(1) is not None:
                comment = clean_comment("/*" + tok.group(1) + "*/")
                continue
            entries.append(dict(result=tok.group(2).strip(), name=tok.group(3), params=tok.group(4),
                                bytes=int(tok.group(5)), comment=comment))
        sections.append((name, intro, entries))
    return [s for s in sections if s[2]]  # ZARN_EXPORTS, the list of lists, has no X entries of its own


def read_facts(path):
    pages, args, exports = {}, {}, {}
    current = None
    for raw in path.read_text().splitlines():
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        m = re.match(r"^\[(page )?([A-Za-z0-9_]+)\]$", line)
        if m:
            if m.group(1):
                current = pages.setdefault(m.group(2), {})
            elif m.group(2) == "args":
                current = args
            else:
                current = exports.setdefault(m.group(2), {"arg": {}})
            continue
        key, _, value = line.partition("=")
        key, value = key.strip(), value.strip()
        if key.startswith("arg "):
            current["arg"][key[4:].strip()] = value
        else:
            current[key] = value
    return pages, args, exports


def prototype(e):
    params = ", ".join(f"{t}{'' if t.endswith('*') else ' '}{n}" for t, n in split_params(e["params"])) or "void"
    result = e["result"]
    return f"{result}{'' if result.endswith('*') else ' '}{e['name']}({params});"


def arg_meaning(name, fn_facts, args):
    if name in fn_facts.get("arg", {}):
        return fn_facts["arg"][name]
    return args.get(name) or args.get(re.sub(r"[0-9]+$", "", name)) or ""


def render_export(e, facts, args, page_example):
    f = facts.get(e["name"], {"arg": {}})
    out = [f"### {e['name']}", "", "```c", prototype(e), "```", ""]
    out.append(f"32-bit Windows: `_{e['name']}@{e['bytes']}`.")
    out.append("")
    if e["comment"]:
        out += [e["comment"], ""]
    params = split_params(e["params"])
    if params:
        out += ["| Argument | Type | Meaning |", "|---|---|---|"]
        for t, n in params:
            out.append(f"| `{n}` | `{t}` | {arg_meaning(n, f, args)} |")
        out.append("")
    bullets = []
    if f.get("clip", "none") != "none":  # "none": the call draws nothing at all
        bullets.append(f"**Clipping:** {f['clip']}.")
    if f.get("nothing"):
        cases = [c.strip() for c in f["nothing"].split(";")]
        bullets.append("**Draws nothing with:** " + "; ".join(cases) + ".")
    if f.get("duty"):
        bullets.append(f"**Caller's duty:** {f['duty']}")
    if f.get("trap"):
        bullets.append(f"**Trap:** {f['trap']}")
    example = f.get("example", page_example)
    if example and f.get("clip", "none") != "none":
        bullets.append(f"**Example:** [`{example}`](../../{example})")
    out += [f"- {b}" for b in bullets]
    if bullets:
        out.append("")
    return out


def page_of(section, pages):
    for key, p in pages.items():
        if section in p.get("sections", "").split():
            return key, p
    return section.lower(), {}


def generate():
    sections = read_header(HEADER)
    pages, args, facts = read_facts(FACTS)
    grouped = {}  # page key -> (facts of page, [(intro, entries)])
    for name, intro, entries in sections:
        key, p = page_of(name, pages)
        grouped.setdefault(key, (p, []))[1].append((name, intro, entries))
    files = {}
    index = ["# Zarn API reference", "",
             "Generated by `scripts/api_reference.py` from the export list in",
             "[`include/zarn.h`](../../include/zarn.h) and [`facts.txt`](facts.txt); do not edit by hand.",
             "Colour words are 0x00RRGGBB; arguments named `pixel` are already in the",
             "destination's encoding (`RGBForBuffer`). Clipped functions draw only inside the",
             "viewport; unclipped ones trust the caller to keep their coordinates inside the buffer.",
             "The checked library (`libzarn-checked`) reports on stderr each call that draws nothing",
             "for one of the reasons listed under *Draws nothing with*, and each duty it can see broken.",
             "", "| Family | Functions | Example |", "|---|---|---|"]
    for key, (p, secs) in grouped.items():
        # Without a [page] entry: the first sentence of the section's comment.
        title = p.get("title") or secs[0][1].split(". ")[0].rstrip(".") or key
        example = p.get("example", "")
        out = [f"# {title}", "",
               f"<!-- Generated by scripts/api_reference.py from include/zarn.h and docs/api/facts.txt. -->", ""]
        if p.get("intro"):
            out += [p["intro"], ""]
        for _, intro, _ in secs:
            if intro and intro.rstrip(".").lower() != title.lower():
                out += [intro, ""]
        if example:
            out += [f"Example: [`{example}`](../../{example}).", ""]
        names = []
        for _, _, entries in secs:
            out += ["| Function | Summary |", "|---|---|"]
            for e in entries:
                summary = e["comment"].split(". ")[0].rstrip(".") if e["comment"] else ""
                out.append(f"| [`{e['name']}`](#{e['name'].lower()}) | {summary} |")
                names.append(e["name"])
            out.append("")
        for _, _, entries in secs:
            for e in entries:
                out += render_export(e, facts, args, example)
        files[f"{key}.md"] = "\n".join(out).rstrip() + "\n"
        ex = f"[`{example}`](../../{example})" if example else ""
        index.append(f"| [{title}]({key}.md) | {len(names)} | {ex} |")
    # The traps in one list: the calls that surprise a newcomer.
    index += ["", "## Traps", ""]
    for name, _, entries in sections:
        for e in entries:
            trap = facts.get(e["name"], {}).get("trap")
            if trap:
                key, _ = page_of(name, pages)
                index.append(f"- [`{e['name']}`]({key}.md#{e['name'].lower()}): {trap}")
    files["README.md"] = "\n".join(index) + "\n"
    return files


def main():
    files = generate()
    if "--check" in sys.argv[1:]:
        stale = []
        for name, text in files.items():
            path = OUT / name
            old = path.read_text() if path.exists() else ""
            if old != text:
                stale.append(name)
                sys.stderr.writelines(difflib.unified_diff(old.splitlines(True), text.splitlines(True),
                                                           f"docs/api/{name}", "generated"))
        # Every example a page links is there.
        for name, text in files.items():
            for link in sorted(set(re.findall(r"\]\(\.\./\.\./(examples/[^)#]+)\)", text))):
                if not (ROOT / link).exists():
                    stale.append(name)
                    print(f"docs/api/{name} links {link}, which does not exist", file=sys.stderr)
        extra = sorted(p.name for p in OUT.glob("*.md") if p.name not in files)
        for name in extra:
            stale.append(name)
            print(f"docs/api/{name}: no family of include/zarn.h generates it", file=sys.stderr)
        if stale:
            print("docs/api is out of date with include/zarn.h: run python3 scripts/api_reference.py",
                  file=sys.stderr)
            return 1
        print(f"docs/api: {len(files)} pages up to date")
        return 0
    for name, text in files.items():
        (OUT / name).write_text(text)
    print(f"wrote {len(files)} pages to docs/api")
    return 0


if __name__ == "__main__":
    sys.exit(main())
