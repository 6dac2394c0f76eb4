#!/usr/bin/env python3
"""Time and peak memory of a command whose large argument fails to read,
against the same argument read cleanly, through zorv-ipc: each call in a
fresh process, wall clock from the call's line to its answer, peak resident
memory of the process (which holds the line too). Median of the runs.
Printed, never judged.

  bench/error_route_bench.py --build build [--mb 100] [--runs 5]

Arguments, about --mb megabytes each:
  numbers  a project whose unit prices are a long list of pairs; the faulty
           one ends in a price written as a string.
  rows     the benchmarks' synthetic project; the faulty one has a string
           for a number in its last row (its clean call also calculates).
  misc     a long list of numbers where rows belong (faulty only).
"""
import argparse
import json
import os
import statistics
import subprocess
import tempfile
import time
from pathlib import Path


def private_env(home):
    env = dict(os.environ)
    for name in ("HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"):
        env[name] = home
    return env


def numbers_project(size, faulty):
    pair = b'["q:1.1",1.5],'
    body = pair * (size // len(pair))
    last = b'["q:1.1","1.5"]' if faulty else b'["q:1.1",1.5]'
    return b'{"pricing":{"unit_prices":[' + body + last + b"]}}"


def rows_project(build, size, faulty):
    small = subprocess.run([str(build / "bench" / "synthetic_project_json"), "5500"],
                           check=True, stdout=subprocess.PIPE).stdout
    rows = max(1, int(5500 * size / len(small)))
    text = subprocess.run([str(build / "bench" / "synthetic_project_json"), str(rows)],
                          check=True, stdout=subprocess.PIPE).stdout
    if faulty:
        project = json.loads(text)
        lists = [key for key, value in project.items() if isinstance(value, list) and value]
        row = project[lists[-1]][-1]
        key = next(k for k, v in row.items() if isinstance(v, (int, float)) and not isinstance(v, bool))
        row[key] = str(row[key])
        text = json.dumps(project, ensure_ascii=False, separators=(",", ":")).encode()
    return text


def misc_numbers(size):
    item = b"1,"
    return b'{"misc":[' + item * (size // len(item)) + b"1]}"


def one_call(program, line, home):
    # GNU time reports the program's own peak: a child forked from this
    # process would count the texts held here too.
    peak_file = Path(home) / "peak"
    proc = subprocess.Popen(["/usr/bin/time", "-f", "%M", "-o", str(peak_file), program],
                            stdin=subprocess.PIPE, stdout=subprocess.PIPE, env=private_env(home))
    start = time.perf_counter()
    proc.stdin.write(line)
    proc.stdin.flush()
    reply = proc.stdout.readline()
    elapsed = time.perf_counter() - start
    proc.stdin.close()
    proc.wait()
    return elapsed, int(peak_file.read_text().split()[-1]) * 1024, reply


def measure(program, project, runs):
    line = b'{"cmd":"calculate","args":{"project":' + project + b"}}\n"
    times, peaks = [], []
    with tempfile.TemporaryDirectory() as home:
        for _ in range(runs):
            elapsed, peak, reply = one_call(program, line, home)
            times.append(elapsed)
            peaks.append(peak)
    answer = json.loads(reply)
    outcome = "ok" if "ok" in answer else answer["err"][:90]
    return statistics.median(times), statistics.median(peaks), len(line), outcome


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build")
    parser.add_argument("--mb", type=float, default=100)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--shapes", default="numbers,rows,misc")
    options = parser.parse_args()
    build = Path(options.build).resolve()
    program = str(build / "zorv-ipc")
    size = int(options.mb * 1e6)
    shapes = options.shapes.split(",")
    cases = []
    if "numbers" in shapes:
        cases += [("numbers clean", numbers_project(size, False)),
                  ("numbers faulty", numbers_project(size, True))]
    if "rows" in shapes:
        cases += [("rows clean", rows_project(build, size, False)),
                  ("rows faulty", rows_project(build, size, True))]
    if "misc" in shapes:
        cases += [("misc faulty", misc_numbers(size))]
    print(f"calculate through zorv-ipc, one call a process, median of {options.runs}:")
    print(f"  {'argument':16} {'MB':>7} {'seconds':>8} {'peak MB':>8} {'peak/size':>9}  answer")
    for name, project in cases:
        seconds, peak, line_size, outcome = measure(program, project, options.runs)
        print(f"  {name:16} {line_size / 1e6:7.1f} {seconds:8.2f} {peak / 1e6:8.0f} "
              f"{peak / line_size:9.2f}  {outcome}")


if __name__ == "__main__":
    main()
