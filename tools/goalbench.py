#!/usr/bin/env python3
"""Runs the Goal* benchmarks a number of times and prints min / median / max of
their counters with whether each goal is met.

    tools/goalbench.py [--build build] [--runs 5] [--cpu 7] [--only NAME ...]

Each run is one benchmark program started with --benchmark_filter for one goal,
pinned to one core with taskset when --cpu is given (the software renderer and
the model loader then share that core, as the benchmarks' comments assume).
A run's raw JSON is kept in <build>/goalbench/ for a second look.
"""
import argparse
import json
import os
import statistics
import subprocess
import sys

# name, program (under <build>/bench/), counter, goal (counter <= goal), extra counters to report
GOALS = [
    # The path against the floor of framing and one call per packet (see the benchmark).
    ("GoalReceivePath", "mode/bench_mode", "ratio", 1.1,
     ["ratio_batch1", "ratio_batch4", "ns_per_packet", "ns_per_packet_batch1", "ns_per_packet_batch4",
      "floor_ns_per_packet", "floor_ns_per_packet_batch1", "floor_ns_per_packet_batch4", "split_ratio",
      "split_ratio_batch1", "split_ratio_batch4", "floor_is_split", "floor_is_split_batch1", "floor_is_split_batch4",
      "switch_ratio", "switch_ratio_batch1", "switch_ratio_batch4", "memcpy_ratio"]),
    ("GoalSpriteFrame", "3dlib/bench_3dlib", "ratio", 1.5,
     ["reference_ratio", "covered", "draws", "plain_ms", "minimal_ms"]),
    ("GoalLuaCall", "script/bench_script", "ratio", 1.2, ["ratio_kept_name", "ns_per_call"]),
    ("GoalArchiveRead", "resource/bench_resource", "ratio", 1.2, ["ratio_220", "ratio_64k", "ratio_4m"]),
    ("GoalJpegDecode", "resource/bench_resource", "ratio", 1.1, ["ratio_1024x768", "ratio_256x256"]),
    ("GoalPathSearch", "world/bench_world", "ratio", 1.3, ["ratio_maze", "ratio_open", "sum_ratio_maze", "sum_ratio_open"]),
    ("GoalMapLoad", "world/bench_world", "ratio", 2.0, ["memory_ratio", "ms_load", "ms_raw"]),
    ("GoalEnterMap", "world/bench_world", "ratio", 5.0, ["ms_load", "ms_raw"]),
    # A drawn frame of the 400 x 400 map with its water and models on the null back end, in CPU ms.
    ("GoalDrawFrame", "world/bench_world", "cpu_ms_per_frame", 8.0, ["draws_per_frame", "water_quads_per_frame"]),
    ("GoalMsgEffectCrowd", "world/bench_world", "growth", 2.0,
     ["step_growth", "floor_growth", "ms_1000", "ms_3000", "ms_10000"]),
    ("GoalEffectsCrowd", "effect/bench_effect", "ms_per_frame", 1.0, ["ms_str", "ms_acid_throw", "ms_skill"]),
    ("GoalStrClipsFrame", "effect/bench_effect", "frame_share", 0.25, ["ms_per_frame"]),
    ("GoalStandStill", "client/bench_client", "cores", 0.3,
     ["cores_x11", "cores_offscreen", "frames_per_second", "cpu_ms_per_frame", "frames_per_second_offscreen"]),
    # Frames a second while crowds of 3,000 and 10,000 marked actors step, on the null back end.
    ("GoalCrowdFrames", "client/bench_client", "ms_per_frame", 66.7,
     ["fps_3000", "fps_10000", "steps_per_second_3000", "steps_per_second_10000", "actors_3000", "actors_10000"]),
    ("GoalStartup", "shell/bench_shell", "ratio", 1.8,
     ["ratio_unpinned", "ratio_pinned", "client_ms", "minimal_ms", "client_ms_pinned", "minimal_ms_pinned", "exit_ms"]),
    # To the first frame with the login screen in it, against one textured frame.
    ("GoalStartupPicture", "shell/bench_shell", "ratio", 1.8,
     ["ratio_unpinned", "ratio_pinned", "client_ms", "minimal_ms", "client_ms_pinned", "minimal_ms_pinned", "exit_ms"]),
    ("GoalStartupMemory", "shell/bench_shell", "ratio", 2.0, ["client_mb", "minimal_mb"]),
    # Widening at least five times as fast as a call per texel; the ratio to a
    # plain copy of the words (some 9 to 12 now) is reported beside it.
    ("GoalTexelExpand", "platform/bench_platform", "reference_ratio", 0.2, ["ratio", "us_widen", "us_copy", "us_per_texel_calls"]),
]
# Second goals that must hold beside the first: (name, counter, goal).
SECOND_GOALS = [
    ("GoalReceivePath", "ratio_batch1", 1.3),
    ("GoalReceivePath", "ratio_batch4", 1.3),
    ("GoalSpriteFrame", "reference_ratio", 1.2),
    ("GoalMapLoad", "memory_ratio", 3.0),
    # The client ends within 0.1 s of SIGTERM, its saves written.
    ("GoalStartup", "exit_ms", 100.0),
    # A logic step of 3,000 actors with their marks fits in a frame of 60 a second.
    ("GoalMsgEffectCrowd", "ms_3000", 16.7),
]


