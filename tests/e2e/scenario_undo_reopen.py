"""Undo and reopen: two rooms traced, the second taken back by the undo label
(入力・処理を元に戻す), the editor closed and opened again: only the first room is in the
store on disk and in the editor, and a second undo there has nothing to take back."""
from flows import (create_project, open_editor_on_drawing, register_drawing, room_names, set_scale,
                   trace_room, tree)
from tvdriver import check

PROJECT = "Undo"
FIRST = [(100, 150), (300, 150), (300, 300), (100, 300)]
SECOND = [(400, 150), (550, 150), (550, 300), (400, 300)]


def run(s):
    main = s.start()
    create_project(s, main, PROJECT)
    register_drawing(s, main, "Plan-1F")

    ed = open_editor_on_drawing(s, main)
    set_scale(s, ed)
    trace_room(s, ed, FIRST, "RoomA")
    trace_room(s, ed, SECOND, "RoomB")
    s.expect_quiet(0.5)

    ed.click_control(name="CmdGd_1")  # 入力・処理を元に戻す
    s.expect_quiet(0.5)
    s.close_window(ed)
    s.wait_closed(ed)
    names = room_names(s)
    check(names == ["RoomA"], "after the undo the store holds the rooms %r" % names)

    # Opened again: the store read back holds the first room only; the undo list of the
    # last opening is gone with it.
    ed = open_editor_on_drawing(s, main, first_time=False)
    ed.click_control(name="CmdGd_1")
    s.expect_message("処理できません。\r\n(図面・部位を切り替えた場合はアンドゥはリセットされます。)", title="確認")
    s.close_window(ed)
    s.wait_closed(ed)
    names = room_names(s)
    check(names == ["RoomA"], "after reopening the store holds the rooms %r" % names)

    s.close_window(main)
    s.expect_message("現在のデータを保存しますか？", answer="Yes")
    s.expect_message("現在作業中のデータを保存しました。")
    s.expect_exit(0)
    text = (tree(s) / "Data" / PROJECT / (PROJECT + ".qzw")).read_bytes().decode("cp932")
    check("1:RoomA" in text and "RoomB" not in text, "the project file's rooms are wrong")
