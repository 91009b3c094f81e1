#pragma once

#include <stdexcept>
#include <string>

// Errors of the platform layer. They carry the text that the application's default error
// handler shows to the user, so the message is the whole contract.

class EPlatformError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reading past the end of a stream.
class EReadError : public EPlatformError {
public:
    EReadError() : EPlatformError("Stream read error") {}
};

// A stream that cannot take what is written to it (for instance a value too large for its field).
class EWriteError : public EPlatformError {
public:
    using EPlatformError::EPlatformError;
};

// An index outside a list.
class EListError : public EPlatformError {
public:
    explicit EListError(int Index)
        : EPlatformError("List index out of bounds (" + std::to_string(Index) + ")") {}
};

// Text that does not convert to the value a field needs.
class EConvertError : public EPlatformError {
public:
    using EPlatformError::EPlatformError;
};
