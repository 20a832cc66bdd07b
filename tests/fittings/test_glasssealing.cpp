// The glass sealing of a glass row: the pane's height GH along each upright (縦) and its
// width GW along each cross piece (横), per place and for all places.
#include "fittings/tategurows.h"

#include <gtest/gtest.h>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace tv;

TEST(TateguGlassSealing, HeightRunsAlongTheUprightsAndWidthAlongTheCrossPieces)
{
    // A pane 1.5 wide and 1.2 high in three places. With as many uprights as cross pieces
    // the two runs cannot be told apart; with one more of either they can.
    const struct {
        const char* upright;
        const char* cross;
        const char* perPlace;
        const char* total;
    } cases[] = {
        {"2", "1", "3.90", "11.70"},  // 1.2 × 2 + 1.5 × 1
        {"1", "2", "4.20", "12.60"},  // 1.2 × 1 + 1.5 × 2
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("縦 ") + c.upright + ", 横 " + c.cross);
        TateguSheet s;
        const std::pair<int, const char*> row[] = {{1, "網入"}, {3, "一般"}, {4, "1.5*1.2"}, {5, "1"}, {6, "3"},
                                                   {11, "SSG"}, {12, c.upright}, {13, c.cross}};
        for (const auto& [col, text] : row)
            s.setCell(0, 2, col, QString::fromUtf8(text));
        RecalcTateguGrid(s, 0, 1800, 2000, TateguAllowances{50, 60, 10, 20, 30, 40});
        EXPECT_EQ(s.cell(0, 2, 14), QString::fromUtf8(c.perPlace));
        EXPECT_EQ(s.cell(0, 2, 15), QString::fromUtf8(c.total));
    }
}
