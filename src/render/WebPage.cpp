/*
 * Builds a self-contained HTML page from the current word layout and saves it. WebPageBytes
 * renders the scene to SVG in memory, cuts out the svg element, hides its drawing from screen
 * readers and lays a list of words with invisible boxes over it. When words have no web address, a
 * section of text lines per word follows. A word's rank, its position in WordsByRank counted from
 * 1, ties the parts together: the overlay's data-rank and "#w1" link, the section's id "w1" and
 * the script's lookup must agree. SaveWebPage asks for a path and hands it to ExportWebPage, which
 * marks the workspace busy while it builds and writes the page.
 */
#include "WebPage.h"

#include "base/FileErrors.h"
#include "base/Host.h"
#include "base/ScopedFlag.h"
#include "model/Workspace.h"
#include "render/PictureExport.h"
#include "render/VectorExport.h"
#include "text/KeywordInContext.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include <map>

namespace {

// Passed to FindWordContexts for the whole word list; where a word has more lines than were kept,
// ContextSection says so in its summary.
constexpr int kContextLines = 20;

// The page's own behaviour: the box with a word's count while the pointer or the focus is on it,
// and the box with the lines of the text on a click. Without it the page still works through its
// tooltips and its sections (#w1 ...); with it, the tooltips give way to the boxes.
const char kScript[] = R"JS((function () {
  'use strict';
  var fig = document.getElementById('glossel');
  var tip = document.getElementById('tip');
  var box = document.getElementById('box');
  var shown = null;
  function place(el, r, below) {
    var f = fig.getBoundingClientRect();
    var half = el.offsetWidth / 2;
    var x = Math.max(half, Math.min(f.width - half, r.left + r.width / 2 - f.left));
    el.style.left = x + 'px';
    el.style.top = (below ? r.bottom - f.top : r.top - f.top) + 'px';
  }
  function showTip(g) {
    tip.textContent = '';
    var word = document.createElement('bdi');
    word.textContent = g.getAttribute('data-word');
    tip.appendChild(word);
    tip.appendChild(document.createTextNode(' ' + g.getAttribute('data-count')));
    tip.hidden = false;
    place(tip, g.getBoundingClientRect(), false);
  }
  function hideTip() { tip.hidden = true; }
  function close() {
    box.hidden = true;
    box.textContent = '';
    if (shown) shown.querySelector('a').focus({preventScroll: true});
    shown = null;
  }
  function open(g) {
    var section = document.getElementById('w' + g.getAttribute('data-rank'));
    if (!section) return;
    var lines = section.cloneNode(true);
    lines.removeAttribute('id');
    lines.removeAttribute('aria-labelledby');
    var heading = lines.querySelector('h2');
    if (heading) heading.id = 'box-h';
    var button = document.createElement('button');
    button.type = 'button';
    button.className = 'close';
    button.setAttribute('aria-label', box.getAttribute('data-close'));
    button.textContent = '\u00d7';
    button.addEventListener('click', close);
    box.textContent = '';
    box.appendChild(button);
    box.appendChild(lines);
    box.hidden = false;
    hideTip();
    shown = g;
    place(box, g.getBoundingClientRect(), true);
    button.focus({preventScroll: true});
  }
  var words = fig.querySelectorAll('.word');
  Array.prototype.forEach.call(words, function (g) {
    var a = g.querySelector('a');
    var title = a.querySelector('title');
    if (title) {
      a.setAttribute('aria-label', title.textContent);
      a.removeChild(title);
    }
    g.addEventListener('mouseenter', function () { showTip(g); });
    g.addEventListener('mouseleave', hideTip);
    a.addEventListener('focus', function () { showTip(g); });
    a.addEventListener('blur', hideTip);
    if (a.getAttribute('href').charAt(0) === '#')
      a.addEventListener('click', function (e) { e.preventDefault(); open(g); });
  });
  document.addEventListener('keydown', function (e) {
    if (e.key === 'Escape' && !box.hidden) close();
  });
  document.addEventListener('click', function (e) {
    if (!box.hidden && !box.contains(e.target) && !e.target.closest('.word')) close();
  });
})();
)JS";

