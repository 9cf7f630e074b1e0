"""A small XML tree whose serialisation is fixed byte for byte.

Attributes keep the order they were given in, numbers are never formatted here (callers pass
text), and the layout is two-space indentation with text elements on one line.  Blank text
between elements is dropped by every reader the engine uses, so the indentation is harmless.
"""


def _escape_text(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def _escape_attr(text):
    return _escape_text(text).replace('"', "&quot;")


class Element:
    __slots__ = ("tag", "attrs", "text", "children")

    def __init__(self, tag, attrs=None, text=None):
        self.tag = tag
        self.attrs = []
        self.text = None
        self.children = []
        for key, value in (attrs or {}).items():
            self.set(key, value)
        if text is not None:
            self.set_text(text)

    def set(self, key, value):
        if not isinstance(value, str):
            raise TypeError("attribute %s of <%s> must be text, got %r" % (key, self.tag, value))
        self.attrs.append((key, value))
        return self

    def set_text(self, text):
        if not isinstance(text, str):
            raise TypeError("text of <%s> must be text, got %r" % (self.tag, text))
        self.text = text
        return self

    def add(self, tag, attrs=None, text=None):
        """Appends a new child element and returns it."""
        child = Element(tag, attrs, text)
        self.children.append(child)
        return child

    def append(self, child):
        self.children.append(child)
        return child

    def _write(self, out, depth):
        pad = "  " * depth
        head = pad + "<" + self.tag
        for key, value in self.attrs:
            head += ' %s="%s"' % (key, _escape_attr(value))
        if self.children and self.text is not None:
            raise ValueError("<%s> holds both text and elements" % self.tag)
        if self.children:
            out.append(head + ">")
            for child in self.children:
                child._write(out, depth + 1)
            out.append(pad + "</" + self.tag + ">")
        elif self.text is not None:
            out.append(head + ">" + _escape_text(self.text) + "</" + self.tag + ">")
        else:
            out.append(head + " />")


def serialise(root):
    """The document as UTF-8 bytes, with an XML declaration and a final newline."""
    lines = ['<?xml version="1.0" encoding="utf-8"?>']
    root._write(lines, 0)
    return ("\n".join(lines) + "\n").encode("utf-8")
