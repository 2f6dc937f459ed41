/*
 * Parses signed decimal text strictly and gives the caller's default when a key is missing or its
 * value is no such number.
 */
#include "IniValues.h"

#include <limits>

std::optional<std::int32_t> ParseDecimalInteger(QStringView text)
{
    const QStringView t = text.trimmed();
    qsizetype i = 0;
    const bool negative = t.startsWith(u'-');
    if (negative || t.startsWith(u'+'))
        i = 1;
    // Empty text or a lone sign has no digit.
    if (i >= t.size())
        return std::nullopt;
    std::int64_t magnitude = 0;
    // 2147483648, one past the largest value, because -2147483648 needs that magnitude; testing it
    // after each digit also keeps the 64-bit sum from overflowing.
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    for (; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        magnitude = magnitude * 10 + (c - u'0');
        if (magnitude > kLimit)
            return std::nullopt;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    // Without a minus, 2147483648 gets this far and is refused here.
    if (value > std::numeric_limits<std::int32_t>::max() || value < std::numeric_limits<std::int32_t>::min())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::int32_t ReadDecimalInteger(const IniFile& ini, const QString& section, const QString& key,
                                std::int32_t fallback)
{
    if (!ini.HasKey(section, key))
        return fallback;
    return ParseDecimalInteger(ini.ReadString(section, key)).value_or(fallback);
}

bool ReadDecimalFlag(const IniFile& ini, const QString& section, const QString& key, bool fallback)
{
    return ReadDecimalInteger(ini, section, key, fallback ? 1 : 0) != 0;
}
