/*
 * Resolves a font index to a name, with a fallback for an empty list.
 */
#include "FontState.h"

QString FontState::FontName(int index) const
{
    if (FontList.isEmpty())
        return QStringLiteral("DejaVu Sans");
    if (index < 0 || index >= FontList.size())
        return FontList.first();
    return FontList[index];
}
