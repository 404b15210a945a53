// The database jobs that storing a parameters row keeps in step with the row, on the stand-in
// job queue DBA_JOBS.
#include "GravacaoFixture.h"

#include "module/Helpers.h"
#include "parametros/JobsParametros.h"

#include <cmath>
#include <sqlite3.h>

using data::Value;
using widgets::MsgType;

namespace parametros_test {
namespace {

// Saves parameters rows through the list's table, then reads DBA_JOBS and the stored rows to check
// how jobs are created, shared, moved and dropped. The tests take one path: altera or insere opens
// a row, define types values into it, grava stores it, and armazenado reads back what the database
// holds. A message box has to be expected before the grava that raises it. Job hours are fractions
// of a day, so 06:00 is 6/24 = 0.25. The last test needs no database and checks the schedule
// arithmetic by itself.
const double k06h = 0.25;
const double k07h = 7.0 / 24;

// Adds to the saving fixture what these tests share: typing the cancellation switch, reading a
// job, marking a job and recording the SQL a save runs.
class JobsTest : public GravacaoTest {
protected:
    // The company's row switching order cancellation on (or off) with the hour typed.
    void cancelamento(int on, const char* hora)
    {
        // A null hora becomes a null Value, which empties the hour column instead of typing a text
        // into it.
        define({{s("CANCELAR_AUT_PEDIDOS"), on}, {s("DESC_HR_EXECUCAO_CANCEL_PED"), hora ? Value(s(hora)) : Value()}});
    }
    // Counts the whole queue, whichever process or company a job belongs to, so a stray job shows
    // up too.
    std::int64_t jobs() { return session.value(s("SELECT COUNT(*) FROM DBA_JOBS")).toInt(); }
    Value job(std::int64_t numero, const char* coluna)
    {
        // The column name is spliced into the text because a bind parameter cannot stand for an
        // identifier; the job number is bound.
        return session.value(s("SELECT %1 FROM DBA_JOBS WHERE JOB = :J").arg(s(coluna)), {{s("J"), numero}});
    }
    // Marks a job so that a test can tell whether a save dropped and created it again.
    void marca(std::int64_t numero) { session.db().exec(s("UPDATE DBA_JOBS SET FAILURES = 7 WHERE JOB = :J"), {{s("J"), numero}}); }
    // The 7 lives in the job's own row, so it survives as long as that row is left alone and is
    // lost when the job is created again.
    bool marcado(std::int64_t numero) { return job(numero, "FAILURES") == Value(7); }
    // The texts of the statements SQLite runs while watching.
    QStringList enviados;
    // The trace callback holds a pointer to enviados, which is destroyed before the base fixture's
    // session. Tracing has to end here, or a statement run during the session's teardown would
    // write into a dead list.
    ~JobsTest() override
    {
        // SQLite must not be given a null connection, so a database that is already closed is left
        // alone. An event mask of 0 with a null callback switches tracing off.
        if (session.db().handle())
            sqlite3_trace_v2(session.db().handle(), 0, nullptr, nullptr);
    }
    void observaComandos()
    {
        // SQLITE_TRACE_STMT reports a statement as it starts running. SQLite takes a plain C
        // callback, so the lambda captures nothing and gets the list through the context argument.
        sqlite3_trace_v2(session.db().handle(), SQLITE_TRACE_STMT,
                         [](unsigned, void* lista, void* stmt, void*) {
                             // sqlite3_sql gives the text as prepared, with parameter names
                             // instead of bound values, so filters can look for fixed fragments
                             // such as max(JOB).
                             static_cast<QStringList*>(lista)->append(
                                 QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(stmt))));
                             return 0;
                         },
                         &enviados);
    }
    // The floor drops the time of day, 1 moves to tomorrow and hora adds the hour: on day 46000.8
    // with 0.25 the result is 46001.25.
    double amanhaAs(double hora) { return std::floor(module::DataHoraServidor()) + 1 + hora; }

    // Company 1 saved with order cancellation on at 06:00: job 1.
    void primeiraEmpresaCancelaAs6h()
    {
        // ASSERT leaves only this helper when it fails, not the test that called it, so the
        // caller's later checks still run and may fail as well.
        altera(1);
        cancelamento(1, "06:00");
        ASSERT_TRUE(grava());
        ASSERT_EQ(armazenado(1, "NUMERO_JOB_CANCEL_PEDIDO"), Value(1));
    }
};

