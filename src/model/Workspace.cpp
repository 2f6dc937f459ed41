/*
 * Sizes the word arrays and gives the Workspace its font, temporary file and progress helpers. A
 * run can be stopped through ContinueRun, which the progress window's callback clears.
 */
#include "Workspace.h"

#include <QDir>

// Positions count from 1, so holding position Amount takes n = Amount + 1. Old contents are lost;
// a negative n counts as 0.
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
    // Each array is checked by itself, as their lengths may differ.
    if (WordCounts.size() < size)
        WordCounts.resize(size, 0);
    if (WordTexts.size() < size)
        WordTexts.resize(size);
    if (EditedSizes.size() < size)
        EditedSizes.resize(size, 0);
}

Workspace::Workspace(Host& hostRef) : host(hostRef)
{
    TempFolder = Folders.Temp;
}

QString Workspace::FontName(int index) const
{
    if (FontList.isEmpty())
        return QStringLiteral("DejaVu Sans");
    if (index < 0 || index >= FontList.size())
        return FontList.first();
    return FontList[index];
}

QString Workspace::TempFile(const QString& name) const
{
    QDir().mkpath(TempFolder);
    return TempFolder + QLatin1Char('/') + name;
}

void Workspace::OpenProgressWindow(const QString& title, int maximum)
{
    // Set before the window opens, so that an early stop is not overwritten.
    ContinueRun = true;
    host.OpenProgress(title, maximum, [this] { ContinueRun = false; });
}

void Workspace::ShowPercent(int percent)
{
    SetStatus(Lang(SectionTemporary(), 3) + QStringLiteral(": %1 ").arg(percent) + QStringLiteral("%"));
}
