/*
 * Now() reads one replaceable clock, which nested ScopedClock objects swap in and put back in
 * reverse order.
 */
#include "Clock.h"

namespace {

std::function<QDateTime()>& SetClock()
{
    static std::function<QDateTime()> clock;
    return clock;
}

} // namespace

QDateTime Now()
{
    const auto& clock = SetClock();
    return clock ? clock() : QDateTime::currentDateTime();
}

ScopedClock::ScopedClock(std::function<QDateTime()> clock) : previous(std::move(SetClock()))
{
    // The initialiser has already moved the old clock into previous.
    SetClock() = std::move(clock);
}

ScopedClock::~ScopedClock()
{
    SetClock() = std::move(previous);
}
