#pragma once
// The fonts a glossel is drawn in: the font list, the private fonts, the style and the base size.

#include "model/WordStyle.h"

#include <QList>
#include <QString>
#include <QStringList>

struct FontState
{
    QStringList FontList; // the entries of FontsBox
    QStringList SystemFontNames;
    QStringList PrivateFontFiles;
    QList<int> PrivateFontIds;
    bool StyleBold = false;
    bool StyleItalic = false;
    bool AntialiasText = true;
    int BaseSize = 56;
    float FontSizeFactor = 0.5f;

    // The font at index, the first font when the index is out of range.
    [[nodiscard]] QString FontName(int index) const;
    [[nodiscard]] WordStyle CurrentWordStyle() const { return {StyleBold, StyleItalic, AntialiasText}; }
};
