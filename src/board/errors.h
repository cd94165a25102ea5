// The three error kinds that abandon the current event: a value outside its
// declared range, an integer overflow, and a file that cannot be read or written.
// Each carries a Japanese text that the window shows as it stands.
#pragma once

#include <stdexcept>
#include <string>

namespace morubira {

class EMorubiraError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ERangeError : public EMorubiraError {
public:
    explicit ERangeError(const std::string& what) : EMorubiraError(what) {}
};

class EOverflowError : public EMorubiraError {
public:
    explicit EOverflowError(const std::string& what) : EMorubiraError(what) {}
};

class EFileError : public EMorubiraError {
public:
    explicit EFileError(const std::string& what) : EMorubiraError(what) {}
};

}  // namespace morubira