TEST_F(JobsTest, TheFirstCompanySwitchingAProcessOnCreatesItsJobForTomorrowAtTheHour)
{
    // Recording starts before the first save so that the search for a new job number is caught.
    observaComandos();
    primeiraEmpresaCancelaAs6h();
    // A new job's number is the highest one plus one.
    EXPECT_FALSE(enviados.filter(s("max(JOB)"), Qt::CaseInsensitive).isEmpty());
    // Forgets the first save's statements; the check for max(JOB) further down must see only what
    // came after it.
    enviados.clear();
    EXPECT_EQ(jobs(), 1);
    EXPECT_EQ(armazenado(1, "HR_EXECUCAO_JOB_CANCEL_PEDIDO"), Value(k06h));
    EXPECT_DOUBLE_EQ(job(1, "NEXT_DATE").toDouble(), amanhaAs(k06h));
    // The text is compared whole, including the two spaces after the last plus sign.
    EXPECT_EQ(job(1, "INTERVAL"), Value(s("trunc(SYSDATE) + 1 +  0.25")));
    EXPECT_EQ(job(1, "WHAT"), Value(parametros::BlocoJobCancelamento()));

    // Saved again unchanged: nothing is dropped, created or copied, and no new job number is
    // looked for.
    marca(1);
    altera(1);
    ASSERT_TRUE(grava());
    EXPECT_TRUE(marcado(1));
    EXPECT_EQ(jobs(), 1);
    EXPECT_TRUE(enviados.filter(s("max(JOB)"), Qt::CaseInsensitive).isEmpty()) << enviados.join(u'\n').toStdString();
    // Shows that the recorder was still working; with an empty list the check above would pass
    // without proving anything.
    EXPECT_FALSE(enviados.isEmpty());
}

TEST_F(JobsTest, ASecondCompanyAtAnotherHourMovesTheJobForEveryoneWhenConfirmed)
{
    primeiraEmpresaCancelaAs6h();
    session.addParametros(2, linhaValida());
    // The hour quoted is the one the job already has, 06:00, not the 07:00 being typed.
    const QString pergunta = s("Atenção! Já existe um outro JOB cadastrado no horário: 06:00  , desejá realmente alterar o horário do JOB?");

    // No: nothing changes.
    altera(2);
    cancelamento(1, "07:00");
    mensagens.expect(MsgType::Confirmation, pergunta, widgets::mrNo);
    EXPECT_FALSE(grava());
    // Answering No leaves the row open with its typed values, so the edit is cancelled before the
    // second attempt.
    EXPECT_EQ(lista.MainTable->state(), data::DataSetState::Edit);
    EXPECT_EQ(armazenado(1, "HR_EXECUCAO_JOB_CANCEL_PEDIDO"), Value(k06h));
    EXPECT_DOUBLE_EQ(job(1, "NEXT_DATE").toDouble(), amanhaAs(k06h));
    EXPECT_EQ(mensagens.shown().back().buttons, widgets::mbYesNo);

    // Yes: the other row takes the hour and the number found; the job moves to 07:00.
    lista.MainTable->cancel();
    altera(2);
    cancelamento(1, "07:00");
    mensagens.expect(MsgType::Confirmation, pergunta, widgets::mrYes);
    ASSERT_TRUE(grava());
    // 7/24 has no exact binary form, so the hour is compared within a tolerance, while 0.25 can be
    // compared exactly.
    EXPECT_NEAR(armazenado(1, "HR_EXECUCAO_JOB_CANCEL_PEDIDO").toDouble(), k07h, 1e-9);
    EXPECT_EQ(armazenado(1, "NUMERO_JOB_CANCEL_PEDIDO"), Value(1));
    ASSERT_EQ(jobs(), 1);
    // Moving a job drops it and creates it again, so its number is read from the saved row and not
    // assumed.
    const std::int64_t numero = armazenado(2, "NUMERO_JOB_CANCEL_PEDIDO").toInt();
    EXPECT_DOUBLE_EQ(job(numero, "NEXT_DATE").toDouble(), amanhaAs(k07h));
    // Only the leading digits of 0.291666... are compared, which leaves the rounding of the last
    // ones open.
    EXPECT_TRUE(job(numero, "INTERVAL").toText().startsWith(s("trunc(SYSDATE) + 1 +  0.29166")));
}

