// Prints a text cut into words as counting by language cuts it: each line's runs of a script
// without spaces cut by ICU's dictionary-based word break iterator, the pieces that are words (not
// marks or spaces) one after another, separated by single spaces. bench/segment_chinese.sh
// compares it with a second segmenter.
//
//   segment_words TEXT.txt > words.txt
#include "text/WordBreaks.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: segment_words TEXT.txt\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "segment_words: cannot read %s\n", argv[1]);
        return 1;
    }
    WordBreaker breaker;
    if (!breaker.Works()) {
        std::fprintf(stderr, "segment_words: ICU's word break iterator is missing\n");
        return 1;
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    QByteArray out;
    for (const QString& line : lines) {
        QStringList words;
        for (const WordBreaker::Piece& piece : breaker.Pieces(line))
            if (piece.word)
                words.append(line.mid(piece.start, piece.length));
        out += words.join(QLatin1Char(' ')).toUtf8() + '\n';
    }
    std::fwrite(out.constData(), 1, static_cast<size_t>(out.size()), stdout);
    return 0;
}
