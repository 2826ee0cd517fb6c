#!/usr/bin/env python3
"""Runs the batch command over a table of drawings and modes and writes what
each run decided, one line per case, so that two builds can be compared:

    scripts/placement-digest.py RIREZOD-NEST OUT.jsonl [EXTRA OPTIONS...]
    diff before.jsonl after.jsonl

A line holds the case's name, every shape's place (placed, sheet, x, y, a,
angC, veryMinY), the sheets, nestError, nestErrorStage, placed, unplaced and
usedLength: everything a faster engine must leave exactly as it was. EXTRA
OPTIONS go to every run (e.g. --threads 2, for a build that has it).

The drawings are the sample drawings of the shared fixtures folder (cases
whose drawing is missing are left out, with a line on standard error) and a
drawing of 1000 mixed objects that scripts/make-mixed-drawing.py writes into
the build folder.
"""
import json
import pathlib
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
FIXTURES = ROOT.parent / "shared" / "fixtures"
MEDIA = ["--width", "1250", "--height", "2500"]
SORTOUT = ["--sortout", "--group", "20", "--attempts", "5", "--seed", "1"]

CASES = [
    ("letters-200", "letters-200.ai", MEDIA),
    ("letters-200 sortout", "letters-200.ai", MEDIA + SORTOUT),
    ("letters-200 narrow align0", "letters-200.ai", ["--width", "300", "--height", "400", "--align", "0"]),
    ("letters-200 rotate90 draft", "letters-200.ai", MEDIA + ["--rotate", "90", "--approximation", "draft"]),
    ("shapes-150", "shapes-150.ai", MEDIA),
    ("shapes-150 sortout", "shapes-150.ai", MEDIA + SORTOUT),
    ("shapes-150 by-color sheets", "shapes-150.ai", MEDIA + ["--by-color", "sheets"]),
    ("shapes-150 by-color one-nomix", "shapes-150.ai", MEDIA + ["--by-color", "one-nomix"]),
    ("shapes-150 small sheets", "shapes-150.ai", ["--width", "200", "--height", "200", "--distance", "3"]),
    ("shapes-150 container", "shapes-150.ai", ["container"]),
    ("words-40", "words-40.ai", MEDIA),
    ("words-40 by-color one", "words-40.ai", MEDIA + ["--by-color", "one", "--rotate", "360"]),
    ("words-40 sortout high", "words-40.ai", MEDIA + SORTOUT + ["--approximation", "high"]),
    ("mixed-300", "mixed-300.ai", MEDIA),
    ("mixed-300 sortout", "mixed-300.ai", MEDIA + SORTOUT + ["--by-color", "one-nomix"]),
    ("mixed-300 container", "mixed-300.ai", ["container"]),
    ("mixed-1000", "mixed-1000", MEDIA + ["--seed", "1"]),
    ("mixed-1000 sortout", "mixed-1000", MEDIA + ["--sortout", "--group", "50", "--attempts", "3", "--seed", "7"]),
]

PLACE_FIELDS = ["placed", "sheet", "x", "y", "a", "angC", "veryMinY"]


def drawing(name, build):
    if name == "mixed-1000":
        path = build / "mixed-1000.ai"
        if not path.exists():
            subprocess.run([sys.executable, str(ROOT / "scripts" / "make-mixed-drawing.py"), "1000", str(path), "1"],
                           check=True)
        return path
    return FIXTURES / name


def run(binary, path, options, out):
    subprocess.run([binary, str(path), "--quiet", "--json", str(out)] + options, check=False,
                   stderr=subprocess.DEVNULL)
    return json.loads(out.read_text())


def largest_shape(binary, path, out):
    """The shape with the largest rectangle: the container of the container cases."""
    shapes = run(binary, path, ["--load-only"], out)["shapes"]
    area = [(s["rect"]["right"] - s["rect"]["left"]) * (s["rect"]["top"] - s["rect"]["bottom"]) for s in shapes]
    return area.index(max(area)) + 1


def digest(name, result):
    return {
        "case": name,
        "places": [[s["place"][f] for f in PLACE_FIELDS] for s in result["shapes"]],
        "sheets": [[s["x"], s["y"], s["enableToPlace"]] for s in result["sheets"]],
        "params": result["params"],
        **{k: result[k] for k in ["nestError", "nestErrorStage", "placed", "unplaced", "usedLength"]},
    }


def main():
    binary, target, extra = sys.argv[1], pathlib.Path(sys.argv[2]), sys.argv[3:]
    build = ROOT / "build"
    build.mkdir(exist_ok=True)
    lines = []
    with tempfile.TemporaryDirectory() as scratch:
        out = pathlib.Path(scratch) / "run.json"
        for name, file, options in CASES:
            path = drawing(file, build)
            if not path.exists():
                print(f"skipped {name}: no {path}", file=sys.stderr)
                continue
            if options == ["container"]:
                options = ["--container", str(largest_shape(binary, path, out)), "--distance", "3"]
            lines.append(json.dumps(digest(name, run(binary, path, options + extra, out))))
            print(f"{name}: done", file=sys.stderr)
    target.write_text("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
