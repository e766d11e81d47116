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
# Screens ask services, which alone write the store and talk to the server, so that what must outlive a page does.
# Each rule lists the files that still break it, until they ask a service; the lists only shrink.
SCREENS = ("app/features/", "app/shared/")
SERVICE_ONLY = [
    (r"\bdb\(\)\s*\.\s*write\b", "a screen does not write the store: move the write, and what decides it, into a service",
     set()),
    (r"\bApiClient::instance\(\)", "a screen does not call the server: ask a service",
     set()),
]
# A screen reads a person through Profile, OwnProfile or Group, which alone know the server's keys of a name, so that
# two screens never name one person two ways. Only what is written in the server's own shape spells them: a request's
# body, the record a pin hands on, the meeting token's metadata.
PERSON_KEYS = [
    (r'"(?:nickName|nickname|remarkNickName|showNickName|sendNickName|sendName|recvNickName|recvName|senderName|'
     r'senderNickName|senderNickname|publisherNickName|inviterNickName|inviterName|inviteeNickName|inviteeName|'
     r'operatorNickName)"',
     "a screen reads a person's name through core/people, not by its keys",
     {"app/features/message/forward/forward_execution.cpp", "app/features/message/chat/message_actions.cpp",
      "app/features/meeting/utils/participant_info.cpp", "app/features/meeting/utils/participant_info.h"}),
]

# A QObject of ours ends by `deleteNow` or another end that first ends its coroutines, never by a plain `delete`; an
# `Owned` holds one alone. The Qt classes of which ours derive are named here, each as a QObject or not, so that a new
# base cannot slip past unclassified.
QT_OBJECTS = {"QObject", "QWidget", "QAbstractButton", "QAbstractHttpServer", "QAbstractScrollArea", "QAbstractSlider",
              "QPlainTextEdit", "QProxyStyle", "QScrollArea", "QTcpServer", "QTextBrowser", "QValidator",
              "QWebEnginePage", "QWebEngineUrlSchemeHandler"}
QT_VALUES = {"QAccessibleInterface", "QAccessibleWidget", "QJsonObject", "QList", "QPainter", "QSize", "QString"}
CLASS = re.compile(r"^[ \t]*(?:class|struct)\s+(?:\[\[[^\]]*\]\]\s*)?(?:\w+::)*(\w+)(?:\s+final)?\s*"
                   r"(?::(?!:)\s*([^{;]*))?\{", re.MULTILINE)
OWNING = re.compile(r"\b(?:unique_ptr|make_unique)<\s*(?:\w+::)*(\w+)\s*(?:<[^<>]*(?:<[^<>]*>[^<>]*)*>)?\s*>")

# A test asserts what happened, never how fast: a busy machine would fail it. Speed is the bench's to measure.
TIMING = re.compile(r"\bStallMeter\b|\bQElapsedTimer\b|\bnsecsElapsed\b|\belapsed\(\)|\bworkedMs\b|"
                    r"\b(?:steady|system|high_resolution)_clock\b|\bclock_gettime\b")


def sources():
    folders = ["app", "host", "modules", "tools", "tests", "bench"]
    return sorted(p for folder in folders for p in (ROOT / folder).rglob("*") if p.suffix in (".h", ".cpp"))


def service_only_calls(name, text, rules=SERVICE_ONLY):
    if not name.startswith(SCREENS):
        return []
    return [
        f"{name}:{text.count(chr(10), 0, match.start()) + 1}: {' '.join(match[0].split())}: {why}"
        for pattern, why, allowed in rules
        if name not in allowed
        for match in re.finditer(pattern, text)
    ]


def stale_allowances(texts, rules=SERVICE_ONLY):
    """A listed file that keeps to its rule leaves the list, so that it cannot slip back."""
    return [
        f"{name}: keeps to \"{why}\" now: take it off the rule's list in tools/lint.py"
        for pattern, why, allowed in rules
        for name in sorted(allowed)
        if not re.search(pattern, texts.get(name, ""))
    ]


