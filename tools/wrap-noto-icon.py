#!/usr/bin/env python3
"""Wraps Noto Emoji icons from an Iconify JSON set into stand-alone SVG level pictures.

    npm pack @iconify-json/noto@1.2.9 && tar xzf iconify-json-noto-1.2.9.tgz
    tools/wrap-noto-icon.py package/icons.json grapes green-apple --out content/art/pictures

Each icon's body goes unchanged into an <svg> with the set's view box, so the file renders the
same as the icon does in the set; the baker reads these files. The credits table in
content/CREDITS.md names the icon of every picture.
"""
import argparse
import json
import pathlib
import sys

SVG_OPEN = ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            'width="{w}" height="{h}" viewBox="0 0 {w} {h}">')


def wrap(icon_set: dict, name: str) -> str:
    icon = icon_set["icons"][name]
    width = icon.get("width", icon_set.get("width", 16))
    height = icon.get("height", icon_set.get("height", 16))
    return SVG_OPEN.format(w=width, h=height) + icon["body"] + "</svg>\n"


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("icons_json", type=pathlib.Path, help="the set's icons.json")
    parser.add_argument("names", nargs="+", help="icon names, e.g. red-apple")
    parser.add_argument("--out", type=pathlib.Path, required=True, help="folder the <name>.svg files go to")
    args = parser.parse_args()

    icon_set = json.loads(args.icons_json.read_text(encoding="utf-8"))
    missing = [name for name in args.names if name not in icon_set.get("icons", {})]
    if missing:
        # Aliases only rename or flip other icons; a picture is always a real icon of the set.
        print(f"not icons of the set: {' '.join(missing)}", file=sys.stderr)
        return 1
    args.out.mkdir(parents=True, exist_ok=True)
    for name in args.names:
        (args.out / f"{name}.svg").write_text(wrap(icon_set, name), encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
