/*
 * Checks the module's text, environment and log helpers without opening a database. Pure
 * conversions are driven by tables of inputs with their expected results. The tests of the
 * terminal name and of the role's password work on the process environment and put saved values
 * back at their end, because later tests in the same program share it. Settings files and logs go
 * into temporary folders, and the log's clock is replaced by a variable, so that file names and
 * time stamps are known beforehand.
 */
#include "data/Errors.h"
#include "module/ConnectionText.h"
#include "module/GlobalLibrary.h"
#include "module/Helpers.h"
#include "module/RolePassword.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

#include <sys/stat.h>

using namespace module;

TEST(ConnectionText, NamesValuesAndLineEnds)
{
    // The three line ends are mixed on purpose. If the lone \r after "ignorado" did not end its
    // line, "User Name=VENDAS" would be swallowed into the value of "USER NAME " and the lookup of
    // USER NAME would come back empty.
    const QString text = QStringLiteral(
        "server name=/dados/suite.db\r\n"
        "SERVER NAME=/outro.db\n"
        "USER NAME =ignorado\r"
        "User Name=VENDAS\n"
        "PASSWORD=a=b= c \r\n"
        "linha sem igual\n"
        "DEFAULT COMPANY= 12");
    const ConnectionText t(text);
    struct Case {
        const char* name;
        const char* value;
    } cases[] = {
        {"SERVER NAME", "/dados/suite.db"},  // names without regard to case; the first line counts
        {"USER NAME", "VENDAS"},             // "USER NAME " (blank before "=") is another name
        {"PASSWORD", "a=b= c "},              // everything after the first "=", untrimmed
        {"DEFAULT COMPANY", " 12"},
        {"ROLE", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(t.value(QString::fromLatin1(c.name)), QString::fromLatin1(c.value)) << c.name;
    // With no other line to find, the blank before "=" still makes it another name, so the lookup
    // gives an empty text and not X.
    EXPECT_EQ(ConnectionText(QStringLiteral("SERVER NAME =X")).value(QStringLiteral("SERVER NAME")), QString());
}

// Replacement is one pass from left to right that does not look again at what it inserted: "aaa"
// gives "b" for its first two letters and keeps the third, and "." can become ".." without
// looping. An empty search text changes nothing, and case matters.
TEST(Helpers, SubstituiTexto)
{
    struct Case {
        const char *text, *from, *to, *result;
    } cases[] = {
        {"aaa", "aa", "b", "ba"},
        {"a.b.c", ".", "..", "a..b..c"},
        {"abc", "", "x", "abc"},
        {"ABC abc", "abc", "x", "ABC x"},
        {"", "a", "b", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SubstituiTexto(QString::fromUtf8(c.text), QString::fromUtf8(c.from), QString::fromUtf8(c.to)),
                  QString::fromUtf8(c.result))
            << c.text;
}

// A dot is dropped as a thousands mark and the comma is the decimal one, so "12.5" is 125 and
// "12,5" is 12.5. The second argument comes back for a text that is empty, no number or too large
// for a double, as 1e309 is.
TEST(Helpers, TextoParaNumeroAndHoraParaFracaoDia)
{
    struct NumberCase {
        const char* text;
        double expected;
    } numbers[] = {{"1.234,56", 1234.56}, {"12.5", 125}, {"12,5", 12.5}, {"-3", -3}, {"abc", -1}, {"", -1},
                   {"1e309", -1}, {"-1e400", -1}, {"1e300", 1e300}};
    for (const auto& c : numbers)
        EXPECT_DOUBLE_EQ(TextoParaNumero(QString::fromLatin1(c.text), -1), c.expected) << c.text;

    // The result is a fraction of a day: "08:30" is 8/24 + 30/1440, about 0.3542. The hour needs
    // both digits, so "8:30" gives 0, the same as midnight. Ranges are not checked: "25:70" gives
    // about 1.0903, more than a day.
    struct HourCase {
        const char* text;
        double expected;
    } hours[] = {{"08:30", 8.0 / 24 + 30.0 / 1440}, {"8:30", 0}, {"00:00", 0}, {"25:70", 25.0 / 24 + 70.0 / 1440},
                 {"ab:cd", 0}, {"", 0}};
    for (const auto& c : hours)
        EXPECT_NEAR(HoraParaFracaoDia(QString::fromLatin1(c.text)), c.expected, 1e-12) << c.text;
}

TEST(Helpers, RetornaTerminalFallsBackToTheComputerName)
{
    const QByteArray saved = qgetenv("ClientName");
    struct Case {
        const char* client;
        bool usesClient;
    } cases[] = {{"estacao07", true}, {"abc", false}, {"Console", false}, {"MS Sans Serif", false},
                 {"   ", false}, {"est?acao", false}, {"", false}};
    for (const auto& c : cases) {
        qputenv("ClientName", c.client);
        // The fallback is computed with the same computerName() the module offers, so the test
        // holds on whatever machine runs it.
        const QString expected = c.usesClient ? QString::fromLatin1(c.client).toUpper() : computerName().toUpper();
        EXPECT_EQ(RetornaTerminal(), expected) << c.client;
    }
    qputenv("ClientName", "termin\xc3\xbf");  // "ÿ": a name the remote session could not carry
    EXPECT_EQ(RetornaTerminal(), computerName().toUpper());
    qputenv("ClientName", saved);
    EXPECT_LE(computerName().size(), 15);
}

TEST(RolePasswordSetting, EnvironmentThenSettingsFileElseAClearError)
{
    QTemporaryDir home;
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    const QByteArray savedPassword = qgetenv("ZEBLO_ROLE_PASSWORD");
    // Pointing the configuration folder at an empty temporary one keeps a real settings file of
    // the user out of the test. It must come before rolePasswordSettingsFile(), whose path depends
    // on it.
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    qunsetenv("ZEBLO_ROLE_PASSWORD");

    try {
        rolePassword();
        FAIL() << "no error";
    } catch (const data::Error& e) {
        // With neither source present, the message has to name both places where the password can
        // be given.
        EXPECT_TRUE(e.message().contains(QStringLiteral("ZEBLO_ROLE_PASSWORD"))) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("zeblo/parametrosvenda.conf"))) << e.what();
    }
    QDir(home.path()).mkpath(QStringLiteral("zeblo"));
    QFile file(rolePasswordSettingsFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("role_password=DOARQUIVO\n");
    file.close();
    // The mode is set explicitly because the umask may create the file readable by others, and
    // such a file is refused.
    ASSERT_EQ(chmod(QFile::encodeName(file.fileName()).constData(), 0600), 0);
    EXPECT_EQ(rolePassword(), QStringLiteral("DOARQUIVO"));
    // The file stays in place with its own password, so this shows that the environment comes
    // first.
    qputenv("ZEBLO_ROLE_PASSWORD", "DOAMBIENTE");
    EXPECT_EQ(rolePassword(), QStringLiteral("DOAMBIENTE"));

    qputenv("XDG_CONFIG_HOME", savedConfig);
    // A null value means the variable was not set at all, which differs from set but empty; only
    // then is it removed again.
    if (savedPassword.isNull())
        qunsetenv("ZEBLO_ROLE_PASSWORD");
    else
        qputenv("ZEBLO_ROLE_PASSWORD", savedPassword);
}

// As ssh does with its keys: a settings file with the role's password that others may read or
// change is not used, and the message says which file and how to fix it.
TEST(RolePasswordSetting, ASettingsFileOthersMayReadOrWriteIsRefused)
{
    QTemporaryDir home;
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    const QByteArray savedPassword = qgetenv("ZEBLO_ROLE_PASSWORD");
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    qunsetenv("ZEBLO_ROLE_PASSWORD");
    QDir(home.path()).mkpath(QStringLiteral("zeblo"));
    const QString path = rolePasswordSettingsFile();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("role_password=DOARQUIVO\n");
    file.close();
    // The owner's bits are free, even execute, but one read or write bit for the group or for
    // others is enough to refuse the file: 0640 fails by the group's read bit, 0602 by the others'
    // write bit.
    const struct {
        mode_t mode;
        bool used;
    } cases[] = {{0600, true}, {0400, true}, {0700, true}, {0640, false}, {0620, false},
                 {0604, false}, {0602, false}, {0666, false}, {0644, false}};
    for (const auto& c : cases) {
        // The trace prints the mode in decimal: 0640 shows as 416.
        SCOPED_TRACE(c.mode);
        ASSERT_EQ(chmod(QFile::encodeName(path).constData(), c.mode), 0);
        try {
            EXPECT_EQ(rolePassword(), QStringLiteral("DOARQUIVO"));
            // Reached only when no error was thrown, so a mode that should be refused fails here,
            // and one that should be accepted fails in the handler.
            EXPECT_TRUE(c.used);
        } catch (const data::Error& e) {
            EXPECT_FALSE(c.used) << e.what();
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("O arquivo %1 guarda a senha do papel ZEBLO_USER").arg(path)))
                << e.what();
            EXPECT_TRUE(e.message().contains(QStringLiteral("chmod 600 %1").arg(path))) << e.what();
            // The complaint about the file must not quote the password it holds.
            EXPECT_FALSE(e.message().contains(QStringLiteral("DOARQUIVO"))) << e.what();
        }
    }
    // The environment's password is not the file's: the file is then not read at all.
    qputenv("ZEBLO_ROLE_PASSWORD", "DOAMBIENTE");
    // The last case left the file at mode 0644, so reading it would have thrown.
    EXPECT_EQ(rolePassword(), QStringLiteral("DOAMBIENTE"));

    qputenv("XDG_CONFIG_HOME", savedConfig);
    if (savedPassword.isNull())
        qunsetenv("ZEBLO_ROLE_PASSWORD");
    else
        qputenv("ZEBLO_ROLE_PASSWORD", savedPassword);
}

