"""Mono Ogg Vorbis from samples, through the system's libvorbisenc (the game streams its music
from Ogg Vorbis only; the build links the same libraries).

The library's state records are opaque here: each is given a buffer larger than any build of
the library needs, and only ogg_page and ogg_packet, whose layout is public and fixed, are
read."""

import ctypes
import ctypes.util

_STATE_BYTES = 1 << 16


class _Packet(ctypes.Structure):
    _fields_ = [("packet", ctypes.POINTER(ctypes.c_ubyte)), ("bytes", ctypes.c_long),
                ("b_o_s", ctypes.c_long), ("e_o_s", ctypes.c_long),
                ("granulepos", ctypes.c_int64), ("packetno", ctypes.c_int64)]


class _Page(ctypes.Structure):
    _fields_ = [("header", ctypes.POINTER(ctypes.c_ubyte)), ("header_len", ctypes.c_long),
                ("body", ctypes.POINTER(ctypes.c_ubyte)), ("body_len", ctypes.c_long)]


def _library(name):
    path = ctypes.util.find_library(name)
    if path is None:
        raise RuntimeError("lib%s is not installed: the music cannot be encoded" % name)
    return ctypes.CDLL(path)


def _state():
    return ctypes.create_string_buffer(_STATE_BYTES)


def encode(samples, rate, quality=0.2, serial=0x4a11):
    """Ogg Vorbis bytes of mono float samples (-1..1) at `rate` Hz."""
    ogg, vorbis, enc = _library("ogg"), _library("vorbis"), _library("vorbisenc")
    vorbis.vorbis_analysis_buffer.restype = ctypes.POINTER(ctypes.POINTER(ctypes.c_float))
    info, comment, dsp, block, stream = _state(), _state(), _state(), _state(), _state()
    vorbis.vorbis_info_init(info)
    if enc.vorbis_encode_init_vbr(info, ctypes.c_long(1), ctypes.c_long(rate),
                                  ctypes.c_float(quality)) != 0:
        vorbis.vorbis_info_clear(info)
        raise RuntimeError("libvorbisenc refused %d Hz at quality %s" % (rate, quality))
    out = bytearray()
    page = _Page()

    def pages(flush):
        take = ogg.ogg_stream_flush if flush else ogg.ogg_stream_pageout
        while take(stream, ctypes.byref(page)):
            out.extend(ctypes.string_at(page.header, page.header_len))
            out.extend(ctypes.string_at(page.body, page.body_len))

    vorbis.vorbis_comment_init(comment)
    ogg.ogg_stream_init(stream, ctypes.c_int(serial))
    vorbis.vorbis_analysis_init(dsp, info)
    vorbis.vorbis_block_init(dsp, block)
    headers = (_Packet * 3)()
    vorbis.vorbis_analysis_headerout(dsp, comment, ctypes.byref(headers[0]),
                                     ctypes.byref(headers[1]), ctypes.byref(headers[2]))
    # The first header alone on the stream's first page, the other two after it.
    ogg.ogg_stream_packetin(stream, ctypes.byref(headers[0]))
    pages(True)
    ogg.ogg_stream_packetin(stream, ctypes.byref(headers[1]))
    ogg.ogg_stream_packetin(stream, ctypes.byref(headers[2]))
    pages(True)

    packet = _Packet()
    chunk = 1024
    at = 0
    while True:
        count = min(chunk, len(samples) - at)
        if count > 0:
            buffer = vorbis.vorbis_analysis_buffer(dsp, ctypes.c_int(count))
            channel = buffer[0]
            for i in range(count):
                channel[i] = samples[at + i]
        vorbis.vorbis_analysis_wrote(dsp, ctypes.c_int(max(count, 0)))
        at += max(count, 0)
        while vorbis.vorbis_analysis_blockout(dsp, block) == 1:
            vorbis.vorbis_analysis(block, None)
            vorbis.vorbis_bitrate_addblock(block)
            while vorbis.vorbis_bitrate_flushpacket(dsp, ctypes.byref(packet)):
                ogg.ogg_stream_packetin(stream, ctypes.byref(packet))
                pages(False)
        if count <= 0:
            break
    pages(True)
    ogg.ogg_stream_clear(stream)
    vorbis.vorbis_block_clear(block)
    vorbis.vorbis_dsp_clear(dsp)
    vorbis.vorbis_comment_clear(comment)
    vorbis.vorbis_info_clear(info)
    return bytes(out)
