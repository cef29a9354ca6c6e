#!/usr/bin/env python3
"""Writes the gear's pictures as SVG into assets/sprites/: a card icon per item (Icon_<id>) and,
for what the player wears, one layer of the dressed figure (Wear_<id>) drawn over its body
(Figure_Body). Every layer has the figure's canvas, so the menu stacks them without offsets.

    assets/tools/make_items.py                  # the catalogue plus the standard range
    assets/tools/make_items.py --items F.json   # another catalogue (a draft, a scratch copy)
    assets/tools/make_items.py --ids Shirt_3 Hat_7 --out /tmp/x

By default the pictures cover every item of content/items.json and, beyond it, the standard
range (Shirt_0..Shirt_40, ... Water_0..3, Character_0..5), so a catalogue that grows within it
already has its art; the default run also deletes Icon_/Wear_ files it no longer writes. What
is drawn follows the title (KIND_WORDS: a "WATCH" is a watch, a "VISOR" a visor; an id outside the
catalogue takes a kind of its type by hash). An item's colours come from a hash of its id (a
colour word of its title wins, a starter item, number 0, is white, and two items of one kind
never share a pair while another is free), its rarity and league from the catalogue (or,
outside it, from its number): rare gear gets trim and stripes, epic gear gold accents and a glow, and a higher league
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


# What an item is, read from its name: the first rule of its type whose word is in the title
# wins, so "ROYAL CROWN CAP" is a cap with a crown and "BLAZE BAND" a headband. An item without a
# title (the standard range beyond the catalogue) takes a kind of its type by its id's hash.
KIND_WORDS = {
    SHIRT: [("TANK", "tank"), ("JERSEY", "jersey"), ("TEE", "tee")],
    SHORTS: [("BAGGY", "baggy"), ("MESH", "mesh"), ("SHORTS", "shorts")],
    SNEAKERS: [("HIGH", "high"), ("HIGHS", "high"), ("LOW", "low"), ("SNEAKERS", "low"),
               ("RUNNERS", "runner"), ("KICKS", "kicks")],
    HAT: [("NO", "none"), ("BANDANA", "bandana"), ("SNAPBACK", "snapback"),
          ("BUCKET", "bucket"), ("VISOR", "visor"), ("BEANIE", "beanie"), ("CROWN", "crowncap"),
          ("CAP", "cap"), ("HEADBAND", "headband"), ("BAND", "headband")],
    ACCESSORY: [("WRISTBAND", "wristband"), ("SWEATBAND", "sweatband"), ("SLEEVE", "sleeve"),
                ("TAPE", "tape"), ("WATCH", "watch"), ("CHAIN", "chain"), ("KNEE", "kneepad"),
                ("ELBOW", "elbowpad"), ("GLOVE", "glove"), ("RING", "ring"), ("BAND", "band"),
                ("HEADPHONES", "headphones"), ("SUNGLASSES", "glasses"), ("GLASSES", "glasses")],
    WATER: [("ICED", "tea"), ("TEA", "tea"), ("ENERGY", "energy"), ("SPORTS", "sports"),
            ("WATER", "water")],
}
FALLBACK_KINDS = {
    SHIRT: ["jersey", "tee", "tank"], SHORTS: ["shorts", "baggy", "mesh"],
    SNEAKERS: ["high", "low", "runner", "kicks"],
    HAT: ["cap", "snapback", "beanie", "headband", "bucket", "visor", "bandana"],
    ACCESSORY: ["wristband", "sweatband", "watch", "chain", "headphones", "glasses", "sleeve",
                "glove", "kneepad", "elbowpad", "ring", "tape", "band"],
    WATER: ["water", "sports", "tea", "energy"],
}


def kind_of(item_type, title, number, digest):
    if item_type == HAT and number == 0:
        return "none"  # the starting hat is no hat
    words = title.upper().replace("-", " ").split()
    for word, kind in KIND_WORDS.get(item_type, []):
        if word in words:
            return kind
    kinds = FALLBACK_KINDS.get(item_type)
    return kinds[digest[1] % len(kinds)] if kinds else ""


class Item:
    """What the pictures need to know of one item."""

    def __init__(self, item_id, item_type, rarity, league, title):
        self.id, self.type, self.rarity, self.league, self.title = (
            item_id, item_type, rarity, league, title)
        self.digest = hashlib.sha256(item_id.encode()).digest()
        self.number = number_of(item_id)
        self.kind = kind_of(item_type, title, self.number, self.digest)
        self.team = self.digest[0] % len(TEAMS)
        self.set_colours(*self._colours())

    def set_colours(self, main, second):
        self.main, self.second = main, second
        self.dark = mix(main, "#000000", 0.35)
        self.light = mix(main, "#ffffff", 0.45)
        self.ink = ink_on(main)
        # Epic gear trims in gold; rare in its second colour; common keeps to a darker shade.
        self.trim = GOLD if self.rarity >= 2 else (second if self.rarity == 1 else self.dark)

    def named_colours(self):
        """The colours the title asks for, or None."""
        for word in self.title.upper().replace("-", " ").split():
            if word in COLOUR_WORDS:
                return COLOUR_WORDS[word]
        if self.number == 0 and self.type in (SHIRT, SHORTS, SNEAKERS):
            return STARTER
        return None

    def _colours(self):
        return self.named_colours() or TEAMS[self.team]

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
    kind = item.kind
    if kind == "tee":
        outline = ("M44,12 C50,26 78,26 84,12 L108,20 L124,46 L104,58 L102,116 Q64,122 26,116 "
                   "L24,58 L4,46 L20,20 Z")
        trims = (f"<path d='M44,12 C50,26 78,26 84,12' stroke='{item.trim}' stroke-width='6' "
                 f"fill='none'/>"
                 f"<path d='M124,46 L104,58 M4,46 L24,58' stroke='{item.trim}' stroke-width='6'/>")
        number_y = 92
    elif kind == "tank":
        # thin straps and a deep scoop, cut high under the arms
        outline = ("M38,8 H50 C52,40 76,40 78,8 H90 C90,36 98,50 108,56 L106,116 Q64,122 22,116 "
                   "L20,56 C30,50 38,36 38,8 Z")
        trims = (f"<path d='M50,8 C52,40 76,40 78,8 M90,8 C90,36 98,50 108,56 "
                 f"M38,8 C38,36 30,50 20,56' stroke='{item.trim}' stroke-width='5' fill='none'/>")
        number_y = 96
    else:  # a jersey: wide shoulders, sleeveless, a V at the neck
        outline = ("M34,12 H48 L64,36 L80,12 H94 C94,32 100,42 110,46 L106,116 Q64,122 22,116 "
                   "L18,46 C28,42 34,32 34,12 Z")
        trims = (f"<path d='M48,12 L64,36 L80,12 M94,12 C94,32 100,42 110,46 "
                 f"M34,12 C34,32 28,42 18,46' stroke='{item.trim}' stroke-width='6' fill='none' "
                 f"stroke-linejoin='round'/>")
        number_y = 90
    stripes = ""
    if item.rare:
        stripes = (f"<path d='M30,62 V114 M98,62 V114' stroke='{item.trim}' stroke-width='7' "
                   f"stroke-linecap='round'/>")
    number = item.number if item.number >= 0 else 0
    size = 40 if number < 10 else 34
    outline_number = (f" stroke='{GOLD_DARK if item.epic else item.dark}' stroke-width='2'"
                      if item.rare else "")
    num_colour = GOLD if item.epic else (item.second if item.rare else item.ink)
    if luminance(num_colour) > 0.6 and luminance(item.main) > 0.6:
        num_colour = item.second
    details = (f"<path d='{outline}' fill='{item.main}'/>{stripes}{trims}"
               f"<text x='64' y='{number_y}' text-anchor='middle' font-size='{size}' "
               f"{FONT} fill='{num_colour}'{outline_number}>{number}</text>"
               + badge(item, 64, number_y - 46, 8))
    return dressed(item, outline, details)


def icon_shorts(item):
    long_legs = item.kind == "baggy"
    hem_y = 118 if long_legs else 104
    outline = (f"M22,18 H106 L{118 if long_legs else 116},{hem_y} Q96,{hem_y + 6} 74,{hem_y} "
               f"L64,58 L54,{hem_y} Q32,{hem_y + 6} {10 if long_legs else 12},{hem_y} Z")
    band = f"<path d='M22,18 H106 L107,32 H21 Z' fill='{GOLD if item.epic else item.dark}'/>"
    strings = ("<path d='M60,32 Q58,44 54,50 M68,32 Q70,44 74,50' stroke='#ffffff' "
               "stroke-width='3' fill='none' stroke-linecap='round'/>")
    stripes = ""
    if item.rare:
        stripes = (f"<path d='M23,34 L14,{hem_y - 2} M105,34 L114,{hem_y - 2}' "
                   f"stroke='{item.trim}' stroke-width='8'/>")
    holes = ""
    if item.kind == "mesh":  # the mesh's rows of holes
        holes = (f"<g clip-path='url(#shape)' fill='{item.dark}' opacity='0.55'>" + "".join(
            f"<circle cx='{x + (6 if (y // 10) % 2 else 0)}' cy='{y}' r='2.6'/>"
            for y in range(40, 104, 10) for x in range(20, 116, 12)) + "</g>")
    hem = (f"<path d='M{10 if long_legs else 12},{hem_y} Q32,{hem_y + 6} 54,{hem_y} "
           f"M74,{hem_y} Q96,{hem_y + 6} {118 if long_legs else 116},{hem_y}' "
           f"stroke='{item.trim}' stroke-width='5' fill='none'/>")
    details = (f"<path d='{outline}' fill='{item.main}'/>{holes}{stripes}{hem}{band}{strings}"
               + badge(item, 88, 50, 8))
    return dressed(item, outline, details)


def icon_sneakers(item):
    kind = item.kind
    # How high the shoe's collar reaches: a high top covers the ankle, a runner barely the heel.
    top = {"high": 6, "kicks": 28, "low": 48, "runner": 52}.get(kind, 28)
    sole_h = 18 if kind == "runner" else 12
    outline = (f"M8,98 C8,80 20,72 38,70 L54,{min(62, top + 34)} L60,{top} Q62,{top - 8} 70,{top - 8} "
               f"H104 Q114,{top - 8} 114,{top + 4} L116,98 Q120,98 120,106 Q120,114 110,114 H16 "
               f"Q6,114 6,106 Q6,98 8,98 Z")
    sole_colour = GOLD if item.epic else ("#ffffff" if luminance(item.main) < 0.8 else item.second)
    sole_top = 114 - sole_h
    sole = (f"<path d='M6,{sole_top} H120 V106 Q120,114 110,114 H16 Q6,114 6,106 Z' "
            f"fill='{sole_colour}'/>"
            f"<path d='M6,110 H120' stroke='#000' stroke-opacity='0.15' stroke-width='3'/>")
    if kind == "runner":  # a cushioned sole with a window of air in the heel
        sole += (f"<rect x='88' y='{sole_top + 4}' width='22' height='8' rx='4' "
                 f"fill='{item.second}' opacity='0.8'/>")
    collar = (f"<path d='M60,{top} Q62,{top - 8} 70,{top - 8} H104 Q114,{top - 8} 114,{top + 4} Z' "
              f"fill='{item.dark}'/>")
    lace_rows = {"high": [(52, 70), (55, 56), (58, 42), (60, 28), (62, 14)],
                 "kicks": [(52, 70), (56, 58), (60, 46), (63, 34)],
                 "low": [(50, 72), (54, 60)], "runner": [(50, 74), (54, 64)]}[kind if kind in (
                     "high", "kicks", "low", "runner") else "kicks"]
    laces = "".join(f"<line x1='{x}' y1='{y}' x2='{x + 16}' y2='{y + 4}' stroke='#ffffff' "
                    f"stroke-width='4' stroke-linecap='round'/>" for x, y in lace_rows)
    swoosh_colour = item.trim if item.rare else item.second
    swoosh = f"<path d='M34,92 C60,90 84,78 108,56 C96,76 78,90 50,98 Z' fill='{swoosh_colour}'/>"
    toe = f"<path d='M8,98 C8,84 18,76 32,74 Q30,88 34,98 Z' fill='{item.light}'/>"
    if kind == "low" and item.title.upper().find("CANVAS") >= 0:
        swoosh = ""  # a canvas shoe: a plain upper and a rubber toe cap
        toe = f"<path d='M8,98 C8,84 18,76 32,74 Q30,88 34,98 Z' fill='#ffffff'/>"
    patch = ""
    if kind == "high":  # the ankle patch of a high top
        patch = (f"<circle cx='98' cy='{top + 22}' r='9' fill='{item.second}' "
                 f"stroke='{item.dark}' stroke-width='2'/>" + star(98, top + 22, 6, item.dark))
    heel = ""
    if item.rare:
        heel = f"<rect x='104' y='{top + 12}' width='12' height='{92 - top - 12}' rx='4' fill='{item.trim}'/>"
    details = (f"<path d='{outline}' fill='{item.main}'/>{toe}{collar}{swoosh}{heel}{patch}{laces}"
               f"{sole}" + badge(item, 90, max(top + 10, 34), 7))
    return dressed(item, outline, details)


def cap_logo(item, x, y, r):
    if item.kind == "crowncap":
        return (f"<path d='M{x - r},{y + r * 0.6} L{x - r},{y - r * 0.5} L{x - r * 0.5},{y} "
                f"L{x},{y - r} L{x + r * 0.5},{y} L{x + r},{y - r * 0.5} L{x + r},{y + r * 0.6} Z' "
                f"fill='{GOLD}' stroke='{GOLD_DARK}' stroke-width='2' stroke-linejoin='round'/>")
    if item.league >= 4:
        return star(x, y, r, GOLD if item.epic else item.second)
    return ball_emblem(x, y, r * 0.85)


def icon_hat(item):
    kind = item.kind
    if kind == "none":
        return ("<path d='M22,84 C22,44 44,28 68,28 C94,28 106,48 106,84 Z M100,80 Q126,82 124,94 "
                "Q110,98 92,90 Z' fill='none' stroke='#8a96b2' stroke-width='6' "
                "stroke-dasharray='10 7' stroke-linejoin='round'/>"
                "<line x1='22' y1='110' x2='110' y2='20' stroke='#ff5e5e' stroke-width='9' "
                "stroke-linecap='round'/>")
    if kind in ("cap", "crowncap"):
        # seen from the side, the peak to the right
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
        details = (f"<path d='{dome}' fill='{item.main}'/>{stripe}{band}{seams}"
                   f"{cap_logo(item, 64, 56, 14)}{brim}" + badge(item, 30, 60, 7))
        return dressed(item, outline, details)
    if kind == "snapback":
        # from the front: a tall crown over a flat, straight peak, and the strap's snaps behind
        outline = ("M18,82 C18,34 42,18 64,18 C86,18 110,34 110,82 L122,88 L116,104 H12 L6,88 Z")
        crown = "M18,84 C18,34 42,18 64,18 C86,18 110,34 110,84 Z"
        panel = (f"<path d='M40,84 C40,44 50,24 64,20 C78,24 88,44 88,84 Z' "
                 f"fill='{item.light}' opacity='0.35'/>")
        peak = (f"<path d='M6,88 L18,80 H110 L122,88 L116,104 H12 Z' fill='{item.trim}'/>"
                f"<path d='M12,100 H116' stroke='{item.second}' stroke-width='3'/>")
        button = f"<circle cx='64' cy='19' r='5' fill='{item.dark}'/>"
        details = (f"<path d='{crown}' fill='{item.main}'/>{panel}{button}"
                   f"{cap_logo(item, 64, 56, 15)}{peak}" + badge(item, 96, 62, 7))
        return dressed(item, outline, details)
    if kind == "bucket":
        outline = "M34,30 Q64,16 94,30 L102,78 Q124,86 122,98 Q64,118 6,98 Q4,86 26,78 Z"
        crown = f"<path d='M34,30 Q64,16 94,30 L102,82 H26 Z' fill='{item.main}'/>"
        band = f"<path d='M28,68 H100 L102,82 H26 Z' fill='{item.dark}'/>"
        brim = (f"<path d='M26,78 Q4,86 6,98 Q64,118 122,98 Q124,86 102,78 Q64,90 26,78 Z' "
                f"fill='{item.trim if item.rare else item.light}'/>"
                f"<path d='M12,98 Q64,114 116,98' stroke='{item.dark}' stroke-width='2.5' "
                f"fill='none' stroke-dasharray='5 4'/>")
        stitches = "".join(f"<path d='M36,{y} Q64,{y - 10} 92,{y}' stroke='{item.dark}' "
                           f"stroke-width='2' fill='none' opacity='0.6'/>" for y in (40, 52))
        details = crown + stitches + band + brim + badge(item, 64, 46, 8)
        return dressed(item, outline, details)
    if kind == "visor":
        # from the side: an open band, no crown, and a long bill reaching out in front
        outline = ("M10,62 C10,38 96,38 96,62 C96,66 95,70 92,72 Q126,74 124,92 Q104,104 74,86 "
                   "C50,92 10,86 10,62 Z")
        band = (f"<ellipse cx='53' cy='62' rx='38' ry='17' fill='none' stroke='{item.dark}' "
                f"stroke-width='12'/>"
                f"<path d='M15,62 C15,76 40,82 53,82 C70,82 91,76 91,62' stroke='{item.main}' "
                f"stroke-width='12' fill='none'/>")
        bill = (f"<path d='M70,70 Q126,70 124,92 Q104,104 66,82 Z' "
                f"fill='{item.trim if item.rare else item.main}'/>"
                f"<path d='M76,84 Q104,96 120,90' stroke='#000' stroke-opacity='0.2' "
                f"stroke-width='3' fill='none'/>")
        details = band + bill + star(36, 76, 7, GOLD if item.epic else item.second)
        return dressed(item, outline, details)
    if kind == "bandana":
        # a square scarf folded to a triangle, its knot's tails beside it, a paisley print
        outline = ("M8,34 Q64,20 120,34 L70,110 Q64,118 58,110 Z M108,30 L126,14 L124,38 Z "
                   "M112,40 L126,58 L104,50 Z")
        scarf = f"<path d='M8,34 Q64,20 120,34 L70,110 Q64,118 58,110 Z' fill='{item.main}'/>"
        tails = (f"<path d='M108,30 L126,14 L124,38 Z M112,40 L126,58 L104,50 Z' "
                 f"fill='{item.main}'/><circle cx='110' cy='38' r='7' fill='{item.dark}'/>")
        hem = (f"<path d='M12,36 Q64,24 116,36' stroke='{item.second}' stroke-width='3' "
               f"fill='none' stroke-dasharray='4 3'/>")
        prints = "".join(
            f"<path d='M{x},{y} a6,6 0 1 1 6,6 q-8,2 -6,-6 Z' fill='{item.second}' opacity='0.85'/>"
            for x, y in [(30, 42), (52, 46), (74, 42), (96, 40), (42, 62), (64, 64), (86, 60),
                         (54, 82), (72, 82)])
        details = scarf + prints + hem + tails + badge(item, 64, 100, 7)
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
    # a headband seen from the front: a wide terry ring around a head that is not there
    outline = "M10,64 C10,40 118,40 118,64 V84 C118,108 10,108 10,84 Z"
    band = f"<path d='{outline}' fill='{item.main}'/>"
    inner = f"<ellipse cx='64' cy='62' rx='46' ry='12' fill='{item.dark}'/>"
    terry = "".join(f"<path d='M{x},{74 + abs(x - 64) // 8} v{14 - abs(x - 64) // 10}' "
                    f"stroke='{item.dark}' stroke-opacity='0.3' stroke-width='2.5'/>"
                    for x in range(16, 116, 6))
    stripes = ""
    if item.rare:
        stripes = (f"<path d='M12,70 C30,86 98,86 116,70' stroke='{item.trim}' stroke-width='6' "
                   f"fill='none'/>")
    logo = star(64, 86, 10, GOLD if item.epic else item.second)
    details = f"{band}{terry}{inner}{stripes}{logo}" + badge(item, 100, 82, 7)
    return dressed(item, outline, details)


def icon_accessory(item):
    return ACCESSORY_ICONS.get(item.kind, icon_sweatband)(item)


def icon_sweatband(item):
    # a tall, soft terry tube with fluffy edges and a drop of sweat beside it
    outline = "M30,34 C30,20 98,20 98,34 V92 C98,106 30,106 30,92 Z"
    inner = f"<ellipse cx='64' cy='34' rx='30' ry='9' fill='{item.dark}'/>"
    ribs = "".join(f"<path d='M{x},{45 + abs(x - 64) // 6} V{101 - abs(x - 64) // 6}' "
                   f"stroke='{item.dark}' stroke-opacity='0.35' stroke-width='3'/>"
                   for x in range(38, 96, 6))
    fluff = "".join(f"<circle cx='{x}' cy='{y}' r='3.2' fill='{item.main}'/>"
                    for x in range(32, 98, 6) for y in (24 + abs(x - 64) // 8, 104 - abs(x - 64) // 8))
    rings = (f"<path d='M30,50 C42,62 86,62 98,50 M30,78 C42,90 86,90 98,78' "
             f"stroke='{item.trim}' stroke-width='6' fill='none'/>" if item.rare else "")
    drop = ("<path d='M112,40 C106,50 104,56 104,60 A8,8 0 0 0 120,60 C120,56 118,50 112,40 Z' "
            "fill='#8fd8ff' stroke='#ffffff' stroke-width='1.5'/>")
    details = (f"<path d='{outline}' fill='{item.main}'/>{ribs}{fluff}{inner}{rings}"
               + star(64, 70, 10, GOLD if item.epic else item.second) + drop)
    return dressed(item, outline, details)


def icon_wristband(item):
    # a slim band lying on its side, a metal plate with the ball on its face
    outline = "M10,56 C10,36 118,36 118,56 V76 C118,100 10,100 10,76 Z"
    ring = (f"<path d='{outline}' fill='{item.main}'/>"
            f"<ellipse cx='64' cy='56' rx='50' ry='14' fill='{item.dark}'/>"
            f"<path d='M12,62 C30,84 98,84 116,62' stroke='{item.light}' stroke-width='2' "
            f"fill='none' opacity='0.6'/>")
    stripe = (f"<path d='M10,70 C28,92 100,92 118,70' stroke='{item.trim}' stroke-width='5' "
              f"fill='none'/>" if item.rare else "")
    metal = GOLD if item.epic else "#d7dde8"
    plate = (f"<rect x='46' y='68' width='36' height='24' rx='6' fill='{metal}' "
             f"stroke='{mix(metal, '#000000', 0.4)}' stroke-width='2'/>" + ball_emblem(64, 80, 8))
    return dressed(item, outline, ring + stripe + plate)


def icon_band(item):
    # two thin bands that glow, one over the other
    outline = "M16,40 C16,24 112,24 112,40 V92 C112,108 16,108 16,92 Z"
    glow_ = (f"<ellipse cx='64' cy='66' rx='60' ry='44' fill='{item.main}' opacity='0.25'/>")
    bands = "".join(
        f"<ellipse cx='64' cy='{y}' rx='46' ry='14' fill='none' stroke='{c}' stroke-width='9'/>"
        f"<ellipse cx='64' cy='{y}' rx='46' ry='14' fill='none' stroke='#ffffff' "
        f"stroke-width='2' opacity='0.7'/>"
        for y, c in ((50, item.main), (80, item.second if item.rare else item.light)))
    return glow_ + dressed(item, outline.replace("Z", "Z"), bands).replace(
        f"<path d='{outline}' fill='#000' opacity='0.35' transform='translate(0 6)'/>", "")


def icon_headphones(item):
    outline = ("M14,80 V64 C14,28 40,12 64,12 C88,12 114,28 114,64 V80 H124 V112 H96 V74 H104 "
               "V64 C104,38 86,24 64,24 C42,24 24,38 24,64 V74 H32 V112 H4 V80 Z")
    band = (f"<path d='M18,76 V64 C18,32 42,18 64,18 C86,18 110,32 110,76' "
            f"stroke='{item.dark}' stroke-width='10' fill='none'/>")
    cups = "".join(f"<rect x='{x}' y='70' width='30' height='44' rx='12' fill='{item.main}'/>"
                   f"<rect x='{x + 6}' y='78' width='18' height='28' rx='8' "
                   f"fill='{item.trim if item.rare else item.second}'/>" for x in (2, 96))
    return dressed(item, outline, band + cups)


def icon_glasses(item):
    outline = "M6,46 H122 V56 Q120,90 90,90 Q72,90 68,62 H60 Q56,90 38,90 Q8,90 6,56 Z"
    frame = f"<path d='{outline}' fill='{GOLD if item.epic else item.main}'/>"
    lenses = "".join(f"<path d='M{x},54 H{x + 44} Q{x + 42},82 {x + 22},82 Q{x + 2},82 {x},54 Z' "
                     f"fill='{lens_colour(item)}'/>"
                     f"<path d='M{x + 8},58 L{x + 18},58 L{x + 10},72 Z' fill='#ffffff' "
                     f"opacity='0.6'/>" for x in (14, 70))
    return dressed(item, outline, frame + lenses)


def icon_chain(item):
    colour = GOLD if item.epic or item.pick(2, 2) or "GOLD" in item.title.upper() else "#d7dde8"
    shade = mix(colour, "#000000", 0.35)
    links = "".join(f"<ellipse cx='{64 + 46 * c:.1f}' cy='{18 + 60 * s:.1f}' rx='6' ry='4' "
                    f"fill='none' stroke='{colour}' stroke-width='3.5' "
                    f"transform='rotate({a} {64 + 46 * c:.1f} {18 + 60 * s:.1f})'/>"
                    for c, s, a in chain_points())
    pendant = (f"<circle cx='64' cy='94' r='20' fill='{item.main}' stroke='{colour}' "
               f"stroke-width='5'/>"
               f"<path d='M44,94 H84 M64,74 V114 M50,80 C58,88 58,100 50,108 M78,80 C70,88 70,100 "
               f"78,108' stroke='{shade}' stroke-width='2.5' fill='none'/>")
    return (glow(item) + f"<g opacity='0.35' transform='translate(0 5)'>{links.replace(colour, '#000')}"
            f"<circle cx='64' cy='94' r='22' fill='#000'/></g>" + links + pendant +
            (star(64, 94, 8, GOLD) if item.rare else "") + sparkles(item))


def icon_watch(item):
    # a round face on a strap, hands at ten past ten
    metal = GOLD if item.epic else ("#e8edf5" if "CHROME" in item.title.upper() else "#c3cad6")
    outline = ("M46,4 H82 L86,34 A36,36 0 0 1 86,94 L82,124 H46 L42,94 A36,36 0 0 1 42,34 Z")
    strap = (f"<path d='M46,4 H82 L86,40 H42 Z M42,88 H86 L82,124 H46 Z' fill='{item.main}'/>"
             + "".join(f"<line x1='48' y1='{y}' x2='80' y2='{y}' stroke='{item.dark}' "
                       f"stroke-width='2' opacity='0.6'/>" for y in (14, 24, 104, 114)))
    case = (f"<circle cx='64' cy='64' r='36' fill='{metal}' stroke='{mix(metal, '#000000', 0.4)}' "
            f"stroke-width='3'/><rect x='98' y='58' width='8' height='12' rx='2' fill='{metal}'/>"
            f"<circle cx='64' cy='64' r='28' fill='{item.second if item.rare else '#1f2740'}'/>")
    ticks = "".join(f"<line x1='{64 + 24 * c:.1f}' y1='{64 + 24 * s:.1f}' x2='{64 + 20 * c:.1f}' "
                    f"y2='{64 + 20 * s:.1f}' stroke='#ffffff' stroke-width='2.5'/>"
                    for c, s in [(1, 0), (0, 1), (-1, 0), (0, -1)])
    hands = ("<path d='M64,64 L50,54 M64,64 L80,48' stroke='#ffffff' stroke-width='4' "
             "stroke-linecap='round'/><circle cx='64' cy='64' r='3.5' fill='#ff5e3a'/>")
    return dressed(item, outline, strap + case + ticks + hands)


def icon_sleeve(item):
    # a long arm sleeve, wide at the top, narrowing to the wrist, cuffs at both ends
    outline = "M22,10 L62,4 L108,110 Q100,124 86,122 Z"
    body = f"<path d='{outline}' fill='{item.main}'/>"
    cuffs = (f"<path d='M22,10 L62,4 L64,16 L26,22 Z' fill='{item.dark}'/>"
             f"<path d='M84,112 L106,104 L108,110 Q100,124 86,122 Z' fill='{item.dark}'/>")
    stripe = (f"<path d='M44,14 L96,112' stroke='{item.trim}' stroke-width='6'/>" if item.rare else
              f"<path d='M44,14 L96,112' stroke='{item.light}' stroke-width='3' opacity='0.6'/>")
    logo = star(54, 44, 8, GOLD if item.epic else item.second)
    return dressed(item, outline, body + stripe + cuffs + logo)


def icon_tape(item):
    # a roll of finger tape with its end unrolled flat along the floor, torn in a zigzag: a strip
    # pointing away from the roll would read as a magnifying glass's handle
    strip_path = "M50,88 H114 L120,92 L114,96 L120,100 L114,104 H50 Z"
    # the outline takes the strip from where it leaves the roll, so a rim drawn along the
    # outline does not cross the roll
    outline = "M56,12 A44,44 0 1 1 55.9,12 Z M86,88 H114 L120,92 L114,96 L120,100 L114,104 H86 Z"
    strip = (f"<path d='{strip_path}' fill='{item.light}' stroke='{item.main}' stroke-width='3' "
             f"stroke-linejoin='round'/>"
             f"<path d='M70,96 H108' stroke='{item.dark}' stroke-opacity='0.3' stroke-width='2'/>")
    roll = (f"<circle cx='56' cy='56' r='44' fill='{item.light}'/>"
            f"<circle cx='56' cy='56' r='44' fill='none' stroke='{item.main}' stroke-width='10'/>"
            f"<circle cx='56' cy='56' r='20' fill='#2a3350' stroke='{item.dark}' stroke-width='5'/>"
            + "".join(f"<circle cx='56' cy='56' r='{r}' fill='none' stroke='{item.dark}' "
                      f"stroke-opacity='0.25' stroke-width='1.5'/>" for r in (27, 33, 39)))
    return dressed(item, outline, strip + roll)


def icon_pad(item, bent):
    """A padded sleeve: for the knee a straight tube, for the elbow one bent at the joint."""
    if bent:  # an arm bent at the elbow, the pad on its point
        tube = "M34,24 L54,80 L106,92"
        outline = "M18,30 L50,18 L66,66 L110,76 L104,110 L46,98 Q36,94 36,86 Z"
        x, y = 52, 80
    else:
        tube = "M64,8 V120"
        outline = "M30,6 H98 L104,122 H24 Z"
        x, y = 64, 64
    body = (f"<path d='{tube}' stroke='{item.main}' stroke-width='{34 if bent else 72}' "
            f"fill='none' stroke-linejoin='round' stroke-linecap='{'round' if bent else 'butt'}'/>"
            f"<path d='{tube}' stroke='{item.light}' stroke-width='{18 if bent else 56}' "
            f"stroke-opacity='0.25' fill='none' stroke-linejoin='round'/>")
    pad = (f"<ellipse cx='{x}' cy='{y}' rx='28' ry='25' fill='{item.dark}'/>"
           f"<ellipse cx='{x}' cy='{y - 3}' rx='24' ry='21' "
           f"fill='{item.trim if item.rare else item.light}'/>"
           + "".join(f"<path d='M{x - 16},{y + dy} H{x + 16}' stroke='{item.dark}' "
                     f"stroke-opacity='0.4' stroke-width='2.5'/>" for dy in (-10, 0, 10)))
    return dressed(item, outline, body + pad + badge(item, x, y, 8))


def icon_kneepad(item):
    return icon_pad(item, bent=False)


def icon_elbowpad(item):
    return icon_pad(item, bent=True)


def icon_glove(item):
    # an open hand, fingers up, a strap at the wrist
    outline = ("M30,120 V70 L14,50 Q10,40 20,38 L38,56 V20 Q38,12 46,12 Q54,12 54,20 V50 V12 "
               "Q54,4 62,4 Q70,4 70,12 V50 V16 Q70,8 78,8 Q86,8 86,16 V54 V28 Q86,20 94,20 "
               "Q102,20 102,28 V84 Q102,104 90,120 Z")
    hand = f"<path d='{outline}' fill='{item.main}'/>"
    seams = (f"<path d='M54,50 V24 M70,50 V20 M86,54 V32' stroke='{item.dark}' stroke-width='3' "
             f"stroke-linecap='round'/>")
    palm = f"<rect x='40' y='62' width='50' height='30' rx='12' fill='{item.light}' opacity='0.5'/>"
    strap = (f"<rect x='26' y='100' width='80' height='20' rx='6' fill='{item.trim if item.rare else item.dark}'/>"
             f"<rect x='80' y='104' width='14' height='12' rx='3' fill='{item.second}'/>")
    return dressed(item, outline, hand + palm + seams + strap + badge(item, 64, 76, 8))


def icon_ring(item):
    # a ring on its edge, a gem set in its top
    metal = GOLD if item.epic or "ROYAL" in item.title.upper() or "GOLD" in item.title.upper() \
        else "#d7dde8"
    outline = "M64,30 A44,44 0 1 1 63.9,30 Z M64,2 L84,22 L64,42 L44,22 Z"
    band = (f"<circle cx='64' cy='76' r='40' fill='none' stroke='{mix(metal, '#000000', 0.35)}' "
            f"stroke-width='14'/><circle cx='64' cy='74' r='40' fill='none' stroke='{metal}' "
            f"stroke-width='11'/><path d='M34,56 A36,36 0 0 1 60,38' stroke='#ffffff' "
            f"stroke-width='3' fill='none' opacity='0.8'/>")
    gem = (f"<path d='M64,4 L84,22 L64,42 L44,22 Z' fill='{item.main}' stroke='{item.dark}' "
           f"stroke-width='2'/><path d='M64,4 L72,22 L64,42 L56,22 Z' fill='{item.light}' "
           f"opacity='0.7'/><path d='M44,22 H84' stroke='{item.dark}' stroke-width='1.5'/>")
    return (glow(item) + f"<circle cx='64' cy='81' r='44' fill='none' stroke='#000' "
            f"stroke-width='12' opacity='0.3'/>" + band + gem + sparkles(item))


ACCESSORY_ICONS = {"sweatband": icon_sweatband, "wristband": icon_wristband, "band": icon_band,
                   "headphones": icon_headphones, "glasses": icon_glasses, "chain": icon_chain,
                   "watch": icon_watch, "sleeve": icon_sleeve, "tape": icon_tape,
                   "kneepad": icon_kneepad, "elbowpad": icon_elbowpad, "glove": icon_glove,
                   "ring": icon_ring}


def chain_points():
    import math
    pts = []
    for i in range(15):
        t = math.pi * (0.04 + 0.92 * i / 14)  # a U, open at the top
        c, s = -math.cos(t), math.sin(t)
        pts.append((c, s, round(math.degrees(math.atan2(60 * math.cos(t), 46 * math.sin(t))))))
    return pts


def icon_water(item):
    return {"sports": icon_sports_drink, "tea": icon_iced_tea, "energy": icon_energy_drink}.get(
        item.kind, icon_water_bottle)(item)


def icon_water_bottle(item):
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


def icon_sports_drink(item):
    # a squeeze bottle with a pull-up spout and a grip waist
    outline = ("M58,2 H70 V14 H80 V26 C92,30 96,38 96,48 V58 Q88,66 96,74 V112 C96,120 90,124 82,124 "
               "H46 C38,124 32,120 32,112 V74 Q40,66 32,58 V48 C32,38 36,30 48,26 V14 H58 Z")
    body = (f"<path d='M48,26 C36,30 32,38 32,48 V58 Q40,66 32,74 V112 C32,120 38,124 46,124 H82 "
            f"C90,124 96,120 96,112 V74 Q88,66 96,58 V48 C96,38 92,30 80,26 Z' fill='{item.main}'/>")
    cap = (f"<rect x='46' y='12' width='36' height='16' rx='4' fill='{item.dark}'/>"
           f"<rect x='58' y='2' width='12' height='12' rx='3' fill='{item.second}'/>")
    label = (f"<rect x='32' y='82' width='64' height='24' fill='{item.second}'/>"
             f"<path d='M54,86 L66,86 L60,94 H72 L56,104 L60,96 H50 Z' fill='{item.main}'/>")
    gloss = "<rect x='40' y='36' width='7' height='20' rx='3.5' fill='#ffffff' fill-opacity='0.5'/>"
    return dressed(item, outline, body + cap + label + gloss + badge(item, 84, 44, 7))


def icon_iced_tea(item):
    # a tall glass of tea with ice, a slice of lemon on its rim and a straw
    outline = "M24,24 H104 L94,120 Q64,128 34,120 Z M86,4 L96,4 L84,40 L78,38 Z"
    glass = ("<path d='M24,24 H104 L94,120 Q64,128 34,120 Z' fill='#e8f6ff' fill-opacity='0.5' "
             "stroke='#ffffff' stroke-width='3'/>")
    tea = (f"<path d='M28,44 H100 L94,118 Q64,126 34,118 Z' fill='{item.main}' opacity='0.9'/>")
    ice = "".join(f"<rect x='{x}' y='{y}' width='18' height='18' rx='3' fill='#ffffff' "
                  f"fill-opacity='0.65' transform='rotate({r} {x + 9} {y + 9})'/>"
                  for x, y, r in [(36, 48, 12), (62, 56, -10), (46, 76, 20)])
    lemon = ("<circle cx='30' cy='28' r='16' fill='#ffe14a' stroke='#f2b800' stroke-width='3'/>"
             + "".join(f"<line x1='30' y1='28' x2='{30 + 12 * c:.1f}' y2='{28 + 12 * s:.1f}' "
                       f"stroke='#f2b800' stroke-width='1.5'/>"
                       for c, s in [(1, 0), (0.5, 0.87), (-0.5, 0.87), (-1, 0), (-0.5, -0.87),
                                    (0.5, -0.87)]))
    straw = f"<path d='M90,2 L80,60' stroke='{item.second}' stroke-width='7' stroke-linecap='round'/>"
    return dressed(item, outline, straw + glass + tea + ice + lemon + badge(item, 96, 96, 7))


def icon_energy_drink(item):
    # a can with a lightning bolt
    outline = "M36,16 Q36,8 44,8 H84 Q92,8 92,16 V112 Q92,122 84,122 H44 Q36,122 36,112 Z"
    can = (f"<path d='{outline}' fill='{item.main}'/>"
           f"<rect x='40' y='4' width='48' height='10' rx='4' fill='#c3cad6'/>"
           f"<rect x='36' y='14' width='56' height='6' fill='#aeb6c4'/>"
           f"<rect x='36' y='112' width='56' height='6' fill='#aeb6c4'/>")
    bolt = (f"<path d='M70,28 L46,72 H62 L54,104 L82,56 H66 L76,28 Z' fill='{item.second}' "
            f"stroke='{item.dark}' stroke-width='2.5' stroke-linejoin='round'/>")
    gloss = "<rect x='42' y='24' width='6' height='84' rx='3' fill='#ffffff' fill-opacity='0.45'/>"
    return dressed(item, outline, can + bolt + gloss + badge(item, 80, 100, 7))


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


def named(item):
    """The picture's own name for what it shows (read by the tests, and by screen readers)."""
    return f"<title>{item.kind}</title>" if item.kind else ""