TEST_F(JobsTest, ASecondCompanyAtTheJobsHourJoinsItAndIsMovedOnlyWhenItsStoredHourDiffers)
{
    primeiraEmpresaCancelaAs6h();
    // Company 2 already stores the job's hour but has no job number yet. The write-off type and
    // the instruction are filled because a save without them is refused.
    session.addParametros(2, {{s("CODIGO_BAIXA_CANCELAMENTO_NOTA"), 1}, {s("CODIGO_INSTRUCAO_CANCELAMENTO"), s("01")},
                              {s("HR_EXECUCAO_JOB_CANCEL_PEDIDO"), k06h}});
    // Company 3 differs in its stored hour alone: 0.5 is 12:00.
    session.addParametros(3, {{s("CODIGO_BAIXA_CANCELAMENTO_NOTA"), 1}, {s("CODIGO_INSTRUCAO_CANCELAMENTO"), s("01")},
                              {s("HR_EXECUCAO_JOB_CANCEL_PEDIDO"), 0.5}});
    marca(1);

    altera(2);
    cancelamento(1, "06:00");
    ASSERT_TRUE(grava());  // no question
    EXPECT_EQ(armazenado(2, "NUMERO_JOB_CANCEL_PEDIDO"), Value(1));
    EXPECT_TRUE(marcado(1));

    // Its stored hour was 12:00: the job is moved although it keeps 06:00.
    altera(3);
    cancelamento(1, "06:00");
    ASSERT_TRUE(grava());
    EXPECT_EQ(jobs(), 1);
    const std::int64_t numero = armazenado(3, "NUMERO_JOB_CANCEL_PEDIDO").toInt();
    // The mark is gone, so the job was created again even though its hour is the same as before.
    EXPECT_FALSE(marcado(numero));
    EXPECT_DOUBLE_EQ(job(numero, "NEXT_DATE").toDouble(), amanhaAs(k06h));
}

TEST_F(JobsTest, ANewCompanyAtAnotherHourCopiesTheHourButDoesNotMoveTheJob)
{
    primeiraEmpresaCancelaAs6h();
    marca(1);
    insere(2);
    cancelamento(1, "07:00");
    // Only the kind of message and the answer matter here; the wording of the question is checked
    // in the test with two existing companies.
    mensagens.expect(MsgType::Confirmation, {}, widgets::mrYes);
    ASSERT_TRUE(grava());
    EXPECT_NEAR(armazenado(1, "HR_EXECUCAO_JOB_CANCEL_PEDIDO").toDouble(), k07h, 1e-9);
    EXPECT_EQ(armazenado(1, "NUMERO_JOB_CANCEL_PEDIDO"), Value(1));
    EXPECT_EQ(armazenado(2, "NUMERO_JOB_CANCEL_PEDIDO"), Value(1));
    // The mark and the 06:00 date show that the confirmed 07:00 reached the rows but not the job.
    // An edited row behaves differently: there the job moves.
    EXPECT_TRUE(marcado(1));
    EXPECT_DOUBLE_EQ(job(1, "NEXT_DATE").toDouble(), amanhaAs(k06h));
}

TEST_F(JobsTest, SwitchingOffDropsTheJobOnlyForTheLastCompany)
{
    primeiraEmpresaCancelaAs6h();
    // Company 2 is stored as already sharing job 1, with the same switch, hour and number, so two
    // rows depend on it.
    session.addParametros(2, {{s("CODIGO_BAIXA_CANCELAMENTO_NOTA"), 1}, {s("CODIGO_INSTRUCAO_CANCELAMENTO"), s("01")},
                              {s("CANCELAR_AUT_PEDIDOS"), 1}, {s("HR_EXECUCAO_JOB_CANCEL_PEDIDO"), k06h},
                              {s("NUMERO_JOB_CANCEL_PEDIDO"), 1}});
    altera(2);
    cancelamento(0, "06:00");
    ASSERT_TRUE(grava());
    EXPECT_EQ(armazenado(2, "NUMERO_JOB_CANCEL_PEDIDO"), Value());
    // Company 1 still uses the job, so switching company 2 off clears that row's number and
    // nothing else.
    EXPECT_EQ(jobs(), 1);

    altera(1);
    cancelamento(0, "06:00");
    ASSERT_TRUE(grava());
    EXPECT_EQ(armazenado(1, "NUMERO_JOB_CANCEL_PEDIDO"), Value());
    EXPECT_EQ(jobs(), 0);
}

