#!/usr/bin/env python3
"""Writes the generated menu sprites (icons, room banners and court pictures, ball icons and the
made-up players' avatars) as SVG into assets/sprites/.

Run it again after changing a theme here; the build bakes the SVGs to PNG. The output is
deterministic: every avatar's looks come from a hash of its name, so the same name always gets
the same face.
"""
import hashlib
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
OUT = ROOT / "assets" / "sprites"
FONT = "font-family='DejaVu Sans' font-weight='bold'"
ORANGE = "#ff9e1a"


def write(name, width, height, body):
    svg = (f"<svg xmlns='http://www.w3.org/2000/svg' width='{width}' height='{height}' "
           f"viewBox='0 0 {width} {height}'>\n{body}\n</svg>\n")
    (OUT / f"{name}.svg").write_text(svg)


# ---------------------------------------------------------------- icons

def icons():
    write("coin", 128, 128, """
<circle cx='64' cy='68' r='56' fill='#a8640a'/>
<circle cx='64' cy='62' r='56' fill='#ffc93c'/>
<circle cx='64' cy='62' r='44' fill='#ffb21e' stroke='#fff3b0' stroke-width='5'/>
<text x='64' y='84' text-anchor='middle' font-size='62' """ + FONT + """ fill='#a8640a'>$</text>
<path d='M30,40 A40,40 0 0 1 60,20' stroke='#fff' stroke-width='7' fill='none'
 stroke-linecap='round' opacity='0.7'/>""")
    write("gem", 128, 128, """
<polygon points='64,120 8,48 30,16 98,16 120,48' fill='#0b7a8c'/>
<polygon points='64,114 12,46 32,14 96,14 116,46' fill='#3fe0f0'/>
<polygon points='32,14 48,46 64,14' fill='#aaf6ff'/>
<polygon points='64,14 80,46 96,14' fill='#7deeff'/>
<polygon points='12,46 116,46 64,114' fill='#19b8d6'/>
<polygon points='48,46 80,46 64,114' fill='#5be8f8'/>
<polygon points='34,22 44,22 30,40' fill='#fff' opacity='0.8'/>""")
    write("trophy", 128, 128, """
<path d='M30,22 H14 C14,52 28,62 42,64' stroke='#d88a00' stroke-width='9' fill='none'/>
<path d='M98,22 H114 C114,52 100,62 86,64' stroke='#d88a00' stroke-width='9' fill='none'/>
<path d='M28,14 H100 V40 C100,66 84,80 64,80 C44,80 28,66 28,40 Z' fill='#ffc93c'/>
<path d='M40,20 V42 C40,58 48,68 56,72' stroke='#fff3b0' stroke-width='7' fill='none'
 stroke-linecap='round'/>
<rect x='56' y='78' width='16' height='18' fill='#d88a00'/>
<rect x='36' y='94' width='56' height='12' rx='4' fill='#ffb21e'/>
<rect x='28' y='104' width='72' height='16' rx='5' fill='#8a4d12'/>""")
    write("lock", 128, 128, """
<path d='M36,58 V40 A28,28 0 0 1 92,40 V58' stroke='#cfd6e4' stroke-width='14' fill='none'/>
<rect x='20' y='56' width='88' height='64' rx='14' fill='#6b7890'/>
<rect x='20' y='52' width='88' height='62' rx='14' fill='#aeb8cc'/>
<circle cx='64' cy='78' r='10' fill='#3b4457'/>
<rect x='59' y='80' width='10' height='22' rx='4' fill='#3b4457'/>""")
    write("cash", 128, 128, """
<rect x='10' y='34' width='108' height='64' rx='10' fill='#2f8f3a' transform='rotate(-8 64 66)'/>
<rect x='10' y='30' width='108' height='64' rx='10' fill='#5cc85a'/>
<rect x='20' y='40' width='88' height='44' rx='6' fill='none' stroke='#c8f5b8' stroke-width='4'/>
<circle cx='64' cy='62' r='17' fill='#2f8f3a'/>
<text x='64' y='74' text-anchor='middle' font-size='32' """ + FONT + """ fill='#c8f5b8'>$</text>""")
    # Bottom panel tab icons: white glyphs, tinted by nothing, on the tab colour.
    write("tab_shop", 128, 128, """
<path d='M24,46 H104 L96,112 H32 Z' fill='#fff'/>
<path d='M44,50 V36 A20,20 0 0 1 84,36 V50' stroke='#fff' stroke-width='9' fill='none'/>
<circle cx='46' cy='60' r='5' fill='#1d2438'/><circle cx='82' cy='60' r='5' fill='#1d2438'/>""")
    write("tab_items", 128, 128, """
<circle cx='64' cy='64' r='46' fill='#fff'/>
<g stroke='#1d2438' stroke-width='6' fill='none'>
<line x1='18' y1='64' x2='110' y2='64'/><line x1='64' y1='18' x2='64' y2='110'/>
<path d='M32,28 C48,48 48,80 32,100'/><path d='M96,28 C80,48 80,80 96,100'/></g>""")
    write("tab_main", 128, 128, """
<path d='M64,14 L118,60 H102 V112 H26 V60 H10 Z' fill='#fff'/>
<rect x='52' y='78' width='24' height='34' rx='4' fill='#1d2438'/>""")
    write("tab_tournament", 128, 128, """
<path d='M34,18 H94 V44 C94,64 80,76 64,76 C48,76 34,64 34,44 Z' fill='#fff'/>
<path d='M34,26 H18 C18,48 28,56 38,58 M94,26 H110 C110,48 100,56 90,58' stroke='#fff'
 stroke-width='8' fill='none'/>
<rect x='56' y='74' width='16' height='18' fill='#fff'/>
<rect x='34' y='92' width='60' height='18' rx='5' fill='#fff'/>""")
    write("tab_battlepass", 128, 128, """
<polygon points='64,10 78,46 116,48 86,72 96,110 64,88 32,110 42,72 12,48 50,46' fill='#fff'/>""")
    # A dark translucent card and a bright orange button, nine-sliced like "panel"/"button".
    write("card", 128, 128, """
<rect x='2' y='6' width='124' height='120' rx='30' fill='#000' opacity='0.35'/>
<rect x='2' y='2' width='124' height='120' rx='30' fill='#1f2740' opacity='0.92'/>
<rect x='5' y='5' width='118' height='114' rx='27' fill='none' stroke='#ffffff'
 stroke-opacity='0.14' stroke-width='3'/>""")
    write("button_orange", 128, 128, """
<defs><linearGradient id='g' x1='0' y1='0' x2='0' y2='1'>
<stop offset='0' stop-color='#ffc04a'/><stop offset='1' stop-color='#ff7f11'/></linearGradient></defs>
<rect x='2' y='10' width='124' height='116' rx='34' fill='#a84800'/>
<rect x='2' y='2' width='124' height='116' rx='34' fill='url(#g)'/>
<rect x='14' y='8' width='100' height='30' rx='15' fill='#fff' opacity='0.22'/>""")
    write("button_dark", 128, 128, """
<rect x='2' y='10' width='124' height='116' rx='34' fill='#000' opacity='0.45'/>
<rect x='2' y='2' width='124' height='116' rx='34' fill='#34405e'/>
<rect x='5' y='5' width='118' height='110' rx='31' fill='none' stroke='#fff'
 stroke-opacity='0.18' stroke-width='3'/>""")
    write("menu_background", 540, 960, """
<defs><linearGradient id='bg' x1='0' y1='0' x2='0' y2='1'>
<stop offset='0' stop-color='#1b2a4e'/><stop offset='0.55' stop-color='#121a30'/>
<stop offset='1' stop-color='#0a0f1c'/></linearGradient>
<radialGradient id='glow' cx='0.5' cy='0.38' r='0.5'>
<stop offset='0' stop-color='#ff9e1a' stop-opacity='0.28'/>
<stop offset='1' stop-color='#ff9e1a' stop-opacity='0'/></radialGradient></defs>
<rect width='540' height='960' fill='url(#bg)'/>
<rect width='540' height='960' fill='url(#glow)'/>
<g stroke='#ffffff' stroke-opacity='0.06' stroke-width='6' fill='none'>
<circle cx='270' cy='1000' r='260'/><circle cx='270' cy='1000' r='120'/>
<line x1='0' y1='740' x2='540' y2='740'/></g>""")


