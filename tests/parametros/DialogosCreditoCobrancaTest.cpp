// The sub-dialogs of "Crédito e Cobrança": the companies taking part in credit and collection
// (a mark of the company written at once) and the two reprocessing runs (their dates checked
// against the database's date, the call and the customer).
#include "TestSession.h"

#include "data/DateTime.h"
#include "data/Errors.h"
#include "data/Field.h"
#include "parametros/ParametrosForms.h"
#include "parametros/TF_ParametrosVenda.h"
#include "parametros/dialogs/TF_ParametrosVendaDetalheParticipaCreditoCobranca.h"
#include "parametros/dialogs/TF_ParametrosVendaDetalheReprocessarMaiorAcumulo.h"
#include "parametros/dialogs/TF_ParametrosVendaDetalheReprocessarMaiorExposicao.h"
#include "parametros/editor/CodeLookup.h"
#include "parametros/editor/TF_ParametrosVendaDetalhe.h"
#include "widgets/Commands.h"
#include "widgets/DBGrid.h"
#include "widgets/Edits.h"
#include "widgets/testing/GTestDoubles.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

using data::Value;
using parametros::editor::CodeLookup;
using parametros_test::s;
using parametros_test::TestSession;
using widgets::MsgType;
using widgets::testing::ScriptedMessages;
using widgets::testing::ScriptedModalRunner;

namespace {

// Drives three dialogs from scripts that run while each is shown modally, then reads the database
// to see what was stored or called. A script is queued with windows.plan before the call that
// shows its window, and an expected message with messages.expect before the step that raises it.
// Customer searches go to a stub that records them and replies from answers. The two run dialogs
// propose dates from the session's clock, so their tests set it before creating the dialog, and
// their calls are checked through the routine log.
class DialogosCreditoCobrancaTest : public ::testing::Test {
protected:
    DialogosCreditoCobrancaTest()
    {
        widgets::testing::reportFailuresToGTest();
        for (int codigo : {1, 2, 3})
            session.addCompany(codigo, s("Empresa %1").arg(codigo));
        // A NULL mark on company 2 covers the unset case; companies 1 and 3 keep a stored 0.
        session.db().exec(s("UPDATE ZEBLO_FIS.EMPRESA SET PARTICIPA_CREDITO_COBRANCA = NULL WHERE CODIGO_EMPRESA = 2"));
        // Company 3 is a branch of company 1.
        session.insert(s("ZEBLO_FIS.FILIAL"), {{s("CODIGO_EMPRESA"), 1}, {s("CODIGO_EMPRESA_FILIAL"), 3}});
        // The two names differ, so a label check can tell which one a dialog shows.
        session.insert(s("ZEBLO_FIN.CLIENTE"),
                       {{s("CODIGO_CLIENTE"), 77}, {s("RAZAO_SOCIAL"), s("Açougue Boi Gordo Ltda")}, {s("NOME_FANTAZIA"), s("Boi Gordo")}});
        // The hook outlives the fixture and the stub captures this, so the destructor must put the
        // earlier function back or a later search would call into a destroyed object.
        anterior = CodeLookup::search();
        CodeLookup::search() = [this](const QString& sql, int result, int column, int op) {
            searches.push_back(std::tuple{sql, result, column, op});
            // Replies are taken from the front, one per search. The empty check is needed because
            // takeFirst requires a non-empty list; with no reply left the search yields a null
            // Value.
            return answers.empty() ? Value() : answers.takeFirst();
        };
    }
    ~DialogosCreditoCobrancaTest() override { CodeLookup::search() = anterior; }

    // The database's clock at a day (10:00 of it).
    void servidorEm(const QDate& dia) { session.dialect().clock = [dia] { return data::dayNumber(dia) + 10.0 / 24; }; }
    // The logged parameters of a routine, one text per call with the arguments joined by "; ".
    // They are sorted as text, not by time: a call for customer 77 is listed after one for
    // customer 0 even if it ran first.
    QStringList execucoes(const char* rotina)
    {
        data::Query q(&session.db());
        q.sql().setText(s("SELECT PARAMETROS FROM ZEBLO.LOG_EXECUCAO_ROTINA WHERE ROTINA = '%1' ORDER BY 1").arg(s(rotina)));
        q.open();
        QStringList result;
        for (q.first(); !q.eof(); q.next())
            result << q.field(0).asString();
        return result;
    }
    // One "code=mark" text per company, where -1 stands for NULL so that it can be told from a
    // stored 0. The order is that of the text, which matches the numeric order for the one-digit
    // codes used here.
    QStringList participantes()
    {
        data::Query q(&session.db());
        q.sql().setText(s("SELECT CODIGO_EMPRESA || '=' || NVL(PARTICIPA_CREDITO_COBRANCA, -1) FROM ZEBLO_FIS.EMPRESA ORDER BY 1"));
        q.open();
        QStringList result;
        for (q.first(); !q.eof(); q.next())
            result << q.field(0).asString();
        return result;
    }