TEST_F(JobsTest, JobsGoWithTheRowWhenALaterCheckRefusesTheSave)
{
    altera(1);
    cancelamento(1, "06:00");
    // Typed into the same open row. The flex account is switched on without its start date, which
    // is checked after the jobs are handled.
    define({{s("CONTA_CORRENTE_FLEX_UTILIZA"), 1}});  // refused after the jobs
    mensagens.expect(MsgType::Warning, s("Atenção! É necessário informar a Data Início da Conta Corrente Flex. Por favor verifique"));
    EXPECT_FALSE(grava());
    EXPECT_EQ(jobs(), 0) << "nothing of a refused save is stored";
    EXPECT_EQ(armazenado(1, "NUMERO_JOB_CANCEL_PEDIDO"), Value());

    // Saved once the refusal is mended: the job is made then, with the row.
    define({{s("CONTA_CORRENTE_FLEX_UTILIZA"), 0}});
    // The refused row is still being edited, so it is saved without opening it again. The number
    // is 1 once more because the refused attempt left no job in the queue.
    ASSERT_TRUE(grava());
    EXPECT_EQ(jobs(), 1);
    EXPECT_EQ(armazenado(1, "NUMERO_JOB_CANCEL_PEDIDO"), Value(1));
}

TEST_F(JobsTest, EveryProcessGetsItsBlockAndSchedule)
{
    session.insert(s("ZEBLO.AUTO_TEXTO"), {{s("ID_AUTO_TEXTO"), 70}, {s("NOME"), s("Lembrete")}});
    altera(1);
    // Switches on six processes at six different hours, with the extra values some of them
    // require: the auto text for the reminder and the two day counts for inactivity.
    define({{s("NOTIFICAR_TITULO_VENCENDO"), 1}, {s("ID_AUTO_TEXTO"), 70}, {s("DESC_HORA_NOTIF_LEMBRETE_TIT"), s("05:00")},
            {s("ATIVA_POLITICA_PONTUALIDADE"), 1}, {s("DESC_HR_EXECUCAO_PONTUALIDADE"), s("01:00")},
            {s("PROCESSA_BLOQUEIO_INATIVIDADE"), 1}, {s("QUANTIDADE_DIAS_DESBLOQUEADO"), 30},
            {s("ULTIMA_COMPRA_REALIZADA"), 60}, {s("DESC_HR_EXECUCAO_INATIVIDADE"), s("02:00")},
            {s("PROCESSA_BLOQUEIO_AUTOMATICO"), 1}, {s("DESC_HR_EXECUCAO_INADIMPLE"), s("03:00")},
            {s("PROCESSA_MAIOR_ACUMULO"), 1}, {s("DESC_HR_EXECUCAO_MAC"), s("04:00")},
            {s("PROCESSA_MAIOR_EXPOSICAO"), 1}, {s("DESC_HR_EXECUCAO_MEC"), s("04:30")}});
    ASSERT_TRUE(grava());

    // The block that four of the processes share, with %1 standing for the call. Spacing counts,
    // because WHAT is compared as a whole text.
    const QString frame = s(" begin      zeblo.pkg_zeblo.Set_Empresa(1 ) ;  %1    COMMIT;        end;             ");
    const struct {
        const char* coluna;  // null: the reminder's fixed number
        double hora;
        QString bloco;
    } esperados[] = {
        {nullptr, 5.0 / 24, parametros::BlocoJobLembrete()},
        {"NUMERO_JOB_PONTUALIDADE", 1.0 / 24,
         frame.arg(s("    zeblo_fin.pkg_historico_pontual_cliente.gerar_pontualidade_cliente; "))},
        {"NUMERO_JOB_INATIVIDADE", 2.0 / 24, frame.arg(s("    zeblo_fin.pkg_cliente.bloqueio_inatividade; "))},
        {"NUMERO_JOB_INADIMPLENCIA", 3.0 / 24, frame.arg(s("ZEBLO_FIN.PKG_CLIENTE.BLOQUEIO_INADIMPLENCIA;"))},
        {"NUMERO_JOB_MAIOR_ACUMULO", 4.0 / 24,
         frame.arg(s("    ZEBLO_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CALCULA_ACUMULO_CLIENTE(0, SYSDATE-1, SYSDATE-1); "))},
        {"NUMERO_JOB_MAIOR_EXPOSICAO", 4.5 / 24, parametros::BlocoJobMaiorExposicao()},
    };
    EXPECT_EQ(jobs(), 6);
    for (const auto& e : esperados) {
        // The reminder has no number column in the row, so its job is looked up by 200001.
        const std::int64_t numero = e.coluna ? armazenado(1, e.coluna).toInt() : 200001;
        SCOPED_TRACE(e.coluna ? e.coluna : "lembrete");
        EXPECT_EQ(job(numero, "WHAT"), Value(e.bloco));
        EXPECT_NEAR(job(numero, "NEXT_DATE").toDouble(), amanhaAs(e.hora), 1e-9);
        EXPECT_EQ(job(numero, "INTERVAL"), Value(parametros::IntervaloJob(e.hora)));
    }
    // The job numbers follow the queue's largest: after the reminder's 200001.
    EXPECT_EQ(armazenado(1, "NUMERO_JOB_PONTUALIDADE"), Value(200002));
    // The routine was not typed; the save filled in this name, the one called in the job's block
    // above.
    EXPECT_EQ(armazenado(1, "ROTINA_BLOQUEIO_INADIMPLENCIA"), Value(s("ZEBLO_FIN.PKG_CLIENTE.BLOQUEIO_INADIMPLENCIA")));
}

