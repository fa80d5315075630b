#!/usr/bin/env python3
"""Writes the HUD video button's glyphs: a video to watch, no video
loaded, and the cool-down's hourglass (white on the button's colour)."""
from svg import *
from ui import icon, G, UI


def icon_video():
    """A play triangle in a screen."""
    return icon(rect(14, 22, 72, 56, 'none', r=8, stroke=WHITE, sw=8) + path('M42,36 L62,50 L42,64 Z', fill=WHITE, stroke=WHITE, sw=4))


def icon_video_off():
    """The screen with a slash across it: nothing to watch yet."""
    return icon(rect(14, 22, 72, 56, 'none', r=8, stroke=WHITE, sw=8, opacity=0.7) + path('M20,84 L80,16', **G))


def icon_video_wait():
    """An hourglass: the next video is not due yet."""
    return icon(path('M30,16 H70 M30,84 H70 M34,18 Q34,40 50,50 Q66,60 66,82 M66,18 Q66,40 50,50 Q34,60 34,82', **G)
                + path('M42,76 Q50,64 58,76 Z', fill=WHITE, stroke=WHITE, sw=3))


def main():
    for name, draw in (('Icon_Video', icon_video), ('Icon_VideoOff', icon_video_off), ('Icon_VideoWait', icon_video_wait)):
        save(UI + name, draw())


if __name__ == '__main__':
    main()
