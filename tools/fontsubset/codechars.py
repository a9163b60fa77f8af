#!/usr/bin/env python3
"""Lists the characters the code can write into a label: every character of the string
literals in the C++ sources of the given folders (comments are skipped; \\u, \\U and \\x
escapes are decoded), beyond printable ASCII, which every cut keeps anyway. Han
ideographs and full-width forms are left out: the code's own words in them are log
messages, and every word a player reads comes from the text table.

    codechars.py OUT DIR...

OUT is rewritten only when the list changes, so the fonts cut from it are cut again only
then. Over-listing costs a glyph; missing one would draw a box.
"""
import os
import sys

SOURCES = (".cpp", ".h", ".inl")


def literals(text):
    """The string and character literals of C++ source, as they are written."""
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            i = text.find("\n", i)
            i = n if i < 0 else i
        elif text.startswith("/*", i):
            i = text.find("*/", i + 2)
            i = n if i < 0 else i + 2
        elif c == 'R' and text.startswith('R"', i):
            end = text.find("(", i)
            delimiter = ")" + text[i + 2:end] + '"'
            close = text.find(delimiter, end)
            close = n if close < 0 else close
            yield text[end + 1:close], True
            i = close + len(delimiter)
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            yield text[i + 1:j], False
            i = j + 1
        else:
            i += 1


def decode(body, raw):
    if raw:
        return body
    out = bytearray()
    i = 0
    while i < len(body):
        if body[i] != "\\" or i + 1 >= len(body):
            out += body[i].encode("utf-8")
            i += 1
            continue
        kind = body[i + 1]
        if kind in "uU":
            width = 4 if kind == "u" else 8
            try:
                out += chr(int(body[i + 2:i + 2 + width], 16)).encode("utf-8")
            except ValueError:
                pass
            i += 2 + width
        elif kind == "x":
            j = i + 2
            while j < len(body) and body[j] in "0123456789abcdefABCDEF":
                j += 1
            if j > i + 2:
                out.append(int(body[i + 2:j], 16) & 0xFF)
            i = j
        else:
            i += 2
    return out.decode("utf-8", errors="ignore")


def is_han(c):
    return 0x3000 <= ord(c) <= 0x9FFF or 0xF900 <= ord(c) <= 0xFAFF or 0xFF00 <= ord(c) <= 0xFFEF


def main(argv):
    if len(argv) < 2:
        sys.exit("usage: codechars.py OUT DIR...")
    out, dirs = argv[0], argv[1:]
    found = set()
    for top in dirs:
        for base, _, files in os.walk(top):
            for name in files:
                if name.endswith(SOURCES):
                    with open(os.path.join(base, name), encoding="utf-8", errors="replace") as f:
                        for body, raw in literals(f.read()):
                            found.update(decode(body, raw))
    text = "".join(sorted(c for c in found if ord(c) > 0x7E and c.isprintable() and not is_han(c))) + "\n"
    try:
        with open(out, encoding="utf-8") as f:
            if f.read() == text:
                return
    except OSError:
        pass
    with open(out, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main(sys.argv[1:])
