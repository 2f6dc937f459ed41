#include "WordSizing.h"

#include "base/Numbers.h"
#include "base/Random.h"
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
    const float S = static_cast<float>(s);
    const float smin = static_cast<float>(RoundHalfEven(static_cast<double>(s) / (r + 3)));
    const int n = ws.Words.Amount;

    const bool rankMethod = method >= 0 && method <= 3;
    float x = 0.0f;
    float g = 0.0f;
    if (rankMethod) {
        x = static_cast<float>(i);
        g = static_cast<float>(n);
    } else {
        const int top = CountAt(ws, 1);
        if (top <= 0) {
            x = 1.0f;
            g = 1.0f;
        } else {
            // With "Override amount" the run may be longer than the words that hold counts; the
            // curve then ends at the last position that holds one.
            int last = n;
            while (last > 1 && CountAt(ws, last) <= 0)
                --last;
            x = static_cast<float>(CountAt(ws, i)) / static_cast<float>(top);
            g = static_cast<float>(CountAt(ws, last)) / static_cast<float>(top);
            // A word without a count (a data line whose count is not a number) is sized as the
            // last word rather than off the curve.
            if (x <= 0.0f)
                x = g > 0.0f ? g : 1.0f;
        }
    }
    if (g == 1.0f)
        g = 2.0f;

    switch (method) {
    case 0:
    case 7: // power
        return S * std::pow(x, std::log(smin / S) / std::log(g));
    case 1:
    case 6: // logarithmic
        return S + (smin - S) * std::log(x) / std::log(g);
    case 2:
    case 5: { // exponential
        const float c = (std::log(S) - std::log(smin)) / (1.0f - g);
        return S * std::exp(c * (x - 1.0f));
    }
    case 3:
    case 4: { // linear
        const float m = (S - smin) / (1.0f - g);
        return S + m * (x - 1.0f);
    }
    default:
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
