/*
 * Checks the size and the name of a paper, chosen by series and step, against a table of expected
 * landscape values. One test walks the whole table; its last four rows ask for steps 0, 9, -3 and
 * 100 and expect the entry of step 1 or step 8.
 */
#include "engine/Canvas.h"

#include <gtest/gtest.h>

namespace {

struct PaperCase
{
    int series; // 0 metric, 1 ANSI
    int step;
    int width;
    int height;
    const char* name;
};

// Landscape: the width is length[step], the height length[step - 1] of the series' table.
const PaperCase kPapers[] = {
    {0, 1, 877, 618, "A6"},
    {0, 2, 1236, 877, "A5"},
    {0, 3, 1754, 1236, "A4"},
    {0, 4, 2480, 1754, "A3"},
    {0, 5, 3508, 2480, "A2"},
    {0, 6, 4961, 3508, "A1"},
    {0, 7, 7024, 4961, "A0"},
    {0, 8, 9930, 7024, "2A0"},
    {1, 1, 825, 638, "Quarter A"},
    {1, 2, 1275, 825, "Half A"},
    {1, 3, 1650, 1275, "ANSI A"},
    {1, 4, 2550, 1650, "ANSI B"},
    {1, 5, 3300, 2550, "ANSI C"},
    {1, 6, 5100, 3300, "ANSI D"},
    {1, 7, 6600, 5100, "ANSI E"},
    {1, 8, 10200, 6600, "Double E"},
    // Steps outside the bar's range are held at its ends.
    {0, 0, 877, 618, "A6"},
    {0, 9, 9930, 7024, "2A0"},
    {1, -3, 825, 638, "Quarter A"},
    {1, 100, 10200, 6600, "Double E"},
};

TEST(PaperSize, EveryStepOfBothSeries)
{
    for (const PaperCase& c : kPapers) {
        // Names the row in every failure below, since one test covers the whole table.
        SCOPED_TRACE(testing::Message() << "series " << c.series << " step " << c.step);
        const PaperSize paper = PaperSizeFor(c.series, c.step);
        EXPECT_EQ(paper.width, c.width);
        EXPECT_EQ(paper.height, c.height);
        // Strictly greater, so a square paper would fail as well.
        EXPECT_GT(paper.width, paper.height) << "the canvas is always landscape";
        EXPECT_EQ(PaperName(c.series, c.step), QString::fromLatin1(c.name));
    }
}

} // namespace
