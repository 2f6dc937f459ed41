/*
 * Supplies the pass phrase that a new ProgramSettings starts with.
 */
#include "ProgramSettings.h"

QString DefaultRawDataPassPhrase()
{
    return QStringLiteral("tomvelaspirund5qx");
}
