#!/usr/bin/env python3
"""Per-call cost of the routes a user or a script goes through, on the
benchmarks' synthetic project: calculate, review, load_project and an
unchanged and a changed save_project through zorv-ipc, and calculate through
zorv-devhost over HTTP. Wall clock, median of the runs after one warm-up
call; compare with calc_bench's in-process round trip. Printed, never judged.

  bench/route_bench.py --build build [--rows 5500] [--runs 5]
"""
import argparse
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
    def __init__(self, program, env):
        self.proc = subprocess.Popen([program], stdin=subprocess.PIPE, stdout=subprocess.PIPE, env=env)

    def raw(self, line):
        self.proc.stdin.write(line)
        self.proc.stdin.flush()
        return self.proc.stdout.readline()

    def call(self, cmd, args):
        reply = json.loads(self.raw(json.dumps({"cmd": cmd, "args": args}).encode() + b"\n"))
        if "err" in reply:
            raise SystemExit(f"{cmd}: {reply['err']}")
        return reply["ok"]

    def close(self):
        self.proc.stdin.close()
        self.proc.wait()


def timed(runs, run):
    run()  # warm-up
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        run()
        times.append((time.perf_counter() - start) * 1000)
    return statistics.median(times)


def call_line(cmd, args_text):
    return b'{"cmd":"' + cmd.encode() + b'","args":' + args_text + b"}\n"


def ipc_routes(build, project_text, runs):
    figures = {}
    with tempfile.TemporaryDirectory() as home:
        ipc = Ipc(str(build / "zorv-ipc"), private_env(home))
        ipc.call("create_admin", ADMIN)
        project_id = ipc.call("new_project", {"name": "مشروع القياس"})
        fresh = ipc.call("load_project", {"id": project_id})
        project = json.loads(project_text)
        project["id"] = fresh.get("id", project.get("id"))
        stored = json.dumps(project, ensure_ascii=False, separators=(",", ":")).encode()
        args = b'{"project":' + project_text + b"}"
        figures["calculate"] = timed(runs, lambda: ipc.raw(call_line("calculate", args)))
        figures["review"] = timed(runs, lambda: ipc.raw(call_line("review", args)))
        save = call_line("save_project", b'{"id":' + str(project_id).encode() + b',"project":' + stored + b"}")
        ipc.raw(save)
        loaded = ipc.raw(call_line("load_project", b'{"id":' + str(project_id).encode() + b"}"))
        # the stored form, so saving it again changes nothing
        resave = call_line("save_project", b'{"id":' + str(project_id).encode() + b',"project":' + loaded[6:-2] + b"}")
        ipc.raw(resave)
        figures["save_project unchanged"] = timed(runs, lambda: ipc.raw(resave))
        figures["load_project"] = timed(
            runs, lambda: ipc.raw(call_line("load_project", b'{"id":' + str(project_id).encode() + b"}")))
        project["info"]["name"] = "x"
        changes = []
        for n in range(runs + 1):
            project["info"]["client"] = f"client {n}"
            changes.append(call_line("save_project", b'{"id":' + str(project_id).encode() + b',"project":'
                                     + json.dumps(project, ensure_ascii=False).encode() + b"}"))
        figures["save_project changed"] = timed(runs, lambda: ipc.raw(changes.pop()))
        ipc.close()
    return figures


def devhost_route(build, project_text, runs):
    with tempfile.TemporaryDirectory() as home:
        host = subprocess.Popen([str(build / "zorv-devhost")], stdout=subprocess.PIPE, env=private_env(home))
        try:
            ready = json.loads(host.stdout.readline())
            address = ready["url"].removeprefix("http://").rstrip("/")
            body = b'{"cmd":"calculate","args":{"project":' + project_text + b"}}"

            def call():
                connection = http.client.HTTPConnection(address)
                connection.request("POST", "/zorv/invoke", body,
                                   {"X-Zorv-Token": ready["token"], "Content-Type": "application/json"})
                reply = connection.getresponse().read()
                connection.close()
                return reply

            return {"calculate over HTTP": timed(runs, call)}
        finally:
            host.terminate()
            host.wait()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build")
    parser.add_argument("--rows", type=int, default=5500)
    parser.add_argument("--runs", type=int, default=5)
    options = parser.parse_args()
    build = Path(options.build).resolve()
    project_text = subprocess.run([str(build / "bench" / "synthetic_project_json"), str(options.rows)],
                                  check=True, stdout=subprocess.PIPE).stdout
    figures = {f"zorv-ipc {k}": v for k, v in ipc_routes(build, project_text, options.runs).items()}
    figures.update({f"zorv-devhost {k}": v for k, v in devhost_route(build, project_text, options.runs).items()})
    print(f"routes, {options.rows}-row project ({len(project_text) / 1e6:.2f} MB), median of {options.runs}, wall clock:")
    for name, ms in figures.items():
        print(f"  {name:40} {ms:8.2f} ms")


if __name__ == "__main__":
    main()
