// Every SQL text the module sends, run against the suite schema through the module's own
// connection and dialect: a gap in the translation or in the schema shows here at once.
// Screens add their texts to kStatements as they come.
#include "data/DateTime.h"
#include "data/Errors.h"
#include "data/odbc/OdbcConnection.h"
#include "data/sqlite/OracleFormat.h"
#include "suitedb/SuiteDatabase.h"
#include "suitedb/services/SuiteServices.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>

using data::Value;
namespace services = suitedb::services;

namespace {

// Used at two points that must agree: buildDatabase stores it as the password of the role
// ZEBLO_USER, and the first entry of the list appends it to "SET ROLE ZEBLO_USER IDENTIFIED BY ".
// It is joined to that text without quotes and without a bind, so it has to stay one bare word of
// letters and digits; a space or a punctuation mark would change how the statement is parsed
// instead of being read as part of the password.
const QString kRolePassword = QStringLiteral("STATEMENTSHARNESSR0LEPASSW0RD");
// The login password of the test user. buildDatabase gives it to createUser and the test puts it
// in the connection's Password parameter, so both sides take it from here. Unlike the role
// password it never becomes part of a SQL text, so its characters have no bearing on parsing.
const QString kPassword = QStringLiteral("harness");

// One entry of the list, filled by position with braces, so the order of the fields is part of its
// use: origin, lines, binds, expected, pending. The trailing fields have default values, which is
// why an entry may stop early. Two fields mean a text with no binds whose rows are merely read
// through; a fourth adds a check on the result. A new field belongs at the end, with a default, or
// the existing entries would shift their values into the wrong members.
struct Statement {
    // Serves for messages alone and is not a key, so repeated names are fine:
    // DBXConnectionAfterConnect stands twice in the list. Where one routine sends several texts, a
    // remark in parentheses tells them apart, as in "BuscaCampo (species key)". The test turns it
    // into a std::string, so it must not be null; that is also why it has no default value here.
    const char* origin;        // the routine or dataset that sends it
    // The test joins the entries with a line break and adds nothing else, so a break separates the
    // last word of one line from the first word of the next. Inside one entry the adjacent C++
    // literals are glued with no separator at all, and a space needed between two words has to be
    // written in one of the pieces. An entry may itself hold line breaks, as the text from
    // jobCreate does.
    QStringList lines{};       // the text as the module builds it, one entry per line
    // Pairs of parameter name and value, the name written without the colon: {"1", ...} fills :1
    // and {"P1", ...} fills :P1. A name is listed once however often the text repeats it;
    // pedidoInserirDataEntregaGeral has :CODIGO_EMPRESA eight times and its entry gives one pair.
    // The kind of value matters too: whole numbers, doubles, texts and Value::dateTime are
    // distinct kinds to bind, so Value(1) and Value(1.0) are not interchangeable by habit.
    std::vector<std::pair<QString, Value>> binds{};
    // Compared as text, whatever type the column has, so a numeric 1 is expected as "1". Null
    // means that nothing is checked beyond the text running, and an empty result is then accepted.
    // Any non-null value also demands at least one row. The string is read as UTF-8, which lets an
    // entry expect "Preço liberado".
    const char* expected = nullptr;  // the first column of the first row, when it says something
    // When set, the test prints this reason and goes on to the next entry before the text is
    // prepared, so the database never sees it. Whatever the statement would have inserted or
    // changed is then absent for the entries after it, which matters in a list where later entries
    // read rows written by earlier ones.
    const char* pending = nullptr;   // why the text cannot run yet (a table still missing...)
};

// Gives a day number for tomorrow at the given fraction of a day: 0.25 is 06:00 and 0.75 would be
// 18:00. With 0 it is the midnight that begins tomorrow, and callers count back from there:
// tomorrowAt(0) - 1 is today at midnight, and the reprocessing entry runs from tomorrowAt(0) - 5
// to tomorrowAt(0) - 2, a start three days before the end. The clock is read on each call, so two
// calls on either side of midnight differ by a day.
double tomorrowAt(double fraction)
{
    // The floor drops the time of day before the day and the fraction are added. Taking 46000.60
    // as the present moment, it gives 46000, then 46001, then 46001.25 for a fraction of 0.25.
    // Without the floor the result would be 46001.85, that is, the present hour shifted by six
    // hours and not a fixed hour of the day.
    return std::floor(data::dayNumber(QDateTime::currentDateTime())) + 1 + fraction;
}

// Wraps one procedure call in an anonymous PL/SQL block. The caller supplies the whole call, binds
// included, and it must end with its own semicolon, since nothing but a line break is put between
// it and END. Three call templates in statements() go through here: the one with a :job bind, the
// reminder's with a fixed number and the largest-exposure one.
QString jobCreate(const QString& callLine)
{
    // The line breaks are written into the string, so the result is a single entry of
    // Statement::lines that already spans three lines. The test's join adds nothing to a list of
    // one entry, and the text reaches prepare() as it stands here: "  BEGIN", the call, "END;".
    return QStringLiteral("  BEGIN\n") + callLine + QStringLiteral("\nEND;");
}

// Q_ValidaJob of the save: the other companies that have a job process on, one branch per process.
QStringList validaJobSql()
{
    // One row for each process, its columns read by index below: 0 is the letter compared with
    // :TIPO, 1 the flag column that says the process is on, 2 the column with its hour, 3 the
    // alias of the hour as text. The null in the N row means that the process has no hour column
    // to read, and it selects the other form of the SELECT. The alias differs in the M row, but a
    // UNION takes its column names from the first branch, so the result carries
    // DESC_HR_EXECUCAO_CANCEL_PED.
    const char* const ramos[][4] = {
        {"P", "CANCELAR_AUT_PEDIDOS", "HR_EXECUCAO_JOB_CANCEL_PEDIDO", "DESC_HR_EXECUCAO_CANCEL_PED"},
        {"T", "ATIVA_POLITICA_PONTUALIDADE", "HR_EXECUCAO_JOB_PONTUALIDADE", "DESC_HR_EXECUCAO_CANCEL_PED"},
        {"I", "PROCESSA_BLOQUEIO_INATIVIDADE", "HORA_BLOQUEIO_INATIVIDADE", "DESC_HR_EXECUCAO_CANCEL_PED"},
        {"D", "PROCESSA_BLOQUEIO_AUTOMATICO", "HORA_BLOQUEIO_INADIMPLENCIA", "DESC_HR_EXECUCAO_CANCEL_PED"},
        {"M", "PROCESSA_MAIOR_ACUMULO", "HR_EXECUCAO_MAIOR_ACUMULO", "DESC_HR_EXECUCAO_MAC"},
        {"N", "NOTIFICAR_TITULO_VENCENDO", nullptr, "DESC_HR_EXECUCAO_CANCEL_PED"},
    };
    // Starts empty, and that emptiness is what the loop uses to recognise the first branch. Each
    // branch adds six lines and five separators go between the six branches, so the finished text
    // has 41 lines.
    QStringList sql;
    // Bound by reference, so r is still the array of four pointers and r[0] to r[3] can be used
    // directly. The order of the rows is the order of the branches in the text, and the P row has
    // to stay first as long as readers of the result rely on the column name taken from it.
    for (const auto& r : ramos) {
        // The separator goes before a branch and is left out for the first, so the text neither
        // starts nor ends with UNION. UNION, unlike UNION ALL, merges equal rows: two other
        // companies with the same hour for the process give one row. The result therefore lists
        // distinct hours and not companies.
        if (!sql.isEmpty())
            sql << QStringLiteral(" UNION ");
        // Both forms produce two columns, because the branches of a UNION must have the same
        // number of them. With an hour column the first is the raw number and the second its text,
        // cut to ten characters; without one, the constants 1 and '' stand in their place. The
        // two-argument arg() fills %1 with the column and %2 with the alias in one pass, so
        // neither inserted name is searched again for markers.
        if (r[2])
            sql << QStringLiteral("SELECT P.%1 HORARIO_JOB, ").arg(QLatin1String(r[2]))
                << QStringLiteral("       SUBSTR(ZEBLO.CONVERTE_NUMERO_EM_HORAS(P.%1), 1, 10) %2").arg(QLatin1String(r[2]), QLatin1String(r[3]));
        else
            sql << QStringLiteral("SELECT 1 HORARIO_JOB, ") << QStringLiteral("       '' %1").arg(QLatin1String(r[3]));
        // The last condition compares the bound :TIPO with the letter of this branch, so one run
        // yields rows from a single branch: with 'P' the conditions of T, I, D, M and N are false
        // for any row. The others keep companies that are not the one being saved and have the
        // flag at 1. Both binds occur once per branch, six times in the text, and are bound once
        // each by name.
        sql << QStringLiteral("  FROM ZEBLO_VEN.PARAMETROS P") << QStringLiteral(" WHERE P.CODIGO_EMPRESA <> :CODIGO_EMPRESA")
            << QStringLiteral("   AND P.%1 = 1").arg(QLatin1String(r[1])) << QStringLiteral("   AND :TIPO = '%1'").arg(QLatin1String(r[0]));
    }
    // The list runs this text twice with company 2, so that company 1 of the fixture counts as
    // another company. :TIPO is P in one entry and N in the other, which covers a process with an
    // hour column and the one without. Neither entry expects a value, so an empty result passes;
    // what they prove is that the whole UNION can be prepared and run.
    return sql;
}

// The copy of a job's hour (and number) to the other companies that have the process on.
QStringList atualizaParametrosSql(const char* flag, const char* hora, const char* numero)
{
    // Opens a PL/SQL cursor loop over the companies, except the bound one, whose flag column is 1.
    // The column names are spliced into the text because a bind can stand for a value but not for
    // an identifier; flag, hora and numero must therefore be plain column names of PARAMETROS.
    // These six lines end with the UPDATE, whose SET part depends on whether a job number is
    // copied as well.
    QStringList sql{QStringLiteral("BEGIN"), QStringLiteral("  FOR R IN (SELECT P.CODIGO_EMPRESA"),
                    QStringLiteral("              FROM ZEBLO_VEN.PARAMETROS P"),
                    QStringLiteral("             WHERE P.CODIGO_EMPRESA <> :CODIGO_EMPRESA"),
                    QStringLiteral("               AND P.%1 = 1) LOOP").arg(QLatin1String(flag)),
                    QStringLiteral("    UPDATE ZEBLO_VEN.PARAMETROS")};
    // The comma after :HORARIO_JOB is written only when a second column follows, so both forms are
    // valid SQL. numero is null for the reminder, whose job is created under the fixed number
    // 200001 and has no number to copy. The text then lacks :NUMERO_JOB, and its entry in the list
    // leaves that bind out; the five other entries give a column and bind the number. Each %1
    // belongs to its own string, so the numbering starts afresh on both lines.
    if (numero)
        sql << QStringLiteral("       SET %1 = :HORARIO_JOB,").arg(QLatin1String(hora))
            << QStringLiteral("           %1 = :NUMERO_JOB").arg(QLatin1String(numero));
    else
        sql << QStringLiteral("       SET %1 = :HORARIO_JOB").arg(QLatin1String(hora));
    // The UPDATE is tied to the loop's current row by R.CODIGO_EMPRESA, a PL/SQL record field and
    // not a bind, so each pass changes one company's row. The block has no COMMIT, unlike the one
    // from pedidoInserirDataEntregaGeral, and leaves the end of the transaction to whoever runs
    // it.
    sql << QStringLiteral("     WHERE CODIGO_EMPRESA = R.CODIGO_EMPRESA;") << QStringLiteral("  END LOOP;") << QStringLiteral("END;");
    // For the cancellation process the result has eleven lines and its SET part reads
    // HR_EXECUCAO_JOB_CANCEL_PEDIDO = :HORARIO_JOB, NUMERO_JOB_CANCEL_PEDIDO = :NUMERO_JOB. For
    // the reminder it has ten and sets HORA_NOTIFICACAO_LEMBRETE_TIT alone. The entries bind
    // company 2 and the hour 0.25, a quarter of a day.
    return sql;
}

// The "Pedido" tab's weekday table: the general rows, a region's or a product line's.
QStringList pedidoTabelaHorarios()
{
    // One column list for the three branches, so that they cannot drift apart: a UNION needs the
    // same columns in the same order in each. The adjacent literals form a single line, which is
    // why the pieces after the first start with a space. DECODE names the days from 1 for Domingo
    // to 7 for Sábado, the numbering that pedidoInserirDataEntregaGeral uses when it inserts, and
    // has no default, so any other number would give a null name. The hours are cut to their first
    // five characters.
    const QString colunas = QString::fromUtf8(
        "SELECT DISTINCT P.ID_PARAMETROS_DT_ENTREGA_PED, P.CODIGO_EMPRESA, P.DIA_SEMANA, P.ATE_HORARIO, P.ATE_NUMERO_DIAS,"
        " P.APOS_HORARIO, P.APOS_NUMERO_DIAS, P.SEQUENCIAL_REGIAO_VENDA, P.SEQUENCIAL_LINHA,"
        " SUBSTR(ZEBLO.CONVERTE_NUMERO_EM_HORAS(P.ATE_HORARIO), 1, 5) DESC_ATE_HORARIO,"
        " SUBSTR(ZEBLO.CONVERTE_NUMERO_EM_HORAS(P.APOS_HORARIO), 1, 5) DESC_APOS_HORARIO,"
        " DECODE(P.DIA_SEMANA, 1, 'Domingo', 2, 'Segunda-Feira', 3, 'Terça-Feira', 4, 'Quarta-Feira', 5, 'Quinta-Feira',"
        " 6, 'Sexta-Feira', 7, 'Sábado') DESCRICAO_SEMANA");
    return {colunas,
            QStringLiteral("  FROM ZEBLO_VEN.PARAMETROS_DT_ENTREGA_PED P"),
            QStringLiteral(" WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
            QStringLiteral("   AND P.SEQUENCIAL_REGIAO_VENDA IS NULL"),
            QStringLiteral("   AND P.SEQUENCIAL_LINHA IS NULL"),
            QStringLiteral("   AND :SEQUENCIAL_LINHA = 0"),
            QStringLiteral("   AND :SEQUENCIAL_REGIAO_VENDA = 0"),
            QStringLiteral(" UNION"),
            colunas,
            QStringLiteral("  FROM ZEBLO_VEN.PARAMETROS_DT_ENTREGA_PED P, ZEBLO_FIN.REGIAO_VENDA RV"),
            QStringLiteral(" WHERE RV.SEQUENCIAL_REGIAO_VENDA = P.SEQUENCIAL_REGIAO_VENDA"),
            QStringLiteral("   AND P.SEQUENCIAL_LINHA IS NULL"),
            QStringLiteral("   AND P.SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA"),
            QStringLiteral("   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
            QStringLiteral(" UNION"),
            colunas,
            QStringLiteral("  FROM ZEBLO_VEN.PARAMETROS_DT_ENTREGA_PED P, ZEBLO_VEN.LINHA L"),
            QStringLiteral(" WHERE L.SEQUENCIAL_LINHA = P.SEQUENCIAL_LINHA"),
            QStringLiteral("   AND P.SEQUENCIAL_REGIAO_VENDA IS NULL"),
            QStringLiteral("   AND P.SEQUENCIAL_LINHA = :SEQUENCIAL_LINHA"),
            QStringLiteral("   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
            QStringLiteral(" ORDER BY DIA_SEMANA")};
}

// The general weekday table that "Ativar" inserts for a company without one.
QStringList pedidoInserirDataEntregaGeral()
{
    // The cursor selects a constant from DUAL under a NOT EXISTS, so the loop serves as an IF: it
    // runs once when the company has no row without a region, and not at all otherwise. That makes
    // the block repeatable. The list uses this by running it twice and then copying the general
    // rows to a region; the count of 7 expected for the copy would be 14 if the second run had
    // inserted again.
    QStringList sql{QStringLiteral("BEGIN"), QStringLiteral("  FOR R IN (SELECT 1 NOVA FROM DUAL"),
                    QStringLiteral("             WHERE NOT EXISTS (SELECT 1 FROM ZEBLO_VEN.PARAMETROS_DT_ENTREGA_PED P"),
                    QStringLiteral("                                WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
                    QStringLiteral("                                  AND P.SEQUENCIAL_REGIAO_VENDA IS NULL)) LOOP")};
    // Adds one INSERT per weekday. %2 occurs twice, so the same hour fills both ATE_HORARIO and
    // APOS_HORARIO, and each chained arg() replaces the lowest marker left. For days 1 to 6 the
    // values read 17/24, 1, 17/24, 2; for day 7 they read 11/24, 2, 11/24, 3. Written as n/24 the
    // hour is a fraction of a day, 17:00 or 11:00, computed by the database. A later entry checks
    // day 7 by looking for APOS_NUMERO_DIAS = 3.
    for (int dia = 1; dia <= 7; ++dia)
        sql << QStringLiteral("    INSERT INTO ZEBLO_VEN.PARAMETROS_DT_ENTREGA_PED (ID_PARAMETROS_DT_ENTREGA_PED, CODIGO_EMPRESA,"
                              " DIA_SEMANA, ATE_HORARIO, ATE_NUMERO_DIAS, APOS_HORARIO, APOS_NUMERO_DIAS)")
            << QStringLiteral("    VALUES (ZEBLO_VEN.SQ_PARAMETROS_DT_ENTREGA_PED.NEXTVAL, :CODIGO_EMPRESA, %1, %2/24, %3, %2/24, %4);")
                   .arg(dia)
                   .arg(dia == 7 ? 11 : 17)
                   .arg(dia == 7 ? 2 : 1)
                   .arg(dia == 7 ? 3 : 2);
    // The COMMIT stands after END LOOP, so it is executed even when the loop body was skipped, and
    // it also ends any transaction that the same session had open before the block. The module's
    // text has it, so the test keeps it: the rows inserted here are settled before the following
    // entries read them.
    sql << QStringLiteral("  END LOOP;") << QStringLiteral("  COMMIT;") << QStringLiteral("END;");
    // Five opening lines, two for each of the seven days and three closing ones make 22 lines. The
    // two entries that send the block bind the company alone, since the day, the hour and the
    // numbers of days are already part of the text.
    return sql;
}

// Builds the list in the order in which it has to run. The entries share one connection and one
// database, so the order carries meaning: SetEmpresa binds company 1 before RetornaEmpresa expects
// "1", jobs are created before the queries that look for them, and rows inserted by an "apply
// (insert)" entry are deleted further on. Moving an entry can break another one that has no
// visible link with it. The texts are built anew on each call, with tomorrow's date taken from the
// clock.
std::vector<Statement> statements()
{
    // Tomorrow at 06:00, computed once, so the seven entries that create a job bind the same
    // moment. Value::dateTime marks it as a date; the bare day number from tomorrowAt would be
    // bound as an ordinary number, and :p_nextDate stands for a date.
    const Value nextDate = Value::dateTime(tomorrowAt(0.25));
    // This is an expression in the form of text. It is bound as a string to :p_interval and not
    // evaluated by the statement that carries it. It describes the same hour as nextDate, the
    // start of the next day plus a quarter of a day, so the first run and the interval agree. To
    // change the hour, change 0.25 in both places.
    const Value interval(QStringLiteral("trunc(SYSDATE) + 1 +  0.25"));
    // The general call, with the job's number as a bind. Five entries use it: 1 for the
    // cancellation, 3 for punctuality, 4 for inactivity, 5 for default and 6 for accumulation.
    // Number 2 is left for the largest-exposure job, which has its own procedure. The numbers 1
    // and 2 are not free choices: the fixture stores them in company 1's parameters row, where the
    // "job exists" queries find them.
    const QString createCall =
        QStringLiteral("     ZEBLO.PKG_NOTIFICACAO.CRIAR_JOB_NOTIFICACAO(:job , :p_nextDate, :p_interval , :p_what); ");
    // The same procedure with the number 200001 written into the call in place of :job, so its
    // entry binds three values and not four. The query "reminder job exists" and the entry that
    // drops the job repeat this literal; the three have to be changed together or the query, which
    // expects a row, finds none.
    const QString createReminder =
        QStringLiteral("     ZEBLO.PKG_NOTIFICACAO.CRIAR_JOB_NOTIFICACAO(200001 , :p_nextDate, :p_interval , :p_what); ");
    // Creates the job through a different package from the other two calls, and the job is later
    // dropped through that same package with DROP_JOB_MAIOR_EXPOSICAO(2). Its entry binds job 2,
    // the value that the fixture puts in NUMERO_JOB_MAIOR_EXPOSICAO, so the query "job exists
    // (exposure, this company)" can join the two and return "2".
    const QString createExposure = QStringLiteral(
        "     ZEBLO_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CRIAR_JOB_MAIOR_EXPOSICAO(:job , :p_nextDate, :p_interval , :p_what); ");
    // The common shell of four job blocks; arg() puts the procedure call at %1. It sets company 1
    // first, so that the call does not depend on a company chosen earlier in the session that runs
    // it, and commits afterwards. What is inserted must end with a semicolon, because COMMIT
    // follows directly. Run as an entry of the list, the block also sets the company of the test's
    // own session, which is 1 already.
    const QString sharedFrame = QStringLiteral(" begin      zeblo.pkg_zeblo.Set_Empresa(1 ) ;  %1    COMMIT;        end;             ");
    // Written out in full and not taken from sharedFrame, because this block does not set a
    // company. The string has two uses: it is bound as :p_what when the job is created, and it is
    // an entry of its own further on. The first shows that the job can be stored with this text,
    // the second that the text itself runs.
    const QString reminderWhat = QStringLiteral(
        " begin      ZEBLO.PKG_NOTIFICACAO.NOTIFICA_TITULOS_VENCENDO_DIA;     COMMIT;        end;             ");
    // Like the reminder's, this block sets no company before its call. Creating the job takes the
    // text as a mere value, so a mistake in it would stay unseen there; the entry "cancellation
    // job block" executes it. The job stored with it has number 1, which the query "job exists
    // (cancellation)" expects back.
    const QString cancelWhat = QStringLiteral(
        " begin      ZEBLO_VEN.PKG_PEDIDO.CANCELAR_PEDIDOS_PENDENTES;     COMMIT;        end;             ");
    // The shell with the punctuality call in it. The inserted piece brings its own leading spaces
    // and its closing semicolon; the spaces have no effect on the SQL and belong to the text being
    // reproduced. It is bound when job 3 is created and executed as "punctuality job block" before
    // the entry that drops job 3.
    const QString punctualityWhat =
        sharedFrame.arg(QStringLiteral("    zeblo_fin.pkg_historico_pontual_cliente.gerar_pontualidade_cliente; "));
    // The inactivity call in the same shell, stored with job 4 and later executed directly. Job 4
    // is removed by the entry "drop a job (:JOB)", which differs from the other drop in the name
    // and the case of its bind, so the two spellings of the same call are both covered.
    const QString inactivityWhat = sharedFrame.arg(QStringLiteral("    zeblo_fin.pkg_cliente.bloqueio_inatividade; "));
    // The piece inserted here has no spaces around it. The shell already has two in front of %1
    // and four behind it, so the call does not run into the words beside it. This text belongs to
    // job 5, and its names are in upper case where the shell uses lower case; the block thus needs
    // unquoted names to be matched regardless of case, as Oracle does.
    const QString defaultWhat = sharedFrame.arg(QStringLiteral("ZEBLO_FIN.PKG_CLIENTE.BLOQUEIO_INADIMPLENCIA;"));
    // The three arguments are the customer, the first day and the last day, in the order that the
    // reprocessing entry shows with :CLIENTE, :DATA_INICIO and :DATA_FIM. Here the customer is 0
    // and both dates are SYSDATE-1, so the span begins and ends yesterday. The reprocessing entry
    // passes the same 0 for the customer and a longer span. This block goes with job 6.
    const QString accumulationWhat = sharedFrame.arg(QStringLiteral(
        "    ZEBLO_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CALCULA_ACUMULO_CLIENTE(0, SYSDATE-1, SYSDATE-1); "));
    // Written out in full, with no company set, unlike the accumulation block. The procedure takes
    // a customer and one base date, as the later entry with :CLIENTE and :DATA_BASE shows, hence a
    // single SYSDATE-1 here against two in accumulationWhat. It is stored with job 2 and executed
    // as "exposure job block".
    const QString exposureWhat = QStringLiteral(
        " begin        zeblo_fin.pkg_cliente_acumulo_debito.calcula_maior_exposicao(0, SYSDATE-1);    COMMIT;  end;      ");
    // Joins the job view to the parameters by the column put at %1, so a row comes back for each
    // parameters row that holds the number of an existing job. Six entries use it. The trailing
    // space matters to the exposure entry, which appends a further AND for the company. The
    // cancellation and exposure queries expect "1" and "2" because the fixture fills those two
    // columns; the other four are run without an expected value.
    const QString jobExists = QStringLiteral(
        "  SELECT JOB JOB                        FROM DBA_JOBS ,                          ZEBLO_VEN.PARAMETROS P        "
        "WHERE JOB =   P.%1 ");

    // Later entries lean on earlier ones. The approval level from 0 to 1000 is inserted first, so
    // the check of 1000 to 5000 under id 2 finds an overlap, 1000 lying in both ranges, and
    // returns level 1. The freight modality "0" is inserted, read twice and deleted. The sequences
    // are expected to give "1" on first use in a new database, which is why ProximoSequencial
    // comes before the block that draws weekday ids from the same sequence. Put a new text after
    // the rows it reads and before their removal.
    std::vector<Statement> list = {
        // Session set-up after connect, and SetEmpresa
        {"DBXConnectionAfterConnect", {QStringLiteral("SET ROLE ZEBLO_USER IDENTIFIED BY ") + kRolePassword}, {}},
        {"DBXConnectionAfterConnect", {QStringLiteral("BEGIN ZEBLO.SET_NLS_PARAMETERS; END;")}, {}},
        {"DBXConnectionAfterConnect / SetEmpresa", {QStringLiteral("BEGIN ZEBLO.PKG_ZEBLO.SET_EMPRESA(:empresa); END;")},
         {{"empresa", Value(1.0)}}},
        // Helper routines
        {"DataHoraServidor", {QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL")}, {}},
        {"RetornaUsuario", {QStringLiteral("select user \"USER\" from dual")}, {}, "HARNESS"},
        {"RetornaEmpresa", {QStringLiteral("select ZEBLO.PKG_ZEBLO.Get_Empresa EMPRESA from dual")}, {}, "1"},
        {"RetornaConfig", {QStringLiteral("SELECT plano_contas_unificado FROM ZEBLO.CONFIG_ZEBLO")}, {}, "1"},
        {"ProximoSequencial", {QStringLiteral("SELECT ZEBLO_VEN.SQ_PARAMETROS_DT_ENTREGA_PED.NEXTVAL SEQUENCIAL FROM DUAL")}, {}, "1"},
        {"BuscaCampo", {QStringLiteral("SELECT DESCRICAO FROM ZEBLO_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :1"),
                        QStringLiteral("AND (ativa = 1)")},
         {{"1", Value(1.0)}}, "Venda"},
        {"EntidadeAtiva", {QStringLiteral(" select ativa "), QStringLiteral("   from zeblo_ven.entidade "),
                           QStringLiteral("  where id_entidade = :id_entidade ")},
         {{"id_entidade", Value(1.0)}}, "1"},
        {"LayoutExpAtivo", {QStringLiteral("SELECT ativo FROM zeblo_ven.layout_exp WHERE id_layout_exp = :id_layout_exp")},
         {{"id_layout_exp", Value(1.0)}}, "1"},
        {"ValidaCategoriaPedido", {QStringLiteral(" Select Ativa "), QStringLiteral("   from zeblo_ven.categoria_pedido "),
                                   QStringLiteral("  where sequencial_categoria_pedido = :sequencial_categoria_pedido")},
         {{"sequencial_categoria_pedido", Value(1.0)}}, "1"},
        // Record editor frame: permission flags
        {"TCF_DetailGridXE permissions",
         {QStringLiteral("SELECT NVL(zeblo.pkg_zeblo.get_NO_INSERT,0) NO_INSERT, NVL(zeblo.pkg_zeblo.get_NO_UPDATE,0) "
                         "NO_UPDATE, NVL(zeblo.pkg_zeblo.get_NO_DELETE,0) NO_DELETE from DUAL")},
         {}, "0"},
        // Additional-data history dialog
        {"Q_historico",
         {QStringLiteral(" SELECT /*PRG 8882*/ USUARIO, DATA_ALTERACAO, SUBSTR(VALOR_ATUAL,1,255) VALOR_ANTERIOR, VALOR_ATUAL "
                         "VERSAO FROM ZEBLO.PARAMETRO_LOG WHERE NOME_TABELA = 'ZEBLO_VEN.PARAMETROS' AND NOME_CAMPO = "
                         "'DADOS_ADICIONAIS_DANFE' AND CHAVE_TABELA = 'CODIGO_EMPRESA: '||:EMPRESA ORDER BY DATA_ALTERACAO "
                         "DESC")},
         {{"EMPRESA", Value("1")}}},
        // Parameters list form
        {"Q_ObservacaoBloqueioDevolucao",
         {QStringLiteral("SELECT P.CODIGO_EMPRESA"), QStringLiteral("   ,   P.ID_SETOR_INDUSTRIA"),
          QStringLiteral("   ,   P.ID_MOTIVO_BLOQUEIO"), QStringLiteral("   ,   P.OBSERVACAO"),
          QStringLiteral("  FROM ZEBLO_VEN.PARAMETROS P"), QStringLiteral(" WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA")},
         {{"CODIGO_EMPRESA", Value(1.0)}}, "1"},
        // The save's check of the row read, the company's name in its messages, who changed it last
        {"VerificaRegistroGravado (row stored)",
         {QStringLiteral("SELECT 1 FROM ZEBLO_VEN.PARAMETROS P WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA")},
         {{"CODIGO_EMPRESA", Value(1.0)}}, "1"},
        {"nomeDaEmpresa",
         {QStringLiteral("SELECT E.RAZAO_SOCIAL FROM ZEBLO_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA")},
         {{"CODIGO_EMPRESA", Value(1.0)}}},
        {"ultimaAlteracao",
         {QStringLiteral("SELECT L.USUARIO, L.DATA_ALTERACAO"), QStringLiteral("  FROM ZEBLO.PARAMETRO_LOG L"),
          QStringLiteral(" WHERE L.NOME_TABELA = :NOME_TABELA"), QStringLiteral("   AND L.CHAVE_TABELA = :CHAVE_TABELA"),
          QStringLiteral("   AND L.NOME_CAMPO IN (:C0, :C1)"),
          QStringLiteral(" ORDER BY L.DATA_ALTERACAO DESC, L.ID_PARAMETRO_LOG DESC")},
         {{"NOME_TABELA", Value("ZEBLO_VEN.PARAMETROS")}, {"CHAVE_TABELA", Value("CODIGO_EMPRESA: 1")},
          {"C0", Value("PERCENTUAL_LIMITE_TROCA")}, {"C1", Value("DIAS_DATA_ROMANEIO")}}},
        // A company's lists deleted with its row, or replaced by a copy (one list by company, one by ID_PARAMETRO)
        {"excluiListasDaEmpresa",
         {QStringLiteral("DELETE FROM ZEBLO_VEN.PARAMETROS_USUARIO_COBRANCA"), QStringLiteral(" WHERE CODIGO_EMPRESA = :EMPRESA")},
         {{"EMPRESA", Value(999.0)}}},
        {"excluiListasDaEmpresa (agent types)",
         {QStringLiteral("DELETE FROM ZEBLO_VEN.PARAMETROS_PERMISSAO_AGENTE"), QStringLiteral(" WHERE ID_PARAMETRO = :EMPRESA")},
         {{"EMPRESA", Value(999.0)}}},
        {"Fn_CalculoFaturamentoMetodoM",
         {QStringLiteral("select calculo_faturamento               "), QStringLiteral("  from zeblo.config_zeblo t              "),
          QStringLiteral("  where calculo_faturamento = 'METODO_M' ")},
         {}, "METODO_M"},
        {"MainTableAfterPost (DANFE text)",
         {QStringLiteral("begin   "), QStringLiteral("  UPDATE ZEBLO_VEN.PARAMETROS                          "),
          QStringLiteral("  SET DADOS_ADICIONAIS_DANFE = :DADOS_ADICIONAIS_DANFE "),
          QStringLiteral("  WHERE  CODIGO_EMPRESA = :CODIGO_EMPRESA        ;     "),
          QStringLiteral("end ;                                                  ")},
         {{"DADOS_ADICIONAIS_DANFE", Value("Pedido <numero_pedido>\nEntrega <data_entrega>")}, {"CODIGO_EMPRESA", Value(1)}}},
        // Jobs
        {"next job number", {QStringLiteral("  SELECT max(JOB) maior_job         FROM DBA_JOBS    ")}, {}},
        {"create a job", {jobCreate(createCall)},
         {{"job", Value(1)}, {"p_nextDate", nextDate}, {"p_interval", interval}, {"p_what", Value(cancelWhat)}}},
        {"create the reminder job", {jobCreate(createReminder)},
         {{"p_nextDate", nextDate}, {"p_interval", interval}, {"p_what", Value(reminderWhat)}}},
        {"create the largest-exposure job", {jobCreate(createExposure)},
         {{"job", Value(2)}, {"p_nextDate", nextDate}, {"p_interval", interval}, {"p_what", Value(exposureWhat)}}},
        {"create a job (punctuality)", {jobCreate(createCall)},
         {{"job", Value(3)}, {"p_nextDate", nextDate}, {"p_interval", interval}, {"p_what", Value(punctualityWhat)}}},
        {"create a job (inactivity)", {jobCreate(createCall)},
         {{"job", Value(4)}, {"p_nextDate", nextDate}, {"p_interval", interval}, {"p_what", Value(inactivityWhat)}}},
        {"create a job (default)", {jobCreate(createCall)},
         {{"job", Value(5)}, {"p_nextDate", nextDate}, {"p_interval", interval}, {"p_what", Value(defaultWhat)}}},
        {"create a job (accumulation)", {jobCreate(createCall)},
         {{"job", Value(6)}, {"p_nextDate", nextDate}, {"p_interval", interval}, {"p_what", Value(accumulationWhat)}}},
        {"reminder job exists", {QStringLiteral("  SELECT 1               FROM DBA_JOBS       WHERE JOB = 200001")}, {}, "1"},
        {"job exists (cancellation)", {jobExists.arg(QStringLiteral("NUMERO_JOB_CANCEL_PEDIDO"))}, {}, "1"},
        {"job exists (punctuality)", {jobExists.arg(QStringLiteral("NUMERO_JOB_PONTUALIDADE"))}, {}},
        {"job exists (inactivity)", {jobExists.arg(QStringLiteral("NUMERO_JOB_INATIVIDADE"))}, {}},
        {"job exists (default)", {jobExists.arg(QStringLiteral("NUMERO_JOB_INADIMPLENCIA"))}, {}},
        {"job exists (accumulation)", {jobExists.arg(QStringLiteral("NUMERO_JOB_MAIOR_ACUMULO"))}, {}},
        {"job exists (exposure, this company)",
         {jobExists.arg(QStringLiteral("NUMERO_JOB_MAIOR_EXPOSICAO")) +
          QStringLiteral("      AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA ")},
         {{"CODIGO_EMPRESA", Value(1.0)}}, "2"},
        {"exposure job found", {QStringLiteral("  SELECT 1 QTDE          FROM DBA_JOBS       WHERE JOB = 2")}, {}, "1"},
        // The blocks the jobs run
        {"reminder job block", {reminderWhat}, {}},
        {"cancellation job block", {cancelWhat}, {}},
        {"punctuality job block", {punctualityWhat}, {}},
        {"inactivity job block", {inactivityWhat}, {}},
        {"default job block", {defaultWhat}, {}},
        {"accumulation job block", {accumulationWhat}, {}},
        {"exposure job block", {exposureWhat}, {}},
        {"drop a job", {QStringLiteral("BEGIN"), QStringLiteral("  ZEBLO.PKG_NOTIFICACAO.DROP_JOB_NOTIFICACAO(:numero_job); "),
                        QStringLiteral("END;")},
         {{"numero_job", Value(3)}}},
        {"drop a job (:JOB)", {QStringLiteral("BEGIN"), QStringLiteral("  ZEBLO.PKG_NOTIFICACAO.DROP_JOB_NOTIFICACAO(:JOB); "),
                               QStringLiteral("END;")},
         {{"JOB", Value(4)}}},
        {"drop the reminder job", {QStringLiteral("BEGIN"), QStringLiteral("  ZEBLO.PKG_NOTIFICACAO.DROP_JOB_NOTIFICACAO(200001); "),
                                   QStringLiteral("END;")},
         {}},
        {"drop the largest-exposure job",
         {QStringLiteral("BEGIN"), QStringLiteral("  ZEBLO_FIN.PKG_CLIENTE_ACUMULO_DEBITO.DROP_JOB_MAIOR_EXPOSICAO(2); "),
          QStringLiteral("END;")},
         {}},
        // Save validation, second group
        {"Safe Trace off",
         {QStringLiteral("BEGIN"), QStringLiteral("  UPDATE ZEBLO_FIN.CLIENTE "), QStringLiteral("     SET ATIVO_SAFE_TRACE = 0 "),
          QStringLiteral("   WHERE ATIVO_SAFE_TRACE = 1 "), QStringLiteral("     AND NOT EXISTS (SELECT 1 "),
          QStringLiteral("                     FROM ZEBLO_VEN.PARAMETROS "),
          QStringLiteral("                    WHERE CODIGO_EMPRESA <> :CODIGO_EMPRESA "),
          QStringLiteral("                      AND INTEGRA_SAFE_TRACE = 1); "), QStringLiteral("END;")},
         {{"CODIGO_EMPRESA", Value(1.0)}}},
        {"price release auto text",
         {QStringLiteral("SELECT 1 "), QStringLiteral("  FROM ZEBLO.AUTO_TEXTO AT"),
          QStringLiteral(" WHERE AT.ID_PROCESSO_NOTIFICACAO = 7"), QStringLiteral("   AND AT.ID_AUTO_TEXTO = :ID_AUTO_TEXTO")},
         {{"ID_AUTO_TEXTO", Value(7.0)}}, "1"},
        // Storing the parameters row: lookups, checks, the jobs' companies and copies
        {"BuscaCampo (situation key)",
         {QStringLiteral("SELECT sequencial_situacao_cliente FROM zeblo_fin.situacao_cliente WHERE codigo_situacao = :1")},
         {{"1", Value(3)}}},
        {"BuscaCampo (species key)",
         {QStringLiteral("SELECT SEQUENCIAL_ESPECIE_TITULO FROM ZEBLO_FIN.ESPECIE_TITULO WHERE CODIGO_ESPECIE = :1")},
         {{"1", Value("GNR")}}},
        {"BuscaCampo (account key)",
         {QStringLiteral("SELECT CODIGO_CONTA_CONTABIL FROM zeblo_fis.conta_contabil WHERE CONTA = :1")}, {{"1", Value(123)}}},
        {"BuscaCampo (trip category key)",
         {QStringLiteral("SELECT ID_CATEGORIA_VIAGEM FROM ZEBLO_FRO.CATEGORIA_VIAGEM WHERE CODIGO = :1")}, {{"1", Value(6)}}},
        {"BuscaCampo (commission species key)",
         {QStringLiteral("SELECT SEQUENCIAL_ESPECIE_COMISSAO FROM zeblo_fin.especie_comissao WHERE codigo_especie = :1")},
         {{"1", Value("EST")}}},
        {"BuscaCampo (receiving warehouse of the company)",
         {QStringLiteral("SELECT nome FROM zeblo_mat.v_almoxarifado WHERE codigo_almoxarifado = :1"),
          QStringLiteral("AND (CODIGO_EMPRESA = 1)")},
         {{"1", Value(60)}}},
        {"BuscaCampo (carrier entity)",
         {QStringLiteral("SELECT id_entidade FROM ZEBLO_VEN.transportadora WHERE Sequencial_Transportadora = :1")},
         {{"1", Value(1)}}},
        {"BuscaCampo (supplier entity)",
         {QStringLiteral("SELECT ID_ENTIDADE FROM ZEBLO_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :1")}, {{"1", Value(1)}}},
        {"BuscaCampo (agent entity)",
         {QStringLiteral("SELECT ID_ENTIDADE FROM ZEBLO_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = :1")}, {{"1", Value(1)}}},
        {"BuscaCampo (registration type)",
         {QStringLiteral("SELECT ID_TIPO_CADASTRO FROM ZEBLO_FIN.TIPO_CADASTRO WHERE Codigo = :1")}, {{"1", Value("C")}}},
        {"BuscaCampo (stored observation)",
         {QStringLiteral("SELECT OBSERVACAO FROM ZEBLO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :1")}, {{"1", Value(1)}}},
        {"BuscaCampo (company name)",
         {QStringLiteral("SELECT RAZAO_SOCIAL FROM ZEBLO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :1")}, {{"1", Value(1)}}, "Matriz"},
        {"CT-e issuer entity",
         {QStringLiteral("SELECT E.ID_ENTIDADE FROM ZEBLO_VEN.ENTIDADE E, ZEBLO_VEN.TRANSPORTADORA TR WHERE E.CODIGO_ENTIDADE = :1"),
          QStringLiteral("AND (E.ID_ENTIDADE = TR.ID_ENTIDADE AND TR.GERAR_CONHECIMENTO_TRANSPORTE = 1)")},
         {{"1", Value(1001.0)}}},
        {"cost-object check",
         {QStringLiteral("SELECT O.CODIGO_OBJETO_CUSTO, O.DESCRICAO"), QStringLiteral("  FROM ZEBLO_GER.OBJETO_CUSTO O"),
          QStringLiteral(" WHERE O.ATIVO = 1"), QStringLiteral("   AND EXISTS (SELECT 1"),
          QStringLiteral("                 FROM zeblo_fis.conta_contabil_objeto_custo CO"),
          QStringLiteral("                WHERE CO.codigo_objeto_custo = O.codigo_objeto_custo"),
          QStringLiteral("                  AND CO.codigo_conta_contabil = :codigo_conta_contabil)"),
          QStringLiteral("   AND O.codigo_objeto_custo = :codigo_objeto_custo")},
         {{"codigo_conta_contabil", Value(9.0)}, {"codigo_objeto_custo", Value(80.0)}}},
        {"commitment check",
         {QStringLiteral("SELECT E.CODIGO_EMPENHO"), QStringLiteral("  FROM ZEBLO_GER.EMPENHO E"), QStringLiteral(" WHERE E.ATIVO = 1"),
          QStringLiteral("   AND E.TIPO_EMPENHO_FINANCEIRO = 1"), QStringLiteral("   AND E.CODIGO_EMPENHO = :CODIGO_EMPENHO")},
         {{"CODIGO_EMPENHO", Value(20.0)}}},
        {"entry category",
         {QStringLiteral("SELECT ATIVA"), QStringLiteral("  FROM ZEBLO_MAT.CATEGORIA_NOTA_ENTRADA"),
          QStringLiteral(" WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA")},
         {{"SEQUENCIAL_CATEGORIA_ENTRADA", Value(30.0)}}},
        {"expense",
         {QStringLiteral("SELECT T.SEQUENCIAL_TIPO_DESPESA, T.DESCRICAO, T.TIPO_DESPESA"),
          QStringLiteral("  FROM ZEBLO_FRO.TIPO_DESPESA T"), QStringLiteral(" WHERE T.CODIGO_DESPESA = :CODIGO_DESPESA")},
         {{"CODIGO_DESPESA", Value(500.0)}}},
        {"transfer category of operation R",
         {QStringLiteral("SELECT C.SEQUENCIAL_CATEGORIA_PEDIDO"), QStringLiteral("  FROM ZEBLO_VEN.CATEGORIA_PEDIDO C"),
          QStringLiteral(" WHERE C.OPERACAO = 'R'"),
          QStringLiteral("   AND C.SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO")},
         {{"SEQUENCIAL_CATEGORIA_PEDIDO", Value(1.0)}}},
        {"stock reversal movement",
         {QStringLiteral("SELECT T.CODIGO_TIPO_MOVIMENTACAO, T.DESCRICAO"),
          QStringLiteral("  FROM ZEBLO_MAT.TIPO_MOVIMENTACAO T, ZEBLO_MAT.ESPECIE E"),
          QStringLiteral(" WHERE T.CODIGO_ESPECIE = E.CODIGO_ESPECIE"),
          QStringLiteral("   AND T.CODIGO_TIPO_MOVIMENTACAO = :CODIGO_TIPO_MOVIMENTACAO"), QStringLiteral("   AND T.OPERACAO = 'E'"),
          QStringLiteral("   AND E.INCIDE_VALOR_CUSTO = 0"), QStringLiteral("   AND E.SOBREPOR_VALOR_CUSTO = 0")},
         {{"CODIGO_TIPO_MOVIMENTACAO", Value(40.0)}}},
        {"discount condition per customer",
         {QStringLiteral("SELECT CODIGO_CLIENTE"), QStringLiteral("  FROM ZEBLO_VEN.CONDICAO_DESCONTO"),
          QStringLiteral(" WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"), QStringLiteral(" GROUP BY CODIGO_CLIENTE"),
          QStringLiteral("HAVING COUNT(*) > 1")},
         {{"CODIGO_EMPRESA", Value(1.0)}}},
        {"registration type of the user",
         {QStringLiteral("SELECT T.codigo"), QStringLiteral("  FROM Zeblo_Fin.tipo_cadastro_usuario U, Zeblo_fin.Tipo_Cadastro T"),
          QStringLiteral(" WHERE U.id_tipo_cadastro = T.id_tipo_cadastro"), QStringLiteral("   AND T.codigo = :Codigo"),
          QStringLiteral("   AND U.usuario = :usuario")},
         {{"Codigo", Value("C")}, {"usuario", Value("HARNESS")}}},
        {"freight-closing auto text",
         {QStringLiteral("SELECT T.NOME, T.ID_AUTO_TEXTO, T.ID_PROCESSO_NOTIFICACAO"), QStringLiteral("  FROM ZEBLO.AUTO_TEXTO T"),
          QStringLiteral(" WHERE T.ID_AUTO_TEXTO = :ID_AUTO_TEXTO")},
         {{"ID_AUTO_TEXTO", Value(7.0)}}, "Preço liberado"},
        {"return-block sector",
         {QStringLiteral("SELECT CODIGO_SETOR, DESCRICAO, ID_SETOR_INDUSTRIA, NVL(ATIVO,0) ATIVO"),
          QStringLiteral("  FROM ZEBLO_PCP.SETOR_INDUSTRIA"), QStringLiteral(" WHERE CODIGO_SETOR = :CODIGO_SETOR")},
         {{"CODIGO_SETOR", Value(1.0)}}},
        {"return-block reason",
         {QStringLiteral("SELECT ID_MOTIVO_BLOQUEIO, DESCRICAO, TIPO, NVL(ATIVO,0) ATIVO"),
          QStringLiteral("  FROM ZEBLO_PCP.MOTIVO_BLOQUEIO"),
          QStringLiteral(" WHERE CODIGO_MOTIVO_BLOQUEIO = :CODIGO_MOTIVO_BLOQUEIO")},
         {{"CODIGO_MOTIVO_BLOQUEIO", Value(1.0)}}},
        {"Multi CT-e API",
         {QStringLiteral("SELECT 1"), QStringLiteral("  FROM ZEBLO_MAT.INTEGRACAO_API"),
          QStringLiteral(" WHERE ID_INTEGRACAO_API = :ID_INTEGRACAO_API")},
         {{"ID_INTEGRACAO_API", Value(90.0)}}},
        {"ExisteInconsistenciaNumeroTabela",
         {QStringLiteral("SELECT /*PRG#4512*/ *  FROM(        SELECT tb.codigo_empresa,               (tb.numero_tabela||' - "
                         "'||tb.descricao) tabela,               COUNT(tb.numero_tabela) over(PARTITION BY tb.numero_tabela) "
                         "qtd_tabelas          FROM zeblo_ven.tabela_preco tb         WHERE tb.codigo_empresa = "
                         "decode(:descentralizada,1,:codigo_empresa,tb.codigo_empresa)       ) WHERE qtd_tabelas > 1")},
         {{"descentralizada", Value(1)}, {"codigo_empresa", Value(1)}}},
        {"save without the editor: agent-type permissions",
         {QStringLiteral("SELECT 1"), QStringLiteral("  FROM ZEBLO_VEN.PARAMETROS_PERMISSAO_AGENTE"),
          QStringLiteral(" WHERE ID_PARAMETRO = :id_parametro")},
         {{"id_parametro", Value(1)}}},
        {"save without the editor: commitment's account",
         {QStringLiteral("SELECT C.CODIGO_CONTA_CONTABIL, C.POSSUI_CENTRO_CUSTO,"),
          QStringLiteral("       (SELECT COUNT(*) FROM ZEBLO_FIS.CONTA_CONTABIL_OBJETO_CUSTO O"),
          QStringLiteral("         WHERE O.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) POSSUI_OBJETO_CUSTO"),
          QStringLiteral("  FROM ZEBLO_GER.EMPENHO E, ZEBLO_FIS.CONTA_CONTABIL C"),
          QStringLiteral(" WHERE C.CODIGO_CONTA_CONTABIL = E.ID_CONTA_CONTABIL"),
          QStringLiteral("   AND E.CODIGO_EMPENHO = :codigo_empenho")},
         {{"codigo_empenho", Value(20)}}},
        {"editor Q_PermissaoUsuario", {QStringLiteral("SELECT * FROM ZEBLO_RH.FUNCIONARIO WHERE USERNAME = USER")}, {}},
        {"editor Q_Permissao_Agente",
         {QStringLiteral("SELECT PA.ID_PERMISSAO_AGENTE, PA.ID_PARAMETRO, PA.TIPO_AGENTE"),
          QStringLiteral("  FROM ZEBLO_VEN.PARAMETROS_PERMISSAO_AGENTE PA"), QStringLiteral(" WHERE PA.ID_PARAMETRO = :id_parametro")},
         {{"id_parametro", Value(1)}}},
        {"editor Q_ClientesSafeTrace",
         {QStringLiteral("SELECT cl.codigo_cliente, cl.cgc, cl.razao_social"), QStringLiteral("  FROM zeblo_fin.cliente cl"),
          QStringLiteral(" WHERE cl.ativo_safe_trace =  1"), QStringLiteral(" ORDER BY cl.razao_social ASC")},
         {}},
        {"editor Q_Certificado_Inspecao",
         {QStringLiteral("SELECT /*PRG#4512*/ P.ID_PARAMETROS_OBS_CERTIFICADO,"), QStringLiteral("       P.CODIGO_EMPRESA,"),
          QStringLiteral("       P.OBSERVACAO_GERAL,"), QStringLiteral("       P.OBSERVACAO_CORPO"),
          QStringLiteral("  FROM ZEBLO_VEN.PARAMETROS_OBS_CERTIFICADO P"), QStringLiteral("WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA  ")},
         {{"CODIGO_EMPRESA", Value(1)}}},
        {"editor Grava: Fundeinfra and Multi CT-e account",
         {QStringLiteral("SELECT POSSUI_CENTRO_CUSTO FROM ZEBLO_FIS.CONTA_CONTABIL CC WHERE CC.ATIVA = 1 AND "
                         "CC.VISIVEL_FINANCEIRO = 1 AND ((CC.CODIGO_EMPRESA = :EMPRESA) OR (CODIGO_EMPRESA IN "
                         "(SELECT E.CODIGO_EMPRESA FROM ZEBLO_FIS.FILIAL E WHERE E.CODIGO_EMPRESA_FILIAL = "
                         ":EMPRESA ))) AND ZEBLO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0 "
                         "AND CC.CONTA = :CONTA")},
         {{"EMPRESA", Value(1)}, {"CONTA", Value(500)}}},
        {"save without the editor: Safe Trace customers",
         {QStringLiteral("SELECT COUNT(*) QUANTIDADE"), QStringLiteral("  FROM zeblo_fin.cliente cl"),
          QStringLiteral(" WHERE cl.ativo_safe_trace =  1")},
         {}, "0"},
        {"Q_ValidaJob", validaJobSql(), {{"CODIGO_EMPRESA", Value(2)}, {"TIPO", Value("P")}}},
        {"Q_ValidaJob (reminder)", validaJobSql(), {{"CODIGO_EMPRESA", Value(2)}, {"TIPO", Value("N")}}},
        {"Q_AtualizaParametrosNotificacao", atualizaParametrosSql("NOTIFICAR_TITULO_VENCENDO", "HORA_NOTIFICACAO_LEMBRETE_TIT", nullptr),
         {{"CODIGO_EMPRESA", Value(2)}, {"HORARIO_JOB", Value(0.25)}}},
        {"Q_AtualizaParametrosCancelamento",
         atualizaParametrosSql("CANCELAR_AUT_PEDIDOS", "HR_EXECUCAO_JOB_CANCEL_PEDIDO", "NUMERO_JOB_CANCEL_PEDIDO"),
         {{"CODIGO_EMPRESA", Value(2)}, {"HORARIO_JOB", Value(0.25)}, {"NUMERO_JOB", Value(1)}}},
        {"Q_AtualizaParametroPontualidade",
         atualizaParametrosSql("ATIVA_POLITICA_PONTUALIDADE", "HR_EXECUCAO_JOB_PONTUALIDADE", "NUMERO_JOB_PONTUALIDADE"),
         {{"CODIGO_EMPRESA", Value(2)}, {"HORARIO_JOB", Value(0.25)}, {"NUMERO_JOB", Value(3)}}},
        {"Q_AtualizaParametroInatividade",
         atualizaParametrosSql("PROCESSA_BLOQUEIO_INATIVIDADE", "HORA_BLOQUEIO_INATIVIDADE", "NUMERO_JOB_INATIVIDADE"),
         {{"CODIGO_EMPRESA", Value(2)}, {"HORARIO_JOB", Value(0.25)}, {"NUMERO_JOB", Value(4)}}},
        {"Q_AtualizaParametroInadimplencia",
         atualizaParametrosSql("PROCESSA_BLOQUEIO_AUTOMATICO", "HORA_BLOQUEIO_INADIMPLENCIA", "NUMERO_JOB_INADIMPLENCIA"),
         {{"CODIGO_EMPRESA", Value(2)}, {"HORARIO_JOB", Value(0.25)}, {"NUMERO_JOB", Value(5)}}},
        {"Q_AtualizaParametroMaiorAcumulo",
         atualizaParametrosSql("PROCESSA_MAIOR_ACUMULO", "HR_EXECUCAO_MAIOR_ACUMULO", "NUMERO_JOB_MAIOR_ACUMULO"),
         {{"CODIGO_EMPRESA", Value(2)}, {"HORARIO_JOB", Value(0.25)}, {"NUMERO_JOB", Value(6)}}},
        // Editor, "Parâmetros Gerais" and "Estoque" tabs: the permission lists and their changes
        {"Q_RemocaoPedido",
         {QStringLiteral("SELECT P.ID_PERMISSAO_REMOV_PEDIDO_ROM, P.CODIGO_EMPRESA, P.USUARIO FROM "
                         "ZEBLO_VEN.PERMISSAO_REMOVER_PEDIDO_ROM P, ZEBLO_VEN.PARAMETROS PP WHERE P.CODIGO_EMPRESA = "
                         "PP.CODIGO_EMPRESA AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA")},
         {{"CODIGO_EMPRESA", Value(1.0)}}},
        {"Q_CancelamentoRomaneio",
         {QStringLiteral("SELECT P.ID_PERMISSAO_CANCELAR_ROMANEIO, P.CODIGO_EMPRESA, P.USUARIO FROM "
                         "ZEBLO_VEN.PERMISSAO_CANCELAR_ROMANEIO P, ZEBLO_VEN.PARAMETROS PP WHERE P.CODIGO_EMPRESA = "
                         "PP.CODIGO_EMPRESA AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA")},
         {{"CODIGO_EMPRESA", Value(1.0)}}},
        {"Q_RemocaoPedidoAfterInsert",
         {QStringLiteral("SELECT ZEBLO_VEN.SQ_PERMISSAO_REMOV_PEDIDO_ROM.NEXTVAL SEQUENCIAL FROM DUAL")}, {}, "1"},
        {"Q_CancelamentoRomaneioAfterInsert",
         {QStringLiteral("SELECT ZEBLO_VEN.SQ_PERMISSAO_CANCELAR_ROMANEIO.NEXTVAL SEQUENCIAL FROM DUAL")}, {}, "1"},
        {"Q_RemocaoPedido apply (insert)",
         {QStringLiteral("INSERT INTO ZEBLO_VEN.PERMISSAO_REMOVER_PEDIDO_ROM (ID_PERMISSAO_REMOV_PEDIDO_ROM, CODIGO_EMPRESA, "
                         "USUARIO) VALUES (:P1, :P2, :P3)")},
         {{"P1", Value(1.0)}, {"P2", Value(1)}, {"P3", Value("HARNESS")}}},
        {"Q_RemocaoPedido apply (delete)",
         {QStringLiteral("DELETE FROM ZEBLO_VEN.PERMISSAO_REMOVER_PEDIDO_ROM WHERE ID_PERMISSAO_REMOV_PEDIDO_ROM = :P1 AND "
                         "CODIGO_EMPRESA = :P2 AND USUARIO = :P3")},
         {{"P1", Value(1.0)}, {"P2", Value(1)}, {"P3", Value("HARNESS")}}},
        {"Q_CancelamentoRomaneio apply (insert)",
         {QStringLiteral("INSERT INTO ZEBLO_VEN.PERMISSAO_CANCELAR_ROMANEIO (ID_PERMISSAO_CANCELAR_ROMANEIO, CODIGO_EMPRESA, "
                         "USUARIO) VALUES (:P1, :P2, :P3)")},
         {{"P1", Value(1.0)}, {"P2", Value(1)}, {"P3", Value("HARNESS")}}},
        {"Q_CancelamentoRomaneio apply (delete)",
         {QStringLiteral("DELETE FROM ZEBLO_VEN.PERMISSAO_CANCELAR_ROMANEIO WHERE ID_PERMISSAO_CANCELAR_ROMANEIO = :P1 AND "
                         "CODIGO_EMPRESA = :P2 AND USUARIO = :P3")},
         {{"P1", Value(1.0)}, {"P2", Value(1)}, {"P3", Value("HARNESS")}}},
        {"B_AddUserRemovePedido search",
         {QStringLiteral("SELECT F.USERNAME \"Usuário\" FROM ZEBLO_RH.FUNCIONARIO F WHERE F.USERNAME IS NOT NULL  AND NOT "
                         "EXISTS (SELECT 1 FROM ZEBLO_VEN.PERMISSAO_REMOVER_PEDIDO_ROM PR WHERE PR.USUARIO = F.USERNAME AND "
                         "PR.CODIGO_EMPRESA = 1)")},
         {}},
        {"B_AddUserCancelRomaneioClick search",
         {QStringLiteral("SELECT F.USERNAME \"Usuário\" FROM ZEBLO_RH.FUNCIONARIO F WHERE F.USERNAME IS NOT NULL   AND NOT "
                         "EXISTS(SELECT 1 FROM ZEBLO_VEN.PERMISSAO_CANCELAR_ROMANEIO PC WHERE PC.USUARIO = F.USERNAME AND "
                         "PC.CODIGO_EMPRESA = 1)")},
         {}},
        // Editor, "Parâmetros Gerais" and "Estoque" tabs: the code fields' searches and checks
        {"SpeedButton1Click / SpeedButton11Click",
         {QStringLiteral("SELECT t.sequencial_transportadora \"Código\", t.Razao_Social \"Descrição\"  FROM "
                         "zeblo_ven.Transportadora t, zeblo_ven.v_entidade e where t.id_entidade = e.id_entidade order by "
                         "razao_social")},
         {}},
        {"DBEdit5Exit / DBEdit16Exit",
         {QStringLiteral("SELECT Razao_social FROM ZEBLO_VEN.transportadora WHERE Sequencial_Transportadora = :1")},
         {{"1", Value(1.0)}}},
        {"DBEdit5Exit / DBEdit16Exit (entity)",
         {QStringLiteral("SELECT id_entidade FROM ZEBLO_VEN.transportadora WHERE Sequencial_Transportadora = :1")},
         {{"1", Value(1.0)}}},
        {"b_almoxarifadoClick",
         {QStringLiteral("SELECT codigo_almoxarifado \"Código\", nome \"Descrição\"  FROM zeblo_mat.v_almoxarifado  WHERE "
                         "codigo_empresa = 1")},
         {}},
        {"DBEdit9Exit", {QStringLiteral("SELECT Nome FROM ZEBLO_MAT.V_ALMOXARIFADO WHERE Codigo_Almoxarifado = :1")},
         {{"1", Value(1001.0)}}},
        {"SpeedButton24Click",
         {QStringLiteral("SELECT t.numero_tabela \"Tabela\", t.descricao \"Nome\"   FROM zeblo_ven.tabela_preco t WHERE "
                         "t.codigo_empresa = 1")},
         {}},
        {"DBEdit46Exit",
         {QStringLiteral("SELECT descricao FROM ZEBLO_VEN.tabela_preco WHERE numero_tabela = :1"),
          QStringLiteral("AND (CODIGO_EMPRESA = 1)")},
         {{"1", Value(101.0)}}},
        {"DBEdit46Exit (stock table)",
         {QStringLiteral("SELECT SEQUENCIAL_TABELA_PRECO FROM ZEBLO_VEN.tabela_preco WHERE numero_tabela = :1"),
          QStringLiteral("AND (CODIGO_EMPRESA = 1)")},
         {{"1", Value(101.0)}}},
        {"SpeedButton27Click",
         {QStringLiteral("SELECT /*PRG#4512*/ c.sequencial_categoria_pedido \"Código\", c.descricao \"Categoria\" FROM "
                         "zeblo_ven.categoria_pedido c where c.operacao = 'R' and c.ativa = 1")},
         {}},
        {"b_CategoriaEntradaClick",
         {QStringLiteral("SELECT Sequencial_Categoria_Entrada \"Código\", Descricao \"Descrição\"  FROM "
                         "zeblo_mat.Categoria_Nota_Entrada  WHERE ativa = 1  ORDER BY Descricao")},
         {}},
        {"DBEdit10Exit",
         {QStringLiteral("SELECT Descricao FROM ZEBLO_MAT.categoria_nota_entrada WHERE Sequencial_Categoria_Entrada = :1")},
         {{"1", Value(1.0)}}},
        {"btnAlmoxarifadoProdutoNNClick",
         {QStringLiteral("SELECT a.codigo_almoxarifado \"Código\", a.nome \"Almoxarifado\" FROM zeblo_mat.v_almoxarifado a")},
         {}},
        {"edtAlmoxarifadoProdutoNNExit",
         {QStringLiteral("SELECT A.NOME, A.CODIGO_EMPRESA FROM ZEBLO_MAT.V_ALMOXARIFADO A WHERE A.CODIGO_ALMOXARIFADO = "
                         ":CODIGO_ALMOXARIFADO")},
         {{"CODIGO_ALMOXARIFADO", Value(1001)}}},
        {"edtAlmoxarifadoProdutoNNExit (link)", {QStringLiteral("SELECT DBLINK FROM ZEBLO.UNIDADE WHERE CODIGO_EMPRESA = :1")},
         {{"1", Value(1.0)}}},
        // "Fornecedores por UF": the company's suppliers by state, the search, the checks and the changes
        {"Q_parametros_uf",
         {QStringLiteral("SELECT U.ID_PARAMETROS_FORNECEDOR_UF, U.CODIGO_EMPRESA, U.UF, U.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL "
                         "FROM ZEBLO_VEN.PARAMETROS_FORNECEDOR_UF U, ZEBLO_MAT.FORNECEDOR F WHERE U.CODIGO_FORNECEDOR = "
                         "F.CODIGO_FORNECEDOR AND U.CODIGO_EMPRESA = :CODIGO_EMPRESA ORDER BY 1")},
         {{"CODIGO_EMPRESA", Value(1)}}},
        {"Q_parametros_ufAfterInsert",
         {QStringLiteral("SELECT zeblo_ven.seq_parametros_fornecedor_uf.NEXTVAL SEQUENCIAL FROM DUAL")}, {}, "1"},
        {"btnAdicionaClick search",
         {QString::fromUtf8("SELECT F.CODIGO_FORNECEDOR \"Código\", F.UF, F.RAZAO_SOCIAL \"Razão Social\" "
                            "FROM ZEBLO_MAT.FORNECEDOR F, ZEBLO_VEN.V_ENTIDADE E "
                            "WHERE F.ID_ENTIDADE = E.ID_ENTIDADE "
                            "AND NOT EXISTS (SELECT 1 FROM ZEBLO_VEN.PARAMETROS_FORNECEDOR_UF U "
                            "WHERE U.CODIGO_FORNECEDOR = F.CODIGO_FORNECEDOR AND U.CODIGO_EMPRESA = 1) "
                            "AND NOT EXISTS (SELECT 1 FROM ZEBLO_VEN.PARAMETROS_FORNECEDOR_UF U "
                            "WHERE U.UF = F.UF AND U.CODIGO_EMPRESA = 1) "
                            "ORDER BY F.CODIGO_FORNECEDOR")},
         {}},
        {"Q_parametros_ufBeforePost (state taken)",
         {QStringLiteral("SELECT F.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL FROM ZEBLO_VEN.PARAMETROS_FORNECEDOR_UF U, "
                         "ZEBLO_MAT.FORNECEDOR F WHERE F.CODIGO_FORNECEDOR = U.CODIGO_FORNECEDOR AND U.UF = :UF AND "
                         "U.CODIGO_EMPRESA = :CODIGO_EMPRESA AND U.ID_PARAMETROS_FORNECEDOR_UF <> "
                         ":ID_PARAMETROS_FORNECEDOR_UF")},
         {{"UF", Value("SP")}, {"CODIGO_EMPRESA", Value(1)}, {"ID_PARAMETROS_FORNECEDOR_UF", Value(1.0)}}},
        {"Q_parametros_ufBeforePost (supplier's state)",
         {QStringLiteral("SELECT uf FROM ZEBLO_MAT.FORNECEDOR F WHERE F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR")},
         {{"CODIGO_FORNECEDOR", Value(1)}}},
        {"retornaUF",
         {QStringLiteral("select uf, razao_social from zeblo_mat.fornecedor where codigo_fornecedor = :codigo_fornecedor")},
         {{"codigo_fornecedor", Value(1)}}},
        {"Q_parametros_uf apply (insert)",
         {QStringLiteral("INSERT INTO ZEBLO_VEN.PARAMETROS_FORNECEDOR_UF (ID_PARAMETROS_FORNECEDOR_UF, CODIGO_EMPRESA, UF, "
                         "CODIGO_FORNECEDOR) VALUES (:P1, :P2, :P3, :P4)")},
         {{"P1", Value(1.0)}, {"P2", Value(1)}, {"P3", Value("SP")}, {"P4", Value(1)}}},
        {"Q_parametros_uf apply (delete)",
         {QStringLiteral("DELETE FROM ZEBLO_VEN.PARAMETROS_FORNECEDOR_UF WHERE ID_PARAMETROS_FORNECEDOR_UF = :P1")},
         {{"P1", Value(1.0)}}},
        // Editor, "Faturamento": the electronic invoice, invoice freight and Fundeinfra pages
        {"Q_NFE_Contingencia",
         {QStringLiteral("SELECT /*PRG#4512*/ p.id_param_nfe_contingencia, p.codigo_empresa, p.numero_autorizacao, "
                         "p.data_inicio, p.quantidade, p.numero_inicial, p.numero_final, p.vencido, "
                         "DECODE(p.vencido,1,'Sim','Não') descricao_vencido FROM zeblo_ven.parametros_nfe_contingencia p WHERE "
                         "p.codigo_empresa = :codigo_empresa")},
         {{"codigo_empresa", Value(1)}}},
        {"Q_NFE_ContingenciaAfterInsert",
         {QStringLiteral("SELECT ZEBLO_VEN.SQ_PARAM_NFE_CONTINGENCIA.NEXTVAL SEQUENCIAL FROM DUAL")}, {}, "1"},
        {"Q_NFE_Contingencia apply (insert)",
         {QStringLiteral("INSERT INTO ZEBLO_VEN.PARAMETROS_NFE_CONTINGENCIA (ID_PARAM_NFE_CONTINGENCIA, CODIGO_EMPRESA, "
                         "NUMERO_AUTORIZACAO, DATA_INICIO, QUANTIDADE, NUMERO_INICIAL, NUMERO_FINAL, VENCIDO) VALUES (:P1, "
                         ":P2, :P3, :P4, :P5, :P6, :P7, :P8)")},
         {{"P1", Value(1.0)}, {"P2", Value(1)}, {"P3", Value("AUT-1")}, {"P4", Value::dateTime(46000)}, {"P5", Value(2)},
          {"P6", Value(100)}, {"P7", Value(101)}, {"P8", Value(0)}}},
        {"SpeedButton39Click",
         {QStringLiteral("Delete from zeblo_ven.parametros_nfe_contingencia p where p.id_param_nfe_contingencia = "
                         ":id_param_nfe_contingencia")},
         {{"id_param_nfe_contingencia", Value(1.0)}}},
        {"Q_Autorizacao_Download_XML",
         {QStringLiteral("SELECT E.CODIGO_ENTIDADE, E.NOME, SUBSTR(DECODE(E.TIPO_ENTIDADE, 'F', ZEBLO.FORMATA_CPF(E.CPF_CNPJ), "
                         "'J', ZEBLO.FORMATA_CNPJ((E.CPF_CNPJ))), 1, 19) CPF_CNPJ, E.TIPO_ENTIDADE, P.CODIGO_EMPRESA, "
                         "P.ID_PARAMETROS_AUTORIZA_XML, P.ID_ENTIDADE FROM ZEBLO_VEN.PARAMETROS_AUTORIZA_XML P, "
                         "ZEBLO_VEN.ENTIDADE E WHERE P.ID_ENTIDADE = E.ID_ENTIDADE AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA "
                         "ORDER BY E.CODIGO_ENTIDADE")},
         {{"CODIGO_EMPRESA", Value(1)}}},
        {"Q_Autorizacao_Download_XMLAfterInsert",
         {QStringLiteral("SELECT ZEBLO_VEN.SQ_PARAMETROS_AUTORIZA_XML.NEXTVAL SEQUENCIAL FROM DUAL")}, {}, "1"},
        {"Q_Autorizacao_Download_XMLBeforePost",
         {QStringLiteral("SELECT E.CODIGO_ENTIDADE, E.NOME, SUBSTR(DECODE(E.TIPO_ENTIDADE, 'F', ZEBLO.FORMATA_CPF(E.CPF_CNPJ), "
                         "'J', ZEBLO.FORMATA_CNPJ((E.CPF_CNPJ))), 1, 19) CPF_CNPJ FROM ZEBLO_VEN.ENTIDADE E WHERE "
                         "E.ID_ENTIDADE = :ID_ENTIDADE")},
         {{"ID_ENTIDADE", Value(1)}}, "1001"},
        {"btnAdicionaAutorizacaoDownloadXMLClick",
         {QString::fromUtf8("SELECT CODIGO_ENTIDADE \"Código Entidade\",        NOME \"Nome\",                              "
                            "CPF_CNPJ \"CNPJ/CPF\",                      ID_ENTIDADE \"ID Entidade\"            FROM "
                            "ZEBLO_VEN.V_ENTIDADE                 WHERE ID_ENTIDADE NOT IN (SELECT X.ID_ENTIDADE FROM "
                            "ZEBLO_VEN.PARAMETROS_AUTORIZA_XML X WHERE X.CODIGO_EMPRESA = 1)")},
         {}, "1001"},
        {"Q_Autorizacao_Download_XML apply (insert)",
         {QStringLiteral("INSERT INTO ZEBLO_VEN.PARAMETROS_AUTORIZA_XML (CODIGO_EMPRESA, ID_PARAMETROS_AUTORIZA_XML, "
                         "ID_ENTIDADE) VALUES (:P1, :P2, :P3)")},
         {{"P1", Value(1)}, {"P2", Value(1.0)}, {"P3", Value(1)}}},
        {"Q_Autorizacao_Download_XML apply (delete)",
         {QStringLiteral("DELETE FROM ZEBLO_VEN.PARAMETROS_AUTORIZA_XML WHERE ID_PARAMETROS_AUTORIZA_XML = :P1")},
         {{"P1", Value(1.0)}}},
        {"Q_ModalidadeFrete apply (insert)",
         {QStringLiteral("INSERT INTO ZEBLO_FIS.MODALIDADE_FRETE_NFE (CODIGO_MODALIDADE_FRETE, DESCRICAO, TIPO_TRANSPORTE) "
                         "VALUES (:P1, :P2, :P3)")},
         {{"P1", Value("0")}, {"P2", Value("Emitente")}, {"P3", Value("P")}}},
        {"Q_ModalidadePadrao",
         {QStringLiteral("SELECT TO_CHAR(CODIGO_MODALIDADE_FRETE) CODIGO_MODALIDADE_FRETE, "
                         "SUBSTR(CODIGO_MODALIDADE_FRETE||' - '||DESCRICAO,1,120) DESC_MODALIDADE FROM "
                         "ZEBLO_FIS.MODALIDADE_FRETE_NFE WHERE CODIGO_MODALIDADE_FRETE IN (0,1,2,3,4,9)")},
         {}, "0"},
        {"Q_ModalidadeFrete",
         {QString::fromUtf8("SELECT M.*, DECODE(M.TIPO_TRANSPORTE, 'P', 'Próprio', 'T', 'Terceiro', 'X', '-') "
                            "TIPO_TRANSPORTE_DESC FROM ZEBLO_FIS.MODALIDADE_FRETE_NFE M ORDER BY "
                            "TO_NUMBER(M.CODIGO_MODALIDADE_FRETE) ASC")},
         {}, "0"},
        {"Q_ModalidadeFrete apply (delete)",
         {QStringLiteral("DELETE FROM ZEBLO_FIS.MODALIDADE_FRETE_NFE WHERE CODIGO_MODALIDADE_FRETE = :P1")},
         {{"P1", Value("0")}}},
        {"btnCFOPICMSFreteClick",
         {QString::fromUtf8("SELECT /*PRG# 4489*/ CODIGO_NATUREZA_OPERACAO \"Código\", UPPER(NOME) \"Descrição\"   FROM "
                            "ZEBLO_MAT.NATUREZA_OPERACAO  WHERE OPERACAO = 'S'  ORDER BY NOME ")},
         {}},
        {"edtCFOPICMSFreteExit",
         {QStringLiteral("SELECT UPPER(NOME) FROM ZEBLO_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = :1"),
          QStringLiteral("AND (OPERACAO = 'S')")},
         {{"1", Value(6101.0)}}},
        {"btPesquisaImpostoFundeinfraClick",
         {QString::fromUtf8("SELECT i.DESCRICAO \"Descrição\", i.CODIGO_TIPO_IMPOSTO \"Código\"FROM ZEBLO_FIS.TIPO_IMPOSTO i "
                            "ORDER BY i.DESCRICAO ")},
         {}},
        {"dbeTipoImpostoFundeinfraExit",
         {QStringLiteral("SELECT (DESCRICAO) FROM ZEBLO_FIS.TIPO_IMPOSTO WHERE CODIGO_TIPO_IMPOSTO = :1")},
         {{"1", Value(5.0)}}},
        {"btnContaContabilFundeinfraClick",
         {QString::fromUtf8("SELECT CC.DESCRICAO \"Descrição\", CC.CONTA \"Conta\" FROM ZEBLO_FIS.CONTA_CONTABIL CC WHERE "
                            "CC.ATIVA = 1 AND CC.VISIVEL_FINANCEIRO = 1 AND ((CC.CODIGO_EMPRESA = 1) OR (CC.CODIGO_EMPRESA IN "
                            "(SELECT E.CODIGO_EMPRESA FROM ZEBLO_FIS.FILIAL E WHERE E.CODIGO_EMPRESA_FILIAL = 1 ))) AND "
                            "ZEBLO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0 ORDER BY CC.DESCRICAO")},
         {}},
        {"dbeContaContabilExit",
         {QStringLiteral("SELECT Descricao FROM ZEBLO_FIS.CONTA_CONTABIL WHERE CONTA = :1"),
          QStringLiteral("AND (ATIVA = 1 AND VISIVEL_FINANCEIRO = 1 AND ((CODIGO_EMPRESA = 1) OR (CODIGO_EMPRESA IN (SELECT "
                         "E.CODIGO_EMPRESA FROM ZEBLO_FIS.FILIAL E WHERE E.CODIGO_EMPRESA_FILIAL = 1 ))) AND "
                         "ZEBLO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CODIGO_CONTA_CONTABIL) = 0)")},
         {{"1", Value(3101.0)}}},
        {"btnFornecedorFundeinfraClick",
         {QString::fromUtf8("SELECT CODIGO_FORNECEDOR \"Código\", RAZAO_SOCIAL \"Nome do Fornecedor\" FROM "
                            "ZEBLO_MAT.FORNECEDOR ")},
         {}},
        {"dbeFornecedorExit", {QStringLiteral("SELECT RAZAO_SOCIAL FROM ZEBLO_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :1")},
         {{"1", Value(40.0)}}},
        {"btnEspecieFundeinfraClick",
         {QString::fromUtf8("SELECT SEQUENCIAL_ESPECIE_TITULO \"Cód\", (CODIGO_ESPECIE||' - '||DESCRICAO) \"Descrição\", "
                            "CODIGO_ESPECIE \"Código\" FROM ZEBLO_FIN.ESPECIE_TITULO")},
         {}},
        {"dbeEspecieExit",
         {QStringLiteral("SELECT (CODIGO_ESPECIE||' - '||DESCRICAO) FROM ZEBLO_FIN.ESPECIE_TITULO WHERE "
                         "SEQUENCIAL_ESPECIE_TITULO = :1")},
         {{"1", Value(7.0)}}},
        {"btnEmpresaLocalFundeinfraClick",
         {QString::fromUtf8("SELECT RAZAO_SOCIAL \"Razão Social\", CODIGO_EMPRESA \"Código\" FROM ZEBLO_FIS.EMPRESA ")}, {},
         "Matriz"},
        {"dbeEmpresaLocalExit", {QStringLiteral("SELECT RAZAO_SOCIAL FROM ZEBLO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :1")},
         {{"1", Value(1.0)}}, "Matriz"},
        {"restricaoObjetoCusto (account)",
         {QStringLiteral("SELECT POSSUI_CENTRO_CUSTO, CODIGO_CONTA_CONTABIL FROM ZEBLO_FIS.CONTA_CONTABIL CC WHERE CC.ATIVA = 1 "
                         "AND CC.VISIVEL_FINANCEIRO = 1 AND ((CC.CODIGO_EMPRESA = :EMPRESA) OR (CODIGO_EMPRESA IN (SELECT "
                         "E.CODIGO_EMPRESA FROM ZEBLO_FIS.FILIAL E WHERE E.CODIGO_EMPRESA_FILIAL = :EMPRESA ))) AND "
                         "ZEBLO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0 AND CC.CONTA = :CONTA")},
         {{"EMPRESA", Value(1)}, {"CONTA", Value(3101)}}},
        {"restricaoObjetoCusto (links)",
         {QStringLiteral("SELECT COUNT(*) FROM ZEBLO_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO WHERE CO.CODIGO_CONTA_CONTABIL = "
                         ":CODIGO_CONTA_CONTABIL")},
         {{"CODIGO_CONTA_CONTABIL", Value(31)}}, "0"},
        {"dbeObjetoCustoExit (restricted)",
         {QString::fromUtf8("SELECT O.Descricao \"Descrição\", O.Codigo_Objeto_Custo \"Código\" FROM ZEBLO_GER.OBJETO_CUSTO O "
                            "WHERE O.CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO and  O.Ativo = 1    AND EXISTS (SELECT 1 FROM "
                            "zeblo_fis.conta_contabil_objeto_custo co                 WHERE co.codigo_objeto_custo = "
                            "o.codigo_objeto_custo                    AND co.codigo_conta_contabil = 31)")},
         {{"CODIGO_OBJETO_CUSTO", Value(501)}}},
        {"btnObjetoCustoFundeinfraClick",
         {QString::fromUtf8("SELECT o.Descricao \"Descrição\", o.Codigo_Objeto_Custo \"Código\" FROM ZEBLO_GER.OBJETO_CUSTO o "
                            "WHERE o.Ativo = 1 ")},
         {}},
        {"tbsFundeinfraShow (cost object)",
         {QStringLiteral("SELECT DESCRICAO FROM ZEBLO_GER.OBJETO_CUSTO WHERE CODIGO_OBJETO_CUSTO = :1")},
         {{"1", Value(501.0)}}},
        // Editor, "Recepção de Produtos": the life-control permission list, the code fields, the
        // note of the automatic block of returns
        {"Q_PermissoesControleVida",
         {QStringLiteral("SELECT P.ID_PERMIS_CONTROLE_VIDA_RECEP, P.CODIGO_EMPRESA, P.USUARIO FROM "
                         "ZEBLO_VEN.PERMISSAO_CONTROLE_VIDA_RECEP P, ZEBLO_VEN.PARAMETROS PP WHERE P.CODIGO_EMPRESA = "
                         "PP.CODIGO_EMPRESA AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA")},
         {{"CODIGO_EMPRESA", Value(1.0)}}},
        {"Q_PermissoesControleVidaAfterInsert",
         {QStringLiteral("SELECT ZEBLO_VEN.SQ_PERMIS_CONTROLE_VIDA_RECEP.NEXTVAL SEQUENCIAL FROM DUAL")}, {}, "1"},
        {"Q_PermissoesControleVida apply (insert)",
         {QStringLiteral("INSERT INTO ZEBLO_VEN.PERMISSAO_CONTROLE_VIDA_RECEP (ID_PERMIS_CONTROLE_VIDA_RECEP, CODIGO_EMPRESA, "
                         "USUARIO) VALUES (:P1, :P2, :P3)")},
         {{"P1", Value(1.0)}, {"P2", Value(1)}, {"P3", Value("HARNESS")}}},
        {"Q_PermissoesControleVida apply (delete)",
         {QStringLiteral("DELETE FROM ZEBLO_VEN.PERMISSAO_CONTROLE_VIDA_RECEP WHERE ID_PERMIS_CONTROLE_VIDA_RECEP = :P1 AND "
                         "CODIGO_EMPRESA = :P2 AND USUARIO = :P3")},
         {{"P1", Value(1.0)}, {"P2", Value(1)}, {"P3", Value("HARNESS")}}},
        {"btnUsuarioPermissaoPedidoClick search",
         {QString::fromUtf8("SELECT F.USERNAME \"Usuário\" FROM ZEBLO_RH.FUNCIONARIO F WHERE F.USERNAME IS NOT NULL AND NOT "
                            "EXISTS (SELECT 1 FROM ZEBLO_VEN.PERMISSAO_CONTROLE_VIDA_RECEP P WHERE P.USUARIO = F.USERNAME AND "
                            "P.CODIGO_EMPRESA = 1)")},
         {}},
        {"bPsqdbLayoutTesteiraClick / bPsqLayoutTendalClick / btnEtiquetaLoteClick",
         {QString::fromUtf8(" SELECT id_layout_exp \"Código\", descricao \"Descrição\"    FROM zeblo_ven.layout_exp   WHERE "
                            "ativo = 1 ")},
         {}},
        {"dbLayoutTesteiraExit / dbLayoutTendalExit / edtEtiquetaLoteExit",
         {QStringLiteral("SELECT DESCRICAO FROM ZEBLO_VEN.LAYOUT_EXP WHERE ID_LAYOUT_EXP = :1")}, {{"1", Value(1.0)}}, "Layout"},
        {"btnPsqPalletClick",
         {QString::fromUtf8("SELECT P.ID_PALLET \"N° Pallet\",        DECODE(P.TIPO,'M','Misto', 'Normal') \"Tipo Pallet\",  "
                            "      DECODE(P.SITUACAO, 'I', 'IMCOMPLETO', 'E', 'ENCERRADO', 'C', 'COMPLETO') \"Situação\",     "
                            "   (TO_CHAR(OV.ID_ORDEM_VENDA,'00000000') || ' - ' || OV.DESCRICAO) \"Ordem Venda\",        "
                            "(SELECT COUNT(1) FROM ZEBLO_PCP.LOTE_ENTRADA L          WHERE  L.ID_PALLET = P.ID_PALLET) \"Qtd "
                            "Caixas Palletizadas\"   FROM ZEBLO_PCP.PALLET P,         ZEBLO_VEN.ORDEM_VENDA OV  WHERE "
                            "P.ID_ORDEM_VENDA = OV.ID_ORDEM_VENDA(+)  ORDER BY P.SITUACAO")},
         {}},
        {"dbPalletRecepcaoPrdExit", {QStringLiteral("SELECT ID_PALLET FROM ZEBLO_PCP.PALLET WHERE ID_PALLET = :1")},
         {{"1", Value(1.0)}}},
        {"btnAlmoxarifadoPadraoClick",
         {QString::fromUtf8(" SELECT a.codigo_almoxarifado \"Código\", a.nome \"Almoxarifado\" FROM zeblo_mat.v_almoxarifado a "
                            "  where codigo_empresa = 1")},
         {}},
        {"edtAlmoxarifadoPadraoExit",
         {QStringLiteral("SELECT Nome FROM zeblo_mat.v_almoxarifado WHERE Codigo_Almoxarifado = :1"),
          QStringLiteral("AND (CODIGO_EMPRESA = 1)")},
         {{"1", Value(1001.0)}}},
        {"SpeedButton37Click",
         {QString::fromUtf8(" SELECT a.codigo_almoxarifado \"Código\", a.nome \"Almoxarifado\" FROM zeblo_mat.v_almoxarifado a ")},
         {}},
        {"DBEdit49Exit", {QStringLiteral("SELECT Nome FROM zeblo_mat.v_almoxarifado WHERE Codigo_Almoxarifado = :1")},
         {{"1", Value(1001.0)}}},
        {"SpB_SetorResponsavelClick",
         {QString::fromUtf8("SELECT S.CODIGO_SETOR \"Código\"       ,S.DESCRICAO    \"Descrição\"   FROM "
                            "ZEBLO_PCP.SETOR_INDUSTRIA S  WHERE S.ATIVO = 1  ORDER BY S.CODIGO_SETOR")},
         {}},
        {"SpB_MotivoBloqueioClick",
         {QString::fromUtf8("SELECT M.CODIGO_MOTIVO_BLOQUEIO \"Código\"       ,M.DESCRICAO             \"Descrição\"   FROM "
                            "ZEBLO_PCP.MOTIVO_BLOQUEIO M  WHERE M.ATIVO = 1    AND M.TIPO = 'B' ORDER BY "
                            "M.CODIGO_MOTIVO_BLOQUEIO")},
         {}},
        {"Edit_CodigoSetorExit",
         {QStringLiteral("SELECT CODIGO_SETOR,                "), QStringLiteral("       DESCRICAO,                   "),
          QStringLiteral("       ID_SETOR_INDUSTRIA,          "), QStringLiteral("       NVL(ATIVO,0)ATIVO            "),
          QStringLiteral("  FROM ZEBLO_PCP.SETOR_INDUSTRIA T  "), QStringLiteral(" WHERE CODIGO_SETOR = :CODIGO_SETOR ")},
         {{"CODIGO_SETOR", Value(1.0)}}},
        {"Edt_CodigoMotivoBloqueioExit",
         {QStringLiteral("SELECT ID_MOTIVO_BLOQUEIO,          "), QStringLiteral("       DESCRICAO,                   "),
          QStringLiteral("       TIPO,                        "), QStringLiteral("       NVL(ATIVO,0)ATIVO            "),
          QStringLiteral("  FROM ZEBLO_PCP.MOTIVO_BLOQUEIO T  "),
          QStringLiteral(" WHERE CODIGO_MOTIVO_BLOQUEIO = :CODIGO_MOTIVO_BLOQUEIO ")},
         {{"CODIGO_MOTIVO_BLOQUEIO", Value(1.0)}}},
        {"editor Grava: the note of the automatic block of returns",
         {QStringLiteral("UPDATE ZEBLO_VEN.PARAMETROS"), QStringLiteral("   SET OBSERVACAO = :OBSERVACAO"),
          QStringLiteral(" WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA")},
         {{"OBSERVACAO", Value("Bloqueado automaticamente")}, {"CODIGO_EMPRESA", Value(1)}}},
        // Editor, "Certificado Inspeção Sanitária": the notes sorted by a title, and their changes
        {"DBGrid3TitleClick",
         {QStringLiteral("SELECT /*PRG#4512*/ P.ID_PARAMETROS_OBS_CERTIFICADO,"), QStringLiteral("       P.CODIGO_EMPRESA,"),
          QStringLiteral("       P.OBSERVACAO_GERAL,"), QStringLiteral("       P.OBSERVACAO_CORPO"),
          QStringLiteral("  FROM ZEBLO_VEN.PARAMETROS_OBS_CERTIFICADO P"), QStringLiteral("WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA  "),
          QStringLiteral("/* Clausula WHERE */"), QStringLiteral("/* Clausula ORDER BY */"),
          QStringLiteral("ORDER BY \"OBSERVACAO_GERAL\"")},
         {{"CODIGO_EMPRESA", Value(1)}}},
        {"Q_Certificado_InspecaoAfterInsert",
         {QStringLiteral("SELECT ZEBLO_VEN.SQ_PARAMETROS_OBS_CERTIFICADO.NEXTVAL SEQUENCIAL FROM DUAL")}, {}, "1"},
        {"Q_Certificado_Inspecao apply (insert)",
         {QStringLiteral("INSERT INTO ZEBLO_VEN.PARAMETROS_OBS_CERTIFICADO (ID_PARAMETROS_OBS_CERTIFICADO, CODIGO_EMPRESA, "
                         "OBSERVACAO_GERAL, OBSERVACAO_CORPO) VALUES (:P1, :P2, :P3, :P4)")},
         {{"P1", Value(1.0)}, {"P2", Value(1)}, {"P3", Value("Geral")}, {"P4", Value(QString(300, u'x'))}}},
        {"Q_Certificado_Inspecao apply (update)",
         {QStringLiteral("UPDATE ZEBLO_VEN.PARAMETROS_OBS_CERTIFICADO SET OBSERVACAO_CORPO = :P1 WHERE "
                         "ID_PARAMETROS_OBS_CERTIFICADO = :P2")},
         {{"P1", Value(QString(400, u'y'))}, {"P2", Value(1.0)}}},
        {"Q_Certificado_Inspecao apply (delete)",
         {QStringLiteral("DELETE FROM ZEBLO_VEN.PARAMETROS_OBS_CERTIFICADO WHERE ID_PARAMETROS_OBS_CERTIFICADO = :P1")},
         {{"P1", Value(1.0)}}},
        // Editor, "Devolução Nota de Saída": the code fields' searches and checks
        {"b_BaixaDevClick",
         {QString::fromUtf8("SELECT Codigo_Tipo_Baixa \"Código\", Descricao \"Descrição\"  FROM Zeblo_Fin.Tipo_Baixa  WHERE "
                            "Tipo = 'N' ORDER BY Descricao")},
         {}},
        {"DBEdit23Exit", {QStringLiteral("SELECT Descricao FROM ZEBLO_FIN.Tipo_Baixa WHERE Codigo_Tipo_Baixa = :1")},
         {{"1", Value(1.0)}}},
        {"SpeedButton44Click",
         {QString::fromUtf8(" SELECT codigo_instrucao_cobranca \"Código\" ,         descricao \"Descrição\"                   "
                            "FROM zeblo_fin.instrucao_cobranca i         WHERE i.campo_modificacao = 'A'              and "
                            "i.tipo_modificacao  = 'S'            ORDER BY \"Código\"")},
         {}},
        {"DBEdit95Exit",
         {QStringLiteral("SELECT descricao FROM zeblo_fin.instrucao_cobranca WHERE codigo_instrucao_cobranca = :1"),
          QStringLiteral("AND (campo_modificacao = 'A' and  tipo_modificacao  = 'S')")},
         {{"1", Value("01")}}},
        {"DBEdit95Exit (commission reversal)",
         {QStringLiteral("SELECT gera_estorno_comissao FROM zeblo_fin.instrucao_cobranca WHERE codigo_instrucao_cobranca = :1"),
          QStringLiteral("AND (campo_modificacao = 'A' and  tipo_modificacao  = 'S')")},
         {{"1", Value("01")}}},
        {"b_OcorrenciaPagarClick",
         {QString::fromUtf8(" SELECT id_ocorrencia_pagar \"Código\" ,          descricao \"Descrição\"              FROM "
                            "zeblo_fin.ocorrencia_pagar        WHERE campo_modificacao = 'A'         order by \"Código\"")},
         {}},
        {"DBEdit96Exit",
         {QStringLiteral("SELECT descricao FROM zeblo_fin.ocorrencia_pagar WHERE id_ocorrencia_pagar = :1"),
          QStringLiteral("AND (campo_modificacao = 'A' )")},
         {{"1", Value(1.0)}}},
        {"b_EspeciedebitoComissaoClick",
         {QString::fromUtf8("SELECT codigo_especie \"Código\" ,         nome           \"Descrição\"   FROM "
                            "zeblo_fin.especie_comissao  WHERE operacao = 'C'            ORDER BY \"Código\"")},
         {}},
        {"DBEdit97Exit",
         {QStringLiteral("SELECT nome FROM zeblo_fin.especie_comissao WHERE codigo_especie = :1"),
          QStringLiteral("AND (operacao = 'C' )")},
         {{"1", Value("CR")}}},
        {"B_ContaBancariaClick",
         {QString::fromUtf8("SELECT CR.NUMERO_CONTA \"Número Conta\"  ,      CR.NOME \"Nome\"                    FROM "
                            "ZEBLO_FIN.CONTA_CORRENTE CR      WHERE CR.ATIVA              = 'S'      AND CR.CODIGO_EMPRESA "
                            "=1    ORDER BY CR.NUMERO_CONTA")},
         {}},
        {"retornaContaCorrente",
         {QStringLiteral("SELECT SEQUENCIAL_CONTA_CORRENTE  "), QStringLiteral("  FROM ZEBLO_FIN.CONTA_CORRENTE   "),
          QStringLiteral(" WHERE NUMERO_CONTA    = :CONTA   "), QStringLiteral("   AND CODIGO_EMPRESA  = :EMPRESA ")},
         {{"CONTA", Value(1234.0)}, {"EMPRESA", Value(1.0)}}},
        {"DBEDT_ContaExit",
         {QStringLiteral("SELECT NOME FROM ZEBLO_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = :1")},
         {{"1", Value(1.0)}}},
        {"B_BaixaReceberClick",
         {QString::fromUtf8(" SELECT TB.CODIGO_TIPO_BAIXA \"Código\"  ,      CAST(TB.DESCRICAO AS VARCHAR2(60)) "
                            "\"Descrição\"    FROM ZEBLO_FIN.TIPO_BAIXA TB         WHERE TB.TIPO    = 'CD'               "
                            "AND TB.RECEBER = 1")},
         {}},
        {"DBEDT_BaixaReceberExit",
         {QStringLiteral("SELECT DESCRICAO FROM ZEBLO_FIN.TIPO_BAIXA WHERE CODIGO_TIPO_BAIXA = :1"),
          QStringLiteral("AND (TIPO = 'CD' AND RECEBER = 1)")},
         {{"1", Value(1.0)}}},
        {"B_BaixaPagarClick",
         {QString::fromUtf8(" SELECT TB.CODIGO_TIPO_BAIXA \"Código\"  ,      CAST(TB.DESCRICAO AS VARCHAR2(60)) "
                            "\"Descrição\"    FROM ZEBLO_FIN.TIPO_BAIXA TB         WHERE TB.TIPO    = 'CD'               "
                            "AND TB.PAGAR   = 1")},
         {}},
        {"DBEDT_BaixaPagarExit",
         {QStringLiteral("SELECT DESCRICAO FROM ZEBLO_FIN.TIPO_BAIXA WHERE CODIGO_TIPO_BAIXA = :1"),
          QStringLiteral("AND (TIPO = 'CD' AND PAGAR = 1)")},
         {{"1", Value(1.0)}}},
        // Editor, "Expedição" tab: the grid's lists, its computed rows, the exceptions and
        // workstations dialogs
        {"Q_LayoutEtiqueta / Q_LayoutEtiquetaClienteOsso",
         {QString::fromUtf8("select /*PRG#4512*/ ID_LAYOUT_EXP \"Código\", DESCRICAO \"Descrição\" from "
                            "ZEBLO_VEN.LAYOUT_EXP WHERE ativo = 1")},
         {}, "1"},
        {"Q_AutoTexto",
         {QString::fromUtf8("SELECT /*PRG #4087*/ ATXT.ID_AUTO_TEXTO \"Código\",        ATXT.NOME  \"Descrição\",        "
                            "                   ATXT.ASSUNTO \"Assunto\"                       FROM ZEBLO.AUTO_TEXTO ATXT     "
                            "                  WHERE ATXT.ID_PROCESSO_NOTIFICACAO = 5            ORDER BY ATXT.ID_AUTO_TEXTO "
                            "ASC")},
         {}},
        {"Q_TipoMovimentacao",
         {QString::fromUtf8("SELECT /* PRG4512 */ t.codigo_tipo_movimentacao \"Código\", t.descricao \"Descrição\", "
                            "t.operacao \"Operação\""),
          QStringLiteral("  FROM zeblo_mat.tipo_movimentacao t"), QStringLiteral(" WHERE t.operacao = 'E'"),
          QStringLiteral(" ORDER BY t.descricao")},
         {}},
        {"Q_Camaras",
         {QString::fromUtf8("SELECT descricao \"Descrição\", id_camara \"Código\" FROM ZEBLO_MAT.CAMARA WHERE ativo = 1")},
         {}},
        {"Q_Layout",
         {QString::fromUtf8(" SELECT /*PRG#4512*/ descricao \"Descrição\", id_layout_exp \"Código\""),
          QStringLiteral("   FROM zeblo_ven.layout_exp"), QStringLiteral("   WHERE ativo = 1"),
          QStringLiteral("     AND novo_layout = 1")},
         {}},
        {"Q_ExcecoesExpedicao",
         {QStringLiteral("select pr.codigo_produto||'-'||pr.descricao excecao"),
          QStringLiteral("  from zeblo_ven.parametro_expedicao_tendal pet"), QStringLiteral("     , zeblo_ven.produto pr"),
          QStringLiteral(" where pet.sequencial_produto = pr.sequencial_produto"),
          QStringLiteral("   and pet.codigo_empresa     = :codigo_empresa"),
          QStringLiteral(" order by pr.codigo_produto, pr.descricao")},
         {{"codigo_empresa", Value(1)}}},
        {"RetornaEstacoesCaixaria",
         {QStringLiteral("  select pb.nome_alias estacao_trabalho "),
          QStringLiteral("  from zeblo_ven.parametros_estacao_expedicao pe                         "),
          QStringLiteral("         ,zeblo_pcp.parametro_balanca pb                                 "),
          QStringLiteral("    where pb.id_parametro_balanca = pe.id_parametro_balanca              "),
          QStringLiteral("      and pb.codigo_empresa = :codigo_empresa                            "),
          QStringLiteral("      and pe.permite_caixaria = 1                                        "),
          QStringLiteral("    order by pb.nome_alias                                               ")},
         {{"codigo_empresa", Value(1)}}},
        {"RetornaEstacoesCarneOsso",
         {QStringLiteral("  select pb.nome_alias estacao_trabalho "),
          QStringLiteral("  from zeblo_ven.parametros_estacao_expedicao pe                         "),
          QStringLiteral("         ,zeblo_pcp.parametro_balanca pb                                 "),
          QStringLiteral("    where pb.id_parametro_balanca = pe.id_parametro_balanca              "),
          QStringLiteral("      and pb.codigo_empresa = :codigo_empresa                            "),
          QStringLiteral("      and pe.permite_carne_com_osso = 1                                  "),
          QStringLiteral("    order by pb.nome_alias                                               ")},
         {{"codigo_empresa", Value(1)}}},
        {"Q_ParametrosProdutoExpedicao",
         {QStringLiteral("SELECT PR.CODIGO_PRODUTO , PR.DESCRICAO , P.CODIGO_EMPRESA , P.SEQUENCIAL_PRODUTO , "
                         "P.ID_PARAMETRO_EXPEDICAO_TENDAL FROM ZEBLO_VEN.PARAMETRO_EXPEDICAO_TENDAL P , ZEBLO_VEN.PRODUTO PR "
                         "WHERE P.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA")},
         {{"CODIGO_EMPRESA", Value(1)}}},
        {"Q_ParametrosProdutoExpedicaoAfterInsert",
         {QStringLiteral("SELECT ZEBLO_VEN.SQ_PARAMETRO_EXPEDICAO_TENDAL.NEXTVAL SEQUENCIAL FROM DUAL")}, {}, "1"},
        {"btnAdicionarProdutoClick search (exceptions)",
         {QString::fromUtf8("SELECT PR.CODIGO_PRODUTO \"Código\", PR.DESCRICAO \"Descrição\" FROM ZEBLO_VEN.PRODUTO PR "
                            "WHERE PR.TIPO_CLASSIFICACAO = 'CCO' "
                            "AND NOT EXISTS (SELECT 1 FROM ZEBLO_VEN.PARAMETRO_EXPEDICAO_TENDAL P "
                            "WHERE P.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO AND P.CODIGO_EMPRESA = 1)")},
         {}},
        {"btnAdicionarProdutoClick (product)",
         {QStringLiteral("SELECT SEQUENCIAL_PRODUTO FROM ZEBLO_VEN.PRODUTO WHERE CODIGO_PRODUTO = :1")},
         {{"1", Value(100.0)}}},
        {"Q_ParametrosProdutoExpedicao post",
         {QStringLiteral("INSERT INTO ZEBLO_VEN.PARAMETRO_EXPEDICAO_TENDAL (CODIGO_EMPRESA, SEQUENCIAL_PRODUTO, "
                         "ID_PARAMETRO_EXPEDICAO_TENDAL) VALUES (:P1, :P2, :P3)")},
         {{"P1", Value(1)}, {"P2", Value(1.0)}, {"P3", Value(1.0)}}},
        {"Q_ParametrosProdutoExpedicao delete",
         {QStringLiteral("DELETE FROM ZEBLO_VEN.PARAMETRO_EXPEDICAO_TENDAL WHERE ID_PARAMETRO_EXPEDICAO_TENDAL = :P1")},
         {{"P1", Value(1.0)}}},
        {"Q_ParametrosEstacao",
         {QStringLiteral("select pexped.id_parametro_estacao_expedicao"), QStringLiteral("      ,pexped.id_parametro_balanca"),
          QStringLiteral("      ,pexped.codigo_empresa"), QStringLiteral("      ,pexped.permite_carne_com_osso"),
          QStringLiteral("      ,pexped.permite_caixaria"), QStringLiteral("      ,pb.estacao"),
          QStringLiteral("      ,pb.nome_alias"), QStringLiteral("  from zeblo_ven.parametros_estacao_expedicao pexped"),
          QStringLiteral("      ,zeblo_pcp.parametro_balanca pb"),
          QStringLiteral(" where pexped.id_parametro_balanca = pb.id_parametro_balanca"),
          QStringLiteral("   and pexped.codigo_empresa = :codigo_empresa"),
          QStringLiteral("   and ((:filtra_carne_osso = 0) or ((:filtra_carne_osso = 1) and (pexped.permite_carne_com_osso = "
                         ":permite_carne_com_osso)))"),
          QStringLiteral("   and ((:filtra_caixaria = 0) or ((:filtra_caixaria = 1) and (pexped.permite_caixaria = "
                         ":permite_caixaria)))"),
          QStringLiteral("   order by pb.estacao")},
         {{"codigo_empresa", Value(1)}, {"filtra_carne_osso", Value(0)}, {"filtra_caixaria", Value(1)},
          {"permite_caixaria", Value(1)}, {"permite_carne_com_osso", Value(0)}}},
        {"Q_ParametrosEstacaoAfterInsert",
         {QStringLiteral("SELECT ZEBLO_VEN.SQ_parametro_estacao_expedicao.NEXTVAL SEQUENCIAL FROM DUAL")}, {}, "1"},
        {"btnAdicionarProdutoClick search (workstations, boxed goods)",
         {QString::fromUtf8(" select p.estacao \"Nome Computador\"        ,p.nome_alias \"Estação de Trabalho\"        "
                            ",p.id_parametro_balanca \"Id\"           from zeblo_pcp.parametro_balanca p          where "
                            "p.codigo_empresa = 1            and not exists (select 1                              from "
                            "zeblo_ven.parametros_estacao_expedicao pe                             where "
                            "pe.id_parametro_balanca = p.id_parametro_balanca  and pe.permite_caixaria = 1 ) order by "
                            "p.nome_alias ")},
         {}},
        {"btnAdicionarProdutoClick search (workstations, bone-in meat)",
         {QString::fromUtf8(" select p.estacao \"Nome Computador\"        ,p.nome_alias \"Estação de Trabalho\"        "
                            ",p.id_parametro_balanca \"Id\"           from zeblo_pcp.parametro_balanca p          where "
                            "p.codigo_empresa = 1            and not exists (select 1                              from "
                            "zeblo_ven.parametros_estacao_expedicao pe                             where "
                            "pe.id_parametro_balanca = p.id_parametro_balanca  and pe.permite_carne_com_osso = 1 ) order "
                            "by p.nome_alias ")},
         {}},
        {"Q_ParametrosEstacao post",
         {QStringLiteral("INSERT INTO ZEBLO_VEN.PARAMETROS_ESTACAO_EXPEDICAO (ID_PARAMETRO_ESTACAO_EXPEDICAO, "
                         "ID_PARAMETRO_BALANCA, CODIGO_EMPRESA, PERMITE_CARNE_COM_OSSO, PERMITE_CAIXARIA) VALUES (:P1, :P2, "
                         ":P3, :P4, :P5)")},
         {{"P1", Value(1.0)}, {"P2", Value(21)}, {"P3", Value(1)}, {"P4", Value(0)}, {"P5", Value(1)}}},
        {"Q_ParametrosEstacao delete",
         {QStringLiteral("DELETE FROM ZEBLO_VEN.PARAMETROS_ESTACAO_EXPEDICAO WHERE ID_PARAMETRO_ESTACAO_EXPEDICAO = :P1")},
         {{"P1", Value(1.0)}}},

        // The "Faturamento" tab.
        {"Qr_TipoCarga", {QStringLiteral("select * from zeblo_fis.v_tipo_carga")}, {}, "01"},
        {"Qr_ProdutoPredominante",
         {QString::fromUtf8("select codigo_produto \"Código\", descricao \"Descrição\", sequencial_produto"),
          QStringLiteral("  from zeblo_ven.v_produto"), QStringLiteral(" where ativo = 'D'"),
          QStringLiteral(" order by descricao")}},
        {"Q_GeraSaidaEstoque",
         {QStringLiteral("SELECT G.CODIGO_FAMILIA, G.CODIGO_GRUPO, G.NOME NOME_GRUPO, F.NOME NOME_FAMILIA, "
                         "G.BAIXA_ESTOQUE_IMPORTACAO_NOTA FROM ZEBLO_MAT.GRUPO G, ZEBLO_MAT.FAMILIA F, ZEBLO_MAT.ALMOXARIFADO "
                         "A WHERE G.CODIGO_FAMILIA = F.CODIGO_FAMILIA AND F.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO "
                         "ORDER BY G.CODIGO_FAMILIA, G.CODIGO_GRUPO")}},
        {"Q_GeraSaidaEstoque apply (update)",
         {QStringLiteral("UPDATE ZEBLO_MAT.GRUPO SET BAIXA_ESTOQUE_IMPORTACAO_NOTA = :P1 WHERE CODIGO_FAMILIA = :P2 AND "
                         "CODIGO_GRUPO = :P3")},
         {{"P1", Value(1)}, {"P2", Value(1)}, {"P3", Value(1)}}},
        {"Q_VolumeProduto",
         {QStringLiteral("select /*PRG#4512*/ p.sequencial_produto, p.codigo_produto, p.descricao, p.assume_volume_nota "
                         "from zeblo_ven.produto p where sequencial_produto = "
                         "decode(:sequencial_produto,0,sequencial_produto,:sequencial_produto) and p.assume_volume_nota = "
                         ":assume_volume_nota order by p.descricao")},
         {{"sequencial_produto", Value(0)}, {"assume_volume_nota", Value(1)}}},
        {"Q_VolumeProduto apply (update)",
         {QStringLiteral("UPDATE ZEBLO_VEN.PRODUTO SET ASSUME_VOLUME_NOTA = :P1 WHERE SEQUENCIAL_PRODUTO = :P2")},
         {{"P1", Value(1)}, {"P2", Value(1)}}},
        {"btnAdicionaVolumeClick",
         {QString::fromUtf8("SELECT /*PRG#4512*/ SEQUENCIAL_PRODUTO \"Produto\",        CODIGO_PRODUTO \"Código\",         "
                            "                 DESCRICAO \"Descrição\"                        FROM ZEBLO_VEN.PRODUTO         "
                            "                  WHERE ASSUME_VOLUME_NOTA = 0                     ")}},
        {"SpeedButton22Click",
         {QString::fromUtf8("SELECT /*PRG#4512*/ Codigo_Tipo_Baixa \"Código\", Descricao \"Descrição\" FROM "
                            "Zeblo_Fin.Tipo_Baixa WHERE Tipo = 'N' ORDER BY Descricao")}},
        {"BuscaCampo (write-off type of the cancellation)",
         {QStringLiteral("SELECT DESCRICAO FROM ZEBLO_FIN.TIPO_BAIXA WHERE CODIGO_TIPO_BAIXA = :1")}, {{"1", Value(1)}}},
        {"SpeedButton25Click",
         {QString::fromUtf8("SELECT /*PRG#4512*/ codigo_instrucao_cobranca \"Código\", descricao \"Descrição\" FROM "
                            "zeblo_fin.instrucao_cobranca where gera_remessa = 1 and tipo_complemento = 'C'")}},
        {"BuscaCampo (cancellation instruction)",
         {QStringLiteral("SELECT DESCRICAO FROM ZEBLO_FIN.INSTRUCAO_COBRANCA WHERE CODIGO_INSTRUCAO_COBRANCA = :1"),
          QStringLiteral("AND (tipo_complemento ='C' and gera_remessa = 1)")},
         {{"1", Value("01")}}},
        {"btnPesquisaTipoMovEstoqueEstornoClick",
         {QString::fromUtf8("  SELECT T.CODIGO_TIPO_MOVIMENTACAO \"Código\"         ,T.DESCRICAO \"Descrição\"   FROM "
                            "ZEBLO_MAT.TIPO_MOVIMENTACAO T       ,ZEBLO_MAT.ESPECIE E  WHERE T.CODIGO_ESPECIE = "
                            "E.CODIGO_ESPECIE    AND T.OPERACAO = 'E'    AND E.INCIDE_VALOR_CUSTO = 0    AND "
                            "E.SOBREPOR_VALOR_CUSTO = 0 ")}},
        {"dbeTipoMovEstoqueEstornoExit",
         {QStringLiteral("SELECT T.CODIGO_TIPO_MOVIMENTACAO, T.DESCRICAO FROM ZEBLO_MAT.TIPO_MOVIMENTACAO T, "
                         "ZEBLO_MAT.ESPECIE E WHERE T.CODIGO_ESPECIE = E.CODIGO_ESPECIE AND T.CODIGO_TIPO_MOVIMENTACAO = "
                         ":CODIGO_TIPO_MOVIMENTACAO AND T.OPERACAO = 'E' AND E.INCIDE_VALOR_CUSTO = 0 AND "
                         "E.SOBREPOR_VALOR_CUSTO = 0")},
         {{"CODIGO_TIPO_MOVIMENTACAO", Value(1)}}},
        {"spbPesquisarAutoTextoClick",
         {QString::fromUtf8("SELECT AT.ID_AUTO_TEXTO \"Código\", AT.NOME \"Nome\", AT.ASSUNTO \"Assunto\", AT.MENSAGEM "
                            "\"Mensagem\", PN.ID_PROCESSO_NOTIFICACAO \"Id Processo Notificação\", PN.DESCRICAO "
                            "\"Descrição\" FROM ZEBLO.AUTO_TEXTO AT, ZEBLO.PROCESSO_NOTIFICACAO PN WHERE "
                            "AT.ID_PROCESSO_NOTIFICACAO = PN.ID_PROCESSO_NOTIFICACAO(+) AND PN.ID_PROCESSO_NOTIFICACAO = 7")},
         {}, "7"},
        {"dbedtAutoTextoExit",
         {QStringLiteral("SELECT AT.ID_AUTO_TEXTO, AT.NOME FROM ZEBLO.AUTO_TEXTO AT, ZEBLO.PROCESSO_NOTIFICACAO PN WHERE "
                         "AT.ID_PROCESSO_NOTIFICACAO = PN.ID_PROCESSO_NOTIFICACAO(+) AND PN.ID_PROCESSO_NOTIFICACAO = "
                         ":ID_PROCESSO_NOTIFICACAO AND AT.ID_AUTO_TEXTO = :ID_AUTO_TEXTO")},
         {{"ID_PROCESSO_NOTIFICACAO", Value(7)}, {"ID_AUTO_TEXTO", Value(7)}}, "7"},
        {"SpeedButton42Click",
         {QString::fromUtf8(" SELECT a.codigo_almoxarifado \"Código\", a.nome \"Almoxarifado\"    FROM "
                            "zeblo_mat.v_almoxarifado a   WHERE a.codigo_empresa = 1")}},
        {"SpeedButton43Click",
         {QString::fromUtf8(" SELECT m.codigo_tipo_movimentacao \"Código\", m.descricao \"Descrição\", m.operacao "
                            "\"Operação\"    FROM ZEBLO_MAT.TIPO_MOVIMENTACAO M    WHERE M.OPERACAO = 'S'")}},
        {"BuscaCampo (movement type of imported invoices)",
         {QStringLiteral("SELECT descricao FROM ZEBLO_MAT.TIPO_MOVIMENTACAO WHERE codigo_tipo_movimentacao = :1")},
         {{"1", Value(1)}}},
        {"Espécie Titulo (button)",
         {QString::fromUtf8("SELECT /*PRG#4512*/ codigo_especie \"Espécie Titulo\", descricao \"Descrição\" FROM "
                            "zeblo_fin.especie_titulo ")}},
        {"Espécie Titulo (typed)",
         {QStringLiteral("select codigo_especie    ,    descricao             from zeblo_fin.especie_titulo  where upper( "
                         "codigo_especie)= upper(:codigo_especie)")},
         {{"codigo_especie", Value("dm")}}},
        {"Termo Compromisso (button)",
         {QString::fromUtf8("SELECT MD.ID_MODELO_DOCUMENTO \"Código\", MD.DESCRICAO \"Descrição\"   FROM "
                            "ZEBLO.MODELO_DOCUMENTO MD  WHERE EXISTS (SELECT 1                  FROM "
                            "ZEBLO.MODELO_DOCUMENTO_PARAMETRO MDP                 WHERE MDP.ID_MODELO_DOCUMENTO = "
                            "MD.ID_MODELO_DOCUMENTO                   AND MDP.NOME = 'SEQUENCIAL_ROMANEIO') ORDER BY "
                            "MD.ID_MODELO_DOCUMENTO ASC")}},
        {"Termo Compromisso (chosen)",
         {QStringLiteral("SELECT MD.DESCRICAO FROM ZEBLO.MODELO_DOCUMENTO MD WHERE MD.ID_MODELO_DOCUMENTO = "
                         ":ID_MODELO_DOCUMENTO AND EXISTS (SELECT 1                  FROM ZEBLO.MODELO_DOCUMENTO_PARAMETRO "
                         "MDP                 WHERE MDP.ID_MODELO_DOCUMENTO = MD.ID_MODELO_DOCUMENTO                   AND "
                         "MDP.NOME = 'SEQUENCIAL_ROMANEIO')")},
         {{"ID_MODELO_DOCUMENTO", Value(1)}}},
        {"Termo Compromisso (typed)",
         {QStringLiteral("select md.id_modelo_documento    ,    md.descricao             from zeblo.modelo_documento md  "
                         "where upper( md.descricao)= upper(:descricao) and EXISTS (SELECT 1                  FROM "
                         "ZEBLO.MODELO_DOCUMENTO_PARAMETRO MDP                 WHERE MDP.ID_MODELO_DOCUMENTO = "
                         "MD.ID_MODELO_DOCUMENTO                   AND MDP.NOME = 'SEQUENCIAL_ROMANEIO')")},
         {{"descricao", Value("termo")}}},
        {"Espécie Cobrança (button)",
         {QString::fromUtf8("SELECT /*PRG#4512*/ id_especie_cobranca \"Código\", descricao \"Descrição\" FROM "
                            "zeblo_fin.especie_cobranca ORDER BY descricao")}},
        {"Espécie Cobrança (typed)",
         {QStringLiteral("select id_especie_cobranca    ,    descricao             from zeblo_fin.especie_cobranca  where "
                         "upper( descricao)= upper(:descricao)")},
         {{"descricao", Value("boleto")}}},
        {"BuscaCampo (collection species)",
         {QStringLiteral("SELECT DESCRICAO FROM ZEBLO_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :1")}, {{"1", Value(1)}}},
        {"BuscaCampo (species of the bill)",
         {QStringLiteral("SELECT DESCRICAO FROM ZEBLO_FIN.ESPECIE_TITULO WHERE CODIGO_ESPECIE = :1")}, {{"1", Value("DM")}}},
        {"btnDestinoClick (chamber)",
         {QString::fromUtf8("SELECT codigo_destino \"Código\", descricao \"Descrição\", ID_DESTINO_RECEPCAO_PRODUTO \"Id\"  "
                            "FROM ZEBLO_VEN.V_DESTINO_RECEPCAO_PRODUTO_MAT where id_camara is not null AND ATIVO = 1 order "
                            "by codigo_destino ")}},
        {"btnDestinoClick (no chamber)",
         {QString::fromUtf8("SELECT codigo_destino \"Código\", descricao \"Descrição\", ID_DESTINO_RECEPCAO_PRODUTO \"Id\"  "
                            "FROM ZEBLO_VEN.V_DESTINO_RECEPCAO_PRODUTO_MAT where id_camara is null AND ATIVO = 1 order "
                            "by codigo_destino")}},
        {"BuscaCampo (destination code)",
         {QStringLiteral("SELECT CODIGO_DESTINO FROM ZEBLO_VEN.DESTINO_RECEPCAO_PRODUTO WHERE ID_DESTINO_RECEPCAO_PRODUTO = :1")},
         {{"1", Value(1)}}},
        {"edtDestinoRecepExit",
         {QStringLiteral("SELECT ID_DESTINO_RECEPCAO_PRODUTO, DESCRICAO FROM ZEBLO_VEN.V_DESTINO_RECEPCAO_PRODUTO_MAT "
                         "WHERE CODIGO_DESTINO = :CODIGO_DESTINO")},
         {{"CODIGO_DESTINO", Value(1)}}},
        {"bAdicionaVariavelDadosClick",
         {QStringLiteral("SELECT T.CAMPO \"Campo\",                                                    T.SIGNIFICADO "
                         "\"Significado\"                                    FROM "
                         "TABLE(ZEBLO_NFE.PKG_NOTA_FISCAL.PPL_VARIAVEIS_DADOS_INFCPL) T")}},
        // "ICMS": the account queries, the searches and the exit checks of the tab
        {"Q_ContaContabil",
         {QStringLiteral("SELECT /*PRG#4512*/ CC.CODIGO_CONTA_CONTABIL, CC.CONTA, CC.POSSUI_CENTRO_CUSTO,"),
          QStringLiteral("       (SELECT COUNT(*) FROM ZEBLO_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO"),
          QStringLiteral("         WHERE CO.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL) POSSUI_OBJETO_CUSTO,"),
          QStringLiteral("       (SELECT DECODE(COUNT(*), 1, MAX(CO.CODIGO_OBJETO_CUSTO), NULL)"),
          QStringLiteral("          FROM ZEBLO_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO"),
          QStringLiteral("         WHERE CO.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL) CODIGO_OBJETO_CUSTO,"),
          QStringLiteral("       (SELECT DECODE(COUNT(*), 1, MAX(O.DESCRICAO), NULL)"),
          QStringLiteral("          FROM ZEBLO_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO, ZEBLO_GER.OBJETO_CUSTO O"),
          QStringLiteral("         WHERE O.CODIGO_OBJETO_CUSTO(+) = CO.CODIGO_OBJETO_CUSTO"),
          QStringLiteral("           AND CO.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL) DESCRICAO"),
          QStringLiteral("  FROM ZEBLO_GER.EMPENHO E, ZEBLO_FIS.CONTA_CONTABIL CC"),
          QStringLiteral(" WHERE CC.CODIGO_CONTA_CONTABIL = E.ID_CONTA_CONTABIL"),
          QStringLiteral("   AND E.CODIGO_EMPENHO = :codigo_empenho")},
         {{"codigo_empenho", Value(10)}}},
        {"Q_ContaContabilAnt",
         {QStringLiteral("SELECT /*PRG#4512*/ CC.CODIGO_CONTA_CONTABIL, CC.CONTA, CC.POSSUI_CENTRO_CUSTO,"),
          QStringLiteral("       (SELECT COUNT(*) FROM ZEBLO_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO"),
          QStringLiteral("         WHERE CO.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL) POSSUI_OBJETO_CUSTO,"),
          QStringLiteral("       (SELECT DECODE(COUNT(*), 1, MAX(CO.CODIGO_OBJETO_CUSTO), NULL)"),
          QStringLiteral("          FROM ZEBLO_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO"),
          QStringLiteral("         WHERE CO.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL) CODIGO_OBJETO_CUSTO,"),
          QStringLiteral("       (SELECT DECODE(COUNT(*), 1, MAX(O.DESCRICAO), NULL)"),
          QStringLiteral("          FROM ZEBLO_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO, ZEBLO_GER.OBJETO_CUSTO O"),
          QStringLiteral("         WHERE O.CODIGO_OBJETO_CUSTO(+) = CO.CODIGO_OBJETO_CUSTO"),
          QStringLiteral("           AND CO.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL) DESCRICAO"),
          QStringLiteral("  FROM ZEBLO_FIS.CONTA_CONTABIL CC"),
          QStringLiteral(" WHERE CC.CONTA = :conta"),
          QStringLiteral("   AND ((CC.CODIGO_EMPRESA = :codigo_empresa)"),
          QStringLiteral("        OR (CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM ZEBLO_FIS.FILIAL F"),
          QStringLiteral("                                   WHERE F.CODIGO_EMPRESA_FILIAL = :codigo_empresa)))"),
          QStringLiteral(" ORDER BY DECODE(CC.CODIGO_EMPRESA, :codigo_empresa, 0, 1), CC.CODIGO_CONTA_CONTABIL")},
         {{"conta", Value(100.0)}, {"codigo_empresa", Value(1)}}},
        {"SpeedButton3Click",
         {QString::fromUtf8("select /*PRG#4512*/ F.codigo_fornecedor \"Código\", F.razao_social \"Razão Social\" from "
                            "ZEBLO_mat.fornecedor F, zeblo_ven.v_entidade e where situacao = 'A' and F.id_entidade = "
                            "e.id_entidade ")},
         {}},
        {"DBEdit12Exit",
         {QStringLiteral("SELECT RAZAO_SOCIAL FROM ZEBLO_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :1"),
          QStringLiteral("AND (SITUACAO = 'A' )")},
         {{"1", Value(1.0)}}},
        {"DBEdit12Exit (entity)",
         {QStringLiteral("SELECT id_entidade FROM ZEBLO_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :1"),
          QStringLiteral("AND (SITUACAO = 'A' )")},
         {{"1", Value(1.0)}}},
        {"SpeedButton4Click",
         {QString::fromUtf8("select /*PRG#4512*/ codigo_empenho \"Código\", descricao \"Descrição\" from ZEBLO_ger.empenho "
                            "where ativo = 1 and tipo_empenho_financeiro = 1 ")},
         {}},
        {"DBEdit14Exit", {QStringLiteral("SELECT DESCRICAO FROM ZEBLO_GER.EMPENHO WHERE CODIGO_EMPENHO = :1")},
         {{"1", Value(10.0)}}},
        {"SpeedButton6Click (account with several cost objects)",
         {QString::fromUtf8("select /*PRG#4512*/ o.codigo_objeto_custo \"Código\", o.descricao \"Objeto de Custo\" from "
                            "ZEBLO_ger.objeto_custo o where o.ativo = 1    AND exists (select 1 from "
                            "zeblo_fis.conta_contabil_objeto_custo co, zeblo_ger.empenho E                 where "
                            "co.codigo_objeto_custo = O.codigo_objeto_custo  AND co.codigo_conta_contabil = "
                            "e.id_conta_contabil                  and co.codigo_conta_contabil = 2 and E.Codigo_Empenho = 11) ")},
         {}},
        {"DBEdit15Exit", {QStringLiteral("SELECT DESCRICAO FROM ZEBLO_GER.OBJETO_CUSTO WHERE CODIGO_OBJETO_CUSTO = :1")},
         {{"1", Value(80.0)}}},
        {"SpeedButton7Click / b_especie_antClick",
         {QString::fromUtf8("SELECT /*PRG#4512*/ codigo_especie \"Espécie Titulo\", descricao \"Descrição\" FROM "
                            "zeblo_fin.especie_titulo ")},
         {}},
        {"DBEdit17Exit / DBEdit87Exit",
         {QStringLiteral("SELECT DESCRICAO FROM ZEBLO_FIN.ESPECIE_TITULO WHERE CODIGO_ESPECIE = :1")},
         {{"1", Value("GNR")}}},
        {"b_empenho_antClick",
         {QString::fromUtf8("SELECT /*PRG# 5998*/ cc.Descricao \"Descrição\", cc.conta \"Conta\" FROM "
                            "ZEBLO_FIS.CONTA_CONTABIL cc WHERE cc.ativa = 1 AND cc.visivel_financeiro = 1 AND "
                            "((cc.codigo_empresa = 1) OR (cc.codigo_empresa IN (SELECT f.codigo_empresa FROM "
                            "ZEBLO_FIS.FILIAL f WHERE f.codigo_empresa_filial = 1))) AND "
                            "ZEBLO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(cc.codigo_conta_contabil) = 0")},
         {}},
        {"DBEdit85Exit",
         {QStringLiteral("Select /*PRG# 5998*/ descricao, ativa, visivel_financeiro from zeblo_fis.conta_contabil cc "),
          QStringLiteral(" Where conta = :conta "),
          QStringLiteral("   and ((cc.codigo_empresa = :codigo_empresa)"),
          QStringLiteral("        or (cc.codigo_empresa in (select f.codigo_empresa from zeblo_fis.filial f"),
          QStringLiteral("                                   where f.codigo_empresa_filial = :codigo_empresa)))"),
          QStringLiteral(" order by decode(cc.codigo_empresa, :codigo_empresa, 0, 1), cc.codigo_conta_contabil")},
         {{"conta", Value(100.0)}, {"codigo_empresa", Value(1)}}},
        {"b_objeto_custoClick (account with several cost objects)",
         {QString::fromUtf8("SELECT /*PRG# 5998*/ T.Descricao \"Descrição\", T.Codigo_Objeto_Custo \"Código\"              "
                            "       FROM ZEBLO_GER.OBJETO_CUSTO T                       WHERE T.ATIVO = 1                  "
                            "                    AND exists (select 1 from zeblo_fis.conta_contabil_objeto_custo co        "
                            "        where co.codigo_objeto_custo = t.codigo_objeto_custo                  and "
                            "co.codigo_conta_contabil = 2 ) ORDER BY \"Código\" ")},
         {}},
        {"b_objeto_custoClick",
         {QString::fromUtf8("SELECT /*PRG# 5998*/ Descricao \"Descrição\", Codigo_Objeto_Custo \"Código\"   FROM "
                            "ZEBLO_GER.OBJETO_CUSTO                               WHERE Ativo = 1                         "
                            "                  ")},
         {}},
        {"b_empresaLocalClick",
         {QString::fromUtf8(" select /*PRG #4434*/ codigo_empresa \"Código Empresa\", razao_social \"Razão Social\" from "
                            "zeblo_fis.empresa where codigo_empresa in (select * from zeblo.empresas_permitidas)")},
         {}},
        {"DBEdit88Exit", {QStringLiteral("SELECT RAZAO_SOCIAL FROM ZEBLO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :1")},
         {{"1", Value(1.0)}}, "Matriz"},
        // "Frete": the searches, the descriptions and the page's own checks
        {"SpeedButton12Click (the four fiscal operations)",
         {QString::fromUtf8("select codigo_natureza_operacao \"Código\", nome \"Natureza Operação\"   from "
                            "zeblo_mat.natureza_operacao  ORDER BY nome")},
         {}},
        {"DBEdit21Exit", {QStringLiteral("SELECT nome FROM ZEBLO_MAT.natureza_operacao WHERE codigo_natureza_operacao = :1")},
         {{"1", Value(1352.0)}}},
        {"SpeedButton17Click (the three commitments)",
         {QString::fromUtf8("select /*PRG#4512*/ codigo_empenho \"Código\", descricao \"Descrição\" from "
                            "ZEBLO_ger.empenho where ativo = 1 and tipo_empenho_financeiro = 1 ")},
         {}},
        {"SpeedButton20Click (both local companies)",
         {QString::fromUtf8("select /*PRG#4512*/ codigo_empresa \"Código\", Razao_social \"Razão Social\" from zeblo_fis.empresa ")},
         {}},
        {"SpeedButton15Click (both entry categories)",
         {QString::fromUtf8("SELECT /*PRG#4512*/ c.sequencial_categoria_entrada \"Código\", c.descricao \"Categoria\" FROM "
                            "zeblo_mat.categoria_nota_entrada c where c.ativa = 1")},
         {}},
        {"DBEdit29Exit",
         {QStringLiteral("SELECT DESCRICAO FROM ZEBLO_MAT.CATEGORIA_NOTA_ENTRADA WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :1")},
         {{"1", Value(1.0)}}},
        {"SpeedButton18Click (the three suppliers)",
         {QString::fromUtf8("select /*PRG#4512*/ F.codigo_fornecedor \"Código\", F.Razao_social \"Fornecedor\" from "
                            "ZEBLO_mat.fornecedor F, zeblo_ven.v_entidade e where F.id_entidade = e.id_entidade ")},
         {}},
        {"DBEdit32Exit (entity)", {QStringLiteral("SELECT id_entidade FROM ZEBLO_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :1")},
         {{"1", Value(1.0)}}},
        {"SpeedButton29Click",
         {QString::fromUtf8("select /*PRG#4512*/ codigo_indice \"Código\", descricao \"Descrição\" from ZEBLO_FIN.INDICE ")},
         {}},
        {"DBEdit59Exit", {QStringLiteral("SELECT DESCRICAO FROM ZEBLO_FIN.INDICE WHERE CODIGO_INDICE = :1")},
         {{"1", Value(1.0)}}},
        {"SpeedButton32Click",
         {QString::fromUtf8("select /*PRG#4512*/ codigo_objeto_custo \"Código\", descricao \"Descrição\" from "
                            "ZEBLO_ger.objeto_custo where ativo = 1 ")},
         {}},
        {"SpeedButton33Click",
         {QString::fromUtf8("select /*PRG#4512*/ id_especie_cobranca \"Código\", descricao \"Descrição\" from "
                            "ZEBLO_FIN.ESPECIE_COBRANCA ")},
         {}},
        {"DBEdit63Exit", {QStringLiteral("SELECT DESCRICAO FROM ZEBLO_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :1")},
         {{"1", Value(1.0)}}},
        {"SpeedButton34Click",
         {QString::fromUtf8("select /*PRG#4512*/ R.codigo_representante \"Código\", R.razao_social \"Descrição\" from "
                            "ZEBLO_FIN.REPRESENTANTE R, zeblo_ven.v_entidade e where R.id_entidade = e.id_entidade ")},
         {}},
        {"DBEdit64Exit", {QStringLiteral("SELECT RAZAO_SOCIAL FROM ZEBLO_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = :1")},
         {{"1", Value(1.0)}}},
        {"SpeedButton38Click",
         {QString::fromUtf8("select /*PRG#4512*/ sequencial_especie_titulo \"Código\", descricao \"Descrição\", "
                            "codigo_especie \"Espécie\" from ZEBLO_FIN.ESPECIE_TITULO ")},
         {}},
        {"DBEdit89Exit",
         {QStringLiteral("SELECT DESCRICAO FROM ZEBLO_FIN.ESPECIE_TITULO WHERE SEQUENCIAL_ESPECIE_TITULO = :1")},
         {{"1", Value(1.0)}}},
        {"SpeedButton28Click",
         {QString::fromUtf8("SELECT /*PRG#4512*/ c.sequencial_categoria_pedido \"Código\", c.descricao \"Categoria\" "
                            "FROM zeblo_ven.categoria_pedido c where c.ativa = 1")},
         {}},
        {"DBEdit58Exit",
         {QStringLiteral("SELECT DESCRICAO FROM ZEBLO_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :1"),
          QStringLiteral("AND (ativa = 1)")},
         {{"1", Value(1.0)}}, "Venda"},
        {"btnEmitenteClick",
         {QString::fromUtf8("SELECT /*PRG# 4512*/ E.CODIGO_ENTIDADE \"Código\",          E.NOME \"Razão Social\",       "
                            "                      E.CPF_CNPJ \"CNPJ\",                                 E.FANTASIA "
                            "\"Nome Fantasia\"                    FROM ZEBLO_VEN.V_ENTIDADE E                         "
                            "     ,ZEBLO_VEN.TRANSPORTADORA TR                  WHERE E.ID_ENTIDADE = TR.ID_ENTIDADE  "
                            "               AND TR.GERAR_CONHECIMENTO_TRANSPORTE = 1         ORDER BY E.NOME ASC")},
         {}},
        {"edtEmitenteExit",
         {QStringLiteral("SELECT E.NOME, E.ID_ENTIDADE"), QStringLiteral("  FROM ZEBLO_VEN.ENTIDADE E, ZEBLO_VEN.TRANSPORTADORA TR"),
          QStringLiteral(" WHERE E.CODIGO_ENTIDADE = :CODIGO_ENTIDADE"),
          QStringLiteral("   AND (E.ID_ENTIDADE = TR.ID_ENTIDADE AND TR.GERAR_CONHECIMENTO_TRANSPORTE = 1)")},
         {{"CODIGO_ENTIDADE", Value(1001.0)}}},
        {"btnInstCobrancaClick",
         {QString::fromUtf8("select codigo_instrucao_cobranca \"Código\", descricao \"Descrição\"   from "
                            "zeblo_fin.instrucao_cobranca   where tipo_complemento = 'D'    and campo_modificacao = 'D'    and "
                            "atualiza_titulo = 1  order by codigo_instrucao_cobranca DESC")},
         {}},
        {"edtInstCobrancaExit",
         {QStringLiteral("SELECT DESCRICAO FROM ZEBLO_FIN.INSTRUCAO_COBRANCA WHERE CODIGO_INSTRUCAO_COBRANCA = :1"),
          QStringLiteral("AND (TIPO_COMPLEMENTO = 'D' AND CAMPO_MODIFICACAO = 'D' AND ATUALIZA_TITULO = 1)")},
         {{"1", Value("01")}}},
        {"SpeedButton21Click",
         {QString::fromUtf8("SELECT /*PRG#4512*/ codigo \"Código\", descricao \"Categoria\" FROM zeblo_fro.categoria_viagem")},
         {}},
        {"DBEdit36Exit", {QStringLiteral("SELECT DESCRICAO FROM ZEBLO_FRO.CATEGORIA_VIAGEM WHERE CODIGO = :1")},
         {{"1", Value(0)}}},
        {"B_TIPO_DESPESAClick",
         {QString::fromUtf8("SELECT /*PRG#4512*/ codigo_despesa \"Código\", descricao \"Descrição\" FROM zeblo_fro.tipo_despesa")},
         {}},
        {"DBEdit75Exit (sequence)",
         {QStringLiteral("SELECT SEQUENCIAL_TIPO_DESPESA FROM ZEBLO_FRO.TIPO_DESPESA WHERE CODIGO_DESPESA = :1")},
         {{"1", Value(0)}}},
        {"btnDespesaDescargaClick (both credit expenses)",
         {QString::fromUtf8("SELECT codigo_despesa \"Código\",        descricao \"Descrição\"      FROM "
                            "zeblo_fro.tipo_despesa    WHERE tipo_despesa = 'C'     ORDER BY codigo_despesa")},
         {}},
        {"edtDespesaDescargaExit (both credit expenses)",
         {QStringLiteral("SELECT T.SEQUENCIAL_TIPO_DESPESA,         "), QStringLiteral("       T.DESCRICAO,                       "),
          QStringLiteral("       T.TIPO_DESPESA                     "), QStringLiteral("  FROM ZEBLO_FRO.TIPO_DESPESA T           "),
          QStringLiteral(" WHERE T.CODIGO_DESPESA = :CODIGO_DESPESA ")},
         {{"CODIGO_DESPESA", Value(501.0)}}},
        {"SpB_AutoTextoEmailClick",
         {QString::fromUtf8("SELECT /*PRG #4087*/ ATXT.ID_AUTO_TEXTO \"Código\",        ATXT.NOME  \"Descrição\",       "
                            "                    ATXT.ASSUNTO \"Assunto\"                       FROM ZEBLO.AUTO_TEXTO "
                            "ATXT                       WHERE ATXT.ID_PROCESSO_NOTIFICACAO = 5            ORDER BY "
                            "ATXT.ID_AUTO_TEXTO ASC")},
         {}},
        {"edtAutoTextoEmailExit",
         {QStringLiteral("SELECT T.NOME,                                    "),
          QStringLiteral("       T.ID_AUTO_TEXTO,                           "),
          QStringLiteral("       T.ID_PROCESSO_NOTIFICACAO                  "),
          QStringLiteral("  FROM ZEBLO.AUTO_TEXTO T                         "),
          QStringLiteral(" WHERE T.ID_AUTO_TEXTO = :ID_AUTO_TEXTO ")},
         {{"ID_AUTO_TEXTO", Value(7.0)}}, "Preço liberado"},
        // Editor, "Integração" tab: routing, monitoring, Safe Trace, pre-registration and Multi CT-e
        {"Q_LayoutIntegracao",
         {QStringLiteral("SELECT 1 CODIGO, 'Roteirizador' DESCRICAO FROM DUAL"),
          QStringLiteral("UNION ALL SELECT 2 CODIGO, 'Roteirizador Visilog' DESCRICAO FROM DUAL")},
         {}, "1"},
        {"Q_TipoMonitoramento",
         {QStringLiteral("SELECT 'DIS' CODIGO, 'Distribuição' DESCRICAO FROM DUAL"),
          QStringLiteral("UNION ALL SELECT 'TRF' CODIGO, 'Transfência' DESCRICAO FROM DUAL")},
         {}, "DIS"},
        {"edtDespesaPedagio search",
         {QString::fromUtf8("SELECT codigo_despesa \"Código\",        descricao \"Descrição\"      FROM zeblo_fro.tipo_despesa    "
                            "WHERE tipo_despesa = 'C'     ORDER BY codigo_despesa")},
         {}},
        {"edtDespesaPedagioExit",
         {QStringLiteral("SELECT T.SEQUENCIAL_TIPO_DESPESA,         "), QStringLiteral("       T.DESCRICAO,                       "),
          QStringLiteral("       T.TIPO_DESPESA                     "), QStringLiteral("  FROM ZEBLO_FRO.TIPO_DESPESA T           "),
          QStringLiteral(" WHERE T.CODIGO_DESPESA = :CODIGO_DESPESA ")},
         {{"CODIGO_DESPESA", Value(1.0)}}},
        {"integration API search",
         {QString::fromUtf8("SELECT ID_INTEGRACAO_API \"Código\", NOME \"Nome\" FROM ZEBLO_MAT.INTEGRACAO_API  ORDER BY NOME")}, {}},
        {"integration API name",
         {QStringLiteral("SELECT NOME FROM ZEBLO_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = :1")}, {{"1", Value(1.0)}}},
        {"edtAutoTextoSafeTrace search",
         {QString::fromUtf8("SELECT ATXT.ID_AUTO_TEXTO \"Código\",        ATXT.NOME  \"Descrição\",                           "
                            "ATXT.ASSUNTO \"Assunto\"                       FROM ZEBLO.AUTO_TEXTO ATXT                       "
                            "WHERE ATXT.ID_PROCESSO_NOTIFICACAO = 7            ORDER BY ATXT.ID_AUTO_TEXTO ASC")},
         {}, "7"},
        {"edtAutoTextoSafeTraceExit",
         {QStringLiteral("SELECT NOME FROM ZEBLO.AUTO_TEXTO WHERE ID_AUTO_TEXTO = :1"),
          QStringLiteral("AND (ID_PROCESSO_NOTIFICACAO = 7)")},
         {{"1", Value(7.0)}}, "Preço liberado"},
        {"btnIncluirClienteSafeTraceClick search",
         {QString::fromUtf8("SELECT cl.codigo_cliente \"Código\", cl.cgc \"CNPJ\", cl.razao_social \"Razão Social\"  FROM "
                            "zeblo_fin.cliente cl  WHERE cl.ativo_safe_trace = 0  ORDER BY cl.razao_social ASC")},
         {}},
        {"AtualizaClienteSafeTrace",
         {QStringLiteral("BEGIN"),
          QStringLiteral("  UPDATE ZEBLO_FIN.CLIENTE SET ATIVO_SAFE_TRACE = :ATIVO_SAFE_TRACE WHERE CODIGO_CLIENTE = "
                         ":CODIGO_CLIENTE;"),
          QStringLiteral("  COMMIT;"), QStringLiteral("END;")},
         {{"ATIVO_SAFE_TRACE", Value(1.0)}, {"CODIGO_CLIENTE", Value(1.0)}}},
        {"btnAPIIntegracaoMultiCTe search",
         {QString::fromUtf8("SELECT IA.ID_INTEGRACAO_API \"Código\",        IA.NOME \"Descrição\"   FROM ZEBLO_MAT.INTEGRACAO_API IA")},
         {}},
        {"Multi CT-e category search",
         {QString::fromUtf8(" SELECT T.DESCRICAO \"Descrição\", T.SEQUENCIAL_CATEGORIA_ENTRADA \"Código\" FROM "
                            "ZEBLO_mat.Categoria_Nota_Entrada t WHERE t.ATIVA = 1 AND ((T.UTILIZA_PERMISSAO_USUARIO = 0) OR  "
                            "(T.UTILIZA_PERMISSAO_USUARIO = 1 AND EXISTS(SELECT 1 FROM ZEBLO_MAT.CATEGORIA_ENTRADA_USUARIO Z WHERE "
                            "Z.SEQUENCIAL_CATEGORIA_ENTRADA = T.SEQUENCIAL_CATEGORIA_ENTRADA AND Z.USUARIO = USER   )))")},
         {}},
        {"Multi CT-e category exit",
         {QStringLiteral("SELECT DESCRICAO FROM ZEBLO_MAT.CATEGORIA_NOTA_ENTRADA WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :1")},
         {{"1", Value(1.0)}}},
        {"Multi CT-e account search",
         {QString::fromUtf8(" SELECT CC.DESCRICAO \"Descrição\", CC.CONTA \"Conta\" FROM ZEBLO_FIS.CONTA_CONTABIL CC WHERE "
                            "CC.ATIVA = 1 AND VISIVEL_FINANCEIRO = 1 AND ((CODIGO_EMPRESA = :EMPRESA) OR (CODIGO_EMPRESA IN "
                            "(SELECT E.CODIGO_EMPRESA FROM ZEBLO_FIS.FILIAL E WHERE E.CODIGO_EMPRESA_FILIAL = :EMPRESA))) AND "
                            "ZEBLO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0")},
         {{"EMPRESA", Value(1)}}},
        {"Multi CT-e account exit",
         {QStringLiteral("SELECT DESCRICAO FROM ZEBLO_FIS.CONTA_CONTABIL WHERE CONTA = :CONTA AND ("),
          QStringLiteral("ATIVA = 1 AND VISIVEL_FINANCEIRO = 1 AND ((CODIGO_EMPRESA = :EMPRESA) OR (CODIGO_EMPRESA IN (SELECT "
                         "E.CODIGO_EMPRESA FROM ZEBLO_FIS.FILIAL E WHERE E.CODIGO_EMPRESA_FILIAL = :EMPRESA))) AND "
                         "ZEBLO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CODIGO_CONTA_CONTABIL) = 0"),
          QStringLiteral(")")},
         {{"CONTA", Value(500.0)}, {"EMPRESA", Value(1)}}},
        {"Multi CT-e account of the cost object",
         {QStringLiteral("SELECT POSSUI_CENTRO_CUSTO, CODIGO_CONTA_CONTABIL    "), QStringLiteral("   FROM ZEBLO_FIS.CONTA_CONTABIL CC "),
          QStringLiteral("  WHERE CC.CONTA = :CONTA AND "),
          QStringLiteral("ATIVA = 1 AND VISIVEL_FINANCEIRO = 1 AND ((CODIGO_EMPRESA = :EMPRESA) OR (CODIGO_EMPRESA IN (SELECT "
                         "E.CODIGO_EMPRESA FROM ZEBLO_FIS.FILIAL E WHERE E.CODIGO_EMPRESA_FILIAL = :EMPRESA))) AND "
                         "ZEBLO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0")},
         {{"CONTA", Value(500.0)}, {"EMPRESA", Value(1)}}},
        {"Multi CT-e cost objects of the account",
         {QStringLiteral("SELECT 1 FROM zeblo_fis.conta_contabil_objeto_custo co   "),
          QStringLiteral(" WHERE co.codigo_conta_contabil = :CODIGO_CONTA_CONTABIL ")},
         {{"CODIGO_CONTA_CONTABIL", Value(1.0)}}},
        {"sbObjetoCustoMultiCteDistribuicaoFinanceiraClick search",
         {QString::fromUtf8("SELECT O.Descricao \"Descrição\", O.Codigo_Objeto_Custo \"Código\" FROM ZEBLO_GER.OBJETO_CUSTO O "
                            "WHERE O.Ativo = 1    AND EXISTS (SELECT 1 FROM zeblo_fis.conta_contabil_objeto_custo co "
                            "                WHERE co.codigo_objeto_custo = o.codigo_objeto_custo  "
                            "                  AND co.codigo_conta_contabil = :CODIGO_CONTA_CONTABIL)")},
         {{"CODIGO_CONTA_CONTABIL", Value(1.0)}}},
        {"dbeObjetoCustoMultiCteDistribuicaoFinanceiraExit",
         {QString::fromUtf8("SELECT O.Descricao \"Descrição\", O.Codigo_Objeto_Custo \"Código\" FROM ZEBLO_GER.OBJETO_CUSTO O "
                            "WHERE O.CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO and  O.Ativo = 1    AND EXISTS (SELECT 1 FROM "
                            "zeblo_fis.conta_contabil_objeto_custo co                 WHERE co.codigo_objeto_custo = "
                            "o.codigo_objeto_custo                    AND co.codigo_conta_contabil = :CODIGO_CONTA_CONTABIL)")},
         {{"CODIGO_OBJETO_CUSTO", Value(1.0)}, {"CODIGO_CONTA_CONTABIL", Value(1.0)}}},
        {"btnagente search",
         {QString::fromUtf8("SELECT RS.CODIGO_REPRESENTANTE \"Código\",        RS.NOME_FANTASIA \"Fantasia\",        "
                            "RS.CGC_CPF \"CPF/CNPJ\"   FROM ZEBLO_FIN.REPRESENTANTE RS")},
         {}},
        {"btnregiaovenda search (the user's regions)",
         {QString::fromUtf8(" SELECT R.SEQUENCIAL_REGIAO_VENDA \"Região\", R.NOME \"Nome\"     FROM ZEBLO_FIN.REGIAO_VENDA R        "
                            ",ZEBLO_FIN.REGIAO_REPRESENTANTE RR       ,ZEBLO_FIN.REGIAO_USUARIO U  WHERE "
                            "U.SEQUENCIAL_REGIAO_VENDA = R.SEQUENCIAL_REGIAO_VENDA     AND U.USUARIO =  USER     AND "
                            "RR.SEQUENCIAL_REGIAO_VENDA = R.SEQUENCIAL_REGIAO_VENDA    AND RR.CODIGO_REPRESENTANTE = "
                            ":CODIGO_REPRESENTANTE")},
         {{"CODIGO_REPRESENTANTE", Value(0)}}},
        {"dbregiaovendaprecadExit (the user's regions)",
         {QStringLiteral("SELECT R.NOME FROM  ZEBLO_FIN.REGIAO_VENDA R          ,ZEBLO_FIN.REGIAO_REPRESENTANTE RR "),
          QStringLiteral(",ZEBLO_FIN.REGIAO_USUARIO U"),
          QStringLiteral(" WHERE R.SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA"),
          QStringLiteral(" AND ( RR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE AND RR.SEQUENCIAL_REGIAO_VENDA = "
                         "R.SEQUENCIAL_REGIAO_VENDA"),
          QStringLiteral(" AND U.SEQUENCIAL_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA AND U.USUARIO = USER"),
          QStringLiteral(")")},
         {{"SEQUENCIAL_REGIAO_VENDA", Value(1.0)}, {"CODIGO_REPRESENTANTE", Value(1.0)}}},
        {"btntipocadstro search",
         {QString::fromUtf8("Select DISTINCT tc.Codigo \"Código\",  tc.Descricao \"Descrição\"   From Zeblo_Fin.Tipo_Cadastro tc, "
                            "zeblo_fin.tipo_cadastro_usuario tcu  WHERE tc.id_tipo_cadastro = tcu.id_tipo_cadastro    AND "
                            "tcu.usuario = (:USUARIO) ORDER BY tc.codigo ")},
         {{"USUARIO", Value("HARNESS")}}},
        {"edtTipoClienteExit",
         {QStringLiteral("SELECT T.DESCRICAO , T.SEQUENCIAL_TIPO_CLIENTE, T.DETALHES "),
          QStringLiteral("  FROM ZEBLO_FIN.TIPO_CLIENTE T                            "),
          QStringLiteral(" WHERE T.CODIGO_TIPO_CLIENTE = :CODIGO_TIPO_CLIENTE        ")},
         {{"CODIGO_TIPO_CLIENTE", Value(1.0)}}},
        {"edtTipoAtendimentoExit items",
         {QStringLiteral("SELECT T.ID_CLIENTE_METRAGEM  ,                               "),
          QStringLiteral("       T.ID_CLIENTE_FUNCIONARIOS,                             "),
          QStringLiteral("       T.ID_CLIENTE_NIVEIS,                                   "),
          QStringLiteral("       T.BANDEJADO                                            "),
          QStringLiteral("  FROM ZEBLO_VEN.TIPO_ATENDIMENTO_ITEM T                      "),
          QStringLiteral(" WHERE T.ID_TIPO_ATENDIMENTO  = :ID_TIPO_ATENDIMENTO          ")},
         {{"ID_TIPO_ATENDIMENTO", Value(1.0)}}},
        {"edtMetragem search",
         {QString::fromUtf8(" SELECT C.ID_CLIENTE_METRAGEM \"Código\",                                       C.DESCRICAO  "
                            "\"Descrição\"                                           FROM ZEBLO_FIN.CLIENTE_METRAGEM C          "
                            "                          WHERE EXISTS (SELECT 1 FROM ZEBLO_VEN.TIPO_ATENDIMENTO_ITEM TM          "
                            "              WHERE TM.ID_CLIENTE_METRAGEM  = C.ID_CLIENTE_METRAGEM                    AND "
                            "TM.ID_TIPO_ATENDIMENTO = :ID_TIPO_ATENDIMENTO)  ORDER BY C.ID_CLIENTE_METRAGEM")},
         {{"ID_TIPO_ATENDIMENTO", Value(1.0)}}},
        {"edtMetragemExit",
         {QStringLiteral("SELECT C.DESCRICAO FROM ZEBLO_FIN.CLIENTE_METRAGEM C WHERE C.ID_CLIENTE_METRAGEM = :ID AND (EXISTS "
                         "(SELECT 1 FROM ZEBLO_VEN.TIPO_ATENDIMENTO_ITEM TM WHERE TM.ID_CLIENTE_METRAGEM  = "
                         "C.ID_CLIENTE_METRAGEM AND TM.ID_TIPO_ATENDIMENTO = :ID_TIPO_ATENDIMENTO ))")},
         {{"ID", Value(1.0)}, {"ID_TIPO_ATENDIMENTO", Value(1.0)}}},
        {"edtFuncionariosExit",
         {QStringLiteral("SELECT C.DESCRICAO FROM ZEBLO_FIN.CLIENTE_FUNCIONARIOS C WHERE C.ID_CLIENTE_FUNCIONARIOS = :ID AND "
                         "(EXISTS (SELECT 1 FROM ZEBLO_VEN.TIPO_ATENDIMENTO_ITEM TM WHERE TM.ID_CLIENTE_FUNCIONARIOS  = "
                         "C.ID_CLIENTE_FUNCIONARIOS AND TM.ID_TIPO_ATENDIMENTO = :ID_TIPO_ATENDIMENTO ))")},
         {{"ID", Value(1.0)}, {"ID_TIPO_ATENDIMENTO", Value(1.0)}}},
        {"edtNivelExit",
         {QStringLiteral("SELECT C.DESCRICAO FROM ZEBLO_FIN.CLIENTE_NIVEIS C WHERE C.ID_CLIENTE_NIVEIS = :ID")},
         {{"ID", Value(1.0)}}},
        {"edtPublicoExit",
         {QStringLiteral("SELECT P.DESCRICAO FROM ZEBLO_VEN.PUBLICO_VENDAS P WHERE P.ID_PUBLICO_VENDAS = :ID")},
         {{"ID", Value(1.0)}}},
        {"Q_BuscaCanalVendas",
         {QStringLiteral("SELECT TMP.*"), QStringLiteral("  FROM("),
          QStringLiteral("SELECT NVL(IC.ID_CANAL_VENDAS,TP.ID_CANAL_VENDAS) ID_CANAL_VENDAS ,"),
          QStringLiteral("       NVL(CVI.DESCRICAO,CVP.DESCRICAO) DESCRICAO_CANAL_VENDAS ,"),
          QStringLiteral("       TP.CODIGO_TIPO_CLIENTE ,"), QStringLiteral("       IC.ID_TIPO_ATENDIMENTO"),
          QStringLiteral("  FROM ZEBLO_FIN.TIPO_CLIENTE TP ,"), QStringLiteral("       ZEBLO_FIN.TIPO_CLIENTE_CANAL IC ,"),
          QStringLiteral("       ZEBLO_VEN.CANAL_VENDAS CVP ,"), QStringLiteral("       ZEBLO_VEN.CANAL_VENDAS CVI "),
          QStringLiteral(" WHERE IC.SEQUENCIAL_TIPO_CLIENTE(+)                    = TP.SEQUENCIAL_TIPO_CLIENTE "),
          QStringLiteral("   AND CVP.ID_CANAL_VENDAS(+)                           = TP.ID_CANAL_VENDAS"),
          QStringLiteral("   AND CVI.ID_CANAL_VENDAS(+)                           = IC.ID_CANAL_VENDAS   "),
          QStringLiteral("   AND NVL(IC.ID_TIPO_ATENDIMENTO,:ID_TIPO_ATENDIMENTO) = :ID_TIPO_ATENDIMENTO "),
          QStringLiteral("   AND TP.CODIGO_TIPO_CLIENTE                           = :CODIGO_TIPO_CLIENTE"),
          QStringLiteral("   ) TMP"), QStringLiteral(" WHERE    ID_CANAL_VENDAS IS NOT NULL")},
         {{"ID_TIPO_ATENDIMENTO", Value(1.0)}, {"CODIGO_TIPO_CLIENTE", Value(1.0)}}},
        // "Crédito e Cobrança": the code fields, the credit permissions, the approval levels and
        // their users, the follow-up users, "Copiar Regras", the companies taking part and the
        // reprocessing runs
        {"B_SituacaoClick (and the other situation buttons)",
         {QString::fromUtf8("SELECT codigo_situacao \"Código\", descricao \"Descrição\"  FROM zeblo_fin.situacao_cliente")},
         {}},
        {"DBEdit3Exit (and the other situation codes)",
         {QStringLiteral("SELECT descricao FROM zeblo_fin.situacao_cliente WHERE codigo_situacao = :1")},
         {{"1", Value(1.0)}}},
        {"btnAutoTextoLembreteClick",
         {QString::fromUtf8("SELECT /*PRG #4087*/ ATXT.ID_AUTO_TEXTO \"Código\",        ATXT.NOME  \"Descrição\",            "
                            "               ATXT.ASSUNTO \"Assunto\"                       FROM ZEBLO.AUTO_TEXTO ATXT          "
                            "             WHERE ATXT.ID_PROCESSO_NOTIFICACAO = 1            ORDER BY ATXT.ID_AUTO_TEXTO ASC")},
         {}},
        {"edtAutoTextoLembreteExit",
         {QStringLiteral("SELECT NOME FROM ZEBLO.AUTO_TEXTO WHERE ID_AUTO_TEXTO = :1"),
          QStringLiteral("AND (ID_PROCESSO_NOTIFICACAO = 1)")},
         {{"1", Value(7.0)}}},
        {"Q_AnaliseCredito",
         {QStringLiteral("SELECT ac.*"), QStringLiteral("FROM"), QStringLiteral("  zeblo_ven.permissao_analise_credito AC"),
          QStringLiteral("WHERE"), QStringLiteral("  ac.codigo_empresa = :codigo_empresa")},
         {{"codigo_empresa", Value(1)}}},
        {"EvAtribuirValoresIniciaisNewRecord",
         {QStringLiteral("SELECT ZEBLO_VEN.SQ_PERMISSAO_ANALISE_CREDITO.NEXTVAL SEQUENCIAL FROM DUAL")}, {}, "1"},
        {"Q_AnaliseCredito apply (insert)",
         {QStringLiteral("INSERT INTO ZEBLO_VEN.PERMISSAO_ANALISE_CREDITO (ID_PERMISSAO_CREDITO, CODIGO_EMPRESA, USUARIO, "
                         "SOLICITAR_CREDITO, APROVAR_CREDITO) VALUES (:P1, :P2, :P3, :P4, :P5)")},
         {{"P1", Value(1.0)}, {"P2", Value(1)}, {"P3", Value("HARNESS")}, {"P4", Value(0)}, {"P5", Value(0)}}},
        {"Q_AnaliseCredito apply (update)",
         {QStringLiteral("UPDATE ZEBLO_VEN.PERMISSAO_ANALISE_CREDITO SET SOLICITAR_CREDITO = :P1 WHERE ID_PERMISSAO_CREDITO "
                         "= :P2")},
         {{"P1", Value(1)}, {"P2", Value(1.0)}}},
        {"Q_AnaliseCredito apply (delete)",
         {QStringLiteral("DELETE FROM ZEBLO_VEN.PERMISSAO_ANALISE_CREDITO WHERE ID_PERMISSAO_CREDITO = :P1")},
         {{"P1", Value(1.0)}}},
        {"btnAdicionaAnaliseCreditoClick search",
         {QString::fromUtf8("SELECT U.USERNAME \"Usuário\" FROM ALL_USERS U , ZEBLO_RH.FUNCIONARIO F   WHERE  U.USERNAME = "
                            "F.USERNAME   AND NOT EXISTS (SELECT 1 FROM ZEBLO_VEN.PERMISSAO_ANALISE_CREDITO AC              "
                            "     WHERE AC.USUARIO = U.USERNAME                   AND   AC.CODIGO_EMPRESA = 1) ")},
         {}},
        {"Qr_Alcada_Limite_Credito",
         {QStringLiteral("select id_alcada_limite_credito"), QStringLiteral("  ,    valor_inicial"),
          QStringLiteral("  ,    valor_final"), QStringLiteral("  from zeblo_ven.alcada_limite_credito"),
          QStringLiteral("  order by valor_inicial asc")},
         {}},
        {"Qr_Alcada_Limite_CreditoAfterInsert",
         {QStringLiteral("SELECT ZEBLO_VEN.SQ_ALCADA_LIMITE_CREDITO.NEXTVAL SEQUENCIAL FROM DUAL")}, {}, "1"},
        {"Qr_Alcada_Limite_Credito apply (insert)",
         {QStringLiteral("INSERT INTO ZEBLO_VEN.ALCADA_LIMITE_CREDITO (ID_ALCADA_LIMITE_CREDITO, VALOR_INICIAL, VALOR_FINAL) "
                         "VALUES (:P1, :P2, :P3)")},
         {{"P1", Value(1.0)}, {"P2", Value(0.0)}, {"P3", Value(1000.0)}}},
        {"ValidaFaixaAlcada",
         {QStringLiteral("select id_alcada_limite_credito                                    "),
          QStringLiteral("  ,    valor_inicial                                               "),
          QStringLiteral("  ,    valor_final                                                 "),
          QStringLiteral(" from zeblo_ven.alcada_limite_credito                              "),
          QStringLiteral("where( ((:valor_inicial between valor_inicial and valor_final)or   "),
          QStringLiteral("        (:valor_final   between valor_inicial and valor_final)     "),
          QStringLiteral("       )or                                                         "),
          QStringLiteral("       ((valor_inicial between :valor_inicial and :valor_final)or  "),
          QStringLiteral("        (valor_final   between :valor_inicial and :valor_final)    "),
          QStringLiteral("       )                                                           "),
          QStringLiteral("     )                                                             "),
          QStringLiteral("  and id_alcada_limite_credito <> :id_alcada_limite_credito        ")},
         {{"valor_inicial", Value(1000.0)}, {"valor_final", Value(5000.0)}, {"id_alcada_limite_credito", Value(2.0)}},
         "1"},
        {"Qr_Alcada_Limite_Credito_Usuario",
         {QStringLiteral("select id_alcada_limite_credito_usuar"), QStringLiteral("  ,    id_alcada_limite_credito"),
          QStringLiteral("  ,    usuario"), QStringLiteral("  ,    operacao"),
          QStringLiteral("  from zeblo_ven.alcada_limite_credito_usuario"),
          QStringLiteral(" where id_alcada_limite_credito = :id_alcada_limite_credito"),
          QStringLiteral("  order by usuario asc")},
         {{"id_alcada_limite_credito", Value(1.0)}}},
        {"Qr_Alcada_Limite_Credito_UsuarioAfterInsert",
         {QStringLiteral("SELECT ZEBLO_VEN.SQ_ALCADA_LIMITE_CREDITO_USUAR.NEXTVAL SEQUENCIAL FROM DUAL")}, {}, "1"},
        {"Qr_Alcada_Limite_Credito_Usuario apply (insert)",
         {QStringLiteral("INSERT INTO ZEBLO_VEN.ALCADA_LIMITE_CREDITO_USUARIO (ID_ALCADA_LIMITE_CREDITO_USUAR, "
                         "ID_ALCADA_LIMITE_CREDITO, USUARIO, OPERACAO) VALUES (:P1, :P2, :P3, :P4)")},
         {{"P1", Value(1.0)}, {"P2", Value(1.0)}, {"P3", Value("HARNESS")}, {"P4", Value("A")}}},
        {"ValidaUsuarioAlcada (employee)",
         {QStringLiteral("select u.username  "), QStringLiteral("   ,   f.nome     "),
          QStringLiteral("  from all_users u           "), QStringLiteral("   ,  zeblo_rh.funcionario f "),
          QStringLiteral("  where u.username        = f.username "), QStringLiteral("    and f.username        is not null "),
          QStringLiteral("    and upper(f.username) = upper(:username) ")},
         {{"username", Value("harness")}}},
        {"ValidaUsuarioAlcada (once per level)",
         {QStringLiteral("select usuario                                                           "),
          QStringLiteral("  from zeblo_ven.alcada_limite_credito_usuario                           "),
          QStringLiteral("  where upper(usuario)                = upper(:usuario)                  "),
          QStringLiteral("    and id_alcada_limite_credito      =:id_alcada_limite_credito         "),
          QStringLiteral("    and id_alcada_limite_credito_usuar<>:id_alcada_limite_credito_usuar  ")},
         {{"usuario", Value("harness")}, {"id_alcada_limite_credito", Value(1.0)}, {"id_alcada_limite_credito_usuar", Value(2.0)}},
         "HARNESS"},
        {"IncluiUsuarioAlcada search",
         {QString::fromUtf8("select u.username \"Usuário\"     ,   f.nome \"Nome\"           from all_users u              ,  "
                            "zeblo_rh.funcionario f   where u.username = f.username     and f.username  is not null     and "
                            "not exists (select 1                                   from "
                            "zeblo_ven.alcada_limite_credito_usuario                       where usuario= f.username          "
                            "                                   and id_alcada_limite_credito =1 ) ")},
         {}},
        {"Qr_Alcada_Limite_Credito_Usuario apply (delete)",
         {QStringLiteral("DELETE FROM ZEBLO_VEN.ALCADA_LIMITE_CREDITO_USUARIO WHERE ID_ALCADA_LIMITE_CREDITO_USUAR = :P1")},
         {{"P1", Value(1.0)}}},
        {"Qr_Alcada_Limite_Credito apply (delete)",
         {QStringLiteral("DELETE FROM ZEBLO_VEN.ALCADA_LIMITE_CREDITO WHERE ID_ALCADA_LIMITE_CREDITO = :P1")},
         {{"P1", Value(1.0)}}},
        {"CopiaRegrasAnaliseCredito",
         {QStringLiteral("BEGIN ZEBLO_VEN.PKG_ALCADA_LIMITE_CREDITO.COPIAR_REGRAS_ANALISE_CREDITO(:P_CODIGO_EMPRESA,:P_ALCADA_"
                         "APROVAR_AVFINANCEIRA,:P_APROVAR_DESBLOQUEIO_INATIVOS,:P_APROVAR_DESBLOQ_INADIMPLENTE); COMMIT; END;")},
         {{"P_CODIGO_EMPRESA", Value(1)}, {"P_ALCADA_APROVAR_AVFINANCEIRA", Value(1)},
          {"P_APROVAR_DESBLOQUEIO_INATIVOS", Value(2)}, {"P_APROVAR_DESBLOQ_INADIMPLENTE", Value(0)}}},
        {"QParametroUsuarioCobranca",
         {QStringLiteral("SELECT *"), QStringLiteral("  FROM ZEBLO_VEN.PARAMETROS_USUARIO_COBRANCA"),
          QStringLiteral("WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA")},
         {{"CODIGO_EMPRESA", Value(1)}}},
        {"btn_Add_UsuarioClick search",
         {QString::fromUtf8("SELECT USERNAME \"Usuário\" FROM DBA_USERS U WHERE U.ACCOUNT_STATUS = 'OPEN' AND "
                            "U.DEFAULT_TABLESPACE = 'USERS' ")},
         {}, "HARNESS"},
        {"QParametroUsuarioCobranca apply (insert)",
         {QStringLiteral("INSERT INTO ZEBLO_VEN.PARAMETROS_USUARIO_COBRANCA (CODIGO_EMPRESA, USUARIO) VALUES (:P1, :P2)")},
         {{"P1", Value(1)}, {"P2", Value("HARNESS")}}},
        {"QParametroUsuarioCobranca apply (delete)",
         {QStringLiteral("DELETE FROM ZEBLO_VEN.PARAMETROS_USUARIO_COBRANCA WHERE CODIGO_EMPRESA = :P1 AND USUARIO = :P2")},
         {{"P1", Value(1)}, {"P2", Value("HARNESS")}}},
        {"Q_EmpresaFilial",
         {QStringLiteral("SELECT * FROM ("), QStringLiteral("    SELECT"), QStringLiteral("      E.CODIGO_EMPRESA \"Codigo\","),
          QString::fromUtf8("      E.RAZAO_SOCIAL \"Razão_Social\","), QStringLiteral("      E.NOME_FANTASIA \"Nome Fantasia\","),
          QStringLiteral("      E.CGC \"CGC\","), QStringLiteral("      E.PARTICIPA_CREDITO_COBRANCA"),
          QStringLiteral("    FROM ZEBLO_FIS.EMPRESA E,"), QStringLiteral("         ZEBLO_FIS.EMPRESA S"),
          QStringLiteral("   WHERE S.CODIGO_EMPRESA (+) = E.EMPRESA_PLANO_CONTAS_ESPELHO"),
          QStringLiteral("     AND NOT EXISTS (SELECT 1 FROM ZEBLO_FIS.FILIAL F"),
          QStringLiteral("                      WHERE F.CODIGO_EMPRESA_FILIAL = E.CODIGO_EMPRESA"),
          QStringLiteral("                     )"), QStringLiteral("ORDER BY  E.CODIGO_EMPRESA"), QStringLiteral(")")},
         {}, "1"},
        {"columnIncluirPropertiesEditValueChanged",
         {QStringLiteral("UPDATE ZEBLO_FIS.EMPRESA "), QStringLiteral(" SET PARTICIPA_CREDITO_COBRANCA = :PARTICIPA_CREDITO_COBRANCA"),
          QStringLiteral(" WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA")},
         {{"PARTICIPA_CREDITO_COBRANCA", Value(1)}, {"CODIGO_EMPRESA", Value(1)}}},
        {"btn_ClienteMacClick",
         {QString::fromUtf8("SELECT C.CODIGO_CLIENTE \"Código\",              C.RAZAO_SOCIAL  \"Razão Social\",         "
                            "C.NOME_FANTAZIA \"Fantasia\"         FROM ZEBLO_FIN.CLIENTE C                ORDER BY "
                            "C.CODIGO_CLIENTE")},
         {}},
        {"edtClienteMacExit", {QStringLiteral("SELECT NOME_FANTAZIA FROM ZEBLO_FIN.CLIENTE WHERE CODIGO_CLIENTE = :1")},
         {{"1", Value(77.0)}}},
        {"TF_ParametrosVendaDetalheReprocessarMaiorAcumulo B_OKClick",
         {QStringLiteral(" BEGIN ZEBLO_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CALCULA_ACUMULO_CLIENTE(:CLIENTE, :DATA_INICIO, :DATA_FIM);"),
          QStringLiteral("  COMMIT; end;")},
         {{"CLIENTE", Value(0)}, {"DATA_INICIO", Value::dateTime(tomorrowAt(0) - 5)}, {"DATA_FIM", Value::dateTime(tomorrowAt(0) - 2)}}},
        {"TF_ParametrosVendaDetalheReprocessarMaiorExposicao B_OKClick",
         {QStringLiteral(" BEGIN ZEBLO_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CALCULA_MAIOR_EXPOSICAO(:CLIENTE, :DATA_BASE);"),
          QStringLiteral("  COMMIT; end;")},
         {{"CLIENTE", Value(0)}, {"DATA_BASE", Value::dateTime(tomorrowAt(0) - 1)}}},
        // Editor, "Pedido" tab: the child lists, the delivery-date table, the searches and the code fields
        {"Q_ExcecaoPorAgenteVendas",
         {QStringLiteral("select p.* , r.nome_fantasia nome_fantasia from zeblo_ven.parametros_excecao_agente_can p , "
                         "zeblo_fin.representante r where r.codigo_representante = p.codigo_representante and "
                         "p.codigo_empresa = :codigo_empresa order by p.codigo_representante")},
         {{"codigo_empresa", Value(1.0)}}},
        {"Q_ExcecaoPorAgenteVendasAfterInsert",
         {QStringLiteral("SELECT ZEBLO_VEN.SQ_PARAMETROS_EXCECAO_AGT_CAN.NEXTVAL SEQUENCIAL FROM DUAL")}, {}, "1"},
        {"Q_ExcecaoPorAgenteVendas apply (insert)",
         {QStringLiteral("INSERT INTO zeblo_ven.parametros_excecao_agente_can (ID_PARAMETROS_EXCECAO_AGT_CAN, CODIGO_EMPRESA, "
                         "CODIGO_REPRESENTANTE, DIAS_CANCELAMENTO) VALUES (:P1, :P2, :P3, :P4)")},
         {{"P1", Value(1.0)}, {"P2", Value(1)}, {"P3", Value(1)}, {"P4", Value(0)}}},
        {"Q_ExcecaoPorAgenteVendas apply (update)",
         {QStringLiteral("UPDATE zeblo_ven.parametros_excecao_agente_can SET DIAS_CANCELAMENTO = :P1 WHERE "
                         "ID_PARAMETROS_EXCECAO_AGT_CAN = :P2")},
         {{"P1", Value(9)}, {"P2", Value(1.0)}}},
        {"Q_ExcecaoPorAgenteVendas apply (delete)",
         {QStringLiteral("DELETE FROM zeblo_ven.parametros_excecao_agente_can WHERE ID_PARAMETROS_EXCECAO_AGT_CAN = :P1")},
         {{"P1", Value(1.0)}}},
        {"btnAdicionarExcecaoAgenteClick search",
         {QString::fromUtf8("SELECT r.codigo_representante \"Código\", r.nome_fantasia \"Nome\" FROM zeblo_fin.representante r, "
                            "zeblo_ven.v_entidade e WHERE r.id_entidade = e.id_entidade AND NOT EXISTS (SELECT 1 FROM "
                            "zeblo_ven.parametros_excecao_agente_can p WHERE p.codigo_representante = r.codigo_representante "
                            "AND p.codigo_empresa = 1) ORDER BY r.codigo_representante")},
         {}},
        {"btnAdicionarExcecaoAgenteClick (name)",
         {QStringLiteral("SELECT NOME_FANTASIA FROM ZEBLO_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = :1")},
         {{"1", Value(1.0)}}},
        {"Q_InserirDataEntregaGeral", pedidoInserirDataEntregaGeral(), {{"CODIGO_EMPRESA", Value(1)}}},
        {"Q_InserirDataEntregaGeral (the general rows exist)",
         {QStringLiteral("SELECT COUNT(*) FROM ZEBLO_VEN.PARAMETROS_DT_ENTREGA_PED WHERE CODIGO_EMPRESA = 1 AND DIA_SEMANA = 7 "
                         "AND APOS_NUMERO_DIAS = 3")},
         {}, "1"},
        {"Q_InserirDataEntregaGeral (again: nothing)", pedidoInserirDataEntregaGeral(), {{"CODIGO_EMPRESA", Value(1)}}},
        {"Q_InserirExcecaoDataEntrega",
         {QStringLiteral("BEGIN"),
          QStringLiteral("  FOR R IN (SELECT P.DIA_SEMANA, P.ATE_HORARIO, P.ATE_NUMERO_DIAS, P.APOS_HORARIO, P.APOS_NUMERO_DIAS"),
          QStringLiteral("              FROM ZEBLO_VEN.PARAMETROS_DT_ENTREGA_PED P"),
          QStringLiteral("             WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
          QStringLiteral("               AND P.SEQUENCIAL_REGIAO_VENDA IS NULL"),
          QStringLiteral("               AND P.SEQUENCIAL_LINHA IS NULL"),
          QStringLiteral("             ORDER BY P.DIA_SEMANA) LOOP"),
          QStringLiteral("    INSERT INTO ZEBLO_VEN.PARAMETROS_DT_ENTREGA_PED (ID_PARAMETROS_DT_ENTREGA_PED, CODIGO_EMPRESA, "
                         "DIA_SEMANA, ATE_HORARIO, ATE_NUMERO_DIAS, APOS_HORARIO, APOS_NUMERO_DIAS, SEQUENCIAL_REGIAO_VENDA, "
                         "SEQUENCIAL_LINHA)"),
          QStringLiteral("    VALUES (ZEBLO_VEN.SQ_PARAMETROS_DT_ENTREGA_PED.NEXTVAL, :CODIGO_EMPRESA, R.DIA_SEMANA, "
                         "R.ATE_HORARIO, R.ATE_NUMERO_DIAS, R.APOS_HORARIO, R.APOS_NUMERO_DIAS, "
                         "DECODE(:SEQUENCIAL_REGIAO_VENDA, 0, NULL, :SEQUENCIAL_REGIAO_VENDA), "
                         "DECODE(:SEQUENCIAL_LINHA, 0, NULL, :SEQUENCIAL_LINHA));"),
          QStringLiteral("  END LOOP;"), QStringLiteral("  COMMIT;"), QStringLiteral("END;")},
         {{"CODIGO_EMPRESA", Value(1)}, {"SEQUENCIAL_REGIAO_VENDA", Value(1)}, {"SEQUENCIAL_LINHA", Value(0)}}},
        {"Q_InserirExcecaoDataEntrega (the region's rows)",
         {QStringLiteral("SELECT COUNT(*) FROM ZEBLO_VEN.PARAMETROS_DT_ENTREGA_PED WHERE SEQUENCIAL_REGIAO_VENDA = 1 AND "
                         "SEQUENCIAL_LINHA IS NULL")},
         {}, "7"},
        {"Q_TabelaHorariosDataEntrega", pedidoTabelaHorarios(),
         {{"CODIGO_EMPRESA", Value(1)}, {"SEQUENCIAL_LINHA", Value(0)}, {"SEQUENCIAL_REGIAO_VENDA", Value(1)}}},
        {"Q_TabelaHorariosDataEntrega apply (update)",
         {QStringLiteral("UPDATE ZEBLO_VEN.PARAMETROS_DT_ENTREGA_PED SET ATE_HORARIO = :P1, ATE_NUMERO_DIAS = :P2, "
                         "APOS_HORARIO = :P3, APOS_NUMERO_DIAS = :P4 WHERE ID_PARAMETROS_DT_ENTREGA_PED = :P5")},
         {{"P1", Value(0.4375)}, {"P2", Value(3)}, {"P3", Value(0.4375)}, {"P4", Value(4)}, {"P5", Value(1.0)}}},
        {"Q_DescricaoAbaDataEntrega",
         {QStringLiteral("SELECT 0 INDICE, 0 SEQUENCIAL, 'Geral' DESCRICAO FROM DUAL"), QStringLiteral(" UNION ALL"),
          QStringLiteral("SELECT ROW_NUMBER() OVER (ORDER BY R.NOME, R.SEQUENCIAL_REGIAO_VENDA) INDICE,"),
          QStringLiteral("       R.SEQUENCIAL_REGIAO_VENDA SEQUENCIAL, R.NOME DESCRICAO"),
          QStringLiteral("  FROM (SELECT DISTINCT RV.SEQUENCIAL_REGIAO_VENDA, RV.NOME"),
          QStringLiteral("          FROM ZEBLO_VEN.PARAMETROS_DT_ENTREGA_PED P, ZEBLO_FIN.REGIAO_VENDA RV"),
          QStringLiteral("         WHERE RV.SEQUENCIAL_REGIAO_VENDA = P.SEQUENCIAL_REGIAO_VENDA"),
          QStringLiteral("           AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA) R"), QStringLiteral(" UNION ALL"),
          QStringLiteral("SELECT ROW_NUMBER() OVER (ORDER BY X.DESCRICAO, X.SEQUENCIAL_LINHA) INDICE,"),
          QStringLiteral("       X.SEQUENCIAL_LINHA SEQUENCIAL, X.DESCRICAO DESCRICAO"),
          QStringLiteral("  FROM (SELECT DISTINCT L.SEQUENCIAL_LINHA, L.DESCRICAO"),
          QStringLiteral("          FROM ZEBLO_VEN.PARAMETROS_DT_ENTREGA_PED P, ZEBLO_VEN.LINHA L"),
          QStringLiteral("         WHERE L.SEQUENCIAL_LINHA = P.SEQUENCIAL_LINHA"),
          QStringLiteral("           AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA) X"), QStringLiteral(" ORDER BY 1")},
         {{"CODIGO_EMPRESA", Value(1)}}, "0"},
        {"btnAdicionarExcecaoRegiaoVendaClick search (lines)",
         {QString::fromUtf8("SELECT L.CODIGO_LINHA \"Código\",        L.DESCRICAO  \"Descrição\"   FROM ZEBLO_VEN.LINHA L  "
                            "WHERE NOT EXISTS (SELECT 1                      FROM ZEBLO_VEN.PARAMETROS_DT_ENTREGA_PED P  "
                            "                   WHERE P.CODIGO_EMPRESA = 1                      AND P.SEQUENCIAL_LINHA = "
                            "L.SEQUENCIAL_LINHA )   ORDER BY L.DESCRICAO  ASC ")},
         {}},
        {"btnAdicionarExcecaoRegiaoVendaClick (line's sequence)",
         {QStringLiteral("SELECT SEQUENCIAL_LINHA FROM ZEBLO_VEN.LINHA WHERE CODIGO_LINHA = :1")}, {{"1", Value(101.0)}}},
        {"btnAdicionarExcecaoRegiaoVendaClick search (regions)",
         {QString::fromUtf8("SELECT RV.SEQUENCIAL_REGIAO_VENDA \"Código\",        RV.NOME \"Descrição\"   FROM "
                            "ZEBLO_FIN.REGIAO_VENDA RV  WHERE RV.CODIGO_EMPRESA =  1 AND NOT EXISTS (SELECT 1 FROM "
                            "ZEBLO_VEN.PARAMETROS_DT_ENTREGA_PED P WHERE P.CODIGO_EMPRESA = RV.CODIGO_EMPRESA AND "
                            "P.SEQUENCIAL_REGIAO_VENDA = RV.SEQUENCIAL_REGIAO_VENDA)  ORDER BY RV.NOME ")},
         {}},
        {"btnExcluirExcecaoRegiaoVendaClick (line)",
         {QStringLiteral("DELETE FROM ZEBLO_VEN.PARAMETROS_DT_ENTREGA_PED WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA AND "
                         "SEQUENCIAL_LINHA = :SEQUENCIAL_LINHA")},
         {{"CODIGO_EMPRESA", Value(1)}, {"SEQUENCIAL_LINHA", Value(11)}}},
        {"btnExcluirExcecaoRegiaoVendaClick (region)",
         {QStringLiteral("DELETE FROM ZEBLO_VEN.PARAMETROS_DT_ENTREGA_PED WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA AND "
                         "SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA")},
         {{"CODIGO_EMPRESA", Value(1)}, {"SEQUENCIAL_REGIAO_VENDA", Value(1)}}},
        {"cxDBCheckBox1PropertiesEditValueChanged (delete)",
         {QStringLiteral("DELETE FROM ZEBLO_VEN.PARAMETROS_DT_ENTREGA_PED WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA")},
         {{"CODIGO_EMPRESA", Value(1)}}},
        {"Q_ExcecoesUsuarioDataEntrega",
         {QStringLiteral("SELECT ID_USUARIO_EXCECAO_DT_ENTREGA, CODIGO_EMPRESA, USUARIO FROM "
                         "ZEBLO_VEN.USUARIO_EXCECAO_DT_ENTREGA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA")},
         {{"CODIGO_EMPRESA", Value(1.0)}}},
        {"Q_ExcecoesUsuarioDataEntregaAfterInsert",
         {QStringLiteral("SELECT ZEBLO_VEN.SQ_USUARIO_EXCECAO_DT_ENTREGA.NEXTVAL SEQUENCIAL FROM DUAL")}, {}, "1"},
        {"SpeedButton45Click search",
         {QString::fromUtf8("SELECT F.USERNAME \"Usuário\" FROM ZEBLO_RH.FUNCIONARIO F WHERE F.USERNAME IS NOT NULL   AND NOT "
                            "EXISTS(SELECT 1 FROM ZEBLO_VEN.USUARIO_EXCECAO_DT_ENTREGA PC WHERE PC.USUARIO = F.USERNAME AND "
                            "PC.CODIGO_EMPRESA = 1)")},
         {}},
        {"Q_ExcecoesUsuarioDataEntrega apply (insert)",
         {QStringLiteral("INSERT INTO ZEBLO_VEN.USUARIO_EXCECAO_DT_ENTREGA (ID_USUARIO_EXCECAO_DT_ENTREGA, CODIGO_EMPRESA, "
                         "USUARIO) VALUES (:P1, :P2, :P3)")},
         {{"P1", Value(1.0)}, {"P2", Value(1)}, {"P3", Value("HARNESS")}}},
        {"Q_ExcecoesUsuarioDataEntrega apply (delete)",
         {QStringLiteral("DELETE FROM ZEBLO_VEN.USUARIO_EXCECAO_DT_ENTREGA WHERE ID_USUARIO_EXCECAO_DT_ENTREGA = :P1")},
         {{"P1", Value(1.0)}}},
        {"Q_ExcecoesUsuarioPedidos",
         {QStringLiteral("SELECT ID_USUARIO_EXCECAO_HORARIO, CODIGO_EMPRESA, USUARIO, HORARIO_INICIAL, HORARIO_FINAL, "
                         "TO_CHAR(HORARIO_INICIAL, 'HH24:MI') DESC_HORARIO_INICIAL, TO_CHAR(HORARIO_FINAL,   'HH24:MI') "
                         "DESC_HORARIO_FINAL FROM ZEBLO_VEN.USUARIO_EXCECAO_HORARIO WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA")},
         {{"CODIGO_EMPRESA", Value(1.0)}}},
        {"Q_ExcecoesUsuarioPedidosAfterInsert",
         {QStringLiteral("SELECT ZEBLO_VEN.SQ_USUARIO_EXCECAO_HORARIO.NEXTVAL SEQUENCIAL FROM DUAL")}, {}, "1"},
        {"Q_ExcecoesUsuarioPedidos apply (insert)",
         {QStringLiteral("INSERT INTO ZEBLO_VEN.USUARIO_EXCECAO_HORARIO (ID_USUARIO_EXCECAO_HORARIO, CODIGO_EMPRESA, USUARIO, "
                         "HORARIO_INICIAL, HORARIO_FINAL) VALUES (:P1, :P2, :P3, :P4, :P5)")},
         {{"P1", Value(1.0)}, {"P2", Value(1)}, {"P3", Value("HARNESS")}, {"P4", Value::dateTime(0.25)},
          {"P5", Value::dateTime(0.75)}}},
        {"Q_ExcecoesUsuarioPedidos (hours as text)",
         {QStringLiteral("SELECT TO_CHAR(HORARIO_FINAL, 'HH24:MI') FROM ZEBLO_VEN.USUARIO_EXCECAO_HORARIO WHERE "
                         "ID_USUARIO_EXCECAO_HORARIO = 1")},
         {}, "18:00"},
        {"btnUsuarioClick search",
         {QString::fromUtf8("SELECT F.USERNAME \"Usuário\" FROM ZEBLO_RH.FUNCIONARIO F WHERE F.USERNAME IS NOT NULL AND "
                            "F.CODIGO_EMPRESA = 1  AND NOT EXISTS(SELECT 1 FROM ZEBLO_VEN.USUARIO_EXCECAO_HORARIO UE WHERE "
                            "UE.USUARIO = F.USERNAME)")},
         {}},
        {"edtUsuarioExit", {QStringLiteral("SELECT USERNAME FROM ZEBLO_RH.FUNCIONARIO WHERE USERNAME = :1")},
         {{"1", Value("HARNESS")}}},
        {"edtUsuarioExit (employee of the company)",
         {QStringLiteral("SELECT 1 FROM ZEBLO_RH.FUNCIONARIO F WHERE F.USERNAME = :USUARIO AND F.CODIGO_EMPRESA = "
                         ":CODIGO_EMPRESA")},
         {{"USUARIO", Value("HARNESS")}, {"CODIGO_EMPRESA", Value(1)}}},
        {"edtUsuarioExit (exception elsewhere)",
         {QStringLiteral("SELECT UE.CODIGO_EMPRESA FROM ZEBLO_VEN.USUARIO_EXCECAO_HORARIO UE WHERE UE.USUARIO = :USUARIO AND "
                         "UE.ID_USUARIO_EXCECAO_HORARIO <> :ID_USUARIO_EXCECAO_HORARIO")},
         {{"USUARIO", Value("HARNESS")}, {"ID_USUARIO_EXCECAO_HORARIO", Value(2.0)}}, "1"},
        {"Q_ExcecoesUsuarioPedidos apply (delete)",
         {QStringLiteral("DELETE FROM ZEBLO_VEN.USUARIO_EXCECAO_HORARIO WHERE ID_USUARIO_EXCECAO_HORARIO = :P1")},
         {{"P1", Value(1.0)}}},
        {"Q_UsuarioFormaExpedicao",
         {QStringLiteral("SELECT UFE.ID_USUARIO_FORMA_EXPEDICAO , UFE.CODIGO_EMPRESA , UFE.USUARIO FROM "
                         "ZEBLO_VEN.USUARIO_FORMA_EXPEDICAO UFE , ZEBLO_VEN.PARAMETROS P WHERE UFE.CODIGO_EMPRESA = "
                         "P.CODIGO_EMPRESA AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA")},
         {{"CODIGO_EMPRESA", Value(1.0)}}},
        {"Q_UsuarioFormaExpedicaoAfterInsert",
         {QStringLiteral("SELECT ZEBLO_VEN.SQ_USUARIO_FORMA_EXPEDICAO.NEXTVAL SEQUENCIAL FROM DUAL")}, {}, "1"},
        {"btn_adicionarUsuarioExpedicaoClick search",
         {QString::fromUtf8("SELECT F.USERNAME \"Usuário\" FROM ZEBLO_RH.FUNCIONARIO F WHERE TRIM(F.USERNAME) IS NOT NULL   AND "
                            "NOT EXISTS(SELECT 1 FROM ZEBLO_VEN.USUARIO_FORMA_EXPEDICAO UFE WHERE UFE.USUARIO = F.USERNAME AND "
                            "UFE.CODIGO_EMPRESA = 1)   ORDER BY F.USERNAME ")},
         {}},
        {"Q_UsuarioFormaExpedicao apply (insert)",
         {QStringLiteral("INSERT INTO ZEBLO_VEN.USUARIO_FORMA_EXPEDICAO (ID_USUARIO_FORMA_EXPEDICAO, CODIGO_EMPRESA, USUARIO) "
                         "VALUES (:P1, :P2, :P3)")},
         {{"P1", Value(1.0)}, {"P2", Value(1)}, {"P3", Value("HARNESS")}}},
        {"Q_UsuarioFormaExpedicao apply (delete)",
         {QStringLiteral("DELETE FROM ZEBLO_VEN.USUARIO_FORMA_EXPEDICAO WHERE ID_USUARIO_FORMA_EXPEDICAO = :P1")},
         {{"P1", Value(1.0)}}},
        {"B_EspecieCobrancaClick",
         {QString::fromUtf8("SELECT /*PRG#4512*/ ID_ESPECIE_COBRANCA \"Espécie Cobrança\", descricao \"Descrição\" FROM "
                            "ZEBLO_FIN.ESPECIE_COBRANCA ")},
         {}},
        {"edt_EspecieCobrancaExit",
         {QStringLiteral("SELECT DESCRICAO FROM ZEBLO_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :1")}, {{"1", Value(1.0)}}},
        {"b_indice_taxaClick",
         {QString::fromUtf8("SELECT /*PRG#4512*/ codigo_indice \"Código\", descricao \"Descrição\" FROM zeblo_fin.indice ")}, {}},
        {"DBEdit20Exit", {QStringLiteral("SELECT DESCRICAO FROM ZEBLO_FIN.INDICE WHERE CODIGO_INDICE = :1")}, {{"1", Value(1.0)}}},
        {"btnAPIIntegracaoSMSClick / btnAPIIntegracaoLinkCurtoClick",
         {QString::fromUtf8("SELECT I.ID_INTEGRACAO_API \"Código\"       ,I.NOME              \"Descrição\"   FROM "
                            "ZEBLO_MAT.INTEGRACAO_API I   ORDER BY I.NOME ASC ")},
         {}},
        {"edtAPIIntegracaoSMSExit / edtAPIIntegracaoLinkCurtoExit",
         {QStringLiteral("SELECT NOME FROM ZEBLO_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = :1")}, {{"1", Value(1.0)}}},
        {"btnAutoTextoSMSClick (and the e-mail and price-release texts)",
         {QString::fromUtf8("SELECT AT.ID_AUTO_TEXTO \"Código\"        ,AT.NOME \"Nome\"    FROM ZEBLO.AUTO_TEXTO AT    "
                            "WHERE AT.ID_PROCESSO_NOTIFICACAO = 7  ORDER BY AT.NOME ASC ")},
         {}},
        {"edtAutoTextoSMSExit (and the e-mail and price-release texts)",
         {QStringLiteral("SELECT NOME FROM ZEBLO.AUTO_TEXTO WHERE ID_AUTO_TEXTO = :1"),
          QStringLiteral("AND (ID_PROCESSO_NOTIFICACAO = 7)")},
         {{"1", Value(7.0)}}, "Preço liberado"},
    };
    // The list is returned by value and stays valid without the function's locals: the const char*
    // fields point to string literals, which live as long as the program, and the QString and
    // Value members belong to the entries. A const char* taken from a temporary QString would not
    // meet this condition, so origin, expected and pending should remain literals.
    return list;
}

// The schema with a small fixture: company 1 with its parameters row, a category, an entity,
// a layout, an auto text, the configuration row; the user HARNESS and the role password.
void buildDatabase(const QString& path)
{
    // A connection of its own for the preparation, separate from the one that the test examines.
    // It goes out of scope when the function returns, before the test creates its connection to
    // the same file. The steps depend on their order: parameters and dialect, then open, then the
    // schema, then the rows, and the user and grants last. An exception from any of them leaves
    // the function and is caught by the test's ASSERT_NO_THROW.
    data::SqliteConnection c;
    // The caller owns the file and passes its path; the test hands the same path to its own
    // connection later, and that is the whole link between the two. An in-memory database would
    // not do here, since its content would not be visible to a second connection opened by path or
    // through ODBC.
    c.params().setValue(QStringLiteral("Database"), path);
    // Set for this connection and not for the test's, which opens the file after it has been
    // built. The rows of the fixture include accented texts such as 'Preço liberado' and 'Suínos',
    // and entries of the list compare the first of them character by character.
    c.params().setValue(QStringLiteral("OpenMode"), QStringLiteral("CreateUTF8"));
    // Installed before open(), as the test also does with its embedded connection. This is the
    // function of the services namespace with a second argument, whereas the test calls
    // suitedb::installSuiteDialect with the connection alone. The two calls are easily confused
    // when code is moved between the two places.
    services::installSuiteDialect(c, false);
    // Opened without a user name or password: the only account that the test needs is created
    // further down through this very connection, so there is nothing to log in with yet.
    c.open();
    // Has to come before the script, whose INSERTs need the tables, and before the calls that
    // create the user and the grants. The test later sends its texts against what this call
    // creates, so a table or column that a statement names and the schema lacks comes out as a
    // failure of that statement.
    suitedb::createSchema(c);
    // The tables carry their stored names here, schema and table joined by $, while the texts
    // under test write ZEBLO_VEN.PARAMETROS with a dot. The values are tied to expectations in the
    // list: 'Matriz', 'METODO_M', 'Venda', 'Layout', entity code 1001, auto text 7, and the job
    // numbers 1 and 2. Region 1 is needed by the delivery-date entries, and the employee HARNESS
    // by the entries that join users to employees. Rows referred to by others come first, such as
    // process 7 before its auto text.
    c.execScript(QStringLiteral(
        "INSERT INTO ZEBLO$CONFIG_ZEBLO (ID_CONFIG_ZEBLO, PLANO_CONTAS_UNIFICADO, CALCULO_FATURAMENTO) VALUES (1, 1, 'METODO_M');"
        "INSERT INTO ZEBLO_FIS$EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Matriz');"
        "INSERT INTO ZEBLO_VEN$PARAMETROS (CODIGO_EMPRESA, NUMERO_JOB_CANCEL_PEDIDO, NUMERO_JOB_MAIOR_EXPOSICAO) VALUES (1, 1, 2);"
        "INSERT INTO ZEBLO_VEN$CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, OPERACAO, ATIVA) VALUES (1, 'Venda', 'V', 1);"
        "INSERT INTO ZEBLO_VEN$ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, TIPO_ENTIDADE, ATIVA) VALUES (1, 1001, 'Transportes', 'J', 1);"
        "INSERT INTO ZEBLO_VEN$LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO, ATIVO) VALUES (1, 'Layout', 1);"
        "INSERT INTO ZEBLO$PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, DESCRICAO) VALUES (7, 'Liberação de preço');"
        "INSERT INTO ZEBLO$AUTO_TEXTO (ID_AUTO_TEXTO, NOME, ID_PROCESSO_NOTIFICACAO) VALUES (7, 'Preço liberado', 7);"
        "INSERT INTO ZEBLO_FIN$REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, CODIGO_EMPRESA, NOME) VALUES (1, 1, 'Norte');"
        "INSERT INTO ZEBLO_VEN$LINHA (SEQUENCIAL_LINHA, CODIGO_LINHA, DESCRICAO) VALUES (11, 101, 'Suínos');"
        "INSERT INTO ZEBLO_FIN$REPRESENTANTE (CODIGO_REPRESENTANTE, RAZAO_SOCIAL, NOME_FANTASIA, ID_ENTIDADE) VALUES (1, 'Agente', 'Agente', 1);"
        "INSERT INTO ZEBLO_RH$FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, CODIGO_EMPRESA) VALUES (1, 'Harness', 'HARNESS', 1);"));
    // Created in upper case, the form in which Oracle keeps unquoted names, and the same as the
    // USERNAME of the employee in the script. The entries for approval users join the two by
    // equality, so a difference in case would leave those joins empty. RetornaUsuario expects this
    // spelling from "select user", and the search over DBA_USERS expects it too.
    services::createUser(c, QStringLiteral("HARNESS"), kPassword);
    // Gives the role the password that the list's SET ROLE text presents. The two sides use the
    // same constant, so a failure of that first entry points to the handling of the role or of the
    // statement and not to two values that have drifted apart.
    services::setRolePassword(c, QStringLiteral("ZEBLO_USER"), kRolePassword);
    // Company 1 is the single company row of the fixture and the one that the entry for
    // SET_EMPRESA selects for the session. The user must exist before the grant names it, hence
    // the place of this call after createUser.
    services::grantCompany(c, QStringLiteral("HARNESS"), 1);
}

// One test runs the whole list on one connection, because the entries build on each other's rows
// and session state. It prepares the database, picks the transport, logs in as the test user and
// then sends the texts one by one. Most problems are recorded and the loop goes on, so one run can
// report several broken texts. A missing row where a value is expected is different: ASSERT_TRUE
// leaves the test at once and the entries after it are not run.
TEST(StatementsTest, EveryTextRunsOnTheSuiteSchema)
{
    // Declared ahead of the connection so that it is destroyed after it: C++ destroys locals in
    // reverse order, and the connection should be gone before the file's owner is. Keep this order
    // if the set-up is rearranged. Each run gets its own database, on which the expected first
    // values of the sequences depend.
    testing_support::TempFile file;
    // A fatal check, because nothing below makes sense without the database: an exception of any
    // type here fails the test and ends it. The loop further down is more tolerant, catching
    // data::Error for each entry and continuing.
    ASSERT_NO_THROW(buildDatabase(file.path()));
    // The module's embedded transport, or (the second run) ODBC to the same file through SQLite's
    // driver with the stand-in's extension.
    std::unique_ptr<data::Connection> connection;
    // Chooses how the texts travel, not what is sent: the list, the binds and the expected values
    // are the same on both paths. A text that passes on one path and fails on the other therefore
    // points to the transport or to its dialect set-up, and not to the schema.
    if (testing_support::overOdbc()) {
        // Held by a pointer to the base class, so the rest of the test does not know which
        // transport it has. No dialect is installed on this object; on this path that work lies
        // with the driver's extension, and the branch differs from the embedded one in that
        // respect.
        connection = std::make_unique<data::odbc::OdbcConnection>();
        // The parameter has the same name as for the embedded connection but a different content:
        // not the path itself but what odbcDatabase makes of it. Passing file.path() directly here
        // would skip that conversion.
        connection->params().setValue(QStringLiteral("Database"), testing_support::odbcDatabase(file.path()));
    } else {
        // Kept under its own type for now because the dialect is installed on a SqliteConnection;
        // once it has moved into the base pointer, that type is no longer at hand without a cast.
        auto embedded = std::make_unique<data::SqliteConnection>();
        // The file that buildDatabase has just filled. No OpenMode is given this time, since the
        // database exists already. If the path differed, the texts would meet a database without
        // the schema and the fixture.
        embedded->params().setValue(QStringLiteral("Database"), file.path());
        // Done while the connection is still closed, the same order as in buildDatabase. Through
        // this the Oracle texts of the list can run on SQLite: functions such as DECODE, outer
        // joins written with (+), PL/SQL blocks and names with a schema are not something that
        // SQLite accepts by itself.
        suitedb::installSuiteDialect(*embedded);
        // Hands the ownership over; embedded is null from here on and must not be used again. From
        // this point the two branches are alike, and what follows applies to either transport.
        connection = std::move(embedded);
    }
    // A shorthand that does not own anything; connection keeps the object alive until the end of
    // the test. The statements prepared from it are created and released inside the loop, so none
    // of them outlives it.
    data::Connection& c = *connection;
    // Given in lower case on purpose of coverage or not, the effect is that the login has to match
    // the account created as HARNESS, and "select user" has to return the upper-case form that
    // RetornaUsuario expects. Changing the case here would remove that check from the run.
    c.params().setValue(QStringLiteral("User_Name"), QStringLiteral("harness"));
    // The constant that buildDatabase passed to createUser. User name and password are set for
    // both transports, after the branches, so the ODBC path logs in as the same user as the
    // embedded one.
    c.params().setValue(QStringLiteral("Password"), kPassword);
    // Comes after the last parameter and after the dialect, as neither is set again later. It
    // stands outside any try block, so a refused login ends the test through GoogleTest's handling
    // of uncaught exceptions. What the module sends right after connecting, the role, the session
    // settings and the company, is not part of this call; those texts are the first entries of the
    // list.
    c.open();

    // The vector is a temporary, and the range-for keeps it alive for the whole loop, so the
    // reference s stays valid. The entries run strictly in the order of the list, on one session:
    // the company that is set, the rows that are inserted and the sequence numbers that are drawn
    // carry over from one pass to the next.
    for (const Statement& s : statements()) {
        // The line break is needed between entries that bring no space of their own. BuscaCampo,
        // for example, has "... SEQUENCIAL_CATEGORIA_PEDIDO = :1" followed by "AND (ativa = 1)";
        // joined with nothing, the bind would read ":1AND". Line breaks rather than spaces also
        // keep a multi-line text in the shape in which its lines are listed.
        const QString sql = s.lines.join(u'\n');
        // Adds the origin and the start of the text to the failures recorded during this pass,
        // which is how a message can be traced to its entry. It lives until the end of the loop
        // body, so the next pass begins with its own. The text is cut to 200 characters because
        // some are far longer; left() returns a shorter text whole.
        SCOPED_TRACE(std::string(s.origin) + ": " + sql.left(200).toStdString());
        // Tested before anything is prepared, because a text that waits for a missing table could
        // already fail in prepare(). Null, the default, means that the entry is run.
        if (s.pending) {
            // Printed to standard output in the style of GoogleTest's own status tags, so it shows
            // in the log without being recorded as a failure. The reason is written as the entry
            // gives it, which keeps postponed texts visible on each run.
            std::cout << "[ PENDING  ] " << s.origin << ": " << s.pending << '\n';
            // Leaves out the prepare, the binds, the execution and the check of this entry alone.
            // An entry that relies on its effects would have to be postponed as well, since the
            // loop keeps no record of such links.
            continue;
        }
        // Opened anew for each entry, so an error ends the work on one text and not the loop. It
        // covers prepare, bind, execute and the reading of rows, since an error may come from any
        // of them. It is limited to data::Error; an exception of another type leaves the test.
        try {
            // The texts go through the general prepare call and not through execScript, as they
            // carry binds and a block contains semicolons that do not end the statement. The
            // statement object belongs to the try block and is released before the next entry,
            // also when an exception is thrown, so no cursor is left open over rows that a later
            // entry deletes.
            auto statement = c.prepare(sql);
            // Binds by name, so the order of the pairs is free: Q_ParametrosEstacao lists
            // permite_caixaria before permite_carne_com_osso although the text has them the other
            // way round. For an entry without binds the loop does nothing. The names come from the
            // list and not from the text, so the pairs of an entry have to be kept in step with
            // its markers by hand.
            for (const auto& [name, value] : s.binds)
                statement->bind(name, value);
            // Must follow the binds and come before any row is read. For the INSERT, UPDATE and
            // DELETE texts and for the blocks, this is where the effect on the database takes
            // place that later entries count on.
            statement->execute();
            // Tests the pointer and not what it points to: "0" is a real expectation, used for the
            // permission flags among others, and differs from null. With a value, one row is read
            // and compared; without one, the rows are read to the end and may be none.
            if (s.expected) {
                // Moves to the first row, which has to happen before value() can be read. It is a
                // fatal check, so an empty result ends the entire test function and not just this
                // entry; the entries that follow are then not reported at all. Give an expected
                // value only where the fixture or an earlier entry provides a row.
                ASSERT_TRUE(statement->next()) << "no row";
                // Column 0 is the first of the SELECT list, whatever its name; in the queries that
                // begin with an id, the id is what gets checked. Further columns and rows are
                // ignored. Where several rows can come back, the ORDER BY decides which is first:
                // Q_DescricaoAbaDataEntrega sorts by its index, so the "Geral" row with 0 precedes
                // the region's row with 1.
                const Value v = statement->value(0);
                // Brings both kinds of value to text, so one expected string serves whether the
                // column arrives as a number or as text. A number goes through the Oracle format,
                // where 1.0 becomes "1", as the expected values are written. A text is taken as it
                // is: the hour stored as 0.75 of a day is turned by TO_CHAR into "18:00" in the
                // query itself. A mismatch is recorded and the loop goes on, unlike a missing row.
                EXPECT_EQ(v.isNumber() ? data::oracle::numberToText(v.toDouble()) : v.toText(),
                          QString::fromUtf8(s.expected));
            } else {
                // Reads the rows and discards them. SQLite computes a result step by step as it is
                // fetched, so an error in a function or a conversion may show only at a later row;
                // stopping after execute() would miss it. A text that yields no rows ends the loop
                // at the first call.
                while (statement->next()) {
                }
            }
        } catch (const data::Error& e) {
            // Records a failure without leaving the test, so the next entry is tried. The message
            // is the database layer's own, and the trace set above adds the origin and the text.
            // When an entry that inserts rows fails, entries that read them may fail in turn, so
            // the first failure in the output is the one to look into first.
            ADD_FAILURE() << e.message().toStdString();
        }
    }
}

} // namespace
