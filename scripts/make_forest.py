#!/usr/bin/env python3
"""Plants the forest of "zombieland": the hand-placed trees stay, and this script adds the rest
round the edge of the play area (run from the repository root; the output is deterministic).

Only the lines of the terrain's "trees" list are rewritten, so the rest of the scene file keeps
its layout."""
import json
import os
import random

SCENE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "scenes", "zombieland.json")
TOTAL = 300          # trees on the terrain
KEEP_CLEAR = 32.0    # metres round the middle (spawns, hut, range) left open
HAND_PLACED = 61     # the first trees of the list, placed by hand


def tree_line(tree):
    x, y, z = tree["position"]
    return ('          {"position": [%s, %s, %s], "widthScale": %s, "heightScale": %s, "rotation": %s, '
            '"prototypeIndex": 0}' % (x, y, z, tree["widthScale"], tree["heightScale"], tree["rotation"]))


def main():
    with open(SCENE) as f:
        text = f.read()
    scene = json.loads(text)
    terrain_object = next(o for o in scene["objects"] if o.get("name") == "Terrain")
    terrain = next(c for c in terrain_object["components"] if c["component"] == "Terrain")
    size = terrain["size"]
    base = terrain_object["position"]
    trees = terrain["trees"][:HAND_PLACED]
    rng = random.Random(19)
    while len(trees) < TOTAL:
        nx, nz = round(rng.uniform(0.03, 0.97), 4), round(rng.uniform(0.03, 0.97), 4)
        wx, wz = base[0] + nx * size[0], base[2] + nz * size[2]
        if abs(wx) < KEEP_CLEAR and abs(wz) < KEEP_CLEAR:
            continue
        trees.append({"position": [nx, 0, nz], "widthScale": round(rng.uniform(0.8, 1.3), 2),
                      "heightScale": round(rng.uniform(0.8, 1.4), 2), "rotation": round(rng.uniform(0, 6.28), 2)})
    lines = text.split("\n")
    start = next(i for i, line in enumerate(lines) if line.strip() == '"trees": [')
    end = next(i for i in range(start + 1, len(lines)) if lines[i].strip().startswith("]"))
    body = [tree_line(t) + ("," if i + 1 < len(trees) else "") for i, t in enumerate(trees)]
    lines[start + 1:end] = body
    with open(SCENE, "w") as f:
        f.write("\n".join(lines))


if __name__ == "__main__":
    main()
