// The session against a real demo database: the set-up statements, the company after
// reconnecting, the helper routines that query, and the loadable module driven as the host does.
#include "data/DateTime.h"
#include "data/Errors.h"
#include "data/Query.h"
#include "module/GlobalLibrary.h"
#include "module/Helpers.h"
#include "suitedb/SuiteDatabase.h"
#include "support/TestDatabase.h"
#include "widgets/testing/GTestDoubles.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <memory>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves the declaration of this variable to the program. The core file test copies the
// environment from it.
extern char** environ;

using namespace module;

namespace {

// The demo database is created with these two passwords and the tests log in with them, so both
// sides must use the same constants.
const char* kRolePassword = "ROLEPASSWORDFORTESTS000000001";
const char* kUserPassword = "senha-de-teste";

// One demo database for the whole program: creating it is the slow part.
class DemoDatabase {
public:
    // The database is created at the first call and lives until the program ends. Tests share it,
    // so rows one test writes are still there for the next.
    static const QString& path()
    {
        static DemoDatabase instance;
        return instance.path_;
    }

private:
    DemoDatabase()
    {
        path_ = dir_.filePath(QStringLiteral("suite.db"));
        suitedb::DemoOptions options;
        options.rolePassword = QString::fromLatin1(kRolePassword);
        options.userPassword = QString::fromLatin1(kUserPassword);
        suitedb::createDemoDatabase(path_, options);
    }
    // Owns the folder: its destructor deletes the database, which is why the instance has to
    // outlive the tests that use the path.
    QTemporaryDir dir_;
    QString path_;
};

// Gives each test a new library with its connection parameters filled in but the connection still
// closed, so a test can change a parameter or the role's password before it opens. The library is
// also made the global one, because helpers such as RetornaEmpresa() take no library argument.
class SessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        widgets::testing::reportFailuresToGTest();
        qputenv("ZEBLO_ROLE_PASSWORD", kRolePassword);
        library = std::make_unique<TGlobal_Library>();
        setGlobalLibrary(library.get());
        auto& params = library->DBXConnection.params();
        params.setValue(QStringLiteral("Database"), DemoDatabase::path());
        params.setValue(QStringLiteral("User_Name"), QStringLiteral("VENDAS"));
        params.setValue(QStringLiteral("Password"), QString::fromLatin1(kUserPassword));
        params.setValue(QStringLiteral("DEFAULT COMPANY"), QStringLiteral("1"));
        // Record every statement the session sends.
        auto translate = library->DBXConnection.translate;
        // Wraps the translation already installed, which may be empty, instead of replacing it.
        // The text is recorded before it is translated, so `sent` holds the statements as the
        // session wrote them.
        library->DBXConnection.translate = [this, translate](const QString& sql) {
            sent << sql;
            return translate ? translate(sql) : sql;
        };
    }
    void TearDown() override
    {
        // The library must go before the fixture's members do: `sent` is declared after it and
        // would be destroyed first, leaving the hook above to write to a dead list if a statement
        // were still sent.
        library.reset();
        qunsetenv("ZEBLO_ROLE_PASSWORD");
    }

    std::unique_ptr<TGlobal_Library> library;
    QStringList sent;
};

} // namespace

// The order is checked by position, and further statements may follow the three. The company
// travels as a bound parameter, so its number is absent from the third text and is checked through
// RetornaEmpresa() instead.
TEST_F(SessionTest, ConnectRunsTheThreeSetUpStatementsInOrder)
{
    library->DBXConnection.open();
    ASSERT_GE(sent.size(), 3);
    EXPECT_EQ(sent[0], QStringLiteral("SET ROLE ZEBLO_USER IDENTIFIED BY ") + QString::fromLatin1(kRolePassword));
    EXPECT_EQ(sent[1], QStringLiteral("BEGIN ZEBLO.SET_NLS_PARAMETERS; END;"));
    EXPECT_EQ(sent[2], QStringLiteral("BEGIN ZEBLO.PKG_ZEBLO.SET_EMPRESA(:empresa); END;"));
    EXPECT_EQ(RetornaEmpresa(), 1);
    EXPECT_EQ(RetornaUsuario(), QStringLiteral("VENDAS"));
}

