#include "quantity/section.h"

#include <gtest/gtest.h>

namespace {

struct SectionCase {
    const char* section;
    int mode;
    const char* expected;
};

// H 250*125*6*9: A 125 (flange width), B 250 (depth), C 6 (web), D 9 (flange).
// Beam texts are "size:class:thickness", column texts "kind:size:class:thickness".
const SectionCase kCases[] = {
    // Painting of an H beam by class (t = 0).
    {"250*125*6*9:1", 1, "0.369"},   // 9 + 59.5 + 232 + 59.5 + 9
    {"250*125*6*9:2", 1, "0.738"},   // class 1 doubled
    {"250*125*6*9:4", 1, "0.863"},   // both sides and the flange top
    {"250*125*6*9:7", 1, "0.125"},   // A
    {"250*125*6*9:8", 1, "0.25"},    // 2A
    {"250*125*6*9:12", 1, "0.50"},   // 2B
    {"250*125*6*9:13", 1, "0.25"},   // B
    {"250*125*6*9:14", 1, "0.75"},   // 2A + 2B
    // Fire-proofing of an H beam, thickness 20 (t = 10).
    {"250*125*6*9:3:20", 0, "0.514"},   // 19 + 59.5 + 212 + 59.5 + 29 + 135
    {"250*125*6*9:5:20", 0, "0.659"},   // 29 + 59.5 + 212 + 59.5 + 29 + 135 + 135
    {"250*125*6*9:6:20", 0, "1.068"},
    {"250*125*6*9:9:20", 0, "0.54"},    // 135 + 270 + 135
    {"250*125*6*9:10:20", 0, "0.665"},  // 260 + 145 + 260
    {"250*125*6*9:11:20", 0, "0.395"},  // 135 + 260
    {"250*125*6*9:14:20", 0, "0.83"},   // the half thickness is all that mode 0 adds
    {"250*125*6*9:14:20", 1, "0.75"},   // painting reads no thickness
    {"250*125*6*9:14", 0, "0.75"},      // a beam text without thickness coats nothing
    // Columns: field 0 is the kind, the size comes second.
    {"角:500*500:14:20", 2, "2.08"},    // 2 x 520 + 2 x 520
    {"角:500*500:14:20", 3, "2.00"},
    {"角:500*300:7", 3, "0.50"},
    {"角:500*300:13", 3, "0.30"},
    {"角:500*300:12", 3, "0.60"},
    {"角:500*300:1", 3, "0.80"},        // two numbers: C and D are 0 (0 + 250 + 300 + 250 + 0)
    {"H:250*125*6*9:1", 3, "0.369"},
    // Round columns: (2t + diameter) x 3.142, whatever the class.
    {"丸:500:14:20", 2, "1.634"},
    {"丸:300:14", 3, "0.943"},          // 942.6 mm keeps three decimals
    {"丸:300:3", 3, "0.943"},
    // Nothing to compute.
    {"250*125*6*9", 1, ""},             // no ":"
    {"250:1:20", 0, ""},                // a beam size without "*"
    {"250*125*6*9:15", 1, ""},          // class outside 1 to 14
    {"250*125*6*9:1.5", 1, ""},         // a fractional class fills nothing
    {"250*125*6*9:0", 1, ""},
    {"250*125*6*9:", 1, ""},
    {"0*0:13", 1, ""},                  // faces that sum to 0
    {"角:500*500", 2, ""},              // a column text without class
    {"角::14:20", 2, ""},               // no size at all
    {"250*125*6*9:1", 7, ""},           // an unknown mode
    // Unsupported numbers of dimensions.
    {"250*125*6:1", 1, "1"},
    {"250*125*6*9*3:1", 1, "1"},
    {"角:1*2*3:14:20", 2, "1"},
    // Dimensions read as their leading digits, or 0.
    {"250*12x*6*9:7", 1, "0.012"},
    {"250*abc*6*9:7", 1, ""},
    {"角:500*500:14:20mm", 2, "2.08"},  // the thickness's leading digits
    {"250*125*6*9:14: 20", 0, "0.83"},
};

TEST(SectionPerimeter, EveryKindClassAndMode)
{
    for (const SectionCase& c : kCases) {
        SCOPED_TRACE(std::string(c.section) + " mode " + std::to_string(c.mode));
        EXPECT_EQ(tv::CalcSectionPerimeter(QString::fromUtf8(c.section),
                                           static_cast<quint8>(c.mode)),
                  QString::fromUtf8(c.expected));
    }
}

} // namespace
