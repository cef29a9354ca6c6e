#!/usr/bin/env python3
"""Writes the chests' pictures as SVG into assets/sprites/: every kind of chest closed, opening
(the lid lifting, light spilling out) and open, the card-flip pieces of the reveal and the chest
slot's parts.

    assets/tools/make_chests.py              # everything, into assets/sprites
    assets/tools/make_chests.py --out /tmp/x # a scratch folder, to look before committing

Chest_<Kind>_Closed / _Opening / _Open for the kinds Common, Rare, Epic, Giant, Legendary
(the bags won in matches), Super, Mega, AllStars (the shop's bags), Free and Goal (the menu's
standing chests). The three states of a kind share one canvas with the chest's body at the same
place, so a view swaps them without the chest jumping. A kind's rarity colour (common, rare, epic)
is its accent: the glow of its emblem, its rim and the light that spills when it opens; better
chests add corner caps, studs, handles, gems and a crown. Every chest carries the ball on its
hasp and a net pressed into its panels.

Card_Back, Card_Flash (white, for the view to tint by rarity), Card_Window (the opaque backdrop
of the frame's window, under the icon, so nothing behind the card shows through it) and
Card_Frame_Common/Rare/Epic (a frame with a clear window, laid over the icon) make the card flip; ChestSlot_Empty,
ChestSlot_Plate, ChestSlot_Timer, ChestSlot_Lock, ChestSlot_Unlock and ChestSlot_OpenRibbon
dress a slot. The pictures stay below the size the build bakes compressed. The output is
deterministic; the default run also deletes Chest_/Card_/ChestSlot_ files it no longer writes.
"""
import argparse
import math
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import make_sprites  # noqa: E402  (the font and the ball's orange)

ROOT = pathlib.Path(__file__).resolve().parents[2]
OUT = ROOT / "assets" / "sprites"
FONT = make_sprites.FONT
ORANGE = make_sprites.ORANGE
SEAM = "#2a1608"
INK = "#1c1326"  # the outline every chest and card part wears, so it reads small

# The reveal's fixed rarity colours.
COMMON, RARE, EPIC = "#faffaf", "#6efdff", "#ff46fd"
RARITY_COLOURS = {"Common": COMMON, "Rare": RARE, "Epic": EPIC}

CHEST_PX, CHEST_UNITS = 360, 240   # 360 x 360 px: just below the compressed bake's threshold
CARD_W, CARD_H = 240, 320          # px, drawn in a 120 x 160 box
FLASH_PX = 360

STEEL = ("#eef2f8", "#b8c2d4", "#6f7a8e")
GOLD = ("#fff3b0", "#ffc93c", "#b8740a")
BRONZE = ("#ffe0b0", "#d99a5a", "#8a5224")


class Kind:
    """How one kind of chest looks: its paint, its metal, its accent and how dressed up it is."""

    def __init__(self, name, body, lid, metal, accent, tier, extra=""):
        self.name, self.body, self.lid, self.metal, self.accent, self.tier, self.extra = (
            name, body, lid, metal, accent, tier, extra)


# body and lid: (light, dark); tier 0 plain .. 4 crowned.
KINDS = [
    Kind("Common", ("#b8773f", "#7a4420"), ("#c98a4e", "#8c5228"), STEEL, COMMON, 0, "planks"),
    Kind("Rare", ("#3d8ff0", "#1a4a9c"), ("#56a4ff", "#2460c0"), STEEL, RARE, 1),
    Kind("Epic", ("#9a4fe8", "#4e1f8c"), ("#b06cff", "#5f2aa8"), GOLD, EPIC, 2),
    Kind("Giant", ("#e04848", "#7a1420"), ("#f06060", "#981c2a"), GOLD, EPIC, 3),
    Kind("Legendary", ("#3a3f66", "#14172e"), ("#4a5080", "#1c2040"), GOLD, EPIC, 4, "crown"),
    Kind("Super", ("#3fc06a", "#1b6e36"), ("#5ad884", "#238a44"), STEEL, RARE, 3),
    Kind("Mega", ("#ffa631", "#c4540a"), ("#ffbb4d", "#d8680e"), GOLD, EPIC, 3, "bolt"),
    Kind("AllStars", ("#3050c8", "#141f5a"), ("#4466e0", "#1a2a78"), GOLD, EPIC, 4, "stars"),
    Kind("Free", ("#b8773f", "#7a4420"), (ORANGE, "#c4540a"), BRONZE, COMMON, 0, "ball_lid"),
    Kind("Goal", ("#2ab0a8", "#11605c"), ("#3cc8c0", "#177a74"), STEEL, RARE, 1, "net"),
]


# ---------------------------------------------------------------- svg helpers

def svg(width, height, view_w, view_h, body):
    return (f"<svg xmlns='http://www.w3.org/2000/svg' width='{width}' height='{height}' "
            f"viewBox='0 0 {view_w} {view_h}'>\n{body}\n</svg>\n")


def vgrad(gid, top, bottom, y1=0, y2=1):
    return (f"<linearGradient id='{gid}' x1='0' y1='{y1}' x2='0' y2='{y2}'>"
            f"<stop offset='0' stop-color='{top}'/><stop offset='1' stop-color='{bottom}'/>"
            f"</linearGradient>")


def metal_grad(gid, metal, horizontal=False):
    light, mid, dark = metal
    x2, y2 = ("1", "0") if horizontal else ("0", "1")
    return (f"<linearGradient id='{gid}' x1='0' y1='0' x2='{x2}' y2='{y2}'>"
            f"<stop offset='0' stop-color='{light}'/><stop offset='0.45' stop-color='{mid}'/>"
            f"<stop offset='1' stop-color='{dark}'/></linearGradient>")


