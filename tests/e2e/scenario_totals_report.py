"""Totals and a report: a room with a floor of item set 1 (as in the item scenario), then from
the main window 工種別集計: 集計開始 runs the totals by work type, KariSave-2.txt holds the
item's row under 内装, the grid's rows come back through 外部送り (the clipboard export of the
grid), and 印刷 to the printer "PDF" writes an A4 landscape PDF into the project folder that
holds the work type, the item and its quantity; printed again after 変更, the save-file dialog
offers the report's file name and the PDF goes to the file chosen outside the project folder.
Then 計算書印刷: the room's calculation sheet printed to "PDF" holds the room, the item, its
formula and the subtotal."""
import glob
import re
import subprocess
import unicodedata

from flows import (create_project, floor_with_set, open_editor_on_drawing, register_drawing,
                   set_scale, trace_room, tree, write_floor_set)
from tvdriver import check, read_cp932_lines

PROJECT = "Totals"
ROOM = [(100, 150), (300, 150), (300, 300), (100, 300)]  # 10 m by 7.5 m


def pdf_tool(s, *argv):
    r = subprocess.run(list(argv), capture_output=True, timeout=30)
    check(r.returncode == 0, "%s failed: %s" % (argv[0], r.stderr.decode(errors="replace")))
    # Glyphs of the print font come back as compatibility forms (the radical 工 and the like).
    return unicodedata.normalize("NFKC", r.stdout.decode("utf-8", errors="replace"))


def print_to_pdf(s, question, done_title, report, select_all=False):
    """The print window just opened: the printer "PDF" typed, every entry chosen where it
    has a list, 印刷開始, the question and the closing message answered; the one new PDF
    of that report in the project folder, A4 landscape, one page."""
    folder = tree(s) / "Data" / PROJECT
    before = set(glob.glob(str(folder / (report + "_*.pdf"))))
    form = s.wait_window("PrintOutForm")
    form.click_control(name="pCmb", dx=30)
    form.press("ctrl+a")
    form.type_text("PDF")
    if select_all:
        form.click_text("全選択")
    form.click_text("印刷開始")
    s.expect_message(question, title="確認", answer="Ok")
    s.expect_message("終了", title=done_title, timeout=60)
    s.wait_closed(form)
    pdfs = sorted(set(glob.glob(str(folder / (report + "_*.pdf")))) - before)
    check(len(pdfs) == 1, "new PDFs of %s in the project folder: %r" % (report, pdfs))
    info = pdf_tool(s, "pdfinfo", pdfs[0])
    size = next((l for l in info.splitlines() if l.startswith("Page size:")), "")
    check("842 x 595 pts (A4)" in size, "the PDF's page is %r, not A4 landscape" % size)
    check(any(l.split() == ["Pages:", "1"] for l in info.splitlines()), "the PDF's pages: %r" % info)
    check(any(l.split(None, 1) == ["Title:", report] for l in info.splitlines()), "the PDF's title: %r" % info)
    return pdfs[0]


def pdf_lines(s, path):
    text = pdf_tool(s, "pdftotext", "-layout", path, "-")
    return [" ".join(l.split()) for l in text.splitlines()]


