#pragma once

// Passwords in a process's memory: no core file or other process of the user may read them,
// and the texts that held one are overwritten once used. Header only, for the programs that do
// not link the data layer (zeblo-host).

#include <QByteArray>
#include <QString>

#include <cstring>
#include <string>

#include <sys/prctl.h>
#include <sys/resource.h>

namespace data {

// From here on the process leaves no core file (a crash would write every password it holds
// into one) and no other process of the same user may attach to it or read its memory.
// LeakSanitizer, which attaches to the process for its check at exit, makes it dumpable for
// that check itself. Returns false when the system refused either.
inline bool disableCoreDumps()
{
    const rlimit none{0, 0};
    const bool noCore = setrlimit(RLIMIT_CORE, &none) == 0;
    const bool notDumpable = prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) == 0;
    return noCore && notDumpable;
}

// Overwrites the characters of a text that held a secret and empties it. Only a text that is
// the one holder of its characters can be wiped: one that shares them with another copy (Qt's
// implicit sharing), or a literal, is only emptied, since writing would copy it first.
inline void wipe(QString& text)
{
    if (text.isDetached() && !text.isEmpty())
        explicit_bzero(text.data(), size_t(text.size()) * sizeof(QChar));
    text.clear();
}

inline void wipe(QByteArray& bytes)
{
    if (bytes.isDetached() && !bytes.isEmpty())
        explicit_bzero(bytes.data(), size_t(bytes.size()));
    bytes.clear();
}

inline void wipe(std::string& text)
{
    if (!text.empty())
        explicit_bzero(text.data(), text.size());
    text.clear();
}

// Wipes a text when it goes out of scope, however the scope is left.
template <typename Text>
class WipedOnExit {
public:
    explicit WipedOnExit(Text& text) : text_(text) {}
    ~WipedOnExit() { wipe(text_); }
    WipedOnExit(const WipedOnExit&) = delete;
    WipedOnExit& operator=(const WipedOnExit&) = delete;

private:
    Text& text_;
};

} // namespace data