def glow_grad(gid, colour, cx=0.5, cy=0.5, r=0.5, core=0.9):
    return (f"<radialGradient id='{gid}' cx='{cx}' cy='{cy}' r='{r}'>"
            f"<stop offset='0' stop-color='#ffffff' stop-opacity='{core}'/>"
            f"<stop offset='0.35' stop-color='{colour}' stop-opacity='{core * 0.7:.2f}'/>"
            f"<stop offset='1' stop-color='{colour}' stop-opacity='0'/></radialGradient>")


def sparkle(x, y, r, colour="#ffffff", opacity=1.0):
    k = r * 0.25
    return (f"<path d='M{x},{y - r} L{x + k},{y - k} L{x + r},{y} L{x + k},{y + k} L{x},{y + r} "
            f"L{x - k},{y + k} L{x - r},{y} L{x - k},{y - k} Z' fill='{colour}' "
            f"opacity='{opacity}'/>")


def star_points(x, y, r, inner=0.45, points=5):
    pts = []
    for i in range(points * 2):
        rr = r if i % 2 == 0 else r * inner
        a = -math.pi / 2 + i * math.pi / points
        pts.append(f"{x + rr * math.cos(a):.1f},{y + rr * math.sin(a):.1f}")
    return " ".join(pts)


def star(x, y, r, fill, stroke=None, width=0):
    edge = f" stroke='{stroke}' stroke-width='{width}' stroke-linejoin='round'" if stroke else ""
    return f"<polygon points='{star_points(x, y, r)}' fill='{fill}'{edge}/>"


def ball(x, y, r, outline=True):
    """The basketball: orange, with its seams and a shine."""
    w = max(r / 6, 1.2)
    ring = (f"<circle cx='{x}' cy='{y}' r='{r + w}' fill='{INK}'/>" if outline else "")
    return (ring +
            f"<circle cx='{x}' cy='{y}' r='{r}' fill='{ORANGE}'/>"
            f"<path d='M{x - r},{y} H{x + r} M{x},{y - r} V{y + r} "
            f"M{x - r * 0.72},{y - r * 0.7} C{x - r * 0.3},{y - r * 0.3} {x - r * 0.3},{y + r * 0.3} "
            f"{x - r * 0.72},{y + r * 0.7} "
            f"M{x + r * 0.72},{y - r * 0.7} C{x + r * 0.3},{y - r * 0.3} {x + r * 0.3},{y + r * 0.3} "
            f"{x + r * 0.72},{y + r * 0.7}' stroke='{SEAM}' stroke-width='{w:.2f}' fill='none'/>"
            f"<path d='M{x - r * 0.62},{y - r * 0.2} A{r * 0.66},{r * 0.66} 0 0 1 {x - r * 0.15},"
            f"{y - r * 0.64}' stroke='#ffffff' stroke-opacity='0.6' stroke-width='{w * 1.1:.2f}' "
            f"fill='none' stroke-linecap='round'/>")


def net_lattice(x0, y0, x1, y1, step, colour, opacity, width):
    """A net's diamond mesh over a rectangle (clip it to the shape it lies on)."""
    lines = []
    span = (x1 - x0) + (y1 - y0)
    for k in range(-int(span / step) - 1, int(span / step) + 2):
        x = x0 + k * step
        lines.append(f"M{x},{y0} L{x + (y1 - y0)},{y1} M{x},{y1} L{x + (y1 - y0)},{y0}")
    return (f"<path d='{' '.join(lines)}' stroke='{colour}' stroke-opacity='{opacity}' "
            f"stroke-width='{width}' fill='none'/>")


# ---------------------------------------------------------------- the chest
# Drawn in a 240 unit box: the body spans x 30..210, y 116..208; the closed lid rises to y 50;
# the ground shadow sits at y 214. The top 50 units are headroom for the lifted lid and the light.

BODY = "M30,122 H210 V198 Q210,208 200,208 H40 Q30,208 30,198 Z"
LID = "M30,116 V96 C30,64 58,50 120,50 C182,50 210,64 210,96 V116 Z"
RIM_Y = 112
BANDS = (52, 172)  # left x of the two metal bands, each 16 wide


def chest_defs(kind):
    return ("<defs>" + vgrad("body", *kind.body) + vgrad("lid", *kind.lid) +
            metal_grad("metal", kind.metal) + metal_grad("metalh", kind.metal, horizontal=True) +
            glow_grad("halo", kind.accent, core=0.8) +
            glow_grad("spill", kind.accent, cy=0.95, r=0.75, core=1.0) +
            f"<linearGradient id='wash' x1='0' y1='1' x2='0' y2='0'>"
            f"<stop offset='0' stop-color='{kind.accent}' stop-opacity='0.85'/>"
            f"<stop offset='0.7' stop-color='{kind.accent}' stop-opacity='0.1'/>"
            f"<stop offset='1' stop-color='{kind.accent}' stop-opacity='0'/></linearGradient>" +
            f"<clipPath id='bodyclip'><path d='{BODY}'/></clipPath>"
            f"<clipPath id='lidclip'><path d='{LID}'/></clipPath></defs>")


