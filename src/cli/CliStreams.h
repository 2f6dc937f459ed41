#pragma once
// Writing the command line's texts to its streams: UTF-8, as they are.

#include <QString>

#include <cstdio>

void Print(std::FILE* stream, const QString& text);
