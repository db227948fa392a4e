#!/usr/bin/env python3
"""Generates the demo installation in demo/: every picture (with ImageMagick's
convert and the fonts of fonts-liberation and fonts-wqy-microhei) and the INI
files, then checks the result with lumora-check when the native build has it.
The results are committed; run this again after changing it.

    tools/make-demo-art.py [DEMO_DIR]

Two colours are reserved by the home screen and kept out of the art:
RGB(204,204,204) is transparent in the icon and title-bar layers, pure white
in the title-bar status layer. The status pictures are drawn opaque on the
title bar's own gradient, so they need no transparency at all.
"""
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEMO = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.join(ROOT, "demo")

LIBERATION = "/usr/share/fonts/truetype/liberation/"
SANS_BOLD = LIBERATION + "LiberationSans-Bold.ttf"
SERIF_BOLD = LIBERATION + "LiberationSerif-Bold.ttf"
MONO_BOLD = LIBERATION + "LiberationMono-Bold.ttf"
CJK = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"

KEY = "#CCCCCC"
KEY_SAFE = "#CDCDCD"
SS = 4  # supersampling factor of everything drawn with shapes

# Per screen size: title bar height, drawer panel width, handle, menu and
# search bar sizes, status icon widths.
RESOLUTIONS = {
    "1024600": dict(w=1024, h=600, bar=32, panel=480, handle=(30, 140), menu=(128, 46),
                    search=(600, 50), status=30, battery=46),
    "800480": dict(w=800, h=480, bar=28, panel=440, handle=(30, 116), menu=(108, 40),
                   search=(460, 44), status=27, battery=40),
}

BAR_TOP, BAR_BOTTOM, BAR_LINE = "#2c3447", "#141923", "#46526e"
ON, OFF = "#EEF4FF", "#5F687C"

TMP = tempfile.mkdtemp(prefix="lumora-art-")


def im(*args):
    args = [str(a) for a in args]
    if args[-1].startswith(DEMO):
        # No time stamps or other metadata: the same script makes the same files.
        args[-1:-1] = ["-strip", "-define", "png:exclude-chunk=date,time"]
    subprocess.run(["convert", *args], check=True)


def tmp(name):
    return os.path.join(TMP, name)


def mvg_box(size, box, body):
    """MVG that draws `body`, designed in a 100 x 100 box, scaled into a
    `box`-pixel square centred in a canvas of `size` (w, h) pixels."""
    s = box / 100.0
    tx = (size[0] - box) / 2.0
    ty = (size[1] - box) / 2.0
    return ("push graphic-context\naffine %.4f,0,0,%.4f,%.2f,%.2f\n%s\npop graphic-context\n"
            % (s, s, tx, ty, body))


def quote_colours(mvg):
    # This convert strokes open paths with mitred joins wrongly (a stray
    # segment back to the second point): joins are round throughout.
    mvg = "stroke-linejoin round\n" + mvg
    # "#" starts a comment in MVG: colours are quoted.
    mvg = re.sub(r"(?<=[ \n])(#[0-9A-Fa-f]{6})\b", r"'\1'", mvg)
    # This convert fails on polylines with round caps; the same path draws.
    return re.sub(r"polyline ([-0-9., ]+)", lambda m: "path 'M %s'" % " L ".join(m.group(1).split()), mvg)


def draw_layer(out, size, mvg):
    im("-size", "%dx%d" % size, "xc:none", "-draw", quote_colours(mvg), out)


# ---------------------------------------------------------------- glyphs
# Each takes the fill colour and an accent colour and returns MVG for the
# 100 x 100 design box.

def g_page(c, a, lines=(32, 44, 56, 68)):
    body = "fill %s roundrectangle 22,12 78,88 7,7\n" % c
    body += "stroke %s stroke-width 5 stroke-linecap round\n" % a
    for i, y in enumerate(lines):
        body += "line 32,%d %d,%d\n" % (y, 68 if i < len(lines) - 1 else 56, y)
    return "push graphic-context\n" + body + "pop graphic-context\n"


def g_notepad(c, a):
    rings = "".join("fill %s circle %d,14 %d,18\n" % (a, x, x) for x in (34, 46, 58, 70))
    return g_page(c, a) + rings


def g_wordpad(c, a):
    return ("fill %s roundrectangle 22,12 78,88 7,7\n" % c +
            "fill %s font '%s' font-size 36 text 28,50 'A'\n" % (a, SERIF_BOLD) +
            "stroke %s stroke-width 5 stroke-linecap round\n" % a +
            "line 56,28 68,28\nline 56,40 68,40\nline 32,60 68,60\nline 32,72 58,72\n")


def g_clock(c, a):
    body = "fill %s circle 50,50 50,12\n" % c
    body += "stroke %s stroke-linecap round\n" % a
    for k in range(12):
        ang = math.radians(k * 30)
        r1, r2 = (27, 33) if k % 3 else (24, 33)
        body += "stroke-width %d line %.1f,%.1f %.1f,%.1f\n" % (
            4 if k % 3 == 0 else 2, 50 + r1 * math.sin(ang), 50 - r1 * math.cos(ang),
            50 + r2 * math.sin(ang), 50 - r2 * math.cos(ang))
    body += "stroke-width 6 line 50,50 36,40\nstroke-width 4 line 50,50 66,30\n"
    body += "stroke none fill %s circle 50,50 50,55\n" % a
    return "push graphic-context\n" + body + "pop graphic-context\n"


def g_mine(c, a):
    body = "stroke %s stroke-width 7 stroke-linecap round\n" % a
    for k in range(8):
        ang = math.radians(k * 45 + 22.5)
        body += "line %.1f,%.1f %.1f,%.1f\n" % (50 + 14 * math.cos(ang), 52 + 14 * math.sin(ang),
                                                  50 + 36 * math.cos(ang), 52 + 36 * math.sin(ang))
    body += "stroke none fill %s circle 50,52 50,78\n" % a
    body += "fill %s circle 41,43 41,50\n" % c
    return "push graphic-context\n" + body + "pop graphic-context\n"


def g_computer(c, a):
    return ("fill %s roundrectangle 12,18 88,70 7,7\n" % c +
            "fill %s roundrectangle 19,25 81,63 3,3\n" % a +
            "fill %s fill-opacity 0.35 polygon 19,25 60,25 19,55\n" % c +
            "fill-opacity 1 fill %s polygon 42,70 58,70 62,82 38,82\n" % c +
            "roundrectangle 28,80 72,88 3,3\n")


def g_folder(c, a, emblem=""):
    return ("fill %s fill-opacity 0.7 roundrectangle 12,20 46,34 5,5\n" % c +
            "roundrectangle 12,26 88,80 6,6\n" +
            "fill-opacity 1 roundrectangle 12,34 88,82 6,6\n" + emblem)