// The default company is read again at each opening, hence the close before the parameter changes;
// the first pass closes a connection that was never opened. "doze" and an empty text give 0
// without an error, and the last case shows that a valid number still works after them.
TEST_F(SessionTest, DefaultCompanyEmptyOrNotANumberGivesCompanyZero)
{
    struct Case {
        const char* text;
        int company;
    } cases[] = {{"3", 3}, {"", 0}, {"doze", 0}, {"2", 2}};
    for (const auto& c : cases) {
        library->DBXConnection.close();
        library->DBXConnection.params().setValue(QStringLiteral("DEFAULT COMPANY"), QString::fromLatin1(c.text));
        library->DBXConnection.open();
        EXPECT_EQ(RetornaEmpresa(), c.company) << c.text;
    }
}

// SetEmpresa() changes the session's company but not the DEFAULT COMPANY parameter, so opening
// again applies 1 and the choice of 2 is lost.
TEST_F(SessionTest, ReconnectingReturnsToTheDefaultCompany)
{
    library->DBXConnection.open();
    library->SetEmpresa(2);
    EXPECT_EQ(RetornaEmpresa(), 2);
    library->DBXConnection.close();
    library->DBXConnection.open();
    EXPECT_EQ(RetornaEmpresa(), 1);
}

// The two refusals come at different points: with a wrong role password the login itself succeeds
// and a set-up statement fails, while with a wrong user password there is no session at all. Both
// must end with a closed connection.
TEST_F(SessionTest, RefusedRoleOrLoginReachesTheCallerAndLeavesTheConnectionClosed)
{
    qputenv("ZEBLO_ROLE_PASSWORD", "WRONGROLEPASSWORD000000000001");
    try {
        library->DBXConnection.open();
        FAIL() << "no error";
    } catch (const data::DatabaseError& e) {
        // The role's password is part of the SET ROLE statement's text, so an error that quoted
        // the statement would show it.
        EXPECT_FALSE(e.message().contains(QStringLiteral("WRONGROLEPASSWORD"))) << "the password leaked: " << e.what();
    }
    EXPECT_FALSE(library->DBXConnection.connected());

    // The right role password is put back, so that the next failure can only come from the login.
    qputenv("ZEBLO_ROLE_PASSWORD", kRolePassword);
    library->DBXConnection.params().setValue(QStringLiteral("Password"), QStringLiteral("errada"));
    EXPECT_THROW(library->DBXConnection.open(), data::DatabaseError);
    EXPECT_FALSE(library->DBXConnection.connected());
}

// The parameters are cleared first, so what is found after opening was put there by the opening
// itself. The main connection is not opened here: its parameters are enough.
TEST_F(SessionTest, SecondConnectionCopiesTheParametersWithoutBcd)
{
    library->SQLconectionThreads.params().clear();
    EXPECT_FALSE(library->SQLconectionThreads.connected());
    library->SQLconectionThreads.open();
    EXPECT_EQ(library->SQLconectionThreads.params().value(QStringLiteral("Database")), DemoDatabase::path());
    EXPECT_EQ(library->SQLconectionThreads.params().value(QStringLiteral("EnableBCD")), QStringLiteral("False"));
}

