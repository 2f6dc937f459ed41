#pragma once
// The answer of every file write: done, or the reason it was not.

#include <QString>

struct WriteResult
{
    bool ok = false;
    QString error;
};
