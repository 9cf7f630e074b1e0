"""The list of things the generator makes, and writing them out.

An item is a named function that returns (relative path, bytes) pairs.  Items are kept in the
order they are registered, so the output never depends on dictionary or set ordering.
"""

import os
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


def rasterize_fonts(files, rasterizer):
    """Replaces every FontRaster of files by the .fnt the rasterizer makes, and adds its page.

    rasterizer is the path of vyr_fontgen, or None: then the fonts are left out and their paths
    returned, so the caller can say so. Raises EncodeError when the rasterizer fails."""
    fonts = [rel for rel, data in files.items() if isinstance(data, FontRaster)]
    if rasterizer is None:
        for rel in fonts:
            del files[rel]
        return fonts
    with tempfile.TemporaryDirectory() as tmp:
        for rel in fonts:
            font = files[rel]
            fnt_out = os.path.join(tmp, "font.fnt")
            page_out = os.path.join(tmp, font.page_name)
            cmd = [rasterizer, "--size", str(font.size), "--face", font.face, "--chars",
                   font.chars, font.ttf, fnt_out, page_out]
            try:
                proc = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                      check=False)
            except OSError as err:
                raise EncodeError("%s: cannot run the rasterizer %s: %s" % (rel, rasterizer, err))
            if proc.returncode != 0:
                raise EncodeError("%s: the rasterizer failed (exit %d): %s" % (
                    rel, proc.returncode, proc.stderr.decode("utf-8", "replace").strip()))
            with open(fnt_out, "rb") as f:
                files[rel] = f.read()
            with open(page_out, "rb") as f:
                page_rel = rel.rsplit("/", 1)[0] + "/" + font.page_name if "/" in rel \
                    else font.page_name
                files[page_rel] = f.read()
            os.remove(fnt_out)
            os.remove(page_out)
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