def check_service_rules():
    """A rule is worth nothing once its pattern has drifted."""
    writer, caller = "app/features/w.cpp", "app/shared/c.cpp"
    rules = [(SERVICE_ONLY[0][0], "store", {writer}), (SERVICE_ONLY[1][0], "server", {caller})]
    write, call = "co_await db().write(store::deleteSession, owner, id);", 'ApiClient::instance().get(Path("/x"))'
    refused = [write, "db()\n    .write([=](Db& db) {})", call]
    allowed = ["co_await db().read(store::getSession, owner, id);", "db().watch(this, Table::Friends, read, show)",
               "m_file.write(bytes)", "ApiClient::instanceCount"]
    for place in ["app/features/message/a.cpp", "app/shared/pages/a.h"]:
        assert all(service_only_calls(place, line, rules) for line in refused), "a screen writes the store unseen"
        assert not any(service_only_calls(place, line, rules) for line in allowed), "a screen is refused in vain"
    assert not service_only_calls("app/services/message/a.cpp", write, rules), "a service may write the store"
    assert not service_only_calls(writer, write, rules), "a listed file is refused"
    assert service_only_calls(writer, call, rules), "a file is allowed more than its own rule"
    assert service_only_calls("app/features/a.cpp", "x\ny\ndb().write(f)", rules) == [
        "app/features/a.cpp:3: db().write: store"
    ], "a refusal names its line"
    assert not stale_allowances({writer: write, caller: call}, rules), "a listed file that needs it is refused"
    assert len(stale_allowances({writer: allowed[0], caller: call}, rules)) == 1, "a list keeps a file that keeps to it"


def check_person_keys():
    """The keys of a name are refused wherever a screen spells them, and only there."""
    listed = "app/features/message/forward/a.cpp"
    rules = [(PERSON_KEYS[0][0], "name", {listed})]
    refused = ['record["sendNickName"].text()', 'profile.first("nickName", "userName")', '{"remarkNickName", remark}',
               'first("inviterName", "inviter")', 'message.first("senderName")']
    allowed = ['"nickNameLabel"', "m_nickName->setText(own.nickname)", 'record["groupName"]', "Party::inviter",
               'first("userName")']
    for place in ["app/features/group/a.cpp", "app/shared/widgets/a.h"]:
        assert all(service_only_calls(place, line, rules) for line in refused), "a screen reads a name's key unseen"
        assert not any(service_only_calls(place, line, rules) for line in allowed), "a name is refused in vain"
    assert not service_only_calls("app/core/people/a.cpp", refused[0], rules), "core/people knows the keys"
    assert not service_only_calls(listed, refused[0], rules), "a request body may spell them"
    assert len(stale_allowances({listed: allowed[0]}, rules)) == 1, "a list keeps a file that reads no key"


def timed_tests(name, text):
    if not name.startswith("tests/"):
        return []
    return [
        f"{name}:{text.count(chr(10), 0, match.start()) + 1}: {match[0]}: a test does not time; measure it in bench/"
        for match in TIMING.finditer(text)
    ]


def check_tests():
    problems = []
    for path in sources():
        name = path.relative_to(ROOT).as_posix()
        if name.startswith("tests/"):
            problems += timed_tests(name, path.read_text())
    return problems


def class_table(texts):
    """{class: [(file, its bases)]} for every class that the texts define, each by the last part of its name."""
    table = {}
    for name, text in texts.items():
        for match in CLASS.finditer(text):
            bases = [re.sub(r"^(?:(?:public|protected|private|virtual)\s+)*", "", base.strip())
                     for base in (match[2] or "").split(",") if base.strip()]
            table.setdefault(match[1], []).append((name, {base.split("<")[0].split("::")[-1] for base in bases}))
    return table


def qobject_kinds(table):
    """{class: {file: whether that file's class of the name is a QObject}}."""
    def derives(base, seen):
        return base in QT_OBJECTS or (base not in seen and any(
            derives(parent, seen | {base}) for _, parents in table.get(base, []) for parent in parents))

    return {name: {place: any(derives(base, {name}) for base in bases) for place, bases in definitions}
            for name, definitions in table.items()}


