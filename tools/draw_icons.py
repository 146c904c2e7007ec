#!/usr/bin/python3
"""Draws the icon sheets under Resource/ICONS/.

The sheet names, cell origins and sizes are read from the art table in
SRC/WIDGETCTRL/WX/myArtProv.cpp, so a cell added there only needs a drawing function here.
Needs Debian's python3-cairo and the DejaVu fonts; run from the repository root:
    /usr/bin/python3 tools/draw_icons.py [output folder]
"""
import math
import os
import re
import sys

import cairo

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TABLE_SOURCE = os.path.join(ROOT, "SRC", "WIDGETCTRL", "WX", "myArtProv.cpp")
WHOLE_SHEET = 48  # edge of the sheets that are one icon each

INK = (0.18, 0.22, 0.28)
GREY = (0.46, 0.48, 0.52)
LIGHT = (0.72, 0.73, 0.75)
BLUE = (0.13, 0.45, 0.85)
LBLUE = (0.72, 0.84, 0.98)
GREEN = (0.20, 0.60, 0.28)
LGREEN = (0.62, 0.85, 0.55)
ORANGE = (0.96, 0.60, 0.10)
RED = (0.84, 0.20, 0.20)
YELLOW = (0.99, 0.80, 0.12)
WHITE = (1.0, 1.0, 1.0)
PAPER = (0.98, 0.98, 0.96)
FONT = "DejaVu Sans"


def read_table():
    """Sheets in order, each a (file, [(id, x, y, w, h), ...]) pair, from the C++ art table."""
    text = open(TABLE_SOURCE, encoding="utf-8").read()
    start = text.index("ArtTable()")
    body = text[start:text.index("return table;", start)]
    sheets = []
    for m in re.finditer(r'\{"([A-Za-z]+\.png)",\s*\{(.*?)\}\}', body, re.S):
        cells = [(c[0], int(c[1]), int(c[2]), int(c[3]), int(c[4])) for c in
                 re.findall(r'\{"(wxART_[A-Z0-9_]+)",\s*(-?\d+),\s*(-?\d+),\s*(-?\d+),\s*(-?\d+)', m.group(2))]
        sheets.append((m.group(1), cells))
    return sheets


# ---------------------------------------------------------------- primitives

def col(cr, c, a=1.0):
    cr.set_source_rgba(c[0], c[1], c[2], a)


def poly(cr, pts, close=True):
    cr.move_to(*pts[0])
    for p in pts[1:]:
        cr.line_to(*p)
    if close:
        cr.close_path()


def fill_stroke(cr, fill, stroke, lw):
    if fill is not None:
        col(cr, fill)
        if stroke is not None:
            cr.fill_preserve()
        else:
            cr.fill()
    if stroke is not None:
        col(cr, stroke)
        cr.set_line_width(lw)
        cr.stroke()


