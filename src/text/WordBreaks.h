#pragma once
// Scripts written without spaces (Chinese, Japanese, Thai, Lao, Khmer, Burmese) cut into words by
// ICU's dictionary-based word break iterator.

#include <QString>
#include <QStringView>

#include <vector>

struct UBreakIterator;

class WordBreaker
{
public:
    WordBreaker();
    ~WordBreaker();
    WordBreaker(const WordBreaker&) = delete;
    WordBreaker& operator=(const WordBreaker&) = delete;

    struct Piece
    {
        qsizetype start;
        qsizetype length;
        bool word; // a word (letters, numbers, ideographs), not a mark or a space between words
    };
    // The pieces of a run of text, in order, covering all of it.
    [[nodiscard]] std::vector<Piece> Pieces(QStringView text);
    [[nodiscard]] bool Works() const { return iterator != nullptr; }

private:
    UBreakIterator* iterator = nullptr;
};
