/*
 * Maps a file name's extension to the function that writes that kind of file. OutputFormats holds
 * the one table; OutputFormatFor searches it, CheckOutputPath uses that search to refuse a path
 * with a reason, and the lists in the error texts are built from the same table, so a new entry
 * shows up in them by itself. The writers share one signature, whatever the exporter behind them
 * returns, so a caller can run write without knowing the kind.
 */
#include "CliOutputs.h"

#include "cli/CliVector.h"
#include "render/PictureExport.h"
#include "render/VectorExport.h"
#include "shell/LayoutData.h"

#include <QFileInfo>

namespace {

std::function<Result<void>(Workspace&, const QString&, bool)> PictureWriter(PictureFormat format)
{
    // The format is captured by value because the function outlives this call in the table. With
    // transparent set, TransparentPng replaces it; CheckOutputPath refuses that for entries whose
    // transparency is false.
    return [format](Workspace& ws, const QString& path, bool transparent) -> Result<void> {
        const Result<QString> saved =
            WritePictureTo(ws, path, transparent ? PictureFormat::TransparentPng : format);
        if (!saved)
            return saved.Failure();
        return {};
    };
}

QString Extension(const QString& path)
{
    // Takes the file name first, so a dot in a folder name does not count: "a.b/picture" has no
    // extension. A leading dot does not start one either, so ".png" gives an empty string, while
    // "x.tar.PNG" gives "png".
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot <= 0 ? QString() : name.mid(dot + 1).toLower();
}

QString FormatList()
{
    QStringList all;
    for (const OutputFormat& format : OutputFormats()) {
        for (const QString& extension : format.extensions)
            all.append(QLatin1Char('.') + extension);
    }
    return all.join(QStringLiteral(", "));
}

std::function<Result<void>(Workspace&, const QString&, bool)> VectorWriter(VectorFormat format)
{
    // The transparency flag is left unnamed and ignored; the vector entries have transparency off.
    return [format](Workspace& ws, const QString& path, bool) -> Result<void> {
        const Result<QString> saved = SaveOutVector(ws, path, format);
        if (!saved)
            return saved.Failure();
        return {};
    };
}

} // namespace

const std::vector<OutputFormat>& OutputFormats()
{
    // Built once, on the first call, and kept until the program ends, which keeps the pointers
    // from OutputFormatFor valid.
    static const std::vector<OutputFormat> formats = {
        {{QStringLiteral("png")}, true, PictureWriter(PictureFormat::Png)},
        {{QStringLiteral("jpg"), QStringLiteral("jpeg")}, false, PictureWriter(PictureFormat::Jpeg)},
        {{QStringLiteral("bmp")}, false, PictureWriter(PictureFormat::Bmp)},
        // Vector files: every word (or bended character) a text in its font, colour and angle.
        {{QStringLiteral("svg")}, false, VectorWriter(VectorFormat::Svg)},
        {{QStringLiteral("pdf")}, false, VectorWriter(VectorFormat::Pdf)},
        {{QStringLiteral("emf")}, false, VectorWriter(VectorFormat::Emf)},
        // The layout as data: every placed word's place, box, font, size and colour.
        {{QStringLiteral("json"), QStringLiteral("csv")},
         false,
         [](Workspace& ws, const QString& path, bool) -> Result<void> { return WriteLayoutFile(ws, path); }},
        // The web page: the SVG with its words' counts and the lines of the text that hold them.
        {{QStringLiteral("html"), QStringLiteral("htm")},
         false,
         [](Workspace& ws, const QString& path, bool) -> Result<void> {
             const Result<QString> saved = SaveOutWebPage(ws, path);
             if (!saved)
                 return saved.Failure();
             return {};
         }},
    };
    return formats;
}

const OutputFormat* OutputFormatFor(const QString& path)
{
    const QString extension = Extension(path);
    if (extension.isEmpty())
        return nullptr;
    for (const OutputFormat& format : OutputFormats()) {
        if (format.extensions.contains(extension))
            return &format;
    }
    return nullptr;
}

QString CheckOutputPath(const QString& path, bool transparent)
{
    const OutputFormat* format = OutputFormatFor(path);
    if (!format)
        return QStringLiteral("cannot write \"%1\": the file name must end in one of %2")
            .arg(path, FormatList());
    // With the present table the list in this message comes out as ".png".
    if (transparent && !format->transparency) {
        QStringList transparentOnes;
        for (const OutputFormat& f : OutputFormats()) {
            if (f.transparency)
                transparentOnes.append(QLatin1Char('.') + f.extensions.first());
        }
        return QStringLiteral("--transparent needs a format with transparency (%1), not \"%2\"")
            .arg(transparentOnes.join(QStringLiteral(", ")), path);
    }
    // Needed even after the extension check, because a folder can be called "x.png" too.
    if (QFileInfo(path).isDir())
        return QStringLiteral("cannot write \"%1\": it is a folder").arg(path);
    return {};
}
