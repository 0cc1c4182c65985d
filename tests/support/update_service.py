"""An update service on the loopback address, which misbehaves on request.

    with UpdateService() as service:
        service.add_release("game-1.1.0.zip", notes="Faster.")
        service.publish_feed()
        subprocess.run(launcher, env={**os.environ, **service.client_environment()})

It also answers as a proxy, whatever host is asked for. So a launcher of the dev build, whose address is
fixed, can be sent to a service on any port, and any number of them can run side by side.

Run as a program, it is the far end of update_server.h.
"""

import dataclasses
import hashlib
import http.server
import json
import re
import socket
import socketserver
import ssl
import sys
import tempfile
import threading
import urllib.parse
from pathlib import Path

import signed_documents

LOOPBACK = "127.0.0.1"
# Far slower than any test waits, yet faster than what the launcher takes for a stall.
TRICKLE_BYTES = 64
TRICKLE_SECONDS = 0.02


@dataclasses.dataclass(frozen=True)
class Fault:
    """What is wrong with one answer."""

    status: int | None = None  # answer this, with a short text, in place of the file
    redirect: str | None = None  # answer 302 to this address
    etag: str | None = None  # the file's tag for this answer; "" for none; sent as Latin-1
    ignore_range: bool = False
    wrong_bytes: bool = False  # the right number of them
    endless: bool = False  # announce no length, and go on after the file's end until the client hangs up
    drop_after: int | None = None  # close the connection after this many bytes of the body
    hold: bool = False  # send a trickle, and never the last byte, until `let_go`


@dataclasses.dataclass
class Request:
    path: str  # without the leading "/"
    range: str
    if_range: str
    user_agent: str
    body_bytes: int = 0  # how many the answer was given to send


class UpdateService:
    """Serves from a thread of its own until it is closed. Port 0 takes a free one."""

    def __init__(self, port=0, https=False):
        self._files = {}
        self._faults = {}
        self._releases = {}
        self._requests = []
        self._feed_version = 0
        self._released = threading.Event()
        self._server = _Server((LOOPBACK, port), _Handler)
        self._server.service = self
        if https:
            self._server.socket = _self_signed_context().wrap_socket(self._server.socket, server_side=True)
        self._address = f"{'https' if https else 'http'}://{LOOPBACK}:{self._server.server_address[1]}/"
        threading.Thread(target=self._server.serve_forever, args=(0.02,), daemon=True).start()

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()

    def close(self):
        self.let_go()
        self._server.shutdown()
        self._server.server_close()

    def address(self):
        return self._address

    def client_environment(self):
        """The variables that send a launcher's plain HTTP here, whatever proxy this machine names."""
        return {"http_proxy": self._address, "no_proxy": "", "NO_PROXY": ""}

    def put(self, path, content):
        """Serves bytes, or a text as UTF-8, at `path` below the address. None takes the file away."""
        self._files[path] = content.encode() if isinstance(content, str) else content

    def publish_root(self, version, at_version=None, **details):
        """Signs and serves a root, and returns its text. For `details` see `signed_root`.

        `at_version` puts it at another version's address."""
        text = signed_documents.signed_root(version, **details)
        self.put(f"root/{at_version or version}.json", text)
        return text

    def add_release(self, package, **changes):
        """Serves a package archive, lists it in the feeds published from now on, and returns its path here.

        `changes` replace members of its entry, which in turn replaces an earlier one for that version."""
        release = signed_documents.release_of(package)
        self.put(release["url"], Path(package).read_bytes())
        self._releases[release["url"]] = release | changes
        return release["url"]

    def publish_feed(self, channel="stable", version=None, **details):
        """Signs and serves the channel's feed, and returns its text. For `details` see `signed_feed`.

        Without a `version` it gets the one after the last feed's."""
        self._feed_version = version or self._feed_version + 1
        releases = [entry for entry in self._releases.values() if entry["channel"] in ("stable", channel)]
        text = signed_documents.signed_feed(channel, self._feed_version, releases, **details)
        self.put(f"{channel}.json", text)
        return text

    def misbehave(self, path, faults):
        """Spoils the next answers for `path`, one for each of `faults`: dictionaries of Fault's fields."""
        self._faults[path] = [Fault(**fault) for fault in faults]
        if self._released.is_set():
            self._released = threading.Event()

    def let_go(self):
        """Lets the answers that are held run to their end."""
        self._released.set()

    def take_requests(self):
        """Those since the last call, in order, as dictionaries of Request's fields."""
        taken = self._requests[:]
        del self._requests[:len(taken)]
        return [dataclasses.asdict(request) for request in taken]

    def _next_fault(self, path):
        faults = self._faults.get(path)
        return faults.pop(0) if faults else Fault()


