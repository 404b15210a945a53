// Small functions of the suite: times of day as text, formatted tax numbers, children of a
// ledger account.
#include "suitedb/services/SuiteServices.h"

#include "data/Errors.h"
#include "data/sqlite/OracleFormat.h"
#include "data/sqlite/OracleRaw.h"

#include <cmath>

namespace suitedb::services {

using data::Value;
using data::oracle::RoutineCall;

namespace {

QString digitsOf(const Value& v)
{
    const QString text = v.isNumber() ? data::oracle::numberToText(v.toDouble()) : v.toText();
    QString digits;
    for (QChar c : text)
        if (c.isDigit())
            digits += c;
    return digits;
}

// Applies a mask of '#' to the digits, left-padded with zeros to the mask's length; digits
// that do not fit the mask come back as they are.
Value formatted(const Value& v, const QString& mask)
{
    if (v.isNull())
        return {};
    QString digits = digitsOf(v);
    const int width = int(mask.count(u'#'));
    if (digits.isEmpty() || digits.size() > width)
        return digits.isEmpty() ? Value() : Value(digits);
    digits = digits.rightJustified(width, u'0');
    QString out;
    int d = 0;
    for (QChar c : mask)
        out += c == u'#' ? digits[d++] : c;
    return Value(out);
}

} // namespace

void registerFunctionServices(data::oracle::Dialect& dialect)
{
    // A time of day (a fraction of a day) as HH:MM, rounded to the minute.
    dialect.addRoutine(QStringLiteral("ZEBLO.CONVERTE_NUMERO_EM_HORAS"), [](RoutineCall& call) {
        call.requireArgs(QStringLiteral("ZEBLO.CONVERTE_NUMERO_EM_HORAS"), 1, 1);
        const Value& v = call.arg(0);
        if (v.isNull())
            return Value();
        const double fraction = v.isNumber() ? v.toDouble() : data::oracle::textToNumber(v.toText());
        const long long minutes = std::llround(std::fabs(fraction) * 1440.0);
        return Value(QStringLiteral("%1%2:%3")
                         .arg(fraction < 0 ? QStringLiteral("-") : QString())
                         .arg(minutes / 60, 2, 10, QChar(u'0'))
                         .arg(minutes % 60, 2, 10, QChar(u'0')));
    });

    dialect.addRoutine(QStringLiteral("ZEBLO.FORMATA_CPF"), [](RoutineCall& call) {
        call.requireArgs(QStringLiteral("ZEBLO.FORMATA_CPF"), 1, 1);
        return formatted(call.arg(0), QStringLiteral("###.###.###-##"));
    });
    dialect.addRoutine(QStringLiteral("ZEBLO.FORMATA_CNPJ"), [](RoutineCall& call) {
        call.requireArgs(QStringLiteral("ZEBLO.FORMATA_CNPJ"), 1, 1);
        return formatted(call.arg(0), QStringLiteral("##.###.###/####-##"));
    });

    // 1 when some account has the given one as parent, else 0.
    dialect.addRoutine(QStringLiteral("ZEBLO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS"), [](RoutineCall& call) {
        call.requireArgs(QStringLiteral("ZEBLO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS"), 1, 1);
        if (call.arg(0).isNull())
            return Value(0);
        const auto rows = data::oracle::runSqlite(
            call.connection,
            QStringLiteral("SELECT 1 FROM ZEBLO_FIS$CONTA_CONTABIL WHERE CODIGO_CONTA_CONTABIL_PAI = :C LIMIT 1"),
            {{QStringLiteral("C"), call.arg(0)}});
        return Value(rows.empty() ? 0 : 1);
    });
}

} // namespace suitedb::services