def rivets(x, ys, r=2.6):
    return "".join(f"<circle cx='{x}' cy='{y}' r='{r + 1}' fill='{INK}' opacity='0.5'/>"
                   f"<circle cx='{x}' cy='{y - 0.5}' r='{r}' fill='#ffffff' opacity='0.85'/>"
                   for y in ys)


def body_front(kind):
    """The box below the lid: paint, panels, the net, bands, corners and handles."""
    out = [f"<path d='{BODY}' fill='none' stroke='{INK}' stroke-width='8' stroke-linejoin='round'/>",
           f"<path d='{BODY}' fill='url(#body)'/>"]
    inner = ["<g clip-path='url(#bodyclip)'>"]
    if kind.extra in ("planks", "ball_lid"):
        inner.append("".join(f"<path d='M30,{y} H210' stroke='#000' stroke-opacity='0.28' "
                             f"stroke-width='3'/><path d='M30,{y + 2} H210' stroke='#fff' "
                             f"stroke-opacity='0.12' stroke-width='1.5'/>" for y in (148, 176)))
    if kind.extra == "net":
        inner.append(net_lattice(30, 118, 210, 210, 16, "#ffffff", 0.85, 3))
        inner.append("<path d='M30,122 H210' stroke='#ffffff' stroke-width='5'/>")
    else:
        inner.append(net_lattice(30, 118, 210, 210, 18, kind.accent, 0.16, 2.2))
    if kind.extra == "stars":
        inner.append("".join(star(x, y, 6, "#ffffff") for x, y in
                             [(40, 140), (92, 186), (152, 150), (200, 190), (90, 138), (150, 194)]))
    # Light from above, dark at the foot.
    inner.append("<rect x='30' y='122' width='180' height='10' fill='#000' opacity='0.22'/>"
                 "<rect x='30' y='196' width='180' height='14' fill='#000' opacity='0.25'/>")
    inner.append("</g>")
    out += inner
    for x in BANDS:
        out.append(f"<rect x='{x - 2}' y='118' width='20' height='92' fill='{INK}'/>"
                   f"<rect x='{x}' y='118' width='16' height='88' fill='url(#metalh)'/>"
                   + rivets(x + 8, (134, 160, 186)))
    if kind.tier >= 1:  # corner caps
        for side in (-1, 1):
            def x(v):
                return 120 + side * (v - 120)
            out.append(f"<path d='M{x(30)},168 V198 Q{x(30)},208 {x(40)},208 H{x(68)} V197 H{x(43)} "
                       f"Q{x(41)},197 {x(41)},195 V168 Z' fill='url(#metal)' stroke='{INK}' "
                       f"stroke-width='3' stroke-linejoin='round'/>"
                       + rivets(x(35.5), (190,), 2.2))
    if kind.tier >= 3:  # side handles
        for side in (-1, 1):
            x = 120 + side * 96
            out.append(f"<path d='M{x},{146} h{side * 10} v{28} h{-side * 10}' fill='none' "
                       f"stroke='{INK}' stroke-width='9' stroke-linejoin='round'/>"
                       f"<path d='M{x},{146} h{side * 10} v{28} h{-side * 10}' fill='none' "
                       f"stroke='{kind.metal[1]}' stroke-width='4.5' stroke-linejoin='round'/>")
    if kind.extra == "bolt":
        for x in (40, 200):
            out.append(f"<path d='M{x + 2},{136} l-8,18 h7 l-4,16 l12,-21 h-7 l5,-13 Z' "
                       f"fill='#fff3b0' stroke='{INK}' stroke-width='2' stroke-linejoin='round'/>")
    return "".join(out)


def rim(kind):
    """The body's top lip, where the lid rests."""
    out = [f"<rect x='24' y='{RIM_Y - 2}' width='192' height='18' rx='6' fill='{INK}'/>"
           f"<rect x='26' y='{RIM_Y}' width='188' height='14' rx='5' fill='url(#metal)'/>"
           f"<rect x='30' y='{RIM_Y + 2}' width='180' height='3' rx='1.5' fill='#ffffff' "
           f"opacity='0.5'/>"]
    if kind.tier >= 2:
        out.append("".join(f"<circle cx='{x}' cy='{RIM_Y + 7}' r='3.4' fill='{INK}' opacity='0.6'/>"
                           f"<circle cx='{x}' cy='{RIM_Y + 6.5}' r='2.6' fill='#ffffff' "
                           f"opacity='0.9'/>" for x in (36, 84, 156, 204)))
    return "".join(out)


