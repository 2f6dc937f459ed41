#pragma once
// The last stage of a placement: the run report, picture colours, the canvas kept and shown.

struct Workspace;

void FinishRun(Workspace& ws);
