"""A resolver of the tests' own for the indicator: a DNS server on a loopback address of its own
(dnsmasq, answering only what it is told: a test name and its two test addresses, IPv4 and
IPv6, forwards and in reverse, never asking anyone else), and a launcher that runs a program in a mount namespace of its own whose
/etc/resolv.conf, /etc/hosts and /etc/nsswitch.conf point at that server alone
(scripts/with-private-resolver.sh). Nothing leaves the machine.

The server can answer, stop answering (no server at all: the lookup fails at once) or hang (a
socket that takes every query and never answers: the lookup waits for the resolver's time-out).
Until it is told to do one of these there is no server: a program can run under the launcher
without root, and its lookups fail at once.
"""

import os
import pathlib
import random
import shutil
import signal
import socket
import subprocess
import tempfile
import threading
import time

# The address the test copy of the indicator watches: TEST-NET-1, never routed anywhere.
TEST_REFERENCE = "192.0.2.1"
TEST_REFERENCE_NAME = "reference.quorvel.test"
# The same name's IPv6 address, from the documentation range, for a reference host a user sets.
TEST_REFERENCE_IPV6 = "2001:db8::1"


def reverse_name(address):
    """The name a reverse lookup of the IPv4 `address` asks for."""
    return ".".join(reversed(address.split("."))) + ".in-addr.arpa"


def question_name(query):
    """The name a DNS query (RFC 1035: a 12-byte header, then the question's labels) asks for."""
    labels = []
    at = 12
    while query[at] != 0:
        length = query[at]
        labels.append(query[at + 1:at + 1 + length].decode("ascii"))
        at += 1 + length
    return ".".join(labels)


# The reverse lookup's question.
REVERSE_NAME = reverse_name(TEST_REFERENCE)

START_DEADLINE = 30.0

# What stands in for the system's files of the same names in /etc.
PRIVATE_FILES = ("hosts", "resolv.conf", "nsswitch.conf")
WITH_PRIVATE_RESOLVER = (pathlib.Path(__file__).resolve().parents[2] / "scripts" /
                         "with-private-resolver.sh")


def private_loopback_address():
    """A loopback address that no other test run is likely to use at the same time."""
    return f"127.{random.randint(1, 254)}.{random.randint(0, 255)}.{random.randint(1, 254)}"


class TestResolver:
    """The server's files and state; use as a context manager."""

    def __init__(self, lookup_timeout=2):
        self.address = private_loopback_address()
        self.folder = pathlib.Path(tempfile.mkdtemp(prefix="quorvel-resolver-"))
        (self.folder / "resolv.conf").write_text(
            f"nameserver {self.address}\n"
            # One try, so a hanging server hangs a lookup for `lookup_timeout` seconds.
            f"options timeout:{lookup_timeout} attempts:1\n")
        (self.folder / "hosts").write_text("127.0.0.1 localhost\n")
        (self.folder / "nsswitch.conf").write_text("hosts: files dns\n")
        self.log = self.folder / "dnsmasq.log"
        self._server = None
        self._silent = None
        self.queries = []

    def __enter__(self):
        return self

    def __exit__(self, *error):
        self.stop()
        shutil.rmtree(self.folder, ignore_errors=True)
        return False

    def launcher(self):
        """A command prefix that runs a program with this resolver as the system's."""
        return [str(WITH_PRIVATE_RESOLVER), str(self.folder)]

    def seen_by(self, pid):
        """Whether the process `pid` has this resolver's files as the system's."""
        try:
            return all((pathlib.Path(f"/proc/{pid}/root/etc") / name).read_bytes() ==
                       (self.folder / name).read_bytes() for name in PRIVATE_FILES)
        except OSError:
            return False

    def answer(self):
        """Starts a server that gives the test addresses their name and the name its
        addresses."""
        self.stop()
        with open(self.log, "ab") as log:
            self._server = subprocess.Popen(
                ["dnsmasq", "--keep-in-foreground", "--conf-file=/dev/null", "--no-resolv",
                 "--no-hosts", "--bind-interfaces", f"--listen-address={self.address}",
                 "--port=53", "--user=root", "--pid-file=", "--log-queries",
                 "--log-facility=-",
                 f"--host-record={TEST_REFERENCE_NAME},{TEST_REFERENCE},{TEST_REFERENCE_IPV6}"],
                stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT)
        self._wait_until_listening()

    def hang(self):
        """Starts a server that takes every query and never answers."""
        self.stop()
        listener = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        listener.bind((self.address, 53))
        listener.settimeout(0.2)
        self._silent = (listener, threading.Event())
        threading.Thread(target=self._swallow, args=self._silent, daemon=True).start()

    def stop(self):
        """No server any more: queries are refused at once."""
        if self._server is not None:
            self._server.send_signal(signal.SIGTERM)
            self._server.wait(timeout=START_DEADLINE)
            self._server = None
        if self._silent is not None:
            listener, stopped = self._silent
            stopped.set()
            listener.close()
            self._silent = None

    def resolves(self):
        """Whether the server gives the test address its name now, asked directly."""
        result = subprocess.run([*self.launcher(), "getent", "hosts", TEST_REFERENCE],
                                capture_output=True, text=True, timeout=START_DEADLINE)
        return TEST_REFERENCE_NAME in result.stdout

    def _wait_until_listening(self):
        deadline = time.monotonic() + START_DEADLINE
        while not self.resolves():
            if self._server.poll() is not None or time.monotonic() > deadline:
                raise AssertionError(f"dnsmasq did not come up: {self.log.read_text()}")
            time.sleep(0.1)

    def _swallow(self, listener, stopped):
        while not stopped.is_set():
            try:
                query, _ = listener.recvfrom(4096)
            except (socket.timeout, OSError):
                continue
            self.queries.append((time.monotonic(), query))
