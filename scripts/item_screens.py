#!/usr/bin/env python3
"""Fills the display's item pages (content/templates/HudDisplay.json) with the item screens:
the player's and the box's slot lists, the drag icon and the quick bar (the amount dialog is the
tooltips' own, in content/templates/Tooltips.json); and
writes the slot template (content/templates/ItemSlot.json). Run from the repository root after
changing the layout; running it again gives the same files."""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "templates")
MINE = {"GUIPlayerItemLoader", "GUIIStockItemLoader", "DropStockArea", "DragIconHanddle", "TradeScreenLink",
        "ShortManager"}
MY_CHILDREN = {"Grid", "QuickBar", "TradeDialog"}


def rt(amin=(0.5, 0.5), amax=(0.5, 0.5), pivot=(0.5, 0.5), size=(100, 100)):
    return {"component": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot),
            "sizeDelta": list(size)}


def obj(name, comps, children=None, pos=None, active=None):
    o = {"name": name}
    if pos is not None:
        o["position"] = [pos[0], pos[1], 0]
    if active is not None:
        o["active"] = active
    o["components"] = comps
    if children:
        o["children"] = children
    return o


def text(name, t, size, pos=(0, 0), fs=16, align="MiddleCenter", color=(1, 1, 1, 1)):
    return obj(name, [rt(size=size), {"component": "Text", "text": t, "fontSize": fs, "alignment": align,
                                      "color": list(color), "supportRichText": False}], pos=pos)


def button(name, label, size, pos, call, target):
    return obj(name, [rt(size=size), {"component": "Image", "color": [0.85, 0.45, 0.15, 1]}, {"component": "Button"},
                      {"component": "ButtonCall", "Call": call, "Target": {"object": target}}],
               [text("Label", label, size, fs=20)], pos=pos)


def slot_template():
    return {"format": 1, "components": [
        rt(amin=(0, 1), amax=(0, 1), pivot=(0, 1), size=(80, 80)),
        {"component": "Image", "color": [0.25, 0.28, 0.33, 0.95]},
        {"component": "GUIItemCollector", "Icon": {"object": "Icon"}, "Num": {"object": "Num"}, "UpdateEnabled": True},
        {"component": "DragItem"}, {"component": "DropSwapItem"}, {"component": "TooltipTrigger"}],
        "children": [obj("Icon", [rt(size=(64, 64)), {"component": "Image", "color": [1, 1, 1, 1], "raycastTarget": False}]),
                     text("Num", "", (70, 22), pos=(0, -26), fs=16, align="MiddleRight", color=(1, 0.9, 0.5, 1))]}


def child(o, path):
    for name in path.split("/"):
        o = next(c for c in o.get("children", []) if c.get("name") == name)
    return o


def fill_list(hud, path, loader, kind):
    """A list panel of the display: its loader, its background drop area and the grid."""
    panel = child(hud, path)
    panel["components"] = [c for c in panel["components"] if c["component"] not in MINE]
    panel["children"] = [c for c in panel.get("children", []) if c.get("name") not in MY_CHILDREN]
    panel["components"] += [
        {"component": loader, "Canvas": {"object": path + "/Grid"}, "Item": {"template": "ItemSlot"}, "Size": 4,
         "Spacing": 3, "Type": kind},
        {"component": "DropStockArea", "loader": {"object": path}, "Type": kind}]
    panel["children"].append(obj("Grid", [rt(amin=(0, 1), amax=(0, 1), pivot=(0, 1), size=(420, 83))]))


