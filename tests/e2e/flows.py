"""Steps several scenarios share."""
import datetime

from tvdriver import check, make_png, read_cp932_lines, twips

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


# --- The trace editor ---------------------------------------------------------------------

def register_drawing(s, main, name):
    """A grey image on the clipboard, registered as drawing 1 under that name."""
    s.put_on_clipboard(make_png(40, 30, lambda x, y: (200, 200, 200)), "image/png")
    main.click_text("画像データ取り込み")
    form = s.wait_window("PdfTourokuForm")
    x, y, w, h = form.control(name="KaiNameGrid")["rect"]
    form.click_at(x + 23 + 40, y + 18 + 8)
    form.click_text("クリップボードから貼り付け登録")
    name_form = s.wait_window("PdfReNameForm")
    name_form.type_text(name)
    name_form.click_text("実行")
    s.wait_closed(name_form)
    s.expect_message("登録しました。", title="登録")
    form.click_text("戻る")
    s.wait_closed(form)


# The tool images lie on panels hidden when the editor came up: their places in twips
# (the panel's corner on the window plus the image's corner on the panel).
TOOL_PANEL = (16415, 550)
SCALE_TOOL = (240, 525)
ROOM_TOOL = (45, 420)


def click_tool(ed, place):
    ed.click_at(twips(TOOL_PANEL[0] + place[0]) + 10, twips(TOOL_PANEL[1] + place[1]) + 10)


def pict_origin(ed):
    px, py, _, _ = ed.control(name="MainPict")["rect"]
    return px, py


def open_editor_on_drawing(s, main, first_time=True):
    """ミルダ入力画面, drawing 1 chosen; a drawing without a scale says so."""
    main.click_text("ミルダ入力画面")
    ed = s.wait_window("SinInpForm")
    x, y, w, h = ed.control(name="KaiNameGrid")["rect"]
    ed.click_at(x + 23 + 40, y + 17 + 8)  # drawing 1
    if first_time:
        s.expect_message("スケールがセットされていません。", title="確認")
    return ed


def set_scale(s, ed):
    """Scale tab: a line of 200 pixels typed as 10000 mm (50 mm to the pixel)."""
    ed.click_control(name="BunruiTx_2")
    click_tool(ed, SCALE_TOOL)
    ed.click_in("MainPict", 100, 100)
    ed.click_in("MainPict", 300, 100)
    px, py = pict_origin(ed)
    ed.move_to(px + 320, py + 120)  # the line is stored on the next move
    sc = s.wait_window("Inp_ScForm")
    sc.click_control(name="InpTx")
    sc.type_text("10000")
    sc.click_text("OK")
    s.wait_closed(sc)