def lid_outside(kind):
    """The closed lid's outer face, drawn where it rests; the opening state moves it."""
    out = [f"<path d='{LID}' fill='none' stroke='{INK}' stroke-width='8' stroke-linejoin='round'/>",
           f"<path d='{LID}' fill='url(#lid)'/>", "<g clip-path='url(#lidclip)'>"]
    if kind.extra == "ball_lid":
        out.append(f"<path d='M120,50 V120 M30,92 C70,80 170,80 210,92 M62,56 C86,74 92,100 88,120 "
                   f"M178,56 C154,74 148,100 152,120' stroke='{SEAM}' stroke-width='4' fill='none'/>")
    elif kind.extra == "planks":
        out.append("<path d='M30,84 C70,74 170,74 210,84' stroke='#000' stroke-opacity='0.25' "
                   "stroke-width='3' fill='none'/>")
    elif kind.extra == "stars":
        out.append("".join(star(x, y, r, "#ffffff") for x, y, r in
                           [(92, 72, 6), (150, 66, 5), (198, 100, 5), (42, 104, 5), (120, 96, 4)]))
    elif kind.extra == "net":
        out.append(net_lattice(30, 50, 210, 120, 16, "#ffffff", 0.35, 2))
    if kind.extra != "net":
        out.append(net_lattice(30, 50, 210, 120, 18, kind.accent, 0.12, 2))
    out.append("<path d='M44,86 C48,66 74,58 112,57' stroke='#ffffff' stroke-opacity='0.45' "
               "stroke-width='6' fill='none' stroke-linecap='round'/>"
               "<rect x='30' y='102' width='180' height='14' fill='#000' opacity='0.2'/></g>")
    for x in BANDS:
        top = 58 if x < 100 else 58
        out.append(f"<g clip-path='url(#lidclip)'><rect x='{x - 2}' y='40' width='20' height='82' "
                   f"fill='{INK}'/><rect x='{x}' y='40' width='16' height='82' "
                   f"fill='url(#metalh)'/></g>" + rivets(x + 8, (top + 14, 96)))
    if kind.extra == "net":  # the hoop's orange rim along the lid's crown
        out.append(f"<path d='M34,92 C34,64 60,54 120,54 C180,54 206,64 206,92' fill='none' "
                   f"stroke='{INK}' stroke-width='12' stroke-linecap='round'/>"
                   f"<path d='M34,92 C34,64 60,54 120,54 C180,54 206,64 206,92' fill='none' "
                   f"stroke='#ff5e1a' stroke-width='7' stroke-linecap='round'/>")
    if kind.tier >= 3:  # gems on the bands
        for x in BANDS:
            out.append(f"<polygon points='{x + 8},{64} {x + 14},{72} {x + 8},{80} {x + 2},{72}' "
                       f"fill='{kind.accent}' stroke='{INK}' stroke-width='2'/>"
                       f"<polygon points='{x + 8},{66} {x + 11},{71} {x + 8},{72}' fill='#ffffff'/>")
    if kind.extra == "crown":
        out.append(crown(120, 50))
    if kind.extra == "stars":
        out.append(star(120, 48, 15, GOLD[1], INK, 3) + star(120, 47, 8, GOLD[0]))
    return "".join(out)


def crown(cx, base):
    pts = (f"{cx - 34},{base + 4} {cx - 40},{base - 24} {cx - 20},{base - 10} {cx},{base - 30} "
           f"{cx + 20},{base - 10} {cx + 40},{base - 24} {cx + 34},{base + 4}")
    return (f"<polygon points='{pts}' fill='url(#metal)' stroke='{INK}' stroke-width='4' "
            f"stroke-linejoin='round'/>"
            f"<rect x='{cx - 36}' y='{base - 4}' width='72' height='10' rx='3' fill='{GOLD[2]}' "
            f"stroke='{INK}' stroke-width='3'/>"
            + "".join(f"<circle cx='{x}' cy='{y}' r='4.5' fill='{EPIC}' stroke='{INK}' "
                      f"stroke-width='2'/>" for x, y in
                      [(cx - 40, base - 24), (cx, base - 30), (cx + 40, base - 24)])
            + f"<circle cx='{cx}' cy='{base + 1}' r='3.5' fill='{RARE}'/>")


def lid_inside(kind):
    """The lid thrown back: its inner face shows above the box, lit from below."""
    face = "M38,110 L48,34 Q120,20 192,34 L202,110 Z"
    inner = "M46,108 L55,42 Q120,30 185,42 L194,108 Z"
    out = [f"<path d='{face}' fill='url(#lid)' stroke='{INK}' stroke-width='8' "
           f"stroke-linejoin='round'/>",
           vgrad_inline("inner", mix_dark(kind.lid[1]), kind.lid[1]),
           f"<path d='{inner}' fill='url(#inner)' stroke='{INK}' stroke-width='3'/>"]
    if kind.extra in ("planks", "ball_lid"):
        out.append("".join(f"<path d='M{50 - k},{y} H{190 + k}' stroke='#000' stroke-opacity='0.3' "
                           f"stroke-width='3'/>" for y, k in ((62, 1), (86, 2))))
    for x in BANDS:
        lean = (120 - x - 8) * 0.08
        out.append(f"<path d='M{x},110 L{x + lean},30 H{x + 16 + lean} L{x + 16},110 Z' "
                   f"fill='url(#metalh)' stroke='{INK}' stroke-width='3'/>"
                   + rivets(x + 8 + lean * 0.7, (56, 84)))
    # The light from the box washes up the lid's inside.
    out.append(f"<path d='{inner}' fill='url(#wash)'/>")
    if kind.extra == "crown":
        out.append(f"<g transform='translate(0 -6)'>{crown(120, 34)}</g>")
    if kind.extra == "stars":
        out.append(star(120, 26, 13, GOLD[1], INK, 3) + star(120, 25, 7, GOLD[0]))
    if kind.extra == "net":
        out.append(f"<path d='M40,104 L49,36 Q120,22 191,36 L200,104' fill='none' stroke='{INK}' "
                   f"stroke-width='11' stroke-linejoin='round'/>"
                   f"<path d='M40,104 L49,36 Q120,22 191,36 L200,104' fill='none' stroke='#ff5e1a' "
                   f"stroke-width='6' stroke-linejoin='round'/>")
    return "".join(out)


def vgrad_inline(gid, top, bottom):
    return "<defs>" + vgrad(gid, top, bottom) + "</defs>"


def mix_dark(colour, keep=0.45):
    """`colour` darkened to the share `keep` of its brightness."""
    c = colour.lstrip("#")
    return "#" + "".join(f"{int(int(c[i:i + 2], 16) * keep):02x}" for i in (0, 2, 4))


