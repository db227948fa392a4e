#!/usr/bin/env python3
"""Writes the two installations the start-up benchmark launches, with
ImageMagick's convert:

    small/  3 pages, 8 icons on the home page, PNG wallpapers, 12 bar icons
    large/  9 pages, 24 icons a page and 25 bar icons, every one with its own
            picture, photo-like JPEG wallpapers

The title bar, drawer, menu, status and battery pictures are the demo's.
Every icon picture carries a square of MARK in its middle, so the first
paint of the home page can be read from the screen at the first home icon.

    make_installs.py DEMO_DIR OUT_DIR
"""
import os
import shutil
import subprocess
import sys

MARK = "#FF00FF"
ICON = 60


def convert(*args):
    subprocess.run(["convert", *map(str, args)], check=True)


def icon_sheet(out, columns, rows, seed):
    """columns x rows distinct 60x60 icons with rounded alpha corners and the
    mark in the middle, written as out/icon_NNN.png."""
    tmp = os.path.join(out, "sheet")
    os.makedirs(tmp)
    w, h = columns * ICON, rows * ICON
    mask = os.path.join(tmp, "mask.png")
    convert("-size", "%dx%d" % (ICON, ICON), "xc:black", "-fill", "white",
            "-draw", "roundrectangle 2,2 57,57 12,12", mask)
    sheet = os.path.join(tmp, "sheet.png")
    marks = [("rectangle %d,%d %d,%d" % (c * ICON + 22, r * ICON + 22, c * ICON + 37, r * ICON + 37))
             for r in range(rows) for c in range(columns)]
    convert("-seed", seed, "-size", "%dx%d" % (w, h), "plasma:", "-fill", MARK,
            "-draw", " ".join(marks), "(", "-size", "%dx%d" % (w, h), "tile:" + mask, ")",
            "-alpha", "off", "-compose", "CopyOpacity", "-composite", sheet)
    convert(sheet, "-crop", "%dx%d" % (ICON, ICON), "+repage", os.path.join(out, "icon_%03d.png"))
    shutil.rmtree(tmp)
    return [os.path.join(out, "icon_%03d.png" % i) for i in range(columns * rows)]


def icon_keys(prefix, n, image, caption):
    return ["%sIMAGEPATH_%d=%s" % (prefix, n, image), "%sTEXT_%d=%s" % (prefix, n, caption),
            "%sEXEPATH_%d=C:\\windows\\system32\\notepad.exe" % (prefix, n), "%sPARAM_%d=" % (prefix, n),
            "%sREADONLY_%d=0" % (prefix, n)]


def write_ini(path, lines):
    with open(path, "w", newline="") as f:
        f.write("\r\n".join(lines) + "\r\n")


def install(demo, out, pages, icons_on, bar_icons, wall_ext, seed):
    """icons_on(page) -> number of icons of a 0-based page."""
    res = os.path.join(out, "1024600")
    shutil.copytree(os.path.join(demo, "1024600"), res)
    for f in os.listdir(res):
        if f.endswith(".jpg") and f != "titlebar.JPG":
            os.remove(os.path.join(res, f))
    shutil.copy(os.path.join(demo, "ecdriver.regs"), out)
    desk = os.path.join(out, "desktopshotcutpic")
    pic = os.path.join(out, "pic")
    os.makedirs(desk)
    os.makedirs(pic)

    counts = [icons_on(p) for p in range(pages)]
    total = sum(counts) + bar_icons
    columns = 25
    made = icon_sheet(out, columns, (total + columns - 1) // columns, seed)
    files = iter(made)

    home = pages // 2
    lines = ["[BACKGROUND]", "BACKGROUND_NUMBER=%d" % pages, "BACKGROUND_LOGON=%d" % home]
    for p in range(pages):
        name = "wall%d.%s" % (p + 1, wall_ext)
        if wall_ext == "jpg":
            convert("-seed", seed * 100 + p, "-size", "1024x600", "plasma:", "-quality", "90",
                    os.path.join(res, name))
        else:
            # A designed wallpaper: smooth, so its PNG stays small.
            convert("-size", "1024x600", "radial-gradient:#%02x6090-#101828" % (40 + 60 * p), "-depth", "8",
                    os.path.join(res, name))
        lines.append("BACKGROUND_%d=%s" % (p + 1, name))
    for p in range(pages):
        lines += ["", "[DESKTOP_%d]" % (p + 1), "DESKTOP_ICONTOTALNUMBER=%d" % counts[p]]
        for i in range(counts[p]):
            name = "p%di%d.png" % (p + 1, i)
            shutil.move(next(files), os.path.join(desk, name))
            lines += icon_keys("DESKTOP_ICON_", i, name, "Icon %d-%d" % (p + 1, i))
    write_ini(os.path.join(out, "IconConfig.ini"), lines)

    lines = ["[SHOTCUT]", "SHOTCUT_ICONTOTALNUMBER=%d" % bar_icons]
    for i in range(bar_icons):
        name = "bar%d.png" % i
        shutil.move(next(files), os.path.join(pic, name))
        lines += icon_keys("SHOTCUT_ICON_", i, name, "Bar %d" % i)
    write_ini(os.path.join(out, "ShotCutConfig.ini"), lines)
    for rest in files:
        os.remove(rest)


def main():
    demo, out = sys.argv[1], sys.argv[2]
    install(demo, os.path.join(out, "small"), 3, lambda p: 8 if p == 1 else 0, 12, "png", 1)
    install(demo, os.path.join(out, "large"), 9, lambda p: 24, 25, "jpg", 2)


if __name__ == "__main__":
    main()