# ---------------------------------------------------------------- item screens

def item_screen_icons():
    """The characteristics' gauge icons, the card marks and the level-up glow: white glyphs on a
    coloured disc, so they read on every rarity's card."""
    def disc(name, colour, glyph):
        write(name, 128, 128, f"""
<circle cx='64' cy='68' r='58' fill='#000' opacity='0.3'/>
<circle cx='64' cy='64' r='58' fill='{colour}'/>
<g fill='none' stroke='#fff' stroke-width='10' stroke-linecap='round' stroke-linejoin='round'>
{glyph}</g>""")
    disc("ChPrecision", "#e8503a", """<circle cx='64' cy='64' r='34'/><circle cx='64' cy='64' r='14'/>
<line x1='64' y1='14' x2='64' y2='34'/><line x1='64' y1='94' x2='64' y2='114'/>""")
    disc("ChAccuracy", "#2f9be0", """<path d='M30,96 L96,30'/><path d='M70,30 H96 V56'/>
<circle cx='36' cy='90' r='8' fill='#fff'/>""")
    disc("ChRangedAcc", "#8a5ce6", """<path d='M26,92 C40,36 88,36 102,92'/>
<path d='M86,78 L102,92 L108,72'/>""")
    disc("ChDeviation", "#e0a021", """<path d='M64,100 V30'/><path d='M64,60 L36,34'/>
<path d='M64,60 L92,34'/>""")
    disc("ChSpeed", "#31b36b", """<path d='M30,40 H70'/><path d='M20,64 H80'/><path d='M30,88 H70'/>
<path d='M78,36 L104,64 L78,92'/>""")
    write("arrow_up", 128, 128, """
<circle cx='64' cy='68' r='58' fill='#0d5a1c'/>
<circle cx='64' cy='64' r='58' fill='#3ccf4e'/>
<path d='M64,24 L100,64 H78 V100 H50 V64 H28 Z' fill='#fff'/>""")
    write("glow", 256, 256, """
<defs><radialGradient id='g' cx='0.5' cy='0.5' r='0.5'>
<stop offset='0' stop-color='#fff6c0' stop-opacity='1'/>
<stop offset='0.45' stop-color='#ffc04a' stop-opacity='0.6'/>
<stop offset='1' stop-color='#ff9e1a' stop-opacity='0'/></radialGradient></defs>
<circle cx='128' cy='128' r='128' fill='url(#g)'/>""")