def trace_room(s, ed, corners, name):
    """Compartment tab, room tool: the corners clicked, closed on the first, and named."""
    ed.click_control(name="BunruiTx_0")
    click_tool(ed, ROOM_TOOL)
    for cx, cy in corners:
        ed.click_in("MainPict", cx, cy)
    px, py = pict_origin(ed)
    (fx, fy), (lx, ly) = corners[0], corners[-1]
    ed.move_to(px + (fx + lx) // 2, py + (fy + ly) // 2)
    ed.click_in("MainPict", fx, fy)
    name_form = s.wait_window("NameSetForm")
    name_form.click_control(name="InpTx_1")
    name_form.type_text(name)
    name_form.click_text("登録実行")
    s.wait_closed(name_form)


def store_heads(s):
    """The record rows of the editor's store (KariSave-1.txt)."""
    return [l for l in read_cp932_lines(tree(s) / "WorkData" / "KariSave-1.txt") if ",MainD," in l]


def room_names(s):
    """The names of the live compartments in KariSave-1.txt ("1:RoomA" → "RoomA")."""
    names = []
    for l in store_heads(s):
        if ",alive,内装," not in l:
            continue
        after = l.split(",alive,内装,", 1)[1].split(",")[0]
        if ":" in after:
            names.append(after.split(":", 1)[1])
    return names


# The item tab: part labels on the part menu (menu corner on the window plus the label's
# top), and the floor panel's tools.
PART_MENU = (200, 6750)
PART_TOPS = {13: 450}
AREA_RECT_TOOL = (60, 315)        # B×D
AREA_DIRECT_SELECT = (60, 2235)   # 直接選択, 76 by 22 pixels


def choose_part(ed, code):
    ed.click_control(name="BunruiTx_1")
    ed.click_at(twips(PART_MENU[0] + 1042), twips(PART_MENU[1] + PART_TOPS[code] + 120))


def click_panel(ed, place, dx=10, dy=10):
    ed.click_at(twips(TOOL_PANEL[0] + place[0]) + dx, twips(TOOL_PANEL[1] + place[1]) + dy)


def floor_with_set(s, ed, corner1, corner2, set_row=1):
    """Item tab, floor: a rectangle area from corner to corner, the set of that row of the
    item-colour grid chosen, the area selected directly (its middle) and the set put on it
    with F12."""
    choose_part(ed, 13)
    click_panel(ed, AREA_RECT_TOOL, 20, 20)
    ed.click_in("MainPict", *corner1)
    ed.click_in("MainPict", *corner2)
    px, py = pict_origin(ed)
    ed.move_to(px + corner2[0] + 20, py + corner2[1] + 20)  # the area is stored on the next move
    s.expect_quiet(0.3)
    gx, gy, _, _ = ed.control(name="ColorGrid")["rect"]
    ed.click_at(gx + 100, gy + 8 + 17 * set_row)
    click_panel(ed, AREA_DIRECT_SELECT, 38, 11)
    ed.click_in("MainPict", (corner1[0] + corner2[0]) // 2, (corner1[1] + corner2[1]) // 2)
    ed.press("F12")
    s.expect_quiet(0.3)


def quantity_list_text(s, ed):
    """全体数量表示: every compartment chosen, the list sent to the clipboard and read back
    as rows of cells; the window is left open and given back."""
    ed.click_control(name="CmdGd_17")
    q = s.wait_window("SuryoForm")
    q.click_text("全選択")
    q.click_text("クリップボードに送る")
    s.expect_message("送りました。クリップボードを利用できるアプリケーションで「貼り付け」できます。",
                     title="クリップボード送り")
    text = s.tool(["xclip", "-selection", "clipboard", "-o"]).decode("utf-8")
    return q, [row.split("\t") for row in text.replace("\r\n", "\r").split("\r")]


FLOOR_SET = "ZZKD,KoumokuDM,13,1\r\nZZKD,KoumokuDD,フローリング:t12･内装･m2･･平面積･\r\n"


def write_floor_set(s):
    """Set 1 of the floor part, written into the current project's work file before the
    editor reads it."""
    (tree(s) / "List" / "KoumokuData.ini").write_bytes(FLOOR_SET.encode("cp932"))


def register_item_set(s, ed, name, siyou, kousyu_downs):
    """積算項目登録・修正 on the current part: one item line typed (name, Enter, siyou, Enter),
    its work type taken from the popup list (kousyu_downs entries below the first, Enter),
    新規登録実行, 戻る. The unit and the kind of quantity follow from the part."""
    ed.click_control(name="CmdGd_23")
    form = s.wait_window("KoumokuInputForm")
    check(form.control(name="SyoriOp_0")["text"] == "新規登録", "the item set editor does not start in 新規登録")
    form.type_text(name)    # the name cell's editor is open when the window comes up
    form.press("Return")
    form.type_text(siyou)
    form.press("Return")
    popup = s.wait_window("SentakuForm")
    popup.press(*(["Down"] * kousyu_downs + ["Return"]))
    s.wait_closed(popup)
    s.expect_quiet(0.3)
    form.click_text("新規登録実行")
    s.expect_quiet(0.3)
    form.click_text("戻る")
    s.wait_closed(form)
