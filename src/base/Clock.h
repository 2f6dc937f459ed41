#pragma once
// The program's clock: the time the supersize log and the PDF's dates show. Tests set it, so that
// a log line or a PDF is the same at every run.

#include <QDateTime>

#include <functional>

// The current local time, or the set clock's time.
[[nodiscard]] QDateTime Now();

// Sets the clock for as long as the object lives (a null function: the real clock).
class ScopedClock
{
public:
    explicit ScopedClock(std::function<QDateTime()> clock);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    std::function<QDateTime()> previous;
};
