#pragma once
// The supersize tool's state: its source file, whether it runs, and its log.

#include <QString>
#include <QStringList>

struct SupersizeState
{
    QString SuperFile;         // the chosen source file
    bool SuperRunning = false; // clearing it asks a running analysis to stop
    QStringList SuperLog;      // the lines of SuperListBox
    bool OpenFreqFile = false; // " Open frequency file": open the result when done
};
