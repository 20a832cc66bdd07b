"""One program per data root, across real processes: a second start on the same root is
refused with a message naming the lock and the program that holds it, and ends without a
window; a lock left by a program on another machine refuses the start alike; once the first
has ended, a start works."""
import re
import socket
import subprocess

from flows import tree
from tvdriver import check

APP_TITLE = "Mox【ミルダ】Lite"


def refusal(lock, host, pid):
    """The refused start's message: the lock's path, then the holder's machine and process."""
    return re.compile(re.escape("重複起動はできません。\r\n%s\r\nコンピュータ名：%s　プロセス番号：%d" % (lock, host, pid)))


def expect_refused(s, second, text):
    s.expect_message(text, title=APP_TITLE)
    try:
        check(second.wait(timeout=30) == 0, "the refused program ended with code %s" % second.returncode)
    except subprocess.TimeoutExpired:
        check(False, "the refused program did not end")


def run(s):
    lock = tree(s) / "set" / "Tollvane.lock"
    main = s.start()
    second = s.spawn("--root", str(s.root))
    expect_refused(s, second, refusal(lock, socket.gethostname(), s.proc.pid))
    s.expect_quiet(0.5)  # its main window never came up
    check(s.proc.poll() is None, "the first program ended")

    # No project: closing asks nothing.
    s.close_window(main)
    s.expect_exit(0)
    check((tree(s) / "set").is_dir(), "no tree laid under the root")
    check(not lock.exists(), "the lock stayed after its program ended")

    # A program on another machine holds the tree (one on a shared folder).
    other = b"999999\ntollvane\notherhost\n"
    lock.write_bytes(other)
    second = s.spawn("--root", str(s.root))
    expect_refused(s, second, refusal(lock, "otherhost", 999999))
    check(lock.read_bytes() == other, "the other machine's lock was changed")

    # Once that lock is gone, a start works.
    lock.unlink()
    main = s.start()
    s.close_window(main)
    s.expect_exit(0)
