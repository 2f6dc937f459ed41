#pragma once
// The recent-file lists that the File menu's submenus show (entries numbered from 1), with the
// entry in use of each. The counting reads the exclusion entry and a run of several sources the
// text list, so they live here rather than with the window.

#include <QString>
#include <QStringList>

struct RecentLists
{
    QStringList RecentTextFiles;
    int CurrentTextPosition = 0; // position of CurrentTextFile in RecentTextFiles
    int CheckedTextEntry = 0;    // the checked entry of the text submenu, 0 for none
    QString BuiltInTextFile;     // the built-in text written to the temporary folder
    QStringList RecentExclusionFiles;
    QString CurrentExclusionFile;
    int CurrentExclusionPosition = 0;
    int CheckedExclusionEntry = 0; // 0 when no exclusion entry is checked
};
