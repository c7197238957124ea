#!/usr/bin/env python3
"""Draws the Events window's navigation arrows: pictures/arrow-{left,right,double-left,double-right}.png.

16 x 16 pixel art on a transparent background: solid triangles in a mid blue that reads on
light and dark button faces, with a one-pixel soft halo. Standard library only.
Run: python3 resources/tools/make_arrows.py
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import imagelib  # noqa: E402

FILL = (47, 111, 214, 255)
HALO = (255, 255, 255, 64)


def triangle_left(mask, tip, half_height, top_center=7.5):
    """A left-pointing triangle with its tip at column tip, rows centred on top_center."""
    for y in range(16):
        dy = abs(y - top_center) - 0.5  # 0 for the two middle rows
        if dy >= half_height:
            continue
        for x in range(tip + int(dy), tip + half_height + 1):
            mask[y][x] = True


def picture(double, mirror):
    mask = [[False] * 16 for _ in range(16)]
    if double:
        triangle_left(mask, 3, 4)
        triangle_left(mask, 9, 4)
    else:
        triangle_left(mask, 5, 5)
    if mirror:
        mask = [list(reversed(row)) for row in mask]
    pixels = imagelib.blank(16, 16)
    for y in range(16):
        for x in range(16):
            if mask[y][x]:
                pixels[y][x] = FILL
            elif any(
                0 <= y + dy < 16 and 0 <= x + dx < 16 and mask[y + dy][x + dx]
                for dy in (-1, 0, 1)
                for dx in (-1, 0, 1)
            ):
                pixels[y][x] = HALO
    return pixels


def main():
    resources = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = os.path.join(resources, "pictures")
    os.makedirs(folder, exist_ok=True)
    for name, double, mirror in (
        ("arrow-left", False, False),
        ("arrow-right", False, True),
        ("arrow-double-left", True, False),
        ("arrow-double-right", True, True),
    ):
        imagelib.write_png(os.path.join(folder, f"{name}.png"), picture(double, mirror))
    print("arrows written to", folder)


if __name__ == "__main__":
    main()
