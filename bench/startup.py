#!/usr/bin/env python3
"""Start-up time, CPU time and memory of phasorix against the bare floor window.

Runs both programs interleaved under one Xvfb server, after a warm-up, and for
each launch takes the time from launch to the MapNotify of its first top-level
window (from `xev -root -event substructure`, timestamped as each line
arrives), the CPU time the process used until it asked for that map (noted by
the preloaded map_probe), and VmRSS one second later. Prints medians of the
per-round ratios phasorix / floor. The CPU time all threads had used when the
MapNotify reached us is printed too: it includes the first painting.

Usage: bench/startup.py [--rounds N] [--build DIR] [--floor PROGRAM] [--earlier PROGRAM] [--floor-fonts]
  DIR a Release build with the benchmarks on; PROGRAM replaces the floor window,
  for instance an earlier build of phasorix, so the ratios compare the two.
  --earlier runs an earlier build of phasorix in the same rounds as well, and
  prints the ratios against it beside those against the floor.
  --floor-fonts gives the floor window the calculator's fonts (bench/StartupFloor.cpp),
  so the ratios leave out what the designed fonts cost.
"""
import argparse
import os
import statistics
import subprocess
import sys
import threading
import time
import queue
import tempfile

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


def launch(program, watcher, env, probe):
    watcher.drain()
    if os.path.exists(probe):
        os.remove(probe)
    start = time.monotonic()
    proc = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    mapped = watcher.events.get(timeout=10)
    cpu_seen = cpu_seconds(proc.pid)
    time.sleep(1.0)
    rss = rss_kib(proc.pid)
    proc.terminate()
    proc.wait()
    with open(probe) as f:
        cpu_at_map = float(f.read())
    return mapped - start, cpu_at_map, rss, cpu_seen


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--rounds", type=int, default=15)
    parser.add_argument("--build", default="build")
    parser.add_argument("--floor", default=None)
    parser.add_argument("--earlier", default=None)
    parser.add_argument("--floor-fonts", action="store_true")
    args = parser.parse_args()
    phasorix = os.path.join(args.build, "phasorix")
    floor = args.floor or os.path.join(args.build, "bench", "startup_floor")
    probe = os.path.join(tempfile.mkdtemp(), "map-cpu")

    # A server of our own on the first free display, which it tells us once it
    # listens: another server on a fixed display number would see our windows
    # mixed with its own.
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            stderr=subprocess.DEVNULL, pass_fds=(write_end,))
    os.close(write_end)
    with os.fdopen(read_end) as f:
        display = f.readline().strip()
    env = dict(os.environ, DISPLAY=":" + display, QT_QPA_PLATFORM="xcb", STARTUP_MAP_PROBE=probe,
               LD_PRELOAD=os.path.abspath(os.path.join(args.build, "bench", "libmap_probe.so")))
    if args.floor_fonts:
        env["STARTUP_FLOOR_FONTS"] = "1"
    try:
        watcher = MapWatcher(env)
        for program in (floor, phasorix, floor, phasorix):  # warm-up
            launch(program, watcher, env, probe)
        if args.earlier:
            launch(args.earlier, watcher, env, probe)
        rows, earlier_rows = [], []
        for _ in range(args.rounds):
            f = launch(floor, watcher, env, probe)
            e = launch(args.earlier, watcher, env, probe) if args.earlier else None
            p = launch(phasorix, watcher, env, probe)
            rows.append((p[0] / f[0], p[1] / max(f[1], 1e-9), p[2] / f[2], f, p))
            if e:
                earlier_rows.append((p[0] / e[0], p[1] / max(e[1], 1e-9), p[2] / e[2]))
        watcher.proc.terminate()
    finally:
        xvfb.terminate()

    def median(program, field):
        return statistics.median(r[program][field] for r in rows)

    for name, program in (("floor", 3), ("phasorix", 4)):
        print(f"{name:9} map {median(program, 0) * 1000:.1f} ms, CPU {median(program, 1) * 1000:.1f} ms "
              f"({median(program, 3) * 1000:.1f} ms when seen mapped), rss {median(program, 2) / 1024:.1f} MiB")
    for i, r in enumerate(rows):
        print(f"round {i + 1}: " + ", ".join(
            f"{name} {r[program][0] * 1000:.1f} ms, CPU {r[program][1] * 1000:.1f} ms, {r[program][2] / 1024:.1f} MiB"
            for name, program in (("floor", 3), ("phasorix", 4))))
    seen = statistics.median(r[4][3] / r[3][3] for r in rows)
    print(f"median ratios over {args.rounds} rounds: start-up {statistics.median(r[0] for r in rows):.3f}, "
          f"CPU until mapped {statistics.median(r[1] for r in rows):.3f} ({seen:.3f} when seen mapped), "
          f"memory {statistics.median(r[2] for r in rows):.3f}")
    if earlier_rows:
        print(f"against {args.earlier}, same rounds: start-up {statistics.median(r[0] for r in earlier_rows):.3f}, "
              f"CPU until mapped {statistics.median(r[1] for r in earlier_rows):.3f}, "
              f"memory {statistics.median(r[2] for r in earlier_rows):.3f}")

if __name__ == "__main__":
    sys.exit(main())
