#!/usr/bin/env python3
"""Writes a drawing of mixed sign objects for benchmarks and reference runs.

    scripts/make-mixed-drawing.py COUNT OUT.ai [SEED]

Plates, rounded plates, discs, rings (compound), stars, arrows, polygons,
letter-like blobs with holes, words (groups of blobs) and a few open stroked
paths, in three colours, from 15 to 300 mm, laid out on a grid. The same
count and seed always give the same file, so it need not be kept in the
repository: benches and reference runs write it into the build folder.
"""
import math
import random
import sys

PT = 1 / 0.352777777777  # points per millimetre
COLOURS = ["0 0.15 1 0 k", "0 1 1 0 k", "0.4 0.1 0.5 Xa"]


def fmt(v):
    return f"{v * PT:.3f}".rstrip("0").rstrip(".")


def polygon(points, op="f"):
    lines = [f"{fmt(points[0][0])} {fmt(points[0][1])} m"]
    lines += [f"{fmt(x)} {fmt(y)} L" for x, y in points[1:]]
    lines.append(f"{fmt(points[0][0])} {fmt(points[0][1])} L")
    lines.append(op)
    return lines


def ellipse(cx, cy, rx, ry, op="f"):
    k = 0.5523
    return [
        f"{fmt(cx + rx)} {fmt(cy)} m",
        f"{fmt(cx + rx)} {fmt(cy + k * ry)} {fmt(cx + k * rx)} {fmt(cy + ry)} {fmt(cx)} {fmt(cy + ry)} c",
        f"{fmt(cx - k * rx)} {fmt(cy + ry)} {fmt(cx - rx)} {fmt(cy + k * ry)} {fmt(cx - rx)} {fmt(cy)} c",
        f"{fmt(cx - rx)} {fmt(cy - k * ry)} {fmt(cx - k * rx)} {fmt(cy - ry)} {fmt(cx)} {fmt(cy - ry)} c",
        f"{fmt(cx + k * rx)} {fmt(cy - ry)} {fmt(cx + rx)} {fmt(cy - k * ry)} {fmt(cx + rx)} {fmt(cy)} c",
        op,
    ]


def rounded_rect(x, y, w, h, r):
    k = 0.5523 * r
    return [
        f"{fmt(x + r)} {fmt(y)} m",
        f"{fmt(x + w - r)} {fmt(y)} l",
        f"{fmt(x + w - r + k)} {fmt(y)} {fmt(x + w)} {fmt(y + r - k)} {fmt(x + w)} {fmt(y + r)} c",
        f"{fmt(x + w)} {fmt(y + h - r)} l",
        f"{fmt(x + w)} {fmt(y + h - r + k)} {fmt(x + w - r + k)} {fmt(y + h)} {fmt(x + w - r)} {fmt(y + h)} c",
        f"{fmt(x + r)} {fmt(y + h)} l",
        f"{fmt(x + r - k)} {fmt(y + h)} {fmt(x)} {fmt(y + h - r + k)} {fmt(x)} {fmt(y + h - r)} c",
        f"{fmt(x)} {fmt(y + r)} l",
        f"{fmt(x)} {fmt(y + r - k)} {fmt(x + r - k)} {fmt(y)} {fmt(x + r)} {fmt(y)} c",
        "f",
    ]


def star(rng, cx, cy, r):
    n = rng.randint(5, 8)
    inner = r * rng.uniform(0.4, 0.6)
    return [(cx + (r if i % 2 == 0 else inner) * math.cos(math.pi * i / n + math.pi / 2),
             cy + (r if i % 2 == 0 else inner) * math.sin(math.pi * i / n + math.pi / 2))
            for i in range(2 * n)]


def blob(rng, cx, cy, w, h):
    """A letter-like outline: a lumpy loop, sometimes with a hole."""
    n = rng.randint(7, 14)
    points = []
    for i in range(n):
        a = 2 * math.pi * i / n
        f = rng.uniform(0.55, 1.0)
        points.append((cx + w / 2 * f * math.cos(a), cy + h / 2 * f * math.sin(a)))
    lines = polygon(points)
    if rng.random() < 0.35:
        lines = ["*u"] + lines + ellipse(cx, cy, w * 0.15, h * 0.15) + ["*U"]
    return lines


def shape(rng, x, y, size):
    kind = rng.choice(["plate", "rounded", "disc", "ring", "star", "arrow", "polygon", "blob",
                       "blob", "word", "word", "stroke"])
    w = size
    h = size * rng.uniform(0.3, 1.0)
    cx, cy = x + w / 2, y + h / 2
    if kind == "plate":
        return polygon([(x, y), (x + w, y), (x + w, y + h), (x, y + h)])
    if kind == "rounded":
        return rounded_rect(x, y, w, h, min(w, h) * rng.uniform(0.05, 0.3))
    if kind == "disc":
        return ellipse(cx, cy, w / 2, h / 2)
    if kind == "ring":
        return ["*u"] + ellipse(cx, cy, w / 2, w / 2) + ellipse(cx, cy, w * 0.35, w * 0.35) + ["*U"]
    if kind == "star":
        return polygon(star(rng, cx, cy, w / 2))
    if kind == "arrow":
        t = h * 0.35
        return polygon([(x, cy - t / 2), (x + w * 0.6, cy - t / 2), (x + w * 0.6, y), (x + w, cy),
                        (x + w * 0.6, y + h), (x + w * 0.6, cy + t / 2), (x, cy + t / 2)])
    if kind == "polygon":
        n = rng.randint(3, 8)
        return polygon([(cx + w / 2 * math.cos(2 * math.pi * i / n), cy + h / 2 * math.sin(2 * math.pi * i / n))
                        for i in range(n)])
    if kind == "blob":
        return blob(rng, cx, cy, w, h)
    if kind == "word":
        letters = rng.randint(3, 7)
        lw = w / letters
        lines = ["u"]
        for i in range(letters):
            lines += blob(rng, x + lw * (i + 0.5), cy, lw * 0.9, h)
        return lines + ["U"]
    return [f"{rng.uniform(0.5, 2):.2f} w"] + polygon(
        [(x, y), (x + w * 0.5, y + h), (x + w, y)], op="S")[:-2] + ["S"]


def main():
    count = int(sys.argv[1])
    out = sys.argv[2]
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 1)
    body = []
    x = y = 10.0
    row_height = 0.0
    for _ in range(count):
        size = math.exp(rng.uniform(math.log(15), math.log(300)))
        if x + size > 4000:
            x, y = 10.0, y + row_height + 10
            row_height = 0.0
        body.append(rng.choice(COLOURS) if rng.random() < 0.9 else "0 0 0 1 K")
        body += shape(rng, x, y, size)
        x += size + 10
        row_height = max(row_height, size)
    header = ["%!PS-Adobe-3.0", "%%Creator: make-mixed-drawing.py", f"%%Title: ({out})",
              f"%%BoundingBox: 0 0 {int(4100 * PT)} {int((y + row_height + 20) * PT)}",
              "%AI5_FileFormat 4.0", "%AI5_NumLayers: 1", "%%EndComments", "%%BeginProlog",
              "%%EndProlog", "%%BeginSetup", "%%EndSetup", "%AI5_BeginLayer",
              "1 1 1 1 0 0 0 79 128 255 Lb", "(Layer 1) Ln"]
    footer = ["LB", "%AI5_EndLayer--", "%%Trailer", "%%EOF"]
    with open(out, "w", newline="\n") as f:
        f.write("\n".join(header + body + footer) + "\n")


if __name__ == "__main__":
    main()
