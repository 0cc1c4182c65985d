"""A player's computer: Windows, a screen, a CD-ROM drive and an update service, all of its own."""

import contextlib
import os
import re
import shutil
import signal
import subprocess
import tempfile
import time
from pathlib import Path, PureWindowsPath

from .build import BUILD, SAMPLE_DISC, wine_environment
from .helpers import helper, virtual_display
from .prefix import START_MENU, clone_prefix, home_in
from .waiting import PATIENCE_SECONDS, wait_until
from .window import Window

from update_service import UpdateService

REPORTS = BUILD / "reports"
REPORTED_LOG_LINES = 30
REPORTED_ENDS = 5
REDRAW_SECONDS = 10
# The picture follows the trace by a frame.
SETTLE_SECONDS = 0.2
NARROW_WIDTH, WIDE_WIDTH = 800, 1080
SYSTEM = "c:\\windows\\"


class Machine:
    """Runs inside a `with` block, which ends all its processes. What is on its disk stays in `folder`.

    Without a `display` it has a virtual one. A `gate` is a ChangeGate.
    Paths are the host's unless they are said to be Windows'."""

    def __init__(self, folder, display=None, gate=None):
        self.folder = folder
        self.gate = gate
        self.prefix = folder / "wine"
        clone_prefix(self.prefix)
        self.drive_c = self.prefix / "drive_c"
        self.home = home_in(self.prefix)
        self.user_data = self.home / "AppData/Roaming/zorvane-racing"
        self.temp = self.home / "Temp"
        self.start_menu = self.home / START_MENU
        self.environment = wine_environment() | {
            "WINEPREFIX": str(self.prefix),
            "DISPLAY": display,
            "TMPDIR": str(folder),  # for the folder with the Wine server's socket
            "ZVR_UI_TRACE": self.windows_path(folder / "trace"),
            "ZVR_UI_TRACE_POINTER": "1",
        }
        self.window = Window(folder / "trace", self.environment)
        self._started = []  # of start(): the name and the Popen

    def __enter__(self):
        with contextlib.ExitStack() as stack:
            if not self.environment["DISPLAY"]:
                self.environment["DISPLAY"] = stack.enter_context(virtual_display())
            self.service = stack.enter_context(UpdateService())
            self.environment.update(self.service.client_environment())
            self._output = stack.enter_context((self.folder / "output.log").open("wb"))
            stack.enter_context(self._wine())
            self._running = stack.pop_all()
        return self

    def __exit__(self, *_):
        self._running.close()

    def windows_path(self, path):
        if path.is_relative_to(self.drive_c):
            return str(PureWindowsPath("C:/", path.relative_to(self.drive_c)))
        return str(PureWindowsPath("Z:", path))

    def host_path(self, windows_path):
        path = PureWindowsPath(windows_path)
        drive = self.drive_c if path.drive == "C:" else self.prefix / "dosdevices" / path.drive.lower()
        return drive.joinpath(*path.parts[1:])

    def insert_disc(self):
        self.eject_disc()
        for file in SAMPLE_DISC.iterdir():
            (self.prefix / "drive_d" / file.name).symlink_to(file)

    def eject_disc(self):
        for file in (self.prefix / "drive_d").iterdir():
            file.unlink()

    def download(self, file):
        """Links `file` into the player's Downloads folder, and returns its path there."""
        link = self.home / "Downloads" / file.name
        link.unlink(missing_ok=True)
        link.symlink_to(file)
        return link

    def start(self, program, *arguments):
        """Returns the Popen of the program, given as a path or as the name of one of Wine's own."""
        if not self.programs():
            self.window.trace_file.unlink(missing_ok=True)
        name = program if isinstance(program, str) else self.windows_path(program)
        process = subprocess.Popen(["wine", name, *arguments], env=self.environment, cwd=self.home,
                                   stdin=subprocess.DEVNULL, stdout=self._output, stderr=self._output)
        self._started.append((name, process))
        return process

    def run(self, program, *arguments):
        """Returns the exit code."""
        return self.start(program, *arguments).wait(PATIENCE_SECONDS)

    def programs(self):
        """The Windows path of each running program that is not Wine's own, by the host's process id."""
        # While a program is still starting, Wine's loader stands before it in the command line.
        paths = {pid: next((word for word in words if word[1:3] == ":\\"), "")
                 for pid, words in self._processes().items()}
        return {pid: path for pid, path in paths.items() if path and not path.lower().startswith(SYSTEM)}

    def wait_until_idle(self, seconds=PATIENCE_SECONDS):
        wait_until(lambda: not self.programs(), "the programs to end", seconds)

    def kill_programs(self):
        """As a power cut would, they get no word in. Returns once every thread of theirs has ended."""
        _kill_all(self.programs)

    def screenshot(self, file):
        """Of the launcher's window, or of the whole screen while that is not shown."""
        # The trace runs a frame ahead of the picture.
        time.sleep(SETTLE_SECONDS)
        subprocess.run(["import", "-window", self.window.find() or "root", f"png:{file}"],
                       env=self.environment, check=True, timeout=PATIENCE_SECONDS)

    def report(self, folder):
        """Keeps the screen, the trace and the logs in `folder`, and returns the gist as text."""
        folder.mkdir(parents=True, exist_ok=True)
        subprocess.run(["import", "-window", "root", folder / "screen.png"], env=self.environment)
        # A program that ends without a word, such as one that crashed, is known by its exit code alone.
        ended = [f"{name} ({process.returncode})" for name, process in self._started
                 if process.poll() is not None]
        pointer = self.window.frame().pointer
        lines = [f"Running: {list(self.programs().values())}", f"Ended last: {ended[-REPORTED_ENDS:]}",
                 f"Drives (5 is CD-ROM): {self._drives()}", "Shown:", *self.window.on_screen(),
                 f"The window last saw the pointer {pointer.describe() if pointer else 'nowhere'}"]
        for file in (self.window.trace_file, self.folder / "output.log", *self.user_data.glob("logs/*.log")):
            if file.exists() and file.stat().st_size:
                text = Path(shutil.copy(file, folder)).read_text(errors="replace").splitlines()
                lines += [f"--- {file.name}", *(text[-REPORTED_LOG_LINES:] if file.suffix else text)]
        lines.append(f"--- The window still draws: {self._window_draws()}")
        return "\n".join([*lines, f"--- These files and a screenshot are in {folder}"])

    def _window_draws(self):
        """Tells a window that missed an input from one that stands still: another layout must change the trace.
        Comes last, as it changes the page."""
        window = self.window.find()
        box = window and self.window.geometry(window)
        if not box:
            return "no window"
        before = self.window.frame()
        # The narrow layout moves every control.
        width = NARROW_WIDTH if int(box["WIDTH"]) > NARROW_WIDTH else WIDE_WIDTH
        self.window.xdotool("windowsize", window, width, box["HEIGHT"], check=False)
        try:
            wait_until(lambda: self.window.frame() != before, "a frame of the other layout", REDRAW_SECONDS)
            return "yes"
        except AssertionError:
            return f"no new frame in {REDRAW_SECONDS} s"

    @contextlib.contextmanager
    def _wine(self):
        # Asking also settles where the socket will be, which a question and a start at once would race for.
        if self._server_runs():
            raise RuntimeError(f"The machine in {self.folder} is running already.")
        environment = self.environment | (self.gate.server_environment if self.gate else {})
        with helper("wineserver", "--foreground", "--persistent", env=environment, stderr=self._output,
                    pass_fds=[self.gate.server_end.fileno()] if self.gate else []):
            try:
                # A program that came before the server would start one itself, which nobody would end.
                wait_until(self._server_runs, "the Wine server")
                with self._desktop():
                    yield
            finally:
                _kill_all(self._processes)

    @contextlib.contextmanager
    def _desktop(self):
        """On Windows it is there before any program. Wine starts it from the first that opens a window, whose
        output file it then holds open, and ends it with the last."""
        with helper("wine", "cmd", "/c", "rundll32 & echo up & pause", env=self.environment, cwd=self.home,
                    stdout=subprocess.PIPE, stderr=self._output) as shell:
            if not shell.stdout.readline():
                raise RuntimeError("Wine did not start.")
            yield

    def _drives(self):
        """As Windows sees them, to tell a disc that the launcher overlooked from a drive that Wine lost."""
        table = subprocess.run(["timeout", str(PATIENCE_SECONDS), "wine", "wmic", "logicaldisk", "get",
                                "drivetype,name"], env=self.environment, capture_output=True).stdout
        return " ".join(re.findall(r"\b\w\b:?", table.replace(b"\0", b"").decode(errors="ignore")))

    def _server_runs(self):
        return subprocess.run(["wineserver", "-k0"], env=self.environment).returncode == 0

    def _processes(self):
        """The command line of everything that runs in this prefix, by process id."""
        mark = os.fsencode(f"WINEPREFIX={self.prefix}")
        found = {}
        for process in Path("/proc").glob("[0-9]*"):
            with contextlib.suppress(OSError):
                if mark in (process / "environ").read_bytes().split(b"\0"):
                    found[int(process.name)] = os.fsdecode((process / "cmdline").read_bytes()).split("\0")
        return found


