"""Builds and signs the update service's documents, with `openssl` and none of the launcher's code.

A key is known by a name from which its seed follows, so no key here is a secret. That is why the roots are
of purpose "fixture", which only a test build accepts.

Run as a program, this prints the first root: fixture_root.json, which the dev build carries.
"""

import base64
import functools
import hashlib
import json
import subprocess
import sys
import tempfile
import zipfile
from pathlib import Path

PAST = "2020-01-01T00:00:00Z"
FAR_FUTURE = "2999-01-01T00:00:00Z"

# RFC 8410: an Ed25519 private key in DER is these bytes and the seed; a public one ends in the key itself.
PRIVATE_KEY_PREFIX = bytes.fromhex("302e020100300506032b657004220420")
KEY_BYTES = 32


def openssl(*arguments, stdin=b""):
    return subprocess.run(["openssl", *arguments], input=stdin, capture_output=True, check=True).stdout


def private_key(name):
    return PRIVATE_KEY_PREFIX + hashlib.sha256(name.encode()).digest()


@functools.cache
def public_key(name):
    der = openssl("pkey", "-inform", "DER", "-pubout", "-outform", "DER", stdin=private_key(name))
    return der[-KEY_BYTES:]


def key_id(name):
    return hashlib.sha256(public_key(name)).hexdigest()[:16]


def signature(name, message):
    # openssl signs in one go, and for that wants the message in a file whose size it can ask.
    with tempfile.NamedTemporaryFile() as file:
        file.write(message)
        file.flush()
        key = ["-keyform", "DER", "-inkey", "/dev/stdin"]
        return openssl("pkeyutl", "-sign", "-rawin", "-in", file.name, *key, stdin=private_key(name))


def base64_text(content):
    return base64.b64encode(content).decode()


def written(document):
    return json.dumps(document, indent=1, sort_keys=True, ensure_ascii=False)


def envelope(kind, document, signers):
    """The text of `document` signed by each of the named keys."""
    payload = written(document).encode()
    message = b"DSSEv1 %d %b %d %b" % (len(kind), kind.encode(), len(payload), payload)
    signatures = [{"key": key_id(name), "sig": base64_text(signature(name, message))} for name in signers]
    return written({"type": kind, "payload": base64_text(payload), "signatures": signatures}) + "\n"


def signed_root(version=1, signers=("root",), root_keys=("root",), feed_keys=("feed",), root_threshold=1,
                feed_threshold=1, purpose="fixture", expires=FAR_FUTURE):
    def role(names, threshold):
        return {"keys": [key_id(name) for name in names], "threshold": threshold}

    document = {
        "version": version,
        "purpose": purpose,
        "expires": expires,
        "keys": [public_key(name).hex() for name in sorted({*root_keys, *feed_keys}, key=key_id)],
        "roles": {"root": role(root_keys, root_threshold), "feed": role(feed_keys, feed_threshold)},
    }
    return envelope("root", document, signers)


def signed_feed(channel, version, releases, signers=("feed",), expires=FAR_FUTURE):
    document = {"format": 1, "channel": channel, "version": version, "generated": PAST, "expires": expires,
                "releases": releases}
    return envelope("feed", document, signers)


def release_of(package):
    """The feed's entry for a package archive, true to its bytes and its manifest."""
    content = Path(package).read_bytes()
    with zipfile.ZipFile(package) as archive:
        manifest = json.loads(archive.read("manifest.json"))
    release = {
        "component": manifest["component"],
        "version": manifest["version"],
        "target": manifest["target"],
        "channel": "stable",
        "url": f"releases/{manifest['component']}-{manifest['version']}.zip",
        "size": len(content),
        "sha256": hashlib.sha256(content).hexdigest(),
        "installed_size": sum(file["size"] for file in manifest["files"]),
        "min_launcher": manifest["min_launcher"],
        "date": PAST[:10],
        "notes": "",
    }
    if manifest["component"] == "game":
        lan = manifest["lan"]
        release.update(profile_schema=manifest["profile_schema"], lan_rules=lan["rules"],
                       lan_protocol=lan["protocol"])
    return release


if __name__ == "__main__":
    sys.stdout.write(signed_root())
