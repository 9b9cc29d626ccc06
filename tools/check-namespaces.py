#!/usr/bin/env python3
"""Fails when game code declares anything at global scope.

Every header and source file in the game folders must keep its declarations inside `namespace Orlix`
(or the notification modules' own `namespace OrlixModules`). At global scope a file may hold only
preprocessor lines, those namespace blocks, blocks of an outside library's namespace (engine,
platform, sdk, std, nlohmann) that hold nothing but forward declarations or explicit specializations,
and, in app/, `main()` and `extern "C"` signal handlers.

The scan works on tokens, not text: comments, string and character literals (raw strings too) and
preprocessor lines are skipped, and braces are tracked to know which scope each declaration sits in.
It does not run the preprocessor, so a macro that expands to a declaration is not seen, and both
branches of an #if are scanned as if both were compiled.

Usage: tools/check-namespaces.py [repository root]   (exit status 1 on any finding)
"""

import os
import re
import sys

GAME_FOLDERS = [
    "board", "levels", "config", "player", "l10n", "audio", "notifications", "services", "analytics",
    "shop", "effects", "ui", "online", "ads", "gameplay", "dev", "scene", "framework", "app",
]
GAME_NAMESPACES = {"Orlix", "OrlixModules"}
OUTSIDE_NAMESPACES = {"engine", "platform", "sdk", "std", "nlohmann"}
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp")

_IDENT = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")
_NUMBER = re.compile(r"[0-9](?:[0-9A-Za-z_.]|'(?=[0-9A-Za-z])|[eEpP][+-])*")
_RAW_PREFIX = re.compile(r'(?:u8|u|U|L)?R"([^()\\ ]{0,16})\(')


class Token:
    __slots__ = ("text", "line", "pos")

    def __init__(self, text, line, pos):
        self.text = text
        self.line = line
        self.pos = pos


class ScanError(Exception):
    pass


def _skip_comment(src, i, line):
    """When a comment starts at i: the offset after it (a line comment stops before its newline) and
    the line there; otherwise None."""
    if src.startswith("//", i):
        end = src.find("\n", i)
        return (len(src) if end < 0 else end), line
    if src.startswith("/*", i):
        end = src.find("*/", i + 2)
        if end < 0:
            raise ScanError(f"line {line}: unterminated comment")
        return end + 2, line + src.count("\n", i, end)
    return None


def tokenize(src):
    """C++ tokens with their line numbers and offsets; comments, literals' insides and preprocessor
    lines are dropped (a literal becomes one token "<lit>")."""
    tokens = []
    i = 0
    n = len(src)
    line = 1
    at_line_start = True
    while i < n:
        c = src[i]
        if c == "\n":
            line += 1
            i += 1
            at_line_start = True
            continue
        if c in " \t\r\f\v":
            i += 1
            continue
        if c == "\\" and i + 1 < n and src[i + 1] == "\n":
            i += 2
            line += 1
            continue
        if c == "#" and at_line_start:
            # A preprocessor line, with its backslash continuations and any comments on it.
            while i < n and src[i] != "\n":
                if src[i] == "\\" and i + 1 < n and src[i + 1] == "\n":
                    i += 2
                    line += 1
                    continue
                skipped = _skip_comment(src, i, line)
                if skipped:
                    i, line = skipped
                    continue
                i += 1
            continue
        at_line_start = False
        skipped = _skip_comment(src, i, line)
        if skipped:
            i, line = skipped
            continue
        raw = _RAW_PREFIX.match(src, i)
        if raw:
            close = ")" + raw.group(1) + '"'
            end = src.find(close, raw.end())
            if end < 0:
                raise ScanError(f"line {line}: unterminated raw string")
            tokens.append(Token("<lit>", line, i))
            line += src.count("\n", i, end)
            i = end + len(close)
            continue
        if c in "\"'":
            start = i
            i += 1
            while i < n and src[i] != c:
                if src[i] == "\\":
                    i += 1
                elif src[i] == "\n":
                    raise ScanError(f"line {line}: unterminated literal")
                i += 1
            i += 1
            tokens.append(Token("<lit>", line, start))
            continue
        m = _IDENT.match(src, i)
        if m:
            # A prefixed literal (u8"..", L'x') is one token with its prefix.
            if m.end() < n and src[m.end()] in "\"'" and m.group(0) in ("u8", "u", "U", "L"):
                i = m.end()
                continue
            tokens.append(Token(m.group(0), line, i))
            i = m.end()
            continue
        m = _NUMBER.match(src, i)
        if m:
            tokens.append(Token("<num>", line, i))
            i = m.end()
            continue
        if src.startswith("::", i):
            tokens.append(Token("::", line, i))
            i += 2
            continue
        tokens.append(Token(c, line, i))
        i += 1
    return tokens


