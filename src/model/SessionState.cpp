/*
 * Makes paths in the temporary folder, first creating it and missing parents.
 */
#include "SessionState.h"

#include <QDir>

QString SessionState::TempFile(const QString& name) const
{
    QDir().mkpath(TempFolder);
    return TempFolder + QLatin1Char('/') + name;
}
