# SPDX-License-Identifier: MIT
"""Reads the export list, the named constants and the version from zarn.h.

The package ships the header it was built from; every raw function, its
argument types and its docstring come from that header's ZARN_EXPORTS list,
so the Python declarations cannot drift from the C ones.
"""

import os
import re

# C parameter and result types the export list uses; anything else in the
# header is an error here rather than a silently wrong declaration.
INT_RANGES = {"int%d_t" % b: (-(1 << (b - 1)), (1 << (b - 1)) - 1) for b in (8, 16, 32, 64)}
INT_RANGES.update({"uint%d_t" % b: (0, (1 << b) - 1) for b in (8, 16, 32, 64)})
ADDRESS_TYPES = ("intptr_t",)  # an int, or a buffer's address


def is_pointer(ctype):
    return ctype.endswith("*")


def known_type(ctype):
    return ctype in INT_RANGES or ctype in ADDRESS_TYPES or is_pointer(ctype)


class HeaderError(ImportError):
    """The header holds something this package cannot declare."""


class Param:
    __slots__ = ("ctype", "name")

    def __init__(self, ctype, name):
        self.ctype = ctype
        self.name = name


class Export:
    """One X(result, name, (params), bytes) entry of the export list."""

    __slots__ = ("result", "name", "params", "stack_bytes", "doc", "section", "section_doc")

    def __init__(self, result, name, params, stack_bytes, doc, section, section_doc):
        self.result = result
        self.name = name
        self.params = params
        self.stack_bytes = stack_bytes
        self.doc = doc
        self.section = section
        self.section_doc = section_doc

    def signature(self):
        args = ", ".join(p.ctype + (" " if not p.ctype.endswith("*") else "") + p.name for p in self.params)
        return "%s %s(%s)" % (self.result, self.name, args or "void")


class Header:
    def __init__(self, path, exports, enums, constants, macros):
        self.path = path
        self.exports = exports  # list of Export, in list order
        self.enums = enums  # {"DrawMode": [("DRAWMODE_COPY", 1), ...]}
        self.constants = constants  # members of anonymous enums
        self.macros = macros  # integer #defines, e.g. ZARN_VERSION_MAJOR

    @property
    def version(self):
        m = self.macros
        return "%d.%d.%d" % (m["ZARN_VERSION_MAJOR"], m["ZARN_VERSION_MINOR"], m["ZARN_VERSION_PATCH"])


_COMMENT = r"/\*(?:[^*]|\*(?!/))*\*/"


def _clean_comment(text):
    body = text[2:-2]
    lines = [re.sub(r"^\s*\*?\s?", "", line).rstrip() for line in body.splitlines()]
    return " ".join(line for line in lines if line).strip()


def _normalise_type(text):
    # "void*", "void *" and "void  *" all read as "void *".
    return " ".join(text.replace("*", " * ").split())


def _parse_params(name, text):
    text = text.strip()
    if text == "void":
        return []
    params = []
    for piece in text.split(","):
        m = re.fullmatch(r"\s*(.*?[\s*])(\w+)\s*", piece)
        if not m:
            raise HeaderError("zarn.h: cannot read parameter %r of %s" % (piece, name))
        ctype = _normalise_type(m.group(1))
        if not known_type(ctype):
            raise HeaderError("zarn.h: %s has a parameter of type %r, which this package does not declare" % (name, ctype))
        params.append(Param(ctype, m.group(2)))
    return params


def _int_value(text, known):
    text = text.strip()
    try:
        return int(text, 0)
    except ValueError:
        pass
    if text in known:
        return known[text]
    raise HeaderError("zarn.h: cannot evaluate constant %r" % text)


def parse(text, path="zarn.h"):
    # Logical lines: the export list is written as macros continued with '\'.
    joined = re.sub(r"\\\n", " ", text)

    macros = {}
    for m in re.finditer(r"^#define\s+(ZARN_VERSION_\w+)\s+(\d+)\s*$", joined, re.M):
        macros[m.group(1)] = int(m.group(2))

    enums, constants, known = {}, {}, {}
    for m in re.finditer(r"\benum\s+(\w+\s*)?\{(.*?)\};", joined, re.S):
        members = []
        body = re.sub(_COMMENT, " ", m.group(2))
        for item in body.split(","):
            if not item.strip():
                continue
            name, _, value = item.partition("=")
            name = name.strip()
            number = _int_value(value, known) if value.strip() else (members[-1][1] + 1 if members else 0)
            known[name] = number
            members.append((name, number))
        if m.group(1):
            enums[m.group(1).strip()] = members
        else:
            constants.update(members)

    # Each section: the comment right above its #define, then its entries,
    # each after the comment that documents it (entries in a row share one).
    sections = {}
    section_re = re.compile(r"(?:(%s)\s*)?^#define\s+(ZARN_EXPORTS_\w+)\(X\)(.*)$" % _COMMENT, re.M)
    for m in section_re.finditer(joined):
        section_doc = _clean_comment(m.group(1)) if m.group(1) else ""
        sections[m.group(2)] = (section_doc, m.group(3))
    whole = re.search(r"^#define\s+ZARN_EXPORTS\(X\)(.*)$", joined, re.M)
    if not whole:
        raise HeaderError("%s has no ZARN_EXPORTS list" % path)
    order = re.findall(r"(ZARN_EXPORTS_\w+)\(X\)", whole.group(1))

    token = re.compile(r"(%s)|X\(\s*([^,]+?)\s*,\s*(\w+)\s*,\s*\(([^()]*)\)\s*,\s*(\d+)\s*\)" % _COMMENT)
    exports = []
    for section in order:
        if section not in sections:
            raise HeaderError("%s: ZARN_EXPORTS names %s, which is not defined" % (path, section))
        section_doc, body = sections[section]
        doc, fresh = "", False
        for t in token.finditer(body):
            if t.group(1):
                doc = _clean_comment(t.group(1)) if not fresh else doc + " " + _clean_comment(t.group(1))
                fresh = True
                continue
            result = _normalise_type(t.group(2))
            if result != "void" and not known_type(result):
                raise HeaderError("zarn.h: %s returns %r, which this package does not declare" % (t.group(3), result))
            exports.append(Export(result, t.group(3), _parse_params(t.group(3), t.group(4)), int(t.group(5)),
                                  doc, section, section_doc))
            fresh = False
    if not exports:
        raise HeaderError("%s: the export list is empty" % path)
    return Header(path, exports, enums, constants, macros)


def header_path():
    """The header shipped in the package; in a source checkout, the tree's own."""
    here = os.path.dirname(os.path.abspath(__file__))
    for candidate in (os.path.join(here, "zarn.h"), os.path.join(here, "..", "..", "include", "zarn.h")):
        if os.path.isfile(candidate):
            return os.path.normpath(candidate)
    raise HeaderError("zarn.h is neither in the package (%s) nor in a source tree beside it" % here)


def load(path=None):
    path = path or header_path()
    with open(path, encoding="utf-8") as f:
        return parse(f.read(), path)