class Item:
    """One declaration (or namespace / linkage block) at the scope being scanned."""

    def __init__(self, tokens, first, last):
        self.tokens = tokens
        self.first = first  # index of the first token
        self.last = last  # index of the last token (inclusive)
        self.namespace = None  # for namespace blocks: the name ("" when unnamed)
        self.body = None  # for blocks: (open index, close index)

    @property
    def head(self):
        return [t.text for t in self.tokens[self.first:self.first + 8]]

    @property
    def line(self):
        return self.tokens[self.first].line


def _match_close(tokens, open_index):
    depth = 0
    pairs = {"{": "}", "(": ")", "[": "]"}
    closers = {"}", ")", "]"}
    stack = []
    for k in range(open_index, len(tokens)):
        t = tokens[k].text
        if t in pairs:
            stack.append(pairs[t])
            depth += 1
        elif t in closers:
            if not stack or stack[-1] != t:
                raise ScanError(f"line {tokens[k].line}: unbalanced '{t}'")
            stack.pop()
            depth -= 1
            if depth == 0:
                return k
    raise ScanError(f"line {tokens[open_index].line}: '{tokens[open_index].text}' never closed")


def split_items(tokens, begin, end):
    """The items between token indexes [begin, end) that all sit in one scope."""
    items = []
    k = begin
    while k < end:
        if tokens[k].text == ";":
            k += 1
            continue
        first = k
        texts = tokens[k].text
        # `inline namespace` and `namespace a::b {` are namespace blocks too.
        j = k + 1 if texts == "inline" and k + 1 < end and tokens[k + 1].text == "namespace" else k
        if tokens[j].text == "namespace":
            name_parts = []
            m = j + 1
            while m < end and tokens[m].text not in ("{", ";", "="):
                name_parts.append(tokens[m].text)
                m += 1
            if m < end and tokens[m].text == "{":
                close = _match_close(tokens, m)
                item = Item(tokens, first, close)
                item.namespace = "".join(name_parts)
                item.body = (m, close)
                items.append(item)
                k = close + 1
                continue
        if texts == "extern" and k + 2 < end and tokens[k + 1].text == "<lit>" and tokens[k + 2].text == "{":
            close = _match_close(tokens, k + 2)
            item = Item(tokens, first, close)
            item.namespace = None
            item.body = (k + 2, close)
            items.append(item)
            k = close + 1
            continue
        # An ordinary declaration: up to `;` at this depth, or up to the `}` of a body that ends it
        # (a function definition). A class body followed by declarators runs on to its `;`.
        m = k
        last = None
        while m < end:
            t = tokens[m].text
            if t in ("(", "["):
                m = _match_close(tokens, m) + 1
                continue
            if t == "{":
                close = _match_close(tokens, m)
                # `= {..}`, `Type x{..}` and class bodies are followed by more of the declaration;
                # a function body ends it.
                if close + 1 < end and tokens[close + 1].text in (";", ",", ")", "("):
                    m = close + 1
                    continue
                if _is_type_body(tokens, first, m):
                    m = close + 1
                    continue
                last = close
                break
            if t == ";":
                last = m
                break
            if t == "}":
                raise ScanError(f"line {tokens[m].line}: unbalanced '}}'")
            m += 1
        if last is None:
            raise ScanError(f"line {tokens[first].line}: declaration never ends")
        items.append(Item(tokens, first, last))
        k = last + 1
    return items


_TYPE_KEYS = {"class", "struct", "union", "enum"}


