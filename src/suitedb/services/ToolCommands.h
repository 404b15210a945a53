#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace suitedb::services {

// Passwords `create` uses when its options give none: the demo's, set by the executable.
struct ToolDefaults {
    QString demoRolePassword;
    QString demoUserPassword;
};

// Runs zeblo-suitedb with its arguments (without the program name): `create PATH [options]`
// or `sql PATH STATEMENT [options]`. Lines for standard output go to out, messages to err;
// returns the exit code (0 done, 1 refused by the database, 2 wrong usage). Never throws.
int runTool(const QStringList& args, const ToolDefaults& defaults, const std::function<void(const QString&)>& out,
            const std::function<void(const QString&)>& err);

} // namespace suitedb::services
