"""Smoke test: with a project current, each of the main window's buttons once, its window
opened and closed again the way a user leaves it, and the program still answering after it."""
from flows import create_project, tree
from tvdriver import check

CANCELLED = "キャンセルされました。"


# Main-window button → (window class, how to leave it, messages after it: (text, title, answer)).
# A window still waiting to be built is a plain stand-in titled with its class name: Escape
# leaves it. When one is built, its row here names the control that closes it.
WINDOWS = [
    ("画像データ取り込み", "PdfTourokuForm", "戻る", []),
    ("ミルダ入力画面", "SinInpForm", "wm:close", []),
    ("部位別集計", "SyukeiForm", "戻る", []),
    ("建具リスト登録", "TateguSizeForm", "戻る", []),
    ("項目雛形登録", "KoumokuKouhoForm", "キャンセル", []),
    ("建具積算初期設定", "TateguSyokiForm", "OK", []),
    ("工種別集計", "SyukeiKousyuForm", "戻る", []),
    ("線色設定", "ColorSetForm", "戻る", []),
    ("計算書印刷", "KeisanSyoForm", "戻る", []),
    ("印刷設定", "InsatuSetForm", "終了", []),
    ("工種・単位追加登録", "TuikaForm", "戻る", []),
    ("建具積算", "TateguSekisanForm", "終了", []),
    ("集計数量比較", "HikakuSuryoForm", "戻る", []),
    ("項目インポート", "FileOpenForm", "キャンセル", [(CANCELLED, "新規作成", "Ok")]),
    ("開く", "FileOpenForm", "キャンセル", [(CANCELLED, "新規作成", "Ok")]),
    ("別名で保存", "BetuNameForm", "キャンセル", [(CANCELLED, "別名で保存", "Ok")]),
    ("新規作成", "NewFordaForm", "戻る", [(CANCELLED, "新規作成", "Ok")]),
]
# Asked before the window opens.
SAVE_FIRST = {"開く", "新規作成"}


def run(s):
    main = s.start()
    create_project(s, main, "Smoke")

    for button, cls, closer, after in WINDOWS:
        main.click_text(button)
        if button in SAVE_FIRST:
            s.expect_message("現在のデータを保存しますか？", title="確認", answer="No")
        w = s.wait_window(cls)
        if closer == "wm:close":
            s.close_window(w)
        else:
            w.click_text(closer)
        s.wait_closed(w)
        for text, title, answer in after:
            s.expect_message(text, title=title, answer=answer)

    # The buttons that only ask.
    main.click_text("上書き保存")
    s.expect_message("現在のデータを保存します。", title="上書保存", answer="Cancel")
    s.expect_quiet(0.5)
    check(not (tree(s) / "Data" / "Smoke" / "Smoke.qzw").read_bytes().count(b"start"),
          "a cancelled save wrote the project file")

    main.click_text("マニュアル")
    s.expect_message("マニュアルを開きます。", title="確認")
    manual = str(tree(s) / "set" / "manual.pdf")
    s.poll(lambda: s.opened_documents.exists() and manual in s.opened_documents.read_text(),
           "the manual to be handed to the desktop's opener", timeout=15)

    # Still alive and answering: the close question comes, and No ends it.
    s.close_window(main)
    s.expect_message("現在のデータを保存しますか？", title="確認", answer="No")
    s.expect_exit(0)