def hasp(kind):
    """The lock plate with the ball on it, overlapping the lid's edge."""
    plate = "M95,98 H145 V134 C145,152 133,160 120,166 C107,160 95,152 95,134 Z"
    centre = (120, 125)
    out = [f"<circle cx='{centre[0]}' cy='{centre[1]}' r='38' fill='url(#halo)' opacity='0.55'/>",
           f"<path d='{plate}' fill='url(#metal)' stroke='{INK}' stroke-width='4' "
           f"stroke-linejoin='round'/>",
           f"<path d='M100,102 H140' stroke='#ffffff' stroke-opacity='0.6' stroke-width='3' "
           f"stroke-linecap='round'/>",
           f"<circle cx='{centre[0]}' cy='{centre[1]}' r='19' fill='{kind.accent}' "
           f"stroke='{INK}' stroke-width='2.5'/>"]
    if kind.extra == "ball_lid":
        out.append(star(centre[0], centre[1], 14, "#ffffff", INK, 2))
    else:
        out.append(ball(centre[0], centre[1], 14))
    out.append(f"<rect x='117' y='148' width='6' height='10' rx='3' fill='{INK}'/>")
    return "".join(out)


def ground():
    return "<ellipse cx='120' cy='214' rx='96' ry='11' fill='#000' opacity='0.35'/>"


def rays(kind, length, spread, count, opacity):
    """Beams of the accent light fanning up from the chest's mouth."""
    cx, cy = 120, 118
    out = []
    for i in range(count):
        t = (i + 0.5) / count
        a = math.radians(-90 - spread / 2 + spread * t)
        half = math.radians(spread / count * (0.32 if i % 2 else 0.2))
        far = length * (1.0 if i % 2 else 0.8)
        p1 = (cx + far * math.cos(a - half), cy + far * math.sin(a - half))
        p2 = (cx + far * math.cos(a + half), cy + far * math.sin(a + half))
        out.append(f"{cx - 40 + 80 * t:.1f},{cy} {p1[0]:.1f},{p1[1]:.1f} {p2[0]:.1f},{p2[1]:.1f}")
    polys = "".join(f"<polygon points='{p}'/>" for p in out)
    return (f"<defs><radialGradient id='beam' gradientUnits='userSpaceOnUse' cx='{cx}' cy='{cy}' "
            f"r='{length}'><stop offset='0' stop-color='#ffffff' stop-opacity='0.95'/>"
            f"<stop offset='0.3' stop-color='{kind.accent}' stop-opacity='0.8'/>"
            f"<stop offset='1' stop-color='{kind.accent}' stop-opacity='0'/></radialGradient></defs>"
            f"<g fill='url(#beam)' opacity='{opacity}'>{polys}</g>")


def mouth_glow(y0, y1):
    """The light inside the box, seen through the gap under the lid."""
    return (f"<rect x='34' y='{y0}' width='172' height='{y1 - y0}' rx='6' fill='url(#spill)'/>"
            f"<rect x='44' y='{y1 - 8}' width='152' height='6' rx='3' fill='#ffffff' "
            f"opacity='0.9'/>")


def chest_closed(kind):
    return (chest_defs(kind) + ground() + body_front(kind) + lid_outside(kind) + rim(kind) +
            hasp(kind) + sparkle(206, 58, 7, "#ffffff", 0.9 if kind.tier >= 2 else 0) )


def chest_opening(kind):
    lifted = f"<g transform='rotate(-6 30 120) translate(0 -22)'>{lid_outside(kind)}</g>"
    return (chest_defs(kind) +
            f"<circle cx='120' cy='104' r='110' fill='url(#halo)' opacity='0.6'/>" +
            rays(kind, 130, 176, 9, 0.9) + ground() + body_front(kind) +
            f"<path d='M40,114 L52,84 L200,64 L210,114 Z' fill='url(#spill)'/>" +
            rim(kind) + lifted + hasp(kind) +
            sparkle(34, 60, 8) + sparkle(214, 30, 6, kind.accent) + sparkle(182, 112, 5))


def chest_open(kind):
    return (chest_defs(kind) +
            f"<circle cx='120' cy='100' r='118' fill='url(#halo)' opacity='0.7'/>" +
            rays(kind, 150, 160, 11, 0.95) + lid_inside(kind) + ground() + body_front(kind) +
            mouth_glow(96, 116) + rim(kind) + hasp(kind) +
            sparkle(30, 40, 9) + sparkle(210, 22, 7, kind.accent) + sparkle(120, 8, 6) +
            sparkle(220, 84, 5) + sparkle(18, 92, 5, kind.accent))


def chest(kind, state):
    body = {"Closed": chest_closed, "Opening": chest_opening, "Open": chest_open}[state](kind)
    # A little smaller and lower than drawn, so a lifted lid and a crown keep clear of the top.
    return svg(CHEST_PX, CHEST_PX, CHEST_UNITS, CHEST_UNITS,
               f"<g transform='translate(6 14) scale(0.95)'>{body}</g>")


# ---------------------------------------------------------------- the card flip
# Cards are drawn in a 120 x 160 box; the frame's window (x 10..110, y 12..122) is clear so the
# item icon beneath shows through, and the plate below it is where the card count goes.

CARD_OUTLINE = "M12,2 H108 Q118,2 118,12 V148 Q118,158 108,158 H12 Q2,158 2,148 V12 Q2,2 12,2 Z"
WINDOW = "M18,14 H102 Q108,14 108,20 V116 Q108,122 102,122 H18 Q12,122 12,116 V20 Q12,14 18,14 Z"


