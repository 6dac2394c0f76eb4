#!/usr/bin/env python3
"""Per-call cost of the routes a user or a script goes through, on the
benchmarks' synthetic project: calculate, review, load_project and an
unchanged and a changed save_project through zorv-ipc, and calculate through
zorv-devhost over HTTP; beside each route its harness floor, the same
client and the same calls against route_echo, a program that only answers
with an answer of the route's size (a line, or an HTTP answer). Wall clock,
median of the runs after a few untimed calls. All of it is measured in a few
rounds, each with the in-process round trip (calc_bench) it is judged by;
a ratio is taken within its round. Then the peak memory of one 50,000-row
calculate through zorv-ipc against the size of its call. Printed, never
judged.

  bench/route_bench.py --build build [--rows 5500] [--runs 5] [--rounds 3] [--peak-rows 50000]
"""
import argparse
import fcntl
import http.client
import json
import os
import statistics
import subprocess
import tempfile
import time
from pathlib import Path

ADMIN = {"username": "admin", "displayName": "مدير النظام", "password": "kuwait-2024"}


def private_env(home):
    env = dict(os.environ)
    for name in ("HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"):
        env[name] = home
    return env


class Ipc:
    """A line client that costs little beside the program: the call goes out
    in one write, the answer comes in large reads into a buffer kept from
    call to call, with no per-line work in Python."""

    def __init__(self, argv, env=None):
        argv = [argv] if isinstance(argv, str) else argv
        self.proc = subprocess.Popen(argv, stdin=subprocess.PIPE, stdout=subprocess.PIPE, env=env,
                                     bufsize=0)
        self.buffer = bytearray(1 << 22)
        self.view = memoryview(self.buffer)

    def exchange(self, line):
        """Sends one line (with its line break); answers the size of the answer, line break included."""
        rest = memoryview(line)
        while rest:
            rest = rest[os.write(self.proc.stdin.fileno(), rest):]
        size = 0
        while True:
            if size == len(self.buffer):
                self.view.release()
                self.buffer.extend(bytes(len(self.buffer)))
                self.view = memoryview(self.buffer)
            got = self.proc.stdout.readinto(self.view[size:])
            if not got:
                raise SystemExit(f"{self.proc.args[0]} ended without an answer")
            size += got
            if self.buffer[size - 1] == 10:
                return size

    def raw(self, line):
        return bytes(self.view[:self.exchange(line)])

    def call(self, cmd, args):
        reply = json.loads(self.raw(json.dumps({"cmd": cmd, "args": args}).encode() + b"\n"))
        if "err" in reply:
            raise SystemExit(f"{cmd}: {reply['err']}")
        return reply["ok"]

    def close(self):
        self.proc.stdin.close()
        self.proc.wait()


# Untimed calls before the timed ones. The first calls of a fresh process
# are slower (its heap and the pages its buffers reuse are still growing:
# zorv-ipc took 7-10 ms for calls two to four, about 6 from the sixth on), while
# calc_bench's in-process figure is taken once steady.
WARM_UP = 5


def timed(runs, run):
    for _ in range(WARM_UP):
        run()
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        run()
        times.append((time.perf_counter() - start) * 1000)
    return statistics.median(times)


def call_line(cmd, args_text):
    return b'{"cmd":"' + cmd.encode() + b'","args":' + args_text + b"}\n"


def ipc_routes(build, project_text, runs):
    """Each route as (milliseconds, lines sent, answer size); a route's lines
    go out in turn, one a call, the untimed calls' first."""
    routes = {}

    def route(name, lines):
        sizes = []
        queue = list(lines)
        ms = timed(runs, lambda: sizes.append(ipc.exchange(queue.pop(0) if len(queue) > 1 else queue[0])))
        routes[name] = (ms, lines, sizes[-1])

    with tempfile.TemporaryDirectory() as home:
        ipc = Ipc(str(build / "zorv-ipc"), private_env(home))
        ipc.call("create_admin", ADMIN)
        project_id = ipc.call("new_project", {"name": "مشروع القياس"})
        id_text = str(project_id).encode()
        args = b'{"project":' + project_text + b"}"
        route("calculate", [call_line("calculate", args)])
        route("review", [call_line("review", args)])
        project = json.loads(project_text)
        stored = json.dumps(project, ensure_ascii=False, separators=(",", ":")).encode()
        ipc.raw(call_line("save_project", b'{"id":' + id_text + b',"project":' + stored + b"}"))
        loaded = ipc.raw(call_line("load_project", b'{"id":' + id_text + b"}"))
        # the stored form, so saving it again changes nothing
        route("save_project unchanged",
              [call_line("save_project", b'{"id":' + id_text + b',"project":' + loaded[6:-2] + b"}")])
        route("load_project", [call_line("load_project", b'{"id":' + id_text + b"}")])
        changes = []
        for n in range(WARM_UP + runs):
            project["info"]["client"] = f"client {n}"
            changes.append(call_line("save_project", b'{"id":' + id_text + b',"project":'
                                     + json.dumps(project, ensure_ascii=False).encode() + b"}"))
        route("save_project changed", changes)
        ipc.close()
    return routes


