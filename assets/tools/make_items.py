#!/usr/bin/env python3
"""Writes the gear's pictures as SVG into assets/sprites/: a card icon per item (Icon_<id>) and,
for what the player wears, one layer of the dressed figure (Wear_<id>) drawn over its body
(Figure_Body). Every layer has the figure's canvas, so the menu stacks them without offsets.

    assets/tools/make_items.py                  # the catalogue plus the standard range
    assets/tools/make_items.py --items F.json   # another catalogue (a draft, a scratch copy)
    assets/tools/make_items.py --ids Shirt_3 Hat_7 --out /tmp/x

By default the pictures cover every item of content/items.json and, beyond it, the standard
range (Shirt_0..Shirt_40, ... Water_0..3, Character_0..5), so a catalogue that grows within it
already has its art; the default run also deletes Icon_/Wear_ files it no longer writes. An
item's colours come from a hash of its id (a colour word of its title wins, and a starter item,
number 0, is white), its rarity and league from the catalogue (or, outside it, from its
number): rare gear gets trim and stripes, epic gear gold accents and a glow, and a higher league
adds a sheen, a pattern and a badge. The icon and the wear layer of an item take the same
colours, so what the card shows is what the figure wears. The output is deterministic.
"""
import argparse
import hashlib
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import make_sprites  # noqa: E402  (the avatars' skins and hair styles)

ROOT = pathlib.Path(__file__).resolve().parents[2]
OUT = ROOT / "assets" / "sprites"
FONT = make_sprites.FONT

SHIRT, SHORTS, SNEAKERS, HAT, ACCESSORY, WATER, CHARACTER = 1, 2, 3, 4, 5, 6, 7
TYPE_BY_PREFIX = {"Shirt": SHIRT, "Shorts": SHORTS, "Sneakers": SNEAKERS, "Hat": HAT,
                  "Accessory": ACCESSORY, "Water": WATER, "Character": CHARACTER}
WORN = (SHIRT, SHORTS, SNEAKERS, HAT, ACCESSORY)
STANDARD_RANGE = {"Shirt": 41, "Shorts": 41, "Sneakers": 41, "Hat": 41, "Accessory": 41,
                  "Water": 4, "Character": 6}

ICON_SIZE = 256          # pixels; drawn in a 128 unit box like the other card pictures
FIGURE_W, FIGURE_H = 250, 500  # pixels; below the size the build bakes compressed
GOLD, GOLD_DARK, GOLD_LIGHT = "#ffc93c", "#c98a12", "#fff3b0"

# (main, second) pairs: team colours that read well on the dark cards.
TEAMS = [
    ("#d8321e", "#ffffff"), ("#2a8ad8", "#ffffff"), ("#3d9a4a", "#ffd23a"),
    ("#6a2fb8", "#ffcd3a"), ("#ff9e1a", "#1f2740"), ("#1f2740", "#ff9e1a"),
    ("#14a3a3", "#ffffff"), ("#ff5e7a", "#ffffff"), ("#ffd23a", "#1f2740"),
    ("#2d2d2d", "#e03a3a"), ("#0f3d8c", "#ff5e3a"), ("#7a1f2f", "#ffc93c"),
    ("#27e0c5", "#1f2740"), ("#b18cff", "#ffffff"), ("#8a93a6", "#1f2740"),
    ("#3fb6ff", "#1f2740"), ("#9be15d", "#1f2740"), ("#ff7b4a", "#ffffff"),
]
COLOUR_WORDS = {
    "WHITE": ("#f4f6fa", "#2a8ad8"), "RED": ("#d8321e", "#ffffff"),
    "BLUE": ("#2a8ad8", "#ffffff"), "GREEN": ("#3d9a4a", "#ffffff"),
    "BLACK": ("#2d2d2d", "#ff9e1a"), "YELLOW": ("#ffd23a", "#1f2740"),
    "ORANGE": ("#ff9e1a", "#1f2740"), "PURPLE": ("#6a2fb8", "#ffcd3a"),
    "PINK": ("#ff5e7a", "#ffffff"), "GOLD": (GOLD, "#7a4a00"),
    "GREY": ("#8a93a6", "#1f2740"), "GRAY": ("#8a93a6", "#1f2740"),
    "TEAL": ("#14a3a3", "#ffffff"), "NAVY": ("#1f2740", "#ff9e1a"),
}
STARTER = ("#f4f6fa", "#2a8ad8")


# ---------------------------------------------------------------- colours

def rgb(hex_colour):
    h = hex_colour.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def mix(a, b, t):
    """`a` moved a fraction `t` of the way to `b`."""
    ca, cb = rgb(a), rgb(b)
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(ca, cb))


def luminance(c):
    r, g, b = rgb(c)
    return (0.299 * r + 0.587 * g + 0.114 * b) / 255


def ink_on(c):
    return "#1f2740" if luminance(c) > 0.62 else "#ffffff"


class Item:
    """What the pictures need to know of one item."""

    def __init__(self, item_id, item_type, rarity, league, title):
        self.id, self.type, self.rarity, self.league, self.title = (
            item_id, item_type, rarity, league, title)
        self.digest = hashlib.sha256(item_id.encode()).digest()
        self.number = number_of(item_id)
        main, second = self._colours()
        self.main, self.second = main, second
        self.dark = mix(main, "#000000", 0.35)
        self.light = mix(main, "#ffffff", 0.45)
        self.ink = ink_on(main)
        # Epic gear trims in gold; rare in its second colour; common keeps to a darker shade.
        self.trim = GOLD if rarity >= 2 else (second if rarity == 1 else self.dark)

    def _colours(self):
        words = self.title.upper().replace("-", " ").split()
        for word in words:
            if word in COLOUR_WORDS:
                return COLOUR_WORDS[word]
        if self.number == 0 and self.type in (SHIRT, SHORTS, SNEAKERS):
            return STARTER
        return TEAMS[self.digest[0] % len(TEAMS)]

    def pick(self, n, byte=1):
        """A style choice of `n`, the same for the icon and the wear layer."""
        return self.digest[byte] % n

    @property
    def epic(self):
        return self.rarity >= 2

    @property
    def rare(self):
        return self.rarity >= 1


