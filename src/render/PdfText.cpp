/*
 * Gives a finished PDF its actual text, and on request a tagged structure, without rewriting the
 * file: new versions of the changed objects, a cross-reference section and a trailer that points
 * back to the old one are appended. AddActualText finds the pages' content streams, inflates them,
 * wraps their text objects in marked content and builds the structure tree from the numbers handed
 * out on the way. The input is searched by pattern and not parsed, so it has to be laid out as the
 * helpers expect, with objects starting a line and one operator to a line.
 */
#include "PdfText.h"

#include <QRegularExpression>
#include <QtEndian>

#include <cmath>
#include <map>

namespace {

// FEFF marks the string as big-endian UTF-16 and each unit takes four digits: "A" gives
// <FEFF0041>.
QByteArray HexText(const QString& text)
{
    QByteArray hex("<FEFF");
    for (const QChar ch : text)
        hex += QByteArray::number(ch.unicode(), 16).rightJustified(4, '0').toUpper();
    return hex + '>';
}

// A text string as a literal where it is printable ASCII, which every reader shows as it is, else
// as UTF-16.
QByteArray TextString(const QString& text)
{
    for (const QChar ch : text)
        if (ch.unicode() < 0x20 || ch.unicode() > 0x7E)
            return HexText(text);
    QByteArray literal = text.toLatin1();
    // The backslash goes first, or those put before the brackets would be doubled in turn. The
    // text a(b) becomes (a\(b\)).
    literal.replace('\\', "\\\\").replace('(', "\\(").replace(')', "\\)");
    return '(' + literal + ')';
}

// Where an object's latest version starts ("N 0 obj"), or -1.
qsizetype ObjectStart(const QByteArray& pdf, int number)
{
    const QByteArray head = QByteArray::number(number) + " 0 obj";
    qsizetype at = pdf.size();
    // Searched from the end because an appended update holds the newer version. The check for a
    // line start keeps "12 0 obj" from being found inside "112 0 obj".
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
    // One line end after the keyword belongs to the syntax; whatever follows it is data, even
    // another line end.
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
    // The length is either a number ("/Length 512") or a reference ("/Length 8 0 R") to an object
    // that holds it; the second group tells them apart.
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
        // qUncompress wants the expected size in four big-endian bytes ahead of the data. It
        // serves as a first guess and the buffer grows when it is too small: 100 packed bytes give
        // 4096, 1000 give 16000.
        qToBigEndian(static_cast<quint32>(std::max<qsizetype>(length * 16, 4096)), prefix);
        data = qUncompress(QByteArray(prefix, 4) + data);
        if (data.isEmpty())
            return false;
    }
    stream.data = data;
    return true;
}

struct PageObjects
{
    int page = 0;
    int contents = 0;
};

// The page objects and their content objects, in page order.
std::vector<PageObjects> PageContents(const QByteArray& pdf)
{
    std::vector<PageObjects> contents;
    // Takes the first page-tree node whose /Kids follow /Type with no ">" in between. The tree has
    // to be flat, since the kids are read as pages.
    static const QRegularExpression kids(QStringLiteral("/Type\\s*/Pages[^>]*?/Kids\\s*\\[([^\\]]*)\\]"));
    const QRegularExpressionMatch k = kids.match(QString::fromLatin1(pdf));
    if (!k.hasMatch())
        return contents;
    static const QRegularExpression reference(QStringLiteral("(\\d+)\\s+0\\s+R"));
    auto it = reference.globalMatch(k.captured(1));
    while (it.hasNext()) {
        const int page = it.next().captured(1).toInt();
        const qsizetype start = ObjectStart(pdf, page);
        // One unreadable page discards the whole list, because the caller takes the position in it
        // as the page number.
        if (start < 0)
            return {};
        const qsizetype end = pdf.indexOf("endobj", start);
        static const QRegularExpression content(QStringLiteral("/Contents\\s+(\\d+)\\s+0\\s+R"));
        const QRegularExpressionMatch c = content.match(QString::fromLatin1(pdf.mid(start, end - start)));
        if (!c.hasMatch())
            return {};
        contents.push_back({page, c.captured(1).toInt()});
    }
    return contents;
}

bool SameTransform(const QList<double>& m, const QTransform& t)
{
    const double expected[] = {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy()};
    for (int i = 0; i < 6; ++i) {
        // The numbers in the stream may have been rounded when written, so they are compared
        // loosely: scale and turn to about 0.00001, the shift to about 0.01.
        const double tolerance =
            i < 4 ? 1e-5 + 1e-5 * std::abs(expected[i]) : 1e-2 + 1e-6 * std::abs(expected[i]);
        if (std::abs(m[i] - expected[i]) > tolerance)
            return false;
    }
    return true;
}

