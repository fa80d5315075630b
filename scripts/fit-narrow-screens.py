#!/usr/bin/env python3
"""Anchors the controls that sit by a screen edge to that edge, and
stretches the wide rows with the screen, so a narrower screen (4:3, whose
canvas is about 1108 units wide) keeps them whole; at 1280x720 each stays
exactly where it was. Idempotent: an item already anchored is left alone.
Also masks the credits' scroll view, whose text otherwise shows below it,
under the Close button."""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
SCENES = os.path.join(HERE, "..", "assets", "Scenes")
HALF = 640  # half the reference width the scenes were laid out at


def find(o, name):
    if o.get("name") == name:
        return o
    for c in o.get("children", []):
        r = find(c, name)
        if r:
            return r
    return None


def rect_of(o):
    return next(c for c in o["components"] if c["type"] == "RectTransform")


def centred(rt):
    return rt.get("anchorMin", [0.5, 0.5])[0] == 0.5 and rt.get("anchorMax", [0.5, 0.5])[0] == 0.5


def to_edge(o):
    """A centred item to the nearer side's edge, same place at the reference width."""
    rt = rect_of(o)
    if not centred(rt):
        return
    x, y = rt["anchoredPosition"]
    ay = rt.get("anchorMin", [0.5, 0.5])[1]
    side = 0 if x < 0 else 1
    rt["anchorMin"] = [side, ay]
    rt["anchorMax"] = [side, ay]
    rt["anchoredPosition"] = [x + HALF if side == 0 else x - HALF, y]


def stretch(o):
    """A centred item to a rect that keeps its margins to both sides."""
    rt = rect_of(o)
    if not centred(rt):
        return
    ay = rt.get("anchorMin", [0.5, 0.5])[1]
    rt["anchorMin"] = [0, ay]
    rt["anchorMax"] = [1, ay]
    rt["sizeDelta"] = [rt["sizeDelta"][0] - 2 * HALF, rt["sizeDelta"][1]]


def edit(name, change):
    path = os.path.join(SCENES, name + ".scene.json")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    d = json.loads(text)
    ascii_only = json.dumps(d, indent=1) + "\n" == text
    change(d)
    with open(path, "w", encoding="utf-8") as f:
        f.write(json.dumps(d, indent=1, ensure_ascii=ascii_only) + "\n")


def hud(d):
    bar = None
    for o in d["objects"]:
        bar = bar or find(o, "TopBar")
    for item in bar["children"]:
        if item["name"] not in ("VideoButton", "Coin"):  # centred, or already on the left edge
            to_edge(item)


def credits(d):
    view = find(find(d["objects"][0], "CreditView"), "Viewport")
    if not any(c["type"] == "Mask" for c in view["components"]):
        view["components"] += [{"type": "Mask", "showMaskGraphic": False},
                               {"type": "Image", "color": [1, 1, 1, 1], "catchTouches": False}]


def stage_select(d):
    canvas = find(d["objects"][1], "Canvas")
    for name in ("StartBtn", "BackBtn"):
        to_edge(find(canvas, name))
    for name in ("Story", "TimeLine", "Easter", "InfoBar"):
        stretch(find(canvas, name))


def main_menu(d):
    # The title keeps clear of the right-hand button column (its left edge
    # 230 from the right) on both sides, so it stays centred at 1280 wide;
    # narrower, its font shrinks to fit.
    canvas = find(d["objects"][1], "Canvas")
    for name in ("Logo_Kor", "Logo_Eng", "Logo_Jap"):
        o = find(canvas, name)
        rt = rect_of(o)
        if not centred(rt):
            continue
        rt["anchorMin"] = [0, 0.5]
        rt["anchorMax"] = [1, 0.5]
        rt["sizeDelta"] = [-2 * 240, rt["sizeDelta"][1]]
        t = next(c for c in o["components"] if c["type"] == "Text")
        t.update({"bestFit": True, "minSize": 30, "maxSize": t["fontSize"]})


def main():
    edit("HUDNew", hud)
    edit("HUDNew", credits)
    edit("StageSelect", stage_select)
    edit("MainMenu", main_menu)


if __name__ == "__main__":
    main()