def icon(item):
    return svg(ICON_SIZE, ICON_SIZE, 128, 128,
               named(item) + ICONS.get(item.type, icon_fallback)(item))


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
    kind = item.kind
    body = ("M150,330 C168,322 182,304 184,274 H212 L250,330 L288,274 H316 C318,304 332,322 "
            "350,330 L354,566 Q250,584 146,566 Z")
    neck = "M212,274 L250,330 L288,274"
    arms = "M184,274 C182,304 168,322 150,330 M316,274 C318,304 332,322 350,330"
    out = []
    if kind == "tee":
        for sign in (-1, 1):
            def x(v):
                return 250 + sign * (v - 250)
            out.append(f"<path d='M{x(214)},272 L{x(160)},282 Q{x(132)},300 {x(122)},392 "
                       f"L{x(180)},402 L{x(196)},330 Z' fill='{item.main}'/>")
            out.append(f"<path d='M{x(122)},392 L{x(180)},402' stroke='{item.trim}' "
                       f"stroke-width='10'/>")
        body = ("M150,330 C160,300 170,282 214,272 C224,312 276,312 286,272 C330,282 340,300 350,330 "
                "L354,566 Q250,584 146,566 Z")
        neck, arms = "M214,272 C224,312 276,312 286,272", ""
    elif kind == "tank":
        body = ("M166,350 C184,338 196,310 198,274 H216 C222,332 278,332 284,274 H302 C304,310 "
                "316,338 334,350 L350,566 Q250,584 150,566 Z")
        neck = "M216,274 C222,332 278,332 284,274"
        arms = "M198,274 C196,310 184,338 166,350 M302,274 C304,310 316,338 334,350"
    out.append(f"<path d='{body}' fill='{item.main}'/>")
    out.append(f"<path d='{neck}' stroke='{item.trim}' stroke-width='10' fill='none' "
               f"stroke-linejoin='round'/>")
    if arms:
        out.append(f"<path d='{arms}' stroke='{item.trim}' stroke-width='{8 if kind == 'tank' else 10}' "
                   f"fill='none'/>")
    if item.rare:
        out.append(f"<path d='M172,360 V566 M328,360 V566' stroke='{item.trim}' stroke-width='14'/>")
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
    out.append(f"<text x='250' y='{490}' text-anchor='middle' font-size='{110 if number < 10 else 92}' "
               f"{FONT} fill='{num_colour}'{stroke}>{number}</text>")
    if item.league >= 10:
        out.append(f"<circle cx='250' cy='366' r='16' fill='{GOLD if item.epic else item.second}'/>"
                   + star(250, 366, 11, item.dark))
    out.append(f"<path d='M146,560 Q250,578 354,560' stroke='{item.trim}' stroke-width='8' "
               f"fill='none'/>")
    return "".join(out)


