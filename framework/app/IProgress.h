#pragma once

// A sink for progress reports of a long operation, such as a scene load.
template <class T>
class IProgress {
public:
    virtual ~IProgress() = default;
    virtual void Report(T value) = 0;
};
