// The failure kinds an action can end with, and the text the error box shows.
#pragma once

#include <exception>
#include <string>

namespace phasorix {

// Base of every failure: carries the message the error box shows.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const std::string& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// Faults the processor reports while computing.
class EExternal : public Exception {
    using Exception::Exception;
};

class EMathError : public EExternal {
    using EExternal::EExternal;
};

class EZeroDivide : public EMathError {
public:
    EZeroDivide() : EMathError("Floating point division by zero") {}
};

class EInvalidOp : public EMathError {
public:
    EInvalidOp() : EMathError("Invalid floating point operation") {}
};

class EOverflow : public EMathError {
public:
    EOverflow() : EMathError("Floating point overflow") {}
};

// Underflow is silent in our environment; the class exists so the hierarchy is complete.
class EUnderflow : public EMathError {
public:
    EUnderflow() : EMathError("Floating point underflow") {}
};

// A field text that is not a number; the message quotes the whole text, spaces included.
class EConvertError : public Exception {
public:
    explicit EConvertError(const std::string& text)
        : Exception("'" + text + "' is not a valid floating point value") {}
};

// Ends an action without telling the user anything.
class EAbort : public Exception {
public:
    EAbort() : Exception(std::string()) {}
};

// The text the error box shows for a message: a period is added unless the
// message is empty or already ends in punctuation, a space or a control
// character (any byte up to '.', 0x2E).
//   "Floating point overflow" -> "Floating point overflow."
//   "Done!" -> "Done!"
std::string ErrorBoxText(const std::string& message);

}  // namespace phasorix
