"""The launcher's window: seen through its trace, worked with the mouse and the keyboard."""

import contextlib
import dataclasses
import subprocess

from .waiting import PATIENCE_SECONDS, wait_until

TITLE = r"^Zorvane Racing \(TEST BUILD\)$"
CONTROLS = ("button", "tab", "toggle-on", "toggle-off", "choice", "choice-on", "field")
# How long a window may take to draw the frame that shows where the pointer went, before it is moved there
# again.
POINTER_SECONDS = 5
# Dear ImGui lets a key change only once in a frame. A key without meaning thus keeps the next one back until
# the window has dealt with the last, however slowly it draws.
TWO_FRAMES = ("F9", "F9")
LEFT_BUTTON, WHEEL_UP, WHEEL_DOWN = "1", "4", "5"


@dataclasses.dataclass(frozen=True)
class Widget:
    kind: str
    enabled: bool
    box: tuple  # left, top, right, bottom
    text: str

    @property
    def centre(self):
        left, top, right, bottom = self.box
        return round((left + right) / 2), round((top + bottom) / 2)

    def is_called(self, label):
        """A label that ends in "*" stands for every text that begins like it."""
        return self.text.startswith(label[:-1]) if label.endswith("*") else self.text == label


@dataclasses.dataclass(frozen=True)
class Pointer:
    """As the window saw it in its frame."""
    x: float
    y: float
    window: str  # under the pointer
    control: str  # the text of the one it hovers; empty for none
    held: str  # the text of the one that is held down or edited; empty for none

    def describe(self):
        over = f'over "{self.control}"' if self.control else "over no control"
        held = f', holding "{self.held}"' if self.held else ""
        return f"at {self.x:g},{self.y:g} {over}, in the window {self.window or '(none)'}{held}"


@dataclasses.dataclass(frozen=True)
class Frame:
    page: str = ""  # empty before the first frame
    widgets: tuple = ()
    pointer: Pointer = None
    hidden: tuple = ()  # the windows whose controls the frame left out, as a window new in it is hidden

    @staticmethod
    def parse(trace):
        head, *lines = (line.split("\t") for line in trace.removesuffix("\n").split("\n"))
        widgets, hidden, pointer = [], [], None
        for line in lines:
            if line[0] == "pointer":
                _, position, window, control, held = line
                pointer = Pointer(*map(float, position.split()), window, control, held)
            elif line[0] == "hidden":
                hidden.append(line[1])
            else:
                kind, state, box, text = line
                widgets.append(Widget(kind, state == "on", tuple(map(float, box.split())), text))
        return Frame(head[1], tuple(widgets), pointer, tuple(hidden))

    @property
    def whole(self):
        """Only a whole frame tells what a page lacks."""
        return bool(self.page) and not self.hidden

    def rests_on(self, control, position):
        """Whether the window drew this frame with the pointer at `position`, on `control` where it was."""
        return (self.pointer and (self.pointer.x, self.pointer.y) == position and
                self.pointer.control == control.text and control in self.widgets)

    def shows(self, text):
        return any(text in widget.text for widget in self.widgets)

    def fact(self, label):
        """Its value, or None."""
        return next((widget.text.removeprefix(f"{label}: ") for widget in self.widgets
                     if widget.kind == "fact" and widget.is_called(f"{label}: *")), None)

    def control(self, label, kind=None):
        """The last enabled one, so that the PLAY button goes before the tab of that name; or None."""
        kinds = (kind,) if kind else CONTROLS
        return next((widget for widget in reversed(self.widgets)
                     if widget.kind in kinds and widget.enabled and widget.is_called(label)), None)