// The word rectangles have no visible fill but take all pointer events, so the gaps between
// letters react too. Sections directly under .contexts stay hidden until the page's fragment names
// them; the script's copy lands in #box, outside that rule, and therefore shows. The figure is
// position: relative because the script gives the tip and the box offsets from its corner.
const char kStyle[] = R"CSS(
html { background: #fff; color: #1d1d1f; font: 15px/1.45 system-ui, sans-serif; }
body { margin: 0; padding: 16px; }
.glossel { position: relative; margin: 0 auto; }
.glossel > svg { display: block; width: 100%; height: auto; }
.word a { cursor: pointer; outline: none; }
.word rect { fill: #000; fill-opacity: 0; stroke: none; pointer-events: all; }
.word a:focus-visible rect { stroke: #1a5fd0; stroke-width: 2; stroke-opacity: 1; }
.tip, .box { position: absolute; z-index: 2; transform: translateX(-50%); }
.tip { pointer-events: none; margin-top: -8px; transform: translate(-50%, -100%); padding: 3px 9px;
       border-radius: 5px; background: #1d1d1f; color: #fff; font-size: 14px; white-space: nowrap;
       box-shadow: 0 2px 6px rgba(0,0,0,.25); }
.tip bdi { font-weight: 600; }
.box { margin-top: 8px; width: max-content; max-width: min(40em, 92vw); padding: 10px 14px 12px;
       border: 1px solid #c9c9cf; border-radius: 8px; background: #fff; box-shadow: 0 6px 20px rgba(0,0,0,.2); }
.box .close { float: right; margin: -4px -6px 0 8px; border: 0; background: none; font-size: 20px;
              line-height: 1; cursor: pointer; color: #555; }
[hidden] { display: none !important; }
.contexts > section { display: none; max-width: 44em; margin: 16px auto; }
.contexts > section:target { display: block; }
.context h2 { margin: 0 0 4px; font-size: 17px; }
.context h2 .count { font-weight: normal; color: #555; }
.context p { margin: 0 0 6px; color: #555; font-size: 13px; }
.context ol { margin: 0; padding-left: 3.2em; }
.context li { margin: 2px 0; }
.context li::marker { color: #888; font-size: 12px; }
mark { background: #ffe17a; color: inherit; padding: 0 1px; border-radius: 2px; }
)CSS";

// The result fits between tags and inside double-quoted attributes. toHtmlEscaped leaves an
// apostrophe as it is, so an attribute filled from here has to keep its double quotes.
QString Escaped(const QString& text)
{
    return XmlSafeText(text).toHtmlEscaped();
}

QString Number(double value)
{
    // QString::number ignores the locale, so the decimal sign is a point, as SVG needs. Format 'g'
    // drops trailing zeros: 90.0 gives "90", 12.3 gives "12.3".
    return QString::number(value, 'g', 8);
}

// A text of the page in the program's language, English where the language file has none.
QString PageText(const Workspace& ws, int key, const char* english)
{
    const QString text = ws.Lang(SectionInterface(), key);
    return text.isEmpty() ? QString::fromUtf8(english) : text;
}

// A context line as HTML: the text escaped, each occurrence marked.
QString ContextLineHtml(const ContextLine& line)
{
    QString html;
    qsizetype at = 0;
    // The marks must come in ascending order without overlap, since each pass copies the plain
    // text from the end of the previous mark. For "a cat, a cat" with marks (2,3) and (9,3): "a "
    // plain, "cat" marked, at becomes 5, ", a " plain, "cat" marked, at becomes 12.
    for (const auto& [start, length] : line.marks) {
        // Each piece is escaped on its own because the marks count characters of the raw text;
        // escaping the whole line first would shift them after the first replaced character.
        html += Escaped(line.text.mid(at, start - at)) + QStringLiteral("<mark>") +
                Escaped(line.text.mid(start, length)) + QStringLiteral("</mark>");
        at = start + length;
    }
    // The rest after the last mark, or the whole line when it has none.
    return html + Escaped(line.text.mid(at));
}

// A null `found` means there was no text to search; an entry without lines means the search found
// none. The heading's id labels the section, and the script renames it to "box-h" in its copy,
// which is the id the box is labelled by.
QString ContextSection(const Workspace& ws, const TPlaced& placed, int rank, const WordContexts* found)
{
    const QString id = QStringLiteral("w%1").arg(rank);
    QString html = QStringLiteral("<section class=\"context\" id=\"%1\" aria-labelledby=\"%1-h\">"
                                  "<h2 id=\"%1-h\"><bdi>%2</bdi> <span class=\"count\">%3</span></h2>")
                       .arg(id, Escaped(placed.Word))
                       .arg(placed.Count);
    // Without a text the section still exists with its word and count, so the overlay's link has a
    // target.
    if (!found)
        return html + QStringLiteral("</section>\n");
    if (found->lines.empty())
        return html + QStringLiteral("<p>") +
               Escaped(PageText(ws, 464, "No line of the text holds this word.")) +
               QStringLiteral("</p></section>\n");
    QString summary = PageText(ws, 462, "Lines of the text with this word: %1").arg(found->linesWithWord);
    // linesWithWord counts the matching lines while `lines` holds those kept. With 35 matches and
    // 20 kept the English summary reads "Lines of the text with this word: 35, the first 20 of
    // them".
    if (found->linesWithWord > static_cast<int>(found->lines.size()))
        summary += QStringLiteral(", ") + PageText(ws, 463, "the first %1 of them").arg(found->lines.size());
    html += QStringLiteral("<p>") + Escaped(summary) + QStringLiteral("</p><ol>");
    // The item's value is the line's number in the text, so the list's numbers may jump.
    // dir="auto" lets each line take its direction from its own letters.
    for (const ContextLine& line : found->lines)
        html += QStringLiteral("<li value=\"%1\" dir=\"auto\">").arg(line.lineNumber) +
                ContextLineHtml(line) + QStringLiteral("</li>");
    return html + QStringLiteral("</ol></section>\n");
}

// The words over the picture, most frequent first: each a list item that carries its word, count,
// rank and size, with a link (the project's, or the word's section) over the boxes it is drawn in.
QString WordOverlay(const Workspace& ws, const VectorScene& scene, const std::vector<int>& ranked,
                    const QString& title)
{
    // Keyed by the index into PlacedWords; a word drawn as several texts gathers all its
    // rectangles under one key.
    std::map<int, QString> boxes;
    for (const VectorText& t : scene.texts) {
        // Only indexes above 0 count as words here; texts with other values get no box and cannot
        // be pointed at.
        if (t.word <= 0 || t.text.isEmpty())
            continue;
        // SVG applies the rightmost transform first: the rectangle turns about its own top left
        // corner, which is then moved to (x, y). The angle is stored in tenths of a degree, so 450
        // becomes rotate(45).
        boxes[t.word] += QStringLiteral("<rect width=\"%1\" height=\"%2\" transform=\"translate(%3 %4) "
                                        "rotate(%5)\"/>")
                             .arg(t.boxWidth)
                             .arg(t.boxHeight)
                             .arg(t.x)
                             .arg(t.y)
                             .arg(Number(t.angleTenths / 10.0));
    }
    QString html =
        QStringLiteral("<g class=\"words\" role=\"list\" aria-label=\"%1\">\n").arg(Escaped(title));
    for (size_t i = 0; i < ranked.size(); ++i) {
        const int n = ranked[i];
        const TPlaced& placed = ws.PlacedWords[n];
        const int rank = static_cast<int>(i + 1);
        QString link = WordLink(ws.Settings.WebLinkPattern, placed.Word);
        // A link starting with "#" is also the script's sign to open the box on a click; other
        // links are left to the browser.
        if (link.isEmpty())
            link = QStringLiteral("#w%1").arg(rank);
        // The last three values go in through one arg() call, which does not rescan what it
        // inserts, so percent escapes in the link, such as %20, are not taken for place markers. A
        // word without a box gets an empty string from the map and still stands in the list.
        html +=
            QStringLiteral("<g class=\"word\" role=\"listitem\" data-word=\"%1\" data-count=\"%2\" "
                           "data-rank=\"%3\" data-size=\"%4\"><a href=\"%5\"><title>%6</title>%7</a></g>\n")
                .arg(Escaped(placed.Word))
                .arg(placed.Count)
                .arg(rank)
                .arg(placed.Size)
                .arg(Escaped(link),
                     Escaped(placed.Word + QStringLiteral(", ") + QString::number(placed.Count)), boxes[n]);
    }
    return html + QStringLiteral("</g>\n");
}

} // namespace

QString WordLink(const QString& pattern, const QString& word)
{
    const QString trimmed = pattern.trimmed();
    if (trimmed.isEmpty())
        return {};
    QString address = trimmed;
    // Everything but letters, digits and "-._~" is encoded, so a word cannot split the address:
    // "R&D" goes in as "R%26D".
    address.replace(QStringLiteral("{word}"), QString::fromLatin1(QUrl::toPercentEncoding(word)));
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // Tested after the replacement, so what counts is the finished address, wherever in the
    // pattern the word stands.
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        url.host().isEmpty())
        return {};
    return url.toString(QUrl::FullyEncoded);
}

QByteArray WebPageBytes(Workspace& ws, QString& error)
{
    // The drawing and the overlay's boxes come from this same scene, which is what makes them line
    // up.
    VectorScene scene = BuildVectorScene(ws, VectorFormat::Svg);
    const QString title = scene.accessible.title;
    // The list over the picture tells every word; the picture's description keeps the first line.
    scene.accessible.description = scene.accessible.description.section(QLatin1Char('\n'), 0, 0);
    QByteArray svg;
    {
        // The inner block ends the buffer's life before svg is searched and cut.
        QBuffer buffer(&svg);
        buffer.open(QIODevice::WriteOnly);
        error =
            WriteSvgScene(scene, buffer, ws.Settings.SvgOutlines ? VectorWords::Outlines : VectorWords::Text);
        if (!error.isEmpty())
            return {};
    }
    // Inline, the picture starts at its element and takes the page's width up to its own.
    const qsizetype start = svg.indexOf("<svg");
    // The last closing tag is taken, so one nested in the picture would not cut it short. The tag
    // itself is left out and added again after the overlay.
    const qsizetype end = svg.lastIndexOf("</svg>");
    if (start < 0 || end < start) {
        error = QStringLiteral("the SVG picture could not be read back");
        return {};
    }
    const std::vector<int> ranked = WordsByRank(ws.PlacedWords);
    QByteArray picture = svg.mid(start, end - start);
    // 4 is the length of "<svg", so the attributes land right behind the element's name.
    picture.insert(4, " class=\"picture\" focusable=\"false\"");
    // A screen reader reads the words from the list, by rank, not the drawing's texts as well.
    const qsizetype defs = picture.indexOf("</defs>");
    const qsizetype desc = picture.indexOf("</desc>");
    // The hidden group opens after the definitions, else after the description, else after the
    // opening tag, so a title and description ahead of that point stay readable. Both closing tags
    // are 7 characters long. The positions are looked up after the insertion above, which shifts
    // them.
    const qsizetype drawing = defs >= 0 ? defs + 7 : desc >= 0 ? desc + 7 : picture.indexOf('>') + 1;
    picture.insert(drawing, "\n<g class=\"drawing\" aria-hidden=\"true\">");
    picture += "</g>\n" + WordOverlay(ws, scene, ranked, title).toUtf8() + "</svg>";

    // Tries the pattern on a sample word. When it gives an address, the text is not searched and
    // no sections are made.
    const bool linked = !WordLink(ws.Settings.WebLinkPattern, QStringLiteral("word")).isEmpty();
    const QStringList* text = ws.DataMode || ws.LoadedText.isEmpty() ? nullptr : &ws.LoadedText;
    QString sections;
    if (!linked) {
        QStringList words;
        for (const int n : ranked)
            words.append(ws.PlacedWords[n].Word);
        // The loop below pairs found[i] with ranked[i], so the result must hold one entry per word
        // in the order of `words`.
        const std::vector<WordContexts> found =
            text ? FindWordContexts(*text, words, kContextLines) : std::vector<WordContexts>();
        for (size_t i = 0; i < ranked.size(); ++i)
            sections += ContextSection(ws, ws.PlacedWords[ranked[i]], static_cast<int>(i + 1),
                                       text ? &found[i] : nullptr);
    }

    const QByteArray script(kScript);
    // The browser runs the inline script only if the hash of the exact text between its tags
    // matches the policy. The same bytes must therefore be hashed and written, with not even a
    // line break added between the tags.
    const QByteArray scriptHash = QCryptographicHash::hash(script, QCryptographicHash::Sha256).toBase64();
    QByteArray page =
        "<!DOCTYPE html>\n<html lang=\"" + Escaped(GlosselLanguage(ws)).toUtf8() + "\">\n<head>\n";
    page += "<meta charset=\"utf-8\">\n<meta name=\"viewport\" content=\"width=device-width, "
            "initial-scale=1\">\n";
    // Nothing leaves the file: no request to any server, only the fonts and pictures it carries.
    page += "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; img-src data:; "
            "font-src data:; style-src 'unsafe-inline'; script-src 'sha256-" +
            scriptHash + "'; base-uri 'none'; form-action 'none'\">\n";
    page += "<meta name=\"generator\" content=\"Nembrisca\">\n";
    page += "<title>" + Escaped(title).toUtf8() + "</title>\n<style>" + QByteArray(kStyle) +
            "</style>\n</head>\n";
    page += "<body>\n<main>\n<figure class=\"glossel\" id=\"glossel\" style=\"max-width: " +
            QByteArray::number(scene.width) + "px; margin: 0 auto\">\n";
    page += picture + "\n<div id=\"tip\" class=\"tip\" role=\"tooltip\" hidden></div>\n";
    // The close button's label travels in data-close, so the script's text, and with it the hash,
    // stays the same in every language.
    page += "<div id=\"box\" class=\"box context\" role=\"dialog\" aria-labelledby=\"box-h\" data-close=\"" +
            Escaped(PageText(ws, 465, "Close")).toUtf8() + "\" hidden></div>\n</figure>\n";
    if (!sections.isEmpty())
        page += "<div class=\"contexts\">\n" + sections.toUtf8() + "</div>\n";
    page += "</main>\n<script>" + script + "</script>\n</body>\n</html>\n";
    return page;
}

Result<void> ExportWebPage(Workspace& ws, const QString& path)
{
    if (!ws.GlosselReady || ws.RedrawBusy || ws.Canvas.IsEmpty())
        return Error{ErrorKind::NotFound, QStringLiteral("there is no glossel to save")};
    // Set only after the test above, which would otherwise refuse its own call. Another export or
    // save that comes in meanwhile is turned away by that test.
    const ScopedFlag busy(ws.RedrawBusy);
    QString error;
    const QByteArray page = WebPageBytes(ws, error);
    // The page is complete in memory before the file is touched, so a failed drawing leaves an
    // existing file alone.
    if (!error.isEmpty())
        return Error{ErrorKind::Failed, error};
    return WriteFileAtomically(path, page);
}

QString SaveWebPage(Workspace& ws)
{
    // Spares the user the dialog when nothing can be saved. ExportWebPage tests again and also
    // refuses an empty canvas, which is then shown as a write error.
    if (!ws.GlosselReady || ws.RedrawBusy)
        return {};
    FileDialogRequest request;
    request.kind = FileDialogKind::Save;
    request.folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    request.dialog = QStringLiteral("SaveWebDialog");
    request.title = PageText(ws, 460, "Save as web page");
    request.filter = QStringLiteral("Web pages (*.html)|*.html|All files|*.*");
    request.fileName = QStringLiteral("My Glossel");
    const QString chosen = ws.host.AskFileName(request);
    if (chosen.isEmpty())
        return {};
    const QFileInfo info(chosen);
    QString path = chosen;
    const QString suffix = info.suffix().toLower();
    // "html" and "htm" are kept in any letter case; another suffix is replaced. "cloud.png" loses
    // 4 characters, the suffix and its dot, and becomes "cloud.html"; "My Glossel" just gains
    // ".html".
    if (suffix != QLatin1String("html") && suffix != QLatin1String("htm")) {
        if (!info.suffix().isEmpty())
            path.chop(info.suffix().size() + 1);
        path += QStringLiteral(".html");
    }
    const QString first = ws.Lang(QStringLiteral("educational"), 21) + QLatin1Char(' ') +
                          ws.Lang(QStringLiteral("educational"), 22);
    // Comes after the suffix is settled, so the folder check gets the final file name.
    if (!ResolveSaveFolder(ws, path, first, ws.Lang(QStringLiteral("educational"), 23)))
        return {};
    const Result<void> written = ExportWebPage(ws, path);
    if (!written) {
        ShowWriteError(ws.host, path, written.Text());
        return {};
    }
    return path;
}
