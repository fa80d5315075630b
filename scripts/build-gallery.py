#!/usr/bin/env python3
"""Builds the gallery: the "Gallery" scene (assets/Scenes/Gallery.scene.json)
with its two pages of cells and rare cells, and the viewer pop-up that
replaces the HUD's "GalleryPopup" entry (id 122) in
assets/Scenes/HUDNew.scene.json; the rest of the HUD file is left as it is,
so this can run again after a merge. The pictures are drawn by
scripts/art/gallery.py; the cells' catalogue entries and texts live in the
shared tables.

    python3 scripts/build-gallery.py
"""
import importlib.util
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCENE = os.path.join(ROOT, "assets", "Scenes", "Gallery.scene.json")
HUD = os.path.join(ROOT, "assets", "Scenes", "HUDNew.scene.json")

INK = [0.1, 0.1, 0.12, 1]
PAPER = [0.96, 0.94, 0.88, 1]
WHITE = [1, 1, 1, 1]
ORANGE = [0.72, 0.33, 0.12, 1]
SLATE = [0.3, 0.36, 0.44, 1]
NIGHT = [0.12, 0.16, 0.23, 0.92]
FRAME = [0.37, 0.23, 0.15, 1]     # a cell's wooden frame
GOLD = [0.55, 0.42, 0.13, 1]      # a rare cell's
TAG = [0.15, 0.11, 0.08, 0.9]
COVER = [0.07, 0.09, 0.13, 1]   # opaque: what it covers is not to be read

# The UI rect and id helpers of the account pop-ups' builder.
_spec = importlib.util.spec_from_file_location("account_pops", os.path.join(ROOT, "scripts", "build-account-pops.py"))
_pops = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(_pops)
rect, fill, all_ids = _pops.rect, _pops.fill, _pops.all_ids

BG, CUT = "BG", "CUT"
PAGE_W = 1240  # a page's width at the reference width: the scroll view's, 40 less than the canvas
STAGE = "Gallery_Stage1"

# Each page: its title, the bonus stage its play button loads, whether it is
# covered while the page before is incomplete, whether it shows the one-time
# notice, its cells (code, unlock stage, kind, pictures as (name, overlay,
# (x, y))) and its eight rare cells (code, kind, picture), each linked to four
# of the page's cells.
PAGES = [
    {"name": "Page1", "title": "UI_Gallery_Background", "prev": False, "notice": True, "cells": [
        ("gallery_bg_study", "Chapter0_Stage1", BG, [("Gallery_StudyNight", "Gallery/Overlay_Lantern", (-320, -130)),
                                                      ("StudyLamp", "", None),
                                                      ("Gallery_StudyDawn", "Gallery/Overlay_Moth", (250, 140))]),
        ("gallery_bg_hall", "Chapter0_Stage2", BG, [("Gallery_HallStairs", "", None), ("Gallery_HallCandles", "Gallery/Overlay_Cat", (320, -140))]),
        ("gallery_bg_tower", "Chapter0_Stage3", BG, [("Gallery_TowerClock", "", None)]),
        ("gallery_bg_dining", "Chapter1_Stage1", BG, [("Gallery_DiningTable", "", None), ("Gallery_HallCandles", "", None),
                                                       ("StudyLamp", "", None), ("Gallery_CellarArch", "Gallery/Overlay_Lantern", (-300, -120))]),
        ("gallery_bg_library", "Chapter1_Stage2", BG, [("Gallery_LibraryShelves", "Gallery/Overlay_Moth", (-250, 135)),
                                                        ("Gallery_StudyNight", "", None), ("Gallery_StudyDawn", "", None),
                                                        ("Gallery_HallStairs", "", None), ("Gallery_GardenGate", "Gallery/Overlay_Cat", (320, -140))]),
        ("gallery_bg_garden", "Chapter2_Stage1", BG, [("Gallery_GardenGate", "", None), ("Gallery_CellarArch", "", None)]),
    ], "rares": [(f"gallery_bg_rare{i + 1:02d}", kind, pic) for i, (kind, pic) in enumerate([
        (BG, "Gallery_TowerClock"), (CUT, "Gallery_Watch"), (BG, "Gallery_LibraryShelves"), (CUT, "Gallery_Map"),
        (BG, "Gallery_GardenGate"), (CUT, "Gallery_Candle"), (BG, "Gallery_CellarArch"), (CUT, "Gallery_Portrait")])]},
    {"name": "Page2", "title": "UI_Gallery_Cutscene", "prev": True, "notice": False, "cells": [
        ("gallery_cut_photo", "Chapter0_Stage4", CUT, [("CabinetPhoto", "", None), ("Gallery_Letter", "", None)]),
        ("gallery_cut_letter", "Chapter0_Stage2", CUT, [("Gallery_Letter", "", None)]),
        ("gallery_cut_key", "Chapter0_Stage3", CUT, [("Gallery_Key", "", None), ("Gallery_Watch", "", None), ("Gallery_Ring", "", None)]),
        ("gallery_cut_candle", "Chapter1_Stage3", CUT, [("Gallery_Candle", "", None)]),
        ("gallery_cut_ticket", "Chapter1_Stage4", CUT, [("Gallery_Ticket", "", None), ("Gallery_Map", "", None)]),
        ("gallery_cut_portrait", "Chapter2_Stage1", CUT, [("Gallery_Portrait", "", None)]),
    ], "rares": [(f"gallery_cut_rare{i + 1:02d}", kind, pic) for i, (kind, pic) in enumerate([
        (CUT, "Gallery_Ring"), (BG, "Gallery_HallStairs"), (CUT, "Gallery_Ticket"), (BG, "Gallery_DiningTable"),
        (CUT, "Gallery_Key"), (BG, "Gallery_HallCandles"), (CUT, "CabinetPhoto"), (BG, "Gallery_StudyNight")])]},
]

