#!/usr/bin/env python3
"""Reads every drawing of the project and of the shared fixtures with
--load-only --json and writes one line per drawing: its name, the exit code
and a hash of the read model (the JSON without its timings), so that two
builds of the reader can be compared:

    scripts/model-digest.py RIREZOD-NEST OUT.txt [MORE.ai ...]
    diff before.txt after.txt

The drawings are those under examples/ and tests/data/, every drawing of the
shared fixtures folder (when present) and the drawings named on the command
line (e.g. a large one written by scripts/make-mixed-drawing.py).
"""
import hashlib
import pathlib
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
FOLDERS = [ROOT / "examples", ROOT / "tests" / "data", ROOT.parent / "shared" / "fixtures"]
SUFFIXES = {".ai", ".eps"}


def drawings(extra):
    found = [p for folder in FOLDERS if folder.exists() for p in folder.rglob("*") if p.suffix.lower() in SUFFIXES]
    return sorted(found) + [pathlib.Path(p) for p in extra]


def model_hash(binary, path, out):
    out.unlink(missing_ok=True)
    run = subprocess.run([binary, str(path), "--load-only", "--quiet", "--json", str(out)],
                         stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, check=False)
    text = out.read_bytes() if out.exists() else b""
    # The read's duration is the one line that differs between two identical reads.
    lines = [line for line in text.splitlines(keepends=True) if b'"read":' not in line]
    return run.returncode, hashlib.sha1(b"".join(lines)).hexdigest()[:16], run.stderr.decode(errors="replace")[:80]


def main():
    binary, target, extra = sys.argv[1], pathlib.Path(sys.argv[2]), sys.argv[3:]
    lines = []
    with tempfile.TemporaryDirectory() as scratch:
        out = pathlib.Path(scratch) / "model.json"
        for path in drawings(extra):
            code, digest, message = model_hash(binary, path, out)
            lines.append(f"{path.name} rc={code} {digest} {message.strip()}")
    target.write_text("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