# ---------------------------------------------------------------- balls

BALL_COLOURS = {
    "CLASSIC": ("#e8702a", "#2a1608"), "STREET": ("#c9622d", "#f3e6d0"),
    "SUNSET": ("#ff8a3d", "#7a1f4f"), "OCEAN": ("#2a8ad8", "#f2f7ff"),
    "LAVA": ("#d8321e", "#ffd23a"), "FOREST": ("#3d9a4a", "#18351c"),
    "NEON": ("#27e0c5", "#ff3ad4"), "STARLIGHT": ("#26306e", "#ffe27a"),
    "THUNDER": ("#5b5f7a", "#ffe600"), "GLACIER": ("#bfeaff", "#2d6fa3"),
    "ROYAL": ("#6a2fb8", "#ffcd3a"),
}


def balls():
    data = json.loads((ROOT / "content" / "balls.json").read_text())
    for ball in data["balls"]:
        base, seam = BALL_COLOURS.get(ball["title"], ("#e8702a", "#2a1608"))
        write(ball["Image"], 128, 128, f"""
<defs><radialGradient id='s' cx='0.35' cy='0.3' r='0.8'>
<stop offset='0' stop-color='#fff' stop-opacity='0.45'/>
<stop offset='0.5' stop-color='#fff' stop-opacity='0'/>
<stop offset='1' stop-color='#000' stop-opacity='0.35'/></radialGradient>
<clipPath id='c'><circle cx='64' cy='64' r='56'/></clipPath></defs>
<circle cx='64' cy='64' r='56' fill='{base}'/>
<g clip-path='url(#c)' stroke='{seam}' stroke-width='5' fill='none'>
<line x1='8' y1='64' x2='120' y2='64'/><line x1='64' y1='8' x2='64' y2='120'/>
<path d='M26,14 C48,40 48,88 26,114'/><path d='M102,14 C80,40 80,88 102,114'/></g>
<circle cx='64' cy='64' r='56' fill='url(#s)'/>""")


# ---------------------------------------------------------------- rooms

