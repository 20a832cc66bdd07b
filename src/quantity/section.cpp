#include "quantity/section.h"

#include "quantity/engine.h"

#include "store/numbers.h"
#include "store/text.h"

#include <array>

namespace tv {

namespace {

// Where the size, class and thickness of a section text lie, by mode.
struct SectionLayout {
    int size;
    int cls;
    int thick;  // -1: painting has no coating thickness
};

constexpr std::array<SectionLayout, 4> kLayouts{{
    {0, 1, 2},   // fire-proofing of beams
    {0, 1, -1},  // painting of beams
    {1, 2, 3},   // fire-proofing of columns (field 0 is the section kind)
    {1, 2, -1},  // painting of columns
}};

QString Field(const QStringList& fields, int k)
{
    return k >= 0 && k < fields.size() ? fields.at(k) : QString();
}

float Dim(const QStringList& dims, int k)
{
    return static_cast<float>(FactorNumber(Field(dims, k)));
}

} // namespace

QString CalcSectionPerimeter(const QString& section, quint8 mode)
{
    const QString colon = QStringLiteral(":");
    if (!HasText(section, colon) || mode > 3)
        return QString();
    const SectionLayout layout = kLayouts.at(mode);
    const QStringList fields = SplitText(section, colon);
    const QString size = Field(fields, layout.size);
    const QString cls = Field(fields, layout.cls);
    // Half the coating thickness lies on each side of a face.
    const float t = layout.thick < 0
                        ? 0.0f
                        : static_cast<float>(FactorNumber(Field(fields, layout.thick)) / 2);
    // Beams take H-sections only.
    if (mode <= 1 && !HasText(size, QStringLiteral("*")))
        return QString();

    const QStringList dims = SplitText(size, QStringLiteral("*"));
    float a = 0, b = 0, c = 0, d = 0;
    switch (dims.size()) {
    case 0:
        return QString();  // no size at all: nothing to compute
    case 1:
        // A round section: the coated circumference with the shop's factor 3.142.
        return FormatMeter(static_cast<float>((2 * t + FactorNumber(size)) * 3.142), 3);
    case 2:
        a = Dim(dims, 0);
        b = Dim(dims, 1);
        break;
    case 4:
        a = Dim(dims, 1);  // flange width
        b = Dim(dims, 0);  // depth
        c = Dim(dims, 2);  // web thickness
        d = Dim(dims, 3);  // flange thickness
        break;
    default:
        return QStringLiteral("1");
    }

    // The faces that the class exposes, each a length in millimetres.
    std::array<float, 13> f{};
    const float flange = (a - c) / 2;
    const float web = b - 2 * d - 2 * t;
    const double k = ReadNumber(cls);
    if (k == 1) {
        f = {d + t, flange, web, flange, d + t};
    } else if (k == 2) {
        f = {2 * (d + t), 2 * flange, 2 * web, 2 * flange, 2 * (d + t)};
    } else if (k == 3) {
        f = {d + t, flange, web, flange, 2 * t + d, a + t};
    } else if (k == 4) {
        f = {d + t, flange, web, flange, 2 * t + d, 2 * t + a,
             2 * t + d, flange, web, flange, d + t};
    } else if (k == 5) {
        f = {2 * t + d, flange, web, flange, 2 * t + d, a + t, a + t};
    } else if (k == 6) {
        f = {2 * t + d, flange, web, flange, 2 * t + d, 2 * t + a,
             2 * t + d, flange, web, flange, 2 * t + d, 2 * t + a};
    } else if (k == 7) {
        f = {a};
    } else if (k == 8) {
        f = {2 * a};
    } else if (k == 9) {
        f = {a + t, 2 * t + b, a + t};
    } else if (k == 10) {
        f = {b + t, 2 * t + a, b + t};
    } else if (k == 11) {
        f = {a + t, b + t};
    } else if (k == 12) {
        f = {2 * b};
    } else if (k == 13) {
        f = {b};
    } else if (k == 14) {
        f = {2 * (2 * t + a), 2 * (2 * t + b)};
    }

    float s = 0;
    for (float face : f)
        s += face;
    return s != 0 ? FormatMeter(s, 3) : QString();
}

} // namespace tv
