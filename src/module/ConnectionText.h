#pragma once

#include <QString>

namespace module {

// The connection text the host hands to DBSyncXE: lines of the form NAME=VALUE.
// A line ends at CR, LF or CR LF; the name is everything before the first "=", the value
// everything after it; neither is trimmed. Names are compared without regard to case, the
// first line of a name counts, and an absent name gives the empty text.
class ConnectionText {
public:
    explicit ConnectionText(const QString& text) : text_(text) {}
    // The text holds the password: it is overwritten when it goes (when this is its one holder).
    ~ConnectionText();
    ConnectionText(const ConnectionText&) = delete;
    ConnectionText& operator=(const ConnectionText&) = delete;
    ConnectionText(ConnectionText&&) = default;
    // The host's 8-bit text, in the system's code page.
    static ConnectionText fromHost(const char* text);

    QString value(const QString& name) const;

private:
    QString text_;
};

} // namespace module
