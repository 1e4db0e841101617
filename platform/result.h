// DOS error codes, and the value-or-error that the machine's calls return.
#pragma once

#include <utility>

namespace machine {

enum class DosError {
    none = 0,
    fileNotFound = 2,
    pathNotFound = 3,
    tooManyOpenFiles = 4,
    accessDenied = 5,
    invalidHandle = 6,
    badFormat = 11,  // the file is not a program
    invalidDrive = 15,
    currentFolder = 16,  // the folder to remove is the current one
    notSameDrive = 17,
    noMoreFiles = 18,
    critical = 83,  // the disk itself failed: see drives::takeCriticalError
};

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(DosError error) : error_(error) {}

    explicit operator bool() const { return error_ == DosError::none; }
    DosError error() const { return error_; }

    // After a failure the value is a default-made T.
    T& operator*() & { return value_; }
    const T& operator*() const& { return value_; }
    T operator*() && { return std::move(value_); }
    T* operator->() { return &value_; }
    const T* operator->() const { return &value_; }

private:
    T value_{};
    DosError error_ = DosError::none;
};

}  // namespace machine
