#!/usr/bin/python3
"""Copies the licences of the flag data's sources to resources/licenses/."""

import os

import flagdata as F

SVGCF_NOTE = """Flag pictures in resources/atlas/ (all but those listed in
tools/data/flag_sources.json as taken from flag-icons) are rendered from the
SVG files of svg-country-flags %(version)s (npm package svg-country-flags,
by Hampus Nilsson), whose package declares the licence "%(license)s" (public
domain). Its README says:

  The source files were taken from Wikipedia and are not under copyright
  protection since flags are effectively in public domain (there may be
  other restrictions on how the flag can be used though).

The use of a country's flag may be restricted by that country's laws, for
example against commercial use or misuse of its coat of arms.
"""


def main():
    os.makedirs(F.LICENSE_DIR, exist_ok=True)

    def copy(src, dst, head):
        with open(src, encoding="utf-8") as f:
            text = f.read()
        with open(os.path.join(F.LICENSE_DIR, dst), "w",
                  encoding="utf-8") as f:
            f.write(head + "\n\n" + text)
    cldr = F.load_json(os.path.join(F.CLDR_CORE, "package.json"))
    copy(os.path.join(F.CLDR_CORE, "LICENSE"), "CLDR-Unicode-3.0.txt",
         "Country names, numeric codes and regions in resources/db/"
         "flags_data.csv come from\nUnicode CLDR %s (npm packages "
         "cldr-core and cldr-localenames-full),\nwith the changes listed "
         "in tools/data/name_overrides.json." % cldr["version"])
    icons_dir = os.path.join(F.NODE, "flag-icons")
    icons = F.load_json(os.path.join(icons_dir, "package.json"))
    copy(os.path.join(icons_dir, "LICENSE"), "flag-icons-MIT.txt",
         "The flag pictures of resources/atlas/ that tools/data/"
         "flag_sources.json lists as\ntaken from flag-icons are rendered "
         "from flag-icons %s (npm package flag-icons)." % icons["version"])
    svgcf = F.load_json(os.path.join(F.NODE, "svg-country-flags",
                                     "package.json"))
    with open(os.path.join(F.LICENSE_DIR, "svg-country-flags-PD.txt"), "w",
              encoding="utf-8") as f:
        f.write(SVGCF_NOTE % svgcf)


if __name__ == "__main__":
    main()
