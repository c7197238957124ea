#!/usr/bin/env python3
"""Draws the menu and tray icons and the application icon.

For every size the geometry is worked out again on whole pixels, so edges stay sharp at
16, 22, 24 and 32 px; each size is written as an SVG and rendered to PNG.

  icons/<name>.svg, icons/<name>-<size>.png   name: events, alarms, tasks, tray
  icons/app/punctora.svg, icons/app/punctora-<size>.png

Dark outlines keep the light shapes readable on light and dark panels alike.

Needs rsvg-convert (Debian package librsvg2-bin) for the PNGs; only for regenerating, the
build uses the committed files.  Run: python3 resources/tools/make_icons.py
"""

import math
import os
import subprocess

OUTLINE = "#232833"
PAPER = "#ffffff"
PAPER_SHADE = "#dfe4ec"
BLUE = "#2f6fd6"
RED = "#e0413a"
CORAL = "#f26b3a"
GREEN = "#2e9e4a"
GOLD = "#e8b325"
GREY = "#8a93a3"

MENU_SIZES = (16, 22, 24, 32)
APP_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)


class Canvas:
    def __init__(self, size):
        self.size = size
        self.parts = []
        # One outline pixel up to 32 px, then growing with the size.
        self.line = max(1, round(size / 24))

    def px(self, v):
        """A position on the 32-unit design grid, snapped to a whole pixel."""
        return round(v * self.size / 32)

    def rect(self, x0, y0, x1, y1, fill, radius=0):
        self.parts.append(
            f'<rect x="{x0}" y="{y0}" width="{x1 - x0}" height="{y1 - y0}" rx="{radius}" fill="{fill}"/>'
        )

    def framed(self, x0, y0, x1, y1, fill, radius=0):
        """A shape with an outline inside its bounds (no half pixels)."""
        self.rect(x0, y0, x1, y1, OUTLINE, radius)
        w = self.line
        self.rect(x0 + w, y0 + w, x1 - w, y1 - w, fill, max(0, radius - w))

    def circle(self, cx, cy, r, fill):
        self.parts.append(f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}"/>')

    def path(self, d, stroke, width, cap="square", join="miter"):
        self.parts.append(
            f'<path d="{d}" fill="none" stroke="{stroke}" stroke-width="{width}" '
            f'stroke-linecap="{cap}" stroke-linejoin="{join}"/>'
        )

    def svg(self):
        s = self.size
        body = "\n  ".join(self.parts)
        return (
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{s}" height="{s}" viewBox="0 0 {s} {s}">\n'
            f"  {body}\n</svg>\n"
        )


