// zeblo-suitedb: creates the demo suite database and answers statements on it through the
// same connection and dialect as the module (see README.md beside this file).
//
//   zeblo-suitedb create PATH [--role-password P] [--user-password P] [--companies N] [--rows N]
//   zeblo-suitedb sql PATH STATEMENT [--user U] [--password P] [--role-password P] [--company N]
//   zeblo-suitedb run-jobs PATH [--user U] [--password P]
#include "suitedb/services/ToolCommands.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

// The demo's passwords (README.md beside this file): used by `create` only when no option
// gives others. Nothing else has a password built in.
const char* const kDemoRolePassword = "ZEBLODEMO0ROLE0PASSWORD000001";
const char* const kDemoUserPassword = "demo";

void printLine(FILE* stream, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    std::fwrite(utf8.constData(), 1, utf8.size(), stream);
    std::fputc('\n', stream);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return suitedb::services::runTool(
        app.arguments().mid(1),
        {QString::fromLatin1(kDemoRolePassword), QString::fromLatin1(kDemoUserPassword)},
        [](const QString& line) { printLine(stdout, line); },
        [](const QString& line) { printLine(stderr, line); });
}
