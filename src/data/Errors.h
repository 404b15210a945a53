#pragma once

#include <QString>
#include <stdexcept>

namespace data {

// Base of every error the data layer raises; what() is UTF-8.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// A statement the database refused. message() is the database's own text.
class DatabaseError : public Error {
public:
    DatabaseError(const QString& message, int code = 0) : Error(message), code_(code) {}
    int code() const { return code_; }

private:
    int code_;
};

// Misuse of a dataset or a query: unknown field or parameter, wrong state, bad conversion.
class DataSetError : public Error {
public:
    using Error::Error;
};

// The silent abort: ends a handler without a message (the code that raised it has
// already told the user what is wrong).
class EAbort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

[[noreturn]] inline void Abort() { throw EAbort(); }

} // namespace data