TEST_F(SessionTest, HelperRoutinesThatQuery)
{
    library->DBXConnection.open();
    const double server = DataHoraServidor();
    // Both values are day numbers, so 1.0 / 24 allows a difference of one hour.
    EXPECT_NEAR(server, data::dayNumber(QDateTime::currentDateTime()), 1.0 / 24);

    // BuscaCampo: a number as text, a null column as empty text, a missing row as null.
    library->DBXConnection.execScript(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS ZEBLO_VEN$TESTE_BUSCA (ID NUMBER(5) PRIMARY KEY, QTDE NUMBER(5), TEXTO VARCHAR2(10));"
        "INSERT OR REPLACE INTO ZEBLO_VEN$TESTE_BUSCA VALUES (1, 5, NULL);"
        "INSERT OR REPLACE INTO ZEBLO_VEN$CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, OPERACAO, ATIVA) "
        "VALUES (9901, 'Desativada', 'V', 0);"));
    // The table is created as ZEBLO_VEN$TESTE_BUSCA but asked for with a dot, as the module writes
    // its names; the connection has to lead one to the other.
    const auto busca = [](const char* column, const QString& extra, const data::Value& key) {
        return BuscaCampo(QStringLiteral("ZEBLO_VEN.TESTE_BUSCA"), QString::fromLatin1(column), QStringLiteral("ID"), extra, key);
    };
    EXPECT_EQ(busca("QTDE", QString(), data::Value(1)), data::Value("5"));
    EXPECT_EQ(busca("TEXTO", QString(), data::Value(1)), data::Value(""));
    // The row exists, but its QTDE of 5 does not meet the extra condition, so no row is found.
    // Null against empty text is how a caller tells a missing row from an empty column.
    EXPECT_TRUE(busca("TEXTO", QStringLiteral("QTDE > 5"), data::Value(1)).isNull());
    // The key is always bound: a text that is no number is refused as a number key, never run.
    EXPECT_THROW(busca("TEXTO", QString(), data::Value("1' OR '1'='1")), data::DatabaseError);
    EXPECT_EQ(busca("QTDE", QString(), data::Value("1")), data::Value("5")) << "a number written as text finds its row";

    // ValidaCategoriaPedido: 0 without a query; inactive and unknown categories refused with their messages.
    widgets::testing::ScriptedMessages messages;
    EXPECT_TRUE(ValidaCategoriaPedido(0));
    // The expected message and its answer must be queued before the call that shows it, since the
    // call waits for the answer.
    messages.expect(QStringLiteral("Atenção! Esta categoria está desativada!"), widgets::mrOk);
    EXPECT_FALSE(ValidaCategoriaPedido(9901));
    messages.expect(QStringLiteral("Categoria não cadastrada!"), widgets::mrOk);
    EXPECT_FALSE(ValidaCategoriaPedido(-5));
    EXPECT_EQ(messages.pending(), 0);
    // Exactly two messages also proves that category 0 showed none, and it guards the indexing
    // below.
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[0].type, widgets::MsgType::Error);
    EXPECT_EQ(messages.shown()[0].caption, QStringLiteral("Atenção"));
    EXPECT_EQ(messages.shown()[1].type, widgets::MsgType::Warning);

    EXPECT_EQ(EntidadeAtiva(-1), 0);
    EXPECT_EQ(LayoutExpAtivo(-1), 0);

    // ProximoSequencial: the name is trimmed, and a missing sequence is reported by name.
    const double first = ProximoSequencial(QStringLiteral(" ZEBLO_VEN.SQ_ALCADA_LIMITE_CREDITO  "));
    // The name with blanks and the one without must reach the same sequence, so the second call
    // gives the number right after the first, whatever that was.
    EXPECT_EQ(ProximoSequencial(QStringLiteral("ZEBLO_VEN.SQ_ALCADA_LIMITE_CREDITO")), first + 1);
    try {
        ProximoSequencial(QStringLiteral("  ZEBLO_VEN.SEQ_TESTE_INEXISTENTE "));
        FAIL() << "no error";
    } catch (const data::Error& e) {
        // The whole message is compared, so blanks left around the name would fail the test.
        EXPECT_EQ(e.message(), QStringLiteral("Sequence ZEBLO_VEN.SEQ_TESTE_INEXISTENTE não existe!"));
    }
}