def g_console(c, a):
    return ("fill %s font '%s' font-size 46 text 16,66 '>_'\n" % (c, MONO_BOLD))


def g_terminal(c, a):
    return ("fill none stroke %s stroke-width 6 roundrectangle 12,18 88,82 8,8\n" % c +
            "stroke-width 6 line 12,32 88,32\n" +
            "stroke none fill %s font '%s' font-size 30 text 22,70 '>_'\n" % (c, MONO_BOLD))


def g_pulse(c, a):
    return ("fill none stroke %s stroke-width 7 stroke-linecap round stroke-linejoin round\n" % c +
            "polyline 8,54 28,54 37,34 48,74 59,24 67,54 92,54\n")


def g_sliders(c, a):
    body = "stroke %s stroke-opacity 0.55 stroke-width 6 stroke-linecap round\n" % c
    body += "line 16,28 84,28\nline 16,50 84,50\nline 16,72 84,72\n"
    body += "stroke-opacity 1 stroke %s stroke-width 4 fill %s\n" % (a, c)
    body += "circle 34,28 34,38\ncircle 64,50 64,60\ncircle 44,72 44,82\n"
    return "push graphic-context\n" + body + "pop graphic-context\n"


def gear_points(cx, cy, teeth, r_out, r_in):
    pts = []
    step = 2 * math.pi / teeth
    for k in range(teeth):
        t = k * step
        for frac, r in ((-0.30, r_in), (-0.17, r_out), (0.17, r_out), (0.30, r_in)):
            ang = t + frac * step * 1.6
            pts.append("%.1f,%.1f" % (cx + r * math.cos(ang), cy + r * math.sin(ang)))
    return " ".join(pts)


def g_gear(c, a):
    return ("fill %s polygon %s\n" % (c, gear_points(50, 50, 8, 40, 30)) +
            "circle 50,50 50,20\n" +
            "fill %s circle 50,50 50,37\n" % a)


def g_text(text, font, size, x, y):
    def glyph(c, a):
        return "fill %s font '%s' font-size %d text %d,%d '%s'\n" % (c, font, size, x, y, text)
    return glyph


def g_info(c, a):
    return ("fill none stroke %s stroke-width 7 circle 50,50 50,14\n" % c +
            "stroke none fill %s circle 50,32 50,38\n" % c +
            "roundrectangle 45,44 55,72 3,3\n")


def g_wine(c, a):
    return ("fill %s path 'M 28,14 L 72,14 Q 75,56 50,60 Q 25,56 28,14 Z'\n" % c +
            "fill %s path 'M 31,32 L 69,32 Q 68,54 50,56 Q 32,54 31,32 Z'\n" % a +
            "stroke %s stroke-width 6 line 50,58 50,82\n" % c +
            "stroke none fill %s ellipse 50,84 17,5 0,360\n" % c)


def g_cube(c, a):
    return ("fill %s polygon 50,12 84,29 50,46 16,29\n" % c +
            "fill-opacity 0.78 polygon 16,29 50,46 50,88 16,71\n" +
            "fill-opacity 0.55 polygon 50,46 84,29 84,71 50,88\n")


def g_trash(c, a):
    return ("fill %s roundrectangle 20,22 80,31 4,4\n" % c +
            "fill none stroke %s stroke-width 5 roundrectangle 40,13 60,24 4,4\n" % c +
            "stroke none fill %s polygon 26,35 74,35 69,88 31,88\n" % c +
            "stroke %s stroke-width 4 stroke-linecap round\n" % a +
            "line 41,45 42,78\nline 50,45 50,78\nline 59,45 58,78\n")


def g_grid(c, a):
    body = "fill %s\n" % c
    for i in range(3):
        for j in range(3):
            x, y = 16 + j * 25, 16 + i * 25
            body += "roundrectangle %d,%d %d,%d 5,5\n" % (x, y, x + 18, y + 18)
    return body


def g_magnifier(c, a):
    return ("fill none stroke %s stroke-width 9 circle 43,43 43,67\n" % c +
            "stroke-width 12 stroke-linecap round line 61,61 82,82\n")


def g_drive(c, a):
    return ("fill %s roundrectangle 12,30 88,72 8,8\n" % c +
            "fill %s circle 74,51 74,56\n" % a +
            "stroke %s stroke-width 4 stroke-linecap round line 22,51 52,51\n" % a)


def g_ini(c, a):
    return (g_page(c, a, lines=(30, 42)) +
            "fill %s font '%s' font-size 21 text 30,76 'INI'\n" % (a, SANS_BOLD))


def folder_with(emblem):
    def glyph(c, a):
        return g_folder(c, a, emblem(a))
    return glyph


def em_doc(a):
    return ("stroke %s stroke-width 4 stroke-linecap round\n" % a +
            "line 32,50 68,50\nline 32,60 68,60\nline 32,70 56,70\n")


def em_picture(a):
    return ("fill %s polygon 26,76 42,54 52,66 60,58 74,76\n" % a +
            "circle 64,47 64,52\n")


def em_music(a):
    return ("fill %s ellipse 42,70 7,5 0,360\nellipse 64,66 7,5 0,360\n" % a +
            "stroke %s stroke-width 4 line 48,70 48,46\nline 70,66 70,42\n" % a +
            "stroke-width 6 line 48,46 70,42\n")


def em_play(a):
    return "fill %s polygon 42,46 42,74 66,60\n" % a


def em_windows(a):
    return ("fill %s roundrectangle 34,46 48,58 2,2\nroundrectangle 52,46 66,58 2,2\n" % a +
            "roundrectangle 34,62 48,74 2,2\nroundrectangle 52,62 66,74 2,2\n")


def em_fonts(a):
    return "fill %s font '%s' font-size 26 text 34,76 'Aa'\n" % (a, SERIF_BOLD)


