#pragma once
// A placed word taken in the hand: moved to a free place, turned a quarter, made a step larger or
// smaller, deleted, or a word of the list not placed yet added where it fits. The other words stay
// where they are; a change is made only where the word's footprint then fits, and each is one step
// of the viewer's undo. The grid of blocked cells follows the index map, so that a word filled into
// a selection blocks its room too.

#include <QString>

struct Workspace;

enum class HandResult
{
    Done,
    NoRoom,     // the word's footprint does not fit there: nothing changed
    NotPossible // no glossel, a bended glossel, colours from a picture, or no such word
};

// Word n's centre goes to canvas pixel (x, y).
HandResult MoveWord(Workspace& ws, int n, int x, int y);
// Word n turns a quarter about its centre (90 degrees more, a vertical word back to level).
HandResult TurnWord(Workspace& ws, int n);
// Word n grows (steps > 0) or shrinks by a tenth of its size per step, at least a point.
HandResult ResizeWord(Workspace& ws, int n, int steps);
// Word n leaves the glossel; the words after it move up one number.
HandResult DeleteWord(Workspace& ws, int n);
// The most frequent word of the list that the glossel does not show goes to canvas pixel (x, y), at
// the size its count gives it; its number is the next after the placed words.
HandResult AddWord(Workspace& ws, int x, int y, QString* added = nullptr);
// The word list's most frequent word that is not placed, empty when every word is.
[[nodiscard]] QString NextUnplacedWord(const Workspace& ws, int* rank = nullptr);
