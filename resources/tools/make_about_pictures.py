#!/usr/bin/env python3
"""Draws the About box pictures.

  pictures/about-banner.png   430 x 150, for the white panel: the mark, the word-mark and
                              the three tools
  pictures/about-picture.png  64 x 64, the application mark
  (and the SVG each PNG is rendered from, beside it)

Uses the mark from make_icons.py. Needs rsvg-convert (Debian package librsvg2-bin) and the
DejaVu Sans font (fonts-dejavu-core) to render; only for regenerating, the build uses the
committed PNGs.  Run: python3 resources/tools/make_about_pictures.py
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_icons  # noqa: E402

WIDTH, HEIGHT = 430, 150
INK = "#232833"
MUTED = "#5d6675"


def mark_svg(size):
    canvas = make_icons.Canvas(size)
    make_icons.draw_mark(canvas)
    return canvas


def banner_svg():
    mark = mark_svg(96)
    inner = "\n    ".join(mark.parts)
    font = "font-family=\"DejaVu Sans, Noto Sans, sans-serif\""
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{HEIGHT}" viewBox="0 0 {WIDTH} {HEIGHT}">
  <rect width="{WIDTH}" height="{HEIGHT}" fill="#ffffff"/>
  <rect x="0" y="0" width="{WIDTH}" height="6" fill="{make_icons.BLUE}"/>
  <svg x="18" y="27" width="96" height="96" viewBox="0 0 96 96">
    {inner}
  </svg>
  <text x="132" y="84" {font} font-size="50" font-weight="bold" fill="{INK}" letter-spacing="-1">Punctora<tspan fill="{make_icons.CORAL}">.</tspan></text>
  <rect x="134" y="98" width="278" height="2" fill="{make_icons.PAPER_SHADE}"/>
  <text x="134" y="121" {font} font-size="12.5" fill="{MUTED}">Events Calendar · Alarm Manager · Task Lists</text>
</svg>
"""


def render(svg_text, svg_path, png_path):
    with open(svg_path, "w") as out:
        out.write(svg_text)
    subprocess.run(["rsvg-convert", "-o", png_path, svg_path], check=True)


def main():
    resources = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = os.path.join(resources, "pictures")
    os.makedirs(folder, exist_ok=True)
    render(banner_svg(), os.path.join(folder, "about-banner.svg"), os.path.join(folder, "about-banner.png"))
    render(mark_svg(64).svg(), os.path.join(folder, "about-picture.svg"), os.path.join(folder, "about-picture.png"))
    print("about pictures written to", folder)


if __name__ == "__main__":
    main()
