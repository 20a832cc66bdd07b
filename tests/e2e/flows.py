"""Steps several scenarios share."""
import datetime

from tvdriver import check, read_cp932_lines

NEW_PROJECT_BUTTON = "新規作成"
KIHON_LINE = "Kihon,*,,,,,"
# The work files of a project, beside its ten "Kihon" lines in set/KihonInfo.ini.
WORK_FILES = [("WorkData", "ZumenName.ini")] + [("WorkData", "KariSave-%d.txt" % i) for i in range(1, 6)] + [
    ("List", "KoumokuData.ini"), ("List", "TuikaTani.ini"), ("List", "TateguSize.ini"), ("List", "TuikaKousyu.ini")]


def tree(s):
    return s.root / "Tollvane"


def create_project(s, main, name, save_question=False):
    """新規作成 → the new-project dialog → name → 作成実行; the project is current afterwards."""
    main.click_text(NEW_PROJECT_BUTTON)
    if save_question:
        s.expect_message("現在のデータを保存しますか？", title="確認", answer="No")
    dialog = s.wait_window("NewFordaForm")
    check(dialog.title == "新規物件作成", "new-project dialog titled %r" % dialog.title)
    dialog.type_text(name)
    dialog.click_text("作成実行")
    s.expect_message("入力を開始できます。", title="確認")
    closed = s.wait_closed(dialog)
    check(closed.get("result") == 1, "the new-project dialog was not accepted")
    return dialog


def check_new_project_files(s, name):
    """The folder, info.ini and main file of a project just made, and its fresh work files."""
    folder = tree(s) / "Data" / name
    check(folder.is_dir(), "no project folder %s" % folder)
    info = read_cp932_lines(folder / "info.ini")
    check(len(info) == 1 and datetime.datetime.strptime(info[0], "%Y/%m/%d"), "info.ini holds %r" % info)
    check(read_cp932_lines(tree(s) / "set" / "KihonInfo.ini") == [KIHON_LINE] * 10, "KihonInfo.ini not fresh")
    for folder_name, file_name in WORK_FILES:
        lines = read_cp932_lines(tree(s) / folder_name / file_name)
        check(lines == ["start"], "%s/%s holds %r" % (folder_name, file_name, lines))
    current = read_cp932_lines(tree(s) / "set" / "BukkenName.ini")
    check(len(current) == 2 and current[0] == name, "BukkenName.ini holds %r" % current)
    check(current[1] == str(folder / (name + ".qzw")), "BukkenName.ini names %r" % current[1])