def _is_type_body(tokens, first, open_index):
    """Whether the `{` at open_index opens a class/enum body (then the declaration goes on to `;`)."""
    depth = 0
    keyed = False
    for k in range(first, open_index):
        t = tokens[k].text
        if t == "<":
            depth += 1
        elif t == ">":
            depth -= 1
        elif t == "(" and depth <= 0:
            return False  # a function signature: this is its body
        elif t in _TYPE_KEYS and depth <= 0:
            keyed = True
    return keyed


def scan_file(path, rel):
    """The findings for one file, as (line, message) pairs."""
    with open(path, encoding="utf-8") as f:
        src = f.read()
    try:
        tokens = tokenize(src)
        items = split_items(tokens, 0, len(tokens))
    except ScanError as e:
        return [(0, f"could not be scanned: {e}")]
    findings = []
    in_app = rel.split(os.sep)[0] == "app"
    for item in items:
        head = item.head
        if item.namespace is not None:
            name = item.namespace
            root = name.split("::")[0]
            if root in GAME_NAMESPACES:
                findings += _nested_game_namespaces(tokens, item)
                continue
            if root in OUTSIDE_NAMESPACES:
                findings += _outside_namespace_block(tokens, item, root)
                continue
            shown = name if name else "(unnamed)"
            findings.append((item.line, f"namespace {shown} at global scope (put it inside namespace Orlix)"))
            continue
        if _is_outside_specialization(head):
            continue
        if in_app and _is_main(head):
            continue
        if in_app and head[:2] == ["extern", "<lit>"]:
            continue
        if head and head[0] == "using" and len(head) > 1 and head[1] == "namespace":
            findings.append((item.line, "`using namespace` at global scope"))
            continue
        findings.append((item.line, f"declared at global scope: {' '.join(head)} ..."))
    return findings


def _is_outside_specialization(head):
    """`template <> struct platform::JsonRecord<...>`: C++ wants it outside namespace Orlix."""
    return (head[:3] == ["template", "<", ">"] and len(head) > 5 and head[3] in ("struct", "class")
            and head[4] in OUTSIDE_NAMESPACES and head[5] == "::")


def _is_main(head):
    return len(head) >= 3 and head[0] == "int" and head[1] == "main" and head[2] == "("


def _nested_game_namespaces(tokens, item):
    """An `Orlix` inside `Orlix` (a block wrapped twice) is a mistake too."""
    findings = []
    open_index, close = item.body
    for inner in split_items(tokens, open_index + 1, close):
        if inner.namespace is not None:
            if inner.namespace.split("::")[0] in GAME_NAMESPACES:
                findings.append((inner.line, f"namespace {inner.namespace} nested inside {item.namespace}"))
            else:
                findings += _nested_game_namespaces(tokens, inner)
    return findings


def _outside_namespace_block(tokens, item, root):
    """In another library's namespace a game file may only forward-declare that library's types or
    specialize its templates for game types."""
    findings = []
    open_index, close = item.body
    for inner in split_items(tokens, open_index + 1, close):
        texts = [t.text for t in tokens[inner.first:inner.last + 1]]
        forward = len(texts) == 3 and texts[0] in ("class", "struct") and texts[2] == ";"
        specialization = texts[:3] == ["template", "<", ">"]
        if inner.namespace is not None and inner.namespace.split("::")[0] not in GAME_NAMESPACES:
            findings += _outside_namespace_block(tokens, inner, root)
        elif not (forward or specialization):
            findings.append((inner.line, f"game code declared in namespace {root}: {' '.join(inner.head)} ..."))
    return findings


def game_files(root):
    for folder in GAME_FOLDERS:
        base = os.path.join(root, folder)
        for dirpath, dirnames, filenames in os.walk(base):
            dirnames.sort()
            for name in sorted(filenames):
                if name.endswith(SOURCE_SUFFIXES):
                    path = os.path.join(dirpath, name)
                    yield path, os.path.relpath(path, root)


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    count = 0
    files = 0
    for path, rel in game_files(root):
        files += 1
        for line, message in scan_file(path, rel):
            print(f"{rel}:{line}: {message}")
            count += 1
    if files == 0:
        print(f"check-namespaces: no game files under {root}", file=sys.stderr)
        return 1
    if count:
        print(f"check-namespaces: {count} declaration(s) outside namespace Orlix", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
