"""A drawing registered from the clipboard in the drawing register (画像データ取り込み):
a PNG on the CLIPBOARD, slot 1 chosen, pasted, named, and the bitmap and ZumenName.ini on disk."""
import struct

from flows import create_project, tree
from tvdriver import check, make_png, read_cp932_lines

PROJECT = "Drawings"
DRAWING = "Plan-1F"
WIDTH, HEIGHT = 40, 30
RED, BLUE = (255, 0, 0), (0, 0, 255)


def pixel(x, y):
    return RED if x < WIDTH // 2 else BLUE


def read_bmp(path):
    """Width, height, bits per pixel and a pixel reader of an uncompressed BMP."""
    data = path.read_bytes()
    check(data[:2] == b"BM", "%s is no BMP" % path)
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height = struct.unpack_from("<ii", data, 18)
    bits = struct.unpack_from("<H", data, 28)[0]
    stride = (width * bits // 8 + 3) // 4 * 4

    def at(x, y):  # rows are stored bottom-up, BGR
        row = height - 1 - y if height > 0 else y
        i = offset + row * stride + x * (bits // 8)
        return data[i + 2], data[i + 1], data[i]

    return width, abs(height), bits, at


def run(s):
    main = s.start()
    create_project(s, main, PROJECT)
    s.put_on_clipboard(make_png(WIDTH, HEIGHT, pixel), "image/png")

    main.click_text("画像データ取り込み")
    form = s.wait_window("PdfTourokuForm")
    check(form.title == "画像データ取り込み", "register titled %r" % form.title)

    # Pasting before a slot is chosen asks for one.
    form.click_text("クリップボードから貼り付け登録")
    s.expect_message("登録するリストの番号位置を選択してください。", title="確認")

    # Slot 1: the name cell of the first row under the heading (18 px high; rows 16 px).
    x, y, w, h = form.control(name="KaiNameGrid")["rect"]
    form.click_at(x + 23 + 40, y + 18 + 8)
    form.click_text("クリップボードから貼り付け登録")
    name_form = s.wait_window("PdfReNameForm")
    check(name_form.title == "名称登録", "name dialog titled %r" % name_form.title)
    name_form.type_text(DRAWING)
    name_form.click_text("実行")
    s.wait_closed(name_form)
    s.expect_message("登録しました。", title="登録")

    bmp = tree(s) / "Data" / PROJECT / ("%s_bmp_1.bmp" % PROJECT)
    check(bmp.is_file(), "no bitmap %s" % bmp)
    width, height, bits, at = read_bmp(bmp)
    check((width, height, bits) == (WIDTH, HEIGHT, 24), "bitmap is %dx%d at %d bits" % (width, height, bits))
    for px, py in ((0, 0), (WIDTH // 2 - 1, HEIGHT - 1), (WIDTH // 2, 0), (WIDTH - 1, HEIGHT - 1)):
        check(at(px, py) == pixel(px, py), "bitmap pixel (%d,%d) is %s" % (px, py, at(px, py)))
    lines = read_cp932_lines(tree(s) / "WorkData" / "ZumenName.ini")
    check(lines == ["ZZKai,1,%s,1,1," % DRAWING], "ZumenName.ini holds %r" % lines)
    # The program took the clipboard over (and emptied it): xclip has let go.
    s.poll(lambda: s.helpers[-1].poll() is not None, "xclip to lose the clipboard", timeout=10)

    # The clipboard is empty now: a second paste into slot 2 is refused.
    form.click_at(x + 23 + 40, y + 18 + 16 + 8)
    form.click_text("クリップボードから貼り付け登録")
    s.expect_message("クリップボード上に画像がありません。", title="Mox【ミルダ】Lite")

    form.click_text("戻る")
    s.wait_closed(form)
    check(read_cp932_lines(tree(s) / "WorkData" / "ZumenName.ini") == lines, "ZumenName.ini changed")
    check(not (tree(s) / "Data" / PROJECT / ("%s_bmp_2.bmp" % PROJECT)).exists(), "a second bitmap")

    s.close_window(main)
    s.expect_message("現在のデータを保存しますか？", answer="No")
    s.expect_exit(0)
