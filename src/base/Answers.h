#pragma once
// Letting a handler's answer go where the caller does not need it. The change handlers of the
// colour and palette controls answer whether the glossel is to be drawn again; where they run as a
// step of something that draws (or shows) everything afterwards (the start, a project read, the
// educational mode's set-up), that answer changes nothing. Failures are never let go this way:
// see IgnoreFailure in base/Result.h.

// The glossel is drawn again (or first) by the caller after all its steps.
inline void RedrawFollowsAnyway(bool redrawDue)
{
    static_cast<void>(redrawDue);
}
