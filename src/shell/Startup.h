#pragma once
// The core's part of starting and ending the program: the steps of the main window's creation,
// of its first activation and of its closing that work on program-wide state. The desktop program
// runs its window steps (layout, skin, the start-up notice, the viewer) around these.

struct Workspace;

// The main window's creation: fixes the folders, reads the settings file and the language file,
// lists the languages and masks, applies "Default.mpr" from the Projects folder when it is there,
// fills the font lists, selects the font the settings name and closes the settings file. With no
// settings file ws.TerminateRequested is set and the rest runs with the defaults.
void StartUp(Workspace& ws);
// The first activation of the main window (later activations do nothing): reads the current
// source text and counts it.
void FirstActivation(Workspace& ws);
// Closing: writes the settings file (a failure shows the error box), removes the private fonts
// and deletes the drawn mask. Safe to run twice.
void ShutDown(Workspace& ws);
