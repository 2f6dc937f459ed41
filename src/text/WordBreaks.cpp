/*
 * Keeps one ICU word iterator open and points it at each new text; if opening or setting the text
 * fails, the whole text becomes one word piece.
 */
#include "WordBreaks.h"

#include <unicode/ubrk.h>

WordBreaker::WordBreaker()
{
    UErrorCode status = U_ZERO_ERROR;
    iterator = ubrk_open(UBRK_WORD, "", nullptr, 0, &status);
    if (U_FAILURE(status))
        iterator = nullptr;
}

WordBreaker::~WordBreaker()
{
    if (iterator)
        ubrk_close(iterator);
}

std::vector<WordBreaker::Piece> WordBreaker::Pieces(QStringView text)
{
    std::vector<Piece> pieces;
    if (!iterator || text.isEmpty()) {
        if (!text.isEmpty())
            pieces.push_back({0, text.size(), true});
        return pieces;
    }
    UErrorCode status = U_ZERO_ERROR;
    ubrk_setText(iterator, reinterpret_cast<const UChar*>(text.utf16()), static_cast<int32_t>(text.size()),
                 &status);
    if (U_FAILURE(status)) {
        pieces.push_back({0, text.size(), true});
        return pieces;
    }
    int32_t start = ubrk_first(iterator);
    // Each boundary ends one piece and starts the next: "ab cd" has boundaries 0, 2, 3 and 5,
    // giving pieces at 0, 2 and 3 of lengths 2, 1 and 2, the middle one not a word.
    for (int32_t end = ubrk_next(iterator); end != UBRK_DONE; start = end, end = ubrk_next(iterator)) {
        const int32_t status32 = ubrk_getRuleStatus(iterator);
        const bool word = status32 >= UBRK_WORD_NONE_LIMIT;
        pieces.push_back({start, end - start, word});
    }
    return pieces;
}