# ---------------------------------------------------------------- icons
# name: (top colour, bottom colour, glyph, glyph colour, accent, selected variant)
ICONS = {
    "notepad": ("#FFD978", "#F2A22E", g_notepad, "#FFFDF6", "#E39420", True),
    "wordpad": ("#72B5FF", "#2C6EDB", g_wordpad, "#FAFCFF", "#2C6EDB", True),
    "clock": ("#FF9A76", "#E2503C", g_clock, "#FFF8F4", "#C8402F", True),
    "mines": ("#A5E36A", "#3A9F5A", g_mine, "#F4FFF0", "#1E2A22", True),
    "computer": ("#63E3DC", "#2A86D1", g_computer, "#F4FEFF", "#1C5E96", True),
    "files": ("#FFC772", "#EE8624", folder_with(em_doc), "#FFFBF3", "#E08A2A", False),
    "console": ("#505665", "#1D2029", g_console, "#7DF5A0", "#000000", True),
    "terminal": ("#6A5ACD", "#35277F", g_terminal, "#F3F0FF", "#35277F", False),
    "taskmgr": ("#5BD89B", "#1C9471", g_pulse, "#F2FFF9", "#1C9471", False),
    "control": ("#A2A9FF", "#5A5BD4", g_sliders, "#FAFAFF", "#5A5BD4", True),
    "settings": ("#9FB3C8", "#50667E", g_gear, "#F7FAFD", "#5E7690", False),
    "help": ("#C58EFF", "#8643DD", g_text("?", SANS_BOLD, 72, 30, 78), "#FDFAFF", "#8643DD", False),
    "about": ("#FF80B0", "#B8195A", g_wine, "#FFF6FA", "#8E1346", True),
    "registry": ("#53C6F7", "#0A74B8", g_cube, "#F5FCFF", "#0A74B8", False),
    "sysinfo": ("#4FD3E2", "#00808E", g_info, "#F3FEFF", "#00808E", False),
    "uninstall": ("#FF8C82", "#CF2F2F", g_trash, "#FFF7F6", "#CF2F2F", False),
    "directx": ("#FFB04A", "#E2540A", g_text("DX", SANS_BOLD, 44, 17, 66), "#FFFAF3", "#E2540A", False),
    "programs": ("#7FD0C6", "#00776A", g_grid, "#F2FFFD", "#00776A", False),
    "oleview": ("#B3DB83", "#54892C", g_magnifier, "#F8FFF1", "#54892C", False),
    "winfolder": ("#8FC8FA", "#1D84E2", folder_with(em_windows), "#F6FBFF", "#1D84E2", False),
    "documents": ("#FFD36E", "#E9951F", folder_with(em_doc), "#FFFCF2", "#E08A2A", True),
    "pictures": ("#8CE0A4", "#2E9B62", folder_with(em_picture), "#F5FFF8", "#2E9B62", False),
    "music": ("#F58FB4", "#C2185B", folder_with(em_music), "#FFF6F9", "#C2185B", False),
    "videos": ("#9FA8FF", "#4A4FD0", folder_with(em_play), "#F7F7FF", "#4A4FD0", False),
    "drive": ("#9AB0C4", "#4C637A", g_drive, "#F5F9FC", "#4C637A", False),
    "fonts": ("#F7A07A", "#D2543A", folder_with(em_fonts), "#FFF8F5", "#D2543A", False),
    "winini": ("#B0977F", "#6D4C3D", g_ini, "#FFFBF7", "#6D4C3D", False),
    "sysini": ("#8E9BD8", "#3E4B94", g_ini, "#FAFBFF", "#3E4B94", False),
}


