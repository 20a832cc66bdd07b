#!/usr/bin/python3
"""Writes the text files of the shipped tree (data/Tollvane) in CP932 with CR LF.

Run from anywhere: python3 data/tools/make_settings.py
Every file is rewritten whole; edit the tables below and run again.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
TREE = os.path.normpath(os.path.join(HERE, "..", "Tollvane"))

# The twelve palette colours (red, green, blue), palette numbers 0 to 11. They have to
# stand out against a black-on-white plan drawing and from each other, also when two
# of them alternate in a dashed line.
PALETTE = [
    (255, 0, 0),      # 赤
    (0, 0, 255),      # 青
    (0, 170, 0),      # 緑
    (255, 140, 0),    # 橙
    (255, 0, 255),    # 赤紫
    (0, 190, 230),    # 水色
    (140, 60, 220),   # 紫
    (150, 90, 30),    # 茶
    (230, 190, 0),    # 黄
    (0, 130, 130),    # 青緑
    (255, 120, 170),  # 桃
    (120, 130, 0),    # 草色
]

# Line-colour types: first every colour alone (a solid line), then every pair of two
# different colours, lower palette number first.
def line_types():
    n = len(PALETTE)
    types = ["%d,%d" % (k, k) for k in range(n)]
    types += ["%d,%d" % (i, j) for i in range(n) for j in range(i + 1, n)]
    return types

# Print options: project name in the page label (1), no company name (0), reserved 0,
# label centred, company name (once set) at the right, company name not yet typed.
PRINT_INFO = ["1", "0", "0", "False", "True", "False", "False", "True", ""]

# Fitting allowances in mm: glass W and H deductions, perimeter-sealing W and H
# additions, filling W and H additions.
SASIHIKI = ["100", "150", "50", "50", "100", "100"]

# Candidate lists of the fittings editor. The settings window keeps them sorted, so they
# ship sorted. "無" is added by the program to the glass sealing list and is not stored.
CANDIDATES = {
    "ListGarasuN.ini": [  # 硝子名称
        "透明", "型板", "すり板", "網入磨き", "網入型板", "熱線吸収", "熱線反射",
        "複層", "Low-E複層", "強化", "合せ", "防犯合せ",
    ],
    "ListGarasuAtu.ini": [  # 硝子仕様 (kind and thickness)
        "FL3", "FL5", "FL6", "FL8", "FL10", "FL12", "F4", "F6", "FW6.8", "PW6.8",
        "PW10", "T5", "T6", "T8", "FL3+A6+FL3", "FL5+A6+FL5", "FL3+FL3",
        "FL5+FL5", "FL6+FL6",
    ],
    "ListGarasuS.ini": [  # 硝子シール仕様
        "シリコーン系", "変成シリコーン系", "ポリサルファイド系", "グレイジングビード",
        "グレイジングガスケット", "SSG",
    ],
    "ListWakuS.ini": [  # 枠廻りシール仕様
        "変成シリコーン系", "ポリサルファイド系", "ポリウレタン系", "シリコーン系",
        "アクリル系",
    ],
    "ListWakuS_Size.ini": [  # 枠廻りシールサイズ (width × depth, mm)
        "5×5", "8×6", "10×8", "10×10", "12×10", "15×10", "20×12",
    ],
    "ListWakuTume.ini": [  # 枠廻り充填材名称
        "モルタル充填", "防水モルタル充填", "無収縮モルタル充填", "発泡ウレタン充填",
        "ロックウール充填",
    ],
    "ListMensekiM.ini": [  # 面積計上 名称
        "扉塗装", "枠塗装", "化粧シート貼", "ガラス飛散防止フィルム貼",
        "ガラス遮熱フィルム貼", "保護フィルム貼",
    ],
    "ListMensekiS.ini": [  # 面積計上 仕様
        "SOP", "OP", "UC", "CL", "EP", "両面", "片面", "木目調",
    ],
    "ListNagasaM.ini": [  # 長さ計上 名称
        "額縁", "膳板", "面台", "見切縁", "戸当り", "ドアクローザー", "レバーハンドル",
        "引手", "丁番",
    ],
    "ListNagasaS.ini": [  # 長さ計上 仕様
        "木製", "集成材", "MDF化粧シート巻", "アルミ", "ステンレス", "スチール SOP",
        "樹脂",
    ],
}

# Work types under which the area and length items of a fitting are totalled, in the
# order the totals take them (after glass, glass sealing and filling). Every one is a
# basic work type of the program.
TATEGU_KOUSYU = ["塗装", "内装", "硝子", "木", "木製建具", "金属製建具", "金属", "雑"]
# Units of the area and length items, all of them basic units of the program.
TATEGU_TANI = ["m2", "m", "ヶ所", "本", "枚", "個", "組", "式"]

# The work files as a new project leaves them: ten placeholder lines in KihonInfo.ini,
# a single "start" line in every other slot.
NEW_PROJECT = {
    "set/KihonInfo.ini": ["Kihon,*,,,,,"] * 10,
    "WorkData/ZumenName.ini": ["start"],
    "WorkData/KariSave-1.txt": ["start"],
    "WorkData/KariSave-2.txt": ["start"],
    "WorkData/KariSave-3.txt": ["start"],
    "WorkData/KariSave-4.txt": ["start"],
    "WorkData/KariSave-5.txt": ["start"],
    "List/KoumokuData.ini": ["start"],
    "List/TuikaTani.ini": ["start"],
    "List/TateguSize.ini": ["start"],
    "List/TuikaKousyu.ini": ["start"],
}


def write_lines(rel, lines):
    path = os.path.join(TREE, *rel.split("/"))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    data = "".join(line + "\r\n" for line in lines).encode("cp932")
    with open(path, "wb") as f:
        f.write(data)


def main():
    palette = ["%d,%d,%d" % c for c in PALETTE]
    write_lines("set/Linecolor.ini", palette)
    write_lines("set/BaseLinecolor.ini", palette)
    write_lines("set/LinecolorType.ini", line_types())
    write_lines("set/Printinfo.ini", PRINT_INFO)
    write_lines("set/KaikoSasihiki.ini", SASIHIKI)
    for name, entries in CANDIDATES.items():
        assert len(set(entries)) == len(entries), name
        write_lines("set/" + name, sorted(entries))
    write_lines("set/TateguKousyu.ini", TATEGU_KOUSYU)
    write_lines("set/TateguTani.ini", sorted(TATEGU_TANI))
    # The item templates start empty: the user registers them per part.
    write_lines("List/KoumokuKouhoData.ini", [])
    for rel, lines in NEW_PROJECT.items():
        write_lines(rel, lines)


if __name__ == "__main__":
    main()
