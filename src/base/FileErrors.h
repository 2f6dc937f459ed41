#pragma once
// The one error box for a file that could not be written: "Unable to write to" and the file, as
// the application's general error box said it, with the reason when there is one.

#include <QString>

class Host;

[[nodiscard]] QString UnableToWriteText(const QString& path, const QString& reason);
void ShowWriteError(Host& host, const QString& path, const QString& reason);