def quick_bar():
    shorts = [{"object": "QuickBar/Slot%d" % i} for i in range(5)]
    slots = []
    for i in range(5):
        here = "QuickBar/Slot%d" % i
        slots.append(obj("Slot%d" % i, [
            rt(size=(50, 50)), {"component": "Image", "color": [0.2, 0.22, 0.26, 0.9]},
            {"component": "GUIItemCollector", "Icon": {"object": here + "/Icon"}, "Num": {"object": here + "/Num"},
             "UpdateEnabled": False},
            {"component": "DragShortcut"},
            {"component": "DropShortcut", "ShortcutIndex": i, "Key": "Alpha%d" % (i + 1), "Short": shorts,
             "raw": [{"object": "QuickBar/Slot%d/Active" % k} for k in range(5)], "activeraw": {"object": here + "/Active"},
             "first": i == 0, "inventory": {"object": "Inventory"}, "inventoryTrade": {"object": "InventoryTrade"},
             "CraftTrade": {"object": "CraftTrade"}, "FoodTrade": {"object": "FoodTrade"}, "GenTrade": {"object": "GenTrade"}},
            {"component": "DropSwapShortcut"}, {"component": "Button"}, {"component": "ButtonCall", "Call": "UseItem"}],
            [obj("Active", [rt(size=(50, 5)), {"component": "Image", "color": [1, 0.75, 0.2, 1], "raycastTarget": False}],
                 pos=(0, -28), active=False),
             obj("Icon", [rt(size=(40, 40)), {"component": "Image", "color": [1, 1, 1, 1], "raycastTarget": False}]),
             text("Key", str(i + 1), (16, 16), pos=(-18, 18), fs=12, color=(0.8, 0.8, 0.8, 1)),
             text("Num", "", (46, 16), pos=(0, -17), fs=13, align="MiddleRight", color=(1, 0.9, 0.5, 1))],
            pos=(-108 + 54 * i, 0)))
    # In the bottom row, between the need bars and the touch buttons, below the pages.
    return obj("QuickBar", [rt(amin=(0.5, 0), amax=(0.5, 0), pivot=(0.5, 0), size=(270, 56))], slots, pos=(55, 10)), shorts


def compact(value):
    return json.dumps(value, ensure_ascii=False)


def write_object(o, indent, out):
    """The display file's own layout: an object's keys on lines, a component per line."""
    pad = " " * indent
    lines = []
    for key, value in o.items():
        if key == "components":
            body = (",\n").join(pad + "    " + compact(c) for c in value)
            lines.append('%s  "components": [\n%s\n%s  ]' % (pad, body, pad))
        elif key == "children":
            parts = []
            for c in value:
                parts.append(write_object(c, indent + 4, None))
            lines.append('%s  "children": [\n%s\n%s  ]' % (pad, ",\n".join(parts), pad))
        else:
            lines.append('%s  %s: %s' % (pad, compact(key), compact(value)))
    text = pad + "{\n" + ",\n".join(lines) + "\n" + pad + "}"
    if out:
        out.write(text + "\n")
    return text


def main():
    with open(os.path.join(ROOT, "ItemSlot.json"), "w") as out:
        json.dump(slot_template(), out, indent=1)
        out.write("\n")
    path = os.path.join(ROOT, "HudDisplay.json")
    with open(path) as source:
        hud = json.load(source)
    hud["components"] = [c for c in hud["components"] if c["component"] not in MINE]
    hud["children"] = [c for c in hud["children"] if c.get("name") not in MY_CHILDREN]
    fill_list(hud, "Inventory/Panel/PlayerItems", "GUIPlayerItemLoader", "Inventory")
    fill_list(hud, "InventoryTrade/Panel/PlayerItems", "GUIPlayerItemLoader", "Inventory")
    fill_list(hud, "InventoryTrade/Panel/SecondItems", "GUIIStockItemLoader", "Stock")
    fill_list(hud, "InventoryStock/Panel/PlayerItems", "GUIPlayerItemLoader", "Inventory")
    fill_list(hud, "InventoryStock/Panel/StockItems", "GUIIStockItemLoader", "Stock")
    icon = child(hud, "DragIcon")
    icon["components"] = [c for c in icon["components"] if c["component"] not in MINE] + [{"component": "DragIconHanddle"}]
    bar, shorts = quick_bar()
    # Last among the pages' siblings but before the drag icon, which draws on top of all.
    at = next(i for i, c in enumerate(hud["children"]) if c.get("name") == "DragIcon")
    hud["children"][at:at] = [bar]
    hud["components"] += [{"component": "ShortManager", "Short": shorts}]
    with open(path, "w") as out:
        write_object(hud, 0, out)


if __name__ == "__main__":
    main()