// The latest version of an object's dictionary with more entries at its end; empty when the object
// is not a dictionary.
QByteArray DictionaryWith(const QByteArray& pdf, int number, const QByteArray& entries)
{
    const qsizetype start = ObjectStart(pdf, number);
    if (start < 0)
        return {};
    const qsizetype end = pdf.indexOf("endobj", start);
    const qsizetype open = pdf.indexOf("<<", start);
    // The last ">>" before endobj closes the outer dictionary, nested ones end earlier; the new
    // entries go in just before it.
    const qsizetype close = pdf.lastIndexOf(">>", end);
    if (end < 0 || open < 0 || open > end || close < open)
        return {};
    return pdf.mid(open, close - open) + entries + ">>";
}

// The page's content with the text objects of each mark wrapped in its actual text; with
// `mcids`, each is also marked content numbered from 0, and mcids[k] names the word of number k.
QByteArray MarkContent(const QByteArray& content, const std::vector<PdfTextMark>& marks, int& matched,
                       std::vector<int>* mcids = nullptr)
{
    QByteArray out;
    out.reserve(content.size() + static_cast<qsizetype>(marks.size()) * 64);
    // Marks are used up in order and a matrix is compared with the next one alone, so they must
    // come in the order in which the page draws them.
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
        // A mark stays current until the next one matches, so a word may cover several text
        // objects. The first carries its text and the others an empty one, or a reader would
        // extract the word more than once.
        if (trimmed == "BT" && current && !inText) {
            QByteArray properties;
            if (mcids) {
                properties = "/MCID " + QByteArray::number(static_cast<qsizetype>(mcids->size())) + ' ';
                mcids->push_back(current->word);
            }
            out += "/Span <<" + properties + "/ActualText " +
                   (first ? HexText(current->text) : QByteArray("<FEFF>")) + ">> BDC\n";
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

// Reads the last trailer and the last startxref, which are the current ones after updates. A
// missing /Info is accepted; a missing size, root or offset is reported in error.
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

// Returns an empty string on success, else an error text; pdf is assigned at the very end, so it
// stays untouched on an error. Marks are taken by page position, and structure may be null.
QString AddActualText(QByteArray& pdf, const PdfTextMarks& marks, const PdfStructure* structure)
{
    const std::vector<PageObjects> contents = PageContents(pdf);
    if (contents.size() < marks.size() || (structure && contents.empty()))
        return QStringLiteral("the PDF's pages could not be found");
    const PdfTrailer trailer = ReadPdfTrailer(pdf);
    if (!trailer.error.isEmpty())
        return trailer.error;

    QByteArray update;
    std::vector<std::pair<int, qsizetype>> offsets;
    QByteArray body = pdf;
    if (!body.endsWith('\n'))
        body += '\n';
    // The offset is taken before the text is added and counts from the start of the file, so body
    // must not change from here on.
    const auto object = [&](int number, const QByteArray& text) {
        offsets.emplace_back(number, body.size() + update.size());
        update += QByteArray::number(number) + " 0 obj\n" + text + "\nendobj\n";
    };
    std::vector<int> mcids; // the first page's marked contents, by number: the word of each
    for (size_t page = 0; page < marks.size(); ++page) {
        if (marks[page].empty())
            continue;
        Stream stream;
        if (!ReadStream(pdf, contents[page].contents, stream))
            return QStringLiteral("a page of the PDF could not be read");
        int matched = 0;
        const QByteArray marked =
            MarkContent(stream.data, marks[page], matched, structure && page == 0 ? &mcids : nullptr);
        if (matched == 0)
            continue;
        // qCompress puts a four-byte length in front that is not part of the zlib data
        // /FlateDecode expects.
        const QByteArray packed = qCompress(marked).mid(4);
        object(contents[page].contents, "<<\n/Length " + QByteArray::number(packed.size()) +
                                            "\n/Filter /FlateDecode\n>>\nstream\n" + packed + "\nendstream");
    }
    int size = trailer.size.toInt();
    if (structure) {
        // The tree: the root, the document, the list, and an item with its body per word; the
        // parent tree gives the body of each marked content of the first page.
        const auto ref = [](int number) { return QByteArray::number(number) + " 0 R"; };
        // The numbers are given out first, because these objects refer to each other before they
        // are written. With /Size 20 the four are 20 to 23 and the items start at 24.
        const int root = size;
        const int document = size + 1;
        const int parents = size + 2;
        const int list = size + 3;
        int next = size + 4;
        const QByteArray page = ref(contents[0].page);
        std::map<int, int> bodyOf; // word -> its body element
        QByteArray items;
        QByteArray elements;
        std::vector<std::pair<int, QByteArray>> later;
        for (const PdfStructure::Item& item : structure->items) {
            const int li = next++;
            QByteArray kids;
            // A word may own several marked contents: with mcids {1, 1, 2}, word 1 gets kids 0 and
            // 1. Word 0 matches no item, and an item without kids has its alternative text alone.
            for (size_t k = 0; k < mcids.size(); ++k)
                if (mcids[k] == item.word && item.word != 0)
                    kids += QByteArray::number(static_cast<qsizetype>(k)) + ' ';
            QByteArray liKids;
            if (!kids.isEmpty()) {
                const int lbody = next++;
                bodyOf[item.word] = lbody;
                later.emplace_back(lbody, "<<\n/Type /StructElem\n/S /LBody\n/P " + ref(li) + "\n/Pg " +
                                              page + "\n/K [" + kids.trimmed() + "]\n>>");
                liKids = "\n/K [" + ref(lbody) + "]";
            }
            later.emplace_back(li, "<<\n/Type /StructElem\n/S /LI\n/P " + ref(list) + liKids + "\n/Alt " +
                                       TextString(item.alternative) + "\n>>");
            items += ref(li) + ' ';
        }
        QByteArray parentArray;
        // Position k must answer for marked content k, so one without a body still takes a place,
        // as null. If word 1 has body 25 and word 2 body 27, mcids {1, 1, 2} give 25, 25, 27.
        for (const int word : mcids) {
            const auto it = bodyOf.find(word);
            parentArray += (it == bodyOf.end() ? QByteArray("null") : ref(it->second)) + ' ';
        }
        object(root, "<<\n/Type /StructTreeRoot\n/K [" + ref(document) + "]\n/ParentTree " + ref(parents) +
                         "\n/ParentTreeNextKey 1\n>>");
        object(document, "<<\n/Type /StructElem\n/S /Document\n/P " + ref(root) + "\n/Lang " +
                             TextString(structure->language) + "\n/T " + TextString(structure->title) +
                             "\n/K [" + ref(list) + "]\n>>");
        object(parents, "<<\n/Nums [0 [" + parentArray.trimmed() + "]]\n>>");
        object(list, "<<\n/Type /StructElem\n/S /L\n/P " + ref(document) +
                         "\n/A <</O /List /ListNumbering /Decimal>>\n/K [" + items.trimmed() + "]\n>>");
        for (const auto& [number, text] : later)
            object(number, text);
        // /StructParents 0 is the key under which the parent tree holds the first page's array.
        const QByteArray newPage = DictionaryWith(pdf, contents[0].page, "/StructParents 0\n");
        const QByteArray catalogue =
            DictionaryWith(pdf, trailer.root.split(' ').value(0).toInt(),
                           "/StructTreeRoot " + ref(root) + "\n/MarkInfo <</Marked true>>\n/Lang " +
                               TextString(structure->language) + "\n");
        if (newPage.isEmpty() || catalogue.isEmpty())
            return QStringLiteral("the PDF's catalogue could not be read");
        object(contents[0].page, newPage);
        object(trailer.root.split(' ').value(0).toInt(), catalogue);
        size = next;
    }
    // With nothing to replace, pdf stays as it is and that counts as success.
    if (offsets.empty())
        return {};
    const qsizetype xrefOffset = body.size() + update.size();
    update += "xref\n";
    // A subsection per object lets the numbers come unsorted and with gaps. An entry has to be
    // exactly 20 bytes, which the ten-digit offset and the space before the line break make up.
    for (const auto& [number, offset] : offsets)
        update += QByteArray::number(number) + " 1\n" + QByteArray::number(offset).rightJustified(10, '0') +
                  " 00000 n \n";
    update += "trailer\n<<\n/Size " + QByteArray::number(size) + "\n/Root " + trailer.root + " R\n";
    if (!trailer.info.isEmpty())
        update += "/Info " + trailer.info + " R\n";
    update +=
        "/Prev " + trailer.previous + "\n>>\nstartxref\n" + QByteArray::number(xrefOffset) + "\n%%EOF\n";
    pdf = body + update;
    return {};
}
