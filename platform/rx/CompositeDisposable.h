#pragma once
#include <vector>

#include "platform/rx/Disposable.h"

namespace engine {

// Ends a group of disposables together. Once disposed, anything added is ended at once.
class CompositeDisposable {
public:
    CompositeDisposable() = default;
    CompositeDisposable(const CompositeDisposable&) = delete;
    CompositeDisposable& operator=(const CompositeDisposable&) = delete;
    ~CompositeDisposable() = default;  // like any handle, dropping it ends nothing

    void Add(Disposable d);
    // Ends every member; the group stays usable.
    void Clear();
    void Dispose();
    bool IsDisposed() const { return disposed_; }
    size_t Count() const { return items_.size(); }

private:
    std::vector<Disposable> items_;
    bool disposed_ = false;
};

}  // namespace engine