def rrect(cr, x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    cr.new_sub_path()
    cr.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    cr.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    cr.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    cr.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    cr.close_path()


def circle(cr, cx, cy, r):
    cr.new_sub_path()
    cr.arc(cx, cy, r, 0, 2 * math.pi)


def line(cr, c, lw, *pts, cap=cairo.LINE_CAP_ROUND):
    col(cr, c)
    cr.set_line_width(lw)
    cr.set_line_cap(cap)
    cr.set_line_join(cairo.LINE_JOIN_ROUND)
    poly(cr, pts, close=False)
    cr.stroke()


def text(cr, s, cx, cy, size, c, bold=True, italic=False):
    cr.select_font_face(FONT, cairo.FONT_SLANT_ITALIC if italic else cairo.FONT_SLANT_NORMAL,
                        cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    cr.set_font_size(size)
    xb, yb, tw, th, _, _ = cr.text_extents(s)
    cr.move_to(cx - tw / 2 - xb, cy - th / 2 - yb)
    col(cr, c)
    cr.show_text(s)


def plus_badge(cr, w, h):
    """A green plus in the lower right corner: 'new'."""
    r = w * 0.19
    cx, cy = w - r - 1, h - r - 1
    circle(cr, cx, cy, r)
    fill_stroke(cr, GREEN, WHITE, 1.5)
    line(cr, WHITE, max(2.0, w / 16), (cx - r * 0.55, cy), (cx + r * 0.55, cy), cap=cairo.LINE_CAP_BUTT)
    line(cr, WHITE, max(2.0, w / 16), (cx, cy - r * 0.55), (cx, cy + r * 0.55), cap=cairo.LINE_CAP_BUTT)


def bind(draw, *args):
    """A cell drawing made of a shared drawing and its arguments."""
    return lambda cr, w, h: draw(cr, w, h, *args)


def arrow_head(cr, c, tip, direction, size):
    dx, dy = direction
    n = math.hypot(dx, dy)
    dx, dy = dx / n, dy / n
    bx, by = tip[0] - dx * size, tip[1] - dy * size
    poly(cr, [tip, (bx - dy * size * 0.6, by + dx * size * 0.6), (bx + dy * size * 0.6, by - dx * size * 0.6)])
    col(cr, c)
    cr.fill()


def state_colours(state):
    """Glyph and plate colours of a button state: N normal, P pressed or on, D disabled,
    H highlighted (the mouse is over it)."""
    return {"N": (GREY, None), "P": (BLUE, LBLUE), "D": (LIGHT, None), "H": (INK, (0.86, 0.88, 0.91))}[state]


def toggle_plate(cr, w, h, pressed):
    """The plate of a pressed toggle; returns the glyph colour of the state."""
    if pressed:
        plate(cr, w, h, LBLUE)
        return BLUE
    return INK


def plate(cr, w, h, c):
    if c is not None:
        rrect(cr, 0.5, 0.5, w - 1, h - 1, w * 0.2)
        col(cr, c)
        cr.fill()


# ---------------------------------------------------------------- 3D-ish solids (48 px)

def cube(cr, cx, cy, s, top=(0.62, 0.78, 0.96), left=(0.36, 0.58, 0.88), right=(0.22, 0.42, 0.72), lw=1.5):
    h = s * 0.5
    t = [(cx, cy - s), (cx + s, cy - h), (cx, cy), (cx - s, cy - h)]
    l = [(cx - s, cy - h), (cx, cy), (cx, cy + s), (cx - s, cy + h)]
    r = [(cx, cy), (cx + s, cy - h), (cx + s, cy + h), (cx, cy + s)]
    for face, c in ((t, top), (l, left), (r, right)):
        poly(cr, face)
        fill_stroke(cr, c, INK, lw)


def shaded_sphere(cr, cx, cy, r, c=(0.36, 0.58, 0.88)):
    g = cairo.RadialGradient(cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r)
    g.add_color_stop_rgb(0, 0.92, 0.96, 1.0)
    g.add_color_stop_rgb(0.5, *c)
    g.add_color_stop_rgb(1, c[0] * 0.5, c[1] * 0.5, c[2] * 0.6)
    circle(cr, cx, cy, r)
    cr.set_source(g)
    cr.fill_preserve()
    col(cr, INK)
    cr.set_line_width(1.5)
    cr.stroke()


def cylinder_shape(cr, cx, top, bottom, rx, ry, c=(0.36, 0.58, 0.88)):
    g = cairo.LinearGradient(cx - rx, 0, cx + rx, 0)
    g.add_color_stop_rgb(0, c[0] * 0.6, c[1] * 0.6, c[2] * 0.7)
    g.add_color_stop_rgb(0.35, 0.85, 0.92, 1.0)
    g.add_color_stop_rgb(1, c[0] * 0.5, c[1] * 0.5, c[2] * 0.6)
    cr.move_to(cx - rx, top)
    cr.line_to(cx - rx, bottom)
    cr.save()
    cr.translate(cx, bottom)
    cr.scale(rx, ry)
    cr.arc_negative(0, 0, 1, math.pi, 0)
    cr.restore()
    cr.line_to(cx + rx, top)
    cr.close_path()
    cr.set_source(g)
    cr.fill_preserve()
    col(cr, INK)
    cr.set_line_width(1.5)
    cr.stroke()
    cr.save()
    cr.translate(cx, top)
    cr.scale(rx, ry)
    circle(cr, 0, 0, 1)
    cr.restore()
    fill_stroke(cr, (0.66, 0.80, 0.97), INK, 1.5)


# ---------------------------------------------------------------- play controls (16 px)

def tri_right(cr, x, y, w, h, c):
    poly(cr, [(x, y), (x + w, y + h / 2), (x, y + h)])
    col(cr, c)
    cr.fill()


def tri_left(cr, x, y, w, h, c):
    poly(cr, [(x + w, y), (x, y + h / 2), (x + w, y + h)])
    col(cr, c)
    cr.fill()


def bar(cr, x, y, w, h, c):
    cr.rectangle(x, y, w, h)
    col(cr, c)
    cr.fill()


def mirrored(draw):
    """The same drawing flipped left to right: backward from forward."""
    def flipped(cr, w, h):
        cr.save()
        cr.translate(w, 0)
        cr.scale(-1, 1)
        draw(cr, w, h)
        cr.restore()
    return flipped


def d_endpoint(cr, w, h):
    tri_right(cr, 2, 3, 5, 10, INK)
    tri_right(cr, 7, 3, 5, 10, INK)
    bar(cr, 12, 3, 2, 10, INK)


def d_step_forward(cr, w, h):
    bar(cr, 3, 3, 2, 10, INK)
    tri_right(cr, 6, 3, 7, 10, INK)


def d_play(cr, w, h):
    tri_right(cr, 3, 2, 10, 12, GREEN)


def d_play_back(cr, w, h):
    tri_left(cr, 3, 2, 10, 12, INK)


def d_repeat(cr, w, h):
    cr.set_line_width(2)
    col(cr, INK)
    rrect(cr, 4, 4, 16, 8, 4)
    cr.stroke()
    arrow_head(cr, INK, (15.5, 4), (1, 0), 4)
    arrow_head(cr, INK, (8.5, 12), (-1, 0), 4)
    # gap under the heads so the loop reads as two arrows
    cr.set_operator(cairo.OPERATOR_CLEAR)
    cr.rectangle(10, 2.5, 2, 3)
    cr.rectangle(12, 10.5, 2, 3)
    cr.fill()
    cr.set_operator(cairo.OPERATOR_OVER)


# ---------------------------------------------------------------- files (48 px)

def folder(cr, open_=True):
    poly(cr, [(4, 12), (18, 12), (22, 16), (40, 16), (40, 38), (4, 38)])
    fill_stroke(cr, (0.93, 0.73, 0.30), INK, 1.5)
    if open_:
        poly(cr, [(10, 22), (45, 22), (39, 38), (4, 38)])
        fill_stroke(cr, (0.99, 0.85, 0.45), INK, 1.5)


def d_open_file(cr, w, h):
    folder(cr)
    line(cr, BLUE, 3, (30, 4), (30, 15))
    arrow_head(cr, BLUE, (30, 19), (0, 1), 6)


def d_open_history(cr, w, h):
    folder(cr)
    circle(cr, 34, 32, 11)
    fill_stroke(cr, WHITE, INK, 1.5)
    line(cr, INK, 2, (34, 25), (34, 32), (39, 35))


def floppy(cr):
    poly(cr, [(6, 6), (36, 6), (42, 12), (42, 42), (6, 42)])
    fill_stroke(cr, (0.25, 0.40, 0.66), INK, 1.5)
    cr.rectangle(13, 6, 20, 12)
    fill_stroke(cr, (0.85, 0.87, 0.90), INK, 1.0)
    cr.rectangle(27, 8, 4, 8)
    col(cr, (0.25, 0.40, 0.66))
    cr.fill()
    cr.rectangle(11, 25, 26, 17)
    fill_stroke(cr, PAPER, INK, 1.0)


def d_save_file(cr, w, h):
    floppy(cr)
    for y in (30, 34, 38):
        line(cr, LIGHT, 1.5, (15, y), (33, y))


def d_save_file_as(cr, w, h):
    floppy(cr)
    for y in (30, 34, 38):
        line(cr, LIGHT, 1.5, (15, y), (25, y))
    cr.save()
    cr.translate(36, 34)
    cr.rotate(math.radians(45))
    cr.rectangle(-3, -16, 6, 18)
    fill_stroke(cr, ORANGE, INK, 1.2)
    poly(cr, [(-3, 2), (3, 2), (0, 7)])
    fill_stroke(cr, (0.98, 0.86, 0.66), INK, 1.0)
    cr.restore()


def landscape(cr, x, y, w, h):
    """A picture: sky, green hills and a sun, filling the rectangle."""
    cr.rectangle(x, y, w, h)
    col(cr, (0.62, 0.83, 0.98))
    cr.fill()
    poly(cr, [(x, y + h), (x + w * 0.38, y + h * 0.38), (x + w * 0.6, y + h * 0.75), (x + w * 0.72, y + h * 0.55),
              (x + w, y + h)])
    col(cr, GREEN)
    cr.fill()
    circle(cr, x + w * 0.75, y + h * 0.27, h * 0.15)
    col(cr, YELLOW)
    cr.fill()


def d_save_image(cr, w, h):
    floppy(cr)
    landscape(cr, 11, 25, 26, 17)


def d_undo(cr, w, h):
    cr.set_line_width(5)
    col(cr, BLUE)
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    cr.arc(26, 28, 13, math.radians(200), math.radians(100))
    cr.stroke()
    arrow_head(cr, BLUE, (6, 19), (-0.3, 1), 11)


# ---------------------------------------------------------------- help (48 px)

def d_help(cr, w, h):
    circle(cr, 24, 24, 19)
    fill_stroke(cr, BLUE, INK, 1.5)
    text(cr, "?", 24, 25, 28, WHITE)


def d_info(cr, w, h):
    circle(cr, 24, 24, 19)
    fill_stroke(cr, (0.20, 0.62, 0.80), INK, 1.5)
    text(cr, "i", 24, 25, 28, WHITE)


def d_tips(cr, w, h):
    for a in range(-150, -20, 30):
        t = math.radians(a)
        line(cr, ORANGE, 2, (24 + 17 * math.cos(t), 20 + 17 * math.sin(t)),
             (24 + 22 * math.cos(t), 20 + 22 * math.sin(t)))
    circle(cr, 24, 20, 12)
    fill_stroke(cr, YELLOW, INK, 1.5)
    cr.rectangle(18, 31, 12, 9)
    fill_stroke(cr, (0.70, 0.72, 0.75), INK, 1.5)
    line(cr, INK, 1.2, (18, 35.5), (30, 35.5))
    line(cr, INK, 2, (21, 43), (27, 43))


# ---------------------------------------------------------------- dialogs (48 px)

def gear(cr, cx, cy, r, teeth, c, hole=True):
    pts = []
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4)
        rr = r if (i % 4) in (0, 1) else r * 0.76
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    poly(cr, pts)
    if hole:
        circle(cr, cx, cy, r * 0.32)
        cr.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    fill_stroke(cr, c, INK, 1.5)
    cr.set_fill_rule(cairo.FILL_RULE_WINDING)


def d_preference(cr, w, h):
    gear(cr, 24, 24, 19, 9, (0.55, 0.60, 0.68))


def d_scene(cr, w, h):
    cr.rectangle(6, 18, 36, 24)
    fill_stroke(cr, (0.22, 0.24, 0.28), INK, 1.5)
    cr.save()
    cr.translate(6, 17)
    cr.rotate(math.radians(-14))
    cr.rectangle(0, -8, 37, 8)
    fill_stroke(cr, (0.22, 0.24, 0.28), INK, 1.5)
    for i in range(4):
        poly(cr, [(3 + i * 9, -8), (8 + i * 9, -8), (5 + i * 9, 0), (0 + i * 9, 0)])
        col(cr, WHITE)
        cr.fill()
    cr.restore()
    for i in range(4):
        poly(cr, [(8 + i * 9, 18), (13 + i * 9, 18), (10 + i * 9, 24), (5 + i * 9, 24)])
        col(cr, WHITE)
        cr.fill()
    text(cr, "SCENE", 24, 34, 8, WHITE)


def d_memory(cr, w, h):
    for i in range(5):
        x = 11 + i * 6.5
        line(cr, (0.80, 0.65, 0.25), 2.5, (x, 6), (x, 42), cap=cairo.LINE_CAP_BUTT)
    rrect(cr, 7, 11, 34, 26, 3)
    fill_stroke(cr, (0.15, 0.45, 0.30), INK, 1.5)
    cr.rectangle(13, 17, 22, 14)
    fill_stroke(cr, (0.18, 0.20, 0.22), None, 1)
    text(cr, "MB", 24, 24.5, 9, WHITE)


def d_clear(cr, w, h):
    cr.save()
    cr.translate(24, 26)
    cr.rotate(math.radians(-35))
    rrect(cr, -16, -8, 18, 16, 2)
    fill_stroke(cr, (0.93, 0.45, 0.52), INK, 1.5)
    rrect(cr, 2, -8, 14, 16, 2)
    fill_stroke(cr, (0.30, 0.50, 0.85), INK, 1.5)
    cr.restore()
    line(cr, GREY, 2, (8, 42), (40, 42))


# ---------------------------------------------------------------- text (48 px)

def page(cr, x, y, w, h, lines=True):
    fold = 8
    poly(cr, [(x, y), (x + w - fold, y), (x + w, y + fold), (x + w, y + h), (x, y + h)])
    fill_stroke(cr, PAPER, INK, 1.5)
    poly(cr, [(x + w - fold, y), (x + w - fold, y + fold), (x + w, y + fold)], close=False)
    col(cr, INK)
    cr.set_line_width(1.2)
    cr.stroke()
    if lines:
        yy = y + fold + 5
        while yy < y + h - 4:
            line(cr, GREY, 1.5, (x + 4, yy), (x + w - 5, yy))
            yy += 5


def d_text_apply(cr, w, h):
    page(cr, 7, 4, 28, 38)
    circle(cr, 34, 34, 10)
    fill_stroke(cr, GREEN, WHITE, 1.5)
    line(cr, WHITE, 3, (29, 34), (33, 38), (39, 30))


def d_text_copy(cr, w, h):
    page(cr, 5, 4, 24, 30)
    page(cr, 18, 14, 24, 30)


def d_text_cut(cr, w, h):
    line(cr, (0.60, 0.63, 0.68), 3.5, (16, 4), (31, 29))
    line(cr, (0.60, 0.63, 0.68), 3.5, (32, 4), (17, 29))
    for cx in (14, 34):
        circle(cr, cx, 36, 6.5)
        col(cr, RED)
        cr.set_line_width(3.5)
        cr.stroke()
    circle(cr, 24, 21, 1.8)
    col(cr, INK)
    cr.fill()


def d_text_paste(cr, w, h):
    rrect(cr, 8, 8, 32, 36, 3)
    fill_stroke(cr, (0.76, 0.56, 0.34), INK, 1.5)
    rrect(cr, 17, 4, 14, 8, 2)
    fill_stroke(cr, (0.60, 0.62, 0.66), INK, 1.5)
    page(cr, 14, 15, 20, 25)


# ---------------------------------------------------------------- objects (48 px)

def d_new_obj(cr, w, h):
    cube(cr, 21, 23, 15)
    plus_badge(cr, w, h)


def d_box(cr, w, h):
    cube(cr, 24, 24, 17)


def d_sphere(cr, w, h):
    shaded_sphere(cr, 24, 24, 18)


def d_plane(cr, w, h):
    poly(cr, [(4, 30), (22, 18), (44, 22), (26, 36)])
    fill_stroke(cr, (0.55, 0.72, 0.93), INK, 1.5)
    line(cr, (0.36, 0.50, 0.72), 1, (13, 24), (35, 29))
    line(cr, (0.36, 0.50, 0.72), 1, (15, 33), (33, 20))


def d_duplicate(cr, w, h):
    cube(cr, 17, 19, 11, top=(0.80, 0.86, 0.92), left=(0.62, 0.68, 0.76), right=(0.50, 0.55, 0.62))
    cube(cr, 31, 33, 11)


def d_mesh(cr, w, h):
    pts = [(24, 5), (41, 15), (41, 34), (24, 44), (7, 34), (7, 15)]
    poly(cr, pts)
    fill_stroke(cr, (0.80, 0.88, 0.98), None, 1)
    c = (24, 24)
    for p in pts:
        line(cr, BLUE, 1.5, c, p)
    poly(cr, pts)
    col(cr, INK)
    cr.set_line_width(1.5)
    cr.stroke()
    for p in pts + [c]:
        circle(cr, p[0], p[1], 2.5)
        fill_stroke(cr, ORANGE, INK, 1)


def d_cone(cr, w, h):
    g = cairo.LinearGradient(10, 0, 38, 0)
    g.add_color_stop_rgb(0, 0.22, 0.36, 0.62)
    g.add_color_stop_rgb(0.4, 0.80, 0.90, 1.0)
    g.add_color_stop_rgb(1, 0.20, 0.32, 0.56)
    cr.move_to(24, 4)
    cr.line_to(40, 37)
    cr.save()
    cr.translate(24, 37)
    cr.scale(16, 6)
    cr.arc(0, 0, 1, 0, math.pi)
    cr.restore()
    cr.close_path()
    cr.set_source(g)
    cr.fill_preserve()
    col(cr, INK)
    cr.set_line_width(1.5)
    cr.stroke()


def d_cylinder(cr, w, h):
    cylinder_shape(cr, 24, 10, 38, 14, 5)


def d_grid_obj(cr, w, h):
    def proj(u, v):  # a floor grid seen from above at an angle
        return (24 + (u - v) * 20, 14 + (u + v) * 14)
    poly(cr, [proj(0, 0), proj(1, 0), proj(1, 1), proj(0, 1)])
    fill_stroke(cr, (0.90, 0.93, 0.97), None, 1)
    for i in range(5):
        t = i / 4
        line(cr, INK if i in (0, 4) else GREY, 1.5 if i in (0, 4) else 1.0, proj(t, 0), proj(t, 1))
        line(cr, INK if i in (0, 4) else GREY, 1.5 if i in (0, 4) else 1.0, proj(0, t), proj(1, t))


# ---------------------------------------------------------------- data (48 px)

def d_particle(cr, w, h):
    import random
    rnd = random.Random(7)
    for _ in range(26):
        x, y = rnd.uniform(7, 41), rnd.uniform(7, 41)
        r = rnd.uniform(2, 4)
        g = cairo.RadialGradient(x - r / 3, y - r / 3, 0.2, x, y, r)
        g.add_color_stop_rgb(0, 1, 1, 1)
        c = [ORANGE, BLUE, RED, GREEN][rnd.randrange(4)]
        g.add_color_stop_rgb(1, *c)
        circle(cr, x, y, r)
        cr.set_source(g)
        cr.fill()


def d_heightfield(cr, w, h):
    n = 6

    def ht(u, v):
        return 9 * math.exp(-((u - 0.4) ** 2 + (v - 0.5) ** 2) * 6) + 3 * math.sin(u * 6)

    def proj(u, v):
        return (24 + (u - v) * 19, 24 + (u + v) * 10 - ht(u, v))
    for j in range(n):
        for i in range(n):
            u0, v0, u1, v1 = i / n, j / n, (i + 1) / n, (j + 1) / n
            hh = (ht(u0, v0) + ht(u1, v1)) / 2
            t = max(0, min(1, hh / 10))
            c = (0.25 + 0.6 * t, 0.55 + 0.25 * t, 0.25 + 0.1 * t)
            poly(cr, [proj(u0, v0), proj(u1, v0), proj(u1, v1), proj(u0, v1)])
            fill_stroke(cr, c, (0.2, 0.3, 0.2), 0.6)


def d_volumebox(cr, w, h):
    s = 17
    cx, cy = 24, 24
    g = cairo.RadialGradient(24, 26, 2, 24, 26, 18)
    g.add_color_stop_rgba(0, 1.0, 0.55, 0.1, 0.95)
    g.add_color_stop_rgba(0.5, 0.85, 0.2, 0.5, 0.6)
    g.add_color_stop_rgba(1, 0.2, 0.3, 0.9, 0.15)
    poly(cr, [(cx, cy - s), (cx + s, cy - s / 2), (cx + s, cy + s / 2), (cx, cy + s), (cx - s, cy + s / 2),
              (cx - s, cy - s / 2)])
    cr.set_source(g)
    cr.fill()
    for a, b in (((cx, cy - s), (cx + s, cy - s / 2)), ((cx + s, cy - s / 2), (cx + s, cy + s / 2)),
                 ((cx + s, cy + s / 2), (cx, cy + s)), ((cx, cy + s), (cx - s, cy + s / 2)),
                 ((cx - s, cy + s / 2), (cx - s, cy - s / 2)), ((cx - s, cy - s / 2), (cx, cy - s)),
                 ((cx, cy), (cx + s, cy - s / 2)), ((cx, cy), (cx - s, cy - s / 2)), ((cx, cy), (cx, cy + s))):
        line(cr, INK, 1.3, a, b)


def d_streamline(cr, w, h):
    for i, c in enumerate([BLUE, GREEN, ORANGE, RED]):
        y = 10 + i * 9
        cr.move_to(4, y)
        cr.curve_to(16, y - 10, 28, y + 10, 40, y)
        col(cr, c)
        cr.set_line_width(2.5)
        cr.stroke()
        arrow_head(cr, c, (45, y - 1), (1, -0.2), 6)


def d_isosurface(cr, w, h):
    for (cx, cy, r) in ((18, 20, 12), (30, 28, 13), (20, 33, 8)):
        circle(cr, cx, cy, r)
    col(cr, INK)
    cr.set_line_width(3)
    cr.stroke()
    for (cx, cy, r) in ((18, 20, 12), (30, 28, 13), (20, 33, 8)):
        g = cairo.RadialGradient(cx - r / 3, cy - r / 3, 1, cx, cy, r)
        g.add_color_stop_rgb(0, 0.95, 1.0, 0.9)
        g.add_color_stop_rgb(1, 0.20, 0.65, 0.45)
        circle(cr, cx, cy, r)
        cr.set_source(g)
        cr.fill()


# ---------------------------------------------------------------- properties (48 px)

def d_render(cr, w, h):
    rrect(cr, 4, 9, 40, 30, 3)
    fill_stroke(cr, (0.30, 0.32, 0.36), INK, 1.5)
    landscape(cr, 8, 13, 32, 22)


def d_object_square(cr, w, h):
    rrect(cr, 8, 8, 32, 32, 3)
    fill_stroke(cr, ORANGE, INK, 1.5)
    line(cr, RED, 2.5, (14, 34), (34, 34))
    line(cr, GREEN, 2.5, (14, 34), (14, 14))
    arrow_head(cr, RED, (37, 34), (1, 0), 5)
    arrow_head(cr, GREEN, (14, 11), (0, -1), 5)


def d_texture(cr, w, h):
    for j in range(4):
        for i in range(4):
            cr.rectangle(8 + i * 8, 8 + j * 8, 8, 8)
            col(cr, (0.95, 0.55, 0.25) if (i + j) % 2 else (0.98, 0.92, 0.80))
            cr.fill()
    cr.rectangle(8, 8, 32, 32)
    col(cr, INK)
    cr.set_line_width(1.5)
    cr.stroke()


def d_modifier(cr, w, h):
    cr.save()
    cr.translate(24, 24)
    cr.rotate(math.radians(45))
    rrect(cr, -3.5, -4, 7, 24, 2)
    fill_stroke(cr, (0.62, 0.66, 0.72), INK, 1.5)
    circle(cr, 0, -11, 9)
    fill_stroke(cr, (0.62, 0.66, 0.72), INK, 1.5)
    cr.rectangle(-3.5, -22, 7, 10)
    col(cr, (0, 0, 0, 0))
    cr.set_operator(cairo.OPERATOR_CLEAR)
    cr.fill()
    cr.set_operator(cairo.OPERATOR_OVER)
    cr.restore()


def d_execute(cr, w, h):
    gear(cr, 20, 20, 15, 8, (0.62, 0.66, 0.72))
    circle(cr, 32, 32, 11)
    fill_stroke(cr, GREEN, WHITE, 1.5)
    tri_right(cr, 29, 26, 10, 12, WHITE)


def d_filter(cr, w, h):
    poly(cr, [(5, 8), (43, 8), (28, 25), (28, 40), (20, 44), (20, 25)])
    fill_stroke(cr, (0.40, 0.62, 0.92), INK, 1.5)
    line(cr, WHITE, 1.5, (11, 12), (37, 12))


def d_text_icon(cr, w, h):
    text(cr, "T", 19, 24, 38, INK, bold=True)
    text(cr, "a", 35, 31, 22, BLUE, bold=True)


# ---------------------------------------------------------------- small marks (18 px and less)

def grip(cr, w, h, c):
    for i in range(4):
        for j in range(2):
            circle(cr, w / 2 - 7.5 + i * 5, h / 2 - 2.5 + j * 5, 1.4)
    col(cr, c)
    cr.fill()


def d_handle(cr, w, h):
    rrect(cr, 1.5, 2.5, w - 3, h - 5, 4)
    fill_stroke(cr, (0.90, 0.90, 0.91), GREY, 1)
    grip(cr, w, h, GREY)


def d_handle_p(cr, w, h):
    rrect(cr, 1.5, 2.5, w - 3, h - 5, 4)
    fill_stroke(cr, LBLUE, BLUE, 1)
    grip(cr, w, h, BLUE)


def eye(cr, w, h, open_, c, pupil=BLUE):
    s = w / 18.0
    cx, cy = w / 2, h / 2
    if not open_:
        cr.new_path()
        cr.move_to(cx - 7.5 * s, cy - 1.5 * s)
        cr.curve_to(cx - 4 * s, cy + 3.5 * s, cx + 4 * s, cy + 3.5 * s, cx + 7.5 * s, cy - 1.5 * s)
        col(cr, c)
        cr.set_line_width(1.6 * max(s, 0.8))
        cr.set_line_cap(cairo.LINE_CAP_ROUND)
        cr.stroke()
        for dx, ddx in ((-5, -1.5), (0, 0), (5, 1.5)):
            line(cr, c, 1.3 * max(s, 0.8), (cx + dx * s, cy + 2 * s), (cx + (dx + ddx) * s, cy + 5 * s))
        return
    cr.move_to(cx - 8 * s, cy)
    cr.curve_to(cx - 4 * s, cy - 6 * s, cx + 4 * s, cy - 6 * s, cx + 8 * s, cy)
    cr.curve_to(cx + 4 * s, cy + 6 * s, cx - 4 * s, cy + 6 * s, cx - 8 * s, cy)
    cr.close_path()
    fill_stroke(cr, WHITE, c, 1.5 * max(s, 0.8))
    circle(cr, cx, cy, 3 * s)
    col(cr, pupil)
    cr.fill()
    circle(cr, cx, cy, 1.3 * s)
    col(cr, INK)
    cr.fill()


def kilroy(cr, w, h, c, on):
    """A bald head peeking over a wall with its nose hanging over the edge: the 'shy' mark."""
    s = w / 18.0
    lw = max(1.0, 1.2 * s)
    skin = (0.99, 0.84, 0.62) if on else (0.95, 0.95, 0.95)
    brick = (0.78, 0.32, 0.22) if on else (0.72, 0.72, 0.72)
    wall_top = 11 * s
    cr.arc(w / 2, wall_top, 7 * s, math.pi, 2 * math.pi)
    cr.close_path()
    fill_stroke(cr, skin, c, lw)
    for dx in (-2.7, 2.7):
        circle(cr, w / 2 + dx * s, 7.7 * s, 1.5 * s)
        col(cr, c)
        cr.fill()
    cr.rectangle(0.5 * s, wall_top, w - 1 * s, h - wall_top - 1 * s)
    fill_stroke(cr, brick, c, lw)
    cr.save()
    cr.translate(w / 2, wall_top + 1.0 * s)
    cr.scale(1.6 * s, 2.6 * s)
    circle(cr, 0, 0, 1)
    cr.restore()
    fill_stroke(cr, skin, c, lw)


def expression(cr, w, h, c, bg):
    rrect(cr, 0.5, 2.5, w - 1, h - 5, 3)
    fill_stroke(cr, bg, c, 1)
    text(cr, "f(x)", w / 2, h / 2, 8.5, c, bold=True, italic=True)


def text_btn(cr, w, h, c, bg):
    rrect(cr, 2.5, 1.5, 13, 15, 2)
    fill_stroke(cr, bg, c, 1)
    for y in (5.5, 8.5, 11.5):
        line(cr, c, 1.3, (5.5, y), (12.5, y))


def d_arrow(cr, w, h):
    line(cr, INK, 2, (3, 9), (13, 9))
    arrow_head(cr, INK, (16, 9), (1, 0), 6)


def tri_up(cr, w, h, c):
    poly(cr, [(w / 2, 5), (w - 4, 12), (4, 12)])
    col(cr, c)
    cr.fill()


def tri_down(cr, w, h, c):
    poly(cr, [(4, 6), (w - 4, 6), (w / 2, 13)])
    col(cr, c)
    cr.fill()


def d_arrow_up_p(cr, w, h):
    plate(cr, w, h, LBLUE)
    tri_up(cr, w, h, BLUE)


def d_arrow_down_p(cr, w, h):
    plate(cr, w, h, LBLUE)
    tri_down(cr, w, h, BLUE)


def d_warning(cr, w, h):
    poly(cr, [(9, 1.5), (17, 16), (1, 16)])
    fill_stroke(cr, YELLOW, (0.55, 0.40, 0.0), 1.2)
    line(cr, INK, 2, (9, 6.5), (9, 10.5))
    circle(cr, 9, 13.3, 1.1)
    col(cr, INK)
    cr.fill()


def chain(cr, w, h, c, broken):
    cr.save()
    cr.translate(w / 2, h / 2)
    cr.rotate(math.radians(-45))
    off = 2.0 if broken else 0
    for sx in (-1, 1):
        rrect(cr, (-8.5 if sx < 0 else 1.5) + sx * off, -3, 7, 6, 3)
        col(cr, c)
        cr.set_line_width(1.8)
        cr.stroke()
    if not broken:
        line(cr, c, 1.8, (-3.5, 0), (3.5, 0))
    else:  # sparks of the break
        for a in (-60, 0, 60):
            t = math.radians(a + 90)
            line(cr, RED, 1.1, (1.8 * math.cos(t), 1.8 * math.sin(t)), (3.6 * math.cos(t), 3.6 * math.sin(t)))
            line(cr, RED, 1.1, (-1.8 * math.cos(t), -1.8 * math.sin(t)), (-3.6 * math.cos(t), -3.6 * math.sin(t)))
    cr.restore()


def padlock(cr, w, h, c, body, closed):
    cr.new_path()
    if closed:
        cr.arc(9, 8, 4, math.pi, 2 * math.pi)
        cr.line_to(13, 9)
        cr.move_to(5, 9)
        cr.line_to(5, 8)
    else:
        cr.arc(13, 6, 4, math.pi, 2 * math.pi)
        cr.line_to(17, 8)
        cr.move_to(9, 9)
        cr.line_to(9, 6)
    col(cr, c)
    cr.set_line_width(1.8)
    cr.stroke()
    rrect(cr, 3.5, 8.5, 11, 8, 1.5)
    fill_stroke(cr, body, c, 1.2)
    circle(cr, 9, 12.5, 1.2)
    col(cr, c)
    cr.fill()


def crosshair(cr, w, h, c):
    s = w / 14.0
    circle(cr, w / 2, h / 2, 4.5 * s)
    col(cr, c)
    cr.set_line_width(1.5)
    cr.stroke()
    for a, b in (((w / 2, 0.5), (w / 2, 4 * s)), ((w / 2, h - 4 * s), (w / 2, h - 0.5)),
                 ((0.5, h / 2), (4 * s, h / 2)), ((w - 4 * s, h / 2), (w - 0.5, h / 2))):
        line(cr, c, 1.5, a, b, cap=cairo.LINE_CAP_BUTT)
    circle(cr, w / 2, h / 2, 1.3 * s)
    col(cr, c)
    cr.fill()


def d_selector_p(cr, w, h):
    plate(cr, w, h, LBLUE)
    crosshair(cr, w, h, BLUE)


def clock(cr, w, h, c, face):
    circle(cr, 9, 9, 7)
    fill_stroke(cr, face, c, 1.5)
    line(cr, c, 1.5, (9, 4.5), (9, 9), (12, 11))


def pointer(cr, c, fill):
    poly(cr, [(5, 2), (5, 15), (8, 12), (10.5, 17), (12.5, 16), (10, 11), (14, 11)])
    fill_stroke(cr, fill, c, 1.2)


def d_arrow_n(cr, w, h):
    pointer(cr, GREY, WHITE)


def d_arrow_p(cr, w, h):
    plate(cr, w, h, LBLUE)
    pointer(cr, INK, BLUE)


def pin(cr, w, h, c, head, pinned):
    cr.save()
    cr.translate(w / 2, h / 2)
    if not pinned:
        cr.rotate(math.radians(45))
    line(cr, c, 1.5, (0, 2), (0, 9))
    rrect(cr, -4, -8, 8, 3, 1)
    fill_stroke(cr, head, c, 1.2)
    poly(cr, [(-2.5, -5), (2.5, -5), (3.5, 0), (-3.5, 0)])
    fill_stroke(cr, head, c, 1.2)
    line(cr, c, 1.5, (-6, 1), (6, 1))
    cr.restore()


def d_unpin_p(cr, w, h):
    plate(cr, w, h, LBLUE)
    pin(cr, w, h, INK, RED, False)


def d_pin_p(cr, w, h):
    plate(cr, w, h, LBLUE)
    pin(cr, w, h, INK, RED, True)


def d_open(cr, w, h):  # an open group: pointing down
    poly(cr, [(3.5, 6), (14.5, 6), (9, 13)])
    col(cr, INK)
    cr.fill()


def d_close(cr, w, h):  # a closed group: pointing right
    poly(cr, [(6, 3.5), (13, 9), (6, 14.5)])
    col(cr, INK)
    cr.fill()


def d_dropdown(cr, w, h):
    poly(cr, [(4.5, 7), (13.5, 7), (9, 12)])
    col(cr, INK)
    cr.fill()
    line(cr, INK, 1.5, (4.5, 14.5), (13.5, 14.5), cap=cairo.LINE_CAP_BUTT)


def key_step(cr, w, h, c, bg, left):
    plate(cr, w, h, bg)
    if left:
        bar(cr, 4, 4, 2, 10, c)
        tri_left(cr, 6, 4, 7, 10, c)
    else:
        tri_right(cr, 5, 4, 7, 10, c)
        bar(cr, 12, 4, 2, 10, c)
    # a key diamond in the middle of the arrow
    poly(cr, [(9.5 if left else 8.5, 6.5), (12 if left else 11, 9), (9.5 if left else 8.5, 11.5),
              (7 if left else 6, 9)])
    col(cr, YELLOW)
    cr.fill()


def d_check(cr, w, h):
    rrect(cr, 2.5, 2.5, 13, 13, 2)
    fill_stroke(cr, BLUE, INK, 1)
    line(cr, WHITE, 2.2, (5.5, 9), (8, 11.5), (12.5, 6))


def d_uncheck(cr, w, h):
    rrect(cr, 2.5, 2.5, 13, 13, 2)
    fill_stroke(cr, WHITE, GREY, 1.2)


# ---------------------------------------------------------------- navigator buttons (18 px)
# Drawn on a plate so that they read over the dark 3D background too.

def navi_plate(cr, w, h, state):
    fill = {"N": (0.88, 0.89, 0.91), "P": LBLUE, "HN": (0.96, 0.97, 0.99), "HP": (0.84, 0.92, 1.0)}[state]
    edge = BLUE if state in ("P", "HP") else GREY
    rrect(cr, 0.5, 0.5, w - 1, h - 1, 4)
    fill_stroke(cr, fill, edge, 1.0 if state in ("N", "P") else 2.0)


def g_navi(cr, c):
    line(cr, RED, 1.8, (6, 12), (15, 12))
    line(cr, GREEN, 1.8, (6, 12), (6, 3))
    line(cr, BLUE, 1.8, (6, 12), (2.5, 15.5))
    circle(cr, 6, 12, 1.6)
    col(cr, c)
    cr.fill()


def g_grid(cr, c):
    for t in (3, 7, 11, 15):
        line(cr, c, 1.1, (t, 3), (t, 15), cap=cairo.LINE_CAP_BUTT)
        line(cr, c, 1.1, (3, t), (15, t), cap=cairo.LINE_CAP_BUTT)


def g_guide(cr, c):
    """Guide objects: a camera drawn as wire lines."""
    cr.rectangle(2.5, 6.5, 8, 6)
    poly(cr, [(10.5, 9.5), (15.5, 6), (15.5, 13)])
    col(cr, c)
    cr.set_line_width(1.1)
    cr.stroke()
    circle(cr, 5, 4.5, 1.8)
    circle(cr, 9, 4.5, 1.8)
    col(cr, c)
    cr.set_line_width(1.0)
    cr.stroke()


def g_light(cr, c):
    circle(cr, 9, 8, 4.5)
    fill_stroke(cr, YELLOW, c, 1.2)
    cr.rectangle(7, 12.5, 4, 3)
    fill_stroke(cr, (0.6, 0.6, 0.6), c, 1)


def g_loupe(cr, c):
    circle(cr, 8, 8, 4.5)
    fill_stroke(cr, (0.9, 0.96, 1.0), c, 1.8)
    line(cr, c, 2.5, (11.5, 11.5), (15, 15))


def g_pivot(cr, c):
    line(cr, c, 1.3, (9, 2.5), (9, 15.5), cap=cairo.LINE_CAP_BUTT)
    line(cr, c, 1.3, (2.5, 9), (15.5, 9), cap=cairo.LINE_CAP_BUTT)
    circle(cr, 9, 9, 3.5)
    fill_stroke(cr, ORANGE, c, 1.2)


def navi(glyph, state):
    def draw(cr, w, h):
        navi_plate(cr, w, h, state)
        glyph(cr, BLUE if state in ("P", "HP") else INK)
    return draw


# ---------------------------------------------------------------- splitter, zoom, show (18 px)

def splitter(kind, pressed):
    def draw(cr, w, h):
        c = toggle_plate(cr, w, h, pressed)
        cr.rectangle(2.5, 3.5, 13, 11)
        fill_stroke(cr, WHITE, c, 1.2)
        if kind == "H":  # side by side
            line(cr, c, 1.5, (9, 3.5), (9, 14.5), cap=cairo.LINE_CAP_BUTT)
        elif kind == "V":  # one above the other
            line(cr, c, 1.5, (2.5, 9), (15.5, 9), cap=cairo.LINE_CAP_BUTT)
        else:  # join: the pane is removed
            line(cr, RED, 1.8, (6, 6.5), (12, 11.5))
            line(cr, RED, 1.8, (12, 6.5), (6, 11.5))
    return draw


def zoom_small(sign, pressed):
    def draw(cr, w, h):
        c = toggle_plate(cr, w, h, pressed)
        circle(cr, 9, 9, 6.5)
        fill_stroke(cr, WHITE, c, 1.5)
        line(cr, c, 2, (5.5, 9), (12.5, 9), cap=cairo.LINE_CAP_BUTT)
        if sign == "+":
            line(cr, c, 2, (9, 5.5), (9, 12.5), cap=cairo.LINE_CAP_BUTT)
    return draw


def magnifier(cr, inner=None):
    circle(cr, 22, 22, 14)
    fill_stroke(cr, (0.88, 0.95, 1.0), INK, 3)
    line(cr, INK, 6, (32.5, 32.5), (47, 47))
    if inner == "+":
        line(cr, BLUE, 4, (14, 22), (30, 22), cap=cairo.LINE_CAP_BUTT)
        line(cr, BLUE, 4, (22, 14), (22, 30), cap=cairo.LINE_CAP_BUTT)
    elif inner == "-":
        line(cr, BLUE, 4, (14, 22), (30, 22), cap=cairo.LINE_CAP_BUTT)
    elif inner == "auto":
        for sx, sy in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
            x, y = 22 + sx * 8, 22 + sy * 8
            line(cr, BLUE, 2.5, (x, y - sy * 5), (x, y), (x - sx * 5, y), cap=cairo.LINE_CAP_SQUARE)


def d_search(cr, w, h):
    magnifier(cr)


def d_zoom_plus(cr, w, h):
    magnifier(cr, "+")


def d_zoom_minus(cr, w, h):
    magnifier(cr, "-")


def d_zoom_auto(cr, w, h):
    magnifier(cr, "auto")


def show_hide(show, pressed, gl):
    def draw(cr, w, h):
        c = toggle_plate(cr, w, h, pressed)
        if gl:  # the same marks for the 3D view: the eye inside a view frame
            rrect(cr, 1.5, 2.5, 15, 13, 2)
            fill_stroke(cr, (0.20, 0.22, 0.40), c, 1.2)
            cr.save()
            cr.translate(2.7, 2.7)
            cr.scale(0.7, 0.7)
            eye(cr, w, h, True, WHITE if not pressed else LBLUE, pupil=BLUE)
            cr.restore()
        else:
            eye(cr, w, h, True, c if show else GREY, pupil=BLUE if show else LIGHT)
        if not show:
            line(cr, WHITE, 3.6, (3, 15), (15, 3))
            line(cr, RED, 1.8, (3, 15), (15, 3))
    return draw


def small_close(state):
    def draw(cr, w, h):
        c, bg = state_colours(state)
        plate(cr, w, h, bg)
        line(cr, RED if state == "P" else c, 2.2, (5, 5), (13, 13))
        line(cr, RED if state == "P" else c, 2.2, (13, 5), (5, 13))
    return draw


def small_clear(state):
    def draw(cr, w, h):
        c, bg = state_colours(state)
        plate(cr, w, h, bg)
        poly(cr, [(4.5, 5.5), (13.5, 5.5), (12.5, 15.5), (5.5, 15.5)])
        fill_stroke(cr, WHITE, c, 1.2)
        line(cr, c, 1.5, (3, 4), (15, 4), cap=cairo.LINE_CAP_BUTT)
        line(cr, c, 1.5, (7.5, 2.5), (10.5, 2.5), cap=cairo.LINE_CAP_BUTT)
        for x in (7.5, 10.5):
            line(cr, c, 1, (x, 7.5), (x, 13.5))
    return draw


def small_font(state):
    def draw(cr, w, h):
        c, bg = state_colours(state)
        plate(cr, w, h, bg)
        text(cr, "A", 7, 9.5, 12, c)
        text(cr, "a", 14, 11.5, 8, c)
    return draw


def d_abort(cr, w, h):
    pts = [(9 + 8 * math.cos(math.radians(22.5 + 45 * i)), 9 + 8 * math.sin(math.radians(22.5 + 45 * i)))
           for i in range(8)]
    poly(cr, pts)
    fill_stroke(cr, RED, (0.5, 0.05, 0.05), 1)
    line(cr, WHITE, 2.2, (6, 6), (12, 12))
    line(cr, WHITE, 2.2, (12, 6), (6, 12))


# ---------------------------------------------------------------- lights and new items (48 px)

def bulb(cr, cx, cy, r):
    circle(cr, cx, cy, r)
    g = cairo.RadialGradient(cx - r / 3, cy - r / 3, 1, cx, cy, r)
    g.add_color_stop_rgb(0, 1, 1, 0.85)
    g.add_color_stop_rgb(1, *YELLOW)
    cr.set_source(g)
    cr.fill_preserve()
    col(cr, INK)
    cr.set_line_width(1.5)
    cr.stroke()
    cr.rectangle(cx - r * 0.45, cy + r * 0.85, r * 0.9, r * 0.6)
    fill_stroke(cr, (0.65, 0.67, 0.70), INK, 1.5)


def d_new_lamp(cr, w, h):
    bulb(cr, 20, 19, 12)
    plus_badge(cr, w, h)


def d_light_0(cr, w, h):  # parallel light: sun with parallel rays
    circle(cr, 14, 14, 8)
    fill_stroke(cr, YELLOW, INK, 1.5)
    for off in (-7, 0, 7):
        x0, y0 = 24 + off, 24 - off
        line(cr, ORANGE, 2.5, (x0, y0), (x0 + 12, y0 + 12))
        arrow_head(cr, ORANGE, (x0 + 16, y0 + 16), (1, 1), 6)


def d_light_1(cr, w, h):  # point light: rays all around
    for i in range(12):
        a = math.radians(i * 30)
        line(cr, ORANGE, 2, (24 + 11 * math.cos(a), 24 + 11 * math.sin(a)),
             (24 + 20 * math.cos(a), 24 + 20 * math.sin(a)))
    circle(cr, 24, 24, 8)
    fill_stroke(cr, YELLOW, INK, 1.5)


def d_light_2(cr, w, h):  # spot light: lamp with a cone
    poly(cr, [(18, 14), (30, 14), (44, 44), (4, 44)])
    g = cairo.LinearGradient(0, 14, 0, 44)
    g.add_color_stop_rgba(0, 1, 0.9, 0.3, 0.9)
    g.add_color_stop_rgba(1, 1, 0.9, 0.3, 0.15)
    cr.set_source(g)
    cr.fill()
    poly(cr, [(17, 4), (31, 4), (33, 15), (15, 15)])
    fill_stroke(cr, (0.45, 0.48, 0.54), INK, 1.5)


def d_new_camera(cr, w, h):
    rrect(cr, 3, 17, 28, 20, 3)
    fill_stroke(cr, (0.35, 0.38, 0.44), INK, 1.5)
    poly(cr, [(31, 22), (41, 16), (41, 38), (31, 32)])
    fill_stroke(cr, (0.35, 0.38, 0.44), INK, 1.5)
    circle(cr, 11, 11, 6)
    fill_stroke(cr, (0.55, 0.58, 0.64), INK, 1.5)
    circle(cr, 24, 11, 6)
    fill_stroke(cr, (0.55, 0.58, 0.64), INK, 1.5)
    plus_badge(cr, w, h)


def d_new_world(cr, w, h):
    circle(cr, 21, 21, 17)
    fill_stroke(cr, (0.40, 0.66, 0.95), INK, 1.5)
    for pts in ([(12, 10), (20, 8), (22, 15), (16, 22), (10, 18)], [(24, 24), (32, 22), (35, 30), (28, 36), (23, 31)]):
        poly(cr, pts)
        col(cr, GREEN)
        cr.fill()
    cr.save()
    cr.translate(21, 21)
    cr.scale(17, 6)
    circle(cr, 0, 0, 1)
    cr.restore()
    col(cr, WHITE, 0.7)
    cr.set_line_width(1)
    cr.stroke()
    plus_badge(cr, w, h)


def d_new_text(cr, w, h):
    text(cr, "T", 20, 22, 38, INK)
    plus_badge(cr, w, h)


def d_new_empty(cr, w, h):
    line(cr, RED, 3, (8, 30), (38, 30))
    line(cr, GREEN, 3, (20, 42), (20, 6))
    line(cr, BLUE, 3, (30, 20), (10, 40))
    plus_badge(cr, w, h)


# ---------------------------------------------------------------- time sliders

def playhead(cr, w, h, c):
    poly(cr, [(0.5, 0.5), (w - 0.5, 0.5), (w - 0.5, h * 0.6), (w / 2, h - 0.5), (0.5, h * 0.6)])
    fill_stroke(cr, c, INK, 1)


def bracket(cr, w, h, left):
    c = (0.30, 0.55, 0.85)
    if left:
        poly(cr, [(0.5, 0.5), (w - 0.5, 0.5), (w - 0.5, 3), (2.5, 3), (2.5, h - 3), (w - 0.5, h - 3), (w - 0.5, h - 0.5),
                  (0.5, h - 0.5)])
    else:
        poly(cr, [(w - 0.5, 0.5), (0.5, 0.5), (0.5, 3), (w - 2.5, 3), (w - 2.5, h - 3), (0.5, h - 3), (0.5, h - 0.5),
                  (w - 0.5, h - 0.5)])
    fill_stroke(cr, c, INK, 1)


def d_region(cr, w, h):
    rrect(cr, 0.5, 0.5, w - 1, h - 1, 2)
    fill_stroke(cr, (0.62, 0.78, 0.96), (0.30, 0.55, 0.85), 1)


# ---------------------------------------------------------------- timeline key marks (9 px)

KEY_FILL = {"N": (0.55, 0.57, 0.60), "P": ORANGE, "D": (0.86, 0.86, 0.87)}
KEY_EDGE = {"N": INK, "P": (0.45, 0.25, 0.0), "D": (0.62, 0.62, 0.64)}


def key_mark(shape, state):
    def draw(cr, w, h):
        f, e = KEY_FILL[state], KEY_EDGE[state]
        if shape == "linear":
            poly(cr, [(4.5, 0.5), (8.5, 4.5), (4.5, 8.5), (0.5, 4.5)])
        elif shape == "step":
            cr.rectangle(1, 1, 7, 7)
        elif shape == "auto":
            circle(cr, 4.5, 4.5, 3.8)
        else:  # ease: a rounded square
            rrect(cr, 1, 1, 7, 7, 2)
        fill_stroke(cr, f, e, 1)
        if shape == "ease":
            circle(cr, 4.5, 4.5, 1.3)
            col(cr, e)
            cr.fill()
    return draw


def d_tlicon_auto(cr, w, h):
    pts = [(4.5 + 4 * math.cos(math.radians(60 * i)), 4.5 + 4 * math.sin(math.radians(60 * i))) for i in range(6)]
    poly(cr, pts)
    fill_stroke(cr, (0.40, 0.70, 0.95), INK, 1)


# ---------------------------------------------------------------- panel types (14 px)

def d_timeline(cr, w, h):
    line(cr, INK, 1, (1, 3.5), (13, 3.5), cap=cairo.LINE_CAP_BUTT)
    for x in (1.5, 4.5, 7.5, 10.5, 12.5):
        line(cr, INK, 1, (x, 1), (x, 3.5), cap=cairo.LINE_CAP_BUTT)
    for y in (7, 10.5):
        line(cr, GREY, 2, (1, y), (13, y), cap=cairo.LINE_CAP_BUTT)
    line(cr, ORANGE, 1.5, (8, 2), (8, 13), cap=cairo.LINE_CAP_BUTT)


def d_outliner(cr, w, h):
    line(cr, GREY, 1, (3.5, 5), (3.5, 11.5), (6, 11.5), cap=cairo.LINE_CAP_BUTT)
    line(cr, GREY, 1, (3.5, 7.5), (6, 7.5), cap=cairo.LINE_CAP_BUTT)
    for (x, y, c) in ((1, 1, ORANGE), (6, 6, BLUE), (6, 10, BLUE)):
        cr.rectangle(x, y, 3, 3)
        col(cr, c)
        cr.fill()
        cr.rectangle(x + 4, y + 0.5, 13 - x - 4, 2)
        col(cr, INK)
        cr.fill()


def d_graph(cr, w, h):
    line(cr, INK, 1, (1.5, 0.5), (1.5, 12.5), (13.5, 12.5), cap=cairo.LINE_CAP_BUTT)
    cr.move_to(2, 11)
    cr.curve_to(6, 11, 6, 2, 12.5, 2.5)
    col(cr, RED)
    cr.set_line_width(1.5)
    cr.stroke()


def d_view3d(cr, w, h):
    cube(cr, 7, 7.5, 6, lw=1)


def d_property(cr, w, h):
    for y, x in ((3, 9), (7, 4), (11, 7)):
        line(cr, GREY, 1.5, (1, y), (13, y))
        circle(cr, x, y, 2)
        fill_stroke(cr, WHITE, INK, 1)


def d_color_curve(cr, w, h):
    g = cairo.LinearGradient(1, 0, 13, 0)
    g.add_color_stop_rgb(0, 0, 0, 1)
    g.add_color_stop_rgb(0.5, 0, 1, 0)
    g.add_color_stop_rgb(1, 1, 0, 0)
    cr.rectangle(1, 10, 12, 3)
    cr.set_source(g)
    cr.fill()
    cr.move_to(1, 8.5)
    cr.curve_to(5, 8.5, 8, 1, 13, 1.5)
    col(cr, INK)
    cr.set_line_width(1.5)
    cr.stroke()


def d_console(cr, w, h):
    rrect(cr, 0.5, 1.5, 13, 11, 1.5)
    fill_stroke(cr, (0.16, 0.18, 0.22), INK, 1)
    line(cr, (0.5, 1.0, 0.5), 1.3, (3, 4.5), (5.5, 7), (3, 9.5))
    line(cr, WHITE, 1.3, (7, 10), (11, 10))


def d_text(cr, w, h):
    poly(cr, [(2.5, 0.5), (9, 0.5), (11.5, 3), (11.5, 13.5), (2.5, 13.5)])
    fill_stroke(cr, PAPER, INK, 1)
    for y in (5, 7.5, 10):
        line(cr, GREY, 1, (4.5, y), (9.5, y))


def d_alpha_off(cr, w, h):
    cr.rectangle(2.5, 2.5, 17, 17)
    fill_stroke(cr, (0.30, 0.50, 0.85), INK, 1)


def d_alpha_on(cr, w, h):
    for j in range(4):
        for i in range(4):
            cr.rectangle(3 + i * 4, 3 + j * 4, 4, 4)
            col(cr, (0.80, 0.80, 0.80) if (i + j) % 2 else WHITE)
            cr.fill()
    cr.rectangle(3, 3, 16, 16)
    g = cairo.LinearGradient(3, 0, 19, 0)
    g.add_color_stop_rgba(0, 0.30, 0.50, 0.85, 1.0)
    g.add_color_stop_rgba(1, 0.30, 0.50, 0.85, 0.0)
    cr.set_source(g)
    cr.fill()
    cr.rectangle(2.5, 2.5, 17, 17)
    col(cr, INK)
    cr.set_line_width(1)
    cr.stroke()


# ---------------------------------------------------------------- the table of drawings

DRAW = {
    "wxART_STARTPOINT": mirrored(d_endpoint), "wxART_PLAY_BACK": d_play_back, "wxART_STEP_BACKWARD": mirrored(d_step_forward),
    "wxART_STEP_FORWARD": d_step_forward, "wxART_PLAY": d_play, "wxART_ENDPOINT": d_endpoint,
    "wxART_REPEAT": d_repeat,
    "wxART_OPEN_FILE": d_open_file, "wxART_OPEN_HISTORY": d_open_history,
    "wxART_UNDO": d_undo, "wxART_REDO": mirrored(d_undo),
    "wxART_SAVE_FILE": d_save_file, "wxART_SAVE_FILE_AS": d_save_file_as, "wxART_SAVE_IMAGE": d_save_image,
    "wxART_HELP": d_help, "wxART_INFO": d_info, "wxART_TIPS": d_tips,
    "wxART_PREFERENCE": d_preference, "wxART_SCENE": d_scene, "wxART_MEMORY": d_memory,
    "wxART_CLEAR": d_clear,
    "wxART_TEXT_APPLY": d_text_apply, "wxART_TEXT_COPY": d_text_copy, "wxART_TEXT_CUT": d_text_cut,
    "wxART_TEXT_PASTE": d_text_paste,
    "wxART_NEW_OBJ": d_new_obj, "wxART_BOX": d_box, "wxART_SPHERE": d_sphere, "wxART_PLANE": d_plane,
    "wxART_DUPLICATE": d_duplicate, "wxART_MESH": d_mesh, "wxART_CONE": d_cone, "wxART_CYLINDER": d_cylinder,
    "wxART_GRID_OBJ": d_grid_obj,
    "wxART_VOLUMEBOX": d_volumebox, "wxART_PARTICLE": d_particle, "wxART_HEIGHTFIELD": d_heightfield,
    "wxART_STREAMLINE": d_streamline, "wxART_ISOSURFACE": d_isosurface,
    "wxART_RENDER": d_render, "wxART_OBJECT_SQUARE": d_object_square, "wxART_TEXTURE": d_texture,
    "wxART_MODIFIER": d_modifier, "wxART_EXECUTE": d_execute, "wxART_FILTER": d_filter,
    "wxART_TEXT_ICON": d_text_icon,
    "wxART_HANDLE": d_handle, "wxART_HANDLE_P": d_handle_p,
    "wxART_EYE_N": bind(eye, False, GREY), "wxART_EYE_P": bind(eye, True, INK),
    "wxART_KILROY_N": bind(kilroy, GREY, False), "wxART_KILROY_P": bind(kilroy, INK, True),
    "wxART_EXPRESSION_N": bind(expression, GREY, (0.95, 0.95, 0.95)), "wxART_EXPRESSION_P": bind(expression, BLUE, LBLUE),
    "wxART_EXPRESSION_E": bind(expression, RED, (1.0, 0.82, 0.82)), "wxART_TEXT_BTN_N": bind(text_btn, GREY, (0.97, 0.97, 0.97)), "wxART_TEXT_BTN_P": bind(text_btn, BLUE, LBLUE),
    "wxART_ARROW": d_arrow, "wxART_ARROW_UP": bind(tri_up, INK), "wxART_ARROW_UP_P": d_arrow_up_p,
    "wxART_ARROW_UP_D": bind(tri_up, LIGHT), "wxART_ARROW_DOWN": bind(tri_down, INK), "wxART_ARROW_DOWN_P": d_arrow_down_p,
    "wxART_ARROW_DOWN_D": bind(tri_down, LIGHT),
    "wxART_WARNING": d_warning,
    "wxART_EYE_S_N": bind(eye, False, GREY), "wxART_EYE_S_P": bind(eye, True, INK),
    "wxART_KILROY_S_N": bind(kilroy, GREY, False), "wxART_KILROY_S_P": bind(kilroy, INK, True),
    "wxART_LINK_N": bind(chain, GREY, True), "wxART_LINK_P": bind(chain, BLUE, False), "wxART_LINK_D": bind(chain, LIGHT, False),
    "wxART_LOCK_N": bind(padlock, GREY, (0.95, 0.95, 0.95), False), "wxART_LOCK_P": bind(padlock, INK, YELLOW, True), "wxART_LOCK_D": bind(padlock, LIGHT, WHITE, True),
    "wxART_SELECTOR_N": bind(crosshair, GREY), "wxART_SELECTOR_P": d_selector_p,
    "wxART_TIME_N": bind(clock, GREY, (0.96, 0.96, 0.96)), "wxART_TIME_P": bind(clock, BLUE, LBLUE), "wxART_ARROW_N": d_arrow_n, "wxART_ARROW_P": d_arrow_p,
    "wxART_UNPIN_N": bind(pin, GREY, (0.93, 0.93, 0.93), False), "wxART_UNPIN_P": d_unpin_p, "wxART_PIN_N": bind(pin, GREY, (0.93, 0.93, 0.93), True), "wxART_PIN_P": d_pin_p,
    "wxART_OPEN": d_open, "wxART_CLOSE": d_close, "wxART_DROPDOWN": d_dropdown,
    "wxART_LEFT_P": bind(key_step, BLUE, LBLUE, True), "wxART_LEFT_N": bind(key_step, GREY, None, True), "wxART_RIGHT_P": bind(key_step, BLUE, LBLUE, False), "wxART_RIGHT_N": bind(key_step, GREY, None, False),
    "wxART_CHECK": d_check, "wxART_UNCHECK": d_uncheck,
    "wxART_SPLITTER_H": splitter("H", False), "wxART_SPLITTER_V": splitter("V", False),
    "wxART_SPLITTER_D": splitter("D", False), "wxART_SPLITTER_H_P": splitter("H", True),
    "wxART_SPLITTER_V_P": splitter("V", True), "wxART_SPLITTER_D_P": splitter("D", True),
    "wxART_ZOOM_P": zoom_small("+", False), "wxART_ZOOM_M": zoom_small("-", False),
    "wxART_ZOOM_P_P": zoom_small("+", True), "wxART_ZOOM_M_P": zoom_small("-", True),
    "wxART_SEARCH": d_search, "wxART_ZOOM_PLUS": d_zoom_plus, "wxART_ZOOM_MINUS": d_zoom_minus,
    "wxART_ZOOM_AUTO": d_zoom_auto,
    "wxART_HIDE": show_hide(False, False, False), "wxART_SHOW": show_hide(True, False, False),
    "wxART_HIDE_P": show_hide(False, True, False), "wxART_SHOW_P": show_hide(True, True, False),
    "wxART_HIDE_GL": show_hide(False, False, True), "wxART_SHOW_GL": show_hide(True, False, True),
    "wxART_CLOSE_PANEL": small_close("N"), "wxART_CLOSE_PANEL_P": small_close("P"),
    "wxART_CLOSE_PANEL_D": small_close("D"), "wxART_CLEAR_PANEL": small_clear("N"),
    "wxART_CLEAR_PANEL_P": small_clear("P"), "wxART_CLEAR_PANEL_D": small_clear("D"),
    "wxART_FONT": small_font("N"), "wxART_FONT_P": small_font("P"), "wxART_FONT_D": small_font("D"),
    "wxART_ABORT": d_abort,
    "wxART_NEW_LAMP": d_new_lamp, "wxART_LIGHT_0": d_light_0, "wxART_LIGHT_1": d_light_1,
    "wxART_LIGHT_2": d_light_2,
    "wxART_NEW_CAMERA": d_new_camera, "wxART_NEW_WORLD": d_new_world, "wxART_NEW_TEXT": d_new_text,
    "wxART_NEW_EMPTY": d_new_empty,
    "wxART_TIMESLIDER_SMALL": bind(playhead, ORANGE), "wxART_MIN_SMALL": bind(bracket, True), "wxART_MAX_SMALL": bind(bracket, False),
    "wxART_REGION": d_region, "wxART_TIMESLIDER": bind(playhead, ORANGE), "wxART_MIN": bind(bracket, True), "wxART_MAX": bind(bracket, False),
    "wxART_NAVISLIDER": bind(playhead, (0.40, 0.70, 0.95)),
    "wxART_TLICON_AUTO": d_tlicon_auto,
    "wxART_TIMELINE": d_timeline, "wxART_OUTLINER": d_outliner, "wxART_GRAPH": d_graph,
    "wxART_VIEW3D": d_view3d, "wxART_PROPERTY": d_property, "wxART_COLOR_CURVE": d_color_curve,
    "wxART_CONSOLE": d_console, "wxART_TEXT": d_text,
    "wxART_ALPHA_OFF": d_alpha_off, "wxART_ALPHA_ON": d_alpha_on,
}
for _name, _glyph in (("NAVI", g_navi), ("GRID", g_grid), ("GUIDE", g_guide), ("LIGHT", g_light),
                      ("LOUPE", g_loupe), ("PIVOT", g_pivot)):
    DRAW["wxART_%s_N" % _name] = navi(_glyph, "N")
    DRAW["wxART_%s_P" % _name] = navi(_glyph, "P")
    DRAW["wxART_%s_H_N" % _name] = navi(_glyph, "HN")
    DRAW["wxART_%s_H_P" % _name] = navi(_glyph, "HP")
for _shape, _key in (("linear", "LINEAR"), ("step", "STEP"), ("auto", "HERMITE_AUTO"), ("ease", "HERMITE_EASE")):
    for _state in "NPD":
        DRAW["wxART_TLICON_%s_%s" % (_key, _state)] = key_mark(_shape, _state)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "Resource", "ICONS")
    os.makedirs(out, exist_ok=True)
    sheets = read_table()
    missing = [c[0] for _, cells in sheets for c in cells if c[0] not in DRAW]
    if missing:
        sys.exit("no drawing for: " + ", ".join(missing))
    count = 0
    for name, cells in sheets:
        whole = len(cells) == 1 and cells[0][3] < 0
        if whole:
            sw = sh = WHOLE_SHEET
        else:
            sw = max(x + w for _, x, _, w, _ in cells)
            sh = max(y + h for _, _, y, _, h in cells)
        surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, sw, sh)
        for art_id, x, y, w, h in cells:
            if whole:
                x, y, w, h = 0, 0, sw, sh
            cr = cairo.Context(surface)
            cr.rectangle(x, y, w, h)
            cr.clip()
            cr.translate(x, y)
            DRAW[art_id](cr, w, h)
            count += 1
        surface.write_to_png(os.path.join(out, name))
    print("%d icons on %d sheets written to %s" % (count, len(sheets), out))


if __name__ == "__main__":
    main()
