#!/usr/bin/env python3
"""Start-up time, CPU time and memory of phasorix against the bare floor window.

Runs both programs interleaved under one Xvfb server, after a warm-up, and for
each launch takes the time from launch to the MapNotify of its first top-level
window (from `xev -root -event substructure`, timestamped as each line
arrives), the CPU time the process used until then, and VmRSS one second
later. Prints medians of the per-round ratios phasorix / floor.

Usage: bench/startup.py [--rounds N] [--build DIR]
"""
import argparse
import os
import statistics
import subprocess
import sys
import threading
import time
import queue

def cpu_seconds(pid):
    """CPU time of all the process's threads, in nanosecond resolution (schedstat)."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0])
        except FileNotFoundError:
            pass
    return total / 1e9


def rss_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


class MapWatcher:
    """Reads xev's output on a thread and queues the arrival time of each MapNotify."""

    def __init__(self, env):
        self.events = queue.Queue()
        self.proc = subprocess.Popen(["stdbuf", "-oL", "xev", "-root", "-event", "substructure"],
                                     stdout=subprocess.PIPE, text=True, env=env)
        threading.Thread(target=self._read, daemon=True).start()
        time.sleep(0.5)

    def _read(self):
        for line in self.proc.stdout:
            if line.startswith("MapNotify"):
                self.events.put(time.monotonic())

    def drain(self):
        while not self.events.empty():
            self.events.get_nowait()


def launch(program, watcher, env):
    watcher.drain()
    start = time.monotonic()
    proc = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    mapped = watcher.events.get(timeout=10)
    cpu = cpu_seconds(proc.pid)
    time.sleep(1.0)
    rss = rss_kib(proc.pid)
    proc.terminate()
    proc.wait()
    return mapped - start, cpu, rss


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--rounds", type=int, default=9)
    parser.add_argument("--build", default="build")
    args = parser.parse_args()
    phasorix = os.path.join(args.build, "phasorix")
    floor = os.path.join(args.build, "bench", "startup_floor")

    env = dict(os.environ, DISPLAY=":77", QT_QPA_PLATFORM="xcb")
    xvfb = subprocess.Popen(["Xvfb", ":77", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            stderr=subprocess.DEVNULL)
    time.sleep(1.0)
    try:
        watcher = MapWatcher(env)
        for program in (floor, phasorix, floor, phasorix):  # warm-up
            launch(program, watcher, env)
        rows = []
        for _ in range(args.rounds):
            f = launch(floor, watcher, env)
            p = launch(phasorix, watcher, env)
            rows.append((p[0] / f[0], p[1] / max(f[1], 1e-9), p[2] / f[2], f, p))
        watcher.proc.terminate()
    finally:
        xvfb.terminate()

    floor_ms = statistics.median(r[3][0] for r in rows) * 1000
    ours_ms = statistics.median(r[4][0] for r in rows) * 1000
    print(f"floor:    map {floor_ms:.1f} ms, rss {statistics.median(r[3][2] for r in rows) / 1024:.1f} MiB")
    print(f"phasorix: map {ours_ms:.1f} ms, rss {statistics.median(r[4][2] for r in rows) / 1024:.1f} MiB")
    print(f"median ratios over {args.rounds} rounds: start-up {statistics.median(r[0] for r in rows):.3f}, "
          f"CPU until mapped {statistics.median(r[1] for r in rows):.3f}, memory {statistics.median(r[2] for r in rows):.3f}")


if __name__ == "__main__":
    sys.exit(main())
