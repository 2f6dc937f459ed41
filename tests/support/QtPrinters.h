#pragma once
// Readable failure messages for comparisons of Qt's strings and string lists (the text, not
// bytes) and of error kinds (their names, not numbers).

#include "base/Result.h"

#include <QString>
#include <QStringList>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& list, std::ostream* out)
{
    *out << '[';
    for (qsizetype i = 0; i < list.size(); ++i)
        *out << (i ? ", \"" : "\"") << list[i].toStdString() << '"';
    *out << ']';
}

inline void PrintTo(ErrorKind kind, std::ostream* out)
{
    *out << ErrorKindName(kind).toStdString();
}
