"""Speed-ups timed by divisors_bench (Google Benchmark), for bench/check-speed.

A scan that valgrind cannot run is timed against the plain n % k form in the
same run: the median processor time of five runs each, their order shuffled,
read from the benchmark's JSON output.
"""

import json
import os
import subprocess

_UNIT_NS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}


def medians(bench, names, scratch):
    """Each benchmark of names (run alone) by its median processor time in ns,
    or a string saying why there is none: the benchmark's own errors."""
    pattern = "|".join(name.replace(".", r"\.") for name in names)
    out = os.path.join(scratch, "times.json")
    run = subprocess.run(
        [bench, f"--benchmark_filter=^({pattern})$", "--benchmark_repetitions=5",
         "--benchmark_enable_random_interleaving=true",
         "--benchmark_report_aggregates_only=true", f"--benchmark_out={out}",
         "--benchmark_out_format=json"],
        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
        check=False)
    if run.returncode != 0:
        return run.stderr
    with open(out, encoding="utf-8") as file:
        report = json.load(file)
    return {
        entry["run_name"]: entry["cpu_time"] * _UNIT_NS[entry.get("time_unit", "ns")]
        for entry in report["benchmarks"] if entry.get("aggregate_name") == "median"
    }