def wear_shorts(item):
    hem = 760 if item.kind == "baggy" else 700
    outline = (f"M160,496 H340 L{362 if hem > 700 else 356},{hem} Q312,{hem + 12} 266,{hem} "
               f"L250,600 L234,{hem} Q188,{hem + 12} {138 if hem > 700 else 144},{hem} Z")
    out = [f"<path d='{outline}' fill='{item.main}'/>",
           f"<defs><clipPath id='shorts'><path d='{outline}'/></clipPath></defs>"]
    if item.kind == "mesh":
        out.append(f"<g clip-path='url(#shorts)' fill='{item.dark}' opacity='0.5'>" + "".join(
            f"<circle cx='{x + (9 if (y // 18) % 2 else 0)}' cy='{y}' r='4.5'/>"
            for y in range(540, hem, 18) for x in range(150, 360, 18)) + "</g>")
    if item.rare:
        out.append(f"<path d='M161,520 L147,{hem - 4} M339,520 L353,{hem - 4}' "
                   f"stroke='{item.trim}' stroke-width='16'/>")
    if item.league >= 7:
        out.append(f"<g clip-path='url(#shorts)' stroke='{item.second}' stroke-opacity='0.3' "
                   f"stroke-width='6'>" + "".join(
                       f"<line x1='{x}' y1='480' x2='{x - 90}' y2='{hem + 20}'/>"
                       for x in range(150, 460, 28)) + "</g>")
    out.append(f"<path d='M{138 if hem > 700 else 144},{hem} Q188,{hem + 12} 234,{hem} "
               f"M266,{hem} Q312,{hem + 12} {362 if hem > 700 else 356},{hem}' "
               f"stroke='{item.trim}' stroke-width='10' fill='none'/>")
    out.append(f"<path d='M160,496 H340 L342,526 H158 Z' fill='{GOLD if item.epic else item.dark}'/>")
    if item.league >= 10:
        out.append(f"<circle cx='306' cy='566' r='14' fill='{GOLD if item.epic else item.second}'/>"
                   + star(306, 566, 10, item.dark))
    return "".join(out)


