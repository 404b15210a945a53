// The suite's processes that the module starts (recalculations, the copy of credit-analysis
// rules) or names in job blocks. Their computation belongs to the suite; the embedded
// database checks the call and records the run in ZEBLO.LOG_EXECUCAO_ROTINA.
#include "suitedb/services/SuiteServices.h"

#include "data/DateTime.h"
#include "data/Errors.h"
#include "data/sqlite/OracleFormat.h"
#include "data/sqlite/OracleRaw.h"

namespace suitedb::services {

using data::DatabaseError;
using data::Value;
using data::oracle::RoutineCall;

namespace {

enum class Arg { Number, Date };

struct Process {
    const char* name;
    std::vector<Arg> args;
};

// The table is built at its first use: the module registers these routines while the library
// is being loaded, when a table at namespace scope in this file may not be initialised yet.
const std::vector<Process>& processes()
{
    static const std::vector<Process> table = {
        {"ZEBLO_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CALCULA_ACUMULO_CLIENTE", {Arg::Number, Arg::Date, Arg::Date}},
        {"ZEBLO_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CALCULA_MAIOR_EXPOSICAO", {Arg::Number, Arg::Date}},
        {"ZEBLO_VEN.PKG_ALCADA_LIMITE_CREDITO.COPIAR_REGRAS_ANALISE_CREDITO",
         {Arg::Number, Arg::Number, Arg::Number, Arg::Number}},
        {"ZEBLO_FIN.PKG_CLIENTE.BLOQUEIO_INADIMPLENCIA", {}},
        {"ZEBLO_FIN.PKG_CLIENTE.BLOQUEIO_INATIVIDADE", {}},
        {"ZEBLO_FIN.PKG_HISTORICO_PONTUAL_CLIENTE.GERAR_PONTUALIDADE_CLIENTE", {}},
        {"ZEBLO_VEN.PKG_PEDIDO.CANCELAR_PEDIDOS_PENDENTES", {}},
        {"ZEBLO.PKG_NOTIFICACAO.NOTIFICA_TITULOS_VENCENDO_DIA", {}},
    };
    return table;
}

Value run(RoutineCall& call, const Process& process)
{
    const QString name = QString::fromLatin1(process.name);
    call.requireArgs(name, process.args.size(), process.args.size());
    QStringList texts;
    for (std::size_t i = 0; i < process.args.size(); ++i) {
        const Value& v = call.arg(i);
        if (v.isNull())
            throw DatabaseError(QStringLiteral("ORA-20020: %1: o argumento %2 não foi informado").arg(name).arg(i + 1));
        const double n = v.isNumber() || v.type() == data::ValueType::DateTime ? v.toDouble()
                                                                              : data::oracle::textToNumber(v.toText());
        texts << (process.args[i] == Arg::Date ? data::oracle::formatDate(n, QStringLiteral("DD/MM/YYYY HH24:MI:SS"))
                                               : data::oracle::numberToText(n));
    }
    if (name.endsWith(u"CALCULA_ACUMULO_CLIENTE") && call.arg(1).toDouble() > call.arg(2).toDouble())
        throw DatabaseError(QStringLiteral("ORA-20021: %1: a data inicial é maior que a data final").arg(name));
    data::oracle::runSqlite(
        call.connection,
        QStringLiteral("INSERT INTO ZEBLO$LOG_EXECUCAO_ROTINA (ROTINA, PARAMETROS, USUARIO, CODIGO_EMPRESA, "
                       "DATA_EXECUCAO) VALUES (:ROTINA, :PARAMETROS, :USUARIO, :EMPRESA, :DATA)"),
        {{QStringLiteral("ROTINA"), Value(name)},
         {QStringLiteral("PARAMETROS"), Value(texts.join(QStringLiteral("; ")))},
         {QStringLiteral("USUARIO"), Value(call.session.user)},
         {QStringLiteral("EMPRESA"), call.session.packageState.value(QStringLiteral("ZEBLO.PKG_ZEBLO.EMPRESA"))},
         {QStringLiteral("DATA"), Value(call.dialect.now())}});
    return {};
}

} // namespace

void registerProcessServices(data::oracle::Dialect& dialect)
{
    for (const Process& p : processes())
        dialect.addRoutine(QString::fromLatin1(p.name), [&p](RoutineCall& call) { return run(call, p); });
}

} // namespace suitedb::services
