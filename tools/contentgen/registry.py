"""The list of things the generator makes, and writing them out.

An item is a named function that returns (relative path, bytes) pairs.  Items are kept in the
order they are registered, so the output never depends on dictionary or set ordering.
"""

import os
import struct
import subprocess
import tempfile

ITEMS = {}


class PcmStream:
    """A file that is written as an Ogg Vorbis stream: its PCM (a 16-bit wave file) and the
    stream's serial number. The encoder is a separate program (see encode_streams)."""

    def __init__(self, wav, serial):
        self.wav = wav
        self.serial = serial

    def __eq__(self, other):
        return isinstance(other, PcmStream) and (self.wav, self.serial) == (other.wav,
                                                                             other.serial)


class EncodeError(Exception):
    pass


def encode_streams(files, encoder):
    """Replaces every PcmStream of files by the bytes the encoder makes of it.

    encoder is the path of vyr_oggenc, or None: then the streams are left out and their paths
    returned, so the caller can say so. Raises EncodeError when the encoder fails."""
    streams = [rel for rel, data in files.items() if isinstance(data, PcmStream)]
    if encoder is None:
        for rel in streams:
            del files[rel]
        return streams
    for rel in streams:
        stream = files[rel]
        try:
            proc = subprocess.run([encoder, "--serial", str(stream.serial), "-", "-"],
                                  input=stream.wav, stdout=subprocess.PIPE,
                                  stderr=subprocess.PIPE, check=False)
        except OSError as err:
            raise EncodeError("%s: cannot run the encoder %s: %s" % (rel, encoder, err))
        if proc.returncode != 0 or not proc.stdout.startswith(b"OggS"):
            raise EncodeError("%s: the encoder failed (exit %d): %s" % (
                rel, proc.returncode, proc.stderr.decode("utf-8", "replace").strip()))
        files[rel] = proc.stdout
    return []


class FontRaster:
    """A bitmap font (.fnt) made from a scalable font by the rasterizer (see rasterize_fonts):
    its page goes next to it under page_name."""

    def __init__(self, ttf, size, face, chars, page_name):
        self.ttf = ttf
        self.size = size
        self.face = face
        self.chars = chars
        self.page_name = page_name

    def _key(self):
        return (self.ttf, self.size, self.face, self.chars, self.page_name)

    def __eq__(self, other):
        return isinstance(other, FontRaster) and self._key() == other._key()


class TextPicture:
    """A picture (TGA) of a line of text in a scalable font, drawn by the rasterizer's glyphs
    in ink over a ground colour (RGBA tuples), centred."""

    def __init__(self, text, ttf, size, width, height, ink, ground):
        self.text = text
        self.ttf = ttf
        self.size = size
        self.width = width
        self.height = height
        self.ink = ink
        self.ground = ground

    def _key(self):
        return (self.text, self.ttf, self.size, self.width, self.height, self.ink, self.ground)

    def __eq__(self, other):
        return isinstance(other, TextPicture) and self._key() == other._key()


def _run_rasterizer(rasterizer, rel, ttf, size, face, chars, fnt_out, page_out):
    cmd = [rasterizer, "--size", str(size), "--face", face, "--chars", chars, ttf, fnt_out,
           page_out]
    try:
        proc = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=False)
    except OSError as err:
        raise EncodeError("%s: cannot run the rasterizer %s: %s" % (rel, rasterizer, err))
    if proc.returncode != 0:
        raise EncodeError("%s: the rasterizer failed (exit %d): %s" % (
            rel, proc.returncode, proc.stderr.decode("utf-8", "replace").strip()))
    with open(fnt_out, "rb") as f:
        fnt = f.read()
    with open(page_out, "rb") as f:
        page = f.read()
    os.remove(fnt_out)
    os.remove(page_out)
    return fnt, page