def floor(build, lines, answer_size, runs):
    echo = Ipc([str(build / "bench" / "route_echo"), str(answer_size)])
    queue = list(lines)
    ms = timed(runs, lambda: echo.exchange(queue.pop(0) if len(queue) > 1 else queue[0]))
    echo.close()
    return ms


def http_call(address, body, token):
    """One call the way a script posts it: a connection of its own, the whole
    answer read. Answers its size."""
    connection = http.client.HTTPConnection(address)
    connection.request("POST", "/zorv/invoke", body, {"X-Zorv-Token": token, "Content-Type": "application/json"})
    size = len(connection.getresponse().read())
    connection.close()
    return size


def devhost_route(build, project_text, runs):
    """calculate over HTTP as (milliseconds, answer size)."""
    with tempfile.TemporaryDirectory() as home:
        host = subprocess.Popen([str(build / "zorv-devhost")], stdout=subprocess.PIPE, env=private_env(home))
        try:
            ready = json.loads(host.stdout.readline())
            address = ready["url"].removeprefix("http://").rstrip("/")
            body = b'{"cmd":"calculate","args":{"project":' + project_text + b"}}"
            sizes = []
            ms = timed(runs, lambda: sizes.append(http_call(address, body, ready["token"])))
            return ms, body, sizes[-1]
        finally:
            host.terminate()
            host.wait()


def http_floor(build, body, answer_size, runs):
    echo = subprocess.Popen([str(build / "bench" / "route_echo"), "--http", str(answer_size)],
                            stdout=subprocess.PIPE)
    try:
        address = "127.0.0.1:" + echo.stdout.readline().decode().strip()
        return timed(runs, lambda: http_call(address, body, ""))
    finally:
        echo.terminate()
        echo.wait()


def benchmark_medians(program, runs, name_filter=""):
    """A Google Benchmark program's medians of `runs` repetitions, in milliseconds by name."""
    out = subprocess.run([str(program), "--benchmark_format=json", f"--benchmark_filter={name_filter}",
                          f"--benchmark_repetitions={runs}", "--benchmark_report_aggregates_only=true"],
                         check=True, stdout=subprocess.PIPE).stdout
    return {b["run_name"].removesuffix("/real_time"): b["real_time"]
            for b in json.loads(out)["benchmarks"] if b.get("aggregate_name") == "median"}


def in_process(build, runs):
    """The in-process figures the routes are judged by: calc_bench's round
    trips and store_bench's saves, loads and their yardsticks."""
    figures = benchmark_medians(build / "bench" / "calc_bench", runs, "^(calculate|review)_round_trip")
    figures = {name.split("_")[0]: ms for name, ms in figures.items()}
    figures.update(benchmark_medians(build / "bench" / "store_bench", runs))
    return figures


def print_store_ratios(store, routes):
    """Saves and loads against their yardsticks: an unchanged save against
    reading its argument and writing the project text, a changed save against
    twice that plus the SQLite write, a load against reading the stored text."""
    yardstick, write, read = store["read_argument_and_write"], store["sqlite_write"], store["read_stored_text"]
    print(f"  save and load against their yardsticks (reading the argument and writing the text "
          f"{yardstick:.2f} ms, SQLite write {write:.2f} ms, reading the stored text {read:.2f} ms):")
    rows = [("unchanged save ÷ yardstick", store["save_unchanged"], routes["zorv-ipc save_project unchanged"][0],
             yardstick),
            ("changed save ÷ (2 × yardstick + write)", store["save_changed"], routes["zorv-ipc save_project changed"][0],
             2 * yardstick + write),
            ("load ÷ reading the stored text", store["load"], routes["zorv-ipc load_project"][0], read)]
    print(f"    {'':40} {'in-process':>16} {'through zorv-ipc':>20}")
    for name, own, ipc, against in rows:
        print(f"    {name:40} {own:8.2f} ms {own / against:5.2f}  {ipc:10.2f} ms {ipc / against:6.2f}")


