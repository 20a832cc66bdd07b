#!/usr/bin/python3
"""Writes the short user manual data/Tollvane/set/manual.pdf.

Needs Debian's python3-cairo and fonts-noto-cjk (cairo embeds the glyphs it uses; the
body is set in the serif face, whose embedded subset stays small).
Run from anywhere: /usr/bin/python3 data/tools/make_manual.py
"""
import os

import cairo

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.normpath(os.path.join(HERE, "..", "Tollvane", "set", "manual.pdf"))

FONT_BODY = "Noto Serif CJK JP"
FONT_HEAD = "Noto Sans CJK JP"
# Characters that never begin a line and ones that never end it.
NO_START = set("、。，．・：；？！）」』】〕ー…ぁぃぅぇぉっゃゅょァィゥェォッャュョ")
NO_END = set("（「『【〔")
PAGE_W, PAGE_H = 595.0, 842.0  # A4 portrait, in points
MARGIN_X, MARGIN_TOP, MARGIN_BOTTOM = 56.0, 60.0, 60.0

TITLE = "Mox【ミルダ】Lite　操作の手引き"

# (kind, text): "h" heading, "p" paragraph, "b" bullet, "n" numbered step ("n" text
# starts with its number), "gap" a little space, "page" a new page.
CONTENT = [
    ("h", "1. このソフトについて"),
    ("p", "内装仕上工事の見積りのための数量拾い出しソフトです。平面図などの図面を画像として"
          "取り込み、既知の寸法で縮尺を合わせたうえで、図面をマウスでなぞって区画（部屋）、"
          "線、面積、箇所、開口、間仕切、柱、梁、建具を入力します。"),
    ("p", "入力した要素には部位（床・巾木・壁・天井など）ごとに、線色で区別した項目セット"
          "（名称・仕様・工種・単位）を割り当てます。数量はその計算式とともに自動で求められ、"
          "部位別・工種別の集計、建具積算、計算書の印刷、表計算ソフトへの送りができます。"),
    ("p", "画面の解像度は 1280×1024 ピクセル以上が必要です。同時に二つ起動することはできません。"),
    ("gap", ""),
    ("h", "2. データの置き場所"),
    ("p", "データはホームフォルダの下の「Tollvane」フォルダに置かれます（起動オプション --root "
          "または環境変数 TOLLVANE_ROOT で別のフォルダを指定できます）。起動のたびに足りない"
          "設定ファイルが補われます。すでにあるファイルが上書きされることはありません。"),
    ("b", "set　…　線色、印刷設定、建具積算の初期設定、カーソル、このマニュアル"),
    ("b", "List　…　項目セット、項目雛形、建具サイズ、追加した工種・単位"),
    ("b", "WorkData　…　開いている物件の作業中のデータ"),
    ("b", "Data　…　物件ごとのフォルダ（物件ファイル .qzw、図面画像、作成日）"),
    ("gap", ""),
    ("h", "3. 基本的な作業の流れ"),
    ("n", "(1) 新規作成　物件名を入力して「作成実行」（F12）を押します。Data の中に物件名の"
          "フォルダが作られ、その物件が開いた状態になります。既存の物件は「開く」で開きます。"),
    ("n", "(2) 画像データ取り込み　図面をクリップボードにコピーし、図面番号（1〜50）を選んで"
          "登録し、図面名を付けます。"),
    ("n", "(3) ミルダ入力画面　図面を選び、図面上の既知の長さを測って縮尺を設定します。部位と"
          "入力モードを選び、図面をなぞって区画や線などを入力します。高さ・倍数・加算控除は"
          "それぞれのダイアログで設定し、選択した要素には F12 で項目セットを割り当てます。"
          "画面を閉じると作業データが保存されます。"),
    ("n", "(4) 建具リスト登録・建具積算　建具の符号・番号・W・H・下端H を登録し、建具ごとに"
          "ガラス、シーリング、枠廻り充填材、塗装・貼物、額縁・金物などを入力します。"
          "候補の一覧とガラス・シーリングの差引寸法は「建具積算初期設定」で登録します。"),
    ("n", "(5) 部位別集計・工種別集計　部位ごと、工種ごとに数量を集計します。集計表は"
          "クリップボードに送って表計算ソフトに貼り付けられます。"),
    ("n", "(6) 計算書印刷　計算書、集計表、建具積算、比較表を A4 横で印刷します。プリンタに"
          "「PDF」を選ぶと、物件フォルダに PDF ファイルとして書き出します。会社名や物件名の"
          "印刷位置は「印刷設定」で決めます。"),
    ("n", "(7) 上書き保存・別名で保存　作業中のデータは作業ファイルに残っており、保存すると"
          "物件ファイル（.qzw）に書き込まれます。別名で保存した版とは「集計数量比較」で"
          "工種別の数量を比べられます。"),
    ("gap", ""),
    ("h", "4. 共通の設定"),
    ("b", "線色設定　…　項目セットの色分けに使う 12 色のパレットを変更します。"
          "「初期値に戻す」で出荷時の色に戻ります。"),
    ("b", "項目雛形登録　…　部位ごとによく使う項目（名称・仕様・工種）を登録しておきます。"),
    ("b", "工種・単位追加登録　…　基本の工種・単位に無いものを追加します。"),
    ("b", "項目インポート　…　項目がまだ無い物件に、別の物件ファイルの項目セットを読み込みます。"),
    ("gap", ""),
    ("h", "5. ご注意"),
    ("b", "物件が開かれていないときは、新規作成するか「開く」で物件を開いてから操作してください。"),
    ("b", "物件を別の場所に保管するときは、Data の中の物件フォルダごとコピーしてください。"
          "保管した物件を使うときは、そのフォルダを Data の中に戻します。"),
    ("b", "新規作成や「開く」の前には、作業中のデータを保存するかどうかを確認します。"),
]


