#!/usr/bin/env python3
"""Builds the shop screen (assets/Scenes/Shop.scene.json): the music and
wardrobe banners that open their panels, two link buttons, the hint-key
packs, the hint-coupon count and the rewarded-video panel; the music list
(buy, preview with its gauge, choose) and the wardrobe (five characters,
a free costume and two to buy each, with their illustrations). It also
rewrites the HUD's illustration pop-up ("IllustPopup" in
assets/Scenes/HUDNew.scene.json) and nothing else of that file, so it can
be run again after a merge. Pictures: scripts/art/shop_art.py.

    python3 scripts/build-shop.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "art"))
from scenekit import Ids  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SHOP = os.path.join(ROOT, "assets", "Scenes", "Shop.scene.json")
HUD = os.path.join(ROOT, "assets", "Scenes", "HUDNew.scene.json")

PAPER = [0.96, 0.94, 0.88, 1]
CARD = [0.99, 0.97, 0.92, 1]
INK = [0.1, 0.1, 0.12, 1]
SOFT_INK = [0.2, 0.2, 0.24, 1]
ORANGE = [0.72, 0.33, 0.12, 1]
GREEN = [0.2, 0.44, 0.26, 1]
SLATE = [0.3, 0.36, 0.44, 1]
NIGHT = [0.12, 0.16, 0.24, 0.92]
WHITE = [1, 1, 1, 1]
CREAM = [0.95, 0.88, 0.7, 1]
GAUGE_BACK = [0.8, 0.76, 0.66, 1]
GAUGE = [0.86, 0.46, 0.2, 1]
PIP_OFF = [0.3, 0.34, 0.42, 1]
PIP_ON = [0.9, 0.78, 0.42, 1]

SHOP_UI = 1001  # the ShopUI component
TRACKS = ["bgm0001", "bgm0052", "bgm0002", "bgm0003", "bgm0004", "bgm0005", "bgm0006"]
PACKS = ["hintkey0001", "hintkey0002", "hintkey0006", "hintkey0013", "hintkey0025", "hintkey0060"]
CHARACTERS = ["Schmitz", "Marisol", "Erich", "Creature", "Piers"]
TURNED = "costume_marisol_02"  # its illustration is drawn on its side (type 0)


def rect(size, pos, anchor=(0.5, 0.5), pivot=(0.5, 0.5), anchor_max=None):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
            "pivot": list(pivot), "sizeDelta": list(size), "anchoredPosition": list(pos)}


def fill(inset=(0, 0), pos=(0, 0)):
    return rect([-inset[0], -inset[1]], pos, (0, 0), (0.5, 0.5), (1, 1))


def text(value="", size=26, color=SOFT_INK, align="MiddleCenter", key=None, min_size=16, cid=None):
    t = {"type": "Text", "text": value, "fontSize": size, "alignment": align, "color": color, "catchTouches": False,
         "bestFit": True, "minSize": min(min_size, size), "maxSize": size}
    if cid:
        t["id"] = cid
    c = [t]
    if key:
        c.append({"type": "LocalizedText", "key": key})
    return c


def label(name, size, pos, key=None, font=26, color=SOFT_INK, align="MiddleCenter", oid=None, anchor=(0.5, 0.5),
          pivot=(0.5, 0.5), value=""):
    o = {"name": name, "components": [rect(size, pos, anchor, pivot)] + text(value, font, color, align, key)}
    if oid:
        o["id"] = oid
    return o


def image(name, size, pos, color=WHITE, sprite=None, oid=None, cid=None, anchor=(0.5, 0.5), pivot=(0.5, 0.5), extra=None):
    img = {"type": "Image", "color": color, "catchTouches": False}
    if sprite:
        img["sprite"] = sprite
    if cid:
        img["id"] = cid
    if extra:
        img.update(extra)
    o = {"name": name, "components": [rect(size, pos, anchor, pivot), img]}
    if oid:
        o["id"] = oid
    return o


def call(target, method, arg=None):
    c = {"target": target, "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


def button(name, size, pos, calls, key=None, color=ORANGE, font=24, oid=None, anchor=(0.5, 0.5), pivot=(0.5, 0.5),
           children=(), value=""):
    o = {"name": name, "components": [rect(size, pos, anchor, pivot), {"type": "Image", "color": color, "catchTouches": True},
                                      {"type": "Button", "onClick": calls}],
         "children": list(children)}
    if key or value:
        o["children"].insert(0, {"name": "Label", "components": [fill((16, 6))] + text(value, font, WHITE, key=key)})
    if oid:
        o["id"] = oid
    return o


def panel_frame(name, oid, comp, title_key, close_calls, children):
    """A panel over the screen under the HUD's top bar; it catches every tap beside its controls."""
    return {"name": name, "id": oid, "active": False,
            "components": [rect([-40, -84], [0, -42], (0, 0), (0.5, 0.5), (1, 1)), {"type": "Image", "color": PAPER, "catchTouches": True},
                           comp],
            "children": [label("Title", [700, 56], [40, -12], title_key, 34, INK, "MiddleLeft", anchor=(0, 1), pivot=(0, 1)),
                         button("Close", [200, 56], [-20, -12], close_calls, "UI_Close", SLATE, anchor=(1, 1), pivot=(1, 1))]
                        + children}