def make_icon(out, top, bottom, glyph, colour, accent, selected=False):
    """A 60 x 60 rounded square with a glyph; the selected look is lighter with
    a bright rim, since it lies on the orange highlight."""
    n = 60 * SS
    if selected:
        top, bottom = lighten(top, 0.22), lighten(bottom, 0.22)
    grad = tmp("grad.png")
    im("-size", "%dx%d" % (n, n), "gradient:%s-%s" % (top, bottom), grad)
    mask = tmp("mask.png")
    r = 15 * SS
    im("-size", "%dx%d" % (n, n), "xc:black", "-fill", "white",
       "-draw", "roundrectangle %d,%d %d,%d %d,%d" % (SS, SS, n - SS - 1, n - SS - 1, r, r), mask)
    glyph_png = tmp("glyph.png")
    draw_layer(glyph_png, (n, n), mvg_box((n, n), 40 * SS, glyph(colour, accent)))
    shadow = tmp("shadow.png")
    im(glyph_png, "-channel", "RGB", "-evaluate", "set", "0", "+channel",
       "-channel", "A", "-evaluate", "multiply", "0.30", "+channel", "-blur", "0x%d" % (2 * SS), shadow)
    rim = "rgba(255,255,255,%s)" % ("0.85" if selected else "0.28")
    im(grad, mask, "-alpha", "off", "-compose", "CopyOpacity", "-composite",
       # a soft light from above
       "(", "-size", "%dx%d" % (n, n), "xc:none", "-fill", "rgba(255,255,255,0.16)",
       "-draw", "ellipse %d,%d %d,%d 0,360" % (n // 2, -n // 5, n * 0.75, n * 0.55), ")",
       "-compose", "Atop", "-composite",
       shadow, "-geometry", "+0+%d" % (2 * SS), "-compose", "Atop", "-composite",
       glyph_png, "-compose", "Atop", "-composite",
       "-fill", "none", "-stroke", rim, "-strokewidth", 1.5 * SS,
       "-draw", "roundrectangle %d,%d %d,%d %d,%d" % (2 * SS, 2 * SS, n - 2 * SS - 1, n - 2 * SS - 1, r - SS, r - SS),
       "-filter", "Box", "-resize", "60x60",
       "-fill", KEY_SAFE, "-opaque", KEY,
       "-define", "png:color-type=6", out)


def lighten(hex_colour, amount):
    rgb = [int(hex_colour[i:i + 2], 16) for i in (1, 3, 5)]
    rgb = [round(v + (255 - v) * amount) for v in rgb]
    return "#%02X%02X%02X" % tuple(rgb)


def make_icons(folder, names):
    os.makedirs(folder, exist_ok=True)
    for name in names:
        top, bottom, glyph, colour, accent, sel = ICONS[name]
        make_icon(os.path.join(folder, name + ".png"), top, bottom, glyph, colour, accent)
        if sel:
            make_icon(os.path.join(folder, name + "Sel.png"), top, bottom, glyph, colour, accent, True)


# ---------------------------------------------------------------- title bar

def make_titlebar(res, out_dir):
    w, bar = res["w"], res["bar"]
    strip = tmp("bar-%d.png" % w)
    im("-size", "%dx%d" % (w, bar - 1), "gradient:%s-%s" % (BAR_TOP, BAR_BOTTOM),
       "(", "-size", "%dx1" % w, "xc:%s" % BAR_LINE, ")", "-append", strip)
    im(strip, "-quality", "95", os.path.join(out_dir, "titlebar.JPG"))
    return strip


def status_picture(out, strip, size, mvg_body, box_frac=0.62):
    """A status picture: the glyph on a piece of the title bar itself, so that
    it needs no transparency and shows no seam."""
    w, h = size
    big = (w * SS, h * SS)
    glyph_png = tmp("status-glyph.png")
    draw_layer(glyph_png, big, mvg_box(big, h * SS * box_frac, mvg_body))
    im(strip, "-crop", "%dx%d+0+0" % (w, h), "+repage",
       "(", glyph_png, "-filter", "Box", "-resize", "%dx%d!" % (w, h), ")",
       "-compose", "Over", "-composite",
       "-fill", "#FEFEFE", "-opaque", "#FFFFFF", "-alpha", "off", out)


def st_wifi(c):
    body = "fill %s circle 50,80 50,88\n" % c
    body += "fill none stroke %s stroke-width 7.5 stroke-linecap round\n" % c
    for r in (25, 44, 63):
        d = r * math.sqrt(0.5)
        body += "path 'M %.1f,%.1f A %d,%d 0 0,1 %.1f,%.1f'\n" % (50 - d, 80 - d, r, r, 50 + d, 80 - d)
    return body


def st_3g(c):
    return "fill %s font '%s' font-size 60 text 9,72 '3G'\n" % (c, SANS_BOLD)


def st_bluetooth(c):
    return ("fill none stroke %s stroke-width 8 stroke-linecap round stroke-linejoin round\n" % c +
            "polyline 28,31 72,69 50,88 50,12 72,31 28,69\n")


def st_speaker(c):
    return "fill %s polygon 14,38 32,38 54,18 54,82 32,62 14,62\n" % c


def st_vol_on(c):
    body = st_speaker(c) + "fill none stroke %s stroke-width 7 stroke-linecap round\n" % c
    for r in (16, 31):
        d = r * math.sqrt(0.5)
        body += "path 'M %.1f,%.1f A %d,%d 0 0,1 %.1f,%.1f'\n" % (56 + d, 50 - d, r, r, 56 + d, 50 + d)
    return body


def st_vol_off(c, cross):
    return (st_speaker(c) + "stroke %s stroke-width 7 stroke-linecap round\n" % cross +
            "line 66,38 90,62\nline 90,38 66,62\n")


def st_sun(c):
    body = "fill %s circle 50,50 50,67\n" % c
    body += "stroke %s stroke-width 7 stroke-linecap round\n" % c
    for k in range(8):
        ang = math.radians(k * 45)
        body += "line %.1f,%.1f %.1f,%.1f\n" % (50 + 27 * math.cos(ang), 50 + 27 * math.sin(ang),
                                                  50 + 40 * math.cos(ang), 50 + 40 * math.sin(ang))
    return body


def st_moon(c):
    # The outer circle less an offset circle; the two meet at p and q.
    (x1, y1, r1), (x2, y2, r2) = (50, 52, 36), (68, 36, 30)
    d = math.hypot(x2 - x1, y2 - y1)
    a = (r1 * r1 - r2 * r2 + d * d) / (2 * d)
    hgt = math.sqrt(r1 * r1 - a * a)
    mx, my = x1 + a * (x2 - x1) / d, y1 + a * (y2 - y1) / d
    px, py = mx + hgt * (y2 - y1) / d, my - hgt * (x2 - x1) / d
    qx, qy = mx - hgt * (y2 - y1) / d, my + hgt * (x2 - x1) / d
    return ("fill %s path 'M %.2f,%.2f A %d,%d 0 1,0 %.2f,%.2f A %d,%d 0 0,1 %.2f,%.2f Z'\n"
            % (c, px, py, r1, r1, qx, qy, r2, r2, px, py) +
            "circle 80,70 80,74\ncircle 72,84 72,86.5\n")


def st_power(c):
    r = 33
    a0, a1 = math.radians(-60), math.radians(240)
    return ("fill none stroke %s stroke-width 9 stroke-linecap round\n" % c +
            "path 'M %.1f,%.1f A %d,%d 0 1,1 %.1f,%.1f'\n" % (
                50 + r * math.cos(a1), 54 - r * math.sin(a1), r, r, 50 + r * math.cos(a0), 54 - r * math.sin(a0)) +
            "line 50,12 50,48\n")


def slash(c):
    return "stroke %s stroke-width 8 stroke-linecap round line 16,16 84,84\n" % c


def battery_body(w, h, level, charging):
    """MVG in pixels of the supersampled canvas (w, h) of a battery gauge."""
    s = SS
    bw, bh = w - 10, round(h * 0.46)
    x0, y0 = 3 * s, (h * s - bh * s) // 2
    x1, y1 = x0 + (bw - 4) * s, y0 + bh * s
    colours = ["#FF6B5B", "#FF6B5B", "#FFAE42", "#E8D84A", "#7FDD6E", "#5FD56E"]
    outline = colours[0] if level == 0 and not charging else ON
    body = "fill none stroke %s stroke-width %d roundrectangle %d,%d %d,%d %d,%d\n" % (
        outline, int(1.8 * s), x0, y0, x1, y1, 3 * s, 3 * s)
    body += "stroke none fill %s roundrectangle %d,%d %d,%d %d,%d\n" % (
        outline, x1 + s, y0 + bh * s // 3, x1 + 3 * s, y1 - bh * s // 3, s, s)
    ix0, iy0, ix1, iy1 = x0 + 3 * s, y0 + 3 * s, x1 - 3 * s, y1 - 3 * s
    cells = 5
    gap = 1.2 * s
    cw = (ix1 - ix0 - gap * (cells - 1)) / cells
    fill = colours[level] if not charging else "#5FD56E"
    for k in range(level if not charging else 3):
        cx = ix0 + k * (cw + gap)
        body += "fill %s roundrectangle %.1f,%d %.1f,%d %d,%d\n" % (fill, cx, iy0, cx + cw, iy1, s // 2, s // 2)
    if charging:
        mx, my = (x0 + x1) / 2, (y0 + y1) / 2
        u = bh * s / 10.0
        pts = [(1.2, -6.5), (-3.2, 0.8), (-0.2, 0.8), (-1.2, 6.5), (3.2, -0.8), (0.2, -0.8)]
        body += "stroke %s stroke-width %d stroke-linejoin round fill #FFD84A polygon %s\n" % (
            BAR_BOTTOM, s, " ".join("%.1f,%.1f" % (mx + u * px, my + u * py) for px, py in pts))
    return body


def make_status(res, strip, out_dir):
    bar, sw = res["bar"], res["status"]
    square = (sw, bar)
    pictures = {
        "wifienable.png": st_wifi(ON),
        "wifidisnable.png": st_wifi(OFF) + slash("#E36A5A"),
        "3genable.png": st_3g(ON),
        "3gdisnable.png": st_3g(OFF) + slash("#E36A5A"),
        "bluetoothenable.png": st_bluetooth(ON),
        "bluetoothdisnable.png": st_bluetooth(OFF) + slash("#E36A5A"),
        "volenable.png": st_vol_on(ON),
        "voldisnable.png": st_vol_off(OFF, "#E36A5A"),
        "screen.png": st_sun("#FFD36A"),
        "computersleep.png": st_moon("#BFD4FF"),
        "exit.png": st_power("#FF8A7A"),
    }
    for name, body in pictures.items():
        status_picture(os.path.join(out_dir, name), strip, square, body)

    bw = res["battery"]
    for name, level, charging in [("powercharge.png", 3, True)] + [("power%d.png" % k, k, False) for k in range(6)]:
        big = (bw * SS, bar * SS)
        glyph_png = tmp("battery.png")
        draw_layer(glyph_png, big, battery_body(bw, bar, level, charging))
        im(strip, "-crop", "%dx%d+0+0" % (bw, bar), "+repage",
           "(", glyph_png, "-filter", "Box", "-resize", "%dx%d!" % (bw, bar), ")",
           "-compose", "Over", "-composite", "-fill", "#FEFEFE", "-opaque", "#FFFFFF",
           "-alpha", "off", os.path.join(out_dir, name))


# ---------------------------------------------------------------- wallpapers

def soft_blobs(w, h, blobs, blur):
    """Glows: blurred coloured ellipses on black, for a Screen composite.
    Drawn at a quarter of the size (cheap to blur) and scaled up; `blur` is
    the blur radius as a fraction of the width."""
    qw, qh = w // 4, h // 4
    mvg = ""
    for (x, y, rx, ry, colour, opacity) in blobs:
        mvg += "fill %s fill-opacity %.2f ellipse %.1f,%.1f %.1f,%.1f 0,360\n" % (
            colour, opacity, x * qw, y * qh, rx * qw, ry * qw)
    soft_blobs.count += 1
    out = tmp("glow%d.png" % soft_blobs.count)
    im("-size", "%dx%d" % (qw, qh), "xc:black", "-draw", quote_colours(mvg),
       "-blur", "0x%.1f" % (blur * qw), "-resize", "%dx%d!" % (w, h), out)
    return out


soft_blobs.count = 0


def stars(w, h, count, bottom, seed):
    mvg = ""
    state = seed
    for _ in range(count):
        state = (state * 1103515245 + 12345) % (1 << 31)
        x = state % w
        state = (state * 1103515245 + 12345) % (1 << 31)
        y = (state >> 8) % int(h * bottom)
        mvg += "fill #FFF6E8 fill-opacity %.2f circle %d,%d %d,%.1f\n" % (
            0.25 + (state % 50) / 100.0, x, y, x, y + 0.6 + (state % 3) * 0.35)
    return mvg


def ridge(w, h, base, amp, seed, colour, opacity=1.0):
    pts = []
    for i in range(0, 101):
        x = w * i / 100.0
        t = i / 100.0
        y = base * h + amp * h * (0.55 * math.sin(2 * math.pi * (t * 1.3 + seed)) +
                                  0.30 * math.sin(2 * math.pi * (t * 3.1 + seed * 1.7)) +
                                  0.15 * math.sin(2 * math.pi * (t * 7.3 + seed * 2.3)))
        pts.append("%.1f,%.1f" % (x, y))
    pts += ["%d,%d" % (w, h), "0,%d" % h]
    return "fill %s fill-opacity %.2f polygon %s\n" % (colour, opacity, " ".join(pts))


def wave(w, h, base, amp, periods, phase, colour, opacity):
    pts = []
    for i in range(0, 161):
        t = i / 160.0
        y = base * h + amp * h * math.sin(2 * math.pi * (t * periods + phase)) \
            + 0.35 * amp * h * math.sin(2 * math.pi * (t * periods * 2.2 + phase * 1.9))
        pts.append("%.1f,%.1f" % (w * t, y))
    pts += ["%d,%d" % (w, h), "0,%d" % h]
    return "fill %s fill-opacity %.2f polygon %s\n" % (colour, opacity, " ".join(pts))


def save_wallpaper(src, out):
    # A trace of noise keeps the dark gradients free of banding.
    im(src, "-seed", "1", "-attenuate", "0.12", "+noise", "Gaussian", "-fill", KEY_SAFE, "-opaque", KEY,
       "-strip", "-sampling-factor", "4:2:0", "-quality", "84", out)


def wall_aurora(w, h, out):
    base = tmp("aurora.png")
    im("-size", "%dx%d" % (w, h), "gradient:#040716-#0A1E31", base)
    # Curtains: glowing wavy lines, smeared upwards.
    mvg = "fill none\n"
    for colour, y0, amp, periods, phase, width in [("#40FFB0", 0.52, 0.07, 1.2, 0.00, 6),
                                                    ("#2FE0FF", 0.44, 0.05, 1.6, 0.30, 4),
                                                    ("#A070FF", 0.37, 0.05, 1.0, 0.65, 4)]:
        pts = " ".join("%.1f,%.1f" % (w * t / 100.0, h * (y0 + amp * math.sin(2 * math.pi * (t / 100.0 * periods + phase))
                                                          + 0.012 * math.sin(2 * math.pi * (t / 100.0 * 7 + phase * 3))))
                       for t in range(101))
        mvg += "stroke %s stroke-width %d polyline %s\n" % (colour, max(2, width * w // 1024), pts)
    curtains = tmp("curtains.png")
    im("-size", "%dx%d" % (w, h), "xc:black", "-draw", quote_colours(mvg),
       "(", "+clone", "-motion-blur", "0x%d+90" % (h // 5), "-morphology", "Convolve", "Blur:0x8",
       "-evaluate", "multiply", "4.5", ")",
       "(", "-clone", "0", "-blur", "0x6", "-evaluate", "multiply", "0.9", ")",
       "-delete", "0", "-compose", "Plus", "-composite", curtains)
    land = tmp("aurora-land.png")
    draw_layer(land, (w, h), stars(w, h, 90, 0.40, 11) +
               ridge(w, h, 0.90, 0.025, 0.55, "#03060E"))
    im(base, curtains, "-compose", "Screen", "-composite", land, "-compose", "Over", "-composite",
       tmp("aurora-done.png"))
    save_wallpaper(tmp("aurora-done.png"), out)


def wall_dusk(w, h, out):
    sky = tmp("sky.png")
    im("-size", "%dx%d" % (w, h * 45 // 100), "gradient:#111739-#4A2A6E",
       "-size", "%dx%d" % (w, h - h * 45 // 100), "gradient:#4A2A6E-#F0875A", "-append", sky)
    halo = soft_blobs(w, h, [(0.72, 0.62, 0.55, 0.28, "#FF8A5C", 0.75),
                             (0.72, 0.60, 0.22, 0.14, "#FFB27A", 0.7)], 0.10)
    sun = soft_blobs(w, h, [(0.72, 0.58, 0.08, 0.08, "#FFE6BC", 1.0)], 0.02)
    land = tmp("land.png")
    draw_layer(land, (w, h), stars(w, h, 70, 0.40, 7) +
               ridge(w, h, 0.50, 0.07, 0.10, "#7A4C86", 0.85) +
               ridge(w, h, 0.60, 0.07, 0.45, "#4D2E66", 0.95) +
               ridge(w, h, 0.71, 0.06, 0.80, "#2C1B47") +
               ridge(w, h, 0.84, 0.05, 0.25, "#170F2A"))
    im(sky, halo, "-compose", "Screen", "-composite", sun, "-compose", "Screen", "-composite",
       land, "-compose", "Over", "-composite", tmp("dusk-done.png"))
    save_wallpaper(tmp("dusk-done.png"), out)


def wall_tide(w, h, out):
    base = tmp("tide.png")
    im("-size", "%dx%d" % (w, h), "gradient:#0A3550-#04141F", base)
    glow = soft_blobs(w, h, [(0.25, 0.20, 0.45, 0.30, "#1BA6B8", 0.55),
                             (0.80, 0.10, 0.35, 0.25, "#3FD0C9", 0.35)], 0.07)
    layer = tmp("waves.png")
    draw_layer(layer, (w, h),
               wave(w, h, 0.40, 0.045, 1.1, 0.00, "#1E8CA6", 0.45) +
               wave(w, h, 0.52, 0.050, 0.9, 0.35, "#13708F", 0.60) +
               wave(w, h, 0.64, 0.045, 1.3, 0.60, "#0D5573", 0.75) +
               wave(w, h, 0.76, 0.040, 1.0, 0.15, "#083E57", 0.85) +
               wave(w, h, 0.88, 0.035, 1.6, 0.80, "#052A3D", 0.95))
    crests = tmp("crests.png")
    mvg = "fill none stroke #9FF3FF stroke-width 2\n"
    for (b, amp, per, ph, op) in [(0.40, 0.045, 1.1, 0.00, 0.35), (0.52, 0.050, 0.9, 0.35, 0.25),
                                  (0.64, 0.045, 1.3, 0.60, 0.18)]:
        pts = " ".join("%.1f,%.1f" % (w * t / 160.0, h * b + amp * h * math.sin(2 * math.pi * (t / 160.0 * per + ph))
                                      + 0.35 * amp * h * math.sin(2 * math.pi * (t / 160.0 * per * 2.2 + ph * 1.9)))
                       for t in range(161))
        mvg += "stroke-opacity %.2f polyline %s\n" % (op, pts)
    draw_layer(crests, (w, h), mvg)
    im(crests, "-channel", "RGBA", "-blur", "0x1.2", crests)
    im(base, glow, "-compose", "Screen", "-composite", layer, "-compose", "Over", "-composite",
       crests, "-compose", "Screen", "-composite", tmp("tide-done.png"))
    save_wallpaper(tmp("tide-done.png"), out)


WALLPAPERS = [("aurora.jpg", wall_aurora), ("dusk.jpg", wall_dusk), ("tide.jpg", wall_tide)]
HOME_PAGE = 1  # three pages: the middle one


# ---------------------------------------------------------------- drawer, menu, search

def make_drawer(res, out_dir):
    w, h, pw = res["w"], res["h"], res["panel"]
    base = tmp("panel.png")
    im("-size", "%dx%d" % (pw, h), "gradient:#1D2434-#0E121B", base)
    glow = soft_blobs(pw, h, [(0.85, 0.12, 0.50, 0.35, "#3A4FA8", 0.40),
                              (0.15, 0.85, 0.45, 0.30, "#1E6F7A", 0.40)], 0.22)
    edge = tmp("panel-edge.png")
    draw_layer(edge, (pw, h), "fill #5C6E96 fill-opacity 0.8 rectangle 0,0 1,%d\n" % h)
    im(base, glow, "-compose", "Screen", "-composite", edge, "-compose", "Over", "-composite", tmp("panel-done.png"))
    save_wallpaper(tmp("panel-done.png"), os.path.join(out_dir, "shotcutback.JPG"))

    hw, hh = res["handle"]
    for name, top, bottom, grip, line in [("DragOff.png", "#2F384D", "#1A2030", "#9AA8C6", "#5C6E96"),
                                          ("DragOn.png", "#FF8A4C", "#E2561A", "#FFF4EC", "#FFB58C")]:
        big = (hw * SS, hh * SS)
        mvg = "fill %s rectangle 0,0 %d,%d\n" % (line, SS, hh * SS)
        cx, cy = hw * SS / 2.0 + SS / 2.0, hh * SS / 2.0
        mvg += "stroke %s stroke-width %d stroke-linecap round\n" % (grip, 2 * SS)
        for dx in (-5, 0, 5):
            mvg += "line %.1f,%.1f %.1f,%.1f\n" % (cx + dx * SS, cy - 14 * SS, cx + dx * SS, cy + 14 * SS)
        glyph_png = tmp("handle.png")
        draw_layer(glyph_png, big, mvg)
        im("-size", "%dx%d" % (hw, hh), "gradient:%s-%s" % (top, bottom),
           "(", glyph_png, "-filter", "Box", "-resize", "%dx%d!" % (hw, hh), ")",
           "-compose", "Over", "-composite", "-alpha", "off", "-define", "png:color-type=2",
           os.path.join(out_dir, name))


def make_menu(res, out_dir):
    mw, mh = res["menu"]
    big = (mw * SS, mh * SS)
    font_px = mh * 0.42 * SS
    entries = [("AddShortcut", "添加", "plus"), ("DeleteShortcut", "删除", "minus")]
    for stem, text, sign in entries:
        for state in ("On", "Off"):
            on = state == "On"
            if on:
                top, bottom, fg, badge = ("#FF8A4C", "#E2561A", "#FFFFFF", "#FFFFFF") if sign == "plus" else \
                    ("#FF6B6B", "#C62828", "#FFFFFF", "#FFFFFF")
            else:
                top, bottom, fg, badge = "#323B50", "#1E2433", "#EEF2FA", "#FF8A4C" if sign == "plus" else "#FF6B6B"
            # The sign in a ring, then the two characters; the pair centred.
            r = mh * 0.30 * SS
            spacing = mh * 0.22 * SS
            group = 2 * r + spacing + 2 * font_px
            cx, cy = (big[0] - group) / 2.0 + r, mh * SS / 2.0
            mvg = "fill none stroke %s stroke-width %d circle %.1f,%.1f %.1f,%.1f\n" % (
                badge, 2 * SS, cx, cy, cx + r, cy)
            arm = r * 0.5
            mvg += "stroke-linecap round line %.1f,%.1f %.1f,%.1f\n" % (cx - arm, cy, cx + arm, cy)
            if sign == "plus":
                mvg += "line %.1f,%.1f %.1f,%.1f\n" % (cx, cy - arm, cx, cy + arm)
            mvg += "stroke none fill %s font '%s' font-size %.1f text %.1f,%.1f '%s'\n" % (
                fg, CJK, font_px, cx + r + spacing, cy + font_px * 0.36, text)
            mvg += "fill none stroke %s stroke-opacity 0.6 stroke-width %d rectangle %d,%d %d,%d\n" % (
                "#FFD0B0" if on else "#4A5674", SS, SS // 2, SS // 2, big[0] - SS // 2, big[1] - SS // 2)
            glyph_png = tmp("menu.png")
            draw_layer(glyph_png, big, mvg)
            im("-size", "%dx%d" % (mw, mh), "gradient:%s-%s" % (top, bottom),
               "(", glyph_png, "-filter", "Box", "-resize", "%dx%d!" % (mw, mh), ")",
               "-compose", "Over", "-composite", "-alpha", "off", "-define", "png:color-type=2",
               os.path.join(out_dir, "%s%s.PNG" % (stem, state)))


def grid_centre(res):
    """Horizontal middle of the icon grid (its gaps leave room for the handle)."""
    w = res["w"]
    gap = (w - 6 * 60 - 2 * res["handle"][0]) // 7
    return (gap + 5 * (60 + gap) + 60 + gap) // 2


def make_search(res, out_dir):
    sw, sh = res["search"]
    big = (sw * SS, sh * SS)
    pad = 3 * SS
    r = (sh * SS - 2 * pad) / 2.0
    x0, y0, x1, y1 = pad, pad, big[0] - pad, big[1] - pad
    btn = (sh - 2 * 3) * SS - 2 * 4 * SS  # the round search button's diameter
    bx1 = x1 - 4 * SS
    bx0 = bx1 - btn * 1.9
    mvg = "fill #FFFFFF roundrectangle %d,%d %d,%d %.1f,%.1f\n" % (x0, y0, x1, y1, r, r)
    mvg += "fill none stroke #E0E6F0 stroke-width %d roundrectangle %d,%d %d,%d %.1f,%.1f\n" % (
        SS, x0, y0, x1, y1, r, r)
    # the button
    by0, by1 = y0 + 4 * SS, y1 - 4 * SS
    mvg += "stroke none fill #FF7A3D roundrectangle %.1f,%d %.1f,%d %.1f,%.1f\n" % (
        bx0, by0, bx1, by1, (by1 - by0) / 2.0, (by1 - by0) / 2.0)
    mcx, mcy, mr = (bx0 + bx1) / 2.0 - 2 * SS, (by0 + by1) / 2.0 - 2 * SS, (by1 - by0) * 0.22
    mvg += "fill none stroke #FFFFFF stroke-width %d circle %.1f,%.1f %.1f,%.1f\n" % (
        2.5 * SS, mcx, mcy, mcx + mr, mcy)
    mvg += "stroke-linecap round line %.1f,%.1f %.1f,%.1f\n" % (
        mcx + mr * 0.75, mcy + mr * 0.75, mcx + mr * 1.6, mcy + mr * 1.6)
    # the magnifier at the left and the hint
    lcx, lcy, lr = x0 + r, (y0 + y1) / 2.0 - SS, r * 0.32
    mvg += "stroke #8A94A8 stroke-width %d circle %.1f,%.1f %.1f,%.1f\n" % (2.5 * SS, lcx, lcy, lcx + lr, lcy)
    mvg += "line %.1f,%.1f %.1f,%.1f\n" % (lcx + lr * 0.75, lcy + lr * 0.75, lcx + lr * 1.6, lcy + lr * 1.6)
    font_px = sh * 0.34 * SS
    mvg += "stroke none fill #98A1B3 font '%s' font-size %.1f text %.1f,%.1f '%s'\n" % (
        CJK, font_px, x0 + 2 * r, (y0 + y1) / 2.0 + font_px * 0.36, "搜索网页")
    glyph_png = tmp("search.png")
    draw_layer(glyph_png, big, mvg)
    # a soft shadow under the bar: the search bar is drawn on the wallpaper with its alpha
    shadow = tmp("search-shadow.png")
    im(glyph_png, "-channel", "RGB", "-evaluate", "set", "0", "+channel",
       "-channel", "A", "-evaluate", "multiply", "0.35", "+channel", "-blur", "0x%d" % (2 * SS), shadow)
    im(shadow, "-geometry", "+0+%d" % SS, "(", glyph_png, ")", "-compose", "Over", "-composite",
       "-filter", "Box", "-resize", "%dx%d!" % (sw, sh), "-define", "png:color-type=6",
       os.path.join(out_dir, "googlesearch.PNG"))

    # Where it goes on the home page, and the edit box over the blank part of the field.
    left = grid_centre(res) - sw // 2
    top_space = res["bar"]
    home_top = res["h"] - 3 * (77 + (res["w"] - 360 - 2 * res["handle"][0]) // 7 // 2)
    top = top_space + (home_top - top_space - sh) // 2 - sh // 4
    edit_h = 24 if sh >= 48 else 22
    edit_left = left + round((x0 + 2 * r) / SS)
    edit_right = left + round(bx0 / SS) - 6
    edit_top = top + (sh - edit_h) // 2
    ini = ("[GOOGLESEARCH]\r\n"
           "GOOGLESEARCH_LEFT=%d\r\nGOOGLESEARCH_TOP=%d\r\nGOOGLESEARCH_RIGHT=%d\r\nGOOGLESEARCH_BOTTOM=%d\r\n"
           "GOOGLESEARCH_PICTURE_LEFT=%d\r\nGOOGLESEARCH_PICTURE_TOP=%d\r\n"
           "GOOGLESEARCH_PICTURE_RIGHT=%d\r\nGOOGLESEARCH_PICTURE_BOTTOM=%d\r\n"
           % (edit_left, edit_top, edit_right, edit_top + edit_h, left, top, left + sw, top + sh))
    with open(os.path.join(out_dir, "search.ini"), "w", newline="") as f:
        f.write(ini)


# ---------------------------------------------------------------- INI files

SYS32 = "C:\\windows\\system32\\"

# (picture, caption, what it opens, parameters, read-only)
DESKTOP = [
    [  # page 1: system tools
        ("registry.png", "注册表", SYS32 + "regedit.exe", "", 0),
        ("sysinfo.png", "系统信息", SYS32 + "msinfo32.exe", "", 0),
        ("uninstall.png", "卸载程序", SYS32 + "uninstaller.exe", "", 0),
        ("directx.png", "DX诊断", SYS32 + "dxdiag.exe", "", 0),
        ("programs.png", "程序管理器", SYS32 + "progman.exe", "", 0),
        ("oleview.png", "OLE查看器", SYS32 + "oleview.exe", "", 0),
        ("winfolder.png", "Windows", "C:\\windows", "", 0),
        ("terminal.png", "控制台", SYS32 + "wineconsole.exe", "", 0),
    ],
    [  # page 2: home
        ("notepad.png", "记事本", SYS32 + "notepad.exe", "", 1),
        ("wordpad.png", "写字板", SYS32 + "write.exe", "", 0),
        ("clock.png", "时钟", SYS32 + "clock.exe", "", 0),
        ("computer.png", "我的电脑", SYS32 + "explorer.exe", "", 1),
        ("files.png", "文件管理", SYS32 + "winefile.exe", "", 0),
        ("mines.png", "扫雷", SYS32 + "winemine.exe", "", 0),
        ("console.png", "命令行", SYS32 + "cmd.exe", "", 0),
        ("taskmgr.png", "任务管理器", SYS32 + "taskmgr.exe", "", 0),
        ("control.png", "控制面板", SYS32 + "control.exe", "", 1),
        ("settings.png", "Wine设置", SYS32 + "winecfg.exe", "", 0),
        ("help.png", "帮助", SYS32 + "winhlp32.exe", "", 0),
        ("about.png", "关于Wine", SYS32 + "winver.exe", "", 0),
    ],
    [  # page 3: documents and folders
        ("documents.png", "文档", "C:\\users\\Public\\Documents", "", 0),
        ("pictures.png", "图片", "C:\\users\\Public\\Pictures", "", 0),
        ("music.png", "音乐", "C:\\users\\Public\\Music", "", 0),
        ("videos.png", "视频", "C:\\users\\Public\\Videos", "", 0),
        ("drive.png", "本地磁盘", "C:\\", "", 0),
        ("fonts.png", "字体", "C:\\windows\\Fonts", "", 0),
        ("winini.png", "win.ini", SYS32 + "notepad.exe", "C:\\windows\\win.ini", 0),
        ("sysini.png", "system.ini", SYS32 + "notepad.exe", "C:\\windows\\system.ini", 0),
    ],
]

DOCK = [
    ("notepad.png", "Notepad", SYS32 + "notepad.exe", "", 1),
    ("wordpad.png", "WordPad", SYS32 + "write.exe", "", 0),
    ("console.png", "Console", SYS32 + "cmd.exe", "", 0),
    ("registry.png", "Registry", SYS32 + "regedit.exe", "", 0),
    ("taskmgr.png", "Tasks", SYS32 + "taskmgr.exe", "", 0),
    ("settings.png", "Settings", SYS32 + "winecfg.exe", "", 0),
    ("control.png", "Control", SYS32 + "control.exe", "", 0),
    ("clock.png", "Clock", SYS32 + "clock.exe", "", 0),
    ("mines.png", "Mines", SYS32 + "winemine.exe", "", 0),
    ("computer.png", "Explorer", SYS32 + "explorer.exe", "", 0),
    ("files.png", "Files", SYS32 + "winefile.exe", "", 0),
    ("help.png", "Help", SYS32 + "winhlp32.exe", "", 0),
]


def icon_keys(prefix, k, icon):
    picture, caption, exe, params, read_only = icon
    return ["%sIMAGEPATH_%d=%s" % (prefix, k, picture), "%sTEXT_%d=%s" % (prefix, k, caption),
            "%sEXEPATH_%d=%s" % (prefix, k, exe), "%sPARAM_%d=%s" % (prefix, k, params),
            "%sREADONLY_%d=%d" % (prefix, k, read_only)]


def write_gbk(path, lines):
    with open(path, "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("gbk"))


def write_inis():
    write_gbk(os.path.join(DEMO, "system.ini"),
              ["[RESOLUTION]"] + ["%d*%d=%s" % (r["w"], r["h"], name) for name, r in RESOLUTIONS.items()])
    lines = ["[BACKGROUND]", "BACKGROUND_NUMBER=%d" % len(WALLPAPERS), "BACKGROUND_LOGON=%d" % HOME_PAGE]
    lines += ["BACKGROUND_%d=%s" % (p + 1, name) for p, (name, _) in enumerate(WALLPAPERS)]
    for p, icons in enumerate(DESKTOP):
        lines += ["", "[DESKTOP_%d]" % (p + 1), "DESKTOP_ICONTOTALNUMBER=%d" % len(icons)]
        for k, icon in enumerate(icons):
            lines += icon_keys("DESKTOP_ICON_", k, icon)
    write_gbk(os.path.join(DEMO, "IconConfig.ini"), lines)
    lines = ["[SHOTCUT]", "SHOTCUT_ICONTOTALNUMBER=%d" % len(DOCK)]
    for k, icon in enumerate(DOCK):
        lines += icon_keys("SHOTCUT_ICON_", k, icon)
    write_gbk(os.path.join(DEMO, "ShotCutConfig.ini"), lines)


def check():
    """Runs the installation checker over what was written, when it is built."""
    checker = os.path.join(ROOT, "build", "native", "bin", "lumora-check")
    if not os.access(checker, os.X_OK):
        print("lumora-check is not built (cmake --build --preset native): the demo was not checked")
        return
    if subprocess.run([checker, DEMO]).returncode != 0:
        sys.exit("the demo installation has errors")
    print("lumora-check: no errors in " + DEMO)


def main():
    os.makedirs(DEMO, exist_ok=True)
    try:
        for name, res in RESOLUTIONS.items():
            out_dir = os.path.join(DEMO, name)
            shutil.rmtree(out_dir, ignore_errors=True)
            os.makedirs(out_dir)
            for file_name, make in WALLPAPERS:
                make(res["w"], res["h"], os.path.join(out_dir, file_name))
            strip = make_titlebar(res, out_dir)
            make_status(res, strip, out_dir)
            make_drawer(res, out_dir)
            make_menu(res, out_dir)
            make_search(res, out_dir)
        for folder, icons in (("desktopshotcutpic", [i for page in DESKTOP for i in page]), ("pic", DOCK)):
            path = os.path.join(DEMO, folder)
            shutil.rmtree(path, ignore_errors=True)
            make_icons(path, sorted({picture[:-len(".png")] for picture, *_ in icons}))
        write_inis()
    finally:
        shutil.rmtree(TMP, ignore_errors=True)
    check()


if __name__ == "__main__":
    main()