_ids = [7000]


def nid():
    _ids[0] += 1
    return _ids[0]


def text(value="", size=24, color=WHITE, align="MiddleCenter", key=None, min_size=14):
    c = [{"type": "Text", "text": value, "fontSize": size, "alignment": align, "color": color, "catchTouches": False,
          "bestFit": True, "minSize": min_size, "maxSize": size}]
    if key:
        c.append({"type": "LocalizedText", "key": key})
    return c


def image(sprite=None, color=WHITE, catch=False):
    c = {"type": "Image", "color": color, "catchTouches": catch}
    if sprite:
        c["sprite"] = sprite
    return c


def button(name, size, pos, target, method, key, color=ORANGE, anchor=(0.5, 0.5), pivot=(0.5, 0.5), arg=None, obj_id=None):
    click = {"target": target, "method": method}
    if arg is not None:
        click["arg"] = arg
    o = {"name": name, "components": [rect(size, pos, anchor, pivot), image(color=color, catch=True),
                                      {"type": "Button", "onClick": [click]}],
         "children": [{"name": "Label", "components": [fill((16, 6))] + text(size=22, key=key)}]}
    if obj_id:
        o["id"] = obj_id
    return o


def folder(kind):
    return "Graphic/Image_Background/" if kind == BG else "Graphic/Image_Cutscene/"


def cut_datas(pictures):
    out = []
    for name, overlay, pos in pictures:
        d = {"name": name, "subName": overlay}
        d["subPos"] = [pos[0], pos[1], 0] if pos else [0, 0, 0]
        out.append(d)
    return out


def cell(component, code, kind, pictures, size, frame, extra, span):
    """A cell: the frame is its product button; the picture, the question
    mark, the lock mark and the coin tag are its four looks. `span` is the
    part of its row's width it takes (anchors), so a narrower screen narrows
    the cells instead of pushing the last ones off the edge; `size` is its
    size at the reference width."""
    oid, cid = nid(), nid()
    img, unknown, lock, coin, price = nid(), nid(), nid(), nid(), nid()
    w, h = size
    thumb = (w - 10, round((w - 10) * 9 / 16))
    # "type" names the component in scenes, so the cell's kind is written as "galleryType".
    comp = {"type": component, "id": cid, "productKey": code, "imageObj": img, "lockObj": lock, "unknownObj": unknown,
            "coinTObj": coin, "galleryType": kind, "cutDatas": cut_datas(pictures)}
    comp.update(extra)
    obj = {"id": oid, "name": "Cell_" + code, "components": [
        rect((0, h), (0, 0), (span[0], 1), (0, 1), (span[1], 1)), image(color=frame, catch=True),
        {"type": "Button", "onClick": [{"target": cid, "method": "ProductBtnClick", "arg": {"object": oid}}]},
        {"type": "ProductInfo", "itemType": "Gallery", "itemCode": code}, comp],
        "children": [
            {"id": img, "name": "Picture", "components": [rect((-10, thumb[1]), (0, -5), (0, 1), (0.5, 1), (1, 1)),
                                                          image(folder(kind) + pictures[0][0])]},
            {"id": unknown, "name": "Unknown", "components": [fill((10, 10)), image("Graphic/Gallery/Unknown")]},
            {"id": lock, "name": "Lock", "components": [rect((34, 34), (-8, -8), (1, 1), (1, 1)), image(color=[0, 0, 0, 0.6])],
             "children": [{"name": "Icon", "components": [fill((6, 6)), image("Graphic/UI/Icon_Lock")]}]},
            {"id": coin, "name": "Coin", "components": [rect((-10, 26), (0, 4), (0, 0), (0.5, 0), (1, 0)), image(color=TAG)],
             "children": [{"name": "Icon", "components": [rect((20, 20), (6, 0), (0, 0.5), (0, 0.5)), image("Graphic/UI/Icon_Coin")]},
                          {"id": price, "name": "Price", "components": [fill((40, 2), (8, 0))] + text(size=18, min_size=12)}]}]}
    return obj, cid


