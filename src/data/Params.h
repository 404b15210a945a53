#pragma once

#include <QString>
#include <QStringList>

namespace data {

// An ordered list of "Name=Value" entries, as a connection's parameter list.
// Names are compared without regard to case; the first entry of a name counts.
class ConnectionParams {
public:
    QString value(const QString& name) const;
    bool contains(const QString& name) const;
    // Replaces the first entry of the name, or appends one.
    void setValue(const QString& name, const QString& value);
    void clear() { lines_.clear(); }

    const QStringList& lines() const { return lines_; }
    void setLines(const QStringList& lines) { lines_ = lines; }

private:
    int indexOf(const QString& name) const;
    QStringList lines_;
};

} // namespace data
