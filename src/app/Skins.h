#pragma once
// The built-in skins: one Qt style sheet per skin name, chosen from the Skin menu and kept in the
// settings file by its index.

#include <QColor>
#include <QString>
#include <QStringList>

[[nodiscard]] const QStringList& SkinNames();
// The style sheet of a skin index (indexes beyond the list take skin 0).
[[nodiscard]] QString SkinStyleSheet(int index);
// The skin's button-face colour: the background of the viewer and the mask editor.
[[nodiscard]] QColor SkinButtonFace(int index);