def page(p, index, prev):
    pid, gid = nid(), nid()
    cells_id, rare1_id, rare2_id, lock_icon, cover = nid(), nid(), nid(), nid(), nid()
    title_id = nid()
    cells, cut_ids = [], []
    cw, ch, gap = 180, 134, 20
    width = 6 * cw + 5 * gap
    for i, (code, stage, kind, pictures) in enumerate(p["cells"]):
        left = i * (cw + gap)
        o, cid = cell("CutInfo", code, kind, pictures, (cw, ch), FRAME, {"unlockStage": stage}, (left / width, (left + cw) / width))
        cells.append(o)
        cut_ids.append(cid)
    groups = [[], []]
    rw, rh, rgap = 130, 106, 14
    n = len(cut_ids)
    rwidth = 4 * rw + 3 * rgap
    for r, (code, kind, pic) in enumerate(p["rares"]):
        links = [cut_ids[(r + k) % n] for k in range(4)]
        left = (r % 4) * (rw + rgap)
        o, _ = cell("RareCutInfo", code, kind, [(pic, "", None)], (rw, rh), GOLD, {"cutInfos": links},
                    (left / rwidth, (left + rw) / rwidth))
        groups[r // 4].append(o)
    comp = {"type": "GalleryDataList", "id": gid, "cutObj": cells_id, "rareObj1": rare1_id, "rareObj2": rare2_id,
            "dlcLockIcon": lock_icon, "prevPageCheck": p["prev"], "onePopUpCheck": p["notice"]}
    if p["prev"]:
        comp.update({"prevCutObj": prev["cells"], "prevRareObj1": prev["rare1"], "prevRareObj2": prev["rare2"], "lockPage": cover})
    children = [
        {"id": title_id, "name": "Title", "components": [rect((420, 44), (20, -12), (0, 1), (0, 1))] +
         text(size=26, align="MiddleLeft", key=p["title"], color=PAPER)},
        {"id": lock_icon, "name": "LockIcon", "components": [rect((44, 44), (-350, -12), (1, 1), (1, 1)), image(color=[0, 0, 0, 0.5])],
         "children": [{"name": "Icon", "components": [fill((8, 8)), image("Graphic/UI/Icon_Lock")]}]},
        button("Play", (300, 48), (-20, -10), gid, "PlayStageScene", "UI_Gallery_Play", anchor=(1, 1), pivot=(1, 1), arg=STAGE),
        # The rows stretch with the page: at the reference width the cells row
        # runs from 20 to 20 + width, each rare row is rwidth wide, one from
        # each side; narrower, they shrink in proportion.
        {"id": cells_id, "name": "Cells", "components": [rect((width - PAGE_W, ch), (-(PAGE_W - width - 40) / 2, -70), (0, 1), (0.5, 1), (1, 1))],
         "children": cells},
        {"id": rare1_id, "name": "Rare1", "components": [rect((rwidth - PAGE_W / 2, rh), (20 + rwidth / 2 - PAGE_W / 4, -222), (0, 1), (0.5, 1), (0.5, 1))],
         "children": groups[0]},
        {"id": rare2_id, "name": "Rare2", "components": [rect((rwidth - PAGE_W / 2, rh), (PAGE_W / 4 - 20 - rwidth / 2, -222), (0.5, 1), (0.5, 1), (1, 1))],
         "children": groups[1]},
    ]
    if p["prev"]:
        # Under the page's header: the title, the lock icon and the (inert) play button stay in view.
        children.append({"id": cover, "name": "Cover", "components": [fill((0, 64), (0, -32)), image(color=COVER, catch=True)], "children": [
            {"name": "Icon", "components": [rect((64, 64), (0, 36)), image("Graphic/UI/Icon_Lock")]},
            {"name": "Text", "components": [rect((900, 70), (0, -40))] + text(size=24, key="UI_Gallery_PrevPage", color=PAPER)}]})
    obj = {"id": pid, "name": p["name"], "components": [rect((0, 340), (0, -10 - index * 360), (0, 1), (0.5, 1), (1, 1)),
                                                       image(color=NIGHT), comp], "children": children}
    return obj, {"cells": cells_id, "rare1": rare1_id, "rare2": rare2_id, "title": title_id}


def video_panel(ui):
    ready, charging, label, count = nid(), nid(), nid(), nid()
    pips = [nid() for _ in range(10)]
    objs = [{"id": count, "name": "VideoCount", "components": [rect((260, 30), (-190, -8), (1, 1), (1, 1))] +
             text(size=18, align="MiddleRight", color=PAPER, min_size=11)}]
    for i, p in enumerate(pips):
        objs.append({"id": p, "name": f"Pip{i}", "active": False,
                     "components": [rect((12, 12), (-190 - (9 - i) * 18, -44), (1, 1), (1, 1)), image(color=[0.95, 0.55, 0.2, 1])]})
    objs.append({"name": "VideoButton", "components": [rect((150, 52), (-20, -6), (1, 1), (1, 1)), image(color=ORANGE, catch=True),
                                                        {"type": "Button", "onClick": [{"target": ui, "method": "ADBtnClick"}]}],
                 "children": [
                     {"id": ready, "name": "Ready", "components": [rect((36, 36), (0, 0)), image("Graphic/UI/Icon_Video")]},
                     {"id": charging, "name": "Charging", "active": False,
                      "components": [rect((36, 36), (10, 0), (0, 0.5), (0, 0.5)), image("Graphic/UI/Icon_VideoWait")]},
                     {"id": label, "name": "Label", "components": [fill((56, 4), (24, 0))] + text(size=20)}]})
    fields = {"objADReady": ready, "objADCharging": charging, "uiHintRewardText": label, "rewardCountObj": pips,
              "rewardCountText": count}
    return objs, fields


def gallery_scene():
    ui = 6001
    pages, prev = [], None
    titles = []
    for i, p in enumerate(PAGES):
        o, prev = page(p, i, prev)
        pages.append(o)
        titles.append(prev["title"])
    viewport, content, scroll = nid(), nid(), nid()
    panel, fields = video_panel(ui)
    header = {"name": "Header", "components": [rect((0, 64), (0, -68), (0, 1), (0.5, 1), (1, 1)), image(color=[0, 0, 0, 0.35])],
              "children": [{"name": "Title", "components": [rect((360, 50), (20, -7), (0, 1), (0, 1))] +
                            text(size=32, align="MiddleLeft", key="UI_Gallery_Title", color=PAPER)}] + panel}
    scroll_view = {"id": scroll, "name": "Scroll", "components": [
        rect((-40, -148), (0, -68), (0, 0), (0.5, 0.5), (1, 1)), image(color=[0, 0, 0, 0.2], catch=True),
        {"type": "ScrollRect", "content": content, "viewport": viewport, "horizontal": False, "vertical": True}],
        "children": [{"name": "Viewport", "components": [fill(), {"type": "Mask", "showMaskGraphic": False},
                                                         image(color=WHITE)], "id": viewport,
                      "children": [{"id": content, "name": "Content",
                                    "components": [rect((0, 20 + 360 * len(PAGES)), (0, 0), (0, 1), (0.5, 1), (1, 1))],
                                    "children": pages}]}]}
    comp = {"type": "GalleryUI", "id": ui, "uiScrollRects": scroll, "title2": titles[0], "title6": titles[1]}
    comp.update(fields)
    canvas = {"id": 20, "name": "Canvas", "components": [
        {"type": "Canvas"}, {"type": "CanvasScaler", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}, comp],
        "children": [{"name": "Backdrop", "components": [fill(), image("Graphic/UI/MenuBackdrop")]}, header, scroll_view]}
    camera = {"id": 10, "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
              "components": [{"type": "Camera", "orthographic": True, "orthographicSize": 5, "backgroundColor": [0.08, 0.08, 0.1, 1]}]}
    return {"comment": "The gallery: two pages of picture cells and rare cells, each page with its bonus stage's play button; "
                       "the second page is covered until the first is complete. Built by scripts/build-gallery.py.",
            "objects": [camera, canvas]}


def viewer():
    """The HUD's viewer pop-up: five background pictures, the overlay frame
    above them, five cut-scene pictures each with its notice mark, the
    background notice mark, and a close button clear of the pictures."""
    pop = 82200
    pic = (880, 495)
    at = (0, -16)  # from the panel's top, below which the pictures hang
    bg = [82210 + i for i in range(5)]
    cut = [82220 + i for i in range(5)]
    notes = [82240 + i for i in range(5)]
    frame, bg_note = 82230, 82235

    def picture(name, oid, children=()):
        return {"id": oid, "name": name, "active": False, "components": [
            rect(pic, at, (0.5, 1), (0.5, 1)), image(color=WHITE, catch=True),
            {"type": "Button", "onClick": [{"target": pop, "method": "doubleCutCheck"}]}], "children": list(children)}

    def notice(name, oid, active=True):
        o = {"id": oid, "name": name, "components": [rect((120, 40), (-12, 12), (1, 0), (1, 0)), image("Graphic/Gallery/Notice_Eng")]}
        if not active:
            o["active"] = False
        return o

    children = [picture(f"Background{i}", bg[i]) for i in range(5)]
    children.append({"id": frame, "name": "OverlayFrame", "active": False, "components": [rect(pic, at, (0.5, 1), (0.5, 1))]})
    children += [picture(f"Cutscene{i}", cut[i], [notice("Notice", notes[i])]) for i in range(5)]
    children.append({"id": 82236, "name": "BackgroundNotice", "components": [rect(pic, at, (0.5, 1), (0.5, 1))],
                     "children": [notice("Mark", bg_note, active=False)]})
    children.append(button("Close", (220, 56), (0, 18), pop, "ClosePopUp", "UI_Close", SLATE, (0.5, 0), (0.5, 0)))
    comp = {"type": "GalleryPop", "id": pop, "bgImages": bg, "cutImages": cut, "bgBtns": bg, "cutBtns": cut,
            "bgSubFrame": frame, "bgCopyRight": bg_note,
            "cutCopyRight1": notes[0], "cutCopyRight2": notes[1], "cutCopyRight3": notes[2], "cutCopyRight4": notes[3],
            "cutCopyRight5": notes[4], "copyRight_Kor": "Graphic/Gallery/Notice_Kor", "copyRight_Eng": "Graphic/Gallery/Notice_Eng",
            "copyRight_Jap": "Graphic/Gallery/Notice_Jap"}
    return {"id": 122, "name": "GalleryPopup", "active": False,
            # Below the HUD's top bar, which stays in view over the pop-up layer.
            "components": [rect((920, 600), (0, -44)), image(color=[0.12, 0.11, 0.1, 1], catch=True), comp], "children": children}


def main():
    scene = gallery_scene()
    ids = []
    all_ids(scene, ids)
    assert len(ids) == len(set(ids)), "ids used twice in the gallery"
    with open(SCENE, "w", encoding="utf-8") as f:
        f.write(json.dumps(scene, indent=1, ensure_ascii=False) + "\n")
    with open(HUD, encoding="utf-8") as f:
        hud = json.load(f)
    layer = hud["objects"][0]["children"]
    for i, o in enumerate(layer):
        if o.get("id") == 122:
            was_active = o.get("active", True)
            layer[i] = viewer()
            if was_active:
                layer[i].pop("active")
    ids = []
    all_ids(hud, ids)
    dup = {i for i in ids if ids.count(i) > 1}
    assert not dup, f"ids used twice in the HUD: {sorted(dup)}"
    with open(HUD, "w", encoding="utf-8") as f:
        f.write(json.dumps(hud, indent=1) + "\n")


if __name__ == "__main__":
    main()