def calendar_page(c, x0, y0, x1, y1, header, with_grid=True):
    """A wall-calendar page: header band, two rings, a grid of days."""
    w = c.line
    radius = max(1, round(c.size / 16)) if c.size > 16 else 1
    c.framed(x0, y0, x1, y1, PAPER, radius)
    band = y0 + max(3 * w, round((y1 - y0) * 0.3))
    c.rect(x0 + w, y0 + w, x1 - w, band, header, max(0, radius - w))
    c.rect(x0 + w, band - w, x1 - w, band, header)
    c.rect(x0, band, x1, band + w, OUTLINE)
    # Rings over the top edge.
    ring_w = max(1, round(c.size / 16))
    ring_top = max(0, y0 - max(1, round(c.size / 12)))
    for rx in (x0 + round((x1 - x0) * 0.28), x1 - round((x1 - x0) * 0.28) - ring_w):
        c.rect(rx - w, ring_top, rx + ring_w + w, y0 + 2 * w + ring_w, OUTLINE)
        c.rect(rx, ring_top + w, rx + ring_w, y0 + w + ring_w, PAPER_SHADE)
    if not with_grid:
        return band
    # Day cells: whole-pixel squares with whole-pixel gaps.
    top = band + w + max(1, round(c.size / 16))
    inner_x0, inner_x1 = x0 + w + max(1, round(c.size / 16)), x1 - w - max(1, round(c.size / 16))
    cols = 3 if c.size < 22 else 4
    gap = max(1, round(c.size / 24))
    cell = max(1, (inner_x1 - inner_x0 - gap * (cols - 1)) // cols)
    used = cell * cols + gap * (cols - 1)
    inner_x0 += (inner_x1 - inner_x0 - used) // 2
    rows = max(1, (y1 - w - gap - top + gap) // (cell + gap))
    for r in range(rows):
        for k in range(cols):
            colour = RED if (r, k) == (rows - 1, cols - 1) and rows > 1 else GREY
            x = inner_x0 + k * (cell + gap)
            y = top + r * (cell + gap)
            c.rect(x, y, x + cell, y + cell, colour)
    return band


def draw_events(c):
    calendar_page(c, c.px(3), c.px(5), c.px(29), c.px(30), RED)


def draw_alarms(c):
    s = c.size
    w = c.line
    cx = s / 2
    cy = s * 0.56
    r = s * 0.36
    # Bells, then legs, then the face over them.
    for side in (-1, 1):
        bx = cx + side * r * 0.78
        by = cy - r * 0.82
        c.circle(bx, by, s * 0.17, OUTLINE)
        c.circle(bx, by, s * 0.17 - w, GOLD)
        lx = cx + side * r * 0.7
        c.path(f"M{lx:.2f},{cy + r * 0.7:.2f} L{cx + side * r * 0.95:.2f},{s - w * 0.5:.2f}", OUTLINE, w * 1.5)
    c.circle(cx, cy, r, OUTLINE)
    c.circle(cx, cy, r - w, RED)
    c.circle(cx, cy, r - w - max(1, round(s / 16)), PAPER)
    # Hands on whole pixels: hour up, minute to the right.
    hx = round(cx - w / 2)
    hy = round(cy - w / 2)
    c.rect(hx, round(cy - r * 0.55), hx + w, hy + w, OUTLINE)
    c.rect(hx, hy, round(cx + r * 0.5), hy + w, OUTLINE)


def draw_tasks(c):
    w = c.line
    x0, y0, x1, y1 = c.px(5), c.px(2), c.px(27), c.px(30)
    c.framed(x0, y0, x1, y1, PAPER, 1 if c.size <= 16 else c.px(2))
    rows = 3
    top = y0 + w + max(1, round(c.size / 10))
    bottom = y1 - w - max(1, round(c.size / 12))
    step = (bottom - top) / rows
    box = max(3, round(step * 0.75))
    for i in range(rows):
        y = round(top + i * step + (step - box) / 2)
        bx = x0 + w + max(1, round(c.size / 16))
        done = i < 2  # two of three ticked
        c.framed(bx, y, bx + box, y + box, GREEN if done else PAPER)
        lx = bx + box + max(1, round(c.size / 16))
        ly = y + box // 2 - w // 2
        c.rect(lx, ly, x1 - w - max(1, round(c.size / 16)), ly + max(1, w), GREY)
        if done and box >= 8:
            t = max(1.0, c.size / 18)
            c.path(
                f"M{bx + box * 0.25:.2f},{y + box * 0.5:.2f} L{bx + box * 0.45:.2f},{y + box * 0.72:.2f} "
                f"L{bx + box * 0.78:.2f},{y + box * 0.3:.2f}",
                PAPER, t, cap="butt", join="miter",
            )


def draw_mark(c):
    """The Punctora mark: a calendar page with a bold dot that is also a clock face."""
    s = c.size
    w = c.line
    x0, y0, x1, y1 = c.px(3), c.px(5), c.px(29), c.px(30)
    band = calendar_page(c, x0, y0, x1, y1, BLUE, with_grid=False)
    r = (y1 - band) * (0.36 if s >= 48 else 0.42 if s >= 22 else 0.46)
    cx = x1 - w - r - (max(1, round(s / 16)) if s >= 22 else 0)
    cy = y1 - w - r - (max(1, round(s / 16)) if s >= 22 else 0)
    if s < 22:  # too small for the hands: a plain dot that fits the page below the band
        cx = (x0 + x1) / 2
        cy = (band + w + y1 - w) / 2
        r = (y1 - band - 2 * w) / 2 - w * 0.5
    # Two short text lines on the page, left of the dot, where there is room for them.
    if s >= 48:
        lx0 = x0 + w + max(1, round(s / 12))
        room = math.floor(cx - r - w - max(1, round(s / 16))) - lx0
        for i in range(2):
            ly = band + w + max(2, round(s / 8)) + i * max(2, round(s / 8))
            c.rect(lx0, ly, lx0 + round(room * (0.7 if i else 1.0)), ly + max(1, round(s / 24)), GREY)
    c.circle(cx, cy, r + w, OUTLINE)
    c.circle(cx, cy, r, CORAL)
    if s >= 22:
        hand = max(1.0, s / 22)
        c.path(
            f"M{cx:.2f},{cy - r * 0.6:.2f} L{cx:.2f},{cy:.2f} L{cx + r * 0.5:.2f},{cy:.2f}",
            PAPER, hand, cap="round", join="round",
        )


def render(svg_text, svg_path, png_path, size):
    with open(svg_path, "w") as out:
        out.write(svg_text)
    subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o", png_path, svg_path], check=True)


def main():
    resources = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    icons = os.path.join(resources, "icons")
    app = os.path.join(icons, "app")
    os.makedirs(app, exist_ok=True)
    tmp = os.path.join(icons, ".render.svg")
    drawings = {"events": draw_events, "alarms": draw_alarms, "tasks": draw_tasks, "tray": draw_mark}
    for name, draw in drawings.items():
        for size in MENU_SIZES:
            c = Canvas(size)
            draw(c)
            render(c.svg(), tmp, os.path.join(icons, f"{name}-{size}.png"), size)
        c = Canvas(32)  # the scalable form keeps the 32 px drawing
        draw(c)
        with open(os.path.join(icons, f"{name}.svg"), "w") as out:
            out.write(c.svg())
    for size in APP_SIZES:
        c = Canvas(size)
        draw_mark(c)
        render(c.svg(), tmp, os.path.join(app, f"punctora-{size}.png"), size)
    c = Canvas(256)
    draw_mark(c)
    with open(os.path.join(app, "punctora.svg"), "w") as out:
        out.write(c.svg())
    os.remove(tmp)
    print("icons written to", icons)


if __name__ == "__main__":
    main()
