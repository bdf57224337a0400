"""Instruction counts under valgrind's callgrind, for bench/check-speed.

Only the work itself is counted, by --toggle-collect on one function: not the
start-up (the loader, whose work grows with the environment and the folder's
path), not the tables built before main, not the output. What a count depends
on is in doc/speed.md's section on the guard.
"""

import os
import re
import subprocess

TIMED_OUT = 124  # the status of a run stopped at its time limit, as timeout(1) gives it

# A line of callgrind_annotate's function list: COUNT (SHARE)  FILE:FUNCTION [OBJECT].
_ANNOTATED = re.compile(r"\s*([\d,]+)\s+\(\s*[\d.]+%\)\s+[^:]*:(.*) \[(.*)\]$")


def count(output, limit, toggle, command, env=None):
    """Runs command under callgrind, collecting in the functions that match
    toggle: its counts go to OUTPUT, the program's output to OUTPUT.out and
    valgrind's to OUTPUT.log. Returns the program's exit status, TIMED_OUT
    when it ran past limit seconds."""
    with open(output + ".out", "wb") as out, open(output + ".log", "wb") as log:
        try:
            return subprocess.run(
                ["valgrind", "--tool=callgrind", f"--callgrind-out-file={output}",
                 f"--toggle-collect={toggle}", *command],
                stdin=subprocess.DEVNULL, stdout=out, stderr=log, env=env, timeout=limit,
                check=False).returncode
        except subprocess.TimeoutExpired:
            return TIMED_OUT


def total(output):
    """The instructions counted in all, from callgrind's summary line; 0 if none."""
    with open(output, encoding="utf-8", errors="replace") as file:
        for line in file:
            if line.startswith("summary: "):
                return int(line.split()[1])
    return 0


def functions(output, inclusive=False):
    """(instructions, function, object) for each function that callgrind_annotate
    lists, its own instructions or, inclusive, with those of what it calls."""
    listing = subprocess.run(
        ["callgrind_annotate", f"--inclusive={'yes' if inclusive else 'no'}", "--threshold=100",
         output],
        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, check=True).stdout
    found = []
    for line in listing.splitlines():
        match = _ANNOTATED.match(line)
        if match:
            found.append((int(match[1].replace(",", "")), match[2], match[3]))
    return found


def in_c_library(output):
    """The C library's own instructions in a count, and its functions' names."""
    own = [(n, f) for n, f, obj in functions(output) if re.search(r"/libc\.so[^/]*$", obj)]
    return sum(n for n, _ in own), [f for _, f in own]


def inclusive_count(output, function):
    """The instructions of the first function named function( and what it calls."""
    for instructions, name, _ in functions(output, inclusive=True):
        if name.startswith(function + "(") or f"::{function}(" in name:
            return instructions
    return 0


def guest_cpu(sample):
    """The CPU that valgrind shows its programs, as the sample program's --cpu
    prints it: where it is another than the budgets were counted under, glibc
    may pick other string routines, and write_divisors another scan."""
    try:
        shown = subprocess.run(["valgrind", "-q", sample, "--cpu"], stdin=subprocess.DEVNULL,
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                               check=True).stdout.strip()
    except (OSError, subprocess.CalledProcessError):
        return "unknown"
    return shown or "unknown"


def preloaded(library, extra):
    """The environment with library preloaded and the variables of extra. It is
    named alone, its folder on the library path, since the loader splits a list
    of preloaded libraries at spaces and the folder's path may hold one."""
    env = dict(os.environ, **extra)
    folder = os.path.dirname(os.path.abspath(library))
    env["LD_LIBRARY_PATH"] = folder + (":" + env["LD_LIBRARY_PATH"]
                                       if env.get("LD_LIBRARY_PATH") else "")
    env["LD_PRELOAD"] = os.path.basename(library)
    return env
