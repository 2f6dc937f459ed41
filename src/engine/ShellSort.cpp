/*
 * Sorts a one-based key vector in place by insertion over shrinking gaps, moving the companions in
 * step. Both vectors need at least n + 1 elements, otherwise nothing is changed.
 */
#include "ShellSort.h"

#include <cstddef>

using std::size_t;

void ShellSortByKey(std::vector<long long>& keys, std::vector<int>& companions, int n)
{
    if (n < 2 || static_cast<int>(keys.size()) <= n || static_cast<int>(companions.size()) <= n)
        return;
    int h = 1;
    // For n = 5 this climbs to 13, and the divisions below give the gaps 4 and 1.
    do {
        h = 3 * h + 1;
    } while (h <= n);
    do {
        h /= 3;
        for (int i = h + 1; i <= n; ++i) {
            const long long v = keys[static_cast<size_t>(i)];
            const int companion = companions[static_cast<size_t>(i)];
            int j = i;
            while (keys[static_cast<size_t>(j - h)] > v) {
                keys[static_cast<size_t>(j)] = keys[static_cast<size_t>(j - h)];
                companions[static_cast<size_t>(j)] = companions[static_cast<size_t>(j - h)];
                j -= h;
                // Keeps j - h from reaching element 0.
                if (j <= h)
                    break;
            }
            keys[static_cast<size_t>(j)] = v;
            companions[static_cast<size_t>(j)] = companion;
        }
    } while (h != 1);
}
