/*
 * Keeps the host's connection text, looks up its NAME=value lines on request, and wipes the text
 * on destruction.
 */
#include "module/ConnectionText.h"

#include "data/Secrets.h"

namespace module {

ConnectionText::~ConnectionText()
{
    data::wipe(text_);
}

ConnectionText ConnectionText::fromHost(const char* text)
{
    return ConnectionText(text ? QString::fromLocal8Bit(text) : QString());
}

// The first matching line wins, ignoring case but not spaces. Only the first "=" splits, so
// "PASSWORD=a=b" gives "a=b"; a name not found gives a null string.
QString ConnectionText::value(const QString& name) const
{
    int start = 0;
    const int n = int(text_.size());
    while (start <= n) {
        int end = start;
        while (end < n && text_[end] != u'\r' && text_[end] != u'\n')
            ++end;
        const QStringView line = QStringView(text_).mid(start, end - start);
        const int eq = int(line.indexOf(u'='));
        if (eq >= 0 && line.left(eq).compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1).toString();
        if (end >= n)
            break;
        // CR LF ends one line, not two.
        start = end + ((text_[end] == u'\r' && end + 1 < n && text_[end + 1] == u'\n') ? 2 : 1);
    }
    return {};
}

} // namespace module