TEST_F(JobsTest, TheReminderJobKeepsItsNumberAndGoesWithTheLastCompany)
{
    session.insert(s("ZEBLO.AUTO_TEXTO"), {{s("ID_AUTO_TEXTO"), 70}, {s("NOME"), s("Lembrete")}});
    const auto lembrete = [&](int on, const char* hora) {
        define({{s("NOTIFICAR_TITULO_VENCENDO"), on}, {s("ID_AUTO_TEXTO"), 70}, {s("DESC_HORA_NOTIF_LEMBRETE_TIT"), s(hora)}});
    };
    altera(1);
    lembrete(1, "06:00");
    ASSERT_TRUE(grava());
    EXPECT_DOUBLE_EQ(job(200001, "NEXT_DATE").toDouble(), amanhaAs(k06h));

    // Another company at another hour: no question; the first row takes the hour and the job moves.
    session.addParametros(2, linhaValida());
    altera(2);
    lembrete(1, "07:00");
    ASSERT_TRUE(grava());
    // Company 2's 07:00 is copied into company 1's row without asking, unlike the cancellation
    // job, which asks first.
    EXPECT_NEAR(armazenado(1, "HORA_NOTIFICACAO_LEMBRETE_TIT").toDouble(), k07h, 1e-9);
    EXPECT_EQ(jobs(), 1);
    EXPECT_DOUBLE_EQ(job(200001, "NEXT_DATE").toDouble(), amanhaAs(k07h));

    altera(2);
    lembrete(0, "07:00");
    ASSERT_TRUE(grava());
    // Company 1 still has the reminder on, so the job stays until that row is switched off too.
    EXPECT_EQ(jobs(), 1);
    altera(1);
    lembrete(0, "07:00");
    ASSERT_TRUE(grava());
    EXPECT_EQ(jobs(), 0);
}

