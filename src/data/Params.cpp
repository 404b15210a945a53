/*
 * Keeps the parameters as raw lines and searches them from the start on each access, so lines
 * given from outside keep their order and form until setValue() replaces one.
 */
#include "data/Params.h"

namespace data {

int ConnectionParams::indexOf(const QString& name) const
{
    for (int i = 0; i < lines_.size(); ++i) {
        const QString& line = lines_[i];
        const int eq = line.indexOf(u'=');
        const QString lineName = eq < 0 ? line : line.left(eq);
        if (lineName.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString ConnectionParams::value(const QString& name) const
{
    const int i = indexOf(name);
    if (i < 0)
        return {};
    const QString& line = lines_[i];
    const int eq = line.indexOf(u'=');
    // Only the first '=' splits the line: "A=b=c" gives "b=c". An entry without '=' gives empty
    // text, as a missing one does; contains() tells them apart.
    return eq < 0 ? QString() : line.mid(eq + 1);
}

bool ConnectionParams::contains(const QString& name) const
{
    return indexOf(name) >= 0;
}

void ConnectionParams::setValue(const QString& name, const QString& value)
{
    const int i = indexOf(name);
    const QString line = name + u'=' + value;
    if (i < 0)
        lines_.append(line);
    else
        lines_[i] = line;
}

} // namespace data
