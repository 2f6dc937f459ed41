#pragma once
// The one sort of keys with companion values: a Shell sort with gaps 1, 4, 13, 40, ... whose
// handling of equal keys is fixed, so that which of two equal words comes first never varies.

#include <vector>

// Sorts keys[1..n] ascending and moves companions[1..n] along. Element 0 is not used.
void ShellSortByKey(std::vector<long long>& keys, std::vector<int>& companions, int n);