def card_back():
    body = ("<defs>" + vgrad("bg", "#34405e", "#141a2c") + vgrad("edge", "#ffc04a", "#ff7f11") +
            glow_grad("halo", ORANGE, core=0.55) +
            f"<clipPath id='face'><path d='{CARD_OUTLINE}'/></clipPath></defs>"
            f"<path d='{CARD_OUTLINE}' fill='url(#edge)' stroke='{INK}' stroke-width='3'/>"
            "<rect x='9' y='9' width='102' height='142' rx='8' fill='url(#bg)'/>"
            "<g clip-path='url(#face)'>" + net_lattice(9, 9, 111, 151, 12, "#ffffff", 0.08, 1.5) +
            "</g>"
            "<rect x='9' y='9' width='102' height='142' rx='8' fill='none' stroke='#ffffff' "
            "stroke-opacity='0.25' stroke-width='1.5'/>"
            "<circle cx='60' cy='80' r='44' fill='url(#halo)'/>"
            "<circle cx='60' cy='80' r='31' fill='none' stroke='#ffc93c' stroke-width='3'/>"
            + ball(60, 80, 24) +
            "".join(star(x, y, 5, "#ffc93c") for x, y in [(24, 24), (96, 24), (24, 136), (96, 136)])
            + "<path d='M14,20 Q14,14 20,14 H60' stroke='#ffffff' stroke-opacity='0.5' "
            "stroke-width='2.5' fill='none' stroke-linecap='round'/>")
    return svg(CARD_W, CARD_H, 120, 160, body)


def card_window():
    """The frame's window filled: a lit navy backdrop behind the icon, opaque to its edges (a
    little past them, under the frame's rim, so no seam shows)."""
    body = ("<defs><radialGradient id='lit' cx='0.5' cy='0.42' r='0.62'>"
            "<stop offset='0' stop-color='#4a5d92'/><stop offset='0.6' stop-color='#2b375c'/>"
            "<stop offset='1' stop-color='#19203a'/></radialGradient>"
            f"<clipPath id='win'><path d='{WINDOW}'/></clipPath></defs>"
            f"<path d='{WINDOW}' fill='url(#lit)' stroke='#19203a' stroke-width='3'/>"
            f"<g clip-path='url(#win)'>" + net_lattice(12, 14, 108, 122, 12, "#ffffff", 0.05, 1.2) +
            "</g>")
    return svg(CARD_W, CARD_H, 120, 160, body)


def card_frame(rarity):
    colour = RARITY_COLOURS[rarity]
    dark = mix_dark(colour, 0.66)
    gems = {"Common": 1, "Rare": 2, "Epic": 3}[rarity]
    frame = CARD_OUTLINE + " " + WINDOW  # evenodd: the window stays clear
    # The rarity's gems sit in a crest on the top edge, clear of the count plate.
    crest_w = 10 + gems * 12
    gem_row = (f"<rect x='{60 - crest_w / 2}' y='1' width='{crest_w}' height='14' rx='7' "
               f"fill='url(#plate)' stroke='{INK}' stroke-width='2'/>" + "".join(
                   f"<polygon points='{x},{3} {x + 5},{8} {x},{13} {x - 5},{8}' fill='{colour}' "
                   f"stroke='{INK}' stroke-width='1.2'/>"
                   f"<polygon points='{x},{4.5} {x + 2.5},{7.5} {x},{8}' fill='#ffffff'/>"
                   for x in [60 + (i - (gems - 1) / 2) * 12 for i in range(gems)]))
    extras = ""
    if rarity != "Common":
        extras += "".join(f"<circle cx='{x}' cy='{y}' r='3' fill='#ffffff' opacity='0.9'/>"
                          for x, y in [(8, 8), (112, 8)])
    if rarity == "Epic":
        extras += "".join(
            f"<path d='M{x},{y + 16 * sy} V{y} H{x + 16 * sx}' stroke='{INK}' stroke-width='6' "
            f"fill='none' stroke-linecap='round'/><path d='M{x},{y + 16 * sy} V{y} H{x + 16 * sx}' "
            f"stroke='{GOLD[1]}' stroke-width='3' fill='none' stroke-linecap='round'/>"
            for x, y, sx, sy in [(7, 7, 1, 1), (113, 7, -1, 1), (7, 153, 1, -1), (113, 153, -1, -1)])
        extras += sparkle(110, 12, 9) + sparkle(10, 120, 6)
    body = ("<defs>" + vgrad("rim", "#ffffff", colour, 0, 0.35) + vgrad("rimdark", colour, dark) +
            vgrad("plate", "#2a3350", "#141a2c") + "</defs>"
            f"<path d='{frame}' fill-rule='evenodd' fill='{INK}' transform='translate(0 2)' "
            f"opacity='0.45'/>"
            f"<path d='{frame}' fill-rule='evenodd' fill='url(#rimdark)' stroke='{INK}' "
            f"stroke-width='3'/>"
            f"<path d='M6,10 Q6,6 10,6 H110 Q114,6 114,10' stroke='url(#rim)' stroke-width='3' "
            f"fill='none'/>"
            f"<path d='{WINDOW}' fill='none' stroke='{INK}' stroke-width='2.5'/>"
            f"<path d='{WINDOW}' fill='none' stroke='#ffffff' stroke-opacity='0.35' "
            f"stroke-width='1' transform='translate(0 1)'/>"
            "<rect x='14' y='127' width='92' height='22' rx='6' fill='url(#plate)' "
            f"stroke='{INK}' stroke-width='2'/>"
            f"<rect x='16' y='129' width='88' height='4' rx='2' fill='#ffffff' opacity='0.12'/>"
            + gem_row + extras)
    return svg(CARD_W, CARD_H, 120, 160, body)