def peak_memory(build, rows):
    """Peak resident memory of one calculate in a fresh zorv-ipc, by GNU time
    (the program's own peak: a child of this process would count its texts)."""
    text = subprocess.run([str(build / "bench" / "synthetic_project_json"), str(rows)],
                          check=True, stdout=subprocess.PIPE).stdout
    line = call_line("calculate", b'{"project":' + text + b"}")
    with tempfile.TemporaryDirectory() as home:
        peak_file = Path(home) / "peak"
        done = subprocess.run(["/usr/bin/time", "-f", "%M", "-o", str(peak_file), str(build / "zorv-ipc")],
                              input=line, stdout=subprocess.PIPE, env=private_env(home), check=True)
        if not done.stdout.startswith(b'{"ok":'):
            raise SystemExit(f"calculate of {rows} rows: {done.stdout[:200]}")
        return int(peak_file.read_text().split()[-1]) * 1024, len(line)


# Each route judged by the in-process round trip of its command.
DEVHOST = "zorv-devhost calculate over HTTP"
JUDGED_BY = {"zorv-ipc calculate": "calculate", "zorv-ipc review": "review", DEVHOST: "calculate"}


def measure_round(build, project_text, runs):
    """The in-process figures, every route and its floor, back to back: a
    route's ratio to the in-process round trip is taken within one round, so
    that the machine's speed of the moment (which drifts on a shared virtual
    machine) is the same on both sides. Routes as {name: (ms, floor ms)}."""
    reference = in_process(build, runs)
    routes = {}
    for name, (ms, lines, answer_size) in ipc_routes(build, project_text, runs).items():
        routes["zorv-ipc " + name] = (ms, floor(build, lines, answer_size, runs))
    devhost, body, answer_size = devhost_route(build, project_text, runs)
    routes[DEVHOST] = (devhost, http_floor(build, body, answer_size, runs))
    return reference, routes


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build")
    parser.add_argument("--rows", type=int, default=5500)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--peak-rows", type=int, default=50000)
    options = parser.parse_args()
    build = Path(options.build).resolve()
    project_text = subprocess.run([str(build / "bench" / "synthetic_project_json"), str(options.rows)],
                                  check=True, stdout=subprocess.PIPE).stdout.strip()
    rounds = [measure_round(build, project_text, options.runs) for _ in range(options.rounds)]
    median = statistics.median
    reference = {key: median([r[key] for r, _ in rounds]) for key in rounds[0][0]}
    routes = {name: tuple(median([measured[name][i] for _, measured in rounds]) for i in (0, 1))
              for name in rounds[0][1]}
    print(f"routes, {options.rows}-row project ({len(project_text) / 1e6:.2f} MB), wall clock, load "
          f"{os.getloadavg()[0]:.1f}: each figure the median over {options.rounds} rounds of a median of "
          f"{options.runs} calls; a ratio is taken within each round, its median and range printed:")
    print(f"  {'route':40} {'ms':>8} {'floor ms':>9} {'less floor':>11} {'× in-process':>13}")
    print(f"  {'in-process calculate (calc_bench)':40} {reference['calculate']:8.2f}")
    print(f"  {'in-process review (calc_bench)':40} {reference['review']:8.2f}")
    for name, (ms, echo_ms) in routes.items():
        ratio = ""
        if name in JUDGED_BY:
            ratios = sorted(r[1][name][0] / r[0][JUDGED_BY[name]] for r in rounds)
            ratio = f"{median(ratios):13.2f} ({ratios[0]:.2f}–{ratios[-1]:.2f})"
        print(f"  {name:40} {ms:8.2f} {echo_ms:9.2f} {ms - echo_ms:11.2f} {ratio}")
    print_store_ratios(reference, routes)
    if options.peak_rows:
        peak, size = peak_memory(build, options.peak_rows)
        print(f"  peak memory, one {options.peak_rows}-row calculate through zorv-ipc: {peak / 1e6:.0f} MB "
              f"for a {size / 1e6:.1f} MB call ({peak / size:.2f}×)")


if __name__ == "__main__":
    main()
