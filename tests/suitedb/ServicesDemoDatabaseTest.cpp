// The demo database file: created with the demo users, their companies and permissions and
// the role's password; refused when it would overwrite a file or the options are wrong.
#include "data/Errors.h"
#include "suitedb/DemoData.h"
#include "suitedb/SuiteDatabase.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QFile>

using data::DatabaseError;
using data::Value;

namespace {

// A valid set of options, from which the refusal test makes each bad set by spoiling one field.
// The role's password is in capitals and begins with a letter because SET ROLE takes it unquoted,
// as a name.
suitedb::DemoOptions demoOptions()
{
    suitedb::DemoOptions options;
    options.rolePassword = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ123");
    options.userPassword = QStringLiteral("senha de teste");
    options.companies = 4;
    options.rowsPerLookup = 8;
    return options;
}

// Opens the file as the given user, with the dialect installed before open(). A wrong password
// leaves as an exception, which the last check of the login test relies on.
std::unique_ptr<data::SqliteConnection> login(const QString& path, const QString& user, const QString& password)
{
    auto c = std::make_unique<data::SqliteConnection>();
    c->params().setValue(QStringLiteral("Database"), path);
    c->params().setValue(QStringLiteral("User_Name"), user);
    c->params().setValue(QStringLiteral("Password"), password);
    suitedb::installSuiteDialect(*c);
    c->open();
    return c;
}

TEST(ServicesDemoDatabaseTest, DemoUsersLogInAndSeeTheirCompanies)
{
    testing_support::TempFile file;
    const suitedb::DemoOptions options = demoOptions();
    suitedb::createDemoDatabase(file.path(), options);
    const suitedb::DemoLayout layout = suitedb::demoLayout(options);

    for (const QString& user : suitedb::demoUsers()) {
        SCOPED_TRACE(user.toStdString());
        auto c = login(file.path(), user.toLower(), options.userPassword);
        // The password is written into the statement itself and not bound as a parameter, so it
        // has to be one that can stand there without quotes.
        c->exec(QStringLiteral("SET ROLE ZEBLO_USER IDENTIFIED BY ") + options.rolePassword);
        c->exec(QStringLiteral("BEGIN ZEBLO.SET_NLS_PARAMETERS; END;"));
        c->exec(QStringLiteral("BEGIN ZEBLO.PKG_ZEBLO.SET_EMPRESA(:empresa); END;"),
                {{"empresa", Value(double(layout.companies.first()))}});
        const Value visible = c->scalar(QStringLiteral("SELECT COUNT(*) FROM ZEBLO.EMPRESAS_PERMITIDAS"));
        // Each demo user sees all companies of the layout but one, and the next check confirms
        // that the missing one is hiddenCompany.
        EXPECT_EQ(visible.toInt(), layout.companies.size() - 1);
        EXPECT_EQ(c->scalar(QStringLiteral("SELECT ZEBLO.PERMISSAO_EMPRESA(:c) FROM DUAL"),
                            {{"c", Value(layout.hiddenCompany)}}),
                  Value(0));
        const Value noUpdate = c->scalar(QStringLiteral("SELECT NVL(zeblo.pkg_zeblo.get_NO_UPDATE,0) NO_UPDATE from DUAL"));
        // Only CONSULTA carries the mark against updates; NVL turns a missing mark into 0 for the
        // others.
        EXPECT_EQ(noUpdate, Value(user == u"CONSULTA" ? 1 : 0));
    }
    EXPECT_THROW(login(file.path(), suitedb::demoUsers().first(), QStringLiteral("outra")), DatabaseError);
}

TEST(ServicesDemoDatabaseTest, RefusesToOverwriteOrToStartWithBadOptions)
{
    testing_support::TempFile existing;
    {
        // The inner scope closes the file, so its bytes are on disk before createDemoDatabase
        // meets it.
        QFile f(existing.path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("não é um banco");
    }
    EXPECT_THROW(suitedb::createDemoDatabase(existing.path(), demoOptions()), DatabaseError);
    QFile f(existing.path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Being refused is not enough: the file that was already there must keep its content byte for
    // byte.
    EXPECT_EQ(f.readAll(), QByteArray("não é um banco"));

    struct Bad {
        const char* why;
        suitedb::DemoOptions options;
    };
    // Each entry starts from valid options and has one field changed through back(), so a refusal
    // can only come from that field.
    std::vector<Bad> bad;
    bad.push_back({"role password too short", demoOptions()});
    bad.back().options.rolePassword = QStringLiteral("CURTA");
    bad.push_back({"role password in lower case", demoOptions()});
    bad.back().options.rolePassword = QStringLiteral("abcdefghijklmnopqrstuvwxyz123");
    bad.push_back({"role password beginning with a digit (Oracle takes it unquoted only as a name)", demoOptions()});
    bad.back().options.rolePassword = QStringLiteral("1BCDEFGHIJKLMNOPQRSTUVWXYZ123");
    bad.push_back({"no user password", demoOptions()});
    bad.back().options.userPassword.clear();
    bad.push_back({"too few companies", demoOptions()});
    bad.back().options.companies = 1;
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.why);
        // A new path for each case, so a file left by one case cannot affect the check of the
        // next.
        testing_support::TempFile file;
        // Expects data::Error, while the existing file above is refused with a DatabaseError. The
        // options must be refused before a file remains at the path.
        EXPECT_THROW(suitedb::createDemoDatabase(file.path(), b.options), data::Error);
        EXPECT_FALSE(QFile::exists(file.path())) << "nothing is left behind";
    }
}

} // namespace
