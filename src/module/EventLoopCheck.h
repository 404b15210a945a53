#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace data {
class Connection;
}

namespace module {

// Keeps a rule of the module checkable: whenever the event loop of the thread that made it is
// about to wait (a window is shown, a person reads a message), the connection holds no open
// transaction and no statement with rows still to read. A person reading a message must never
// hold a lock that another workstation waits on, nor a read that keeps the file's log growing.
class EventLoopCheck : public QObject {
public:
    using Report = std::function<void(const QString& fault)>;

    EventLoopCheck(const data::Connection& connection, Report report);

    // What the connection has left open, in words; empty when nothing.
    static QString leftOpen(const data::Connection& connection);

private:
    void check();

    const data::Connection& connection_;
    Report report_;
    QString lastReported_;
};

// Installs the check on the session's connection (in place of one installed before; nullptr
// removes it), reporting a fault on standard error and stopping the program: in a debug build,
// or when the environment variable ZEBLO_CHECK_EVENT_LOOP is 1 (any other build, e.g. a test
// run).
void installEventLoopCheck(const data::Connection* connection);

} // namespace module
