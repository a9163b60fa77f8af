"""Writes the screen templates (assets/Prefab/UI/View) and their icon sprites
(assets/Texture/UI). Run from anywhere: python3 tools/screengen/screens.py [--out ROOT]
[--no-icons] (tools/regenerate.py runs every generator). Reference layout 720 x 1280;
edge-anchored bars move into the extra height of taller phones, panels stay centred.

A label's words are a text id of content/tables/Language_Item.csv: the template shows
the row's English text and carries a LanguageText, so the player reads the row in their
language. CODE marks a label whose words the code writes (it carries ChangeFont, so it
takes the language's face); a plain string is for numbers and signs only."""
import argparse
import csv
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import icons  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
TABLES = os.path.join(ROOT, "content", "tables")


def _rows(table):
    with open(os.path.join(TABLES, table + ".csv"), encoding="utf-8", newline="") as f:
        return list(csv.DictReader(line for line in f if not line.startswith("#")))


TEXTS = {int(row["id"]): row["english"] for row in _rows("Language_Item")}
LANGUAGES = len(_rows("Language_Config"))  # one cell of the language picker each
CODE = None  # a label's words come from code

# One palette for every screen.
BG = "2B4C9BFF"
BG_DARK = "1B2A5AFF"
DIM = "0B0B1A99"
CREAM = "FFF6E8FF"
CREAM_DARK = "EADCC6FF"
# Words on a colour read at 4.5:1, or 3:1 from 24 px (ReadableTextTest): white words
# sit on the deeper shades, and words on cream are inked.
INK = "4A3B2EFF"
INK_SOFT = "7C6D5BFF"
ORANGE, ORANGE_D = "ED5E00FF", "A75019FF"
GREEN, GREEN_D = "369F43FF", "267834FF"
GREY, GREY_D = "7A8DA8FF", "56657DFF"
RED, RED_D = "E84A44FF", "A8312CFF"
PURPLE, PURPLE_D = "8A63E8FF", "5E3FB5FF"
GOLD, GOLD_D = "FFC83DFF", "B57800FF"
WHITE = "FFFFFFFF"
BOLD = "Font/DejaVuSans-Bold"
REG = "Font/DejaVuSans"


def rt(size=(100, 100), pos=(0, 0), amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax or amin),
            "pivot": list(pivot), "sizeDelta": list(size), "anchoredPosition": list(pos)}


def stretch(inset=(0, 0, 0, 0)):
    """Fills the parent less (left, bottom, right, top)."""
    l, b, r, t = inset
    return rt(size=(-(l + r), -(b + t)), pos=((l - r) / 2, (b - t) / 2), amin=(0, 0), amax=(1, 1))


def node(name, rect, comps=(), children=(), active=True):
    n = {"name": name, "components": [rect] + list(comps)}
    if children:
        n["children"] = list(children)
    if not active:
        n["active"] = False
    return n


def img(color, sprite=None, sliced=False, ray=False, **kw):
    c = {"type": "Image", "color": color, "raycastTarget": ray}
    if sprite:
        c["sprite"] = sprite
    if sliced:
        c["imageType"] = "Sliced"
    c.update(kw)
    return c


