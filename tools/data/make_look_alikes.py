#!/usr/bin/python3
"""Writes resources/db/look_alikes.csv, the groups of flags that players mix
up: the reviewed groups of look_alikes_reviewed.json (by alpha-2 code) and
the groups found from the atlas pictures, scaled to one shape and compared
with a tolerance for shade (flagdata.picture_groups). Run after
make_flags.py, which writes the flags file and the atlas it reads.

    /usr/bin/python3 tools/data/make_look_alikes.py
"""

import json
import sys

import check as C
import flagdata as F


def reviewed_groups(path, id_of_code):
    """The reviewed groups as lists of ids, and one fault a code that the
    flags file lacks or a group of fewer than 2 or more than MAX_GROUP."""
    faults, groups = [], []
    with open(path, encoding="utf-8") as fh:
        data = json.load(fh)
    for n, group in enumerate(data["groups"], start=1):
        codes = group["codes"]
        if not group.get("why"):
            faults.append("reviewed group %d says no why" % n)
        if not 2 <= len(set(codes)) <= F.MAX_GROUP:
            faults.append("reviewed group %d has %d flags (2 to %d)"
                          % (n, len(set(codes)), F.MAX_GROUP))
        unknown = [c for c in codes if c not in id_of_code]
        if unknown:
            faults.append("reviewed group %d: %s not in the flags file"
                          % (n, " ".join(unknown)))
            continue
        groups.append([id_of_code[c] for c in codes])
    return faults, groups


def expected_text(sprites):
    """The faults of the reviewed list, and the file's text from it and from
    `sprites` (the atlas pictures by name), None when there are faults."""
    _, rows = F.read_flags_csv()
    id_of_code = {r[1]: int(r[0], 10) for r in rows[1:] if len(r) > 1}
    faults, reviewed = reviewed_groups(F.LOOK_ALIKES_REVIEWED, id_of_code)
    if faults:
        return faults, None
    pairs = F.look_alikes(sprites, count=None)
    pictures = [[int(name, 10) for name in g] for g in F.picture_groups(pairs)]
    return [], F.look_alikes_text(reviewed, pictures)


def main():
    with open(F.ATLAS_JSON, encoding="utf-8") as fh:
        sprites = C.sprite_images(json.load(fh))
    faults, text = expected_text(sprites)
    if faults:
        for fault in faults:
            print("look-alikes: " + fault, file=sys.stderr)
        return 1
    with open(F.LOOK_ALIKES_PATH, "w", encoding="utf-8", newline="\n") as fh:
        fh.write(text)
    print("look-alikes: %d groups (%d reviewed, %d found from the pictures)"
          % (text.count("\n"), text.count("\nreviewed,"),
             text.count("\npicture,")))
    return 0


if __name__ == "__main__":
    sys.exit(main())
