#!/usr/bin/env python3
"""Density of the ESICUP strip-packing instances nested by the batch command.

Runs rirezod-nest on the instances' Illustrator drawings (1000 mm strip,
media height 15000, each instance's fix angle, the given distance) with the
optimiser's time budget, and prints the density of each instance, the mean,
and the best published density beside it:

    density = piece area (instance units² × scale²) / (1000 × used length)

The drawings are read from the shared folder's benchmarks/ (../shared beside
the project, or $RIREZOD_SHARED). A budget of 0 gives the plain run.

    scripts/esicup-table.py 30                 # the ten usual instances, 30 s each
    scripts/esicup-table.py 5 --instances all  # all 25
    scripts/esicup-table.py 0 --instances shirts,fu
"""
import argparse
import csv
import json
import os
import subprocess
import sys
import tempfile
import time
from pathlib import Path

PROJECT = Path(__file__).resolve().parent.parent
TEN = ["albano", "blaz1", "dagli", "fu", "jakobs1", "jakobs2", "marques", "shapes0", "shirts",
       "trousers"]


def shared_folder():
    return Path(os.environ.get("RIREZOD_SHARED", PROJECT.parent / "shared"))


def read_instances(benchmarks):
    """instance -> (scale in mm per unit, strip width in mm, fix angle)."""
    instances = {}
    for line in (benchmarks / "esicup-ai" / "instances.txt").read_text().splitlines():
        if not line.strip() or line.startswith("#"):
            continue
        name, scale, width, angle = line.split()
        instances[name] = (float(scale), float(width), angle)
    return instances


def read_best_known(benchmarks):
    """instance -> (item area in instance units², best published density in %)."""
    with open(benchmarks / "esicup" / "best_known.csv", newline="") as f:
        return {row["instance"]: (float(row["item_area"]), float(row["best_rho_origW"] or "nan"))
                for row in csv.DictReader(f)}


def nest(binary, drawing, width, angle, args, json_path):
    command = [str(binary), str(drawing), "--width", str(int(width)), "--height", "15000",
               "--distance", str(args.distance), "--rotate", angle, "--seed", str(args.seed),
               "--quiet", "--json", json_path]
    if args.seconds > 0:
        command += ["--optimise", str(args.seconds)]
        if args.iterations:
            command += ["--iterations", str(args.iterations)]
    if args.threads:
        command += ["--threads", str(args.threads)]
    started = time.monotonic()
    subprocess.run(command, check=True)
    wall = time.monotonic() - started
    with open(json_path) as f:
        return json.load(f), wall


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("seconds", type=float, help="the optimiser's budget per instance; 0 = plain run")
    parser.add_argument("--binary", default=str(PROJECT / "build" / "src" / "cli" / "rirezod-nest"))
    parser.add_argument("--instances", default=",".join(TEN),
                        help="comma-separated names, or 'all' (default: the ten usual ones)")
    parser.add_argument("--distance", type=float, default=2)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--threads", type=int, help="default: the batch command's (all cores)")
    parser.add_argument("--iterations", type=int, help="iteration budget besides the time")
    args = parser.parse_args()

    benchmarks = shared_folder() / "benchmarks"
    instances = read_instances(benchmarks)
    best = read_best_known(benchmarks)
    names = list(instances) if args.instances == "all" else args.instances.split(",")
    unknown = [n for n in names if n not in instances]
    if unknown:
        sys.exit("unknown instance(s): " + ", ".join(unknown))

    print(f"budget {args.seconds:g} s, distance {args.distance:g} mm, seed {args.seed}, "
          f"load {os.getloadavg()[0]:.2f}")
    print(f"{'instance':<10} {'length':>7} {'before':>7} {'density':>8} {'best':>6} {'iters':>8} {'wall s':>7}")
    densities = []
    with tempfile.TemporaryDirectory() as folder:
        for name in names:
            scale, width, angle = instances[name]
            result, wall = nest(args.binary, benchmarks / "esicup-ai" / f"{name}.ai", width, angle,
                                args, os.path.join(folder, "run.json"))
            area, published = best[name]
            length = result["usedLength"]
            density = 100 * area * scale * scale / (width * length) if length else 0.0
            densities.append(density)
            optimise = result.get("optimise", {})
            before = optimise.get("usedLengthBefore", length)
            iterations = optimise.get("iterations", 0)
            unplaced = f"  ({result['unplaced']} unplaced)" if result["unplaced"] else ""
            print(f"{name:<10} {length:>7} {before:>7} {density:>7.1f}% {published:>5.1f}% "
                  f"{iterations:>8} {wall:>7.1f}{unplaced}", flush=True)
    mean = sum(densities) / len(densities)
    published_mean = sum(best[n][1] for n in names) / len(names)
    print(f"{'mean':<10} {'':>7} {'':>7} {mean:>7.1f}% {published_mean:>5.1f}%   load {os.getloadavg()[0]:.2f}")


if __name__ == "__main__":
    main()
