#pragma once

// Readable test output for Qt and data-layer types.
#include "data/Value.h"

#include <QString>
#include <QStringList>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << '[' << l.join(QStringLiteral(" | ")).toStdString() << ']';
}
QT_END_NAMESPACE

namespace data {
inline void PrintTo(const Value& v, std::ostream* os)
{
    *os << v.debugString().toStdString();
}
} // namespace data
