/*
 * Sizes a word list's three parallel arrays, afresh or by growing; negative n counts as 0.
 */
#include "TextState.h"

void WordList::SizeArrays(int n)
{
    const auto size = static_cast<size_t>(n < 0 ? 0 : n);
    WordCounts.assign(size, 0);
    WordTexts.assign(size, QString());
    EditedSizes.assign(size, 0);
}

void WordList::EnsureArrays(int n)
{
    const auto size = static_cast<size_t>(n < 0 ? 0 : n);
    // Each array is tested separately, so a longer one is never cut.
    if (WordCounts.size() < size)
        WordCounts.resize(size, 0);
    if (WordTexts.size() < size)
        WordTexts.resize(size);
    if (EditedSizes.size() < size)
        EditedSizes.resize(size, 0);
}