# (sky top, sky bottom, floor, line, accent, kind) per room, in room order.
ROOM_THEMES = [
    ("#7cc8ff", "#d8f1ff", "#4f9a3f", "#ffffff", "#ff9e1a", "backyard"),
    ("#8fd3ff", "#e6f6ff", "#b04a34", "#ffffff", "#ffd23a", "school"),
    ("#6bc1ff", "#c8ecff", "#2f7d5c", "#f3f3f3", "#9be15d", "park"),
    ("#ff8f5a", "#ffd08a", "#34495e", "#ffd23a", "#ff5e3a", "downtown"),
    ("#4fa8e8", "#bfe6ff", "#2c6e91", "#ffffff", "#ffb21e", "harbor"),
    ("#6b3f22", "#a8693a", "#d49a5a", "#fff3dc", "#ff9e1a", "gym"),
    ("#1e3f7a", "#3d6bb8", "#c98d4d", "#ffffff", "#3fb6ff", "hall"),
    ("#120d2a", "#2b2158", "#3c2c7a", "#ff9e1a", "#ff4f7b", "arena"),
    ("#0d1b3d", "#2a3f78", "#4a4f63", "#ffd23a", "#ffd23a", "rooftop"),
    ("#ff6a5a", "#ffc27a", "#e0c07a", "#ffffff", "#2ec4d6", "coast"),
    ("#2a0f3d", "#5a1f78", "#7a2f8f", "#ffd23a", "#ffd23a", "grand"),
    ("#05081c", "#1a1f4f", "#1f2a48", "#3ff0ff", "#ff3ad4", "skyline"),
]


def backdrop(kind, accent, w, horizon):
    """Scenery behind the court for one theme, drawn between y = 0 and the horizon."""
    h = horizon
    if kind == "backyard":
        return (f"<rect y='{h-90}' width='{w}' height='90' fill='#b07a4a'/>" +
                "".join(f"<rect x='{x}' y='{h-110}' width='30' height='110' rx='6' fill='#c68d58'/>"
                        for x in range(10, w, 46)) +
                f"<circle cx='{w-150}' cy='110' r='60' fill='#fff3a0'/>")
    if kind == "school":
        bricks = "".join(f"<rect x='{x + (y // 30 % 2) * 30}' y='{y}' width='56' height='26' "
                         f"fill='#9c4a38'/>" for y in range(h - 240, h, 30) for x in range(-30, w, 60))
        return (f"<rect y='{h-240}' width='{w}' height='240' fill='#6e2e22'/>{bricks}"
                f"<rect x='{w//2-140}' y='{h-200}' width='280' height='90' fill='#cfe8ff' "
                f"stroke='#ffffff' stroke-width='8'/>")
    if kind == "park":
        trees = "".join(f"<rect x='{x-10}' y='{h-90}' width='20' height='90' fill='#6b4a2a'/>"
                        f"<circle cx='{x}' cy='{h-130}' r='{60 + (x % 3) * 12}' fill='#3f9a4a'/>"
                        f"<circle cx='{x-30}' cy='{h-100}' r='44' fill='#53b45a'/>"
                        for x in range(60, w + 60, 170))
        return trees
    if kind in ("downtown", "rooftop", "skyline"):
        out = []
        colours = {"downtown": ("#5a3a4e", "#ffe4a0"), "rooftop": ("#1a2550", "#ffd96a"),
                   "skyline": ("#0f1433", "#3ff0ff")}[kind]
        x, i = -20, 0
        while x < w:
            bw = 90 + (i * 37) % 70
            bh = 180 + (i * 83) % 220
            out.append(f"<rect x='{x}' y='{h-bh}' width='{bw}' height='{bh}' fill='{colours[0]}'/>")
            for wy in range(h - bh + 20, h - 20, 36):
                for wx in range(x + 14, x + bw - 20, 28):
                    if (wx * 7 + wy * 3 + i) % 5:
                        out.append(f"<rect x='{wx}' y='{wy}' width='14' height='18' "
                                   f"fill='{colours[1]}' opacity='0.8'/>")
            x += bw + 8
            i += 1
        if kind == "skyline":
            out.append(f"<rect y='{h-8}' width='{w}' height='8' fill='{accent}'/>")
        if kind != "downtown":
            out.append(f"<circle cx='{w-170}' cy='90' r='44' fill='#fff7d6'/>")
        return "".join(out)
    if kind == "harbor":
        return (f"<rect y='{h-70}' width='{w}' height='70' fill='#1f6fa8'/>"
                f"<path d='M120,{h-70} V{h-300} H330 M300,{h-300} V{h-220}' stroke='{accent}' "
                f"stroke-width='16' fill='none'/>"
                f"<rect x='560' y='{h-130}' width='300' height='60' fill='#d8452f'/>"
                f"<rect x='600' y='{h-170}' width='120' height='40' fill='#f2f2f2'/>")
    if kind in ("gym", "hall", "arena", "grand"):
        lights = "".join(f"<circle cx='{x}' cy='40' r='18' fill='#fff7d6' opacity='0.9'/>"
                         for x in range(80, w, 140))
        stands = "".join(f"<rect y='{y}' width='{w}' height='22' fill='#000' opacity='0.18'/>"
                         for y in range(h - 220, h, 44))
        crowd = "".join(f"<circle cx='{x}' cy='{y}' r='9' fill='{c}' opacity='0.75'/>"
                        for j, y in enumerate(range(h - 200, h - 10, 44))
                        for k, x in enumerate(range(20 + (j % 2) * 18, w, 36))
                        for c in [["#ffffff", accent, "#ff5e3a", "#3fb6ff"][(k + j) % 4]])
        banner = f"<rect x='{w//2-180}' y='80' width='360' height='60' rx='10' fill='{accent}'/>"
        return lights + stands + (crowd if kind != "gym" else "") + banner
    if kind == "coast":
        return (f"<circle cx='{w//2}' cy='{h-10}' r='110' fill='#ffe07a'/>"
                f"<rect y='{h-80}' width='{w}' height='80' fill='#2ec4d6'/>"
                f"<path d='M60,{h} C70,{h-120} 90,{h-200} 70,{h-260}' stroke='#6b4a2a' "
                f"stroke-width='16' fill='none'/>"
                f"<path d='M70,{h-260} l-90,30 M70,{h-260} l80,20 M70,{h-260} l-40,-70 "
                f"M70,{h-260} l60,-50' stroke='#2f8f3a' stroke-width='18' stroke-linecap='round'/>")
    return ""