class Writer:
    def __init__(self, path):
        self.surface = cairo.PDFSurface(path, PAGE_W, PAGE_H)
        self.surface.set_metadata(cairo.PDF_METADATA_TITLE, TITLE)
        self.cr = cairo.Context(self.surface)
        self.page = 1
        self.y = MARGIN_TOP

    def font(self, size, bold=False):
        weight = cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL
        face = FONT_HEAD if bold else FONT_BODY
        self.cr.select_font_face(face, cairo.FONT_SLANT_NORMAL, weight)
        self.cr.set_font_size(size)

    def new_page(self):
        self.footer()
        self.cr.show_page()
        self.page += 1
        self.y = MARGIN_TOP

    def footer(self):
        self.font(9)
        text = "- %d -" % self.page
        w = self.cr.text_extents(text).x_advance
        self.cr.move_to((PAGE_W - w) / 2, PAGE_H - 30)
        self.cr.show_text(text)

    def wrap(self, text, width):
        """Breaks text into lines no wider than width, character by character (Japanese
        has no spaces to break at)."""
        lines, cur = [], ""
        for ch in text:
            if self.cr.text_extents(cur + ch).x_advance > width and cur and ch not in NO_START:
                carry = ""
                while cur and cur[-1] in NO_END:
                    carry = cur[-1] + carry
                    cur = cur[:-1]
                lines.append(cur)
                cur = carry + ("" if ch == " " else ch)
            else:
                cur += ch
        if cur:
            lines.append(cur)
        return lines

    def block(self, text, size, indent=0.0, hang=0.0, bold=False, after=4.0, mark="",
              keep=0.0):
        """Sets a paragraph; it moves to a new page whole when it (and keep points of
        what must follow it on the same page) would not fit."""
        self.font(size, bold)
        lead = size * 1.55
        width = PAGE_W - 2 * MARGIN_X - indent - hang
        lines = self.wrap(text, width)
        if self.y + lead * len(lines) + keep > PAGE_H - MARGIN_BOTTOM:
            self.new_page()
            self.font(size, bold)
        if mark:
            self.cr.move_to(MARGIN_X + indent - size, self.y + size)
            self.cr.show_text(mark)
        for i, line in enumerate(lines):
            self.cr.move_to(MARGIN_X + indent + (hang if i else 0.0), self.y + size)
            self.cr.show_text(line)
            self.y += lead
        self.y += after

    def bullet(self, text, size):
        self.block(text, size, indent=8 + size, after=2.0, mark="・")

    def rule(self):
        self.cr.set_line_width(0.8)
        self.cr.set_source_rgb(0.45, 0.6, 0.7)
        self.cr.move_to(MARGIN_X, self.y)
        self.cr.line_to(PAGE_W - MARGIN_X, self.y)
        self.cr.stroke()
        self.cr.set_source_rgb(0, 0, 0)
        self.y += 10

    def finish(self):
        self.footer()
        self.surface.finish()


def main():
    w = Writer(OUT)
    w.block(TITLE, 18, bold=True, after=6)
    w.rule()
    for kind, text in CONTENT:
        if kind == "h":
            w.block(text, 12.5, bold=True, after=3, keep=60)
        elif kind == "p":
            w.block(text, 10, after=5)
        elif kind == "b":
            w.bullet(text, 10)
        elif kind == "n":
            w.block(text, 10, hang=18, after=5)
        elif kind == "gap":
            w.y += 8
        elif kind == "page":
            w.new_page()
    w.finish()


if __name__ == "__main__":
    main()
