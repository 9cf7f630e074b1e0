"""Command line: PYTHONPATH=tools python3 -m contentgen --out DIR [--only NAME ...]"""

import argparse
import os
import sys

if not __package__:
    sys.exit("contentgen: run it as a module: PYTHONPATH=tools python3 -m contentgen --out DIR")

from . import ITEMS, generate, write_tree  # noqa: E402
from .registry import EncodeError, encode_streams, rasterize_fonts  # noqa: E402

# tools/contentgen/__main__.py -> the repository root
_SOURCE_ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
_DEFAULT_OUT = os.path.join(_SOURCE_ROOT, "build", "content")


def _inside_source_tree(path):
    """True for folders of the repository other than build folders (build, build-*)."""
    real = os.path.realpath(path)
    root = os.path.realpath(_SOURCE_ROOT)
    if os.path.commonpath([real, root]) != root:
        return False
    rel = os.path.relpath(real, root)
    return rel == "." or not rel.split(os.sep)[0].startswith("build")


def main(argv=None):
    parser = argparse.ArgumentParser(
        prog="contentgen",
        description="Writes the project's models, textures and materials.")
    parser.add_argument("--out", default=_DEFAULT_OUT,
                        help="output folder (default: %(default)s)")
    parser.add_argument("--only", nargs="+", action="extend", metavar="NAME",
                        help="make only these items: " + ", ".join(ITEMS))
    parser.add_argument("--oggenc", metavar="PROGRAM",
                        help="the music encoder (vyr_oggenc); without it no music is made")
    parser.add_argument("--fontgen", metavar="PROGRAM",
                        help="the font rasterizer (vyr_fontgen); without it no fonts are made")
    parser.add_argument("--quiet", action="store_true", help="print nothing on success")
    args = parser.parse_args(argv)

    if _inside_source_tree(args.out):
        print("contentgen: refusing to write into the source tree: %s" % args.out,
              file=sys.stderr)
        return 2
    try:
        files = generate(args.only)
    except LookupError as err:
        print("contentgen: %s (known: %s)" % (err.args[0], ", ".join(ITEMS)), file=sys.stderr)
        return 2
    try:
        left_out = encode_streams(files, args.oggenc)
        fonts_left_out = rasterize_fonts(files, args.fontgen)
    except EncodeError as err:
        print("contentgen: %s" % err, file=sys.stderr)
        return 1
    if left_out:
        print("contentgen: no --oggenc given, music left out: %s" % ", ".join(left_out),
              file=sys.stderr)
    if fonts_left_out:
        print("contentgen: no --fontgen given, fonts left out: %s" % ", ".join(fonts_left_out),
              file=sys.stderr)
    written = write_tree(args.out, files)
    if not args.quiet:
        print("contentgen: %d files in %s (%d written)" % (len(files), args.out, written))
    return 0


if __name__ == "__main__":
    sys.exit(main())
