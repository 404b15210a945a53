#pragma once

#include <QString>
#include <functional>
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

// A value a field refuses: text that does not convert, a number or a text that does not fit
// the column. The message names the field by a label: the field's display label, or, through
// relabelled(), the caption of the control the user typed into.
class FieldValueError : public DataSetError {
public:
    using Text = std::function<QString(const QString& label)>;
    FieldValueError(const QString& label, Text text) : DataSetError(text(label)), text_(std::move(text)) {}
    FieldValueError relabelled(const QString& label) const { return FieldValueError(label, text_); }

private:
    Text text_;
};

// The silent abort: ends a handler without a message (the code that raised it has
// already told the user what is wrong).
class EAbort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

[[noreturn]] inline void Abort() { throw EAbort(); }

} // namespace data
