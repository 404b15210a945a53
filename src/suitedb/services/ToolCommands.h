#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace suitedb::services {

// What the executable gives the commands: the passwords `create` uses when the environment
// gives none (the demo's), and the terminal.
struct ToolDefaults {
    QString demoRolePassword;
    QString demoUserPassword;
    // Asks for a password on the terminal, not echoed; nothing when there is no terminal (or no
    // function). Passwords come from the environment or from here, never from the arguments.
    std::function<std::optional<QString>(const QString& prompt)> askPassword;
};

// Runs zeblo-suitedb with its arguments (without the program name): `create PATH [options]`
// or `sql PATH STATEMENT [options]`. Lines for standard output go to out, messages to err;
// returns the exit code (0 done, 1 refused by the database, 2 wrong usage). Never throws.
int runTool(const QStringList& args, const ToolDefaults& defaults, const std::function<void(const QString&)>& out,
            const std::function<void(const QString&)>& err);

} // namespace suitedb::services