def owned_plainly(name, text, kinds):
    """A `unique_ptr` or `make_unique` of a QObject of ours. A name defined beside the file (in it or in the header of
    its name) means that class; otherwise every class of the name must be a QObject."""
    stem = name.rsplit(".", 1)[0]
    problems = []
    for match in OWNING.finditer(text):
        places = kinds.get(match[1], {})
        near = [kind for place, kind in places.items() if place.rsplit(".", 1)[0] == stem]
        if any(near) if near else places and all(places.values()):
            problems.append(f"{name}:{text.count(chr(10), 0, match.start()) + 1}: {match[0]}: a QObject of ours "
                            "ends by deleteNow: hold it in an Owned, or give it a parent")
    return problems


def unclassified_bases(table):
    return sorted({f"{place}: {base} is a Qt base that tools/lint.py does not know: add it to QT_OBJECTS or QT_VALUES"
                   for definitions in table.values() for place, bases in definitions for base in bases
                   if re.fullmatch(r"Q[A-Z]\w*", base) and base not in table and base not in QT_OBJECTS | QT_VALUES})


def check_ownership():
    texts = {path.relative_to(ROOT).as_posix(): path.read_text() for path in sources()}
    table = class_table(texts)
    kinds = qobject_kinds(table)
    return unclassified_bases(table) + [problem for name, text in texts.items()
                                        for problem in owned_plainly(name, text, kinds)]


def check_ownership_rule():
    """The ownership rule is worth nothing if it misses a class, or refuses one in vain."""
    table = class_table({
        "app/a.h": "class Base : public QWidget {\n};\nstruct Plain {\n};\n",
        "app/a.cpp": "class Page final\n    : public Base, private Plain {\n};\ntemplate <class T>\n"
                     "class Watch : public T {};\nstruct Local : QObject {};\nclass Page::Row : public QObject {\n};\n"
                     "template <class T>\nclass Shown : public QObject {};\n",
        "app/b.cpp": "struct Local {};\nstruct Row : Plain {};\n",
    })
    kinds = qobject_kinds(table)
    refused = ["std::unique_ptr<Page> m_page;", "auto base = std::make_unique<Base>();", "std::unique_ptr<ns::Local>",
               "std::unique_ptr<Row> row;", "std::make_unique<Shown<std::vector<int>>>(rows)"]
    allowed = ["std::unique_ptr<Plain> plain;", "Owned<Page> m_page;", "std::unique_ptr<QObject> parent;",
               "std::unique_ptr<Page, Later> page;", "std::unique_ptr<Watch> watch;",
               "std::unique_ptr<Watch<Page>> watch;"]
    assert all(owned_plainly("app/a.cpp", line, kinds) for line in refused), "a QObject of ours is owned plainly unseen"
    assert not any(owned_plainly("app/a.cpp", line, kinds) for line in allowed), "an owning pointer is refused in vain"
    assert not owned_plainly("app/b.cpp", "std::unique_ptr<Local> local;", kinds), "a name means another file's class"
    assert owned_plainly("app/c.cpp", "std::unique_ptr<Page> page;", kinds), "a class is missed from another file"
    assert not owned_plainly("app/c.cpp", "std::unique_ptr<Local> local;", kinds), "a name of two kinds is refused"
    assert owned_plainly("app/a.cpp", "x\nstd::unique_ptr<Base> b;", kinds)[0].startswith("app/a.cpp:2: "), \
        "a refusal names its line"
    assert unclassified_bases({"Sheet": [("app/s.h", {"QDialog"})]}), "a Qt base passes unclassified"
    assert not unclassified_bases(table), "a known base is refused in vain"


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


def nested_module_folders():
    """The modules that lie inside a feature, as folders under app/features/."""
    text = (ROOT / "app/CMakeLists.txt").read_text()
    return ["features/" + folder for folder in re.findall(r"set\(ONDREL_MODULE_FOLDER_\w+ ([^)$\s]+)\)", text)]


def include_problem(name, include, nested):
    """Why the file `name` of app/ may not include `include`; None when it may."""
    parts, target = name.split("/"), include.split("/")
    if target[0] not in LAYERS:
        return "must be named from app/"
    if LAYERS.index(target[0]) > LAYERS.index(parts[1]):
        return "points up"
    if parts[1] == target[0] == "features" and parts[2] != target[1]:
        # A feature opens another by its route; what two of them share belongs to shared/ or services/.
        return f"is in the feature {target[1]}"
    if any(include.startswith(folder + "/") and not name.startswith("app/" + folder + "/") for folder in nested):
        # Nothing links the rest of a feature to a module inside it.
        return "is in a feature module"
    return None


