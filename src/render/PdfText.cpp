#include "PdfText.h"

#include <QRegularExpression>
#include <QtEndian>

#include <cmath>

namespace {

QByteArray HexText(const QString& text)
{
    QByteArray hex("<FEFF");
    for (const QChar ch : text)
        hex += QByteArray::number(ch.unicode(), 16).rightJustified(4, '0').toUpper();
    return hex + '>';
}

// Where an object's latest version starts ("N 0 obj"), or -1.
qsizetype ObjectStart(const QByteArray& pdf, int number)
{
    const QByteArray head = QByteArray::number(number) + " 0 obj";
    qsizetype at = pdf.size();
    while ((at = pdf.lastIndexOf(head, at - 1)) >= 0) {
        if (at == 0 || pdf.at(at - 1) == '\n' || pdf.at(at - 1) == '\r')
            return at;
        if (at == 0)
            break;
    }
    return -1;
}

struct Stream
{
    QByteArray dictionary;
    QByteArray data; // inflated when it was compressed
};

bool ReadStream(const QByteArray& pdf, int number, Stream& stream)
{
    const qsizetype start = ObjectStart(pdf, number);
    if (start < 0)
        return false;
    const qsizetype open = pdf.indexOf("<<", start);
    const qsizetype keyword = pdf.indexOf("stream", open);
    if (open < 0 || keyword < 0)
        return false;
    stream.dictionary = pdf.mid(open, keyword - open);
    qsizetype from = keyword + 6;
    if (pdf.mid(from, 2) == "\r\n")
        from += 2;
    else if (from < pdf.size() && (pdf.at(from) == '\n' || pdf.at(from) == '\r'))
        ++from;
    qsizetype length = -1;
    static const QRegularExpression direct(QStringLiteral("/Length\\s+(\\d+)(\\s+(\\d+)\\s+R)?"));
    const QRegularExpressionMatch m = direct.match(QString::fromLatin1(stream.dictionary));
    if (!m.hasMatch())
        return false;
    if (m.captured(2).isEmpty()) {
        length = m.captured(1).toLongLong();
    } else {
        const qsizetype lengthObject = ObjectStart(pdf, m.captured(1).toInt());
        if (lengthObject < 0)
            return false;
        static const QRegularExpression value(QStringLiteral("obj\\s+(\\d+)"));
        const QRegularExpressionMatch v = value.match(QString::fromLatin1(pdf.mid(lengthObject, 64)));
        if (!v.hasMatch())
            return false;
        length = v.captured(1).toLongLong();
    }
    if (length < 0 || from + length > pdf.size())
        return false;
    QByteArray data = pdf.mid(from, length);
    if (stream.dictionary.contains("/FlateDecode")) {
        char prefix[4];
        qToBigEndian(static_cast<quint32>(std::max<qsizetype>(length * 16, 4096)), prefix);
        data = qUncompress(QByteArray(prefix, 4) + data);
        if (data.isEmpty())
            return false;
    }
    stream.data = data;
    return true;
}

// The content objects of the pages, in page order.
std::vector<int> PageContents(const QByteArray& pdf)
{
    std::vector<int> contents;
    static const QRegularExpression kids(QStringLiteral("/Type\\s*/Pages[^>]*?/Kids\\s*\\[([^\\]]*)\\]"));
    const QRegularExpressionMatch k = kids.match(QString::fromLatin1(pdf));
    if (!k.hasMatch())
        return contents;
    static const QRegularExpression reference(QStringLiteral("(\\d+)\\s+0\\s+R"));
    auto it = reference.globalMatch(k.captured(1));
    while (it.hasNext()) {
        const int page = it.next().captured(1).toInt();
        const qsizetype start = ObjectStart(pdf, page);
        if (start < 0)
            return {};
        const qsizetype end = pdf.indexOf("endobj", start);
        static const QRegularExpression content(QStringLiteral("/Contents\\s+(\\d+)\\s+0\\s+R"));
        const QRegularExpressionMatch c = content.match(QString::fromLatin1(pdf.mid(start, end - start)));
        if (!c.hasMatch())
            return {};
        contents.push_back(c.captured(1).toInt());
    }
    return contents;
}

bool SameTransform(const QList<double>& m, const QTransform& t)
{
    const double expected[] = {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy()};
    for (int i = 0; i < 6; ++i) {
        const double tolerance =
            i < 4 ? 1e-5 + 1e-5 * std::abs(expected[i]) : 1e-2 + 1e-6 * std::abs(expected[i]);
        if (std::abs(m[i] - expected[i]) > tolerance)
            return false;
    }
    return true;
}

// The page's content with the text objects of each mark wrapped in its actual text.
QByteArray MarkContent(const QByteArray& content, const std::vector<PdfTextMark>& marks, int& matched)
{
    QByteArray out;
    out.reserve(content.size() + static_cast<qsizetype>(marks.size()) * 64);
    size_t next = 0;
    const PdfTextMark* current = nullptr;
    bool first = true;
    bool inText = false;
    for (const QByteArray& line : content.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.endsWith(" cm") && next < marks.size()) {
            const QList<QByteArray> parts = trimmed.split(' ');
            if (parts.size() == 7) {
                QList<double> m;
                for (int i = 0; i < 6; ++i)
                    m.append(parts[i].toDouble());
                if (SameTransform(m, marks[next].transform)) {
                    current = &marks[next++];
                    first = true;
                    ++matched;
                }
            }
        }
        if (trimmed == "BT" && current && !inText) {
            out +=
                "/Span <</ActualText " + (first ? HexText(current->text) : QByteArray("<FEFF>")) + ">> BDC\n";
            first = false;
            inText = true;
        }
        out += line;
        out += '\n';
        if (trimmed == "ET" && inText) {
            out += "EMC\n";
            inText = false;
        }
    }
    if (out.endsWith('\n') && !content.endsWith('\n'))
        out.chop(1);
    return out;
}

} // namespace

