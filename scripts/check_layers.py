#!/usr/bin/env python3
"""Fails when an include crosses a line the house keeps:
- a source of the Qt-free core includes a Qt header or a Qt-using header;
- a window's folder includes another folder's window header;
- a core source includes a header of the window side (anything built into the Qt libraries);
- anything outside src/app includes src/app.
The core's sources are read from the build's compile database."""
import json
import pathlib
import re
import sys

root = pathlib.Path(__file__).resolve().parent.parent
src = root / "src"
build = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else root / "build"
include = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]', re.M)
window_class = re.compile(r"class\s+\w+\s*(?:final\s*)?:\s*public\s+(?:QWidget|QMainWindow|QDialog)\b")
qt_header = re.compile(r"^(Q[A-Za-z]+|Qt[A-Za-z]*/.*|q[a-z]+\.h)$")


def includes(path):
    return include.findall(path.read_text(encoding="utf-8", errors="replace"))


def folder(path):
    return path.relative_to(src).parts[0]


def qt_headers_in_src():
    """Our headers that pull in Qt, directly or through another of ours."""
    headers = {p.relative_to(src).as_posix(): p for p in src.rglob("*.h")}
    uses_qt = {name for name, p in headers.items() if any(qt_header.match(i) for i in includes(p))}
    changed = True
    while changed:
        changed = False
        for name, p in headers.items():
            if name not in uses_qt and any(i in uses_qt for i in includes(p)):
                uses_qt.add(name)
                changed = True
    return uses_qt


def sources_of(library):
    database = build / "compile_commands.json"
    if not database.exists():
        sys.exit(f"check_layers: {database} missing; configure with CMAKE_EXPORT_COMPILE_COMMANDS=ON")
    files = set()
    for entry in json.loads(database.read_text()):
        if f"{library}.dir" in entry.get("output", entry["command"]):
            files.add(pathlib.Path(entry["file"]).resolve())
    return files


def core_sources():
    return sources_of("vantrell_core")


def window_side_headers():
    """Headers beside the sources of the Qt libraries: the windows and their helpers."""
    sources = sources_of("vantrell_gui") | sources_of("vantrell_secondary") | sources_of("vantrell_pulse")
    return {p.with_suffix(".h").relative_to(src).as_posix() for p in sources
            if p.with_suffix(".h").exists() and src in p.parents}


def main():
    problems = []
    uses_qt = qt_headers_in_src()
    window_headers = {p.relative_to(src).as_posix() for p in src.rglob("*.h")
                      if window_class.search(p.read_text(encoding="utf-8", errors="replace"))}
    core = core_sources()
    # A core source's own header is core too.
    core |= {p.with_suffix(".h") for p in core if p.with_suffix(".h").exists()}
    window_side = window_side_headers()
    for path in sorted(core):
        for name in includes(path):
            if qt_header.match(name) or name in uses_qt:
                problems.append(f"{path.relative_to(root)}: the Qt-free core includes {name}")
            elif name in window_side:
                problems.append(f"{path.relative_to(root)}: the core includes the window side's {name}")
    for path in sorted(list(src.rglob("*.cpp")) + list(src.rglob("*.h"))):
        here = folder(path)
        for name in includes(path):
            there = name.split("/")[0]
            if there == "app" and here != "app":
                problems.append(f"{path.relative_to(root)}: only src/app may include {name}")
            elif name in window_headers and there != here and here != "app":
                problems.append(f"{path.relative_to(root)}: includes another folder's window header {name}")
    for problem in problems:
        print(problem)
    print(f"check_layers: {len(core)} core files, {len(window_headers)} window headers, {len(problems)} crossings")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
