"""The trace editor's labels that open other windows: the quantity list (全体数量表示), the
item-set editor (積算項目登録・修正) and the fitting sizes (追加登録), each opened from the
editor, left by its own label, and the editor still there and answering afterwards."""
from flows import create_project
from scenario_trace_room import PANEL, SCALE_TOOL, click_tool, register_drawing
from tvdriver import twips


def click_twips(ed, left, top, dx=10, dy=6):
    ed.click_at(twips(left) + dx, twips(top) + dy)


def set_scale(s, ed):
    ed.click_control(name="BunruiTx_2")
    click_tool(ed, SCALE_TOOL)
    ed.click_in("MainPict", 100, 100)
    ed.click_in("MainPict", 300, 100)
    px, py, _, _ = ed.control(name="MainPict")["rect"]
    ed.move_to(px + 320, py + 120)
    sc = s.wait_window("Inp_ScForm")
    sc.click_control(name="InpTx")
    sc.type_text("10000")
    sc.click_text("OK")
    s.wait_closed(sc)


def run(s):
    main = s.start()
    create_project(s, main, "Windows")
    register_drawing(s, main)

    main.click_text("ミルダ入力画面")
    ed = s.wait_window("SinInpForm")
    x, y, w, h = ed.control(name="KaiNameGrid")["rect"]
    ed.click_at(x + 23 + 40, y + 17 + 8)  # drawing 1
    s.expect_message("スケールがセットされていません。", title="確認")
    set_scale(s, ed)

    # The part tab: its first part is current, with its item grid.
    ed.click_control(name="BunruiTx_1")
    s.expect_quiet(0.5)

    # 全体数量表示 on the common bar.
    ed.click_control(name="CmdGd_17")
    suryo = s.wait_window("SuryoForm")
    suryo.click_text("戻る")
    s.wait_closed(suryo)

    # 積算項目登録・修正 above the item grid (the grid's frame lies on the lower frame).
    click_twips(ed, 2620 + 30 + 9345, 9910 + 10 + 150)
    items = s.wait_window("KoumokuInputForm")
    items.click_text("戻る")
    s.wait_closed(items)
    s.expect_quiet(0.5)

    # 追加登録 on the fittings panel: the outside-compartment menu, the fittings part, its
    # placement tool, then the label under the fitting lists.
    click_twips(ed, 155 + 465, 5745 + 780, dx=5, dy=5)
    click_twips(ed, 200, 6750 + 435, dx=40, dy=8)
    click_tool(ed, (75, 495))
    click_twips(ed, PANEL[0] + 1500, PANEL[1] + 2475 + 255)
    sizes = s.wait_window("TateguSizeForm")
    sizes.click_text("戻る")
    s.wait_closed(sizes)
    s.expect_quiet(0.5)

    # Back in the editor: the quantity list opens once more from it (the openings part is
    # not one the engine computes: it says so and the list stays empty).
    ed.click_control(name="CmdGd_17")
    s.expect_message("計算できません。部位確認", title="確認", answer="Ok")
    suryo = s.wait_window("SuryoForm")
    suryo.click_text("戻る")
    s.wait_closed(suryo)

    s.close_window(ed)
    s.wait_closed(ed)
    s.close_window(main)
    s.expect_message("現在のデータを保存しますか？", answer="No")
    s.expect_exit(0)
