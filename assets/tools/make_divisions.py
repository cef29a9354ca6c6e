#!/usr/bin/env python3
"""Writes the divisions' badges as SVG into assets/sprites/, from content/divisions.json.

    assets/tools/make_divisions.py              # everything, into assets/sprites
    assets/tools/make_divisions.py --out /tmp/x # a scratch folder, to look before committing

Division_<id> is the badge of division <id> (0 the lowest): a shield in the division's two
gradient colours with a ball at its heart, dressed up as the divisions climb: a rim of metal
(bronze, then steel, then gold), one star per step within a band of four, wings from division 8
and a crown on the highest. Division_Prize is the medal the table's prize places wear. The
output is deterministic; the default run also deletes Division_ files it no longer writes.
"""
import argparse
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import make_sprites  # noqa: E402  (the font, the ball's orange, the writer)

ROOT = pathlib.Path(__file__).resolve().parents[2]
FONT = make_sprites.FONT
ORANGE = make_sprites.ORANGE
INK = "#1c1326"
SIZE = 256

BRONZE = ("#ffe0b0", "#d99a5a", "#8a5224")
STEEL = ("#eef2f8", "#b8c2d4", "#6f7a8e")
GOLD = ("#fff3b0", "#ffc93c", "#b8740a")

SHIELD = "M128,22 L214,52 C214,138 186,196 128,232 C70,196 42,138 42,52 Z"


def metal_of(index):
    return BRONZE if index < 4 else STEEL if index < 8 else GOLD


def star(cx, cy, r, fill):
    import math
    points = []
    for k in range(10):
        radius = r if k % 2 == 0 else r * 0.45
        angle = -math.pi / 2 + k * math.pi / 5
        points.append(f"{cx + radius * math.cos(angle):.1f},{cy + radius * math.sin(angle):.1f}")
    return (f"<polygon points='{' '.join(points)}' fill='{fill}' stroke='{INK}' "
            f"stroke-width='3' stroke-linejoin='round'/>")


def ball(cx, cy, r):
    return f"""
<circle cx='{cx}' cy='{cy}' r='{r}' fill='{ORANGE}' stroke='{INK}' stroke-width='5'/>
<path d='M{cx - r},{cy} H{cx + r} M{cx},{cy - r} V{cy + r}' stroke='{INK}' stroke-width='4'/>
<path d='M{cx - r * 0.7},{cy - r * 0.7} C{cx - r * 0.25},{cy - r * 0.3} {cx - r * 0.25},{cy + r * 0.3} {cx - r * 0.7},{cy + r * 0.7}
 M{cx + r * 0.7},{cy - r * 0.7} C{cx + r * 0.25},{cy - r * 0.3} {cx + r * 0.25},{cy + r * 0.3} {cx + r * 0.7},{cy + r * 0.7}'
 stroke='{INK}' stroke-width='4' fill='none'/>"""


def wings(metal):
    light, mid, dark = metal
    left = ("M44,70 C14,78 6,112 10,140 C22,128 30,124 42,122 C28,140 26,158 30,172 "
            "C44,156 54,148 66,144 Z")
    return (f"<path d='{left}' fill='{mid}' stroke='{INK}' stroke-width='4'/>"
            f"<path d='{left}' transform='translate(256,0) scale(-1,1)' fill='{mid}' "
            f"stroke='{INK}' stroke-width='4'/>")


def crown(metal):
    light, mid, dark = metal
    return (f"<path d='M84,30 L96,2 L114,22 L128,0 L142,22 L160,2 L172,30 Z' fill='{mid}' "
            f"stroke='{INK}' stroke-width='4' stroke-linejoin='round'/>"
            f"<circle cx='128' cy='16' r='6' fill='#ff46fd' stroke='{INK}' stroke-width='2'/>")


def badge(index, division, count):
    top, bottom = division["gradient"]
    metal = metal_of(index)
    light, mid, dark = metal
    parts = [f"""<defs><linearGradient id='g' x1='0' y1='0' x2='0' y2='1'>
<stop offset='0' stop-color='{top}'/><stop offset='1' stop-color='{bottom}'/></linearGradient>
<linearGradient id='m' x1='0' y1='0' x2='1' y2='1'>
<stop offset='0' stop-color='{light}'/><stop offset='0.5' stop-color='{mid}'/>
<stop offset='1' stop-color='{dark}'/></linearGradient></defs>"""]
    if index >= 8:
        parts.append(wings(metal))
    parts.append(f"<path d='{SHIELD}' fill='url(#m)' stroke='{INK}' stroke-width='6' "
                 f"stroke-linejoin='round'/>")
    parts.append(f"<path d='{SHIELD}' transform='translate(128,128) scale(0.82) "
                 f"translate(-128,-128)' fill='url(#g)'/>")
    parts.append(ball(128, 112, 40))
    stars = index % 4 + 1 if index < count - 1 else 0
    for k in range(stars):
        x = 128 + (k - (stars - 1) / 2) * 30
        parts.append(star(x, 184, 13, light))
    if index == count - 1:
        parts.append(crown(GOLD))
        parts.append(star(128, 184, 18, GOLD[1]))
    return "\n".join(parts)


def prize():
    light, mid, dark = GOLD
    return f"""
<path d='M34,4 L54,52 L74,4 Z' fill='#3a7bd5' stroke='{INK}' stroke-width='4'/>
<path d='M94,4 L74,52 L54,4 Z' fill='#d5413a' stroke='{INK}' stroke-width='4'/>
<circle cx='64' cy='80' r='42' fill='{dark}' stroke='{INK}' stroke-width='5'/>
<circle cx='64' cy='78' r='36' fill='{mid}'/>
<circle cx='64' cy='78' r='28' fill='none' stroke='{light}' stroke-width='4'/>"""


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=pathlib.Path, default=ROOT / "assets" / "sprites")
    args = parser.parse_args()
    make_sprites.OUT = args.out
    args.out.mkdir(parents=True, exist_ok=True)
    divisions = json.loads((ROOT / "content" / "divisions.json").read_text())["divisions"]
    written = set()
    for index, division in enumerate(divisions):
        name = division["badge"]
        make_sprites.write(name, SIZE, SIZE, badge(index, division, len(divisions)))
        written.add(name)
    make_sprites.write("Division_Prize", 128, 128, prize())
    written.add("Division_Prize")
    if args.out == ROOT / "assets" / "sprites":
        for old in args.out.glob("Division_*.svg"):
            if old.stem not in written:
                old.unlink()


if __name__ == "__main__":
    main()