TEST_F(JobsTest, AnEmptyInactivityHourMeansMidnightWithoutAWarning)
{
    altera(1);
    // Both the stored hour and its typed form are emptied. For the punctuality and default
    // processes a missing hour refuses the save; here it counts as 0.
    define({{s("PROCESSA_BLOQUEIO_INATIVIDADE"), 1}, {s("QUANTIDADE_DIAS_DESBLOQUEADO"), 30}, {s("ULTIMA_COMPRA_REALIZADA"), 60},
            {s("HORA_BLOQUEIO_INATIVIDADE"), Value()}, {s("DESC_HR_EXECUCAO_INATIVIDADE"), Value()}});
    ASSERT_TRUE(grava());
    EXPECT_EQ(armazenado(1, "HORA_BLOQUEIO_INATIVIDADE"), Value(0));
    const std::int64_t numero = armazenado(1, "NUMERO_JOB_INATIVIDADE").toInt();
    EXPECT_EQ(job(numero, "INTERVAL"), Value(s("trunc(SYSDATE) + 1 +  0")));
    EXPECT_DOUBLE_EQ(job(numero, "NEXT_DATE").toDouble(), amanhaAs(0));
}

TEST_F(JobsTest, MovingOneProcessNeverDropsAnothersJob)
{
    altera(1);
    define({{s("ATIVA_POLITICA_PONTUALIDADE"), 1}, {s("DESC_HR_EXECUCAO_PONTUALIDADE"), s("06:00")}});
    ASSERT_TRUE(grava());
    const std::int64_t pontualidade = armazenado(1, "NUMERO_JOB_PONTUALIDADE").toInt();
    // The punctuality job is marked before a second process is scheduled at another hour, so
    // replacing it by mistake would show.
    marca(pontualidade);

    altera(1);
    define({{s("PROCESSA_BLOQUEIO_INATIVIDADE"), 1}, {s("QUANTIDADE_DIAS_DESBLOQUEADO"), 30}, {s("ULTIMA_COMPRA_REALIZADA"), 60},
            {s("DESC_HR_EXECUCAO_INATIVIDADE"), s("07:00")}});
    ASSERT_TRUE(grava());
    EXPECT_TRUE(marcado(pontualidade));
    EXPECT_EQ(jobs(), 2);
}

TEST_F(JobsTest, TheLargestExposureJobIsMadeAgainOnEverySaveWithItsNumber)
{
    altera(1);
    define({{s("PROCESSA_MAIOR_EXPOSICAO"), 1}, {s("DESC_HR_EXECUCAO_MEC"), s("05:00")}});
    ASSERT_TRUE(grava());
    const Value numero = armazenado(1, "NUMERO_JOB_MAIOR_EXPOSICAO");
    ASSERT_EQ(numero, Value(1));
    marca(1);

    // Nothing is typed, yet the job is created again; the cancellation job keeps its mark in the
    // same situation.
    altera(1);
    ASSERT_TRUE(grava());
    EXPECT_EQ(armazenado(1, "NUMERO_JOB_MAIOR_EXPOSICAO"), numero);
    EXPECT_FALSE(marcado(1));
    EXPECT_EQ(jobs(), 1);
    // The date shown to the user may be rounded, so one second, 1/86400 of a day, is allowed.
    EXPECT_NEAR(campo("DESC_PROXIMA_EXEC_MEC").asDateTime(), amanhaAs(5.0 / 24), 1.0 / 86400);

    altera(1);
    define({{s("PROCESSA_MAIOR_EXPOSICAO"), 0}});
    ASSERT_TRUE(grava());
    EXPECT_EQ(jobs(), 0);
    EXPECT_EQ(armazenado(1, "NUMERO_JOB_MAIOR_EXPOSICAO"), Value());
    EXPECT_EQ(armazenado(1, "HR_EXECUCAO_MAIOR_EXPOSICAO"), Value());
}

TEST(JobScheduleTest, TheIntervalCarriesTheHourWithAPoint)
{
    EXPECT_EQ(parametros::IntervaloJob(0.25), s("trunc(SYSDATE) + 1 +  0.25"));
    // 08:30 is 8.5/24; the text keeps 15 significant digits, so ...6666667 is rounded to
    // ...666667.
    EXPECT_EQ(parametros::IntervaloJob(0.3541666666666667), s("trunc(SYSDATE) + 1 +  0.354166666666667"));
    EXPECT_DOUBLE_EQ(parametros::ProximaExecucaoJob(46000.8, 0.25), 46001.25);
}

} // namespace
} // namespace parametros_test