def wear_sneakers(item):
    out = []
    kind = item.kind
    sock = "#ffffff" if not item.rare else item.second
    sole_colour = GOLD if item.epic else ("#ffffff" if luminance(item.main) < 0.8 else item.second)
    swoosh_colour = item.trim if item.rare else item.second
    # The upper reaches up the shin on a high top and stays under the ankle on a low shoe.
    top = {"high": 812, "kicks": 846, "low": 872, "runner": 876}.get(kind, 846)
    sole_h = 34 if kind == "runner" else 26
    for cx, sign in ((210, -1), (290, 1)):
        out.append(f"<rect x='{cx - 26}' y='828' width='52' height='66' rx='6' fill='{sock}'/>")
        out.append(f"<path d='M{cx - 26},844 H{cx + 26}' stroke='{item.main}' stroke-width='7'/>")
        toe = cx + 8 * sign  # the feet turn out a little
        out.append(f"<path d='M{cx - 34},{top + 16} Q{cx - 36},{top} {cx},{top - 2} "
                   f"Q{cx + 36},{top} {cx + 34},{top + 16} L{cx + 36},900 "
                   f"L{toe + 46},944 H{toe - 46} L{cx - 36},900 Z' fill='{item.main}'/>")
        out.append(f"<path d='M{cx - 32},{top + 12} Q{cx},{top - 4} {cx + 32},{top + 12}' "
                   f"stroke='{item.dark}' stroke-width='8' fill='none'/>")
        if kind == "high":
            out.append(f"<circle cx='{cx + 22 * sign}' cy='{top + 30}' r='9' fill='{item.second}'/>")
        if not (kind == "low" and "CANVAS" in item.title.upper()):
            out.append(f"<path d='M{cx + 18 * sign},892 Q{cx + 32 * sign},914 {toe + 40 * sign},934' "
                       f"stroke='{swoosh_colour}' stroke-width='10' fill='none' "
                       f"stroke-linecap='round'/>")
        out.append("".join(f"<line x1='{cx - 12}' y1='{y}' x2='{cx + 12}' y2='{y}' stroke='#ffffff' "
                           f"stroke-width='5' stroke-linecap='round'/>"
                           for y in range(top + 20, 926, 12)))
        out.append(f"<rect x='{toe - 50}' y='{962 - sole_h}' width='100' height='{sole_h}' rx='12' "
                   f"fill='{sole_colour}'/>")
    return "".join(out)


