#pragma once
// Numbers and flags as the settings and project files hold them: whole decimal numbers that fit 32
// bits, with an optional sign. Anything else ("12abc", "0x10", "", a number too large) is not a
// number, and the reader takes its default instead.

#include "base/IniFile.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

[[nodiscard]] std::optional<std::int32_t> ParseDecimalInteger(QStringView text);
// The key's value as such a number; the fallback when the key is absent or holds no number.
[[nodiscard]] std::int32_t ReadDecimalInteger(const IniFile& ini, const QString& section, const QString& key,
                                              std::int32_t fallback);
// A number other than 0 is on; the fallback when there is no number.
[[nodiscard]] bool ReadDecimalFlag(const IniFile& ini, const QString& section, const QString& key,
                                   bool fallback);
