"""One program per data root, across real processes: a second start on the same root is
refused with a message and ends without a window; once the first has ended, a start works."""
import subprocess

from flows import tree
from tvdriver import check

APP_TITLE = "Mox【ミルダ】Lite"


def run(s):
    main = s.start()
    second = s.spawn("--root", str(s.root))
    s.expect_message("重複起動はできません。", title=APP_TITLE)
    try:
        check(second.wait(timeout=30) == 0, "the refused program ended with code %s" % second.returncode)
    except subprocess.TimeoutExpired:
        check(False, "the refused program did not end")
    s.expect_quiet(0.5)  # its main window never came up
    check(s.proc.poll() is None, "the first program ended")

    # No project: closing asks nothing.
    s.close_window(main)
    s.expect_exit(0)
    check((tree(s) / "set").is_dir(), "no tree laid under the root")

    # The lock went with the first program.
    main = s.start()
    s.close_window(main)
    s.expect_exit(0)
