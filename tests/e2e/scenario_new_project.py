"""An empty root: a new project through 新規作成 and its dialog, 上書き保存, then closing the
program, first cancelling the save question and then answering it with yes."""
from flows import KIHON_LINE, check_new_project_files, create_project, tree
from tvdriver import check

NAME = "E2E-Project"


def run(s):
    main = s.start()
    check(main.title == "Mox【ミルダ】Lite", "main window titled %r" % main.title)
    check(main.control(name="BNameGd")["text"] == "-", "a project is current on an empty root")
    check(not (tree(s) / "set" / "BukkenName.ini").exists(), "BukkenName.ini on an empty root")

    create_project(s, main, NAME)
    check_new_project_files(s, NAME)
    project_file = tree(s) / "Data" / NAME / (NAME + ".qzw")
    # Made with the ten Kihon lines only.
    check(project_file.read_bytes() == (KIHON_LINE + "\r\n").encode() * 10, "fresh project file differs")

    main.click_text("上書き保存")
    s.expect_message("現在のデータを保存します。", title="上書保存", answer="Ok")
    s.expect_message("現在作業中のデータを保存しました。", title="確認")
    expected = (KIHON_LINE + "\r\n").encode() * 10 + b"start\r\n" * 10
    check(project_file.read_bytes() == expected, "saved project file: %r" % project_file.read_bytes())

    # Cancel keeps the program open; yes saves and ends it.
    project_file.unlink()
    s.close_window(main)
    s.expect_message("現在のデータを保存しますか？", title="確認", answer="Cancel")
    s.settle(0.5)
    check(s.proc.poll() is None, "the program ended although closing was cancelled")
    check(not project_file.exists(), "cancelled close saved the project")

    s.close_window(main)
    s.expect_message("現在のデータを保存しますか？", title="確認", answer="Yes")
    s.expect_message("現在作業中のデータを保存しました。", title="確認")
    s.expect_exit(0)
    check(project_file.read_bytes() == expected, "project file after closing: %r" % project_file.read_bytes())
    check_new_project_files(s, NAME)
    # The window position was kept in the user's settings.
    settings = (s.home / ".config" / "WupApp.conf").read_text()
    check("[FormPos]" in settings and "Pos=1" in settings, "window settings: %r" % settings)
