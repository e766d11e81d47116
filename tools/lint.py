#!/usr/bin/env python3
"""Checks the format, the direction of includes, and clang-tidy's findings."""
import argparse
import graphlib
import hashlib
import json
import re
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
LAYERS = ["core", "services", "shared", "features", "shell"]
INCLUDE = re.compile(r'^#include "([^"]+)"', re.MULTILINE)
THEME = "app/shared/theme/"
# A colour is a role of the theme, so that both themes and every screen agree on it. A hexadecimal literal of six or
# eight digits, QColor(r, g, b) or "#rrggbb" is taken for a colour.
COLOUR = re.compile(r'\b0x[0-9A-Fa-f]{6}(?:[0-9A-Fa-f]{2})?\b|\bQColor\(\s*\d+\s*,|"#[0-9A-Fa-f]{6}(?:[0-9A-Fa-f]{2})?"')
BANNED = {
    r"\bQ_OBJECT\b": "there is no moc: use Stream and State",
    r"\bsetStyleSheet\b": "paint from the theme's roles",
    r"\bQEventLoop\b|\bprocessEvents\b|\bwaitFor(?!Done)[A-Z]": "no nested event loop and no blocking wait",
}


def sources():
    folders = ["app", "host", "modules", "tools", "tests", "bench"]
    return sorted(p for folder in folders for p in (ROOT / folder).rglob("*") if p.suffix in (".h", ".cpp"))


def cycles(edges):
    """Each cycle of a graph given as {node: nodes it includes}, once."""
    found, graph = [], {node: set(targets) for node, targets in edges.items()}
    while True:
        try:
            graphlib.TopologicalSorter(graph).prepare()
            return found
        except graphlib.CycleError as cycle:
            # Each node of the cycle is included by the one after it.
            path = cycle.args[1]
            found.append(path)
            graph[path[1]].discard(path[0])


def colour_literals(name, text):
    if name.startswith(THEME):
        return []
    return [
        f"{name}:{text.count(chr(10), 0, match.start()) + 1}: colour literal {match[0]}: name it as a role in {THEME}"
        for match in COLOUR.finditer(text)
    ]


def check_layers():
    problems = []
    folders = {}
    for path in sources():
        parts = path.relative_to(ROOT).parts
        if parts[0] != "app":
            continue
        name, text = "/".join(parts), path.read_text()
        problems += [f"{name}: {why}" for pattern, why in BANNED.items() if re.search(pattern, text)]
        problems += colour_literals(name, text)
        for include in INCLUDE.findall(text):
            target = include.split("/")
            if target[0] not in LAYERS:
                problems.append(f'{name}: "{include}" must be named from app/')
            elif LAYERS.index(target[0]) > LAYERS.index(parts[1]):
                problems.append(f'{name}: "{include}" points up')
            elif parts[1] == target[0] and len(parts) > 3 and len(target) > 2 and parts[2] != target[1]:
                folders.setdefault(f"{parts[1]}/{parts[2]}", set()).add(f"{target[0]}/{target[1]}")
    problems += ["folders of one layer include each other: " + " <- ".join(cycle) for cycle in cycles(folders)]
    return problems


def self_check():
    """The rules above are worth nothing if their patterns have drifted."""
    refused = ["constexpr ThemeColor fill{0xFF171822, 0xFFFFFFFF};", "QColor(0xFF3D3D)", "QColor(12, 34, 56)",
               '.arg("#222438")', "{0xFFFF6B54, 0xFFFF5CA0}", "ThemeColor(0xFF07C160)"]
    allowed = ["0x7F", "0x2600", "if (code == 0xFF)", "Qt::white", 'QString("#tag")', "colors::success"]
    assert all(colour_literals("app/features/a.cpp", line) for line in refused), "a colour literal passes"
    assert not any(colour_literals("app/features/a.cpp", line) for line in allowed), "a colour literal is seen in vain"
    assert not colour_literals(THEME + "theme.h", refused[0]), "the theme may name colours"
    assert len(cycles({"a": {"b"}, "b": {"c"}, "c": {"a"}, "d": {"a"}})) == 1, "a cycle of three passes"
    assert len(cycles({"a": {"b"}, "b": {"a"}, "c": {"d"}, "d": {"c"}})) == 2, "one of two cycles passes"
    assert not cycles({"a": {"b"}, "b": {"c"}, "d": {"a", "c"}}), "a cycle is seen in vain"


def check_format(files):
    result = subprocess.run(["clang-format-19", "--dry-run", *files], capture_output=True, text=True)
    return sorted({line.split(":")[0] + ": run ./dev format" for line in result.stderr.splitlines() if "warning:" in line})


def check_tidy(files, build, jobs):
    """A file whose object code has passed before is not checked again."""
    passed = build / "tidy-passed"
    passed.mkdir(exist_ok=True)
    checks = (ROOT / ".clang-tidy").read_bytes()

    def check(entry):
        code = Path(entry["directory"], re.search(r" -o (\S+)", entry["command"])[1])
        stamp = passed / hashlib.sha256(checks + code.read_bytes()).hexdigest()
        if stamp.exists():
            return None
        result = subprocess.run(["clang-tidy-19", "--quiet", "-p", build, entry["file"]], capture_output=True, text=True)
        if result.returncode:
            return result.stdout or result.stderr
        stamp.touch()
        return None

    entries = [e for e in json.loads((build / "compile_commands.json").read_text()) if Path(e["file"]) in files]
    with ThreadPoolExecutor(jobs) as pool:
        return [problem for problem in pool.map(check, entries) if problem]


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("files", nargs="*", type=Path, help="files or folders; all when none is given")
    parser.add_argument("--format", action="store_true", help="format the sources instead")
    parser.add_argument("--build", type=Path, help="a finished build, for clang-tidy")
    parser.add_argument("--jobs", type=int)
    args = parser.parse_args()
    self_check()

    files = [p for p in sources() if not args.files or any(p.is_relative_to(f.resolve()) for f in args.files)]
    if args.format:
        return subprocess.run(["clang-format-19", "-i", *files]).returncode
    problems = check_format(files) + check_layers()
    if args.build:
        problems += check_tidy(set(files), args.build, args.jobs)
    print(*problems, f"lint: {len(files)} files, {len(problems)} problems", sep="\n")
    return bool(problems)


sys.exit(main())