def lbl(words, size, color=WHITE, bold=True, align="MiddleCenter", fit=None):
    """A label's components: the Label, then LanguageText for a text id or ChangeFont
    for CODE. Words shrink to fit (`fit`, the smallest size; by default half the size):
    a translation may be longer than the English the label was drawn for."""
    if not isinstance(words, str) and not fit:
        fit = max(14, size // 2)
    c = {"type": "Label", "text": TEXTS[words] if isinstance(words, int) else words or "", "fontSize": size,
         "color": color, "alignment": align, "font": BOLD if bold else REG}
    if fit:
        c.update({"resizeTextForBestFit": True, "resizeTextMinSize": fit, "resizeTextMaxSize": size})
    if isinstance(words, int):
        return [c, {"type": "LanguageText", "languageId": words}]
    return [c, {"type": "ChangeFont"}] if words is CODE else [c]


def icon(name, size, pos, sprite, color=WHITE, active=True):
    return node(name, rt((size, size), pos), [img(color, "Texture/UI/" + sprite, preserveAspect=True)], active=active)


def text(name, t, size, box, pos=(0, 0), color=WHITE, bold=True, align="MiddleCenter", fit=None, **rtkw):
    return node(name, rt(box, pos, **rtkw), lbl(t, size, color, bold, align, fit))


PRESS = {"type": "TweenScale", "from": [0.93, 0.93, 1], "to": [1, 1, 1], "duration": 0.12, "tweenTrigger": "_onClick"}


def button(name, size, pos, face, shade, children=(), active=True, sprite="Texture/UI/Button", **rtkw):
    """A raised button: the object holds the shade and the Button, its first child the
    face, then the given children (icons and labels, direct children of the button)."""
    depth = 7
    faceNode = node("face", rt((0, -depth), (0, depth / 2), (0, 0), (1, 1)), [img(face, sprite, sliced=True)])
    return node(name, rt(size, pos, **rtkw),
                [img(shade, sprite, sliced=True, ray=True), {"type": "Button", "targetGraphic": "face"}, dict(PRESS)],
                [faceNode] + list(children), active)


def round_button(name, d, pos, face, shade, sprite_icon, icon_size=None, active=True, **rtkw):
    return button(name, (d, d), pos, face, shade,
                  [icon("icon", icon_size or int(d * 0.55), (0, 4), sprite_icon)], active,
                  sprite="Texture/UI/Badge", **rtkw)


def label_button(name, size, pos, face, shade, caption, sprite_icon=None, active=True, font=40, **rtkw):
    kids = []
    w, h = size
    if sprite_icon:
        kids.append(icon("icon", int(h * 0.5), (-w / 2 + h * 0.55, 4), sprite_icon))
        kids.append(text("caption", caption, font, (w - h * 1.2, h - 20), (h * 0.3, 4), fit=20))
    else:
        kids.append(text("caption", caption, font, (w - 40, h - 20), (0, 4), fit=20))
    return button(name, size, pos, face, shade, kids, active, **rtkw)


def video(b):
    """A button that pays for a rewarded video: faded, with a crossed badge, while no
    video is ready (VideoButton)."""
    w, h = b["components"][0]["sizeDelta"]
    b["components"] += [{"type": "CanvasGroup"}, {"type": "VideoButton"}]
    b["children"].append(node("NoVideo", rt((46, 46), (w / 2 - 12, h / 2 - 8)), [img(RED, "Texture/UI/Badge")],
                              [icon("cross", 24, (0, 0), "IconClose")], active=False))
    return b


def gold_offer(b):
    """A button that pays gold: faded, with a crossed badge, while the gold is short
    (GoldButton; the screen sets the price)."""
    w, h = b["components"][0]["sizeDelta"]
    b["components"] += [{"type": "CanvasGroup"}, {"type": "GoldButton"}]
    b["children"].append(node("NoGold", rt((46, 46), (w / 2 - 12, h / 2 - 8)), [img(RED, "Texture/UI/Badge")],
                              [icon("cross", 24, (0, 0), "IconClose")], active=False))
    return b


def coin(name, size, pos):
    return node(name, rt((size, size), pos), [img(GOLD, "Texture/UI/IconCoin", preserveAspect=True)])


def backdrop():
    return [node("picBg", stretch(), [img(BG)]),
            node("picGlow1", rt((620, 620), (-260, 420)), [img("FFFFFF12", "Texture/UI/Badge")]),
            node("picGlow2", rt((480, 480), (300, -380)), [img("FFFFFF0E", "Texture/UI/Badge")]),
            node("picGlow3", rt((220, 220), (250, 330)), [img("FFFFFF14", "Texture/UI/Badge")])]


def dim(name="picDim"):
    return node(name, stretch(), [img(DIM, ray=True)])


def view(name, comps, children):
    return node(name, stretch(), [{"type": "Canvas"}, {"type": "CanvasScaler"}] + comps, children)


def anim(states):
    return {"type": "Animator", "states": states}


def track(path, prop, keys):
    return {"path": path, "property": prop, "keys": [{"t": t, "value": v} for t, v in keys]}


def pop_open(name, panel="panel", dimPath="picDim", dur=0.3):
    return {"name": name, "duration": dur, "tracks": [
        track(panel, "scale", [(0, [0.7, 0.7]), (dur * 0.6, [1.05, 1.05]), (dur, [1, 1])]),
        track(panel, "alpha", [(0, [0]), (dur * 0.5, [1])]),
        track(dimPath, "alpha", [(0, [0]), (dur * 0.6, [0.6])])]}


def pop_close(name, total, panel="panel", dimPath="picDim", dur=0.25, hold=0.0):
    """Shrinks and fades the card after `hold` seconds in which it stays as it is. The
    animation lasts `total`, the time the view takes to close (taps wait meanwhile), and
    the dim lifts over all of it, so the screen below is seen to come back."""
    end = hold + dur
    keys = lambda start, stop: [(0, start)] + ([(hold, start)] if hold > 0 else []) + [(end, stop)]
    return {"name": name, "duration": max(total, end), "tracks": [
        track(panel, "scale", keys([1, 1], [0.75, 0.75])),
        track(panel, "alpha", keys([1], [0])),
        track(dimPath, "alpha", [(0, [0.6]), (max(total, end), [0])])]}


def panel(size, children, pos=(0, 0), title=None, title_color=ORANGE):
    """A cream card with an optional coloured title ribbon; the "panel" object carries
    the CanvasGroup the open and close animations fade."""
    w, h = size
    kids = [node("panelShade", rt((w, h), (0, -10)), [img("00000040", "Texture/UI/Panel", sliced=True)]),
            node("panelBg", rt((w, h)), [img(CREAM, "Texture/UI/Panel", sliced=True, ray=True)])]
    if title:
        kids.append(node("titleBar", rt((w - 40, 100), (0, h / 2 - 70)),
                         [img(title_color, "Texture/UI/Panel", sliced=True)],
                         [text("lblTitle", title, 46, (w - 80, 90), (0, 2), fit=24)]))
    return node("panel", rt(size, pos), [{"type": "CanvasGroup"}], kids + list(children))


def close_mask(name):
    return node(name, stretch(), [img("00000001", ray=True)], active=False)


# Main screen ---------------------------------------------------------------

def main_item(i, x):
    cell = (180, 130)
    # A cleared level: green with its best run's stars (a star's "on" child lit for each);
    # the next to play: orange with a gold ring and, once tried, the furthest a run got.
    stars = [node("Star%d" % k, rt((30, 30), (38 * (k - 2), -38)), [img("0000004D", "Texture/UI/IconStar",
                                                                      preserveAspect=True)],
                  [icon("on", 30, (0, 0), "IconStar", GOLD, active=False)]) for k in (1, 2, 3)]
    done = node("picDone", stretch((0, 7, 0, 0)), [img(GREEN, "Texture/UI/Button", sliced=True)], stars, active=False)
    best = dict(text("lblBest", CODE, 26, (150, 30), (0, -36), color="7A2E00FF"), active=False)
    current = node("picCurrent", rt((cell[0] + 20, cell[1] + 20), (0, -2)),
                   [img(GOLD, "Texture/UI/Button", sliced=True),
                    {"type": "TweenAlpha", "from": 1, "to": 0.35, "duration": 0.7, "style": "PingPong"}], active=False)
    face = button("picBG", cell, (0, 0), ORANGE, ORANGE_D)
    face["children"] += [done, best]
    unlock = node("GroupUnlock", stretch(), [], [current, face])
    lock = node("GroupLock", stretch(), [], [
        node("lockShade", rt(cell, (0, -4)), [img(GREY_D, "Texture/UI/Button", sliced=True)]),
        node("lockFace", rt((cell[0], cell[1] - 7), (0, 0)), [img(GREY, "Texture/UI/Button", sliced=True)]),
        node("lockBadge", rt((48, 48), (62, -34)), [img(GREY_D, "Texture/UI/Badge")], [
            icon("picLock", 28, (0, 1), "IconLock", WHITE)])], active=False)
    fx = [node("picBg (1)", rt((210, 160), (0, 0)), [img("FFF3B0FF", "Texture/UI/Button", sliced=True)], active=False),
          icon("picLock (1)", 64, (0, 2), "IconLock", WHITE, active=False),
          node("picDian", rt((30, 30), (78, 54)), [img(GOLD, "Texture/UI/Badge")], active=False)]
    unlock_anim = {"name": "LevelUnlock", "duration": 0.93, "tracks": [
        track("picBg (1)", "alpha", [(0, [0]), (0.25, [1]), (0.93, [0])]),
        track("picBg (1)", "scale", [(0, [0.9, 0.9]), (0.93, [1.15, 1.15])]),
        track("picLock (1)", "scale", [(0, [1, 1]), (0.35, [1.25, 1.25]), (0.93, [1.9, 1.9])]),
        track("picLock (1)", "alpha", [(0, [1]), (0.35, [1]), (0.93, [0])]),
        track("picDian", "scale", [(0, [0, 0]), (0.6, [0, 0]), (0.8, [1.3, 1.3]), (0.93, [1, 1])])]}
    number = text("lblLevel", str(i), 50, (160, 80), (0, 14), fit=28)
    return node("Item%d" % i, rt(cell, (x, 0)), [{"type": "MainItem"}, anim([unlock_anim])],
                [unlock, lock, number] + fx)


def main_ui():
    row = node("ItemPrefab", rt((0, 150), (0, 0), (0, 1), (1, 1), (0.5, 1)),
               [{"type": "LoopListViewItem"}, {"type": "GroupItem", "mItemList": ["Item1", "Item2", "Item3"]}],
               [main_item(1, -215), main_item(2, 0), main_item(3, 215)])
    content = node("Content", rt((0, 1050), (0, 0), (0, 1), (1, 1), (0.5, 1)), [], [row])
    viewport = node("Viewport", stretch(), [{"type": "RectMask2D"}, img("FFFFFF00", ray=True)], [content])
    scroll = node("Scroll View", stretch((20, 10, 50, 150)),
                  [{"type": "ScrollRect", "content": "Viewport/Content", "viewport": "Viewport", "horizontal": False,
                    "vertical": True, "movementType": "Elastic"},
                   {"type": "LoopListView", "arrangement": "TopToBottom", "ItemSnapEnable": True,
                    "ViewPortSnapPivot": [0.5, 1], "ItemSnapPivot": [0.5, 1],
                    "mItemPrefabDataList": [{"mItemPrefabName": "ItemPrefab"}]}], [viewport])
    track_ = node("scrollTrack", rt((8, 120), (-22, -170), (1, 1), pivot=(0.5, 1)), [img("FFFFFF30")], [
        node("picScrollbar", rt((8, 46), (0, 0), (0.5, 1), pivot=(0.5, 1)), [img("FFFFFFCC")])])
    header = node("mapHeader", rt((600, 90), (0, -50), (0.5, 1), pivot=(0.5, 1)), [], [
        text("lblMapTitle", 1002, 52, (600, 90), color=WHITE)])
    box = button("Box", (100, 100), (-70, -95), GOLD, GOLD_D, [
        icon("icon", 62, (0, 6), "IconGift", "B5651DFF"),
        node("badge", rt((34, 34), (36, 36)), [img(RED, "Texture/UI/Badge")], [text("t", "!", 24, (36, 36))])],
        sprite="Texture/UI/Badge", amin=(1, 1), active=False)
    box["components"].append({"type": "TweenScale", "from": [1, 1, 1], "to": [1.08, 1.08, 1], "duration": 0.6,
                              "style": "PingPong"})
    return node("Map", stretch((0, 170, 0, 140)), [{"type": "MainUI"}], [header, scroll, track_, box])


def endless_ui():
    card = node("endlessCard", rt((600, 640), (0, 40)), [], [
        node("cardShade", rt((600, 640), (0, -10)), [img("00000040", "Texture/UI/Panel", sliced=True)]),
        node("cardBg", rt((600, 640)), [img(CREAM, "Texture/UI/Panel", sliced=True)]),
        node("ribbon", rt((540, 100), (0, 250)), [img(PURPLE, "Texture/UI/Panel", sliced=True)], [
            icon("iconInf", 70, (-170, 2), "IconInfinity"), text("lblEndless", 1003, 48, (340, 90), (40, 2))]),
        text("lblScoreValue", 1049, 28, (520, 60), (0, 150), INK_SOFT, bold=False, fit=18),
        icon("iconBest", 110, (0, 50), "IconStar", GOLD),
        text("lblBest", 1009, 34, (300, 50), (0, -35), INK_SOFT),
        text("lblBestValue", "0", 92, (520, 110), (0, -110), INK, fit=40),
        label_button("btnPlay", (400, 120), (0, -240), ORANGE, ORANGE_D, 1001, "IconPlay", font=50)])
    return node("Endless", stretch((0, 170, 0, 140)), [{"type": "EndlessUI"}], [card], active=False)


def bottom_tab(name, x, caption, sprite):
    normal = node("GroupNormal", stretch(), [], [
        node("picBg", stretch((6, 10, 6, 10)), [img("FFFFFF00", ray=True), {"type": "Button"}]),
        icon("icon", 64, (0, 18), sprite, "C9D6F5FF"),
        text("lbl", caption, 24, (200, 36), (0, -40), "C9D6F5FF")])
    select = node("GroupSelect", stretch(), [], [
        node("picSel", stretch((10, 14, 10, 10)), [img(ORANGE, "Texture/UI/Button", sliced=True)]),
        icon("icon", 74, (0, 20), sprite),
        text("lbl", caption, 26, (200, 36), (0, -40))], active=False)
    return node(name, rt((230, 150), (x, 0)), [], [normal, select])


def gold_pill(width, x, label_x, label_w, live=False):
    """The player's gold at the top right: a coin and "lblGold", `x` from the right edge.
    `live`: the label keeps itself up to date (GoldText) instead of its view doing it."""
    gold = text("lblGold", "0", 38, (label_w, 64), (label_x, 0), fit=20)
    if live:
        gold["components"].append({"type": "GoldText"})
    return node("goldPill", rt((width, 80), (x, 0), (1, 0.5)), [img("00000055", "Texture/UI/Pill", sliced=True)], [
        coin("picGold", 64, (-width // 2 + 35, 0)), gold])


GUIDE_TIPS = [1050, 1051, 1052]


def guide_pages():
    """The first-play tips, one page each, swiped or turned by the arrow below them.
    The pager sizes the pages to the viewport and slides the content, whose left edge
    sits on the viewport's left edge."""
    w, h = 600, 150
    pages = [node("tip%d" % (i + 1), rt((w, h), (0, 0), (0, 0.5), pivot=(0, 0.5)), lbl(t, 40))
             for i, t in enumerate(GUIDE_TIPS)]
    content = node("Content", rt((w * len(pages), h), (0, 0), (0, 0.5), pivot=(0, 0.5)), [], pages)
    viewport = node("Viewport", rt((0, 0), (0, 0), (0, 0), (1, 1), (0, 0.5)),
                    [{"type": "RectMask2D"}, img("FFFFFF00", ray=True)], [content])
    return node("guidePages", rt((w, h), (0, 40)),
                [{"type": "ScrollRect", "content": "Viewport/Content", "viewport": "Viewport", "vertical": False,
                  "inertia": False},
                 {"type": "PageView", "smooting": 8}], [viewport])


def main_view():
    # The bars' items keep to the reference width, centred with the rest, however wide
    # the window (a desktop's 16:9 would put them at its far edges).
    top = node("topBar", rt((REF_W, 140), (0, 0), (0.5, 1), pivot=(0.5, 1)), [{"type": "CanvasGroup"}], [
        round_button("Setting", 96, (70, 0), "5C7BD1FF", "3E58A8FF", "IconGear", amin=(0, 0.5)),
        gold_pill(270, -170, -5, 140),  # the add button covers its right end
        round_button("btnAdd", 88, (-60, 0), GREEN, GREEN_D, "IconPlus", 44, amin=(1, 0.5))])
    bottom = node("bottomBar", rt((0, 170), (0, 0), (0, 0), (1, 0), (0.5, 0)), [{"type": "CanvasGroup"}], [
        node("barBg", stretch(), [img(BG_DARK, ray=True)]),
        bottom_tab("Button1", -240, 1004, "IconShirt"),
        bottom_tab("Button2", 0, 1002, "IconMap"),
        bottom_tab("Button3", 240, 1003, "IconInfinity")])
    # Darker than a pop-up's dim: the guide's ball and text sit over the level grid.
    guide = node("picGuideMask", stretch(), [img("1B2A5AE0", ray=True)], [
        node("guideBall", rt((150, 150), (0, 220)), [img(ORANGE, "Texture/UI/Badge")], [
            node("shine", rt((44, 44), (-32, 34)), [img("FFFFFF90", "Texture/UI/Badge")])]),
        guide_pages(),
        round_button("btnGuideNext", 88, (0, -100), "5C7BD1FF", "3E58A8FF", "IconPlay", 40),
        label_button("btnGuide", (440, 130), (0, -250), ORANGE, ORANGE_D, 1053, "IconPlay", font=52)], active=False)
    # The arrow turns the tips' pages from the template; its click sound comes from the view.
    next(c for c in guide["children"][2]["components"] if c["type"] == "Button")["onClick"] = [
        {"target": "../guidePages", "component": "PageView", "method": "MoveLeft", "argument": True}]
    guide["children"][0]["components"].append(
        {"type": "TweenScale", "from": [1, 1, 1], "to": [0.85, 0.85, 1], "duration": 0.5, "style": "PingPong"})
    start = node("picStartMask", stretch(), [img(BG_DARK, ray=True),
                                             {"type": "TweenAlpha", "from": 0, "to": 1, "duration": 0.3,
                                              "tweenTrigger": "_onOpen"}], active=False)
    tapLbl = text("lblTap", 1054, 52, (600, 90), (0, -410))
    tapLbl["components"].append({"type": "TweenScale", "from": [1, 1, 1], "to": [1.1, 1.1, 1], "duration": 0.7,
                                 "style": "PingPong"})
    loading = node("picLoadingMask", stretch(), [img("1B2A5A60", ray=True), {"type": "Button"}], [tapLbl])
    open_anim = {"name": "MainOpen", "duration": 0.4, "tracks": [
        track("SafeArea/topBar", "alpha", [(0, [0]), (0.3, [1])]),
        track("SafeArea/bottomBar", "alpha", [(0, [0]), (0.3, [1])]),
        track("SafeArea/Map", "scale", [(0, [0.9, 0.9]), (0.25, [1.03, 1.03]), (0.4, [1, 1])]),
        track("SafeArea/Endless", "scale", [(0, [0.9, 0.9]), (0.25, [1.03, 1.03]), (0.4, [1, 1])])]}
    safe = node("SafeArea", stretch(), [{"type": "SafeArea"}], [main_ui(), endless_ui(), top, bottom])
    return view("Main", [{"type": "Main"}, anim([open_anim])], backdrop() + [safe, guide, loading, start])


# Battle HUD ------------------------------------------------------------------

HUD_BAND = 150  # the top band of the battle HUD; the course's view starts below it
REF_W = 720  # the reference width: a phone's, and what the bars keep to on wider windows


def battle_ui():
    gold = node("GroupGold", rt((220, 84), (130, 0), (0, 0.5)), [img("00000055", "Texture/UI/Pill", sliced=True)], [
        node("picGold", rt((64, 64), (-70, 0)), [img(GOLD, "Texture/UI/IconCoin", preserveAspect=True)]),
        text("lblGoldValue", "0", 44, (130, 70), (25, 0), fit=20),
        # A coin's worth while a combo of Perfect taps lasts, under the pill.
        dict(text("lblGoldBonus", CODE, 26, (120, 30), (50, -58), color=GOLD), active=False)])
    score = node("GroupScore", rt((220, 140), (0, 0)), [], [
        node("picScore", rt((44, 44), (0, 44)), [img(GOLD, "Texture/UI/IconStar", preserveAspect=True)]),
        text("lblScoreValue", "0", 64, (220, 80), (0, -18), fit=30)], active=False)
    pause = round_button("btnPause", 96, (-70, 0), "5C7BD1FF", "3E58A8FF", "IconPause", amin=(1, 0.5))
    # The course is drawn only below the band (CourseViewport), so nothing here covers it.
    band = node("HudBand", rt((REF_W, HUD_BAND), (0, 0), (0.5, 1), pivot=(0.5, 1)), [img("00000033")],
                [gold, score, pause])
    # A level that brings a new idea says it at the course's foot, below the ball's start,
    # where it covers no cannon before the first tap takes it away.
    hint = node("GroupHint", rt((660, 110), (0, 50), (0.5, 0), pivot=(0.5, 0)),
                [img("000000AA", "Texture/UI/Pill", sliced=True)], [
        text("lblHint", CODE, 30, (620, 96), fit=16)], active=False)
    # Perfect taps and their combo pop up in the band's middle, where they cover none of
    # the course; the endless score has the middle, so there they sit just below the band.
    def combo(name, rect, size):
        pop = {"name": "Pop", "duration": 0.25, "tracks": [track("", "scale", [(0, [1.3, 1.3]), (0.25, [1, 1])])]}
        return node(name, rect, [anim([pop])], [
            text("lblPerfect", 2101, size, (320, size + 8), (0, size * 0.3), color=GOLD, fit=24),
            text("lblCombo", CODE, size // 2 + 4, (320, size * 0.6), (0, -size * 0.55), fit=16)], active=False)
    # Between the gold pill (to x 240) and the pause button (from x 600).
    band["children"].append(combo("GroupCombo", rt((320, 130), (60, 0)), 50))
    below = combo("GroupComboEndless", rt((320, 90), (0, -HUD_BAND - 6), (0.5, 1), pivot=(0.5, 1)), 40)
    safe = node("SafeArea", stretch(), [{"type": "SafeArea"}], [band, hint, below])
    hand = node("picHand", rt((96, 96), (0, 260)), [img("FFFFFFE6", "Texture/UI/Badge")])
    hand["components"].append({"type": "TweenScale", "from": [1, 1, 1], "to": [0.82, 0.82, 1], "duration": 0.45,
                               "style": "PingPong"})
    guide = node("picGuideMask", rt((0, 600), (0, 0), (0, 0), (1, 0), (0.5, 0)), [], [
        node("ring", rt((200, 200), (0, 260)), [img("FFFFFF40", "Texture/UI/Ring")]), hand,
        # Below the course's foot, so it covers none of the first cannons.
        node("tipPill", rt((560, 96), (0, -170)), [img("00000066", "Texture/UI/Pill", sliced=True)], [
            text("lblGuide", 1027, 46, (520, 80))])], active=False)
    start = node("picStartMask", stretch(), [img(BG_DARK),
                                             {"type": "TweenAlpha", "from": 1, "to": 0, "delay": 0.2, "duration": 0.5,
                                              "tweenTrigger": "_onOpen"}])
    return view("BattleUI", [{"type": "BattleUI"}], [safe, guide, start])


# Result screen ----------------------------------------------------------------

def game_result():
    w, h = 620, 900
    ribbon = lambda name, t, c, ic, active=True: node(name, rt((w - 40, 110), (0, h / 2 - 75)),
                                                      [img(c, "Texture/UI/Panel", sliced=True)], [
        icon("iconL", 56, (-235, 2), ic), icon("iconR", 56, (235, 2), ic),
        text("lbl", t, 44, (370, 90), (0, 2), fit=24)], active)
    normal_title = node("GroupNormalTitle", stretch(), [], [
        node("GroupNormalComplete", stretch(), [], [ribbon("ribbonWin", 1014, GREEN, "IconStar")]),
        node("GroupNormalFail", stretch(), [], [ribbon("ribbonFail", 1015, RED, "IconStar")], active=False)])
    endless_title = node("GroupEndlessTitle", stretch(), [], [ribbon("ribbonEnd", 1003, PURPLE, "IconInfinity")],
                         active=False)
    bars = [node("picSlider%d" % (i + 1), rt((52, 40), (-234 + i * 58.5, 0)),
                 [img(GREEN, "Texture/UI/Button", sliced=True)], active=False) for i in range(9)]
    normal_info = node("GroupNormalInfo", stretch(), [], [
        text("lblLevel", CODE, 44, (500, 70), (0, 250), INK),
        text("lblProgressCaption", 1044, 26, (300, 40), (0, 180), INK_SOFT),
        text("lblLevelProgress", "0", 96, (220, 110), (-50, 100), ORANGE, align="MiddleRight", fit=40),
        text("lblPercent", "%", 56, (80, 80), (98, 92), ORANGE, align="MiddleLeft"),
        node("barTrack", rt((548, 56), (0, 10)), [img(CREAM_DARK, "Texture/UI/Button", sliced=True)], bars),
        # Over the (full) bars when the last level is cleared.
        node("GroupAllClear", rt((560, 72), (0, 10)), [img(GREEN, "Texture/UI/Pill", sliced=True)], [
            icon("iconL", 40, (-240, 0), "IconStar"), icon("iconR", 40, (240, 0), "IconStar"),
            text("lbl", 1045, 34, (420, 60), (0, 1), fit=18)], active=False)])
    new_best = node("picNewBest", rt((200, 56), (185, 215)), [img(GOLD, "Texture/UI/Pill", sliced=True)], [
        text("lbl", 1046, 26, (180, 46), (0, 1), "7A4A00FF", fit=16)], active=False)
    new_best["transform"] = {"rotation": -10}
    endless_info = node("GroupEndlessInfo", stretch(), [], [
        text("lblScoreCaption", 1010, 34, (300, 50), (0, 220), INK_SOFT),
        text("lblScore", "0", 120, (520, 150), (0, 110), ORANGE, fit=40),
        node("bestRow", rt((360, 64), (0, 5)), [img(CREAM_DARK, "Texture/UI/Pill", sliced=True)], [
            icon("iconBest", 40, (-140, 0), "IconStar", GOLD_D),
            text("lblBestCaption", 1009, 28, (110, 50), (-50, 0), INK_SOFT, align="MiddleLeft"),
            text("lblBestScore", "0", 36, (170, 54), (80, 0), INK, align="MiddleRight", fit=20)]),
        new_best], active=False)
    gold_row = node("goldRow", rt((400, 80), (0, -75)), [img(CREAM_DARK, "Texture/UI/Pill", sliced=True)], [
        coin("picCoin", 60, (-120, 0)), text("lblAddGold", "+0", 48, (240, 70), (40, 0), INK, fit=24)])
    reward = video(button("btnReward", (520, 120), (0, -195), GREEN, GREEN_D, [
        icon("icon", 60, (-190, 4), "IconVideoCam"),
        text("lblX", 1019, 30, (160, 50), (-70, 4)),
        coin("picCoin", 50, (40, 4)),
        text("lblRewardValue", "+0", 44, (170, 70), (150, 4), fit=24)]))
    back = round_button("btnBack", 120, (-190, -340), GREY, GREY_D, "IconHome", 60)
    nxt = label_button("btnNext", (360, 120), (70, -340), ORANGE, ORANGE_D, 1016, "IconPlay", font=46)
    again = label_button("btnAgain", (360, 120), (70, -340), ORANGE, ORANGE_D, 1017, "IconRetry", font=46,
                         active=False)
    to_endless = label_button("btnEndless", (360, 120), (70, -340), PURPLE, PURPLE_D, 1003, "IconInfinity",
                              font=42, active=False)
    card = panel((w, h), [normal_title, endless_title, normal_info, endless_info, gold_row, reward, back, nxt, again,
                          to_endless])
    states = [pop_open("Open", dur=0.35), pop_close("Close", 0.75, dur=0.3)]
    return view("GameResult", [{"type": "GameResult"}, anim(states)], [dim(), card, close_mask("picClosMask")])


# Revive screen -----------------------------------------------------------------

def restart():
    w, h = 600, 860

    def title(name, t, c, state, active):
        n = node(name, rt((w - 40, 110), (0, h / 2 - 75)), [img(c, "Texture/UI/Panel", sliced=True)],
                 [text("lbl", t, 50, (w - 100, 90), (0, 2), fit=24)], active)
        n["components"].append(anim([{"name": state, "duration": 0.4, "tracks": [
            track("", "scale", [(0, [0.6, 0.6]), (0.25, [1.08, 1.08]), (0.4, [1, 1])])]}]))
        return n
    clock = node("clock", rt((300, 300), (0, 150)), [], [
        node("ringBack", rt((300, 300)), [img(CREAM_DARK, "Texture/UI/Ring")]),
        node("PicProcess", rt((300, 300)), [img(ORANGE, "Texture/UI/Ring", imageType="Filled", fillMethod="Radial360",
                                                 fillOrigin=2, fillAmount=0, fillClockwise=True)]),
        text("TextNum", "5", 140, (220, 180), (0, 0), INK)])
    ad = video(label_button("BtnAD", (460, 120), (0, -100), GREEN, GREEN_D, 1012, "IconVideoCam", font=46))
    gold = gold_offer(button("BtnGold", (460, 120), (0, -240), ORANGE, ORANGE_D, [
        text("caption", 1012, 40, (190, 70), (-95, 4)),  # clear of the coin
        coin("picCoin", 56, (42, 4)),
        text("Text (1)", "100", 44, (120, 70), (145, 4), align="MiddleLeft", fit=24)]))
    give_up = node("BtnClose", rt((300, 88), (0, -360)), [img("FFFFFF00", ray=True), {"type": "Button"}, dict(PRESS)],
                   [text("lbl", 1013, 34, (300, 60), color=INK_SOFT)])
    card = panel((w, h), [title("PicTitle", 1011, ORANGE, "waitdie", True),
                          title("PicTitleLive", 1059, GREEN, "Nodie", False),
                          title("PicTitleDie", 1060, RED, "DIE", False), clock, ad, gold, give_up])
    # The closing card holds for most of the view's 1.65 s close, so its title can say
    # how the offer ended (revived, or game over) before it fades.
    dim_path = "SafeArea/picDim"
    states = [pop_open("RestartOpen", dimPath=dim_path, dur=0.35),
              pop_close("RestartClose", 1.65, dimPath=dim_path, dur=0.35, hold=1.3)]
    # The dim leaves the HUD's band alone: its pause button still pauses the countdown.
    below_hud = node("SafeArea", stretch(), [{"type": "SafeArea"}], [node("picDim", stretch((0, 0, 0, HUD_BAND)),
                                                                          [img(DIM, ray=True)])])
    return view("Restart", [{"type": "Restart"}, anim(states)], [below_hud, card, close_mask("picClosMask")])


# Shop -------------------------------------------------------------------------

def shop_tab(name, x, caption, sprite):
    return node(name, rt((300, 100), (x, -200), (0.5, 1)), [img("FFFFFF00", ray=True), {"type": "Button"}], [
        node("Normal", stretch(), [], [
            node("bg", stretch(), [img("FFFFFF22", "Texture/UI/Button", sliced=True)]),
            icon("icon", 48, (-80, 0), sprite, "C9D6F5FF"), text("lbl", caption, 36, (170, 70), (30, 0), "C9D6F5FF")]),
        node("Select", stretch(), [], [
            node("shade", stretch((0, -6, 0, 6)), [img(ORANGE_D, "Texture/UI/Button", sliced=True)]),
            node("bg", stretch(), [img(ORANGE, "Texture/UI/Button", sliced=True)]),
            icon("icon", 52, (-80, 0), sprite), text("lbl", caption, 38, (170, 70), (30, 0))], active=False)])


def shop():
    header = node("header", rt((REF_W, 150), (0, 0), (0.5, 1), pivot=(0.5, 1)), [], [
        round_button("Close", 96, (70, 0), "5C7BD1FF", "3E58A8FF", "IconBack", amin=(0, 0.5)),
        text("lblTitle", 1004, 60, (200, 100), (0, 0)),  # clear of the back button and the gold
        gold_pill(220, -130, 25, 130, live=True)])
    content = node("Content", rt((640, 0), (0, 0), (0.5, 1), pivot=(0.5, 1)),
                   [{"type": "VerticalLayoutGroup", "spacing": 24, "padding": {"left": 0, "right": 0, "top": 10, "bottom": 30},
                     "childAlignment": "UpperCenter", "childControlWidth": False, "childControlHeight": False,
                     "childForceExpandWidth": False, "childForceExpandHeight": False},
                    {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}])
    viewport = node("Viewport", stretch(), [{"type": "RectMask2D"}, img("FFFFFF00", ray=True)], [content])
    scroll = node("Scroll View", stretch(), [{"type": "ScrollRect", "content": "Viewport/Content", "viewport": "Viewport",
                                              "horizontal": False, "vertical": True, "movementType": "Elastic"}],
                  [viewport])
    group_info = node("GroupInfo", stretch((0, 30, 0, 270)), [], [scroll])
    coin_card = node("coinCard", rt((600, 760), (0, -30)), [], [
        node("cardShade", rt((600, 760), (0, -10)), [img("00000040", "Texture/UI/Panel", sliced=True)]),
        node("cardBg", rt((600, 760)), [img(CREAM, "Texture/UI/Panel", sliced=True)]),
        node("ribbon", rt((540, 100), (0, 310)), [img(GOLD_D, "Texture/UI/Panel", sliced=True)], [
            text("lbl", 1020, 46, (480, 90), (0, 2))]),
        node("glow", rt((320, 320), (0, 110)), [img("FFC83D40", "Texture/UI/Badge")]),
        coin("bigCoin", 210, (0, 110)),
        text("lblWatch", 1063, 30, (520, 50), (0, -90), INK_SOFT, bold=False)])
    coin_box = node("CoinBOX", rt((600, 760), (0, -60)), [], [
        coin_card,
        node("CoinInfo", rt((360, 100), (40, -190)), lbl("700", 80, ORANGE, align="MiddleCenter")),
        coin("picCoinSmall", 64, (-120, -190)),
        video(label_button("BtnFree", (420, 120), (0, -320), GREEN, GREEN_D, 1064, "IconVideoCam", font=50)),
        # How many free-gold videos are left today, or when the count starts again.
        text("lblFreeLeft", CODE, 32, (560, 56), (0, -455), fit=16)],
        active=False)
    body = node("body", stretch(), [{"type": "CanvasGroup"}], [
        shop_tab("Tag1", -160, 1061, "IconShirt"), shop_tab("Tag2", 160, 1062, "IconCoin"),
        group_info, coin_box])
    fade = lambda name, path, a, b, d: {"name": name, "duration": d, "tracks": [
        track("body", "alpha", [(0, [a]), (d, [b])]),
        track("body/" + path, "scale", [(0, [0.92 if a == 0 else 1] * 2), (d, [1 if a == 0 else 0.92] * 2)])]}
    states = [fade("ShopOpen", "GroupInfo", 0, 1, 0.3), fade("ShopCoinOpen", "CoinBOX", 0, 1, 0.3),
              fade("ShopClose", "GroupInfo", 1, 0, 0.75), fade("ShopCoinClose", "CoinBOX", 1, 0, 0.75)]
    return view("Shop", [{"type": "Shop"}, anim(states)],
                [node("picBg", stretch(), [img(BG_DARK, ray=True)]), body, header, close_mask("picCloseMask")])


def shop_group_item():
    w, h = 640, 200
    # The skin itself: its still, or for the picked cell its frames in flight (skins.py).
    role = node("Role", rt((140, 140), (-230, 0)), [img(WHITE, "Texture/Circle", preserveAspect=True),
                                                    {"type": "SequenceFrame", "animSpeed": 12, "PlayInterval": 0.3}])
    # A locked skin shows dimmed, with the lock as a badge on its corner.
    lock = node("Lock", rt((60, 60), (-180, -50)), [anim([{"name": "Unlock", "duration": 0.6, "tracks": [
        track("", "scale", [(0, [1, 1]), (0.2, [1.3, 1.3]), (0.6, [1.8, 1.8])]),
        track("lockDisc", "alpha", [(0, [1]), (0.6, [0])]),
        track("lockIcon", "alpha", [(0, [1]), (0.2, [1]), (0.6, [0])])]}])], [
        node("lockDisc", rt((60, 60)), [img("1B2A5AFF", "Texture/UI/Badge")]),
        icon("lockIcon", 34, (0, 0), "IconLock")])
    equip_tip = node("Equip", rt((48, 48), (-170, 55)), [img(GREEN, "Texture/UI/Badge")], [
        icon("check", 32, (0, 0), "IconCheck")])
    price = gold_offer(button("btnGold", (190, 90), (195, -30), ORANGE, ORANGE_D, [
        coin("picCoin", 40, (-55, 4)), text("Text", "0", 34, (110, 60), (25, 4), fit=18)]))
    video_ = video(button("btnVideo", (190, 90), (195, -30), GREEN, GREEN_D, [
        icon("icon", 44, (-55, 4), "IconVideoCam"), text("lbl", 1023, 32, (110, 60), (25, 4))], active=False))
    equip = label_button("btnEquip", (190, 90), (195, -30), ORANGE, ORANGE_D, 1021, font=32, active=False)
    # A skin earned by play: its condition where the price would be.
    milestone = node("Milestone", rt((190, 90), (195, -30)), [img(CREAM_DARK, "Texture/UI/Button", sliced=True)], [
        text("lbl", CODE, 26, (176, 80), color=INK, fit=14)], active=False)
    equiped = node("btnEquiped", rt((190, 90), (195, -30)), [img(CREAM_DARK, "Texture/UI/Button", sliced=True)], [
        icon("check", 36, (-60, 0), "IconCheck", GREEN_D), text("lbl", 1022, 28, (120, 60), (20, 0), GREEN_D)],
        active=False)
    return node("ShopGroupItem", rt((w, h)), [{"type": "ShopGroupItem"}], [
        node("Chosse", rt((w + 16, h + 16)), [img(ORANGE, "Texture/UI/Panel", sliced=True)], active=False),
        node("btnSelect", rt((w, h)), [img(CREAM, "Texture/UI/Panel", sliced=True, ray=True), {"type": "Button"}]),
        # The course's night behind the skin, so it shows as in play.
        node("roleBg", rt((160, 160), (-230, 0)), [img("1B2547FF", "Texture/UI/Badge")]),
        role, lock, equip_tip,
        text("Title", CODE, 38, (300, 56), (30, 52), INK, align="MiddleLeft", fit=20),
        text("Des", CODE, 24, (210, 100), (-15, -35), INK_SOFT, bold=False, align="UpperLeft", fit=14),
        price, video_, milestone, equip, equiped])


# Small screens ------------------------------------------------------------------

def box():
    w, h = 580, 720
    gift = icon("picGift", 200, (0, 80), "IconGift", ORANGE)
    gift["components"].append({"type": "TweenScale", "from": [1, 1, 1], "to": [1.07, 1.07, 1], "duration": 0.55,
                               "style": "PingPong"})
    card = panel((w, h), [
        node("glow", rt((290, 290), (0, 80)), [img("FFC83D50", "Texture/UI/Badge")]), gift,
        node("PicGold", rt((380, 90), (0, -110)), [img(CREAM_DARK, "Texture/UI/Pill", sliced=True)], [
            coin("picCoin", 64, (-120, 0)), text("Text", "+0", 56, (240, 80), (40, 0), ORANGE_D, fit=24)]),
        video(label_button("BtnAD", (420, 120), (0, -245), GREEN, GREEN_D, 1025, "IconVideoCam", font=50)),
        round_button("PicClose", 96, (w / 2 - 30, h / 2 - 30), RED, RED_D, "IconClose", 44)],
        title=1024, title_color=GOLD_D)
    return view("Box", [{"type": "Box"}, anim([pop_open("BoxOpen"), pop_close("BoxClose", 1.1)])],
                [dim(), card, close_mask("picCloseMask")])


def switch_row(name, y, caption, sprite):
    return node(name + "Row", rt((500, 130), (0, y)), [], [
        node("rowBg", stretch(), [img(CREAM_DARK, "Texture/UI/Button", sliced=True)]),
        icon("icon", 70, (-185, 0), sprite, INK),
        text("lbl", caption, 40, (180, 70), (-45, 0), INK, align="MiddleLeft", fit=24),
        node(name, rt((170, 92), (140, 0)), [img("FFFFFF00", ray=True), {"type": "Button"}, dict(PRESS)], [
            node("Open", stretch(), [img(GREEN, "Texture/UI/Pill", sliced=True)], [
                text("lbl", 1056, 32, (80, 60), (-30, 0)),
                node("knob", rt((64, 64), (44, 0)), [img(WHITE, "Texture/UI/Badge")])]),
            node("Close", stretch(), [img(GREY, "Texture/UI/Pill", sliced=True)], [
                text("lbl", 1057, 32, (90, 60), (30, 0)),
                node("knob", rt((64, 64), (-44, 0)), [img(WHITE, "Texture/UI/Badge")])], active=False)])])


def switch_rows(top):
    """The sound, music and vibration switches, 140 apart from `top` down."""
    return [switch_row("BtnSound", top, 1006, "IconSound"),
            switch_row("BtnMusic", top - 140, 1007, "IconMusic"),
            switch_row("BtnVibrate", top - 280, 1008, "IconVibrate")]


def realtime(tree):
    """Animations and tweens of a view that shows while the game's clock stands still."""
    for c in tree.get("components", []):
        if c["type"] in ("Animator", "TweenScale", "TweenAlpha", "TweenColor"):
            c["ignoreTimeScale"] = True
    for child in tree.get("children", []):
        realtime(child)
    return tree


def language_row(y):
    """The settings' language button: it shows the language by its own name."""
    return node("BtnLanguageRow", rt((500, 130), (0, y)), [], [
        node("rowBg", stretch(), [img(CREAM_DARK, "Texture/UI/Button", sliced=True)]),
        text("lbl", 1065, 40, (240, 70), (-95, 0), INK, align="MiddleLeft", fit=24),
        node("BtnLanguage", rt((170, 92), (140, 0)), [img("FFFFFF00", ray=True), {"type": "Button"}, dict(PRESS)], [
            node("face", stretch(), [img("5B7FD4FF", "Texture/UI/Pill", sliced=True)], [
                text("lbl", CODE, 32, (160, 60))])])])


def setting():
    w, h = 580, 760
    card = panel((w, h), switch_rows(170) + [language_row(-250),
        round_button("PicClose", 96, (w / 2 - 30, h / 2 - 30), RED, RED_D, "IconClose", 44)], title=1005)
    return view("Setting", [{"type": "Setting"}, anim([pop_open("SettingOpen"), pop_close("SettingClose", 1.0)])],
                [dim(), card, close_mask("picCloseMask")])


def pause_ui():
    w, h = 600, 780
    card = panel((w, h), switch_rows(180) + [
        round_button("btnHome", 120, (-190, -265), GREY, GREY_D, "IconHome", 60),
        label_button("btnResume", (340, 120), (80, -265), GREEN, GREEN_D, 1058, "IconPlay", font=46)],
        title=1055)
    return realtime(view("PauseUI", [{"type": "PauseUI"}, anim([pop_open("PauseOpen")])], [dim(), card]))


def load_scene_ui():
    ball = node("logoBall", rt((190, 190), (0, 260)), [img(ORANGE, "Texture/UI/Badge")], [
        node("shine", rt((56, 56), (-40, 42)), [img("FFFFFF90", "Texture/UI/Badge")])])
    # The bar fills 99 units; scaled so it spans the track.
    bar = node("sliderScale", rt((99, 3), (-272, 0), pivot=(0, 0.5)), [], [
        node("picSlider", rt((0, 3), (0, 0), (0, 0.5), pivot=(0, 0.5)), [img(GOLD, "Texture/UI/Pill", sliced=True)])])
    bar["transform"] = {"scale": [5.5, 5.5, 1]}
    return view("LoadSceneUI", [{"type": "LoadSceneUI"}], backdrop() + [
        node("ring", rt((260, 260), (0, 260)), [img("FFFFFF30", "Texture/UI/Ring")]), ball,
        text("lblGame", 1047, 76, (660, 120), (0, 60)),
        text("lblTag", 1048, 34, (600, 60), (0, -20), "DDE8FFFF", bold=False),
        node("track", rt((580, 44), (0, 200), (0.5, 0)), [img("00000055", "Texture/UI/Pill", sliced=True)], [bar]),
        text("lblSlider", 1026, 32, (400, 50), (0, 130), "DDE8FFFF", amin=(0.5, 0))])


def language_select():
    """Every language of the table by its own name, two to a row; the current one ticked."""
    cell_w, cell_h, gap = 250, 96, 18
    rows = (LANGUAGES + 1) // 2
    grid_h = rows * cell_h + (rows - 1) * gap
    w, h = 600, grid_h + 190  # the title's 120 above, 30 between, 40 below
    cells = []
    for i in range(LANGUAGES):
        x = (cell_w + gap) / 2 * (-1 if i % 2 == 0 else 1) if i + 1 < LANGUAGES or i % 2 else 0  # a last one alone is centred
        y = grid_h / 2 - cell_h / 2 - (i // 2) * (cell_h + gap)
        tick = node("picCurrent", rt((44, 44), (cell_w / 2 - 10, cell_h / 2 - 8)), [img(GREEN, "Texture/UI/Badge")],
                    [icon("check", 28, (0, 0), "IconCheck")], active=False)
        cells.append(button("Language%d" % (i + 1), (cell_w, cell_h), (x, y), "5B7FD4FF", "3E58A8FF",
                            [text("lbl", CODE, 36, (cell_w - 30, cell_h - 26), (0, 4)), tick]))
    grid = node("Grid", rt((w - 40, grid_h), (0, -55)), [], cells)
    card = panel((w, h), [grid, round_button("PicClose", 96, (w / 2 - 30, h / 2 - 30), RED, RED_D, "IconClose", 44)],
                 title=1065)
    states = [pop_open("LanguageSelectOpen"), pop_close("LanguageSelectClose", 0.6)]
    return view("LanguageSelect", [{"type": "LanguageSelect"}, anim(states)], [dim(), card, close_mask("picCloseMask")])


VIEWS = {"Main": main_view, "BattleUI": battle_ui, "GameResult": game_result, "Restart": restart, "Shop": shop,
         "Box": box, "Setting": setting, "PauseUI": pause_ui, "LoadSceneUI": load_scene_ui,
         "LanguageSelect": language_select}


def write(path, obj):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    icons.write_json(path, obj, indent=1)


def main():
    parser = argparse.ArgumentParser(description="Writes the screen templates and their icon sprites.")
    parser.add_argument("--out", default=ROOT, help="the tree to write into (default: this repository)")
    parser.add_argument("--no-icons", action="store_true", help="skip redrawing the icons")
    args = parser.parse_args()
    view_dir = os.path.join(args.out, "assets", "Prefab", "UI", "View")
    for name, build in VIEWS.items():
        write(os.path.join(view_dir, name + ".json"), build())
    write(os.path.join(view_dir, "Item", "ShopGroupItem.json"), shop_group_item())
    if not args.no_icons:
        tex = os.path.join(args.out, "assets", "Texture")
        os.makedirs(os.path.join(tex, "UI"), exist_ok=True)
        for name, shape in icons.ICONS.items():
            icons.render(os.path.join(tex, "UI", name + ".png"), shape)


if __name__ == "__main__":
    main()
