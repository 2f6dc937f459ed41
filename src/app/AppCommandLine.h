#pragma once
// The command line of the desktop program:
//   nembrisca [TEXTFILE] [--project FILE.mpr] [--start] [--screenshot FILE.png] [--seed N]
//   nembrisca --version

#include <QString>
#include <QStringList>

#include <optional>

struct AppOptions
{
    QString textFile;
    QString project;
    bool start = false;
    QString screenshot;
    std::optional<quint64> seed;
    bool version = false; // print the version and end
    QString error;        // not empty when the line could not be read
};

[[nodiscard]] AppOptions ParseAppOptions(const QStringList& arguments);
[[nodiscard]] QString AppUsage();