def check_layers():
    problems = []
    nested = nested_module_folders()
    folders = {}
    texts = {}
    for path in sources():
        parts = path.relative_to(ROOT).parts
        if parts[0] != "app":
            continue
        name, text = "/".join(parts), path.read_text()
        texts[name] = text
        problems += [f"{name}: {why}" for pattern, why in BANNED.items() if re.search(pattern, text)]
        problems += service_only_calls(name, text)
        problems += service_only_calls(name, text, PERSON_KEYS)
        problems += colour_literals(name, text)
        for include in INCLUDE.findall(text):
            target = include.split("/")
            if why := include_problem(name, include, nested):
                problems.append(f'{name}: "{include}" {why}')
            elif parts[1] == target[0] and len(parts) > 3 and len(target) > 2 and parts[2] != target[1]:
                folders.setdefault(f"{parts[1]}/{parts[2]}", set()).add(f"{target[0]}/{target[1]}")
    problems += ["folders of one layer include each other: " + " <- ".join(cycle) for cycle in cycles(folders)]
    return problems + stale_allowances(texts) + stale_allowances(texts, PERSON_KEYS)


def check_include_rules():
    nested = ["features/message/pages/calls"]
    refused = [
        ("app/features/contacts/a.cpp", "features/message/chat/b.h"),
        ("app/features/profile/pages/a.h", "features/message/pages/b.h"),
        ("app/features/message/a.cpp", "features/contacts/b.h"),
        ("app/features/message/chat/a.cpp", "features/message/pages/calls/b.h"),
        ("app/shared/pages/a.cpp", "features/message/b.h"),
        ("app/services/message/a.cpp", "shared/kit/b.h"),
        ("app/core/a.cpp", "app/core/b.h"),
    ]
    allowed = [
        ("app/features/message/chat/a.cpp", "features/message/forward/b.h"),
        ("app/features/message/pages/calls/a.cpp", "features/message/pages/calls/b.h"),
        ("app/features/message/pages/calls/a.cpp", "features/message/chat/b.h"),
        ("app/shell/a.cpp", "features/contacts/b.h"),
        ("app/features/contacts/a.cpp", "shared/kit/b.h"),
        ("app/shared/pages/a.cpp", "shared/widgets/b.h"),
    ]
    assert all(include_problem(name, include, nested) for name, include in refused), "an include is let through"
    assert not any(include_problem(name, include, nested) for name, include in allowed), "an include is refused in vain"
    assert include_problem(*refused[0], nested) == "is in the feature message", "a refusal names the other feature"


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
    check_service_rules()
    check_include_rules()
    check_ownership_rule()
    check_person_keys()
    timed = ["const StallMeter meter;", "QElapsedTimer clock;", "EXPECT_LT(clock.elapsed(), 5000);",
             "const double from = workedMs();", "std::chrono::steady_clock::now()", "timer.nsecsElapsed() / 1e6"]
    untimed = ["WAIT_FOR(page->elapsedSeconds() > opened + 60);", "const QDeadlineTimer deadline(patience);",
               ".timestamp = nowMs()", "setTimeScale(0.05);"]
    assert all(timed_tests("tests/calls/a_test.cpp", line) for line in timed), "a test times unseen"
    assert not any(timed_tests("tests/calls/a_test.cpp", line) for line in untimed), "a test is refused in vain"
    assert not timed_tests("bench/a_bench.cpp", timed[0]), "the bench may time"
    assert timed_tests("tests/a.cpp", "x\nStallMeter m;") == [
        "tests/a.cpp:2: StallMeter: a test does not time; measure it in bench/"
    ], "a refusal names its line"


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
    problems = check_format(files) + check_layers() + check_tests() + check_ownership()
    if args.build:
        problems += check_tidy(set(files), args.build, args.jobs)
    print(*problems, f"lint: {len(files)} files, {len(problems)} problems", sep="\n")
    return bool(problems)


sys.exit(main())