PdfTrailer ReadPdfTrailer(const QByteArray& pdf)
{
    PdfTrailer trailer;
    const qsizetype startPos = pdf.lastIndexOf("startxref");
    const qsizetype trailerPos = pdf.lastIndexOf("trailer");
    if (startPos < 0 || trailerPos < 0) {
        trailer.error = QStringLiteral("the PDF writer left no cross-reference table");
        return trailer;
    }
    const QString tail = QString::fromLatin1(pdf.mid(trailerPos));
    const QRegularExpressionMatch size = QRegularExpression(QStringLiteral("/Size\\s+(\\d+)")).match(tail);
    const QRegularExpressionMatch root =
        QRegularExpression(QStringLiteral("/Root\\s+(\\d+)\\s+(\\d+)\\s+R")).match(tail);
    const QRegularExpressionMatch info =
        QRegularExpression(QStringLiteral("/Info\\s+(\\d+)\\s+(\\d+)\\s+R")).match(tail);
    const QRegularExpressionMatch previous = QRegularExpression(QStringLiteral("startxref\\s+(\\d+)"))
                                                 .match(QString::fromLatin1(pdf.mid(startPos)));
    if (!size.hasMatch() || !root.hasMatch() || !previous.hasMatch()) {
        trailer.error = QStringLiteral("the PDF writer's trailer could not be read");
        return trailer;
    }
    const auto objectReference = [](const QRegularExpressionMatch& m) {
        return m.captured(1).toLatin1() + ' ' + m.captured(2).toLatin1();
    };
    trailer.size = size.captured(1).toLatin1();
    trailer.root = objectReference(root);
    if (info.hasMatch())
        trailer.info = objectReference(info);
    trailer.previous = previous.captured(1).toLatin1();
    return trailer;
}

QString AddActualText(QByteArray& pdf, const PdfTextMarks& marks)
{
    const std::vector<int> contents = PageContents(pdf);
    if (contents.size() < marks.size())
        return QStringLiteral("the PDF's pages could not be found");
    const PdfTrailer trailer = ReadPdfTrailer(pdf);
    if (!trailer.error.isEmpty())
        return trailer.error;

    QByteArray update;
    std::vector<std::pair<int, qsizetype>> offsets;
    QByteArray body = pdf;
    if (!body.endsWith('\n'))
        body += '\n';
    for (size_t page = 0; page < marks.size(); ++page) {
        if (marks[page].empty())
            continue;
        Stream stream;
        if (!ReadStream(pdf, contents[page], stream))
            return QStringLiteral("a page of the PDF could not be read");
        int matched = 0;
        const QByteArray marked = MarkContent(stream.data, marks[page], matched);
        if (matched == 0)
            continue;
        const QByteArray packed = qCompress(marked).mid(4);
        offsets.emplace_back(contents[page], body.size() + update.size());
        update += QByteArray::number(contents[page]) + " 0 obj\n<<\n/Length " +
                  QByteArray::number(packed.size()) + "\n/Filter /FlateDecode\n>>\nstream\n" + packed +
                  "\nendstream\nendobj\n";
    }
    if (offsets.empty())
        return {};
    const qsizetype xrefOffset = body.size() + update.size();
    update += "xref\n";
    for (const auto& [object, offset] : offsets)
        update += QByteArray::number(object) + " 1\n" + QByteArray::number(offset).rightJustified(10, '0') +
                  " 00000 n \n";
    update += "trailer\n<<\n/Size " + trailer.size + "\n/Root " + trailer.root + " R\n";
    if (!trailer.info.isEmpty())
        update += "/Info " + trailer.info + " R\n";
    update +=
        "/Prev " + trailer.previous + "\n>>\nstartxref\n" + QByteArray::number(xrefOffset) + "\n%%EOF\n";
    pdf = body + update;
    return {};
}
