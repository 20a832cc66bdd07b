"""The trace editor's labels that open other windows: the quantity list (全体数量表示), the
item-set editor (積算項目登録・修正) and the fitting sizes (追加登録), each opened from the
editor, left by its own label, and the editor still there and answering afterwards."""
from flows import TOOL_PANEL, click_tool, create_project, register_drawing, set_scale
from tvdriver import twips


def click_twips(ed, left, top, dx=10, dy=6):
    ed.click_at(twips(left) + dx, twips(top) + dy)


def run(s):
    main = s.start()
    create_project(s, main, "Windows")
    register_drawing(s, main, "Plan1")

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
    click_twips(ed, TOOL_PANEL[0] + 1500, TOOL_PANEL[1] + 2475 + 255)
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