def built_in_port():
    """Of the address that the dev build carries."""
    presets = json.loads((Path(__file__).resolve().parents[2] / "CMakePresets.json").read_text())
    dev = next(preset for preset in presets["configurePresets"] if preset["name"] == "dev")
    return urllib.parse.urlsplit(dev["cacheVariables"]["ZVR_UPDATE_ADDRESS"]).port


def _self_signed_context():
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    with tempfile.TemporaryDirectory() as folder:
        key, certificate = f"{folder}/key.pem", f"{folder}/certificate.pem"
        signed_documents.openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out",
                                 certificate, "-subj", f"/CN={LOOPBACK}", "-addext",
                                 f"subjectAltName=IP:{LOOPBACK}")
        context.load_cert_chain(certificate, key)
    return context


# Not http.server's own, which asks the name service about its address before it starts.
class _Server(socketserver.ThreadingTCPServer):
    allow_reuse_address = True
    daemon_threads = True

    def handle_error(self, request, client_address):
        # A client that hangs up is what many tests are about.
        if not isinstance(sys.exception(), (ConnectionError, ssl.SSLError)):
            super().handle_error(request, client_address)


class _Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    disable_nagle_algorithm = True

    def log_message(self, *_):
        pass

    def do_GET(self):
        service = self.server.service
        path = urllib.parse.urlsplit(self.path).path.removeprefix("/")
        request = Request(path, *(self.headers.get(name, "") for name in ("Range", "If-Range", "User-Agent")))
        service._requests.append(request)
        fault = service._next_fault(path)
        content = service._files.get(path)
        if fault.redirect:
            self._send_head(302, {"Location": fault.redirect, "ETag": fault.etag, "Content-Length": "0"})
        elif fault.status or content is None:
            self._send_status(fault.status or 404)
        else:
            self._send_file(content, request, fault)

    def _send_head(self, status, headers):
        self.send_response(status)
        for name, value in headers.items():
            if value:
                self.send_header(name, value)
        self.end_headers()

    def _send_status(self, status):
        body = b"" if status == 204 else b"status %d" % status
        self._send_head(status, {"Content-Length": str(len(body))})
        self.wfile.write(body)

    def _send_file(self, content, request, fault):
        etag = f'"{hashlib.sha256(content).hexdigest()[:16]}"' if fault.etag is None else fault.etag
        wanted = re.fullmatch(r"bytes=(\d+)-", request.range)
        resumes = wanted and not fault.ignore_range and request.if_range in ("", etag)
        start = int(wanted[1]) if resumes else 0
        if resumes and start >= len(content):
            return self._send_status(416)

        body = bytes(byte ^ 1 for byte in content[start:]) if fault.wrong_bytes else content[start:]
        sent = body[:fault.drop_after]
        request.body_bytes = len(sent)
        self._send_head(206 if resumes else 200, {
            "ETag": etag,
            "Content-Length": None if fault.endless else str(len(body)),
            "Content-Range": f"bytes {start}-{len(content) - 1}/{len(content)}" if resumes else None,
        })
        self.wfile.write(self._trickle(sent) if fault.hold else sent)
        while fault.endless:
            self.wfile.write(b" " * 65536)
        if fault.drop_after is not None:
            self.close_connection = True

    def _trickle(self, body):
        """Returns what is left to send."""
        rest, released = memoryview(body), self.server.service._released
        while not released.wait(TRICKLE_SECONDS):
            if len(rest) > TRICKLE_BYTES:
                self.wfile.write(rest[:TRICKLE_BYTES])
                rest = rest[TRICKLE_BYTES:]
        return rest


def _obey(control_port, scheme):
    """Answers calls of the service's methods, one line of JSON each, for as long as the test holds the line.

    The connection ends with the test's process, however that ends, and this program ends with it."""
    with socket.create_connection((LOOPBACK, control_port)) as control, \
            UpdateService(https=scheme == "https") as service:
        for line in control.makefile("rb"):
            call = json.loads(line)
            try:
                answer = {"result": getattr(service, call["method"])(**call["arguments"])}
            except Exception as error:
                answer = {"error": repr(error)}
            control.sendall(json.dumps(answer).encode() + b"\n")


if __name__ == "__main__":
    _obey(int(sys.argv[1]), sys.argv[2])
