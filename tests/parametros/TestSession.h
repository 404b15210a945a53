#pragma once

#include "data/Value.h"
#include "data/sqlite/OracleDialect.h"
#include "module/GlobalLibrary.h"

#include <QString>
#include <memory>
#include <utility>
#include <vector>

namespace parametros_test {

using Columns = std::vector<std::pair<QString, data::Value>>;

// A UTF-8 literal as text (the tests' texts carry accents).
inline QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// A module session on an in-memory suite database (every schema, no demo data), installed as
// the module's session object for the life of the test. The database user is VENDAS.
class TestSession {
public:
    // `database`: a file made beforehand (with its schema) instead of a new database in memory.
    explicit TestSession(const QString& database = QStringLiteral(":memory:"));
    ~TestSession();
    TestSession(const TestSession&) = delete;
    TestSession& operator=(const TestSession&) = delete;

    data::SqliteConnection& db() { return library_->DBXConnection; }
    data::oracle::Dialect& dialect() { return *dialect_; }
    module::TGlobal_Library& library() { return *library_; }

    // A company of ZEBLO_FIS.EMPRESA, granted to VENDAS unless said otherwise.
    void addCompany(int codigo, const QString& razaoSocial, bool permitted = true);
    // A row of ZEBLO_VEN.PARAMETROS with the given columns set, and the cancellation's write-off
    // type (1) and instruction ("01") that every stored row needs when not given.
    void addParametros(int codigo, const Columns& columns = {});
    // Inserts one row into a table (Oracle name) with the given columns.
    void insert(const QString& table, const Columns& columns);
    // The first column of the first row of an Oracle query.
    data::Value value(const QString& sql, const Columns& params = {});
    // The demo data, every company granted to the user, the session's company 1.
    void loadDemo();

private:
    std::unique_ptr<module::TGlobal_Library> library_;
    std::shared_ptr<data::oracle::Dialect> dialect_;
};

} // namespace parametros_test