def court_preview(index, theme):
    sky0, sky1, floor, line, accent, kind = theme
    w, h, horizon = 1000, 560, 330
    # The hoop's board and the painted key, seen from the free-throw line.
    body = f"""
<defs><linearGradient id='sky' x1='0' y1='0' x2='0' y2='1'>
<stop offset='0' stop-color='{sky0}'/><stop offset='1' stop-color='{sky1}'/></linearGradient>
<linearGradient id='fl' x1='0' y1='0' x2='0' y2='1'>
<stop offset='0' stop-color='{floor}' stop-opacity='0.85'/><stop offset='1' stop-color='{floor}'/>
</linearGradient>
<clipPath id='r'><rect width='{w}' height='{h}' rx='36'/></clipPath></defs>
<g clip-path='url(#r)'>
<rect width='{w}' height='{h}' fill='url(#sky)'/>
{backdrop(kind, accent, w, horizon)}
<polygon points='0,{horizon} {w},{horizon} {w},{h} 0,{h}' fill='url(#fl)'/>
<g stroke='{line}' stroke-width='7' fill='none' opacity='0.9'>
<polygon points='{w/2-110},{horizon} {w/2+110},{horizon} {w/2+230},{h} {w/2-230},{h}'/>
<ellipse cx='{w/2}' cy='{h}' rx='250' ry='60'/>
<path d='M{w/2-330},{horizon} C{w/2-330},{horizon+120} {w/2+330},{horizon+120} {w/2+330},{horizon}'/>
</g>
<rect x='{w/2-8}' y='{horizon-150}' width='16' height='150' fill='#3b4457'/>
<rect x='{w/2-110}' y='{horizon-250}' width='220' height='140' rx='8' fill='#ffffff'
 fill-opacity='0.9' stroke='#3b4457' stroke-width='6'/>
<rect x='{w/2-45}' y='{horizon-200}' width='90' height='62' fill='none' stroke='{accent}'
 stroke-width='6'/>
<ellipse cx='{w/2}' cy='{horizon-130}' rx='44' ry='10' fill='none' stroke='#ff5e1a'
 stroke-width='7'/>
<path d='M{w/2-42},{horizon-128} L{w/2-26},{horizon-80} H{w/2+26} L{w/2+42},{horizon-128}'
 stroke='#fff' stroke-width='3' fill='none' opacity='0.85'/>
<rect width='{w}' height='{h}' fill='none' stroke='#000' stroke-opacity='0.25' stroke-width='10'/>
</g>"""
    write(f"CourtPreview{index + 1}", w, h, body)