def wear_hat(item):
    kind = item.kind
    if kind == "none":
        return None
    logo_colour = GOLD if item.epic else item.second
    if kind in ("cap", "crowncap"):
        stripe = (f"<path d='M166,112 Q250,96 334,112' stroke='{item.trim}' stroke-width='12' "
                  f"fill='none'/>" if item.rare else "")
        if kind == "crowncap":
            logo = (f"<path d='M224,100 V72 L237,86 L250,62 L263,86 L276,72 V100 Z' fill='{GOLD}' "
                    f"stroke='{GOLD_DARK}' stroke-width='3' stroke-linejoin='round'/>")
        else:
            logo = (star(250, 84, 22, logo_colour) if item.league >= 4 else
                    ball_emblem(250, 84, 18))
        return (f"<path d='M162,132 C158,36 342,36 338,132 Z' fill='{item.main}'/>{stripe}"
                f"<path d='M250,46 C226,70 222,104 224,130 M250,46 C274,70 278,104 276,130' "
                f"stroke='{item.dark}' stroke-width='4' fill='none'/>"
                f"<circle cx='250' cy='45' r='8' fill='{item.dark}'/>{logo}"
                f"<path d='M150,128 Q250,108 350,128 Q356,150 250,152 Q144,150 150,128 Z' "
                f"fill='{item.trim}'/>"
                f"<path d='M156,136 Q250,120 344,136' stroke='#000' stroke-opacity='0.2' "
                f"stroke-width='5' fill='none'/>")
    if kind == "snapback":
        logo = star(250, 88, 22, logo_colour) if item.league >= 4 else ball_emblem(250, 88, 18)
        return (f"<path d='M160,130 C156,28 344,28 340,130 Z' fill='{item.main}'/>"
                f"<path d='M214,130 C214,70 232,42 250,36 C268,42 286,70 286,130 Z' "
                f"fill='{item.light}' opacity='0.35'/>"
                f"<circle cx='250' cy='36' r='8' fill='{item.dark}'/>{logo}"
                f"<path d='M138,138 L160,124 H340 L362,138 L352,156 H148 Z' fill='{item.trim}'/>"
                f"<path d='M150,150 H350' stroke='{item.second}' stroke-width='4'/>")
    if kind == "bucket":
        return (f"<path d='M182,56 Q250,30 318,56 L332,130 H168 Z' fill='{item.main}'/>"
                f"<path d='M172,110 H328 L332,132 H168 Z' fill='{item.dark}'/>"
                f"<path d='M168,126 Q120,140 124,160 Q250,190 376,160 Q380,140 332,126 "
                f"Q250,144 168,126 Z' fill='{item.trim if item.rare else item.light}'/>")
    if kind == "visor":  # a band over the brow and a bill above the eyes; the hair shows
        return (f"<path d='M166,104 Q250,80 334,104 L336,126 Q250,104 164,126 Z' "
                f"fill='{item.main}'/>"
                f"<path d='M172,122 Q250,102 328,122 Q318,150 250,152 Q182,150 172,122 Z' "
                f"fill='{item.trim if item.rare else item.main}'/>"
                f"<path d='M182,128 Q250,112 318,128' stroke='#000' stroke-opacity='0.2' "
                f"stroke-width='5' fill='none'/>" + star(250, 102, 10, logo_colour))
    if kind == "bandana":
        prints = "".join(f"<circle cx='{x}' cy='{y}' r='7' fill='{item.second}' opacity='0.85'/>"
                         for x, y in [(200, 92), (236, 76), (272, 78), (306, 96), (220, 118),
                                      (262, 110), (296, 124)])
        return (f"<path d='M164,140 C154,40 346,40 336,140 Q250,118 164,140 Z' fill='{item.main}'/>"
                + prints +
                f"<path d='M166,136 Q250,114 334,136' stroke='{item.second}' stroke-width='5' "
                f"fill='none' stroke-dasharray='8 6'/>"
                f"<circle cx='338' cy='132' r='13' fill='{item.dark}'/>"
                f"<path d='M340,132 L372,168 L352,176 Z M340,132 L382,146 L370,162 Z' "
                f"fill='{item.dark}'/>")
    if kind == "beanie":
        stripe = (f"<path d='M166,100 H334' stroke='{item.trim}' stroke-width='14'/>"
                  if item.rare else "")
        ribs = "".join(f"<line x1='{x}' y1='118' x2='{x}' y2='148' stroke='{item.main}' "
                       f"stroke-width='4' stroke-opacity='0.6'/>" for x in range(170, 334, 12))
        return (f"<circle cx='250' cy='42' r='24' fill='{item.trim if item.rare else item.second}'/>"
                f"<path d='M164,140 C160,40 340,40 336,140 Z' fill='{item.main}'/>{stripe}"
                f"<rect x='158' y='112' width='184' height='40' rx='12' fill='{item.dark}'/>{ribs}")
    # a headband across the forehead
    stripe = (f"<path d='M168,124 Q250,108 332,124' stroke='{item.trim}' stroke-width='6' "
              f"fill='none'/>" if item.rare else "")
    return (f"<path d='M166,112 Q250,88 334,112 L336,140 Q250,116 164,140 Z' fill='{item.main}'/>"
            f"{stripe}" + star(250, 114, 12, logo_colour))


