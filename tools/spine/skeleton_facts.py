#!/usr/bin/env python3
"""Prints what a Spine JSON skeleton holds, read with nothing but the json module: bone and slot
names, attachments by skin and slot with their kind, constraint names, and each animation's
length (its latest key in any timeline). The skeleton tests hold the engine's reader to it.

    skeleton_facts.py FILE.json  ->  one JSON object on stdout
"""
import json
import sys


def latest_time(node):
    """The latest "time" anywhere under node; keys without one sit at 0."""
    best = 0.0
    if isinstance(node, dict):
        if isinstance(node.get("time"), (int, float)):
            best = float(node["time"])
        for value in node.values():
            best = max(best, latest_time(value))
    elif isinstance(node, list):
        for value in node:
            best = max(best, latest_time(value))
    return best


def skins_of(doc):
    skins = doc.get("skins") or []
    if isinstance(skins, dict):  # 3.7 and older: name -> slots
        return [(name, slots) for name, slots in skins.items()]
    return [(s["name"], s.get("attachments") or {}) for s in skins]


def constraint_names(doc, kind):
    """Names of the constraints of one kind: 4.2 and older list each kind under its own key,
    4.3 lists them all under "constraints", each with its "type"."""
    names = [c["name"] for c in doc.get(kind, [])]
    names += [c["name"] for c in doc.get("constraints", []) if c.get("type") == kind]
    return sorted(names)


def main(path):
    with open(path, encoding="utf-8") as f:
        doc = json.load(f)
    attachments = []
    for skin, slots in skins_of(doc):
        for slot, entries in slots.items():
            for name, att in entries.items():
                attachments.append("%s/%s/%s:%s" % (skin, slot, name, att.get("type", "region")))
    facts = {
        "version": (doc.get("skeleton") or {}).get("spine", ""),
        # The setup pose's extent as the editor measured it; 3.x files give no corner.
        "box": [(doc.get("skeleton") or {}).get(k) for k in ("x", "y", "width", "height")],
        "bones": [b["name"] for b in doc.get("bones", [])],
        "slots": [s["name"] for s in doc.get("slots", [])],
        "attachments": sorted(attachments),
        "ik": constraint_names(doc, "ik"),
        "transform": constraint_names(doc, "transform"),
        "path": constraint_names(doc, "path"),
        "physics": constraint_names(doc, "physics"),
        "slider": constraint_names(doc, "slider"),
        "events": sorted((doc.get("events") or {}).keys()),
        "animations": {name: round(latest_time(anim), 4) for name, anim in (doc.get("animations") or {}).items()},
    }
    json.dump(facts, sys.stdout, indent=1, sort_keys=True)
    sys.stdout.write("\n")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: skeleton_facts.py FILE.json")
    main(sys.argv[1])
