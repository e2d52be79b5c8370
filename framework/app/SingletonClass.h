#pragma once

// One instance of a plain class, made when first reached.
template <class T>
class SingletonClass {
public:
    static T& Instance() {
        static T instance;
        return instance;
    }
};