def _draw_text(picture, fnt, page):
    """The picture's pixels from the glyphs of fnt on page (a TGA as the rasterizer writes it)."""
    from xml.etree import ElementTree as ET
    from . import tga
    font = ET.fromstring(fnt)
    page_w, page_h = struct.unpack("<HH", page[12:16])
    common = font.find("common")
    line_height, base = int(common.get("lineHeight")), int(common.get("base"))
    chars = {int(c.get("id")): {k: int(v) for k, v in c.attrib.items()}
             for c in font.find("chars")}
    coverage = [[0] * picture.width for _ in range(picture.height)]
    text_w = sum(chars[ord(c)]["xadvance"] for c in picture.text)
    pen_x = (picture.width - text_w) // 2
    top = (picture.height - line_height) // 2 + (line_height - base) // 2
    for c in picture.text:
        g = chars[ord(c)]
        for y in range(g["height"]):
            for x in range(g["width"]):
                px, py = pen_x + g["xoffset"] + x, top + g["yoffset"] + y
                if 0 <= px < picture.width and 0 <= py < picture.height:
                    src = 18 + ((page_h - 1 - (g["y"] + y)) * page_w + g["x"] + x) * 4 + 3
                    coverage[py][px] = max(coverage[py][px], page[src])
        pen_x += g["xadvance"]
    rows = []
    for line in coverage:
        rows.append([tuple((i * a + g * (255 - a) + 127) // 255
                           for i, g in zip(picture.ink, picture.ground)) for a in line])
    return tga.encode(picture.width, picture.height, rows)


def rasterize_fonts(files, rasterizer):
    """Replaces every FontRaster of files by the .fnt the rasterizer makes, and adds its page.

    rasterizer is the path of vyr_fontgen, or None: then the fonts are left out and their paths
    returned, so the caller can say so. Raises EncodeError when the rasterizer fails."""
    fonts = [rel for rel, data in files.items() if isinstance(data, (FontRaster, TextPicture))]
    if rasterizer is None:
        for rel in fonts:
            del files[rel]
        return fonts
    with tempfile.TemporaryDirectory() as tmp:
        fnt_out = os.path.join(tmp, "font.fnt")
        for rel in fonts:
            item = files[rel]
            if isinstance(item, TextPicture):
                chars = ",".join(str(ord(c)) for c in sorted(set(item.text)))
                fnt, page = _run_rasterizer(rasterizer, rel, item.ttf, item.size, "Text", chars,
                                            fnt_out, os.path.join(tmp, "text.tga"))
                files[rel] = _draw_text(item, fnt, page)
                continue
            fnt, page = _run_rasterizer(rasterizer, rel, item.ttf, item.size, item.face,
                                        item.chars, fnt_out, os.path.join(tmp, item.page_name))
            files[rel] = fnt
            folder = rel.rsplit("/", 1)[0] + "/" if "/" in rel else ""
            files[folder + item.page_name] = page
    return []


def item(name):
    def register(fn):
        if name in ITEMS:
            raise ValueError("item %s registered twice" % name)
        ITEMS[name] = fn
        return fn
    return register


def generate(names=None):
    """Builds the files of the named items (all when names is None): {relative path: bytes}."""
    if names is None:
        names = list(ITEMS)
    unknown = [n for n in names if n not in ITEMS]
    if unknown:
        raise LookupError("unknown item(s): %s" % ", ".join(unknown))
    files = {}
    for name in dict.fromkeys(names):
        for rel, data in ITEMS[name]():
            rel = rel.replace("\\", "/")
            if rel in files and files[rel] != data:
                raise ValueError("%s is made twice with different contents" % rel)
            files[rel] = data
    return files


def write_tree(out_dir, files):
    """Writes the files below out_dir; returns how many were (re)written.

    A file whose bytes are already on disk is left alone, so its modification time stays and
    the engine's caches built from it (".msh", ".anm", ".dae_cache") stay valid.
    """
    written = 0
    for rel, data in files.items():
        path = os.path.join(out_dir, *rel.split("/"))
        try:
            with open(path, "rb") as f:
                if f.read() == data:
                    continue
        except FileNotFoundError:
            pass
        os.makedirs(os.path.dirname(path), exist_ok=True)
        tmp = path + ".tmp"
        with open(tmp, "wb") as f:
            f.write(data)
        os.replace(tmp, path)
        written += 1
    return written
