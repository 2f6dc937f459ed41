#pragma once
// Sets a program-wide flag for the length of a scope and clears it however the scope ends.

class ScopedFlag
{
public:
    explicit ScopedFlag(bool& flag) : target(flag) { target = true; }
    ~ScopedFlag() { target = false; }
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;

private:
    bool& target;
};
