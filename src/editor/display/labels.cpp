// The texts beside the drawn geometry: the label of an element symbol with its marker
// entry, and the information text of a line with its deduction-target mark.
#include "editor/display/paintcache.h"
#include "editor/display/renderer.h"
#include "editor/display/renderhelpers.h"

#include "store/queries.h"
#include "store/tategu.h"

namespace tv {

using namespace render;

namespace {

const QString kGothicFace = QStringLiteral("ＭＳ ゴシック");
const Colour kBlue = MakeColour(0, 0, 255);
const Colour kRed = MakeColour(255, 0, 0);

// A KoujyoSetText marks a deduction target unless it is empty or "-1"; labels then put ▲ in slot 1
// and line texts print ▲ beside the line.
bool IsTarget(const QString& koujyoSetText) { return !koujyoSetText.isEmpty() && koujyoSetText != QLatin1String("-1"); }

// Both 0 and 1 count as no multiplier, so "×" is shown only for other values such as 2 or 0.5.
bool IsMultiplier(float v) { return v != 0.0f && v != 1.0f; }

// Field k of a ":"-separated text; "" where it has fewer fields.
QString Field(const QStringList& f, int k) { return k < f.size() ? f[k] : QString(); }

// The texts labels compose of stored texts, each kept for the texts it was made of.
QString Times(const QString& count, const QString&) { return QStringLiteral("×") + count; }
QString Height(const QString& value, const QString&) { return QStringLiteral("H=") + value; }
QString ColumnSection(const QString& section, const QString&)
{
    // The section is ":"-separated. Field 0 is the kind, where 0, 1 and 2 become □, H and 〇 and
    // anything else becomes nothing. Field 1 follows the mark, so "1:200" gives "H:200". Fields 2
    // and 3 are read by ColumnHeight and ColumnThickness.
    const QStringList f = section.split(QLatin1Char(':'));
    const QString kind = Field(f, 0);
    const QString mark = kind == QLatin1String("0")   ? QStringLiteral("□")
                         : kind == QLatin1String("1") ? QStringLiteral("H")
                         : kind == QLatin1String("2") ? QStringLiteral("〇")
                                                      : QString();
    return mark + QLatin1Char(':') + Field(f, 1);
}
QString ColumnHeight(const QString& value, const QString& section)
{
    // e.g. value "3000" with section "0:150:75" gives "H=3000:75".
    return QStringLiteral("H=") + value + QLatin1Char(':') + Field(section.split(QLatin1Char(':')), 2);
}
QString ColumnThickness(const QString& section, const QString&)
{
    return QStringLiteral("t=") + Field(section.split(QLatin1Char(':')), 3);
}
QString CasingSize(const QString& value, const QString&)
{
    // The first two kDot-separated fields are joined by ×; a value with fewer fields leaves that
    // side empty.
    const QStringList f = value.split(kDot);
    return Field(f, 0) + QStringLiteral("×") + Field(f, 1);
}
// The information texts of lines: the multiplier when it is one, then what the part shows.
QString Multiplier(const QString& coef) { return IsMultiplier(Num(coef)) ? QStringLiteral("×") + coef : QString(); }
QString SkirtingInfo(const QString& coef, const QString& value)
{
    QString text = Multiplier(coef);
    // Empty or "0" gives "：無", and "1" and "2" give their fixed words. Any other value leaves only
    // the multiplier, or nothing.
    if (value.isEmpty() || value == QLatin1String("0"))
        text += QStringLiteral("：無");
    else if (value == QLatin1String("1"))
        text += QStringLiteral("：表");
    else if (value == QLatin1String("2"))
        text += QStringLiteral("：全");
    return text;
}
QString HeightInfo(const QString& value, const QString& coef)
{
    QString text;
    // e.g. value "2400" with coef "2" gives "H=2400×2"; with coef "1" it gives just "H=2400".
    if (!value.isEmpty())
        text = QStringLiteral("H=") + value;
    return text + Multiplier(coef);
}
QString ValueInfo(const QString& value, const QString& count)
{
    // A missing value shows "?". The count is appended only when nonzero, e.g. "300" with "2"
    // gives "300  ×2".
    QString text = value.isEmpty() ? QStringLiteral("?") : value;
    if (Num(count) != 0.0f)
        text += QStringLiteral("  ×") + count;
    return text;
}
QString BeamInfo(const QString& section, const QString&)
{
    // A section without a colon gives nothing. Otherwise the first three fields are kept, e.g.
    // "a:b:c:d" gives "a:b:c"; PaintedBeamInfo below keeps two.
    if (!section.contains(QLatin1Char(':')))
        return QString();
    const QStringList f = section.split(QLatin1Char(':'));
    return Field(f, 0) + QLatin1Char(':') + Field(f, 1) + QLatin1Char(':') + Field(f, 2);
}
QString PaintedBeamInfo(const QString& section, const QString&)
{
    if (!section.contains(QLatin1Char(':')))
        return QString();
    const QStringList f = section.split(QLatin1Char(':'));
    return Field(f, 0) + QLatin1Char(':') + Field(f, 1);
}

// The composed lines of an item-tab label for the part, after the symbol.
void ComposePartLines(Renderer& r, const MainDRec& rec)
{
    // Fills label slots by CurBuiCode, not by the record's own code. The dot or area is read at
    // c.ElemIdx and is null when that index is out of range, so those parts then add nothing.
    DrawContext& c = r.ctx;
    const bool info = r.env.ZoomCh[ZoomChInfoText];
    const int part = CurBuiCode;
    const ElemRec* dot = c.ElemIdx >= 0 && c.ElemIdx < rec.Dots.size() ? &rec.Dots[c.ElemIdx] : nullptr;
    const ElemRec* area = c.ElemIdx >= 0 && c.ElemIdx < rec.Areas.size() ? &rec.Areas[c.ElemIdx] : nullptr;
    const Colour section = MakeColour(224, 138, 72);
    switch (part) {
    case 5: {
        // For part 5, slot 0 is the key Info[2]. Slot 1 is the size text from GetTateguSize,
        // filled only with the info switch on. Slot 2 is the first line's Value. Colours are set
        // even for empty slots, which printing skips.
        c.LabelLines[0] = rec.Info[2];
        c.LabelColors[0] = MakeColour(240, 154, 0);
        if (info) {
            float w = 0, h = 0, sill = 0;
            QString sizeText;
            GetTateguSize(rec.Info[2], w, h, sizeText, sill);
            c.LabelLines[1] = sizeText;
        }
        c.LabelColors[1] = MakeColour(35, 145, 255);
        c.LabelLines[2] = rec.Lines.isEmpty() ? QString() : rec.Lines[0].Value;
        c.LabelColors[2] = MakeColour(35, 92, 255);
        break;
    }
    case 7: case 11: case 26: case 29:
        if (info && dot)
            c.LabelLines[1] = dot->Value;
        c.LabelColors[1] = kBlue;
        break;
    case 8: case 12:
        if (info && dot) {
            c.LabelLines[1] = KeptText(ColumnSection, dot->Section);
            c.LabelLines[2] = KeptText(ColumnHeight, dot->Value, dot->Section);
            c.LabelColors[1] = section;
            c.LabelColors[2] = section;
            // Only part 8 adds the thickness in slot 3; part 12 stops at the height.
            if (part == 8) {
                c.LabelLines[3] = KeptText(ColumnThickness, dot->Section);
                c.LabelColors[3] = section;
            }
        }
        break;
    case 25:
        if (info && area) {
            c.LabelLines[1] = KeptText(CasingSize, area->Value);
            c.LabelColors[1] = section;
        }
        break;
    default:
        break;
    }
}

// Prints one slot of a label with its top-left corner at (x, y).
void PrintAt(Renderer& r, double x, double y, const QString& text)
{
    r.pic.CurrentX = x;
    r.pic.CurrentY = y;
    r.pic.Print(text);
}

} // namespace

// Worked: at zoom 100, f is 0.6 and 5f is 3, which becomes 6.3 with symbols on; at zoom 50, 5f is
// 6, which becomes 8.4. With symbols off, 5f is returned at any zoom.
double LabelFontSize(float curZoom, bool symbols)
{
    const double f = 100.0 / double(curZoom) * 0.6;
    if (!symbols)
        return 5 * f;
    if (curZoom > 90)
        return 5 * f * 2.1;
    if (curZoom > 40)
        return 5 * f * 1.4;
    return 5 * f;
}

double InfoFontSize(float curZoom, float v)
{
    // v is the information size; e.g. v 5 at zoom 100 gives 3.5 × 2.5 = 8.75.
    const double size = double(v) * 0.7 * 100.0 / double(curZoom);
    if (curZoom > 90)
        return size * 2.5;
    if (curZoom > 40)
        return size * 1.75;
    return size;
}

void DrawElementLabel(Renderer& r)
{
    DrawContext& c = r.ctx;
    // Besides MainIdx, this reads LabelX/LabelY, ElemIdx, HasEntry, CoefText, ValueText,
    // KoujyoSetText, KoujyoColors and SelKind from the context. It writes the label slots and
    // Selected, and it appends to r.marks.
    if (c.MainIdx < 0 || c.MainIdx >= MainDList.size())
        return;
    const MainDRec& rec = MainDList.at(c.MainIdx);
    const int category = r.env.CurCategory;
    const int part = CurBuiCode;
    // Cleared first so that no slot carries over from the element labelled before.
    c.LabelLines.fill(QString());
    c.LabelColors.fill(0);

    // 1. The symbol and the part's lines.
    if (category == 2) {
        c.LabelLines[0] = QStringLiteral("■");
        c.LabelColors[0] = kBlue;
    } else if (category == 0) {
        c.LabelLines[0] = QStringLiteral("■");
        c.LabelColors[0] = kBlue;
        // In category 0 the count from Kasyo is shown in slot 2 only when it is above 1.
        if (Num(rec.Kasyo) > 1) {
            c.LabelLines[2] = KeptText(Times, rec.Kasyo);
            c.LabelColors[2] = kRed;
        }
    } else {
        // HasEntry 1 shows an orange dot in place of the square and skips the part's composed
        // lines.
        if (c.HasEntry == 1) {
            c.LabelLines[0] = QStringLiteral("●");
            c.LabelColors[0] = MakeColour(255, 153, 43);
        } else {
            c.LabelLines[0] = QStringLiteral("■");
            c.LabelColors[0] = kBlue;
            ComposePartLines(r, rec);
        }
        // 2. Multiplier, height and deduction target (item tab).
        if (IsMultiplier(Num(c.CoefText))) {
            const int slot = part == 9 ? 3 : 2;
            c.LabelLines[slot] = KeptText(Times, c.CoefText);
            c.LabelColors[slot] = kRed;
        }
        if (Num(c.ValueText) != 0.0f) {
            c.LabelLines[2] = KeptText(Height, c.ValueText);
            c.LabelColors[2] = MakeColour(255, 165, 81);
        }
        if (IsTarget(c.KoujyoSetText))
            c.LabelLines[1] = QStringLiteral("▲");
    }

    // 3. The symbol line.
    const bool symbols = r.env.ZoomCh[ZoomChFugo];
    // With symbols off, slot 0 shrinks to a dot. With symbols on, the element number, then the
    // name, then in category 2 Info[2] may replace it, and the last applicable one wins.
    if (!symbols) {
        c.LabelLines[0] = QStringLiteral("・");
    } else {
        if (r.env.ZoomCh[ZoomChElemNo])
            c.LabelLines[0] = QString::number(c.MainIdx) + QLatin1Char(':') + QString::number(c.ElemIdx);
        if (r.env.ZoomCh[ZoomChKukakuName]) {
            c.LabelLines[0] = rec.Name;
            c.LabelColors[0] = MakeColour(255, 149, 96);
        }
        if (category == 2)
            c.LabelLines[0] = rec.Info[2];
    }

    // 4. Font and start point.
    r.pic.setFontName(kGothicFace);
    r.pic.setFontBold(true);
    r.pic.setFontItalic(false);
    r.pic.setFontSize(LabelFontSize(CurZoom, symbols));
    // Read back from the surface, so later sizes scale from the size actually set.
    const double baseSize = r.pic.fontSize();
    const double sx = r.ViewX(c.LabelX);
    const double sy = r.ViewY(c.LabelY);

    // 5. Selection.
    bool selected = false;
    // SelKind 0 selects the whole record (-1) only in category 0, and 1 selects the element only
    // in category 1. Kind 2 selects in any category, by record for part 5. Other kinds never
    // select.
    switch (c.SelKind) {
    case 0:
        selected = category == 0 && MarkSelected(r, c.MainIdx, -1);
        break;
    case 1:
        selected = category == 1 && MarkSelected(r, c.MainIdx, c.ElemIdx);
        break;
    case 2:
        selected = MarkSelected(r, c.MainIdx, part == 5 ? -1 : c.ElemIdx);
        break;
    default:
        break;
    }
    c.Selected = selected;

    // 6. Printing.
    if (part == 5) {
        // Part 5 centres every slot on the label point: slot 0 sits 1.5 heights above it, and slot
        // k sits k heights below.
        for (int k = 0; k <= 4; ++k) {
            const QString& t = c.LabelLines[k];
            if (t.isEmpty())
                continue;
            r.pic.ForeColor = selected ? HoverColor : c.LabelColors[k];
            r.pic.setFontSize(baseSize);
            const double w = r.pic.TextWidth(t);
            const double h = r.pic.TextHeight(t);
            PrintAt(r, sx - w / 2, k == 0 ? sy - 1.5 * h : sy + k * h, t);
        }
    } else {
        for (int k = 0; k <= 4; ++k) {
            const QString& t = c.LabelLines[k];
            if (t.isEmpty())
                continue;
            r.pic.ForeColor = selected ? HoverColor : c.LabelColors[k];
            // Category 2 prints every slot at three times the base size. Otherwise slots 2 and up
            // are 1.2 times the base size.
            r.pic.setFontSize(category == 2 ? 3 * baseSize : (k <= 1 ? baseSize : 1.2 * baseSize));
            const double w = r.pic.TextWidth(t);
            const double h = r.pic.TextHeight(t);
            if (k == 0) {
                PrintAt(r, sx - w / 2, sy - h / 2, t);
            } else if (k == 1) {
                if (part == 25) {
                    // Every slot-1 branch resets ForeColor, so slot 1 never shows in HoverColor
                    // even when selected.
                    r.pic.ForeColor = c.LabelColors[1];
                    PrintAt(r, sx - w / 2, sy + 0.5 * h, t);
                } else if (IsTarget(c.KoujyoSetText) && c.KoujyoColors[1] == -1) {
                    Colour col = 0;
                    if (PaletteColour(c.KoujyoColors[0], col)) {
                        r.pic.ForeColor = col;
                        PrintAt(r, sx - w / 2, sy + 0.75 * h, t);
                    }
                } else if (IsTarget(c.KoujyoSetText)) {
                    Colour col = 0;
                    if (PaletteColour(c.KoujyoColors[1], col)) {
                        r.pic.ForeColor = col;
                        PrintAt(r, sx - w / 2, sy + 1.25 * h, t);
                    }
                    if (PaletteColour(c.KoujyoColors[0], col)) {
                        r.pic.ForeColor = col;
                        PrintAt(r, sx - w / 2, sy + 0.75 * h, t);
                    }
                } else {
                    r.pic.ForeColor = c.LabelColors[1];
                    PrintAt(r, sx - w / 2, sy + 1.5 * h, t);
                }
            } else {
                // Slots holding × or H= sit to the right of slot 0 on its middle. Slot 0 is
                // measured in the current slot's font. For part 9, any such slot other than 2 goes
                // above slot 0. Other texts stack below at 0.75·k heights.
                const bool mark = t.contains(QStringLiteral("×")) || t.contains(QStringLiteral("H="), Qt::CaseInsensitive);
                if (mark) {
                    const double w0 = r.pic.TextWidth(c.LabelLines[0]);
                    const double h0 = r.pic.TextHeight(c.LabelLines[0]);
                    if (part == 9 && k != 2)
                        PrintAt(r, sx - w0 / 2, sy - 1.7 * h0, t);
                    else
                        PrintAt(r, sx + w0 / 2, sy - h0 / 2, t);
                } else {
                    PrintAt(r, sx - w / 2, sy + 0.75 * k * h, t);
                }
            }
        }
    }

    // 7. The marker entry.
    if (!c.LabelLines[0].isEmpty())
        r.marks.append(MarkRec{float(sx), float(sy), c.LabelLines[0], c.MainIdx, c.ElemIdx, category});
}

void DrawLineInfoText(Renderer& r)
{
    DrawContext& c = r.ctx;
    if (c.MainIdx < 0 || c.MainIdx >= MainDList.size())
        return;
    const MainDRec& rec = MainDList.at(c.MainIdx);
    QString text;
    // The text is composed only with the info switch on and a valid EdgeIdx; the ▲ below is drawn
    // regardless of either.
    if (r.env.ZoomCh[ZoomChInfoText] && c.EdgeIdx >= 0 && c.EdgeIdx < rec.Lines.size()) {
        const ElemRec& e = rec.Lines[c.EdgeIdx];
        const bool numbers = r.env.ZoomCh[ZoomChElemNo];
        switch (CurBuiCode) {
        case 1: case 3: case 4: case 30:
            text = IsMultiplier(Num(e.Coef)) ? KeptText(Times, e.Coef) : QString();
            break;
        case 14:
            text = KeptText(SkirtingInfo, e.Coef, e.Value);
            if (numbers)
                text += QLatin1Char(':') + QString::number(c.EdgeIdx);
            break;
        case 15: case 17:
            text = KeptText(HeightInfo, e.Value, e.Coef);
            break;
        case 16: case 19: case 20: case 22: case 23:
            text = KeptText(ValueInfo, e.Value, e.Kasyo);
            if (numbers)
                text += QLatin1Char(':') + QString::number(c.EdgeIdx);
            break;
        case 18:
            text = KeptText(BeamInfo, e.Section);
            break;
        case 21:
            text = KeptText(PaintedBeamInfo, e.Section);
            break;
        case 36: case 38: {
            // Field 14 of KoumokuList for the current part: "1" gives 片, "2" gives 両, and anything
            // else gives no text.
            const QString side = KeptField(e.KoumokuList, CurBuiCode, 14);
            if (side == QLatin1String("1"))
                text = QStringLiteral("片");
            else if (side == QLatin1String("2"))
                text = QStringLiteral("両");
            break;
        }
        default:
            break;
        }
    }

    // The text is centred one text height above the segment's midpoint; the ▲ goes at the point
    // halfway between the first end and the midpoint.
    const double x1 = r.ViewX(c.SegX1);
    const double y1 = r.ViewY(c.SegY1);
    const double mx = (x1 + r.ViewX(c.SegX2)) / 2;
    const double my = (y1 + r.ViewY(c.SegY2)) / 2;
    // A size that Num reads as zero becomes 5 and is written back to r.env.InfoSizeText, so the
    // change outlives this call. AddedPaintNoAuxLines compares that text. At zoom 30 this gives
    // 11.67.
    auto infoSize = [&]() {
        float v = Num(r.env.InfoSizeText);
        if (v == 0.0f) {
            r.env.InfoSizeText = QStringLiteral("5");
            v = 5.0f;
        }
        return InfoFontSize(CurZoom, v);
    };
    if (!text.isEmpty()) {
        r.pic.setFontSize(infoSize());
        r.pic.ForeColor = MakeColour(242, 136, 47);
        r.pic.CurrentX = mx - r.pic.TextWidth(text) / 2;
        r.pic.CurrentY = my - r.pic.TextHeight(text);
        r.pic.setFontBold(true);
        r.pic.Print(text);
    }
    if (IsTarget(c.KoujyoSetText)) {
        const double qx = (x1 + mx) / 2;
        const double qy = (y1 + my) / 2;
        r.pic.setFontSize(infoSize());
        const double w = text.isEmpty() ? 0.0 : r.pic.TextWidth(text);
        const double h = r.pic.TextHeight(text);
        r.pic.setFontBold(true);
        const QString mark = QStringLiteral("▲");
        Colour col = 0;
        // Same two-colour scheme as element labels: one print in colour 0 when colour 1 is -1,
        // otherwise colour 1 slightly lower and colour 0 on top.
        if (c.KoujyoColors[1] == -1) {
            if (PaletteColour(c.KoujyoColors[0], col)) {
                r.pic.ForeColor = col;
                PrintAt(r, qx - w / 2, qy - h / 2, mark);
            }
        } else {
            if (PaletteColour(c.KoujyoColors[1], col)) {
                r.pic.ForeColor = col;
                PrintAt(r, qx - w / 2, qy + 0.075 * h / 2, mark);
            }
            if (PaletteColour(c.KoujyoColors[0], col)) {
                r.pic.ForeColor = col;
                PrintAt(r, qx - w / 2, qy - h / 2, mark);
            }
        }
    }
}

} // namespace tv