def card_flash():
    """A white burst: a soft glow, a bright ring and rays; the card view tints it by rarity."""
    c = 90
    ray_pts = []
    for i in range(16):
        a = math.radians(i * 22.5)
        half = math.radians(3.2 if i % 2 else 5.5)
        far = 88 if i % 2 else 80
        ray_pts.append(f"{c + 30 * math.cos(a - half * 3):.1f},{c + 30 * math.sin(a - half * 3):.1f} "
                       f"{c + far * math.cos(a - half):.1f},{c + far * math.sin(a - half):.1f} "
                       f"{c + far * math.cos(a + half):.1f},{c + far * math.sin(a + half):.1f} "
                       f"{c + 30 * math.cos(a + half * 3):.1f},{c + 30 * math.sin(a + half * 3):.1f}")
    body = ("<defs><radialGradient id='soft' cx='0.5' cy='0.5' r='0.5'>"
            "<stop offset='0' stop-color='#ffffff' stop-opacity='1'/>"
            "<stop offset='0.3' stop-color='#ffffff' stop-opacity='0.6'/>"
            "<stop offset='1' stop-color='#ffffff' stop-opacity='0'/></radialGradient>"
            f"<radialGradient id='fade' gradientUnits='userSpaceOnUse' cx='{c}' cy='{c}' r='88'>"
            "<stop offset='0.3' stop-color='#ffffff' stop-opacity='0.9'/>"
            "<stop offset='1' stop-color='#ffffff' stop-opacity='0'/></radialGradient>"
            "<radialGradient id='ring' cx='0.5' cy='0.5' r='0.5'>"
            "<stop offset='0.62' stop-color='#ffffff' stop-opacity='0'/>"
            "<stop offset='0.8' stop-color='#ffffff' stop-opacity='1'/>"
            "<stop offset='1' stop-color='#ffffff' stop-opacity='0'/></radialGradient></defs>"
            f"<circle cx='{c}' cy='{c}' r='90' fill='url(#soft)' opacity='0.75'/>"
            f"<g fill='url(#fade)'>" + "".join(f"<polygon points='{p}'/>" for p in ray_pts) + "</g>"
            f"<circle cx='{c}' cy='{c}' r='62' fill='url(#ring)'/>"
            + sparkle(c + 58, c - 52, 9) + sparkle(c - 62, c + 44, 7) + sparkle(c - 44, c - 64, 5))
    return svg(FLASH_PX, FLASH_PX, 180, 180, body)


# ---------------------------------------------------------------- the slot
# A slot is drawn in a 128 x 160 box (256 x 320 px): the plate, and over it the chest picture,
# the timer badge and the ribbon.

SLOT_W, SLOT_H = 256, 320


def slot_plate():
    body = ("<defs>" + vgrad("plate", "#3a4870", "#1f2740") + vgrad("floor", "#4c5d8f", "#2a3556") +
            "</defs>"
            "<rect x='4' y='8' width='120' height='150' rx='18' fill='#000' opacity='0.35'/>"
            f"<rect x='4' y='4' width='120' height='150' rx='18' fill='url(#plate)' stroke='{INK}' "
            "stroke-width='3'/>"
            "<rect x='7' y='7' width='114' height='144' rx='15' fill='none' stroke='#ffffff' "
            "stroke-opacity='0.16' stroke-width='2'/>"
            "<ellipse cx='64' cy='112' rx='50' ry='14' fill='url(#floor)' stroke='#ffffff' "
            "stroke-opacity='0.15' stroke-width='2'/>"
            "<path d='M18,22 Q18,14 26,14 H70' stroke='#ffffff' stroke-opacity='0.3' "
            "stroke-width='4' fill='none' stroke-linecap='round'/>")
    return svg(SLOT_W, SLOT_H, 128, 160, body)


def slot_empty():
    chest_shadow = ("M24,84 V74 C24,58 40,52 64,52 C88,52 104,58 104,74 V84 Z "
                    "M24,90 H104 V120 Q104,126 98,126 H30 Q24,126 24,120 Z")
    body = ("<rect x='4' y='6' width='120' height='150' rx='18' fill='#000' opacity='0.2'/>"
            "<rect x='4' y='4' width='120' height='150' rx='18' fill='#1f2740' opacity='0.6'/>"
            "<rect x='8' y='8' width='112' height='142' rx='15' fill='none' stroke='#8a96b2' "
            "stroke-opacity='0.7' stroke-width='3' stroke-dasharray='9 6'/>"
            f"<path d='{chest_shadow}' fill='#8a96b2' opacity='0.28'/>"
            "<circle cx='64' cy='96' r='15' fill='#8a96b2' opacity='0.6'/>"
            "<path d='M64,88 V104 M56,96 H72' stroke='#1f2740' stroke-width='4' "
            "stroke-linecap='round'/>")
    return svg(SLOT_W, SLOT_H, 128, 160, body)


