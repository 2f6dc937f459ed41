/*
 * Prepares the word arrays and the work folder, and links the host's progress window to
 * ContinueRun.
 */
#include "Workspace.h"

#include <QDir>

void WordList::SizeArrays(int n)
{
    // A negative count gives empty arrays; earlier contents are lost at any size.
    const auto size = static_cast<size_t>(n < 0 ? 0 : n);
    WordCounts.assign(size, 0);
    WordTexts.assign(size, QString());
    EditedSizes.assign(size, 0);
}

Workspace::Workspace(Host& hostRef) : host(hostRef)
{
    TempFolder = QDir::tempPath() + QStringLiteral("/Nembrisca");
}

QString Workspace::TempFile(const QString& name) const
{
    QDir().mkpath(TempFolder);
    return TempFolder + QLatin1Char('/') + name;
}

void Workspace::OpenProgressWindow(const QString& title, int maximum)
{
    ContinueRun = true;
    // The callback captures this, so the Workspace must outlive it.
    host.OpenProgress(title, maximum, [this] { ContinueRun = false; });
}

void Workspace::ShowPercent(int percent)
{
    SetStatus(Lang(SectionTemporary(), 3) + QStringLiteral(": %1 ").arg(percent) + QStringLiteral("%"));
}
