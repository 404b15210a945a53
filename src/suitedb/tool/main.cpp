// zeblo-suitedb: creates the demo suite database and answers statements on it through the
// same connection and dialect as the module (see README.md beside this file).
//
//   zeblo-suitedb create PATH [--companies N] [--rows N]
//   zeblo-suitedb sql PATH STATEMENT [--user U] [--ask-role-password] [--company N]
//   zeblo-suitedb run-jobs PATH [--user U]
//   zeblo-suitedb parametros exportar PATH COMPANY FILE [--user U]
//   zeblo-suitedb parametros verificar PATH [--user U]
//
// Passwords come from the environment (ZEBLO_DB_PASSWORD, ZEBLO_ROLE_PASSWORD) or from the
// terminal, never from the arguments.
#include "data/Secrets.h"
#include "suitedb/services/ToolCommands.h"

#include "parametros/FerramentaParametros.h"

#include <QApplication>
#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {

// The demo's passwords (README.md beside this file): used by `create` only when the environment
// gives none. Nothing else has a password built in.
const char* const kDemoRolePassword = "ZEBLODEMO0ROLE0PASSWORD000001";
const char* const kDemoUserPassword = "demo";

void printLine(FILE* stream, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    std::fwrite(utf8.constData(), 1, utf8.size(), stream);
    std::fputc('\n', stream);
}

// The terminal while a password is typed: its settings, given back also when a signal ends the
// program in the middle (else the terminal would stay without echo).
int g_terminal = -1;
termios g_terminalSettings{};

void restoreTerminalAndDie(int signal)
{
    if (g_terminal >= 0)
        tcsetattr(g_terminal, TCSAFLUSH, &g_terminalSettings);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Reads one line from the controlling terminal with its echo off; nothing without a terminal.
std::optional<QString> askPassword(const QString& prompt)
{
    const int terminal = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (terminal < 0)
        return std::nullopt;
    termios settings{};
    if (tcgetattr(terminal, &settings) != 0) {
        close(terminal);
        return std::nullopt;
    }
    g_terminalSettings = settings;
    g_terminal = terminal;
    const int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP};
    struct sigaction restore{};
    restore.sa_handler = restoreTerminalAndDie;
    struct sigaction previous[std::size(kEndingSignals)]{};
    for (std::size_t i = 0; i < std::size(kEndingSignals); ++i)
        sigaction(kEndingSignals[i], &restore, &previous[i]);
    termios quiet = settings;
    quiet.c_lflag &= ~tcflag_t(ECHO);
    quiet.c_lflag |= ECHONL;
    tcsetattr(terminal, TCSAFLUSH, &quiet);

    const QByteArray promptBytes = prompt.toLocal8Bit();
    [[maybe_unused]] const ssize_t written = write(terminal, promptBytes.constData(), size_t(promptBytes.size()));
    char line[1024];
    std::size_t length = 0;
    bool ended = false;
    char c = 0;
    while (length < sizeof line && read(terminal, &c, 1) == 1) {
        if (c == '\n') {
            ended = true;
            break;
        }
        line[length++] = c;
    }
    if (length > 0 && line[length - 1] == '\r')
        --length;

    tcsetattr(terminal, TCSAFLUSH, &settings);
    g_terminal = -1;
    for (std::size_t i = 0; i < std::size(kEndingSignals); ++i)
        sigaction(kEndingSignals[i], &previous[i], nullptr);
    close(terminal);
    std::optional<QString> password;
    if (ended)
        password = QString::fromLocal8Bit(line, qsizetype(length));
    explicit_bzero(line, sizeof line);
    return password;
}

} // namespace

int main(int argc, char** argv)
{
    // The program holds passwords (its environment, the terminal's, the database's session).
    data::disableCoreDumps();
    // The parameters' commands run the screen's own code (its list form): a window system, offscreen.
    if (argc > 1 && std::strcmp(argv[1], "parametros") == 0) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        return parametros::executaFerramentaParametros(
            app.arguments().mid(2), askPassword, [](const QString& line) { printLine(stdout, line); },
            [](const QString& line) { printLine(stderr, line); });
    }
    QCoreApplication app(argc, argv);
    suitedb::services::ToolDefaults tool{QString::fromLatin1(kDemoRolePassword), QString::fromLatin1(kDemoUserPassword),
                                         askPassword};
    return suitedb::services::runTool(
        app.arguments().mid(1), tool, [](const QString& line) { printLine(stdout, line); },
        [](const QString& line) { printLine(stderr, line); });
}