#ifdef ZEBLO_LIBRARY_PATH
// The built module, loaded and driven as the host drives it.
TEST(LoadableModule, EntryPointsInTheHostsOrder)
{
    // No fixture here: the module is set up through its own entry points, and the test sets only
    // the environment it reads.
    qputenv("ZEBLO_ROLE_PASSWORD", kRolePassword);
    // RTLD_NOW resolves functions at loading, so a missing one fails here and not in the middle of
    // a call. RTLD_LOCAL keeps the module's symbols from being used to resolve those of libraries
    // loaded later.
    void* handle = dlopen(ZEBLO_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    using DBSyncXEFn = void (*)(void*, void*, const char*);
    // dlsym() knows nothing of parameter types: these casts must match the module's declarations
    // by hand.
    const auto dbSync = reinterpret_cast<DBSyncXEFn>(dlsym(handle, "DBSyncXE"));
    const auto setEmpresa = reinterpret_cast<void (*)(double)>(dlsym(handle, "SetEmpresa"));
    const auto libExit = reinterpret_cast<void (*)()>(dlsym(handle, "LibExit"));
    ASSERT_TRUE(dbSync && setEmpresa && libExit);
    // Only the entry points are visible from outside.
    EXPECT_EQ(dlsym(handle, "_ZN6module14Global_LibraryEv"), nullptr);

    // The toolkit's own texts (here a text box's context menu) are in Portuguese while the
    // module is connected, and as before once it exits.
    const auto firstMenuText = [] {
        // A new text box is made at each call because the menu's texts are translated when the
        // menu is created. The menu belongs to the caller and, declared later, is destroyed before
        // the box.
        QLineEdit edit;
        std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        return menu->actions().value(0)->text().section(u'\t', 0, 0);  // without its shortcut
    };
    const QString before = firstMenuText();
    // This text ends its lines with \n and the right one below with \r\n; the module must take
    // both.
    const QByteArray wrong = "server name=" + DemoDatabase::path().toLocal8Bit() +
                             "\nUSER NAME=VENDAS\nPASSWORD=errada\nDEFAULT COMPANY=1\n";
    try {
        dbSync(nullptr, nullptr, wrong.constData());
        // Does not return, unlike FAIL(), so the module is still exited and unloaded below.
        ADD_FAILURE() << "a wrong password connected";
    } catch (const std::exception& e) {
        // ORA-01017 is Oracle's code for an invalid user name or password. The failed login must
        // also leave the module able to connect at the next call.
        EXPECT_NE(std::string(e.what()).find("ORA-01017"), std::string::npos) << e.what();
    }
    const QByteArray right = "server name=" + DemoDatabase::path().toLocal8Bit() + "\r\nUSER NAME=VENDAS\r\nPASSWORD=" +
                             QByteArray(kUserPassword) + "\r\nDEFAULT COMPANY=1\r\n";
    dbSync(nullptr, nullptr, right.constData());
    EXPECT_EQ(firstMenuText(), QStringLiteral("&Desfazer"));
    setEmpresa(2);
    EXPECT_THROW(setEmpresa(987654), std::exception);  // a company the database does not know
    libExit();
    // Checked before dlclose(), so it is LibExit that must bring the former texts back, not the
    // unloading.
    EXPECT_EQ(firstMenuText(), before);
    dlclose(handle);
    qunsetenv("ZEBLO_ROLE_PASSWORD");
}
#endif

#ifdef ZEBLO_HOST_PATH
// The stand-in host, run as a person would run it, without a display.
TEST(ZebloHost, OpensTheScreenIntoScreenshotsAndReportsARefusedLogin)
{
    QTemporaryDir shots;
    // Runs the host to its end and returns its exit code, or -1 if it crashed, which cannot be
    // mistaken for the 0 or 1 the test expects. The display variables are removed, so the host has
    // to manage without a screen by itself.
    const auto runHost = [&](const char* password, QString& errors) {
        QProcess host;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZEBLO_ROLE_PASSWORD"), QString::fromLatin1(kRolePassword));
        env.insert(QStringLiteral("ZEBLO_DB_PASSWORD"), QString::fromLatin1(password));
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        host.setProcessEnvironment(env);
        host.start(QStringLiteral(ZEBLO_HOST_PATH), {QStringLiteral("--db"), DemoDatabase::path(), QStringLiteral("--user"),
                                                     QStringLiteral("VENDAS"), QStringLiteral("--screenshots"), shots.path()});
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function
        // returning an int does not allow.
        EXPECT_TRUE(host.waitForFinished(120000));
        errors = QString::fromLocal8Bit(host.readAllStandardError());
        return host.exitStatus() == QProcess::NormalExit ? host.exitCode() : -1;
    };
    QString errors;
    EXPECT_EQ(runHost(kUserPassword, errors), 0) << errors.toStdString();
    // The list, then the editor on the list's first company with each of its top-level pages.
    const QStringList pictures = QDir(shots.path()).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    // Guards the fixed positions below. The names start with a two-digit number, so sorting by
    // name gives the order of capture, and index 13 is picture 14.
    ASSERT_GE(pictures.size(), 14) << pictures.join(u' ').toStdString();
    EXPECT_EQ(pictures.first(), QStringLiteral("01-F_ParametrosVenda.png"));
    EXPECT_EQ(pictures.at(1), QStringLiteral("02-F_ParametrosVendaDetalhe.png"));
    EXPECT_EQ(pictures.at(2), QStringLiteral("03-F_ParametrosVendaDetalhe-tsParametrosGerais.png"));
    EXPECT_EQ(pictures.at(13), QStringLiteral("14-F_ParametrosVendaDetalhe-tabRoteirizacao.png"));

    EXPECT_EQ(runHost("errada", errors), 1);
    EXPECT_TRUE(errors.contains(QStringLiteral("ORA-01017"))) << errors.toStdString();
}
#endif

#ifdef ZEBLO_HOST_PATH
// A person opens the screen through an ODBC data source of odbc.ini that points at the demo
// database (SQLite's ODBC driver with the stand-in's extension); a data source without the
// extension is refused with a message that says what is missing.
TEST(ZebloHost, OpensTheScreenThroughAnOdbcDataSource)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("odbc.ini"));
    {
        // The inner block closes the file, which writes out its buffer before the host reads it.
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The connection text is a list of name=value pairs separated by ";", and each becomes a
        // line of the data source. Only the first "=" divides a pair, so Name=a=b becomes "Name =
        // a=b".
        const QString source = testing_support::odbcDatabase(DemoDatabase::path()).mid(5);  // after "odbc:"
        QString entries;
        for (const QString& entry : source.split(u';'))
            entries += entry.section(u'=', 0, 0) + QStringLiteral(" = ") + entry.section(u'=', 1) + u'\n';
        // The second data source names the same database but only a driver and a file, so the sole
        // thing it lacks is the extension.
        file.write(("[ZEBLO_DEMO]\n" + entries + "\n[ZEBLO_SEM_EXTENSAO]\nDriver = SQLite3\nDatabase = " +
                    DemoDatabase::path() + "\n").toUtf8());
    }
    const auto runHost = [&](const char* source, QString& errors) {
        QProcess host;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // ODBCINI makes unixODBC read this file for the user's data sources instead of the one in
        // the home folder.
        env.insert(QStringLiteral("ODBCINI"), ini);
        env.insert(QStringLiteral("ZEBLO_ROLE_PASSWORD"), QString::fromLatin1(kRolePassword));
        env.insert(QStringLiteral("ZEBLO_DB_PASSWORD"), QString::fromLatin1(kUserPassword));
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        host.setProcessEnvironment(env);
        host.start(QStringLiteral(ZEBLO_HOST_PATH), {QStringLiteral("--db"), QString::fromLatin1(source), QStringLiteral("--user"),
                                                     QStringLiteral("VENDAS"), QStringLiteral("--screenshots"),
                                                     dir.filePath(QStringLiteral("shots"))});
        EXPECT_TRUE(host.waitForFinished(120000));
        errors = QString::fromLocal8Bit(host.readAllStandardError());
        return host.exitStatus() == QProcess::NormalExit ? host.exitCode() : -1;
    };
    QString errors;
    EXPECT_EQ(runHost("odbc:ZEBLO_DEMO", errors), 0) << errors.toStdString();
    // Read before the second run, which is given the same folder for its pictures.
    const QStringList pictures =
        QDir(dir.filePath(QStringLiteral("shots"))).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    ASSERT_GE(pictures.size(), 14) << pictures.join(u' ').toStdString();
    EXPECT_EQ(pictures.first(), QStringLiteral("01-F_ParametrosVenda.png"));

    EXPECT_EQ(runHost("odbc:ZEBLO_SEM_EXTENSAO", errors), 1);
    EXPECT_TRUE(errors.contains(QStringLiteral("zeblo_oracle.so"))) << errors.toStdString();
    // The refusal may describe the data source but must not repeat the user's password.
    EXPECT_FALSE(errors.contains(QString::fromLatin1(kUserPassword))) << errors.toStdString();
}
#endif