def scroll(ids, name, content_rect, horizontal, rows, scroll_cid):
    """A scroll view filling its panel below the title row."""
    content_cid, view_cid = ids(), ids()
    content_rect["id"] = content_cid
    view_rect = fill()
    view_rect["id"] = view_cid
    return {"name": name, "components": [rect([-60, -100], [0, -34], (0, 0), (0.5, 0.5), (1, 1)),
                                         {"type": "Image", "color": [0, 0, 0, 0.05], "catchTouches": True},
                                         {"type": "ScrollRect", "id": scroll_cid, "content": content_cid, "viewport": view_cid,
                                          "horizontal": horizontal, "vertical": not horizontal}],
            "children": [{"name": "Viewport", "components": [view_rect, {"type": "Image", "color": [1, 1, 1, 0.01], "catchTouches": False},
                                                             {"type": "Mask", "showMaskGraphic": False}],
                          "children": [{"name": "Content", "components": [content_rect], "children": rows}]}]}


# ---- the music list -----------------------------------------------------------------------

def music_row(ids, i, code, group_cid):
    row_id, row_cid = ids(), ids()
    buy_id, select_id, chapter_id, name_id, price_id = ids(), ids(), ids(), ids(), ids()
    toggle_cid, check_cid, gauge_cid = ids(), ids(), ids()
    h = 88
    row = {"name": "Row_" + code, "id": row_id, "components": [
        rect([-20, h - 8], [0, -i * h - h / 2], (0, 1), (0.5, 0.5), (1, 1)), {"type": "Image", "color": CARD, "catchTouches": False},
        {"type": "ShopBgmItem", "id": row_cid, "objBGMBuy": buy_id, "objBGMSelect": select_id, "uiBGMChapter": chapter_id,
         "uiBGMName": name_id, "uiPrice": price_id, "uiToggle": toggle_cid, "previewTime": 15, "uiGage": gauge_cid},
        {"type": "ProductInfo", "itemType": "BGM", "itemCode": code}]}
    row["children"] = [
        label("Chapter", [220, 30], [24, 14], None, 20, SOFT_INK, "MiddleLeft", chapter_id, (0, 0.5), (0, 0.5)),
        label("Name", [440, 40], [24, -14], None, 28, INK, "MiddleLeft", name_id, (0, 0.5), (0, 0.5)),
        button("Preview", [200, 52], [-450, 6], [call(row_cid, "PreviewBtnClick")], "UI_Shop_Preview", SLATE, anchor=(1, 0.5)),
        image("GaugeBack", [200, 8], [-450, -28], GAUGE_BACK, anchor=(1, 0.5)),
        image("Gauge", [200, 8], [-450, -28], GAUGE, cid=gauge_cid, anchor=(1, 0.5),
              extra={"imageType": "Filled", "fillMethod": "Horizontal", "fillOrigin": 0, "fillAmount": 0}),
        button("Buy", [240, 56], [-170, 0], [call(SHOP_UI, "ProductBtnClick", {"object": row_id})], None, ORANGE, oid=buy_id,
               anchor=(1, 0.5), children=[
                   label("BuyLabel", [110, 44], [-56, 0], "UI_Shop_Buy", 24, WHITE),
                   image("Coin", [28, 28], [24, 0], WHITE, "Graphic/UI/Icon_Coin"),
                   label("Price", [76, 44], [78, 0], None, 24, WHITE, oid=price_id)]),
        {"name": "Select", "id": select_id, "components": [rect([240, 56], [-170, 0], (1, 0.5))], "children": [
            {"name": "Toggle", "components": [fill(), {"type": "Image", "color": GREEN, "catchTouches": True},
                                              {"type": "Toggle", "id": toggle_cid, "isOn": False, "graphic": check_cid, "group": group_cid,
                                               "onValueChanged": [call(row_cid, "SelectBGMClick")]}],
             "children": [image("Check", [36, 36], [28, 0], CREAM, "Graphic/UI/Shop/Icon_Check", cid=check_cid, anchor=(0, 0.5)),
                          label("Label", [160, 44], [24, 0], "UI_Shop_Select", 24, WHITE)]}]},
    ]
    return row


