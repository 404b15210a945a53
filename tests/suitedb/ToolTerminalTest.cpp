// zeblo-suitedb run as a person runs it, on a terminal (a pseudo-terminal here): the password is
// asked there without echo, and the program leaves no core file holding it.
#include "suitedb/SuiteDatabase.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

// Starts the command-line tool as a child process on a pseudo-terminal and plays the person at the
// keyboard. The constructor forks the tool, waitFor gathers its output, a test types or sends a
// signal through the public fields, and end reaps the child for its wait status. The tests share
// one demo database, built once for the suite, while each has its own working directory.
extern char** environ;

#ifdef ZEBLO_SUITEDB_TOOL

namespace {

// The tool on a terminal of its own, allowed to leave a core file in dir (as a shell with
// `ulimit -c unlimited` would let it).
struct ToolOnTerminal {
    pid_t pid = -1;
    int terminal = -1;
    std::string output;

    ToolOnTerminal(const std::vector<std::string>& args, const QString& dir)
    {
        std::vector<std::string> environment;
        // Both password variables are dropped, whatever the test run has set, so the tool cannot
        // take a password from them.
        for (char** e = environ; *e; ++e)
            if (std::string(*e).rfind("ZEBLO_DB_PASSWORD=", 0) != 0 && std::string(*e).rfind("ZEBLO_ROLE_PASSWORD=", 0) != 0)
                environment.emplace_back(*e);
        std::vector<char*> envp;
        for (std::string& e : environment)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        std::vector<std::string> arguments{ZEBLO_SUITEDB_TOOL};
        arguments.insert(arguments.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : arguments)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        // Everything that allocates is done before the fork: the child may inherit a lock held by
        // another thread, so it makes only system calls until execve.
        const std::string folder = dir.toStdString();
        rlimit core{};
        getrlimit(RLIMIT_CORE, &core);
        core.rlim_cur = core.rlim_max;

        pid = forkpty(&terminal, nullptr, nullptr, nullptr);
        if (pid == 0) {
            setrlimit(RLIMIT_CORE, &core);
            if (chdir(folder.c_str()) == 0)
                execve(argv[0], argv.data(), envp.data());
            // Reached only if chdir or execve failed; _exit skips the exit handlers and buffered
            // output copied from the test process.
            _exit(127);
        }
    }
    ~ToolOnTerminal()
    {
        // Still positive when a failed ASSERT left the test before end, with the tool perhaps
        // waiting at its prompt.
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (terminal >= 0)
            close(terminal);
    }

    // Reads what the tool writes until text appears, the tool ends or 60 s pass.
    bool waitFor(const std::string& text)
    {
        QElapsedTimer timer;
        timer.start();
        // output keeps everything read so far, so a text split over two reads is found and one
        // that came earlier matches at once.
        while (output.find(text) == std::string::npos && timer.elapsed() < 60000) {
            pollfd p{terminal, POLLIN, 0};
            if (poll(&p, 1, 100) <= 0)
                continue;
            char buffer[256];
            const ssize_t n = read(terminal, buffer, sizeof buffer);
            if (n <= 0)
                return false;  // the tool has ended
            output.append(buffer, size_t(n));
        }
        return output.find(text) != std::string::npos;
    }

    // The wait status once the tool has ended.
    int end()
    {
        int status = 0;
        waitpid(pid, &status, 0);
        // Tells the destructor that the child is reaped, as its number may by now belong to
        // another process.
        pid = -1;
        return status;
    }
};

class ToolTerminalTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        database = new testing_support::TempFile();
        suitedb::DemoOptions options;
        options.rolePassword = QStringLiteral("TERMINALR0LEPASSW0RD000000001");
        options.userPassword = QStringLiteral("senha-do-terminal");
        options.companies = 3;
        options.rowsPerLookup = 8;
        suitedb::createDemoDatabase(database->path(), options);
    }
    static void TearDownTestSuite()
    {
        delete database;
        database = nullptr;
    }
    static testing_support::TempFile* database;
    // New for each test, so the core file check starts from an empty directory.
    QTemporaryDir dir;
};

testing_support::TempFile* ToolTerminalTest::database = nullptr;

TEST_F(ToolTerminalTest, ThePasswordIsAskedWithoutEchoAndTheAnswerRuns)
{
    ToolOnTerminal tool({"sql", database->path().toStdString(), "select user \"USER\" from dual", "--user", "vendas"},
                        dir.path());
    // The prompt is awaited first, because a terminal looked at before the tool has set it up
    // would still echo.
    ASSERT_TRUE(tool.waitFor("Senha de vendas: ")) << tool.output;
    termios settings{};
    ASSERT_EQ(tcgetattr(tool.terminal, &settings), 0);
    EXPECT_FALSE(settings.c_lflag & ECHO);
    const std::string typed = "senha-do-terminal\n";
    ASSERT_EQ(write(tool.terminal, typed.data(), typed.size()), ssize_t(typed.size()));
    // The search minds case, so the lower-case name in the prompt does not match.
    EXPECT_TRUE(tool.waitFor("VENDAS")) << tool.output;
    const int status = tool.end();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << tool.output;
    EXPECT_EQ(tool.output.find("senha-do-terminal"), std::string::npos) << tool.output;
}

TEST_F(ToolTerminalTest, AToolEndedWhileItHoldsAPasswordLeavesNoCoreFile)
{
    ToolOnTerminal tool({"sql", database->path().toStdString(), "select 1 from dual", "--user", "vendas"}, dir.path());
    ASSERT_TRUE(tool.waitFor("Senha de vendas: ")) << tool.output;
    ASSERT_EQ(kill(tool.pid, SIGABRT), 0);
    const int status = tool.end();
    ASSERT_TRUE(WIFSIGNALED(status));
    // The status flag also covers a core written outside the directory checked next.
    EXPECT_FALSE(WCOREDUMP(status));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

} // namespace

#endif