# The figure's points the accessories sit on (see figure_body): the wrists above the hands, the
# elbows half way down the arms, the knees, the neck and the eyes.
WRISTS = (133, 367)
ELBOWS = ((146, 420), (354, 420))
KNEES = (210, 290)


def wear_accessory(item):
    kind = item.kind
    pad = item.trim if item.rare else item.second
    if kind == "sweatband":  # thick terry bands on both wrists
        return "".join(
            f"<rect x='{x - 31}' y='496' width='62' height='46' rx='12' fill='{item.main}'/>"
            + "".join(f"<line x1='{x + dx}' y1='500' x2='{x + dx}' y2='538' stroke='{item.dark}' "
                      f"stroke-opacity='0.35' stroke-width='3'/>" for dx in range(-24, 28, 8))
            + (f"<path d='M{x - 31},519 H{x + 31}' stroke='{item.trim}' stroke-width='6'/>"
               if item.rare else "")
            for x in WRISTS)
    if kind == "wristband":  # a slim band with a plate, on the left wrist
        x = WRISTS[0]
        metal = GOLD if item.epic else "#d7dde8"
        return (f"<rect x='{x - 29}' y='518' width='58' height='20' rx='6' fill='{item.main}'/>"
                f"<rect x='{x - 12}' y='514' width='24' height='28' rx='5' fill='{metal}'/>")
    if kind == "band":  # two thin glowing bands on each wrist
        return "".join(
            f"<rect x='{x - 32}' y='{y - 4}' width='64' height='20' rx='8' fill='{c}' "
            f"opacity='0.3'/><rect x='{x - 28}' y='{y}' width='56' height='11' rx='5' fill='{c}'/>"
            for x in WRISTS for y, c in ((506, item.main), (526, pad)))
    if kind == "watch":  # on the left wrist
        x = WRISTS[0]
        metal = GOLD if item.epic else "#dfe4ec"
        return (f"<rect x='{x - 28}' y='512' width='56' height='24' rx='6' fill='{item.main}'/>"
                f"<circle cx='{x}' cy='524' r='20' fill='{metal}' stroke='#6f7a8e' "
                f"stroke-width='3'/><circle cx='{x}' cy='524' r='14' fill='#1f2740'/>"
                f"<path d='M{x},524 L{x - 7},518 M{x},524 L{x + 9},515' stroke='#ffffff' "
                f"stroke-width='3' stroke-linecap='round'/>")
    if kind == "sleeve":  # the right arm covered from the shoulder to the wrist
        return (f"<path d='{ARM_R}' stroke='{item.main}' stroke-width='56' fill='none'/>"
                f"<path d='M338,520 L398,520' stroke='{item.dark}' stroke-width='12'/>"
                + (f"<path d='{ARM_R}' stroke='{item.trim}' stroke-width='8' fill='none'/>"
                   if item.rare else ""))
    if kind == "tape":  # white tape round the fingers of both hands
        return "".join(f"<path d='M{x - 24},{y} H{x + 24}' stroke='{item.light}' stroke-width='8' "
                       f"stroke-linecap='round'/>" for x in (130, 370) for y in (566, 580))
    if kind == "kneepad":
        return "".join(
            f"<rect x='{x - 33}' y='668' width='66' height='72' rx='14' fill='{item.main}'/>"
            f"<ellipse cx='{x}' cy='702' rx='22' ry='24' fill='{pad}'/>" for x in KNEES)
    if kind == "elbowpad":
        return "".join(
            f"<ellipse cx='{x}' cy='{y}' rx='32' ry='36' fill='{item.main}'/>"
            f"<ellipse cx='{x}' cy='{y}' rx='18' ry='20' fill='{pad}'/>" for x, y in ELBOWS)
    if kind == "glove":  # the right hand gloved
        return (f"<circle cx='370' cy='562' r='30' fill='{item.main}'/>"
                f"<rect x='342' y='522' width='56' height='18' rx='6' fill='{pad}'/>"
                + "".join(f"<path d='M{x},576 V592' stroke='{item.dark}' stroke-width='4' "
                          f"stroke-linecap='round'/>" for x in (358, 370, 382)))
    if kind == "ring":  # on the left hand
        metal = GOLD if item.epic or "ROYAL" in item.title.upper() else "#d7dde8"
        return (f"<rect x='112' y='566' width='22' height='9' rx='4' fill='{metal}'/>"
                f"<path d='M123,556 L130,564 L123,572 L116,564 Z' fill='{item.main}' "
                f"stroke='#1f2740' stroke-width='1.5'/>")
    if kind == "headphones":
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
    colour = GOLD if item.epic or item.pick(2, 2) or "GOLD" in item.title.upper() else "#d7dde8"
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


