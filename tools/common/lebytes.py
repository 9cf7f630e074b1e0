"""Little-endian byte writing for the tools' independent cache writers.

Every value is packed as the engine's binary buffer stores it: no padding, fixed widths,
strings ended by one zero byte.
"""
import struct


class Writer:
    def __init__(self):
        self.out = bytearray()

    def i32(self, value):
        self.out += struct.pack("<i", value)

    def u32(self, value):
        self.out += struct.pack("<I", value)

    def i16(self, value):
        self.out += struct.pack("<h", value)

    def u8(self, value):
        self.out += struct.pack("<B", value)

    def boolean(self, value):
        self.u8(1 if value else 0)

    def f32(self, value):
        self.out += struct.pack("<f", value)

    def floats(self, values, count):
        if len(values) != count:
            raise ValueError("expected %d floats, got %d" % (count, len(values)))
        for value in values:
            self.f32(value)

    def matrix(self, values):
        self.floats(values, 16)

    def counted_i32s(self, values):
        """The count, then each value."""
        self.i32(len(values))
        for value in values:
            self.i32(value)

    def element_value(self, fmt, value):
        """One value of a vertex element array as its format stores it: 0 float, 1 int, 2 byte."""
        if fmt == 0:
            self.f32(value)
        elif fmt == 1:
            self.i32(value)
        elif fmt == 2:
            self.u8(value)
        else:
            raise ValueError("unknown element format %d" % fmt)

    def string(self, text):
        data = text.encode("utf-8")
        if b"\0" in data:
            raise ValueError("strings cannot hold a zero byte")
        self.out += data + b"\0"
