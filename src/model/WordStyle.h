#pragma once
// The three style flags that every word of a glossel shares.
struct WordStyle
{
    bool bold = false;
    bool italic = false;
    bool antialias = true;
};