def run_once(build, program, name, cpu, keep):
    command = [os.path.join(build, "bench", program), f"--benchmark_filter=^{name}(/|$)", "--benchmark_format=json"]
    if cpu is not None:
        command = ["taskset", "-c", str(cpu)] + command
    done = subprocess.run(command, capture_output=True, text=True, check=False)
    with open(keep, "w", encoding="utf-8") as f:
        f.write(done.stdout)
    if done.returncode != 0:
        sys.exit(f"{name}: {' '.join(command)} failed ({done.returncode}):\n{done.stderr}")
    if not done.stdout.strip():
        sys.exit(f"{name}: no benchmark ran: {done.stderr.strip()}")
    results = [b for b in json.loads(done.stdout)["benchmarks"] if b.get("run_type", "iteration") == "iteration"]
    if not results or "error_message" in results[0]:
        sys.exit(f"{name}: {results[0].get('error_message') if results else 'no result'}")
    return results[0]


def spread(values):
    return min(values), statistics.median(values), max(values)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--cpu", type=int, default=None, help="the core to pin each run to")
    parser.add_argument("--only", nargs="*", default=None, help="goal names to run (all by default)")
    args = parser.parse_args()
    keep = os.path.join(args.build, "goalbench")
    os.makedirs(keep, exist_ok=True)
    label = os.path.basename(os.path.normpath(args.build))
    rows = []
    for name, program, counter, goal, extras in GOALS:
        if args.only and name not in args.only:
            continue
        runs = []
        for i in range(args.runs):
            result = run_once(args.build, program, name, args.cpu, os.path.join(keep, f"{name}.{i}.json"))
            runs.append(result)
            shown = ", ".join(f"{c}={result.get(c, float('nan')):.3f}" for c in [counter] + extras)
            print(f"  {name} run {i + 1}: {shown}", file=sys.stderr, flush=True)
        checks = [(counter, goal)] + [(c, g) for n, c, g in SECOND_GOALS if n == name]
        for c in [counter] + extras:
            values = [r[c] for r in runs if c in r]
            if not values:
                continue
            lo, mid, hi = spread(values)
            limit = dict(checks).get(c)
            met = ""
            if limit is not None:
                # Met when every run is within the goal; a median within it with
                # a run above it is said as such.
                met = "met" if hi <= limit else "met by the median, not every run" if mid <= limit else "missed"
                met += f" (goal <= {limit:g})"
            rows.append((name, c, label, lo, mid, hi, met))
    print(f"| goal | counter | build | min | median | max | met? |")
    print(f"|---|---|---|---|---|---|---|")
    for name, c, build, lo, mid, hi, met in rows:
        print(f"| {name} | {c} | {build} | {lo:.3f} | {mid:.3f} | {hi:.3f} | {met} |")


if __name__ == "__main__":
    main()
