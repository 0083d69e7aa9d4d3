#!/usr/bin/env python3
"""Writes the item screens' templates (content/templates/ItemScreens.json and ItemSlot.json):
the trade page with the player's and the box's lists, the quick bar, the amount dialog and the
drag icon. Run from the repository root after changing the layout."""
import json
def rt(pos=None, amin=(0.5,0.5), amax=(0.5,0.5), pivot=(0.5,0.5), size=(100,100)):
    return {"component":"RectTransform","anchorMin":list(amin),"anchorMax":list(amax),"pivot":list(pivot),"sizeDelta":list(size)}
def obj(name, comps, children=None, pos=None, active=None):
    o={"name":name}
    if pos is not None: o["position"]=[pos[0],pos[1],0]
    if active is not None: o["active"]=active
    o["components"]=comps
    if children: o["children"]=children
    return o
def text(name, t, size, pos=(0,0), fs=16, align="MiddleCenter", color=(1,1,1,1), amin=(0.5,0.5), amax=(0.5,0.5), pivot=(0.5,0.5), active=None):
    return obj(name,[rt(amin=amin,amax=amax,pivot=pivot,size=size),{"component":"Text","text":t,"fontSize":fs,"alignment":align,"color":list(color),"supportRichText":False}],pos=pos,active=active)
def button(name, label, size, pos, call, target):
    return obj(name,[rt(size=size),{"component":"Image","color":[0.85,0.45,0.15,1]},{"component":"Button"},{"component":"ButtonCall","Call":call,"Target":{"object":target}}],[text("Label",label,size,fs=20)],pos=pos)

# slot template
slot={"format":1,"components":[rt(amin=(0,1),amax=(0,1),pivot=(0,1),size=(80,80)),
  {"component":"Image","color":[0.25,0.28,0.33,0.95]},
  {"component":"GUIItemCollector","Icon":{"object":"Icon"},"Num":{"object":"Num"},"UpdateEnabled":True},
  {"component":"DragItem"},{"component":"DropSwapItem"}],
 "children":[obj("Icon",[rt(size=(64,64)),{"component":"Image","color":[1,1,1,1],"raycastTarget":False}]),
   text("Num","",(70,22),pos=(0,-26),fs=16,align="MiddleRight",color=(1,0.9,0.5,1))]}
json.dump(slot,open("content/templates/ItemSlot.json","w"),indent=1)

def listpanel(name, pos, loader, typ, title, page="InventoryTrade"):
    return obj(name,[rt(size=(424,430)),{"component":"Image","color":[0.12,0.14,0.17,0.95]},
        {"component":loader,"Canvas":{"object":page+"/"+name+"/Grid"},"Item":{"template":"ItemSlot"},"Size":5,"Spacing":3,"Type":typ},
        {"component":"DropStockArea","loader":{"object":page+"/"+name},"Type":typ}],
        [text("Title",title,(400,30),pos=(0,-4),fs=20,amin=(0.5,1),amax=(0.5,1),pivot=(0.5,1)),
         obj("Grid",[rt(amin=(0,1),amax=(0,1),pivot=(0,1),size=(424,86))],pos=(0,-36))],pos=pos)

bar=[]
shorts=[{"object":"QuickBar/Slot%d"%i} for i in range(5)]
for i in range(5):
    bar.append(obj("Slot%d"%i,[rt(size=(70,70)),{"component":"Image","color":[0.2,0.22,0.26,0.9]},
      {"component":"GUIItemCollector","Icon":{"object":"QuickBar/Slot%d/Icon"%i},"Num":{"object":"QuickBar/Slot%d/Num"%i},"UpdateEnabled":False},
      {"component":"DragShortcut"},
      {"component":"DropShortcut","ShortcutIndex":i,"Key":"Alpha%d"%(i+1),"Short":shorts,
       "raw":[{"object":"QuickBar/Slot%d/Active"%k} for k in range(5)],"activeraw":{"object":"QuickBar/Slot%d/Active"%i},
       "first":i==0,"inventory":{"object":"Inventory"},"inventoryTrade":{"object":"InventoryTrade"},"CraftTrade":{"object":"Craft"}},
      {"component":"DropSwapShortcut"},{"component":"Button"},{"component":"ButtonCall","Call":"UseItem"}],
      [obj("Active",[rt(size=(70,6)),{"component":"Image","color":[1,0.75,0.2,1],"raycastTarget":False}],pos=(0,-38),active=False),
       obj("Icon",[rt(size=(56,56)),{"component":"Image","color":[1,1,1,1],"raycastTarget":False}]),
       text("Key",str(i+1),(20,20),pos=(-26,24),fs=14,color=(0.8,0.8,0.8,1)),
       text("Num","",(64,20),pos=(0,-24),fs=15,align="MiddleRight",color=(1,0.9,0.5,1))],
      pos=(-152+76*i,0)))

def page(name, children, color=(0,0,0,0.35)):
    return obj(name,[rt(amin=(0,0),amax=(1,1),size=(0,0)),{"component":"Image","color":list(color),"raycastTarget":False},{"component":"PanelInstance"}],children,active=False)

screens={"format":1,"components":[{"component":"Canvas","sortingOrder":30},rt(amin=(0,0),amax=(1,1),size=(0,0)),
  {"component":"PanelsManager","Pages":[{"object":"Inventory"},{"object":"InventoryTrade"},{"object":"InventoryStock"},{"object":"Craft"}]},
  {"component":"TradeScreenLink","SecondItemLoader":{"object":"InventoryTrade/Stock"},"Page":"InventoryTrade"},
  {"component":"ShortManager","Short":shorts}],
 "children":[
  page("Inventory",[listpanel("Inventory",(0,40),"GUIPlayerItemLoader","Inventory","INVENTORY","Inventory")]),
  page("InventoryTrade",[listpanel("Inventory",(-230,40),"GUIPlayerItemLoader","Inventory","INVENTORY"),
                         listpanel("Stock",(230,40),"GUIIStockItemLoader","Stock","BOX")]),
  page("InventoryStock",[]),
  page("Craft",[]),
  obj("QuickBar",[rt(amin=(0.5,0),amax=(0.5,0),pivot=(0.5,0),size=(380,76))],bar,pos=(170,12)),
  obj("TradeDialog",[rt(size=(320,170)),{"component":"Image","color":[0.1,0.1,0.12,0.97]},{"component":"TooltipTrade","enabled":False,"Number":{"object":"TradeDialog/Number"}}],
     [text("Title","HOW MANY?",(300,30),pos=(0,55),fs=20),
      obj("Number",[rt(size=(200,40)),{"component":"Image","color":[0.25,0.27,0.3,1]},{"component":"InputField","text":"","characterLimit":12,"contentType":"Standard","textComponent":{"object":"TradeDialog/Number/Text"}}],
          [text("Text","",(190,36),fs=22)],pos=(0,5)),
      button("Ok","OK",(130,44),(-75,-55),"Ok","TradeDialog"),
      button("Cancel","CANCEL",(130,44),(75,-55),"Cancel","TradeDialog")],active=False),
  obj("ImageDrag",[rt(size=(80,80)),{"component":"Image","color":[1,1,1,0.8],"raycastTarget":False},{"component":"DragIconHanddle"}],active=False)
 ]}
json.dump(screens,open("content/templates/ItemScreens.json","w"),indent=1)