#ifdef ZEBLO_HOST_PATH
// A host that ends abruptly (a crash) while it holds the passwords leaves no core file holding
// them, even where the shell allows core files.
TEST(ZebloHost, AHostEndedWhileItHoldsThePasswordsLeavesNoCoreFile)
{
    QTemporaryDir dir;
    const QString shots = dir.filePath(QStringLiteral("shots"));
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        // rfind() from position 0 matches only at the start of the entry. Old ZEBLO_ entries are
        // left out because the passwords are added below, and a name present twice would leave it
        // open which value counts.
        if (entry.rfind("DISPLAY=", 0) != 0 && entry.rfind("QT_QPA_PLATFORM=", 0) != 0 && entry.rfind("ZEBLO_", 0) != 0)
            environment.push_back(entry);
    }
    environment.push_back(std::string("ZEBLO_ROLE_PASSWORD=") + kRolePassword);
    environment.push_back(std::string("ZEBLO_DB_PASSWORD=") + kUserPassword);
    std::vector<std::string> arguments{ZEBLO_HOST_PATH, "--db", DemoDatabase::path().toStdString(), "--user", "VENDAS",
                                       "--screenshots", shots.toStdString()};
    std::vector<char*> envp;
    std::vector<char*> argv;
    // The pointers refer to the strings' own storage, so they are taken only after both vectors
    // are complete: another push_back could move the strings and leave them dangling.
    for (std::string& e : environment)
        envp.push_back(e.data());
    for (std::string& a : arguments)
        argv.push_back(a.data());
    // execve() finds the end of both lists by their null pointer.
    envp.push_back(nullptr);
    argv.push_back(nullptr);
    const std::string folder = dir.path().toStdString();
    rlimit core{};
    getrlimit(RLIMIT_CORE, &core);
    // Raises the soft limit to the hard one, which needs no privilege. Otherwise a shell that
    // forbids core files would make the test pass without proving anything.
    core.rlim_cur = core.rlim_max;

    // The strings and lists are ready before the fork, so the child only makes system calls and
    // never needs a lock that another thread of this program may have held.
    const pid_t host = fork();
    ASSERT_GE(host, 0);
    if (host == 0) {
        // Set in the child, so the test program keeps its own limit; the host inherits this one
        // through execve().
        setrlimit(RLIMIT_CORE, &core);
        if (chdir(folder.c_str()) == 0)
            execve(argv[0], argv.data(), envp.data());
        // exit() would run the destructors of static objects copied from the parent, among them
        // the demo database's folder, and delete it under the other tests.
        _exit(127);
    }
    // Once the list is on the screen the host has logged in: it holds both passwords.
    QElapsedTimer timer;
    timer.start();
    // Waits for the first picture, at most two minutes. waitpid() with WNOHANG returns 0 while the
    // host is running, so a host that ends early stops the wait at once.
    while (QDir(shots).entryList({QStringLiteral("*.png")}, QDir::Files).isEmpty() && timer.elapsed() < 120000 &&
           waitpid(host, nullptr, WNOHANG) == 0)
        QThread::msleep(20);
    // The default action of SIGABRT is to end the process with a core file, so its absence is the
    // host's doing.
    kill(host, SIGABRT);
    // The zero matters: if the host was already collected in the loop, the next waitpid() fails
    // and leaves it untouched, and 0 reads as a normal exit, which the assertion below reports.
    int status = 0;
    waitpid(host, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the host ended before it was stopped";
    // The status flag also covers a core file the system writes elsewhere; the search below covers
    // the host's working folder.
    EXPECT_FALSE(WCOREDUMP(status));
    EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("core*")}, QDir::Files).isEmpty());
}
#endif