def room_title(index, theme, name):
    sky0, sky1, floor, line, accent, kind = theme
    w, h = 600, 140
    size = 64 if len(name) < 10 else 50
    body = f"""
<defs><linearGradient id='b' x1='0' y1='0' x2='1' y2='1'>
<stop offset='0' stop-color='{sky0}'/><stop offset='1' stop-color='{floor}'/></linearGradient></defs>
<rect x='8' y='16' width='584' height='118' rx='30' fill='#000' opacity='0.35'/>
<rect x='8' y='8' width='584' height='118' rx='30' fill='url(#b)' stroke='{accent}'
 stroke-width='8'/>
<circle cx='62' cy='67' r='34' fill='{ORANGE}' stroke='#2a1608' stroke-width='4'/>
<path d='M28,67 H96 M62,33 V101 M40,41 C54,57 54,77 40,93 M84,41 C70,57 70,77 84,93'
 stroke='#2a1608' stroke-width='4' fill='none'/>
<text x='{w/2+30}' y='{67 + size*0.36 + 3}' text-anchor='middle' font-size='{size}' {FONT}
 fill='#000' opacity='0.35'>{name}</text>
<text x='{w/2+30}' y='{67 + size*0.36}' text-anchor='middle' font-size='{size}' {FONT}
 fill='#ffffff'>{name}</text>"""
    write(f"RoomTitle{index + 1}", w, h, body)


def rooms():
    data = json.loads((ROOT / "content" / "rooms.json").read_text())["rooms"]
    for i, room in enumerate(data):
        theme = ROOM_THEMES[i % len(ROOM_THEMES)]
        court_preview(i, theme)
        room_title(i, theme, room["StageName"])


# ---------------------------------------------------------------- avatars

BACKS = ["#ff9e1a", "#3fb6ff", "#9be15d", "#ff5e7a", "#b18cff", "#2ec4d6", "#ffd23a", "#ff7b4a"]
SKINS = ["#ffdcb8", "#f1c27d", "#e0ac69", "#c68642", "#a5683a", "#8d5524", "#6b3e1f"]
HAIRS = ["#1c1410", "#3b2414", "#6a3e1e", "#b5651d", "#e0b050", "#8a8a8a", "#2a2a40", "#a0302a"]
SHIRTS = ["#1f2740", "#d8321e", "#2a8ad8", "#3d9a4a", "#6a2fb8", "#ff9e1a", "#ffffff", "#14a3a3"]


def pick(seq, digest, i):
    return seq[digest[i] % len(seq)]


def hair_short(c, d):
    style = d[10] % 4
    if style == 0:  # crew cut
        return f"<path d='M66,92 C66,52 162,52 162,92 C150,76 78,76 66,92 Z' fill='{c}'/>"
    if style == 1:  # curls
        return "".join(f"<circle cx='{x}' cy='{y}' r='15' fill='{c}'/>"
                       for x, y in [(74, 84), (92, 70), (114, 64), (136, 70), (154, 84), (82, 76),
                                    (146, 76), (104, 62), (126, 62)])
    if style == 2:  # side part
        return (f"<path d='M64,100 C58,50 170,46 164,100 C150,72 112,66 84,80 C76,86 70,92 64,100 Z' "
                f"fill='{c}'/>")
    return f"<path d='M70,88 C74,56 154,56 158,88 Z' fill='{c}'/>"  # buzz


def hair_long(c, d):
    style = d[10] % 3
    back = f"<path d='M58,100 C52,40 176,40 170,100 L176,176 H52 Z' fill='{c}'/>"
    if style == 0:  # long straight
        return back, f"<path d='M62,104 C60,54 168,54 166,104 C150,74 96,70 62,104 Z' fill='{c}'/>"
    if style == 1:  # bun
        return ("<g/>", f"<circle cx='114' cy='46' r='22' fill='{c}'/>"
                f"<path d='M64,100 C60,54 168,54 164,100 C146,76 82,76 64,100 Z' fill='{c}'/>")
    return back, (f"<path d='M62,108 C56,48 172,48 166,108 C156,80 132,70 114,70 C96,70 72,80 62,108 Z' "
                  f"fill='{c}'/>")  # curtain fringe