namespace {

// A file whose last line is ended by \r\n gives an empty text at the end of the list. A missing
// file gives a marker line, so a comparison fails showing the reason.
QStringList readLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("<sem arquivo>")};
    return QString::fromLocal8Bit(f.readAll()).split(QStringLiteral("\r\n"));
}

} // namespace

TEST(SaveLog, LineRulesDailyFilesAndAppending)
{
    QTemporaryDir base;
    TGlobal_Library library;
    library.logBaseFolder = base.path() + QStringLiteral("/host/bin");  // created with its parents
    QDateTime now(QDate(2026, 12, 15), QTime(8, 5, 9));
    // The clock captures the variable by reference, so assigning to it later moves the log's date.
    library.localNow = [&] { return now; };

    library.SaveLog(QStringLiteral("INICIO do processo"), QStringLiteral("Vendas_"));
    library.SaveLog(QStringLiteral("uma linha"), QStringLiteral("Vendas_"));
    library.SaveLog(QStringLiteral("FIM do processo"), QStringLiteral("Vendas_"));
    library.SaveLog(QStringLiteral("INICIO e FIM"), QStringLiteral("Vendas_"));
    const QString folder = library.logBaseFolder + QStringLiteral("/LogPDV/");
    // Lines with INICIO or FIM carry no time stamp. A blank line follows the FIM line, but not the
    // one with both words: the last empty text is just the end of its line. The date in the file's
    // name is year, month and day with two digits each.
    EXPECT_EQ(readLines(folder + QStringLiteral("Vendas_261215.txt")),
              (QStringList{QStringLiteral("INICIO do processo"), QStringLiteral("15/12/2026 08:05:09 - uma linha"),
                           QStringLiteral("FIM do processo"), QString(), QStringLiteral("INICIO e FIM"), QString()}));

    // A new day starts a new file, and an empty prefix is replaced by "Notificacoes_".
    now = now.addDays(1);
    library.SaveLog(QStringLiteral("outro dia"), QString());
    EXPECT_EQ(readLines(folder + QStringLiteral("Notificacoes_261216.txt")),
              (QStringList{QStringLiteral("16/12/2026 08:05:09 - outro dia"), QString()}));

    // A folder that cannot be created is skipped without an error.
    QFile blocker(base.path() + QStringLiteral("/arquivo"));
    // An ordinary file stands where the base folder should be, so no folder can be made below it,
    // whatever rights the user running the test has.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    library.logBaseFolder = blocker.fileName();
    EXPECT_NO_THROW(library.SaveLog(QStringLiteral("perdida"), QString()));
}
