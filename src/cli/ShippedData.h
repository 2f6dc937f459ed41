#pragma once
// The data folders as shipped in the source tree the command line was built from: its fallback
// when the data root lacks palettes, masks, projects or languages.

#include <QDir>
#include <QString>

[[nodiscard]] inline QString ShippedDataFolder(const QString& name)
{
    return QDir::cleanPath(QStringLiteral(NEMBRISCA_SHIPPED_DATA) + QLatin1Char('/') + name);
}
