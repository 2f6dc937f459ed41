#pragma once
// The overview of placed words (StringGrid): its header row, the sizes typed into it, and the
// key release that makes the next run take them.

#include <QString>

#include <array>
#include <optional>

struct Workspace;

inline constexpr int kOverviewSizeColumn = 3;
// The widths of the five columns in pixels.
inline constexpr std::array<int, 5> kOverviewColumnWidths{26, 151, 54, 29, 16};

// When keyness weighed the words, the count column holds the weight that sizes each word and a
// sixth column its count in the text.
inline constexpr int kOverviewTextCountColumn = 5;
[[nodiscard]] int OverviewColumnCount(const Workspace& ws);

// Row 0: "nr.", the word, the count (the weight when weighed), the size and "x", and when weighed
// the count (the words of the current language).
void SetOverviewGridHeader(Workspace& ws);
// The header's text of the count column and, when weighed, of the count in the text.
[[nodiscard]] QString OverviewCountHeader(const Workspace& ws);
[[nodiscard]] QString OverviewTextCountHeader(const Workspace& ws);
// The whole number a size cell holds (blanks around it allowed), or nothing.
[[nodiscard]] std::optional<int> WholeNumberCell(const QString& text);
// The edited size of a row: the whole number in its size cell, else the base size.
[[nodiscard]] int EditedSizeFromCell(const QString& text, int baseSize);
// A key released in the grid after the cell (column, row) was edited to text: the cell keeps the
// text (the header row is not editable), and " Use edited values" goes on, so the typed sizes
// (and words and counts) take effect at the next run.
void EditOverviewCell(Workspace& ws, int column, int row, const QString& text);
