"""Item set and quantities: a room traced, a floor item set registered through the item set
editor (積算項目登録・修正: name, siyou, work type 内装 from the popup; unit m2 and the kind
平面積 follow from the part; the first set of a part is number 0), a floor area drawn over
the room, the set chosen in the item-colour grid and put on the selected area with F12, the
quantity list (全体数量表示) read through its clipboard export: one row of 10.00*7.50 = 75.00
for the room and the total 75.00 m2. The editor closed: the area carries the set in
KariSave-1.txt and the set is written to KoumokuData.ini; the project saved holds both."""
from flows import (choose_part, create_project, floor_with_set, open_editor_on_drawing, quantity_list_text,
                   register_drawing, register_item_set, set_scale, trace_room, tree)
from tvdriver import check, read_cp932_lines

PROJECT = "Items"
FLOOR_SET = "ZZKD,KoumokuDM,13,0\r\nZZKD,KoumokuDD,FloorA:t12･内装･m2･･平面積･\r\n".encode("cp932")
ROOM = [(100, 150), (300, 150), (300, 300), (100, 300)]  # 10 m by 7.5 m at 50 mm to the pixel


def run(s):
    main = s.start()
    create_project(s, main, PROJECT)
    register_drawing(s, main, "Plan-1F")

    ed = open_editor_on_drawing(s, main)
    set_scale(s, ed)
    trace_room(s, ed, ROOM, "RoomA")
    choose_part(ed, 13)
    register_item_set(s, ed, "FloorA", "t12", 3)  # 金属, 左官, 塗装, 内装
    floor_with_set(s, ed, ROOM[0], ROOM[2])

    q, rows = quantity_list_text(s, ed)
    check(rows[0][:2] == ["項目名", "工種"], "the list's heading is %r" % rows[0])
    items = [r for r in rows[1:] if r and r[0]]
    check(len(items) == 1, "the list has the item rows %r" % items)
    check(items[0][:6] == ["FloorA:t12", "内装", "+", "10.00*7.50", "=", "75.00"]
          and items[0][7] == "1:RoomA", "the room's row is %r" % items[0])
    totals = [r for r in rows if len(r) > 6 and r[4] == "計"]
    check(len(totals) == 1 and totals[0][5:7] == ["75.00", "m2"], "the total rows are %r" % totals)
    q.click_text("戻る")
    s.wait_closed(q)

    s.close_window(ed)
    s.wait_closed(ed)
    store = read_cp932_lines(tree(s) / "WorkData" / "KariSave-1.txt")
    areas = [i for i, l in enumerate(store) if l.startswith("ZZ01,AreaADM,1,13,")]
    check(len(areas) == 1, "%d floor areas in the store" % len(areas))
    check(store[areas[0] + 1].startswith("ZZ01,AreaAD,13･0･0･"), "the floor area's set row is %r" % store[areas[0] + 1])
    sets = (tree(s) / "List" / "KoumokuData.ini").read_bytes()
    check(sets == FLOOR_SET, "KoumokuData.ini holds %r" % sets.decode("cp932"))

    s.close_window(main)
    s.expect_message("現在のデータを保存しますか？", answer="Yes")
    s.expect_message("現在作業中のデータを保存しました。")
    s.expect_exit(0)
    project = (tree(s) / "Data" / PROJECT / (PROJECT + ".qzw")).read_bytes().decode("cp932")
    check("13･0･0･" in project and "FloorA:t12" in project, "the project file lacks the floor or its set")