def _kill_all(list_processes):
    killed = {}  # the start time of each, by process id

    def none_was_left():
        processes = list_processes()
        for pid in processes:
            killed.setdefault(pid, _start_time(pid))
            with contextlib.suppress(ProcessLookupError):
                os.kill(pid, signal.SIGKILL)
        return not processes

    wait_until(none_was_left, "killed processes to go")
    # A process drops out of the list once its main thread has ended, yet another may still be writing to the disk,
    # which a kill does not cut short (for a third of a second in a large copy). Until that one has ended, the Wine
    # server keeps the process's handles and locks, which the next start would then find taken.
    wait_until(lambda: not any(_still_runs(pid, start) for pid, start in killed.items()),
               "killed processes to end")


def _start_time(pid):
    """In clock ticks since boot; None once the process has gone."""
    with contextlib.suppress(OSError):
        return (Path("/proc") / str(pid) / "stat").read_text().rpartition(")")[2].split()[19]
    return None


def _still_runs(pid, start):
    """Whether a thread of the process that started at `start` has yet to end. A zombie has closed its files."""
    if start is None or _start_time(pid) != start:
        return False  # gone, and its number may already belong to another process
    for task in (Path("/proc") / str(pid) / "task").glob("*"):
        with contextlib.suppress(OSError):
            if (task / "stat").read_text().rpartition(")")[2].split()[0] not in ("Z", "X"):
                return True
    return False


@contextlib.contextmanager
def fresh_machine(name, **options):
    """A machine that is thrown away afterwards. An exception that leaves the block is given its report."""
    shutil.rmtree(REPORTS / name, ignore_errors=True)
    (BUILD / "tmp").mkdir(exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="machine-", dir=BUILD / "tmp") as folder, \
            Machine(Path(folder), **options) as machine:
        try:
            yield machine
        except Exception as error:
            error.add_note(machine.report(REPORTS / name))
            raise