def music_panel(ids):
    panel_id, list_cid, scroll_cid, group_cid = ids(), ids(), ids(), ids()
    rows = [music_row(ids, i, code, group_cid) for i, code in enumerate(TRACKS)]
    sc = scroll(ids, "Scroll", rect([0, 88 * len(TRACKS)], [0, 0], (0, 1), (0.5, 1), (1, 1)), False, rows, scroll_cid)
    sc["components"].append({"type": "ToggleGroup", "id": group_cid, "allowSwitchOff": False})
    comp = {"type": "ShopBgmList", "id": list_cid, "uiScrollRects": scroll_cid}
    return panel_id, list_cid, scroll_cid, panel_frame("MusicList", panel_id, comp, "UI_Shop_Music",
                                           [call(SHOP_UI, "ClosePanel", {"object": panel_id})], [sc])


# ---- the wardrobe -------------------------------------------------------------------------

def costume_card(ids, who, index, x, y, group_cid):
    code = "free" if index == 0 else f"costume_{who.lower()}_{index:02d}"
    costume_name = "Default" if index == 0 else f"Costume{index:02d}"
    toggle_cid, check_cid, buy_id, select_id = ids(), ids(), ids(), ids()
    entry = {"type": "Costume", "productKey": code, "characterName": who, "costumeName": costume_name,
             "toggle": toggle_cid, "selectBtn": select_id}
    if index:
        entry["buyBtn"] = buy_id
    card = {"name": f"{who}_{costume_name}", "components": [
        rect([224, 156], [x, y], (0, 1), (0, 1)), {"type": "Image", "color": CARD, "catchTouches": False}, entry],
        "children": [image("Picture", [104, 130], [8, 0], WHITE, f"Graphic/CostumeAtlas/{who}#{costume_name}",
                           anchor=(0, 0.5), pivot=(0, 0.5))]}
    card["children"].append({"name": "Select", "id": select_id, "components": [rect([104, 56], [-8, -16], (1, 1), (1, 1))], "children": [
        {"name": "Toggle", "components": [fill(), {"type": "Image", "color": GREEN, "catchTouches": True},
                                          {"type": "Toggle", "id": toggle_cid, "isOn": False, "graphic": check_cid, "group": group_cid}],
         "children": [image("Check", [26, 26], [6, 0], CREAM, "Graphic/UI/Shop/Icon_Check", cid=check_cid, anchor=(0, 0.5), pivot=(0, 0.5)),
                      label("Label", [68, 40], [14, 0], "UI_Shop_Select", 20, WHITE)]}]})
    if index:
        card["children"].append({"name": "Buy", "id": buy_id, "components": [
            rect([104, 56], [-8, -16], (1, 1), (1, 1)), {"type": "Image", "color": ORANGE, "catchTouches": True},
            {"type": "Button", "onClick": [call(SHOP_UI, "ProductBtnClick", {"object": buy_id})]},
            {"type": "ProductInfo", "itemType": "Costume", "itemCode": code}],
            "children": [image("Coin", [22, 22], [8, 0], WHITE, "Graphic/UI/Icon_Coin", anchor=(0, 0.5), pivot=(0, 0.5)),
                         label("Price", [66, 40], [16, 0], None, 22, WHITE)]})
        illust_cid = ids()
        card["children"].append({"name": "Illust", "components": [
            rect([104, 48], [-8, 16], (1, 0), (1, 0)), {"type": "Image", "color": SLATE, "catchTouches": True},
            {"type": "IllustData", "id": illust_cid, "productKey": code, "illustName": "Illust_" + code[len("costume_"):],
             "illustType": 0 if code == TURNED else 1},
            {"type": "Button", "onClick": [call(illust_cid, "IllustButton")]}],
            "children": [{"name": "Label", "components": [fill((10, 4))] + text("", 18, WHITE, key="UI_Shop_Illust", min_size=12)}]})
    return card, toggle_cid