    // Members are destroyed in reverse order, so the session goes last, after the doubles and the
    // recorded searches.
    TestSession session;
    ScriptedMessages messages;
    ScriptedModalRunner windows;
    CodeLookup::SearchFn anterior;
    std::vector<std::tuple<QString, int, int, int>> searches;
    QList<Value> answers;
};

// Opened from "Empresas": the head companies only; a tick writes the company's mark at once
// (none counts as 0), a second one takes it back; a mark the database refuses stays as stored.
TEST_F(DialogosCreditoCobrancaTest, CompaniesTakingPartAreMarkedAtOnce)
{
    session.addParametros(1, {{s("IMPRIME_ETQ_CLIENTE_EXPEDICAO"), s("N")}, {s("PROCESSA_MAIOR_ACUMULO"), 1}});
    TF_ParametrosVenda list;
    list.show();
    // Scripts nest: this one runs while the editor is open and queues the next for the dialog that
    // the "Empresas" button opens. An ASSERT inside a script leaves that script, not the whole
    // test.
    windows.plan([&](QDialog&) {
        auto* editor = qobject_cast<TF_ParametrosVendaDetalhe*>(parametros::F_ParametrosVendaDetalhe.data());
        ASSERT_NE(editor, nullptr);
        auto* empresas = editor->controleChamado<widgets::SpeedButton>(s("btn_Empresas"));
        ASSERT_TRUE(empresas && empresas->isEnabled());
        windows.plan([&](QDialog& d) {
            auto& dialogo = dynamic_cast<TF_ParametrosVendaDetalheParticipaCreditoCobranca&>(d);
            EXPECT_EQ(dialogo.caption(), s("Participa Crédito e Cobrança"));
            data::DataSet& lista = dialogo.Q_EmpresaFilial;
            ASSERT_EQ(lista.recordCount(), 2) << "the branch is not listed";
            widgets::DBGrid* grid = dialogo.gridEmpresaFilial;
            EXPECT_EQ(grid->model()->index(1, 0).data().toString(), s("2"));
            EXPECT_EQ(grid->model()->index(1, 1).data().toString(), s("Empresa 2"));
            // Row 1 is company 2, whose NULL mark has to show as unticked; column 3 holds the
            // tick.
            const QModelIndex incluir2 = grid->model()->index(1, 3);
            EXPECT_EQ(incluir2.data(Qt::CheckStateRole).toInt(), Qt::Unchecked);

            grid->model()->setData(incluir2, Qt::Checked, Qt::CheckStateRole);
            // Nothing is posted by the test between the tick and this read, so the tick itself
            // must have written the 1.
            EXPECT_EQ(participantes(), (QStringList{s("1=0"), s("2=1"), s("3=0")}));
            EXPECT_EQ(incluir2.data(Qt::CheckStateRole).toInt(), Qt::Checked);
            grid->model()->setData(incluir2, Qt::Unchecked, Qt::CheckStateRole);
            // Taking the tick back stores 0 and does not restore the NULL, which would read
            // "2=-1".
            EXPECT_EQ(participantes(), (QStringList{s("1=0"), s("2=0"), s("3=0")}));

            // The trigger aborts updates of company 1's row alone, so the next tick fails in the
            // database and its mark stays 0.
            session.db().execScript(s("CREATE TRIGGER RECUSA_EMPRESA_1 BEFORE UPDATE ON ZEBLO_FIS$EMPRESA WHEN "
                                      "old.CODIGO_EMPRESA = 1 BEGIN SELECT RAISE(ABORT, 'ORA-20999: empresa bloqueada'); END;"));
            const QModelIndex incluir1 = grid->model()->index(0, 3);
            messages.expect(MsgType::Error, {});
            grid->model()->setData(incluir1, Qt::Checked, Qt::CheckStateRole);
            EXPECT_EQ(messages.pending(), 0);
            EXPECT_EQ(incluir1.data(Qt::CheckStateRole).toInt(), Qt::Unchecked) << "the tick shows what is stored";
            // A refused write must also take the dataset out of editing, or the rejected mark
            // would stay pending in the row.
            EXPECT_FALSE(lista.editing());
            EXPECT_EQ(participantes(), (QStringList{s("1=0"), s("2=0"), s("3=0")}));
            dialogo.B_Sair->Click();
        });
        empresas->Click();
        EXPECT_EQ(windows.pending(), 0);
        list.MainTable->cancel();
        editor->B_Sair->Click();
    });
    ASSERT_TRUE(list.MainTable->locate(s("CODIGO_EMPRESA"), {Value(1)}));
    list.btnAltera->Click();
    EXPECT_EQ(windows.pending(), 0);
}

// The first day proposed by the accumulated-debt dialog, by weekday of the server's date.
TEST_F(DialogosCreditoCobrancaTest, TheAccumulatedDebtPeriodIsAPastDayByWeekday)
{
    // 14/12/2026 is a Monday.
    const struct {
        // The proposal is two weekdays back, skipping weekends. Monday 14 passes Friday 11 and
        // gives Thursday 10; Wednesday 16 gives Monday 14; Saturday 19 and Sunday 20 both give
        // Thursday 17.
        int dia;
        int proposto;
    } cases[] = {{14, 10}, {15, 11}, {16, 14}, {17, 15}, {18, 16}, {19, 17}, {20, 17}};
    for (const auto& c : cases) {
        const double hoje = data::dayNumber(QDate(2026, 12, c.dia));
        EXPECT_EQ(TF_ParametrosVendaDetalheReprocessarMaiorAcumulo::primeiroDiaProposto(hoje),
                  data::dayNumber(QDate(2026, 12, c.proposto)))
            << c.dia;
    }
}

// The accumulated-debt run: dates proposed and checked by the database's date, a period that
// ends before it starts refused, the customer (0 for all) and the call with a busy panel.
TEST_F(DialogosCreditoCobrancaTest, AccumulatedDebtRunsForAPastPeriod)
{
    // The database's day is long before the workstation's: its date decides.
    servidorEm(QDate(2020, 1, 13));  // a Monday
    const QString futuro = s("Não é permitido reprocessar datas igual ou superior a data de hoje. Por favor, informe outro "
                             "período e repita a operação!");
    TF_ParametrosVendaDetalheReprocessarMaiorAcumulo dialogo;
    windows.plan([&](QDialog&) {
        // From Monday 13/01 two weekdays back is Thursday 09/01, proposed as both ends of the
        // period.
        EXPECT_EQ(dialogo.edtDataInicial->text(), s("09/01/2020"));
        EXPECT_EQ(dialogo.edtDataFinal->text(), s("09/01/2020"));
        EXPECT_EQ(dialogo.lblClienteMac->text(), s("<Todos>"));

        struct Case {
            const char* inicio;
            const char* fim;
            QString message;
        };
        // Today itself is refused at either end. The second case is also reversed (13/01 to 10/01)
        // yet gets the message about today, so that check comes before the one on the order of the
        // dates. The reversed period in the fourth case lies wholly in the past and so reaches the
        // order check.
        const Case recusas[] = {
            {"09/01/2020", "13/01/2020", futuro},
            {"13/01/2020", "10/01/2020", futuro},
            {"01/06/2019", "01/01/2021", futuro},
            {"10/01/2020", "09/01/2020",
             s("A data final do período não pode ser anterior à data inicial. Por favor, informe outro período e repita a "
               "operação!")},
            {"31/02/2019", "01/03/2019", s("Atenção! Informe uma data válida (dd/mm/aaaa).")},
        };
        for (const Case& c : recusas) {
            SCOPED_TRACE(c.inicio);
            dialogo.edtDataInicial->setText(s(c.inicio));
            dialogo.edtDataFinal->setText(s(c.fim));
            messages.expect(MsgType::Information, c.message);
            EXPECT_THROW(dialogo.B_OKClick(dialogo.B_OK), data::EAbort);
            // A refusal must not leave the busy panel over the dialog.
            EXPECT_TRUE(dialogo.pnlReprocesso->isHidden());
        }
        EXPECT_TRUE(execucoes("ZEBLO_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CALCULA_ACUMULO_CLIENTE").isEmpty());

        // The customer: the search's choice and its trade name; 0 is every customer.
        answers = {Value(77)};
        dialogo.btn_ClienteMac->Click();
        ASSERT_EQ(searches.size(), 1u);
        EXPECT_EQ((std::tuple{std::get<1>(searches[0]), std::get<2>(searches[0]), std::get<3>(searches[0])}),
                  (std::tuple{1, 2, 3}));
        // The label takes NOME_FANTAZIA, not RAZAO_SOCIAL.
        EXPECT_EQ(dialogo.lblClienteMac->text(), s("Boi Gordo"));
        dialogo.edtDataInicial->setText(s("02/01/2020"));
        dialogo.edtDataFinal->setText(s("10/01/2020"));
        messages.expect(MsgType::Information, s("Reprocessamento concluído com sucesso!"));
        dialogo.B_OK->Click();
        EXPECT_TRUE(dialogo.pnlReprocesso->isHidden());

        dialogo.edtClienteMac->setText(s("0"));
        // Setting the text from code moves no focus, so the exit handler is called by hand to
        // refresh the label.
        dialogo.edtClienteMacExit(dialogo.edtClienteMac);
        EXPECT_EQ(dialogo.lblClienteMac->text(), s("<Todos>"));
        messages.expect(MsgType::Information, s("Reprocessamento concluído com sucesso!"));
        dialogo.B_OK->Click();
        dialogo.B_Sair->Click();
    });
    dialogo.ShowModal();
    // Two entries for two accepted runs; both ends of the period are passed as midnight.
    EXPECT_EQ(execucoes("ZEBLO_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CALCULA_ACUMULO_CLIENTE"),
              (QStringList{s("0; 02/01/2020 00:00:00; 10/01/2020 00:00:00"), s("77; 02/01/2020 00:00:00; 10/01/2020 00:00:00")}));
}

// The exposure run takes the database's today as base date and refuses a later one.
TEST_F(DialogosCreditoCobrancaTest, ExposureRunsUpToTheDatabasesToday)
{
    servidorEm(QDate(2020, 1, 13));
    TF_ParametrosVendaDetalheReprocessarMaiorExposicao dialogo;
    windows.plan([&](QDialog&) {
        EXPECT_EQ(dialogo.edtDataBase->text(), s("13/01/2020"));
        dialogo.edtDataBase->setText(s("14/01/2020"));
        // The limit differs from the accumulated-debt run: there today is refused, here 13/01 is
        // accepted and 14/01 is the first day refused.
        messages.expect(MsgType::Information,
                        s("Atenção! Não é permitido reprocessar informando uma Data maior que a data do sistema."));
        EXPECT_THROW(dialogo.B_OKClick(dialogo.B_OK), data::EAbort);
        dialogo.edtDataBase->setText(s("13/01/2020"));

        // A customer mistyped "12a" is refused at the edit: no run for every customer.
        dialogo.edtClienteMac->setFocus();
        // Selecting first makes the typed keys replace the old content, so the message quotes
        // exactly '12a'.
        dialogo.edtClienteMac->selectAll();
        QTest::keyClicks(dialogo.edtClienteMac, s("12a"));
        const QString naoInteiro = s("'12a' não é um valor inteiro válido para o campo 'Cliente'");
        messages.expect(MsgType::Error, naoInteiro);
        dialogo.edtDataBase->setFocus();
        // Pending events are run before checking that the focus went back to the customer edit.
        QApplication::processEvents();
        EXPECT_TRUE(dialogo.edtClienteMac->hasFocus());
        // The edit still holds "12a", so confirming fails on the conversion with a DataSetError,
        // not the EAbort of a refused date.
        EXPECT_THROW(dialogo.B_OKClick(dialogo.B_OK), data::DataSetError);
        EXPECT_TRUE(execucoes("ZEBLO_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CALCULA_MAIOR_EXPOSICAO").isEmpty());
        EXPECT_EQ(dialogo.lblClienteMac->text(), s("<Todos>"));
        dialogo.edtClienteMac->setText(s("0"));
        messages.expect(MsgType::Information, s("Reprocessamento concluído com sucesso!"));
        dialogo.B_OK->Click();
    });
    dialogo.ShowModal();
    // A single entry shows that neither the later date nor the mistyped customer started a run.
    // The clock stands at 10:00, but the base date is passed as midnight.
    EXPECT_EQ(execucoes("ZEBLO_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CALCULA_MAIOR_EXPOSICAO"),
              QStringList{s("0; 13/01/2020 00:00:00")});
}

} // namespace