def distinct_colours(items):
    """Items of one kind never share their team colours while another pair is free, so that
    two caps of different names are never drawn alike. Colours a title names are kept."""
    used = {}
    for item in items:
        taken = used.setdefault((item.type, item.kind), set())
        if item.named_colours() is None:
            for step in range(len(TEAMS)):
                team = (item.team + step) % len(TEAMS)
                if TEAMS[team] not in taken:
                    item.team = team
                    item.set_colours(*TEAMS[team])
                    break
        taken.add((item.main, item.second))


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
    every = list(dict.fromkeys(standard_ids() + list(catalogue) + (args.ids or [])))
    written = set()

    def write(name, text):
        (out / f"{name}.svg").write_text(text)
        written.add(f"{name}.svg")

    write("Figure_Body", figure_layer(figure_body()))
    items = gear(catalogue, every)
    # The catalogue's own items choose first, so the standard range never changes their look;
    # a run for a few ids draws them as the full run does.
    distinct_colours(sorted(items, key=lambda i: i.id not in catalogue))
    if args.ids:
        items = [item for item in items if item.id in args.ids]
    for item in items:
        write(f"Icon_{item.id}", icon(item))
        if item.type in WEARS:
            layer = WEARS[item.type](item)
            if layer is not None:  # "no hat" leaves the figure as it is
                write(f"Wear_{item.id}", figure_layer(named(item) + layer))
    if not args.ids:
        for old in list(out.glob("Icon_*.svg")) + list(out.glob("Wear_*.svg")):
            if old.name not in written:
                old.unlink()
    print(f"make_items: {len(written)} pictures written to {out}")


if __name__ == "__main__":
    main()
