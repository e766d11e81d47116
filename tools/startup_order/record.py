#!/usr/bin/env python3
"""Writes app/startup.order, the functions of libondrel in the order in which the client first calls them while
StartMemoryAndIdle of ./dev bench starts it, opens a chat, idles and starts through a code patch.

It builds the release in build/order with ONDREL_RECORD_CALLS, runs that benchmark with each program that it measures
started through wrap.sh, and names each offset recorded by the library's symbols at it. JOBS sets the build's
parallelism.
"""

import collections
import os
import pathlib
import re
import subprocess
import tempfile

here = pathlib.Path(__file__).resolve().parent
root = here.parents[1]
build = root / "build" / "order"
output = root / "app" / "startup.order"

header = """\
# The functions of libondrel that start-up and the first chat run, in the order they first run them: the linker lays
# them out together (app/CMakeLists.txt). Written by tools/startup_order/record.py.
"""


def recorded_offsets(records):
    """Each offset once, in the order of its first call: the first program's calls, then what later ones added."""
    offsets = {}
    for record in sorted(records.iterdir()):
        for line in record.read_text().split():
            offsets.setdefault(int(line, 16), None)
    return list(offsets)


def initializers(library, scratch):
    """The functions that the loader runs as it opens the library: they are compiled without the recorder's calls."""
    table = pathlib.Path(scratch) / "init_array"
    subprocess.run(["llvm-objcopy-19", "--output-target=binary", "--only-section=.init_array", library, table],
                   check=True)
    data = table.read_bytes()
    return [int.from_bytes(data[index:index + 8], "little") for index in range(0, len(data), 8)]


def foreign_callees(library):
    """For each function, the functions without the recorder's calls (a static library's, the loader's) that it calls
    or jumps to directly: they run unrecorded, after it."""
    listing = subprocess.run(["llvm-objdump-19", "--disassemble", "--no-show-raw-insn", library],
                             check=True, capture_output=True, text=True).stdout
    calls = collections.defaultdict(list)
    recorded = set()
    function = None
    for line in listing.splitlines():
        if start := re.match(r"([0-9a-f]+) <", line):
            function = int(start[1], 16)
        elif target := re.search(r"\t(?:call|jmp)q?\t0x([0-9a-f]+) <([^>@+]+)>", line):
            if target[2] == "__cyg_profile_func_enter":
                recorded.add(function)
            else:
                calls[function].append(int(target[1], 16))
    return {caller: [callee for callee in callees if callee not in recorded] for caller, callees in calls.items()}


def with_thunks(names, all_names):
    """The names, each followed by the thunks that adjust `this` for it, which are compiled without the recorder's
    calls and run on a call through a second base."""
    thunks = collections.defaultdict(list)
    for name in all_names:
        if target := re.fullmatch(r"_ZT[hv](?:n?\d+_)+(.+)", name):
            thunks["_Z" + target[1]].append(name)
    return [each for name in names for each in [name, *sorted(thunks.get(name, ()))]]


def function_names(library):
    """The names of the functions at each address of the library."""
    listing = subprocess.run(["llvm-nm-19", "--defined-only", "--portability", library],
                             check=True, capture_output=True, text=True).stdout
    names = collections.defaultdict(set)
    for line in listing.splitlines():
        fields = line.split()
        if len(fields) >= 3 and fields[1] in "TtWw":
            names[int(fields[2], 16)].add(fields[0])
    return names


def layout(library, offsets):
    """The names to lay out: each function's, then those of the foreign code that it calls and of the thunks into it."""
    callees = foreign_callees(library)
    offsets = dict.fromkeys(each for offset in offsets for each in [offset, *callees.get(offset, ())])
    names = function_names(library)
    ordered = [name for offset in offsets for name in sorted(names.get(offset, ()))]
    return list(dict.fromkeys(with_thunks(ordered, [name for each in names.values() for name in each])))


def main():
    jobs = os.environ.get("JOBS", str(os.cpu_count()))
    subprocess.run(["cmake", "--preset", "release", "-B", build, "-DBUILD_TESTING=ON", "-DONDREL_RECORD_CALLS=ON"],
                   cwd=root, check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", build, "-j", jobs, "--target", "ondrel-bench"], check=True)
    library = build / "lib" / "libondrel.so"
    with tempfile.TemporaryDirectory() as scratch:
        records = pathlib.Path(scratch) / "calls"
        records.mkdir()
        # A report makes the benchmark run at its full size, as ./dev bench does.
        environment = dict(os.environ, BENCH_WRAP=str(here / "wrap.sh"), CALL_RECORDS=str(records),
                           BENCH_REPORT=os.path.join(scratch, "report"))
        subprocess.run([root / "tools" / "isolated", build / "bin" / "ondrel-bench", "--gtest_brief=1",
                        "--gtest_filter=Process.StartMemoryAndIdle"], env=environment, check=True)
        offsets = initializers(library, scratch) + recorded_offsets(records)
    names = layout(library, offsets)
    output.write_text(header + "".join(name + "\n" for name in names))
    print(f"{output.relative_to(root)}: {len(names)} names")


if __name__ == "__main__":
    main()