def slot_timer():
    """A pill with a stopwatch at its left; the view writes the time on the right."""
    body = ("<defs>" + vgrad("pill", "#2a3350", "#12172a") + vgrad("watch", "#fff3b0", "#ffb21e") +
            "</defs>"
            "<rect x='4' y='8' width='152' height='40' rx='20' fill='#000' opacity='0.35'/>"
            f"<rect x='4' y='4' width='152' height='40' rx='20' fill='url(#pill)' stroke='{INK}' "
            "stroke-width='3'/>"
            "<rect x='8' y='7' width='144' height='12' rx='6' fill='#ffffff' opacity='0.1'/>"
            f"<rect x='20' y='0' width='10' height='8' rx='2' fill='#ffc93c' stroke='{INK}' "
            "stroke-width='2'/>"
            f"<circle cx='25' cy='26' r='18' fill='url(#watch)' stroke='{INK}' stroke-width='3'/>"
            "<circle cx='25' cy='26' r='12.5' fill='#ffffff'/>"
            f"<path d='M25,17 V26 L31,30' stroke='{INK}' stroke-width='3' fill='none' "
            "stroke-linecap='round'/>")
    return svg(320, 96, 160, 48, body)


def padlock(open_):
    # Open, the shackle stands lifted with one leg still in the body.
    shackle = ("M40,58 V40 A24,24 0 0 1 88,40 V58" if not open_ else
               "M88,58 V36 A24,24 0 0 0 40,36 V44")
    offset = ""
    body_fill = ("#aeb8cc", "#6b7890") if not open_ else ("#9be15d", "#3d9a4a")
    return ("<defs>" + vgrad("lock", *body_fill) + "</defs>"
            f"<g{offset}><path d='{shackle}' stroke='{INK}' stroke-width='20' fill='none' "
            "stroke-linecap='round'/>"
            f"<path d='{shackle}' stroke='#dfe5f0' stroke-width='11' fill='none' "
            "stroke-linecap='round'/></g>"
            "<rect x='22' y='58' width='84' height='62' rx='14' fill='#000' opacity='0.3' "
            "transform='translate(0 4)'/>"
            f"<rect x='22' y='56' width='84' height='62' rx='14' fill='url(#lock)' stroke='{INK}' "
            "stroke-width='4'/>"
            "<rect x='30' y='62' width='68' height='10' rx='5' fill='#ffffff' opacity='0.35'/>"
            + (ball(64, 88, 12) if not open_ else
               f"<path d='M48,88 L60,100 L82,76' stroke='#ffffff' stroke-width='9' fill='none' "
               f"stroke-linecap='round' stroke-linejoin='round'/>"))


def open_ribbon():
    """The banner over a chest ready to open."""
    body = ("<defs>" + vgrad("band", "#8cf25a", "#2f9a3a") + "</defs>"
            f"<path d='M4,14 H34 L26,32 L34,50 H4 Z' fill='#1f6e2a' stroke='{INK}' stroke-width='3' "
            "stroke-linejoin='round'/>"
            f"<path d='M156,14 H126 L134,32 L126,50 H156 Z' fill='#1f6e2a' stroke='{INK}' "
            "stroke-width='3' stroke-linejoin='round'/>"
            "<path d='M18,8 H142 L138,44 H22 Z' fill='#000' opacity='0.3' transform='translate(0 4)'/>"
            f"<path d='M18,6 H142 L138,42 H22 Z' fill='url(#band)' stroke='{INK}' stroke-width='3' "
            "stroke-linejoin='round'/>"
            "<path d='M22,10 H138' stroke='#ffffff' stroke-opacity='0.5' stroke-width='3' "
            "stroke-linecap='round'/>"
            f"<text x='80' y='35' text-anchor='middle' font-size='26' {FONT} fill='{INK}' "
            "stroke='" + INK + "' stroke-width='5' stroke-linejoin='round'>OPEN</text>"
            f"<text x='80' y='35' text-anchor='middle' font-size='26' {FONT} "
            "fill='#ffffff'>OPEN</text>")
    return svg(320, 112, 160, 56, body)


# ---------------------------------------------------------------- driver

STATES = ("Closed", "Opening", "Open")
PREFIXES = ("Chest_", "Card_", "ChestSlot_")


def pictures():
    """Every picture by name, as SVG text."""
    out = {}
    for kind in KINDS:
        for state in STATES:
            out[f"Chest_{kind.name}_{state}"] = chest(kind, state)
    out["Card_Back"] = card_back()
    out["Card_Flash"] = card_flash()
    out["Card_Window"] = card_window()
    for rarity in RARITY_COLOURS:
        out[f"Card_Frame_{rarity}"] = card_frame(rarity)
    out["ChestSlot_Plate"] = slot_plate()
    out["ChestSlot_Empty"] = slot_empty()
    out["ChestSlot_Timer"] = slot_timer()
    out["ChestSlot_Lock"] = svg(128, 128, 128, 128, padlock(False))
    out["ChestSlot_Unlock"] = svg(128, 128, 128, 128, padlock(True))
    out["ChestSlot_OpenRibbon"] = open_ribbon()
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--out", default=OUT, help="the folder to write (default: assets/sprites)")
    args = parser.parse_args()
    out = pathlib.Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    written = pictures()
    for name, text in written.items():
        path = out / f"{name}.svg"
        if not path.exists() or path.read_text() != text:  # untouched files are not baked again
            path.write_text(text)
    if out.resolve() == OUT.resolve():
        for old in out.glob("*.svg"):
            if old.name.startswith(PREFIXES) and old.stem not in written:
                old.unlink()
    print(f"make_chests: {len(written)} pictures written to {out}")


if __name__ == "__main__":
    main()