class Window:
    def __init__(self, trace_file, environment):
        self.trace_file = trace_file
        self._environment = environment

    def frame(self):
        try:
            return Frame.parse(self.trace_file.read_bytes().decode())
        except FileNotFoundError:
            return Frame()

    def wait_for(self, condition, what, seconds=PATIENCE_SECONDS):
        """Returns the first whole frame of which `condition` holds."""
        return wait_until(lambda: (frame := self.frame()).whole and condition(frame) and frame, what, seconds)

    def whole_frame(self):
        return self.wait_for(lambda frame: True, "a whole frame")

    def wait_for_page(self, *pages):
        return self.wait_for(lambda frame: frame.page in pages, f"the page {' or '.join(pages)}")

    def wait_for_text(self, text):
        return self.wait_for(lambda frame: frame.shows(text), f'the text "{text}"')

    def click(self, label, kind=None):
        """Waits until the control is there, enabled and at rest, and scrolls to it if need be."""
        wait_until(lambda: self._point_at(label, kind), f'"{label}" to click on')
        self.xdotool("click", LEFT_BUTTON)

    def click_away(self, label, kind=None):
        """Clicks a control that the click takes off the page, and waits until it has gone."""
        self.click(label, kind)
        self.wait_for(lambda frame: not frame.control(label, kind), f'"{label}" to go')

    def open_tab(self, label):
        self.click(label, "tab")
        self.wait_for(lambda frame: frame.page.startswith(label.lower()), f"the page of the tab {label}")

    def enter(self, field, text, arrived):
        """Replaces the field's text and confirms it, and returns the first frame that shows that it `arrived`.
        Beyond ASCII, the keyboard has only EXTRA_LETTERS."""
        self.click(field, "field")
        # Before the window has drawn the field as edited, the keys would reach it without their letters.
        self.wait_for(lambda frame: frame.pointer and frame.pointer.held == field, f"{field} to be edited")
        self.press("ctrl+a")
        self.xdotool("type", "--", text)
        self.press("Return")
        return self.wait_for(arrived, f"{text} to arrive in {field}")

    def press(self, *keys):
        """`keys` are X's names, such as "Down" or "alt+F4"."""
        for key in keys:
            self.xdotool("key", *TWO_FRAMES, key)

    def resize(self, width, height):
        self.xdotool("windowsize", self.wait_until_shown(), width, height)

    def find(self, title=TITLE):
        """The X id of the topmost window whose title matches, or None while there is none on the screen."""
        found = self.xdotool("search", "--onlyvisible", "--name", title, check=False).split()
        return found[-1] if found else None

    def on_screen(self):
        """Each window that is shown, as its name and box: the top-level ones from the bottom of the stack up,
        then those within them."""
        described = []
        for window in self.xdotool("search", "--onlyvisible", "--name", "", check=False).split():
            if box := self.geometry(window):
                name = self.xdotool("getwindowname", window, check=False).strip()
                described.append(f"{name!r} at {box['X']},{box['Y']} {box['WIDTH']}x{box['HEIGHT']}")
        return described

    def geometry(self, window):
        """X, Y, WIDTH and HEIGHT as texts; empty once the window has gone."""
        text = self.xdotool("getwindowgeometry", "--shell", window, check=False)
        return dict(line.split("=") for line in text.split())

    def wait_until_shown(self, title=TITLE):
        return wait_until(lambda: self.find(title), f"the window {title}")

    def point_inside(self, title=TITLE):
        """Without a window manager, keys go to the window under the pointer."""
        self.xdotool("mousemove", "--window", self.wait_until_shown(title), 2, 2)

    def xdotool(self, *arguments, check=True):
        return subprocess.run(["xdotool", *map(str, arguments)], env=self._environment, check=check,
                              capture_output=True, text=True).stdout

    def _point_at(self, label, kind):
        """True once the window has drawn a frame that shows the pointer resting on the control, where the
        frame before showed it: a click then reaches it, however long the next frame takes, unless that frame
        moves the control away or a key in it moves the keyboard focus."""
        control = self.frame().control(label, kind)
        window = control and self.find()
        box = window and self.geometry(window)
        if not box:
            return False
        height = int(box["HEIGHT"])
        x, y = control.centre
        if not 0 < y < height:
            self.xdotool("mousemove", "--window", window, x, height * 2 // 3, check=False)
            self.xdotool("click", WHEEL_UP if y <= 0 else WHEEL_DOWN)
            return False
        self.xdotool("mousemove", "--window", window, x, y, check=False)
        with contextlib.suppress(AssertionError):
            return wait_until(lambda: self.frame().rests_on(control, (x, y)), f'the pointer on "{label}"',
                              POINTER_SECONDS)
        return False