def wardrobe_panel(ids):
    panel_id, list_cid, scroll_cid, entries_id = ids(), ids(), ids(), ids()
    columns, toggles = [], {}
    for c, who in enumerate(CHARACTERS):
        group_cid = ids()
        cards = []
        toggles[who] = []
        for i in range(3):
            card, t = costume_card(ids, who, i, 0, -44 - i * 164, group_cid)
            cards.append(card)
            toggles[who].append(t)
        column = {"name": who, "components": [rect([224, 536], [8 + c * 232, 0], (0, 1), (0, 1)),
                                              {"type": "ToggleGroup", "id": group_cid, "allowSwitchOff": False}],
                  "children": [label("Name", [224, 40], [0, 0], "UI_Shop_Char_" + who, 26, INK, anchor=(0, 1), pivot=(0, 1))] + cards}
        columns.append(column)
    entries = {"name": "Entries", "id": entries_id, "components": [rect([1168, 536], [0, 0], (0, 1), (0, 1))], "children": columns}
    sc = scroll(ids, "Scroll", rect([1168, 0], [0, 0], (0, 0), (0, 0.5), (0, 1)), True, [entries], scroll_cid)
    comp = {"type": "CostumeDataList", "id": list_cid, "obj": entries_id, "uiScrollRects": scroll_cid}
    for who in CHARACTERS:
        comp[f"ui{who}Toggles"] = toggles[who]
    return panel_id, scroll_cid, panel_frame("Wardrobe", panel_id, comp, "UI_Shop_Costume",
                                 [call(SHOP_UI, "ClosePanel", {"object": panel_id})], [sc])


# ---- the screen ---------------------------------------------------------------------------

