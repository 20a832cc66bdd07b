"""The editor's main road: a project, a drawing from the clipboard, the trace editor
(ミルダ入力画面) on that drawing, its scale traced and typed, a room traced by clicks on the
compartment tab and named, the editor closed, the project saved; the store on disk."""
from flows import ROOM_TOOL, SCALE_TOOL, click_tool, create_project, register_drawing, tree
from tvdriver import check, read_cp932_lines

PROJECT = "Trace"
DRAWING = "Plan-1F"
ROOM = "RoomA"


def run(s):
    main = s.start()
    create_project(s, main, PROJECT)
    register_drawing(s, main, DRAWING)

    main.click_text("ミルダ入力画面")
    ed = s.wait_window("SinInpForm")
    x, y, w, h = ed.control(name="KaiNameGrid")["rect"]
    ed.click_at(x + 23 + 40, y + 17 + 8)  # drawing 1
    s.expect_message("スケールがセットされていません。", title="確認")

    # The compartment tab is closed until the drawing has its scale.
    ed.click_control(name="BunruiTx_0")
    s.expect_message("最初にスケールセットを実行してください。", title="確認")

    # Scale: a line of 200 pixels, 10000 mm long.
    ed.click_control(name="BunruiTx_2")
    click_tool(ed, SCALE_TOOL)
    ed.click_in("MainPict", 100, 100)
    ed.click_in("MainPict", 300, 100)
    px, py, _, _ = ed.control(name="MainPict")["rect"]
    ed.move_to(px + 320, py + 120)  # the line is stored on the next move
    sc = s.wait_window("Inp_ScForm")
    sc.click_control(name="InpTx")
    sc.type_text("10000")
    sc.click_text("OK")
    s.wait_closed(sc)

    # A room of 200 by 150 pixels, closed on its first point.
    ed.click_control(name="BunruiTx_0")
    click_tool(ed, ROOM_TOOL)
    for cx, cy in ((100, 150), (300, 150), (300, 300), (100, 300)):
        ed.click_in("MainPict", cx, cy)
    ed.move_to(px + 100, py + 220)
    ed.click_in("MainPict", 100, 150)
    name_form = s.wait_window("NameSetForm")
    name_form.click_control(name="InpTx_1")
    name_form.type_text(ROOM)
    name_form.click_text("登録実行")
    s.wait_closed(name_form)
    s.expect_quiet(0.5)

    s.close_window(ed)
    s.wait_closed(ed)
    store = read_cp932_lines(tree(s) / "WorkData" / "KariSave-1.txt")
    heads = [l for l in store if ",MainD," in l]
    check(any(",alive,内装,Scale,-1," in l for l in heads), "no scale record in %r" % heads)
    check(any(",alive,内装,1:%s,-1," % ROOM in l for l in heads), "no room in %r" % heads)
    i = store.index(next(l for l in store if ",Scale," in l))
    check(store[i + 3] == "ZZ01,infoD,10000", "scale length row %r" % store[i + 3])
    check(float(store[i + 2].split(",")[2]) > 0, "scale factor row %r" % store[i + 2])
    lines = [l for l in store if l.startswith("ZZ01,LineADM,1,")]
    check(len(lines) == 1 + 44, "%d line rows" % len(lines))

    s.close_window(main)
    s.expect_message("現在のデータを保存しますか？", answer="Yes")
    s.expect_message("現在作業中のデータを保存しました。")
    s.expect_exit(0)
    project = read_cp932_lines(tree(s) / "Data" / PROJECT / (PROJECT + ".qzw"))
    check(any(",alive,内装,1:%s,-1," % ROOM in l for l in project), "the project file lacks the room")
    check(any(",alive,内装,Scale,-1," in l for l in project), "the project file lacks the scale")
