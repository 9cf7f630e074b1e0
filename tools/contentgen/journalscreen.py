"""The journal screens' pictures and sounds, in gui/ (the game looks them up by file name):

bg_main.tga, bg_notes.tga, bg_diaries.tga, bg_questlog.tga   one paper page per list screen, each
                                                            its own tint so a screen tells which
                                                            one shows
note_forward.tga, note_backward.tga, note_return.tga        the page arrows (green right, amber
                                                            left) and the return button ("Back" on grey)
journal_open, journal_close, journal_page (.snt + .wav)     short GUI tones
journal_fixture_letter(_icon|_large).tga                    the fixture note's icon and large
journal_fixture_tape(_icon|_large).tga                      image, the fixture diary's too

The texts (a two-page letter, a narrated tape whose voice tags name two voice files) are in
gamedata/english.txt; the menu configuration's [Journal] section lays the screens out.
"""

from . import demolevel, tga
from .registry import TextPicture, item

FOLDER = "gui"

# Wide enough for the quest log's rows, which start at x 135 of the 800 wide screen.
PAGE_SIZE = (540, 440)
# The paper tint of each list screen's page.
PAGES = [("bg_main", (70, 60, 45)), ("bg_notes", (40, 70, 40)), ("bg_diaries", (40, 45, 80)),
         ("bg_questlog", (80, 40, 40))]
ARROW_SIZE = (65, 46)
FORWARD_COLOUR = (40, 210, 60)
BACKWARD_COLOUR = (230, 150, 30)
RETURN_COLOUR = (150, 150, 150)
RETURN_LABEL = "Back"
RETURN_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
LARGE_SIZE = (480, 440)
FIXTURES = [("journal_fixture_letter", (60, 30, 70)), ("journal_fixture_tape", (30, 60, 70))]
SOUNDS = [("journal_open", 520), ("journal_close", 390), ("journal_page", 700)]


def page(size, tint):
    """A flat page with a lighter frame two pixels wide, opaque."""
    w, h = size
    frame = tuple(min(255, c + 60) for c in tint) + (255,)
    fill = tint + (255,)
    rows = []
    for y in range(h):
        edge_y = y < 2 or y >= h - 2
        rows.append([frame if edge_y or x < 2 or x >= w - 2 else fill for x in range(w)])
    return tga.encode(w, h, rows)


def arrow(size, colour, right):
    """A solid triangle pointing right or left on transparency."""
    w, h = size
    rows = []
    for y in range(h):
        # Half the triangle's height at this column, largest at the base.
        row = []
        for x in range(w):
            t = (x + 0.5) / w if right else 1 - (x + 0.5) / w
            inside = abs(y + 0.5 - h / 2.0) <= (1 - t) * (h / 2.0 - 1)
            row.append(colour + (255,) if inside else (0, 0, 0, 0))
        rows.append(row)
    return tga.encode(w, h, rows)


def button(size, colour):
    w, h = size
    return tga.encode(w, h, [[colour + (255,)] * w for _ in range(h)])


def _sound_entity(name):
    return ('<SoundEntity>\n  <SOUNDS>\n    <Main>\n      <Sound File="%s" />\n    </Main>\n'
            '  </SOUNDS>\n  <PROPERTIES Volume="1" MinDistance="1" MaxDistance="10" Loop="false"'
            ' Stream="false" Use3D="false" Blockable="false" Priority="5" />\n</SoundEntity>\n'
            % name).encode("ascii")


@item("journal_screen")
def journal_screen():
    for name, tint in PAGES:
        yield FOLDER + "/" + name + ".tga", page(PAGE_SIZE, tint)
    yield FOLDER + "/note_forward.tga", arrow(ARROW_SIZE, FORWARD_COLOUR, True)
    yield FOLDER + "/note_backward.tga", arrow(ARROW_SIZE, BACKWARD_COLOUR, False)
    # The return button says what it does.
    yield FOLDER + "/note_return.tga", TextPicture(
        RETURN_LABEL, RETURN_FONT, 16, 80, 24, (255, 255, 255, 255), RETURN_COLOUR + (255,))
    for name, tint in FIXTURES:
        yield FOLDER + "/" + name + ".tga", button((20, 20), tint)
        yield FOLDER + "/" + name + "_icon.tga", button((20, 20), tint)
        yield FOLDER + "/" + name + "_large.tga", page(LARGE_SIZE, tint)
    for name, hz in SOUNDS:
        yield (FOLDER + "/" + name + ".wav",
               demolevel.wav_file(demolevel.tone(hz, 0.12, 0.4, decay=20.0)))
        yield FOLDER + "/" + name + ".snt", _sound_entity(name)