def shop_scene():
    ids = Ids(2000)
    music_id, list_cid, music_scroll, music = music_panel(ids)
    wardrobe_id, wardrobe_scroll, wardrobe = wardrobe_panel(ids)
    banner_cids = [ids(), ids()]
    ready_id, charging_id, countdown_id, counter_id, coupons_id = ids(), ids(), ids(), ids(), ids()
    pip_ids = [ids() for _ in range(10)]
    scroll_stub = []

    def banner(name, kind, key, pos, panel, cid):
        return {"name": name, "components": [rect([380, 120], pos, (0, 1), (0, 1)),
                                              {"type": "Image", "id": cid, "sprite": f"Graphic/UI/Shop/Banner_{kind}_Eng", "catchTouches": True},
                                              {"type": "Button", "onClick": [call(SHOP_UI, "OpenPanel", {"object": panel})]}],
                "children": [image("Band", [380, 40], [0, 0], NIGHT, anchor=(0.5, 0), pivot=(0.5, 0)),
                             label("Label", [360, 36], [0, 2], key, 26, WHITE, anchor=(0.5, 0), pivot=(0.5, 0))]}

    packs = []
    for i, code in enumerate(PACKS):
        oid = ids()
        packs.append({"name": "Product_" + code, "id": oid, "components": [
            rect([190, 96], [(i % 3) * 200, -(i // 3) * 108], (0, 1), (0, 1)), {"type": "Image", "color": ORANGE, "catchTouches": True},
            {"type": "Button", "onClick": [call(SHOP_UI, "ProductBtnClick", {"object": oid})]},
            {"type": "ProductInfo", "itemType": "HintKey", "itemCode": code}],
            "children": [label("Name", [184, 36], [0, 18], None, 22, WHITE),
                         image("Coin", [22, 22], [-40, -22], WHITE, "Graphic/UI/Icon_Coin"),
                         label("Price", [90, 34], [18, -22], None, 22, WHITE)]})
    hint_keys = {"name": "HintKeys", "components": [rect([590, 320], [-30, -104], (1, 1), (1, 1))], "children": [
        label("Header", [400, 44], [0, 0], "UI_Shop_HintKey", 30, CREAM, "MiddleLeft", anchor=(0, 1), pivot=(0, 1)),
        label("CouponLabel", [150, 40], [-70, 0], "UI_Hint_Coupon", 22, CREAM, "MiddleRight", anchor=(1, 1), pivot=(1, 1)),
        label("Coupons", [60, 40], [0, 0], None, 26, CREAM, "MiddleRight", coupons_id, (1, 1), (1, 1)),
        {"name": "Packs", "components": [rect([590, 212], [0, -56], (0, 1), (0, 1))], "children": packs}]}

    pips = [image(f"Pip{i}", [18, 18], [i * 24, 0], PIP_ON, oid=pip_ids[i], anchor=(0, 0.5), pivot=(0, 0.5)) for i in range(10)]
    pip_slots = [image(f"Slot{i}", [18, 18], [i * 24, 0], PIP_OFF, anchor=(0, 0.5), pivot=(0, 0.5)) for i in range(10)]
    video = {"name": "Video", "components": [rect([590, 150], [-30, 24], (1, 0), (1, 0)), {"type": "Image", "color": NIGHT, "catchTouches": False}],
             "children": [
                 button("VideoButton", [280, 72], [20, -20], [call(SHOP_UI, "ADBtnClick")], None, [0.2, 0.2, 0.25, 1],
                        anchor=(0, 1), pivot=(0, 1), children=[
                            {"name": "ADReady", "id": ready_id, "components": [fill()], "children": [
                                image("Tile", [72, 72], [0, 0], [0.859, 0.459, 0.196, 1], anchor=(0, 0.5), pivot=(0, 0.5)),
                                image("Icon", [48, 48], [12, 0], WHITE, "Graphic/UI/Icon_Video", anchor=(0, 0.5), pivot=(0, 0.5)),
                                label("Label", [190, 56], [40, 0], "UI_Shop_Video", 24, WHITE)]},
                            {"name": "ADCharging", "id": charging_id, "active": False, "components": [fill()], "children": [
                                image("Icon", [48, 48], [12, 0], WHITE, "Graphic/UI/Icon_VideoWait", anchor=(0, 0.5), pivot=(0, 0.5)),
                                label("Countdown", [190, 56], [40, 0], None, 26, WHITE, oid=countdown_id)]}]),
                 label("Counter", [260, 36], [-16, -18], None, 22, CREAM, "MiddleRight", counter_id, (1, 1), (1, 1)),
                 {"name": "Pips", "components": [rect([234, 20], [-16, -64], (1, 1), (1, 1))], "children": pip_slots + pips},
                 label("Reward", [550, 30], [20, 16], "UI_Shop_VideoReward", 20, CREAM, "MiddleLeft", anchor=(0, 0), pivot=(0, 0))]}

    links = [button("CommunityLink", [186, 56], [30, 150], [call(SHOP_UI, "ClickEventLinkPage", "communityPageUrl")], "UI_Menu_Community",
                    SLATE, 22, anchor=(0, 0), pivot=(0, 0)),
             button("SocialLink", [186, 56], [224, 150], [call(SHOP_UI, "ClickEventLinkPage", "socialPageUrl")], "UI_Shop_Social",
                    SLATE, 22, anchor=(0, 0), pivot=(0, 0))]

    shop = {"type": "ShopUI", "id": SHOP_UI, "objADReady": ready_id, "objADCharging": charging_id, "uiHintRewardText": countdown_id,
            "rewardCountObj": pip_ids, "rewardCountText": counter_id, "uiHintKeyCount": coupons_id, "shopBgmList": list_cid,
            "bar": [music_scroll, wardrobe_scroll], "bannerImages": banner_cids,
            "korean_Images": ["Graphic/UI/Shop/Banner_Music_Kor", "Graphic/UI/Shop/Banner_Wardrobe_Kor"],
            "english_Images": ["Graphic/UI/Shop/Banner_Music_Eng", "Graphic/UI/Shop/Banner_Wardrobe_Eng"],
            "japen_Images": ["Graphic/UI/Shop/Banner_Music_Jap", "Graphic/UI/Shop/Banner_Wardrobe_Jap"]}
    canvas = {"name": "Canvas", "id": 20, "components": [{"type": "Canvas"},
                                                          {"type": "CanvasScaler", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5},
                                                          shop],
              "children": [
                  image("Backdrop", [0, 0], [0, 0], WHITE, "Graphic/UI/MenuBackdrop", anchor=(0, 0)),
                  label("Title", [400, 60], [40, -80], "UI_Shop_Title", 44, CREAM, "MiddleLeft", anchor=(0, 1), pivot=(0, 1)),
                  banner("MusicBanner", "Music", "UI_Shop_Music", [30, -160], music_id, banner_cids[0]),
                  banner("WardrobeBanner", "Wardrobe", "UI_Shop_Costume", [30, -300], wardrobe_id, banner_cids[1]),
                  hint_keys, video] + links + [music, wardrobe]}
    canvas["children"][0]["components"][0] = fill()
    return {"comment": "The shop: hint-key packs, the rewarded-video panel, links, and the music list and wardrobe panels "
                       "(built by scripts/build-shop.py).",
            "objects": [{"id": 10, "name": "Main Camera", "components": [{"type": "Camera", "orthographic": True, "orthographicSize": 5,
                                                                          "backgroundColor": [0.09, 0.07, 0.11, 1]}]},
                        canvas]}


# ---- the HUD's illustration pop-up --------------------------------------------------------

def illust_popup(old):
    """Keeps the object's id and place in the pop-up list; the picture sits in a frame at half scale."""
    pop_cid, image_cid = 32101, 32102
    return {"id": old["id"], "name": "IllustPopup", "components": [
        # 40 from each side: 1200 wide at 1280, and whole on a narrower (4:3) screen.
        rect([-80, 680], [0, 0], (0, 0.5), (0.5, 0.5), (1, 0.5)), {"type": "Image", "color": PAPER, "catchTouches": True},
        {"type": "IllustPop", "id": pop_cid, "illust": image_cid}],
        "children": [
            label("Title", [300, 56], [30, -20], "UI_Shop_Illust", 32, INK, "MiddleLeft", anchor=(0, 1), pivot=(0, 1)),
            {"name": "Frame", "components": [rect([1152, 1152], [0, 0]), ], "scale": [0.5, 0.5, 1], "children": [
                {"name": "Illust", "components": [rect([1152, 1152], [0, 0]),
                                                  {"type": "Image", "id": image_cid, "color": WHITE, "catchTouches": False}]}]},
            button("Close", [200, 60], [-30, 30], [call(pop_cid, "ClosePopUp")], "UI_Close", [0.85, 0.45, 0.2, 1], 26,
                   anchor=(1, 0), pivot=(1, 0))]}


def rewrite_hud():
    with open(HUD) as f:
        hud = json.load(f)

    def walk(o):
        for i, c in enumerate(o.get("children", [])):
            if c.get("name") == "IllustPopup":
                o["children"][i] = illust_popup(c)
                return True
            if walk(c):
                return True
        return False

    if not any(walk(root) for root in hud["objects"]):
        raise SystemExit("HUDNew has no IllustPopup")
    with open(HUD, "w") as f:
        json.dump(hud, f, indent=1)
        f.write("\n")


def main():
    with open(SHOP, "w") as f:
        json.dump(shop_scene(), f, indent=1, ensure_ascii=False)
        f.write("\n")
    rewrite_hud()


if __name__ == "__main__":
    main()
