// ZEBLO.SET_NLS_PARAMETERS, the session company of ZEBLO.PKG_ZEBLO, the screen permissions
// of the session's user and the companies the user may see.
#include "suitedb/services/SuiteServices.h"

#include "data/Errors.h"
#include "data/sqlite/OracleFormat.h"
#include "data/sqlite/OracleRaw.h"

#include <cmath>

namespace suitedb::services {

using data::DatabaseError;
using data::Value;
using data::oracle::RoutineCall;
using data::oracle::runSqlite;

namespace {

// SET_EMPRESA stores under this key and GET_EMPRESA reads it. The process log in
// ProcessServices.cpp reads the same entry through its own literal, so a change of this text must
// be made there too.
const QString kEmpresa = QStringLiteral("ZEBLO.PKG_ZEBLO.EMPRESA");

// A number argument the way PL/SQL converts it (a text such as '12' is accepted).
Value numberArg(const Value& v)
{
    // Null stays null, so the callers can tell a missing company from company 0.
    if (v.isNull() || v.isNumber())
        return v;
    const double n = data::oracle::textToNumber(v.toText());
    // A whole result becomes an integer, so '12' is bound to the queries as 12 and not 12.0, while
    // '12.5' stays a double.
    return n == std::floor(n) ? Value(static_cast<std::int64_t>(n)) : Value(n);
}

// Reads one flag of the session's user. The column name is put into the SQL text because SQL can
// bind values but not column names, so pass only literals from this file.
Value permission(RoutineCall& call, const char* column)
{
    const auto rows = runSqlite(call.connection,
                                QStringLiteral("SELECT %1 FROM ZEBLO$PERMISSAO_USUARIO WHERE USUARIO = :U")
                                    .arg(QLatin1String(column)),
                                {{QStringLiteral("U"), Value(call.session.user)}});
    // A user without a row gets null, not 0: no permission has been recorded for them.
    return rows.empty() ? Value() : rows[0][0];
}

} // namespace

void registerSessionServices(data::oracle::Dialect& dialect)
{
    dialect.addRoutine(QStringLiteral("ZEBLO.SET_NLS_PARAMETERS"), [](RoutineCall& call) {
        call.requireArgs(QStringLiteral("ZEBLO.SET_NLS_PARAMETERS"), 0, 0);
        // The embedded database answers with fixed settings: dates DD/MM/YYYY, "." as
        // decimal separator in SQL; the call marks the session as prepared.
        call.session.packageState.insert(QStringLiteral("ZEBLO.NLS"), Value(1));
        return Value();
    });

    dialect.addRoutine(QStringLiteral("ZEBLO.PKG_ZEBLO.SET_EMPRESA"), [](RoutineCall& call) {
        call.requireArgs(QStringLiteral("ZEBLO.PKG_ZEBLO.SET_EMPRESA"), 1, 1);
        // Null and 0 skip the lookup below but are still stored, so either one clears a company
        // set earlier in the session.
        const Value empresa = numberArg(call.arg(0));
        // Company 0 stands for "no company" (a connection without a default company).
        if (!empresa.isNull() && empresa.toDouble() != 0) {
            const auto found = runSqlite(call.connection,
                                         QStringLiteral("SELECT 1 FROM ZEBLO_FIS$EMPRESA WHERE CODIGO_EMPRESA = :C"),
                                         {{QStringLiteral("C"), empresa}});
            // The exception leaves before the insert, so a refused company keeps the previous one
            // in force.
            if (found.empty())
                throw DatabaseError(QStringLiteral("ORA-20001: Empresa %1 não cadastrada!")
                                        .arg(data::oracle::numberToText(empresa.toDouble())));
        }
        call.session.packageState.insert(kEmpresa, empresa);
        return Value();
    });

    dialect.addRoutine(QStringLiteral("ZEBLO.PKG_ZEBLO.GET_EMPRESA"), [](RoutineCall& call) {
        call.requireArgs(QStringLiteral("ZEBLO.PKG_ZEBLO.GET_EMPRESA"), 0, 0);
        // Reads only what SET_EMPRESA stored in this session. Without such a call the result is a
        // default-constructed Value.
        return call.session.packageState.value(kEmpresa);
    });

    dialect.addRoutine(QStringLiteral("ZEBLO.PKG_ZEBLO.GET_NO_INSERT"),
                       [](RoutineCall& call) { return permission(call, "NO_INSERT"); });
    dialect.addRoutine(QStringLiteral("ZEBLO.PKG_ZEBLO.GET_NO_UPDATE"),
                       [](RoutineCall& call) { return permission(call, "NO_UPDATE"); });
    dialect.addRoutine(QStringLiteral("ZEBLO.PKG_ZEBLO.GET_NO_DELETE"),
                       [](RoutineCall& call) { return permission(call, "NO_DELETE"); });

    dialect.addRoutine(QStringLiteral("ZEBLO.PERMISSAO_EMPRESA"), [](RoutineCall& call) {
        call.requireArgs(QStringLiteral("ZEBLO.PERMISSAO_EMPRESA"), 1, 1);
        const Value empresa = numberArg(call.arg(0));
        // A null company answers 0, so the caller always gets 0 or 1. Company 0 has no special
        // case here, unlike in SET_EMPRESA: it needs a row of its own.
        if (empresa.isNull())
            return Value(0);
        const auto rows = runSqlite(
            call.connection,
            QStringLiteral("SELECT 1 FROM ZEBLO$USUARIO_EMPRESA WHERE USUARIO = :U AND CODIGO_EMPRESA = :C"),
            {{QStringLiteral("U"), Value(call.session.user)}, {QStringLiteral("C"), empresa}});
        return Value(rows.empty() ? 0 : 1);
    });
}

} // namespace suitedb::services