def avatar(name, long_hair):
    d = hashlib.sha256(name.encode()).digest()
    back, skin, hair, shirt = (pick(BACKS, d, 0), pick(SKINS, d, 1), pick(HAIRS, d, 2),
                               pick(SHIRTS, d, 3))
    behind, front = hair_long(hair, d) if long_hair else ("", hair_short(hair, d))
    number = d[5] % 99
    smile = ["M98,132 Q114,148 130,132", "M100,134 Q114,142 128,134",
             "M100,130 Q114,150 128,130 Z"][d[6] % 3]
    smile_fill = "#7a2a2a" if smile.endswith("Z") else "none"
    brows = (f"<path d='M88,98 L104,96 M124,96 L140,98' stroke='{hair}' stroke-width='5' "
             f"stroke-linecap='round'/>")
    beard = ""
    if not long_hair and d[7] % 4 == 0:
        beard = (f"<path d='M76,118 C78,168 150,168 152,118 C146,150 82,150 76,118 Z' "
                 f"fill='{hair}' opacity='0.9'/>")
    headband = ""
    if d[8] % 3 == 0:
        headband = f"<rect x='66' y='84' width='96' height='12' rx='4' fill='{pick(BACKS, d, 9)}'/>"
    text_colour = "#1f2740" if shirt == "#ffffff" else "#ffffff"
    body = f"""
<defs><clipPath id='c'><circle cx='114' cy='114' r='110'/></clipPath></defs>
<circle cx='114' cy='114' r='112' fill='#ffffff'/>
<g clip-path='url(#c)'>
<rect width='228' height='228' fill='{back}'/>
<circle cx='60' cy='40' r='70' fill='#ffffff' opacity='0.18'/>
{behind}
<path d='M30,228 C30,176 70,164 114,164 C158,164 198,176 198,228 Z' fill='{shirt}'/>
<path d='M92,166 L114,188 L136,166' fill='none' stroke='{text_colour}' stroke-width='5'
 opacity='0.6'/>
<text x='114' y='217' text-anchor='middle' font-size='30' {FONT} fill='{text_colour}'>{number}</text>
<rect x='100' y='140' width='28' height='30' fill='{skin}'/>
<ellipse cx='66' cy='114' rx='10' ry='14' fill='{skin}'/>
<ellipse cx='162' cy='114' rx='10' ry='14' fill='{skin}'/>
<ellipse cx='114' cy='108' rx='48' ry='54' fill='{skin}'/>
{beard}
<circle cx='96' cy='112' r='6' fill='#1f1a18'/><circle cx='132' cy='112' r='6' fill='#1f1a18'/>
<circle cx='98' cy='110' r='2' fill='#fff'/><circle cx='134' cy='110' r='2' fill='#fff'/>
{brows}
<ellipse cx='84' cy='128' rx='9' ry='5' fill='#ff7b7b' opacity='0.35'/>
<ellipse cx='144' cy='128' rx='9' ry='5' fill='#ff7b7b' opacity='0.35'/>
<path d='{smile}' stroke='#7a2a2a' stroke-width='5' fill='{smile_fill}' stroke-linecap='round'/>
{front}
{headband}
</g>
<circle cx='114' cy='114' r='110' fill='none' stroke='#ffffff' stroke-width='6'/>"""
    write(name, 228, 228, body)


def placeholder_avatar(name, label):
    write(name, 228, 228, f"""
<circle cx='114' cy='114' r='112' fill='#ffffff'/>
<circle cx='114' cy='114' r='106' fill='#34405e'/>
<circle cx='114' cy='92' r='36' fill='#8a96b2'/>
<path d='M46,196 C50,146 178,146 182,196 Z' fill='#8a96b2'/>
<text x='114' y='214' text-anchor='middle' font-size='22' {FONT} fill='#ffffff'>{label}</text>""")


def avatars():
    sets = json.loads((ROOT / "content" / "avatars.json").read_text())
    for set_name, names in sets.items():
        if not isinstance(names, list):
            continue
        for name in names:
            if name in ("TitleBg", "NoAvatar"):
                placeholder_avatar(name, "")
            else:
                avatar(name, long_hair=set_name.endswith("Womens"))
    # The player's own picture until a social login brings a real one.
    placeholder_avatar("UserAvatar", "YOU")


def main():
    icons()
    item_screen_icons()
    balls()
    rooms()
    avatars()


if __name__ == "__main__":
    main()
