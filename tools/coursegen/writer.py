"""Writes the course: segment JSON in the house style (short objects on one line) and
the level and endless tables as canonical CSV (what `tabledump --csv` prints)."""
import json
import os

WIDTH = 100


def _flat(value):
    return json.dumps(value, ensure_ascii=False, separators=(", ", ": "))


def dumps(value, indent=0, lead=0):
    """`lead`: characters on the line before the value (its key)."""
    flat = _flat(value)
    if indent + lead + len(flat) <= WIDTH or not isinstance(value, (dict, list)) or not value:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, list):
        items = [pad + dumps(v, indent + 2) for v in value]
    else:
        items = [pad + json.dumps(k) + ": " + dumps(v, indent + 2, len(json.dumps(k)) + 2) for k, v in value.items()]
    close = "]" if isinstance(value, list) else "}"
    return ("[" if isinstance(value, list) else "{") + "\n" + ",\n".join(items) + "\n" + " " * indent + close


def write_json(path, value):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(dumps(value) + "\n")


def _cell(v):
    s = str(v)
    if any(c in s for c in ',"\n\r'):
        return '"' + s.replace('"', '""') + '"'
    return s


def write_csv(path, header, rows):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(",".join(header) + "\n")
        for row in rows:
            f.write(",".join(_cell(v) for v in row) + "\n")
