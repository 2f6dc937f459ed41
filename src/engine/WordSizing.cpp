#include "WordSizing.h"

#include "base/Numbers.h"
#include "base/Random.h"
#include "engine/Educational.h"
#include "model/Workspace.h"

#include <algorithm>
#include <cmath>

namespace {

int CountAt(const Workspace& ws, int i)
{
    const auto& counts = ws.Words.WordCounts;
    if (i < 0 || i >= static_cast<int>(counts.size()))
        return 0;
    return counts[static_cast<size_t>(i)];
}

} // namespace

float WordSize(Workspace& ws, int s, int r, int method, int i)
{
    ws.host.ProcessEvents();
    // The curves are evaluated in double precision and only the result is kept in single: in
    // single precision the power and exponential curves end a hair off the smallest size, and the
    // rounding of the last words' font sizes would flip at a half.
    const double S = static_cast<double>(s);
    const double smin = static_cast<double>(RoundHalfEven(static_cast<double>(s) / (r + 3)));
    const int n = ws.Words.Amount;

    const bool rankMethod = method >= SizeMethod::SteepestRank && method <= SizeMethod::StraightRank;
    double x = 0.0;
    double g = 0.0;
    if (rankMethod) {
        x = static_cast<double>(i);
        g = static_cast<double>(n);
    } else {
        const int top = CountAt(ws, 1);
        if (top <= 0) {
            x = 1.0;
            g = 1.0;
        } else {
            // With "Override amount" the run may be longer than the words that hold counts; the
            // curve then ends at the last position that holds one.
            int last = n;
            while (last > 1 && CountAt(ws, last) <= 0)
                --last;
            x = static_cast<double>(CountAt(ws, i)) / static_cast<double>(top);
            g = static_cast<double>(CountAt(ws, last)) / static_cast<double>(top);
            // A word without a count (a data line whose count is not a number) is sized as the
            // last word rather than off the curve.
            if (x <= 0.0)
                x = g > 0.0 ? g : 1.0;
        }
    }
    if (g == 1.0)
        g = 2.0;

    switch (method) {
    case SizeMethod::SteepestRank:
    case SizeMethod::StraightFreq: // power
        return static_cast<float>(S * std::pow(x, std::log(smin / S) / std::log(g)));
    case SizeMethod::SteepRank:
    case SizeMethod::CurvedFreq: // logarithmic
        return static_cast<float>(S + (smin - S) * std::log(x) / std::log(g));
    case SizeMethod::CurvedRank:
    case SizeMethod::SteepFreq: { // exponential
        const double c = (std::log(S) - std::log(smin)) / (1.0 - g);
        return static_cast<float>(S * std::exp(c * (x - 1.0)));
    }
    case SizeMethod::StraightRank:
    case SizeMethod::SteepestFreq: { // linear
        const double m = (S - smin) / (1.0 - g);
        return static_cast<float>(S + m * (x - 1.0));
    }
    default: // SizeMethod::AtRandom
        // "At random": 8 to S - 1, and at least 8 when S is too small for that range.
        if (s <= 9)
            return 8.0f + static_cast<float>(Random(std::max(1, s - 8)));
        return static_cast<float>(8 + Random(s - 8));
    }
}

int FontSizeForWord(Workspace& ws, int i)
{
    const GenerationSettings& st = ws.Settings;
    if (st.EditBox && i >= 0 && i < static_cast<int>(ws.Words.EditedSizes.size()))
        return ws.Words.EditedSizes[static_cast<size_t>(i)];
    if (st.CBUseEduText)
        return OwnWordSize(ws, i);
    const float size = WordSize(ws, ws.BaseSize, st.SizeRangeBar, st.SizeEngineBox, i);
    return RoundHalfEven(static_cast<double>(size) * static_cast<double>(ws.FontSizeFactor));
}

void OverrideAmount(Workspace& ws)
{
    GenerationSettings& s = ws.Settings;
    s.IncreaseAmount = !s.IncreaseAmount;
    const long long distinct = std::max(1, ws.Words.DistinctWords);
    s.AmountBarMax = static_cast<int>(s.IncreaseAmount ? distinct * 100 : distinct);
    s.AmountBar = std::clamp(s.AmountBar, 1, s.AmountBarMax);
}