def number_of(item_id):
    tail = item_id.rsplit("_", 1)[-1]
    return int(tail) if tail.isdigit() else -1


def type_of(item_id):
    return TYPE_BY_PREFIX.get(item_id.rsplit("_", 1)[0])


def derived_item(item_id):
    """An id outside the catalogue: its rarity and league follow its number."""
    n = max(number_of(item_id), 0)
    rarity = 0 if n % 5 < 3 else (1 if n % 5 == 3 else 2)
    if n == 0:
        rarity = 0
    return Item(item_id, type_of(item_id), rarity, min(12, 1 + n * 12 // 41), "")


def catalogue_item(row):
    try:
        item_type = int(row.get("type", -1))
    except (TypeError, ValueError):
        item_type = -1
    if item_type not in TYPE_BY_PREFIX.values():
        item_type = type_of(str(row.get("id", ""))) or item_type

    def number(key, low, high, fallback):
        try:
            return min(high, max(low, int(row.get(key, fallback))))
        except (TypeError, ValueError):
            return fallback

    return Item(str(row["id"]), item_type, number("rarity", 0, 2, 0), number("league", 1, 12, 1),
                str(row.get("title", "")))


# ---------------------------------------------------------------- svg pieces

def svg(width, height, view_w, view_h, body):
    return (f"<svg xmlns='http://www.w3.org/2000/svg' width='{width}' height='{height}' "
            f"viewBox='0 0 {view_w} {view_h}'>\n{body}\n</svg>\n")


def sparkle(x, y, r, colour="#ffffff"):
    k = r * 0.28
    return (f"<path d='M{x},{y - r} L{x + k},{y - k} L{x + r},{y} L{x + k},{y + k} L{x},{y + r} "
            f"L{x - k},{y + k} L{x - r},{y} L{x - k},{y - k} Z' fill='{colour}'/>")


def star(x, y, r, colour):
    import math
    pts = []
    for i in range(10):
        rr = r if i % 2 == 0 else r * 0.45
        a = -math.pi / 2 + i * math.pi / 5
        pts.append(f"{x + rr * math.cos(a):.1f},{y + rr * math.sin(a):.1f}")
    return f"<polygon points='{' '.join(pts)}' fill='{colour}'/>"


def glow(item):
    """The halo behind an epic item's icon."""
    if not item.epic:
        return ""
    return (f"<defs><radialGradient id='glow' cx='0.5' cy='0.5' r='0.5'>"
            f"<stop offset='0' stop-color='{GOLD}' stop-opacity='0.85'/>"
            f"<stop offset='0.55' stop-color='{item.main}' stop-opacity='0.35'/>"
            f"<stop offset='1' stop-color='{item.main}' stop-opacity='0'/></radialGradient></defs>"
            f"<circle cx='64' cy='64' r='64' fill='url(#glow)'/>")


def sparkles(item):
    if not item.epic:
        return ""
    return sparkle(108, 18, 10) + sparkle(18, 102, 7, GOLD_LIGHT) + sparkle(112, 104, 5)


def dressed(item, silhouette, details):
    """An icon's shape with its drop shadow, the league's sheen and pattern, and the rarity's
    extras; `silhouette` is the outline path data the shadow and the overlays follow."""
    out = [glow(item),
           f"<path d='{silhouette}' fill='#000' opacity='0.35' transform='translate(0 6)'/>",
           f"<defs><clipPath id='shape'><path d='{silhouette}'/></clipPath>"
           f"<linearGradient id='sheen' x1='0' y1='0' x2='1' y2='1'>"
           f"<stop offset='0' stop-color='#fff' stop-opacity='0.45'/>"
           f"<stop offset='0.5' stop-color='#fff' stop-opacity='0'/>"
           f"<stop offset='1' stop-color='#000' stop-opacity='0.25'/></linearGradient></defs>",
           details]
    if item.league >= 7 and item.type in (SHIRT, SHORTS, HAT):
        out.append(f"<g clip-path='url(#shape)' stroke='{item.second}' stroke-opacity='0.35' "
                   f"stroke-width='3'>" + "".join(
                       f"<line x1='{x}' y1='0' x2='{x - 30}' y2='128'/>" for x in range(0, 170, 14))
                   + "</g>")
    if item.league >= 4:
        out.append("<rect width='128' height='128' fill='url(#sheen)' clip-path='url(#shape)'/>")
    if luminance(item.main) < 0.3:  # a dark piece would sink into the dark card without a rim
        out.append(f"<path d='{silhouette}' fill='none' stroke='#ffffff' stroke-opacity='0.45' "
                   f"stroke-width='2.5' stroke-linejoin='round'/>")
    out.append(sparkles(item))
    return "".join(out)


def lens_colour(item):
    """Tinted glass: dark, with a hint of the item's second colour on better pieces."""
    return mix(item.second if item.rare else item.main, "#141a2c", 0.6)


def ball_emblem(x, y, r):
    return (f"<circle cx='{x}' cy='{y}' r='{r}' fill='{make_sprites.ORANGE}' stroke='#2a1608' "
            f"stroke-width='{r / 6:.1f}'/>"
            f"<path d='M{x - r},{y} H{x + r} M{x},{y - r} V{y + r}' stroke='#2a1608' "
            f"stroke-width='{r / 7:.1f}'/>")


def badge(item, x, y, r=10):
    """A star badge for the top leagues."""
    if item.league < 10:
        return ""
    return (f"<circle cx='{x}' cy='{y}' r='{r}' fill='{GOLD if item.epic else item.second}' "
            f"stroke='{item.dark}' stroke-width='2'/>" + star(x, y, r * 0.7, item.dark))


# ---------------------------------------------------------------- icons

def icon_shirt(item):
    tee = item.pick(3) == 2
    if tee:
        outline = ("M44,12 C50,26 78,26 84,12 L108,20 L124,46 L104,58 L102,116 Q64,122 26,116 "
                   "L24,58 L4,46 L20,20 Z")
        trims = (f"<path d='M44,12 C50,26 78,26 84,12' stroke='{item.trim}' stroke-width='6' "
                 f"fill='none'/>")
        if item.rare:
            trims += (f"<path d='M124,46 L104,58 M4,46 L24,58' stroke='{item.trim}' "
                      f"stroke-width='6'/>")
    else:
        outline = ("M36,12 H46 C50,30 78,30 82,12 H92 C92,32 100,42 108,46 L106,116 Q64,122 22,116 "
                   "L20,46 C28,42 36,32 36,12 Z")
        trims = (f"<path d='M46,12 C50,30 78,30 82,12 M92,12 C92,32 100,42 108,46 "
                 f"M36,12 C36,32 28,42 20,46' stroke='{item.trim}' stroke-width='6' fill='none'/>")
    stripes = ""
    if item.rare:
        stripes = (f"<path d='M30,60 V114 M98,60 V114' stroke='{item.trim}' stroke-width='7' "
                   f"stroke-linecap='round'/>")
    number = item.number if item.number >= 0 else 0
    size = 40 if number < 10 else 34
    outline_number = (f" stroke='{GOLD_DARK if item.epic else item.dark}' stroke-width='2'"
                      if item.rare else "")
    num_colour = GOLD if item.epic else (item.second if item.rare else item.ink)
    if luminance(num_colour) > 0.6 and luminance(item.main) > 0.6:
        num_colour = item.second
    details = (f"<path d='{outline}' fill='{item.main}'/>{stripes}{trims}"
               f"<text x='64' y='{88 if not tee else 92}' text-anchor='middle' font-size='{size}' "
               f"{FONT} fill='{num_colour}'{outline_number}>{number}</text>"
               + badge(item, 64, 44 if not tee else 40, 8))
    return dressed(item, outline, details)


def icon_shorts(item):
    outline = "M22,18 H106 L116,104 Q96,110 74,104 L64,58 L54,104 Q32,110 12,104 Z"
    band = f"<path d='M22,18 H106 L107,32 H21 Z' fill='{GOLD if item.epic else item.dark}'/>"
    strings = ("<path d='M60,32 Q58,44 54,50 M68,32 Q70,44 74,50' stroke='#ffffff' "
               "stroke-width='3' fill='none' stroke-linecap='round'/>")
    stripes = ""
    if item.rare:
        stripes = (f"<path d='M23,34 L15,102 M105,34 L113,102' stroke='{item.trim}' "
                   f"stroke-width='8'/>")
    hem = (f"<path d='M12,104 Q32,110 54,104 M74,104 Q96,110 116,104' stroke='{item.trim}' "
           f"stroke-width='5' fill='none'/>")
    details = (f"<path d='{outline}' fill='{item.main}'/>{stripes}{hem}{band}{strings}"
               + badge(item, 88, 50, 8))
    return dressed(item, outline, details)


def icon_sneakers(item):
    outline = ("M8,98 C8,80 20,72 38,70 L54,62 L60,28 Q62,20 70,20 H104 Q114,20 114,32 L116,98 "
               "Q120,98 120,106 Q120,114 110,114 H16 Q6,114 6,106 Q6,98 8,98 Z")
    sole_colour = GOLD if item.epic else ("#ffffff" if luminance(item.main) < 0.8 else item.second)
    sole = (f"<path d='M6,100 H120 V106 Q120,114 110,114 H16 Q6,114 6,106 Z' fill='{sole_colour}'/>"
            f"<path d='M6,110 H120' stroke='#000' stroke-opacity='0.15' stroke-width='3'/>")
    collar = f"<path d='M60,28 Q62,20 70,20 H104 Q114,20 114,32 Z' fill='{item.dark}'/>"
    laces = "".join(f"<line x1='{x}' y1='{y}' x2='{x + 16}' y2='{y + 4}' stroke='#ffffff' "
                    f"stroke-width='4' stroke-linecap='round'/>"
                    for x, y in [(52, 70), (56, 58), (60, 46), (63, 34)])
    swoosh_colour = item.trim if item.rare else item.second
    swoosh = (f"<path d='M34,92 C60,90 84,78 108,50 C96,74 78,90 50,98 Z' fill='{swoosh_colour}'/>")
    toe = f"<path d='M8,98 C8,84 18,76 32,74 Q30,88 34,98 Z' fill='{item.light}'/>"
    heel = ""
    if item.rare:
        heel = f"<rect x='104' y='40' width='12' height='52' rx='4' fill='{item.trim}'/>"
    details = (f"<path d='{outline}' fill='{item.main}'/>{toe}{collar}{swoosh}{heel}{laces}{sole}"
               + badge(item, 90, 34, 7))
    return dressed(item, outline, details)


def hat_kind(item):
    return "none" if item.number == 0 else ["cap", "cap", "beanie", "headband"][item.pick(4)]


def icon_hat(item):
    kind = hat_kind(item)
    if kind == "none":
        return ("<path d='M22,84 C22,44 44,28 68,28 C94,28 106,48 106,84 Z M100,80 Q126,82 124,94 "
                "Q110,98 92,90 Z' fill='none' stroke='#8a96b2' stroke-width='6' "
                "stroke-dasharray='10 7' stroke-linejoin='round'/>"
                "<line x1='22' y1='110' x2='110' y2='20' stroke='#ff5e5e' stroke-width='9' "
                "stroke-linecap='round'/>")
    if kind == "cap":
        outline = ("M14,90 C14,44 38,22 64,22 C94,22 108,48 108,78 Q128,80 126,96 Q110,104 90,98 "
                   "L92,90 Z")
        dome = "M14,90 C14,44 38,22 64,22 C94,22 108,48 108,90 Z"
        brim = (f"<path d='M84,80 Q128,80 126,96 Q110,104 84,96 Z' fill='{item.trim}'/>"
                f"<path d='M88,96 Q110,102 124,94' stroke='#000' stroke-opacity='0.2' "
                f"stroke-width='3' fill='none'/>")
        seams = (f"<path d='M64,24 C48,40 42,64 44,90 M64,24 C80,40 86,64 86,90' "
                 f"stroke='{item.dark}' stroke-width='3' fill='none'/>"
                 f"<circle cx='64' cy='23' r='5' fill='{item.dark}'/>")
        band = f"<path d='M14,90 H108 V82 H14 Z' fill='{item.dark}'/>"
        stripe = (f"<path d='M16,72 H107' stroke='{item.trim}' stroke-width='7'/>"
                  if item.rare else "")
        logo = (star(64, 56, 13, GOLD if item.epic else item.second) if item.league >= 4 else
                ball_emblem(64, 56, 11))
        details = (f"<path d='{dome}' fill='{item.main}'/>{stripe}{band}{seams}{logo}{brim}"
                   + badge(item, 34, 52, 7))
        return dressed(item, outline, details)
    if kind == "beanie":
        outline = "M22,100 V76 C22,40 42,26 64,26 C86,26 106,40 106,76 V100 Z"
        pom = (f"<circle cx='64' cy='20' r='14' fill='{item.trim if item.rare else item.second}'/>")
        cuff = (f"<rect x='18' y='74' width='92' height='30' rx='8' fill='{item.dark}'/>" +
                "".join(f"<line x1='{x}' y1='78' x2='{x}' y2='100' stroke='{item.main}' "
                        f"stroke-width='3' stroke-opacity='0.6'/>" for x in range(26, 106, 8)))
        stripe = (f"<path d='M24,58 H104' stroke='{item.trim}' stroke-width='8'/>"
                  if item.rare else "")
        details = (f"{pom}<path d='{outline}' fill='{item.main}'/>{stripe}{cuff}"
                   + badge(item, 64, 48, 8))
        return dressed(item, outline + " M50,20 A14,14 0 1 0 78,20 A14,14 0 1 0 50,20 Z", details)
    # a headband seen from the front, a ring around a head that is not there
    outline = ("M10,64 C10,40 118,40 118,64 V84 C118,108 10,108 10,84 Z")
    band = (f"<path d='{outline}' fill='{item.main}'/>"
            f"<path d='M22,66 C22,50 106,50 106,66 V78 C106,94 22,94 22,78 Z' fill='#000' "
            f"opacity='0.0'/>")
    inner = (f"<ellipse cx='64' cy='62' rx='46' ry='12' fill='{item.dark}'/>")
    stripes = ""
    if item.rare:
        stripes = (f"<path d='M12,70 C30,86 98,86 116,70' stroke='{item.trim}' stroke-width='6' "
                   f"fill='none'/>")
    logo = star(64, 84, 10, GOLD if item.epic else item.second)
    details = f"{band}{inner}{stripes}{logo}" + badge(item, 100, 82, 7)
    return dressed(item, outline, details)


def accessory_kind(item):
    return ["wristband", "headphones", "glasses", "chain"][item.pick(4)]


def icon_accessory(item):
    kind = accessory_kind(item)
    if kind == "wristband":
        # a tall terry band, narrower than the headband's ring
        outline = "M30,34 C30,20 98,20 98,34 V92 C98,106 30,106 30,92 Z"
        inner = f"<ellipse cx='64' cy='34' rx='30' ry='9' fill='{item.dark}'/>"
        ribs = "".join(f"<path d='M{x},{45 + abs(x - 64) // 6} V{101 - abs(x - 64) // 6}' "
                       f"stroke='{item.dark}' stroke-opacity='0.35' stroke-width='3'/>"
                       for x in range(38, 96, 8))
        rings = (f"<path d='M30,50 C42,62 86,62 98,50 M30,78 C42,90 86,90 98,78' "
                 f"stroke='{item.trim}' stroke-width='6' fill='none'/>" if item.rare else "")
        logo = star(64, 70, 11, GOLD if item.epic else item.second)
        details = f"<path d='{outline}' fill='{item.main}'/>{ribs}{inner}{rings}{logo}"
        return dressed(item, outline, details)
    if kind == "headphones":
        outline = ("M14,80 V64 C14,28 40,12 64,12 C88,12 114,28 114,64 V80 H124 V112 H96 V74 H104 "
                   "V64 C104,38 86,24 64,24 C42,24 24,38 24,64 V74 H32 V112 H4 V80 Z")
        band = (f"<path d='M18,76 V64 C18,32 42,18 64,18 C86,18 110,32 110,76' "
                f"stroke='{item.dark}' stroke-width='10' fill='none'/>")
        cups = "".join(f"<rect x='{x}' y='70' width='30' height='44' rx='12' fill='{item.main}'/>"
                       f"<rect x='{x + 6}' y='78' width='18' height='28' rx='8' "
                       f"fill='{item.trim if item.rare else item.second}'/>" for x in (2, 96))
        details = band + cups
        return dressed(item, outline, details)
    if kind == "glasses":
        outline = ("M6,46 H122 V56 Q120,90 90,90 Q72,90 68,62 H60 Q56,90 38,90 Q8,90 6,56 Z")
        frame = f"<path d='{outline}' fill='{GOLD if item.epic else item.main}'/>"
        lenses = "".join(f"<path d='M{x},54 H{x + 44} Q{x + 42},82 {x + 22},82 Q{x + 2},82 {x},54 Z' "
                         f"fill='{lens_colour(item)}'/>"
                         f"<path d='M{x + 8},58 L{x + 18},58 L{x + 10},72 Z' fill='#ffffff' "
                         f"opacity='0.6'/>" for x in (14, 70))
        details = frame + lenses
        return dressed(item, outline, details)
    # a chain with a ball pendant
    colour = GOLD if item.epic or item.pick(2, 2) else "#d7dde8"
    shade = mix(colour, "#000000", 0.35)
    links = "".join(f"<ellipse cx='{64 + 46 * c:.1f}' cy='{18 + 60 * s:.1f}' rx='6' ry='4' "
                    f"fill='none' stroke='{colour}' stroke-width='3.5' "
                    f"transform='rotate({a} {64 + 46 * c:.1f} {18 + 60 * s:.1f})'/>"
                    for c, s, a in chain_points())
    pendant = (f"<circle cx='64' cy='94' r='20' fill='{item.main}' stroke='{colour}' "
               f"stroke-width='5'/>"
               f"<path d='M44,94 H84 M64,74 V114 M50,80 C58,88 58,100 50,108 M78,80 C70,88 70,100 "
               f"78,108' stroke='{shade}' stroke-width='2.5' fill='none'/>")
    outline = "M14,14 H114 L90,80 A26,26 0 1 1 38,80 Z"
    return (glow(item) + f"<g opacity='0.35' transform='translate(0 5)'>{links.replace(colour, '#000')}"
            f"<circle cx='64' cy='94' r='22' fill='#000'/></g>" + links + pendant +
            (star(64, 94, 8, GOLD) if item.rare else "") + sparkles(item))


def chain_points():
    import math
    pts = []
    for i in range(15):
        t = math.pi * (0.04 + 0.92 * i / 14)  # a U, open at the top
        c, s = -math.cos(t), math.sin(t)
        pts.append((c, s, round(math.degrees(math.atan2(60 * math.cos(t), 46 * math.sin(t))))))
    return pts


def icon_water(item):
    outline = ("M48,20 H80 V34 C92,40 96,48 96,60 V110 C96,118 90,122 82,122 H46 C38,122 32,118 32,110 "
               "V60 C32,48 36,40 48,34 Z M52,4 H76 V20 H52 Z")
    liquid = item.main
    cap = f"<rect x='52' y='4' width='24' height='18' rx='4' fill='{item.trim if item.rare else item.dark}'/>"
    body = ("<path d='M48,20 H80 V34 C92,40 96,48 96,60 V110 C96,118 90,122 82,122 H46 C38,122 "
            "32,118 32,110 V60 C32,48 36,40 48,34 Z' fill='#dff4ff' fill-opacity='0.9'/>")
    fill = (f"<path d='M32,66 H96 V110 C96,118 90,122 82,122 H46 C38,122 32,118 32,110 Z' "
            f"fill='{liquid}'/>")
    label = (f"<rect x='32' y='74' width='64' height='28' fill='{item.second}'/>"
             f"<path d='M64,78 C58,86 56,90 56,93 A8,8 0 0 0 72,93 C72,90 70,86 64,78 Z' "
             f"fill='{liquid}'/>")
    gloss = "<rect x='40' y='44' width='8' height='60' rx='4' fill='#ffffff' fill-opacity='0.6'/>"
    details = cap + body + fill + label + gloss + badge(item, 84, 50, 7)
    return dressed(item, outline, details)


def icon_character(item):
    d = item.digest
    skin = make_sprites.pick(make_sprites.SKINS, d, 1)
    hair = make_sprites.pick(make_sprites.HAIRS, d, 2)
    long_hair = item.pick(2, 4) == 1
    behind, front = (make_sprites.hair_long(hair, d) if long_hair
                     else ("", make_sprites.hair_short(hair, d)))
    number = item.number if item.number >= 0 else 0
    shoulders = "M24,228 C24,176 70,162 114,162 C158,162 204,176 204,228 Z"
    bust = f"""
{behind}
<path d='{shoulders}' fill='{item.main}'/>
<path d='M86,164 C92,190 136,190 142,164' stroke='{item.trim}' stroke-width='8' fill='none'/>
<text x='114' y='218' text-anchor='middle' font-size='34' {FONT} fill='{item.ink if not item.epic else GOLD}'>{number}</text>
<rect x='100' y='138' width='28' height='30' fill='{skin}'/>
<ellipse cx='66' cy='114' rx='10' ry='14' fill='{skin}'/>
<ellipse cx='162' cy='114' rx='10' ry='14' fill='{skin}'/>
<ellipse cx='114' cy='108' rx='48' ry='54' fill='{skin}'/>
<circle cx='96' cy='112' r='6' fill='#1f1a18'/><circle cx='132' cy='112' r='6' fill='#1f1a18'/>
<circle cx='98' cy='110' r='2' fill='#fff'/><circle cx='134' cy='110' r='2' fill='#fff'/>
<path d='M88,98 L104,96 M124,96 L140,98' stroke='{hair}' stroke-width='5' stroke-linecap='round'/>
<ellipse cx='84' cy='128' rx='9' ry='5' fill='#ff7b7b' opacity='0.35'/>
<ellipse cx='144' cy='128' rx='9' ry='5' fill='#ff7b7b' opacity='0.35'/>
<path d='M98,132 Q114,148 130,132' stroke='#7a2a2a' stroke-width='5' fill='none' stroke-linecap='round'/>
{front}"""
    k = 128 / 228
    shadow = (f"<g transform='translate(0 5) scale({k:.5f})' opacity='0.35'>"
              f"<path d='{shoulders}' fill='#000'/><ellipse cx='114' cy='108' rx='52' ry='58' "
              f"fill='#000'/></g>")
    crown = ""
    if item.epic:
        crown = (f"<path d='M44,14 L52,30 L64,12 L76,30 L84,14 L82,36 H46 Z' fill='{GOLD}' "
                 f"stroke='{GOLD_DARK}' stroke-width='2'/>")
    return (glow(item) + shadow + f"<g transform='scale({k:.5f})'>{bust}</g>" + crown +
            sparkles(item))


def icon_fallback(item):
    """A gift box: gear of a kind the pictures do not know yet."""
    outline = "M16,44 H112 V120 H16 Z"
    details = (f"<path d='{outline}' fill='{item.main}'/>"
               f"<rect x='10' y='34' width='108' height='24' rx='4' fill='{item.dark}'/>"
               f"<rect x='56' y='34' width='16' height='86' fill='{item.second}'/>"
               f"<path d='M64,34 C44,8 24,22 40,34 Z M64,34 C84,8 104,22 88,34 Z' "
               f"fill='{item.second}'/>")
    return dressed(item, outline, details)


ICONS = {SHIRT: icon_shirt, SHORTS: icon_shorts, SNEAKERS: icon_sneakers, HAT: icon_hat,
         ACCESSORY: icon_accessory, WATER: icon_water, CHARACTER: icon_character}


def icon(item):
    return svg(ICON_SIZE, ICON_SIZE, 128, 128, ICONS.get(item.type, icon_fallback)(item))


# ---------------------------------------------------------------- the figure
# Drawn in a 500 x 1000 box: the head about y 58..242, shoulders at 275, the waist near 510,
# knees at 700, the soles at 962; the figure faces the viewer, arms hanging beside the body.

SKIN, SKIN_SHADE, HAIR = "#c68642", "#a86b32", "#2a1a10"
ARM_L = "M168,292 C150,360 138,450 132,540"
ARM_R = "M332,292 C350,360 362,450 368,540"


def figure_body():
    legs = "".join(
        f"<path d='M{x0},620 H{x0 + 56} L{x0 + 50},910 H{x0 + 6} Z' fill='{SKIN}'/>"
        for x0 in (182, 262))
    feet = "".join(f"<ellipse cx='{x}' cy='922' rx='30' ry='14' fill='{SKIN_SHADE}'/>"
                   for x in (210, 290))
    arms = "".join(f"<path d='{a}' stroke='{SKIN}' stroke-width='50' stroke-linecap='round' "
                   f"fill='none'/>" for a in (ARM_L, ARM_R))
    hands = ("<circle cx='130' cy='562' r='27' fill='" + SKIN + "'/>"
             "<circle cx='370' cy='562' r='27' fill='" + SKIN + "'/>")
    # What shows where nothing is worn: a grey vest and briefs, never a bare body.
    torso = (f"<path d='M172,276 Q250,262 328,276 L340,520 H160 Z' fill='{SKIN}'/>"
             "<path d='M186,280 H208 C214,320 286,320 292,280 H314 L330,520 H170 Z' "
             "fill='#c9cfdb'/>"
             "<path d='M166,500 H334 L338,620 H162 Z' fill='#9aa3b5'/>")
    neck = f"<rect x='226' y='214' width='48' height='74' rx='10' fill='{SKIN_SHADE}'/>"
    head = f"""
<ellipse cx='168' cy='160' rx='15' ry='22' fill='{SKIN}'/>
<ellipse cx='332' cy='160' rx='15' ry='22' fill='{SKIN}'/>
<ellipse cx='250' cy='150' rx='84' ry='94' fill='{SKIN}'/>
<path d='M166,146 C158,52 342,52 334,146 C318,104 182,104 166,146 Z' fill='{HAIR}'/>
<circle cx='218' cy='160' r='10' fill='#1f1a18'/><circle cx='282' cy='160' r='10' fill='#1f1a18'/>
<circle cx='221' cy='157' r='3.5' fill='#fff'/><circle cx='285' cy='157' r='3.5' fill='#fff'/>
<path d='M200,134 L232,130 M268,130 L300,134' stroke='{HAIR}' stroke-width='8' stroke-linecap='round'/>
<ellipse cx='196' cy='192' rx='15' ry='8' fill='#ff7b7b' opacity='0.35'/>
<ellipse cx='304' cy='192' rx='15' ry='8' fill='#ff7b7b' opacity='0.35'/>
<path d='M220,200 Q250,228 280,200' stroke='#7a2a2a' stroke-width='8' fill='none' stroke-linecap='round'/>"""
    return legs + feet + arms + hands + torso + neck + head


def wear_shirt(item):
    tee = item.pick(3) == 2
    body = "M150,330 C168,322 182,304 184,274 H212 C220,318 280,318 288,274 H316 C318,304 332,322 350,330 L354,566 Q250,584 146,566 Z"
    out = []
    if tee:
        for sign in (-1, 1):
            def x(v):
                return 250 + sign * (v - 250)
            out.append(f"<path d='M{x(214)},272 L{x(160)},282 Q{x(132)},300 {x(122)},392 "
                       f"L{x(180)},402 L{x(196)},330 Z' fill='{item.main}'/>")
            out.append(f"<path d='M{x(122)},392 L{x(180)},402' stroke='{item.trim}' "
                       f"stroke-width='10'/>")
        body = ("M150,330 C160,300 170,282 214,272 C224,312 276,312 286,272 C330,282 340,300 350,330 "
                "L354,566 Q250,584 146,566 Z")
    out.append(f"<path d='{body}' fill='{item.main}'/>")
    neck = ("M212,274 C220,318 280,318 288,274" if not tee else "M214,272 C224,312 276,312 286,272")
    out.append(f"<path d='{neck}' stroke='{item.trim}' stroke-width='10' fill='none'/>")
    if not tee:
        out.append(f"<path d='M184,274 C182,304 168,322 150,330 M316,274 C318,304 332,322 350,330' "
                   f"stroke='{item.trim}' stroke-width='10' fill='none'/>")
    if item.rare:
        out.append(f"<path d='M164,350 V566 M336,350 V566' stroke='{item.trim}' stroke-width='14'/>")
    if item.league >= 7:
        out.append(f"<defs><clipPath id='shirt'><path d='{body}'/></clipPath></defs>"
                   f"<g clip-path='url(#shirt)' stroke='{item.second}' stroke-opacity='0.3' "
                   f"stroke-width='6'>" + "".join(
                       f"<line x1='{x}' y1='250' x2='{x - 110}' y2='600'/>"
                       for x in range(140, 480, 28)) + "</g>")
    number = item.number if item.number >= 0 else 0
    num_colour = GOLD if item.epic else (item.second if item.rare else item.ink)
    if luminance(num_colour) > 0.6 and luminance(item.main) > 0.6:
        num_colour = item.second
    stroke = (f" stroke='{GOLD_DARK if item.epic else item.dark}' stroke-width='4'"
              if item.rare else "")
    out.append(f"<text x='250' y='{480}' text-anchor='middle' font-size='{110 if number < 10 else 92}' "
               f"{FONT} fill='{num_colour}'{stroke}>{number}</text>")
    if item.league >= 10:
        out.append(f"<circle cx='250' cy='356' r='16' fill='{GOLD if item.epic else item.second}'/>"
                   + star(250, 356, 11, item.dark))
    out.append(f"<path d='M146,560 Q250,578 354,560' stroke='{item.trim}' stroke-width='8' "
               f"fill='none'/>")
    return "".join(out)


def wear_shorts(item):
    outline = "M160,496 H340 L356,700 Q312,712 266,700 L250,600 L234,700 Q188,712 144,700 Z"
    out = [f"<path d='{outline}' fill='{item.main}'/>"]
    if item.rare:
        out.append(f"<path d='M161,520 L147,696 M339,520 L353,696' stroke='{item.trim}' "
                   f"stroke-width='16'/>")
    if item.league >= 7:
        out.append(f"<defs><clipPath id='shorts'><path d='{outline}'/></clipPath></defs>"
                   f"<g clip-path='url(#shorts)' stroke='{item.second}' stroke-opacity='0.3' "
                   f"stroke-width='6'>" + "".join(
                       f"<line x1='{x}' y1='480' x2='{x - 90}' y2='720'/>"
                       for x in range(150, 460, 28)) + "</g>")
    out.append(f"<path d='M144,700 Q188,712 234,700 M266,700 Q312,712 356,700' "
               f"stroke='{item.trim}' stroke-width='10' fill='none'/>")
    out.append(f"<path d='M160,496 H340 L342,526 H158 Z' fill='{GOLD if item.epic else item.dark}'/>")
    if item.league >= 10:
        out.append(f"<circle cx='306' cy='566' r='14' fill='{GOLD if item.epic else item.second}'/>"
                   + star(306, 566, 10, item.dark))
    return "".join(out)


def wear_sneakers(item):
    out = []
    sock = "#ffffff" if not item.rare else item.second
    sole_colour = GOLD if item.epic else ("#ffffff" if luminance(item.main) < 0.8 else item.second)
    swoosh_colour = item.trim if item.rare else item.second
    for cx, sign in ((210, -1), (290, 1)):
        out.append(f"<rect x='{cx - 26}' y='828' width='52' height='66' rx='6' fill='{sock}'/>")
        out.append(f"<path d='M{cx - 26},844 H{cx + 26}' stroke='{item.main}' stroke-width='7'/>")
        toe = cx + 8 * sign  # the feet turn out a little
        out.append(f"<path d='M{cx - 36},900 Q{cx - 38},864 {cx},862 Q{cx + 38},864 {cx + 36},900 "
                   f"L{toe + 46},944 H{toe - 46} Z' fill='{item.main}'/>")
        out.append(f"<path d='M{cx - 30},890 Q{cx},874 {cx + 30},890' stroke='{item.dark}' "
                   f"stroke-width='6' fill='none'/>")
        out.append(f"<path d='M{cx + 18 * sign},892 Q{cx + 32 * sign},914 {toe + 40 * sign},934' "
                   f"stroke='{swoosh_colour}' stroke-width='10' fill='none' stroke-linecap='round'/>")
        out.append("".join(f"<line x1='{cx - 12}' y1='{y}' x2='{cx + 12}' y2='{y}' stroke='#ffffff' "
                           f"stroke-width='5' stroke-linecap='round'/>" for y in (898, 910, 922)))
        out.append(f"<rect x='{toe - 50}' y='936' width='100' height='26' rx='12' "
                   f"fill='{sole_colour}'/>")
    return "".join(out)


def wear_hat(item):
    kind = hat_kind(item)
    if kind == "none":
        return None
    if kind == "cap":
        stripe = (f"<path d='M166,112 Q250,96 334,112' stroke='{item.trim}' stroke-width='12' "
                  f"fill='none'/>" if item.rare else "")
        logo = (star(250, 84, 22, GOLD if item.epic else item.second) if item.league >= 4 else
                ball_emblem(250, 84, 18))
        return (f"<path d='M162,132 C158,36 342,36 338,132 Z' fill='{item.main}'/>{stripe}"
                f"<path d='M250,46 C226,70 222,104 224,130 M250,46 C274,70 278,104 276,130' "
                f"stroke='{item.dark}' stroke-width='4' fill='none'/>"
                f"<circle cx='250' cy='45' r='8' fill='{item.dark}'/>{logo}"
                f"<path d='M150,128 Q250,108 350,128 Q356,150 250,152 Q144,150 150,128 Z' "
                f"fill='{item.trim}'/>"
                f"<path d='M156,136 Q250,120 344,136' stroke='#000' stroke-opacity='0.2' "
                f"stroke-width='5' fill='none'/>")
    if kind == "beanie":
        stripe = (f"<path d='M166,100 H334' stroke='{item.trim}' stroke-width='14'/>"
                  if item.rare else "")
        ribs = "".join(f"<line x1='{x}' y1='118' x2='{x}' y2='148' stroke='{item.main}' "
                       f"stroke-width='4' stroke-opacity='0.6'/>" for x in range(170, 334, 12))
        return (f"<circle cx='250' cy='42' r='24' fill='{item.trim if item.rare else item.second}'/>"
                f"<path d='M164,140 C160,40 340,40 336,140 Z' fill='{item.main}'/>{stripe}"
                f"<rect x='158' y='112' width='184' height='40' rx='12' fill='{item.dark}'/>{ribs}")
    stripe = (f"<path d='M168,124 Q250,108 332,124' stroke='{item.trim}' stroke-width='6' "
              f"fill='none'/>" if item.rare else "")
    return (f"<path d='M166,112 Q250,88 334,112 L336,140 Q250,116 164,140 Z' fill='{item.main}'/>"
            f"{stripe}" + star(250, 114, 12, GOLD if item.epic else item.second))


def wear_accessory(item):
    kind = accessory_kind(item)
    if kind == "wristband":
        colour = item.main
        return "".join(
            f"<rect x='{x - 28}' y='506' width='56' height='34' rx='9' fill='{colour}'/>"
            + (f"<path d='M{x - 28},523 H{x + 28}' stroke='{item.trim}' stroke-width='6'/>"
               if item.rare else "")
            for x in (133, 367))
    if kind == "headphones":
        pad = item.trim if item.rare else item.second
        return (f"<path d='M204,262 Q250,318 296,262' stroke='{item.dark}' stroke-width='12' "
                f"fill='none'/>" +
                "".join(f"<rect x='{x}' y='238' width='36' height='54' rx='14' fill='{item.main}'/>"
                        f"<rect x='{x + 8}' y='248' width='20' height='34' rx='8' fill='{pad}'/>"
                        for x in (178, 286)))
    if kind == "glasses":
        frame = GOLD if item.epic else item.main
        lens = lens_colour(item)
        return (f"<path d='M176,140 H324' stroke='{frame}' stroke-width='10' stroke-linecap='round'/>"
                + "".join(f"<path d='M{x},140 H{x + 56} Q{x + 54},182 {x + 28},182 Q{x + 2},182 "
                          f"{x},140 Z' fill='{lens}' stroke='{frame}' stroke-width='6'/>"
                          f"<path d='M{x + 10},148 L{x + 22},148 L{x + 12},164 Z' fill='#ffffff' "
                          f"opacity='0.6'/>" for x in (190, 254)))
    colour = GOLD if item.epic or item.pick(2, 2) else "#d7dde8"
    return (f"<path d='M206,282 Q250,380 294,282' stroke='{colour}' stroke-width='7' fill='none' "
            f"stroke-dasharray='9 4'/>"
            f"<circle cx='250' cy='350' r='20' fill='{item.main}' stroke='{colour}' "
            f"stroke-width='6'/>"
            f"<path d='M230,350 H270 M250,330 V370' stroke='{mix(colour, '#000000', 0.35)}' "
            f"stroke-width='3'/>")


WEARS = {SHIRT: wear_shirt, SHORTS: wear_shorts, SNEAKERS: wear_sneakers, HAT: wear_hat,
         ACCESSORY: wear_accessory}


def figure_layer(body):
    return svg(FIGURE_W, FIGURE_H, 500, 1000, body)


# ---------------------------------------------------------------- driver

def standard_ids():
    return [f"{prefix}_{n}" for prefix, count in STANDARD_RANGE.items() for n in range(count)]


def load_catalogue(path):
    try:
        rows = json.loads(pathlib.Path(path).read_text())["items"]
    except (OSError, ValueError, KeyError, TypeError) as error:
        sys.exit(f"make_items: cannot read the items of {path}: {error}")
    items = {}
    for i, row in enumerate(rows):
        if not isinstance(row, dict) or not isinstance(row.get("id"), str):
            print(f"make_items: {path}: item {i} has no id, skipped", file=sys.stderr)
            continue
        items[row["id"]] = catalogue_item(row)
    return items


def gear(catalogue, ids):
    """The items to draw: balls and currencies have pictures of their own."""
    chosen = []
    for item_id in ids:
        item = catalogue.get(item_id) or derived_item(item_id)
        if item.type in (0, 8):
            continue
        chosen.append(item)
    return chosen


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--items", default=ROOT / "content" / "items.json",
                        help="the catalogue to read (default: content/items.json)")
    parser.add_argument("--ids", nargs="+", help="draw only these ids")
    parser.add_argument("--out", default=OUT, help="the folder to write (default: assets/sprites)")
    args = parser.parse_args()
    out = pathlib.Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    catalogue = load_catalogue(args.items)
    ids = args.ids or list(dict.fromkeys(standard_ids() + list(catalogue)))
    written = set()

    def write(name, text):
        (out / f"{name}.svg").write_text(text)
        written.add(f"{name}.svg")

    write("Figure_Body", figure_layer(figure_body()))
    for item in gear(catalogue, ids):
        write(f"Icon_{item.id}", icon(item))
        if item.type in WEARS:
            layer = WEARS[item.type](item)
            if layer is not None:  # "no hat" leaves the figure as it is
                write(f"Wear_{item.id}", figure_layer(layer))
    if not args.ids:
        for old in list(out.glob("Icon_*.svg")) + list(out.glob("Wear_*.svg")):
            if old.name not in written:
                old.unlink()
    print(f"make_items: {len(written)} pictures written to {out}")


if __name__ == "__main__":
    main()