def run(s):
    for tool in ("pdfinfo", "pdftotext"):
        check(subprocess.run(["which", tool], capture_output=True).returncode == 0,
              "%s is missing (scripts/setup.sh installs poppler-utils)" % tool)
    main = s.start()
    create_project(s, main, PROJECT)
    register_drawing(s, main, "Plan-1F")
    write_floor_set(s)
    ed = open_editor_on_drawing(s, main)
    set_scale(s, ed)
    trace_room(s, ed, ROOM, "RoomA")
    floor_with_set(s, ed, ROOM[0], ROOM[2])
    s.close_window(ed)
    s.wait_closed(ed)

    main.click_text("工種別集計")
    totals = s.wait_window("SyukeiKousyuForm")
    totals.click_text("集計開始")
    s.expect_message("終了しました。", title="工種別集計")
    rows = read_cp932_lines(tree(s) / "WorkData" / "KariSave-2.txt")
    i = rows.index("ZZ02,MainD,内装")
    check(rows[i + 1] == "ZZ02,KoumokuD,フローリング,t12,75.00,m2,,,,", "the 内装 row is %r" % rows[i + 1:i + 2])
    others = [r for r in rows if r.startswith("ZZ02,KoumokuD,")]
    check(len(others) == 1, "the totals hold the item rows %r" % others)

    # The grid as the export reads it: name and quantity on the first line, the siyou below.
    totals.click_text("外部送り")
    export = s.wait_window("UchiWakeForm")
    export.click_in("KousyuList", 30, 9)  # 内装工事, the only work type
    export.click_text("実　行")
    s.expect_message("クリップボードに送りました。Excel上で「貼り付け」できます。", title="外部送り")
    sent = s.tool(["xclip", "-selection", "clipboard", "-o"]).decode("utf-8").split("\r")
    cells = [line.split("\t") for line in sent]
    check(cells[0] == ["フローリング", "", "m2", "75"] and any(c[1:2] == ["t12"] for c in cells),
          "the export of the grid is %r" % sent)
    export.click_text("戻る")
    s.wait_closed(export)

    totals.click_text("印刷")
    pdf = print_to_pdf(s, "集計結果を印刷します。", "印刷", "工種別集計")
    lines = pdf_lines(s, pdf)
    check(any("工種別集計" in l and PROJECT in l for l in lines), "no title line in %r" % lines)
    check(any(l.split()[:5] == ["内装工事", "フローリング", "t12", "75.00", "m2"] for l in lines if l),
          "no item row in the PDF's text %r" % lines)

    # The same report to a file of the user's choice, through the save-file dialog.
    in_project = set(glob.glob(str(tree(s) / "Data" / PROJECT / "*.pdf")))
    totals.click_text("印刷")
    form = s.wait_window("PrintOutForm")
    form.click_control(name="CmdGd_4")
    chooser = s.wait_window("SaveFileDialog")
    offered = chooser.control(name="fileNameEdit")["text"]
    check(re.fullmatch(r"工種別集計_\d{8}_\d{6}\.pdf", offered), "the file dialog offers %r" % offered)
    elsewhere = s.tmp / "elsewhere"
    elsewhere.mkdir()
    chooser.press("ctrl+a")
    chooser.type_text(str(elsewhere / "mine"))  # the extension is added
    chooser.press("Return")
    s.wait_closed(chooser)
    form.click_text("印刷開始")
    s.expect_message("集計結果を印刷します。", title="確認")
    s.expect_message("終了", title="印刷", timeout=60)
    s.wait_closed(form)
    check(sorted(p.name for p in elsewhere.iterdir()) == ["mine.pdf"], "written: %r" % list(elsewhere.iterdir()))
    info = pdf_tool(s, "pdfinfo", str(elsewhere / "mine.pdf"))
    check(any(l.split(None, 1) == ["Title:", "工種別集計"] for l in info.splitlines()), "the PDF's title: %r" % info)
    check(set(glob.glob(str(tree(s) / "Data" / PROJECT / "*.pdf"))) == in_project,
          "a PDF went into the project folder as well")
    totals.click_text("戻る")
    s.wait_closed(totals)

    # The calculation sheet of the room: its entries all chosen, printed to "PDF".
    main.click_text("計算書印刷")
    sheet = s.wait_window("KeisanSyoForm")
    sheet.click_text("印刷")
    pdf = print_to_pdf(s, "印刷を開始します。", "確認", "計算書", select_all=True)
    lines = pdf_lines(s, pdf)
    check(any(l.split()[-2:] == ["1:RoomA", "(Page1)"] for l in lines if l), "no room heading in %r" % lines)
    check("○ フローリング:t12" in lines and "10.00*7.50= 75.00" in lines and "小計 75.00" in lines,
          "the sheet's text is %r" % lines)
    sheet.click_text("戻る")
    s.wait_closed(sheet)
    s.close_window(main)
    s.expect_message("現在のデータを保存しますか？", answer="No")
    s.expect_exit(0)
