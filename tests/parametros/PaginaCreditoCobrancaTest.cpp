// The editor's "Crédito e Cobrança" tab: its switches and the controls they govern, the
// blocking routine, the execution hours and the jobs they make through the save, and the four
// child lists that store each change at once (credit permissions, approval levels and their
// users, collection follow-up users), with "Copiar Regras".
#include "TestSession.h"

#include "data/Errors.h"
#include "data/Field.h"
#include "parametros/ParametrosForms.h"
#include "parametros/TF_ParametrosVenda.h"
#include "parametros/editor/CodeLookup.h"
#include "parametros/editor/PaginaCreditoCobranca.h"
#include "parametros/editor/TF_ParametrosVendaDetalhe.h"
#include "suitedb/services/SuiteServices.h"
#include "widgets/Choices.h"
#include "widgets/Commands.h"
#include "widgets/ControlFactory.h"
#include "widgets/DBGrid.h"
#include "widgets/Edits.h"
#include "widgets/FieldText.h"
#include "widgets/TypedValues.h"
#include "widgets/Pages.h"
#include "widgets/testing/GTestDoubles.h"

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QDialog>
#include <QHeaderView>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

using data::Value;
using parametros::editor::CodeLookup;
using parametros::editor::PaginaCreditoCobranca;
using parametros_test::s;
using parametros_test::TestSession;
using widgets::MsgType;
using widgets::testing::ScriptedMessages;
using widgets::testing::ScriptedModalRunner;

namespace {

// Drives the credit and collection tab through the real list and editor forms against a test
// database. The fixture seeds company 1 with the tab's switches off and company 2 with most of
// them on, and swaps the shared user search for a stub that records each call and returns queued
// answers. A test hands a script to abre, which runs it while the modal editor is up: it checks
// controls and data sets there, and checks by SQL what was stored. Expected messages are queued
// before the action that raises them.
class PaginaCreditoCobrancaTest : public ::testing::Test {
protected:
    PaginaCreditoCobrancaTest()
    {
        widgets::testing::reportFailuresToGTest();
        for (int codigo : {1, 2})
            session.addCompany(codigo, s("Empresa %1").arg(codigo));
        // Company 1 gets just the two columns that armazenavel adds, so the tab's switches start
        // unticked and its hours and routine start null. Tests that click a box once rely on that
        // click turning it on.
        session.addParametros(1, armazenavel({}));
        // Company 2 has every switch of the tab on.
        session.addParametros(2, armazenavel({{s("ATIVA_POLITICA_PONTUALIDADE"), 1},
                                              {s("PROCESSA_BLOQUEIO_AUTOMATICO"), 1},
                                              {s("ALTERAR_SITUACAO_BLOQUEIO_AUT"), 1},
                                              {s("PROCESSA_BLOQUEIO_INATIVIDADE"), 1},
                                              {s("PROCESSA_AUTO_DESBLOQUEIO"), 1},
                                              {s("DESBLOQUEIO_REDE"), 1},
                                              {s("ROTINA_BLOQUEIO_INADIMPLENCIA"), s("ZEBLO_FIN.PKG_CLIENTE.BLOQUEIO_INADIMPLENCIA")},
                                              {s("HR_EXECUCAO_JOB_PONTUALIDADE"), 0.25},
                                              {s("HORA_BLOQUEIO_INADIMPLENCIA"), 0.25},
                                              {s("HORA_BLOQUEIO_INATIVIDADE"), 0.25},
                                              {s("ULTIMA_COMPRA_REALIZADA"), 6},
                                              {s("QUANTIDADE_DIAS_DESBLOQUEADO"), 30},
                                              {s("ATIVAR_CONTROLE_ANALI_CREDITO"), 1},
                                              {s("BO_PERMITE_OUTROS_EXCLUIR"), 1}}));
        for (const char* usuario : {"ANA", "BRUNO", "CARLA", "DIEGO"})
            suitedb::services::createUser(session.db(), s(usuario), s("x"));
        // The counter gives ANA, BRUNO, CARLA and EVA the employee codes 1 to 4. Only ANA, BRUNO
        // and CARLA are both employees and database users, which is why searches that need both
        // return names from those three alone.
        int funcionario = 0;
        // DIEGO is a database user but no employee; EVA is an employee without a database user.
        for (const char* usuario : {"ANA", "BRUNO", "CARLA", "EVA"})
            session.insert(s("ZEBLO_RH.FUNCIONARIO"), {{s("CODIGO_FUNCIONARIO"), ++funcionario},
                                                       {s("NOME"), s("Funcionário %1").arg(usuario)},
                                                       {s("USERNAME"), s(usuario)}});

        // The search hook is shared by the whole program, so the one installed before is kept here
        // and put back by the destructor. The stub captures this fixture by pointer and must not
        // stay installed once the fixture is gone.
        anterior = CodeLookup::search();
        // The call is recorded before an answer is taken, so a test can inspect the SQL even when
        // nothing was chosen. Answers are used from the front. An empty queue yields a null Value,
        // which the page treats like a search that was given up.
        CodeLookup::search() = [this](const QString& sql, int result, int column, int op) {
            searches.push_back({sql, result, column, op});
            return answers.empty() ? Value() : answers.takeFirst();
        };
    }
    ~PaginaCreditoCobrancaTest() override { CodeLookup::search() = anterior; }

    // A row that the save's checks of the other pages let through.
    static parametros_test::Columns armazenavel(parametros_test::Columns columns)
    {
        // The columns come in by value, so the caller's list is not changed. These two are
        // appended after whatever the caller gave; a caller should not pass them as well, or the
        // same column would appear twice in the row.
        columns.emplace_back(s("IMPRIME_ETQ_CLIENTE_EXPEDICAO"), Value(s("N")));
        columns.emplace_back(s("TABELA_PRECO_DESCENTRALIZADA"), Value(1));
        return columns;
    }

    // One recorded call of the search hook. The sql member can be run again through coluna to see
    // which users the search would offer at that later moment.
    struct Search {
        QString sql;
        int result, column, op;
    };

    // Opens the list, goes to the company and clicks the button that brings up the editor; code 0
    // clicks the button for a new row instead of locating one. The script gets both forms, because
    // the row being edited belongs to the list's MainTable while the controls belong to the
    // editor.
    void abre(int codigo, const std::function<void(TF_ParametrosVendaDetalhe&, TF_ParametrosVenda&)>& script)
    {
        TF_ParametrosVenda list;
        list.show();
        // The script is planned before the click, since the click opens the modal editor and the
        // runner has to know by then what to run inside it.
        windows.plan([&](QDialog&) {
            auto* editor = qobject_cast<TF_ParametrosVendaDetalhe*>(parametros::F_ParametrosVendaDetalhe.data());
            // A failed ASSERT leaves only this lambda, so the script is skipped but abre goes on
            // to its last check. In the same way an ASSERT inside the script returns from the
            // script alone, and the clean-up below still runs.
            ASSERT_NE(editor, nullptr);
            script(*editor, list);
            // Clean-up for scripts that leave the editor open with a changed row: the row is
            // cancelled first, so that closing has no changes to ask about. Main-row changes not
            // stored by then are therefore dropped, and whatever a test finds in the database
            // afterwards was written earlier. Scripts that saved or closed the editor themselves
            // skip this.
            if (editor->isVisible() && list.MainTable->editing()) {
                list.MainTable->cancel();
                editor->B_Sair->Click();
            }
        });
        if (codigo == 0) {
            list.btnNovo->Click();
        } else {
            ASSERT_TRUE(list.MainTable->locate(s("CODIGO_EMPRESA"), {Value(codigo)}));
            list.btnAltera->Click();
        }
        // A plan still pending means that the editor never opened and the script never ran.
        // Without this check such a test would pass without having tested anything.
        EXPECT_EQ(windows.pending(), 0);
    }

    // A missing control is reported by name, but the null pointer is still returned: ASSERT cannot
    // be used in a function that returns a value. Callers that use the result at once will crash
    // after the report, so the reported name is the thing to look at.
    template <class T = QWidget>
    static T* find(TF_ParametrosVendaDetalhe& editor, const char* name)
    {
        T* w = editor.controleChamado<T>(s(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Goes from the designed name of a data source to the data set bound to it. Both must exist,
    // as the pointers are dereferenced without a check. Tests with a local variable called lista
    // must write the class name in front to reach this helper.
    static data::DataSet& lista(TF_ParametrosVendaDetalhe& editor, const char* source)
    {
        return *find<data::DataSource>(editor, source)->dataSet();
    }
    // Shows the sheet through the editor's own page switching, so that whatever the page does on
    // being entered happens too. The approval levels depend on this: their data set stays closed
    // until their sub-page is shown.
    static void seleciona(TF_ParametrosVendaDetalhe& editor, const char* pagina)
    {
        widgets::TabSheet* sheet = editor.page(s(pagina));
        editor.mostraPaginasDe(sheet);
    }
    // Types into a data-bound edit and leaves it, as the user does.
    static void digita(TF_ParametrosVendaDetalhe& editor, const char* name, const QString& text, const char* next)
    {
        auto* edit = find<widgets::DBEdit>(editor, name);
        widgets::FocusControl(edit);
        // The old content is removed and the cursor put at the start, because a masked edit takes
        // digits from the cursor position. Typing 0400 then fills the mask from its first place
        // and gives 04:00.
        edit->selectAll();
        edit->del();
        edit->home(false);
        QTest::keyClicks(edit, text);
        // Moving the focus away is what makes the edit check and write its value. The next control
        // must therefore be another one that can take the focus; otherwise the typed text may
        // never reach the field.
        widgets::FocusControl(find(editor, next));
    }
    // Reads the table itself and not the editor's data set, so it sees only what was really
    // stored. The column name is put into the text, as SQL cannot bind a name, while the company
    // is bound as E.
    Value gravado(const char* column, int empresa)
    {
        return session.value(s("SELECT %1 FROM ZEBLO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E").arg(s(column)),
                             {{s("E"), empresa}});
    }
    int contagem(const QString& sql) { return static_cast<int>(session.value(sql).toInt()); }
    // Runs any query and returns its first column as text. It serves both for the tables and for
    // the SQL recorded by the search stub; tests that compare several values join them with ||
    // into that one column.
    QStringList coluna(const QString& sql)
    {
        data::Query q(&session.db());
        q.sql().setText(sql);
        q.open();
        QStringList result;
        for (q.first(); !q.eof(); q.next())
            result << q.field(0).asString();
        // Sorting here makes the result independent of the order in which the database returns the
        // rows, which matters for recorded searches. Expected lists must be written in plain
        // string order, for example 2ANA before 2DIEGO.
        result.sort();
        return result;
    }

    TestSession session;
    ScriptedMessages messages;
    ScriptedModalRunner windows;
    CodeLookup::SearchFn anterior;
    std::vector<Search> searches;
    // What the next searches will return. Tests assign a whole new list before a click, which also
    // drops any answer left over from an earlier step.
    QList<Value> answers;
};

// Each switch enables what it governs when ticked and disables it when unticked; the target
// situations take a code only while their blocking and their "Alterar para" are both on.
TEST_F(PaginaCreditoCobrancaTest, SwitchesGovernTheirControls)
{
    struct Case {
        const char* page;
        const char* box;
        std::vector<const char*> governed;
        std::vector<const char*> coloured;  // window colour when enabled, button face when not
    };
    // Each row names a sub-page, a switch on it and the controls that this one switch is enough to
    // enable. The situation codes DBEdit3, DBEdit56 and DBEdit8 are not listed, because they need
    // two ticks; the second loop of this test covers them.
    const std::vector<Case> cases{
        {"tsBloqueioDesbloqueio", "chkAtivarControlePontualidade", {"edtHoraPontualidade"}, {"edtHoraPontualidade"}},
        {"tsBloqueioDesbloqueio", "chkAtivarBloqueioPorInadimplencia",
         {"dbChkBloqueioEmRede", "DBEdit103", "DBEdit101", "edtHoraInadimplencia", "chkAlterarSituacaoInadimplencia",
          "chkExecutaBloqueioDiasUteis", "edtRotinaInadimplencia"},
         {}},
        {"tsBloqueioDesbloqueio", "chkAtivarBloqueioInatividade",
         {"chkAlterarSituacaoInatividade", "edtHoraInatividade", "edtUltimaCompraRealizada", "edtQtdDiasDesbloqueado"}, {}},
        {"tsBloqueioDesbloqueio", "chkDesbloqueioPorInadimplencia", {"DBCheckBox10", "DBEdit7", "chkAlterarSituacaoDesbloqueio"},
         {}},
        {"tsMaiorAcumulo", "chkAtivarAcumulo", {"btn_Empresas", "btn_Reprocessar", "edtHrExec"}, {}},
        {"tsMaiorAcumulo", "chkAtivarAcumuloMEC", {"btn_EmpresasMEC", "btn_ReprocessarMEC", "edtHrExecMEC"}, {}},
        {"tsAnaliseCredito", "chkAtivarControleAnaliseCredito",
         {"btnAdicionaAnaliseCredito", "btnExcluiAnaliseCredito", "gridAnaliseCredito", "RG_AlcadaParaAprovacao",
          "RG_DesbloqueioManualInadimplentes", "RG_DesbloqueioManualInativos", "Grid_Alcadas", "Grid_UsuarioAutorizados",
          "SpB_CopiarRegrasAnaliseCredito"},
         {}},
        {"tsAcompanhamentoCobranca", "DBPermiteOutroExcluir", {"btn_Add_Usuario", "btn_Del_Usuario"}, {}},
        {"tsLembreteVencimento", "chkJob", {"edtHoraLembreteTitulo", "edtAutoTextoLembrete", "btnAutoTextoLembrete"},
         {"edtHoraLembreteTitulo", "edtAutoTextoLembrete"}},
    };
    // Checks one row in either state. It is called before the click, after ticking and after
    // unticking, so a control that is enabled but never disabled again is caught as well.
    const auto confere = [](TF_ParametrosVendaDetalhe& editor, const Case& c, bool on) {
        for (const char* name : c.governed)
            EXPECT_EQ(find(editor, name)->isEnabled(), on) << name;
        for (const char* name : c.coloured)
            EXPECT_EQ(widgets::controlColor(find(editor, name)),
                      on ? widgets::ControlColor::Window : widgets::ControlColor::ButtonFace)
                << name;
    };
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda&) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.box);
            seleciona(editor, c.page);
            auto* box = find<QCheckBox>(editor, c.box);
            confere(editor, c, false);
            // click() acts as the user does and emits clicked, whereas setChecked() would change
            // the box without that signal and could miss handlers attached to it.
            box->click();
            confere(editor, c, true);
            box->click();
            confere(editor, c, false);
        }

        // The target situations.
        struct Situacao {
            const char* main;
            const char* alterar;
            const char* code;
            const char* button;
        };
        // Each round goes through three states: the blocking alone leaves the code disabled, both
        // ticks enable the code and its button, and removing the blocking disables them again
        // although the second tick remains. Each blocking ends unticked, and the step after this
        // loop counts on that.
        for (const Situacao& t : {Situacao{"chkAtivarBloqueioPorInadimplencia", "chkAlterarSituacaoInadimplencia", "DBEdit3",
                                           "B_Situacao"},
                                  Situacao{"chkAtivarBloqueioInatividade", "chkAlterarSituacaoInatividade", "DBEdit56",
                                           "btnSituacaoInativo"},
                                  Situacao{"chkDesbloqueioPorInadimplencia", "chkAlterarSituacaoDesbloqueio", "DBEdit8",
                                           "SpeedButton2"}}) {
            SCOPED_TRACE(t.code);
            seleciona(editor, "tsBloqueioDesbloqueio");
            find<QCheckBox>(editor, t.main)->click();
            EXPECT_FALSE(find(editor, t.code)->isEnabled());
            find<QCheckBox>(editor, t.alterar)->click();
            EXPECT_TRUE(find(editor, t.code)->isEnabled());
            EXPECT_TRUE(find(editor, t.button)->isEnabled());
            // Unticking the blocking while "Alterar para" stays ticked leaves the code disabled.
            find<QCheckBox>(editor, t.main)->click();
            EXPECT_FALSE(find(editor, t.code)->isEnabled());
            EXPECT_FALSE(find(editor, t.button)->isEnabled());
        }

        // "Validar Existência Títulos Vencidos" shows only with the unblocking in a store network.
        auto* validar = find(editor, "DBChkValidarExistenciaTitulosVencidos");
        // isHidden looks at the control's own flag, so the result does not depend on whether the
        // page around it is on the screen at this moment.
        EXPECT_TRUE(validar->isHidden());
        // The loop above left this box unticked, so one click turns the unblocking on.
        // DBCheckBox10 has not been clicked since its row was loaded with the switch off, so the
        // next click ticks it too.
        find<QCheckBox>(editor, "chkDesbloqueioPorInadimplencia")->click();
        find<QCheckBox>(editor, "DBCheckBox10")->click();
        EXPECT_FALSE(validar->isHidden());
        // The blocking has a network box of its own. It is set to off here so that the control can
        // be hidden or shown only because of the unblocking's network box, which is unticked next.
        find<QCheckBox>(editor, "dbChkBloqueioEmRede")->setChecked(false);
        find<QCheckBox>(editor, "DBCheckBox10")->click();
        EXPECT_TRUE(validar->isHidden());
    });
}

// Showing a company with its switches on sets the controls from the row and changes nothing:
// closing at once asks no question.
TEST_F(PaginaCreditoCobrancaTest, ShowingACompanySetsTheControlsAndChangesNothing)
{
    abre(2, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda&) {
        EXPECT_EQ(editor.pageControl(s("pgCreditoCobranca"))->activePage(), editor.page(s("tsBloqueioDesbloqueio")));
        // These controls must be open straight from the loaded row, without a click. DBEdit3 shows
        // that a pair of ticks read from the row counts just like a pair made by hand.
        for (const char* name : {"edtHoraPontualidade", "edtRotinaInadimplencia", "DBEdit3", "edtHoraInatividade",
                                 "DBEdit7", "btn_Add_Usuario", "gridAnaliseCredito"})
            EXPECT_TRUE(find(editor, name)->isEnabled()) << name;
        // The seed of company 2 switches on one ALTERAR_SITUACAO column, so the other two
        // situation codes stay closed although their processes are on. The accumulation and
        // reminder hours are closed because the row does not switch their processes on.
        for (const char* name : {"DBEdit56", "DBEdit8", "edtHrExec", "edtHrExecMEC", "edtHoraLembreteTitulo"})
            EXPECT_FALSE(find(editor, name)->isEnabled()) << name;
        EXPECT_FALSE(find(editor, "DBChkValidarExistenciaTitulosVencidos")->isHidden());
        // No message is queued, so a question at this point would not be answered by the script.
        // The editor closes by itself, and abre then finds it hidden and leaves out its clean-up.
        editor.B_Sair->Click();  // no "Dados alterados" question
        EXPECT_FALSE(editor.isVisible());
    });
}

// "Rotina": the suite's routine is proposed when the overdue blocking is clicked (either way)
// or the edit is entered with nothing typed; a routine typed is kept; only a schema-qualified
// routine name is taken, on leaving the edit and by the save.
TEST_F(PaginaCreditoCobrancaTest, TheBlockingRoutineIsProposedAndMustBeASchemaQualifiedName)
{
    // The expected name is taken from the page and not written out again, so the test checks when
    // the name is proposed, not how it is spelled.
    const QString padrao = PaginaCreditoCobranca::rotinaPadrao();
    const QString recusa = s("A Rotina de Bloqueio por Inadimplência deve ser o nome de uma rotina do banco de dados "
                             "(ESQUEMA.PACOTE.ROTINA). Verifique a aba Bloqueio / Desbloqueio.");
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda& list) {
        data::Field& rotina = list.MainTable->fieldByName(s("ROTINA_BLOQUEIO_INADIMPLENCIA"));
        EXPECT_TRUE(rotina.isNull()) << "showing proposes nothing";
        auto* chk = find<QCheckBox>(editor, "chkAtivarBloqueioPorInadimplencia");
        chk->click();
        EXPECT_EQ(rotina.asString(), padrao);
        rotina.setAsString(s("ZEBLO_FIN.PKG_OUTRO.BLOQUEIA"));
        // The box is ticked from the earlier click, so these two clicks untick it and tick it
        // again. Both would propose the routine if the field were null; the typed name has to
        // survive each of them. The box ends ticked, which the save at the end of this test needs.
        chk->click();
        chk->click();
        EXPECT_EQ(rotina.asString(), s("ZEBLO_FIN.PKG_OUTRO.BLOQUEIA")) << "a routine typed is kept";
        rotina.clear();
        auto* edit = find<widgets::DBEdit>(editor, "edtRotinaInadimplencia");
        // The event is called directly, so the proposal on entry is tested apart from focus
        // handling. The field was cleared just before, since a value that is present would be
        // kept.
        edit->OnEnter(edit);
        EXPECT_EQ(rotina.asString(), padrao);

        struct Case {
            const char* typed;
            bool accepted;
        };
        // Names of two and three parts pass, in either case. One part and four parts are refused,
        // and so is anything beyond plain names and dots, such as a second statement after a
        // semicolon or an argument in brackets.
        for (const Case& c : {Case{"ZEBLO_FIN.PKG_CLIENTE.BLOQUEIO_INADIMPLENCIA", true}, Case{"zeblo_fin.bloqueia", true},
                              Case{"BLOQUEIA", false}, Case{"ZEBLO_FIN.PKG_CLIENTE.BLOQUEIO; DROP TABLE X", false},
                              Case{"A.B.C.D", false}, Case{"ZEBLO_FIN.PKG(1)", false}}) {
            SCOPED_TRACE(c.typed);
            rotina.setAsString(s(c.typed));
            if (c.accepted) {
                EXPECT_NO_THROW(edit->OnExit(edit));
            } else {
                // A refusal has two halves: the message is shown, then EAbort stops the action
                // without a second message. The pending count after each case shows that the
                // message really came and was not merely allowed.
                messages.expect(MsgType::Error, recusa);
                EXPECT_THROW(edit->OnExit(edit), data::EAbort);
            }
            EXPECT_EQ(messages.pending(), 0);
        }
        // Typed letters become capitals.
        widgets::FocusControl(edit);
        // With everything selected, the first key replaces the name left by the last case. The
        // keys are sent one by one because the change to capitals belongs to typing; setting the
        // field from code, as in the loop above, is no test of it.
        edit->selectAll();
        QTest::keyClicks(edit, s("zeblo_fin.x"));
        EXPECT_EQ(edit->text(), s("ZEBLO_FIN.X"));

        // A name that is not schema-qualified never reaches the job's block.
        rotina.setAsString(s("BLOQUEIA"));
        // The hour is given both in the edit and in its text column, so that a missing hour is not
        // what stops the save. The routine was set straight in the field without leaving the edit,
        // which means the refusal expected next must come from the save itself.
        find<widgets::DBEdit>(editor, "edtHoraInadimplencia")->setValueText(s("05:00"));
        list.MainTable->fieldByName(s("DESC_HR_EXECUCAO_INADIMPLE")).setAsString(s("05:00"));
        messages.expect(MsgType::Error, recusa);
        EXPECT_THROW(editor.B_Grava->Click(), data::EAbort);
        EXPECT_TRUE(editor.isVisible());
    });
    // Checked after the editor is gone: the refused save must not have created a job before it
    // reached the check of the routine.
    EXPECT_EQ(contagem(s("SELECT COUNT(*) FROM DBA_JOBS")), 0);
}

// Leaving an hour edit: blanks become zeros in the edit and the hour goes to its number column.
TEST_F(PaginaCreditoCobrancaTest, LeavingAnHourEditWritesItsNumberColumn)
{
    struct Case {
        const char* box;
        const char* edit;
        const char* numero;
    };
    // Each row ties a switch to its hour edit and to the number column behind it. The switch is
    // needed because the edit cannot take the focus while its process is off.
    const std::vector<Case> cases{
        {"chkAtivarControlePontualidade", "edtHoraPontualidade", "HR_EXECUCAO_JOB_PONTUALIDADE"},
        {"chkAtivarBloqueioPorInadimplencia", "edtHoraInadimplencia", "HORA_BLOQUEIO_INADIMPLENCIA"},
        {"chkAtivarBloqueioInatividade", "edtHoraInatividade", "HORA_BLOQUEIO_INATIVIDADE"},
        {"chkAtivarAcumulo", "edtHrExec", "HR_EXECUCAO_MAIOR_ACUMULO"},
        {"chkAtivarAcumuloMEC", "edtHrExecMEC", "HR_EXECUCAO_MAIOR_EXPOSICAO"},
        {"chkJob", "edtHoraLembreteTitulo", "HORA_NOTIFICACAO_LEMBRETE_TIT"},
    };
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda& list) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.edit);
            auto* edit = find<widgets::DBEdit>(editor, c.edit);
            editor.mostraPaginasDe(edit);
            find<QCheckBox>(editor, c.box)->click();
            data::Field& numero = list.MainTable->fieldByName(s(c.numero));
            // Left blank: 00:00, stored as 0.
            widgets::FocusControl(edit);
            // Entering and leaving without a key is enough to store midnight. The test asks for
            // not null as well as for 0, since a null could also read as 0.0 and would hide an
            // hour that was never written.
            widgets::FocusControl(find(editor, c.box));
            EXPECT_EQ(edit->text(), s("00:00"));
            EXPECT_FALSE(numero.isNull());
            EXPECT_EQ(numero.value().toDouble(), 0.0);
            // Half typed: the missing digits are zeros.
            widgets::FocusControl(edit);
            edit->setCursorPosition(0);
            QTest::keyClicks(edit, s("083"));
            widgets::FocusControl(find(editor, c.box));
            EXPECT_EQ(edit->text(), s("08:30"));
            // The number column holds a fraction of a day: 08:30 is 8/24 + 30/1440, about
            // 0.354167. The comparison allows a tiny difference because these fractions are not
            // exact in binary.
            EXPECT_NEAR(numero.value().toDouble(), 8.0 / 24 + 30.0 / 1440, 1e-9);
        }
    });
}

// A job hour follows the one rule of typed times: 25:99 is refused naming the field, and
// neither its text nor its number column changes (it was stored as 1.1104 of a day).
TEST_F(PaginaCreditoCobrancaTest, AnImpossibleJobHourIsRefusedAndNothingIsStored)
{
    struct Case {
        const char* box;
        const char* edit;
        const char* numero;
    };
    const std::vector<Case> cases{{"chkAtivarControlePontualidade", "edtHoraPontualidade", "HR_EXECUCAO_JOB_PONTUALIDADE"},
                                  {"chkAtivarAcumuloMEC", "edtHrExecMEC", "HR_EXECUCAO_MAIOR_EXPOSICAO"},
                                  {"chkJob", "edtHoraLembreteTitulo", "HORA_NOTIFICACAO_LEMBRETE_TIT"}};
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda& list) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.edit);
            auto* edit = find<widgets::DBEdit>(editor, c.edit);
            editor.mostraPaginasDe(edit);
            find<QCheckBox>(editor, c.box)->click();
            // Both values are taken after the switch is ticked and before anything is typed, so
            // the later comparison covers the typed hour alone and not what the switch may have
            // changed.
            const Value texto = list.MainTable->fieldByName(edit->dataField()).value();
            const Value numero = list.MainTable->fieldByName(s(c.numero)).value();
            // The expected message is built from the same captionOf call that is checked here.
            // Without this line a wrong or empty caption could appear on both sides and still
            // match.
            EXPECT_TRUE(widgets::captionOf(edit).startsWith(s("Horário"))) << widgets::captionOf(edit).toStdString();
            messages.expect(MsgType::Error, widgets::invalidTimeOfDayMessage(s("25:99"), widgets::captionOf(edit)));
            widgets::FocusControl(edit);
            edit->setCursorPosition(0);
            // As a day fraction 25:99 would be 25/24 + 99/1440, about 1.1104, which is more than a
            // whole day. The digits fit the mask, so the refusal can only come from checking the
            // time when the edit is left.
            QTest::keyClicks(edit, s("2599"));
            widgets::FocusControl(find(editor, c.box));
            // Lets events queued by the refused exit run before the state is read, as the checks
            // below also cover where the focus ends up.
            QApplication::processEvents();
            EXPECT_EQ(messages.pending(), 0);
            EXPECT_EQ(list.MainTable->fieldByName(edit->dataField()).value(), texto);
            EXPECT_EQ(list.MainTable->fieldByName(s(c.numero)).value(), numero);
            // The focus has to be back in the edit although the test moved it to the switch, so
            // the user can correct the hour at once.
            EXPECT_EQ(QApplication::focusWidget(), edit);
        }
    });
}

// The jobs of the tab's processes are made from the screen through the editor's save, and
// their boxes show them when the company is opened again.
TEST_F(PaginaCreditoCobrancaTest, ProcessesSwitchedOnMakeTheirJobsThroughTheSave)
{
    struct Case {
        const char* box;
        const char* hour;
        const char* typed;
        const char* jobColumn;
        const char* jobText;
    };
    // Each process gets an hour of its own, from 01:00 to 05:00, so one job taking another's hour
    // would be visible. The last two columns name where the job number is stored and which label
    // shows it.
    const std::vector<Case> cases{
        {"chkAtivarControlePontualidade", "edtHoraPontualidade", "0100", "NUMERO_JOB_PONTUALIDADE", "txtJobPontualidade"},
        {"chkAtivarBloqueioPorInadimplencia", "edtHoraInadimplencia", "0200", "NUMERO_JOB_INADIMPLENCIA",
         "txtJobInadimplencia"},
        {"chkAtivarBloqueioInatividade", "edtHoraInatividade", "0300", "NUMERO_JOB_INATIVIDADE", "txtJobInatividade"},
        {"chkAtivarAcumulo", "edtHrExec", "0400", "NUMERO_JOB_MAIOR_ACUMULO", "txtJobMAC"},
        {"chkAtivarAcumuloMEC", "edtHrExecMEC", "0500", "NUMERO_JOB_MAIOR_EXPOSICAO", "txtJobMEC"},
    };
    // Company 1 is the first to switch them on.
    session.db().exec(s("UPDATE ZEBLO_VEN.PARAMETROS SET ATIVA_POLITICA_PONTUALIDADE = 0, PROCESSA_BLOQUEIO_AUTOMATICO = 0, "
                        "PROCESSA_BLOQUEIO_INATIVIDADE = 0"));
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda&) {
        for (const Case& c : cases) {
            auto* box = find<QCheckBox>(editor, c.box);
            editor.mostraPaginasDe(box);
            box->click();
            // The switch itself serves as the next control to focus: it is on the same page and
            // enabled, so leaving for it commits the hour without touching another value.
            digita(editor, c.hour, s(c.typed), c.box);
        }
        digita(editor, "edtUltimaCompraRealizada", s("6"), "chkAtivarBloqueioInatividade");
        digita(editor, "edtQtdDiasDesbloqueado", s("30"), "chkAtivarBloqueioInatividade");
        editor.B_Grava->Click();
        EXPECT_FALSE(editor.isVisible());
    });
    // One job for each process and no more. The loop after it then follows each stored number back
    // to exactly one job, so a number that points to nothing is found as well.
    EXPECT_EQ(contagem(s("SELECT COUNT(*) FROM DBA_JOBS")), static_cast<int>(cases.size()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jobColumn);
        const Value job = gravado(c.jobColumn, 1);
        ASSERT_FALSE(job.isNull());
        EXPECT_EQ(contagem(s("SELECT COUNT(*) FROM DBA_JOBS WHERE JOB = %1").arg(job.toInt())), 1);
    }
    // TRUNC removes the time from the date, so the difference is only the time of day: 04:00 gives
    // 4/24, about 0.166667, whatever day the job runs next. The tolerance of 1e-6 day is less than
    // a tenth of a second.
    EXPECT_NEAR(session.value(s("SELECT NEXT_DATE - TRUNC(NEXT_DATE) FROM DBA_JOBS WHERE JOB = %1")
                                  .arg(gravado("NUMERO_JOB_MAIOR_ACUMULO", 1).toInt()))
                    .toDouble(),
                4.0 / 24, 1e-6);
    // The editor is opened a second time so that the labels are filled from the stored row and not
    // from what the first opening still held.
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda&) {
        for (const Case& c : cases)
            EXPECT_EQ(find<QLabel>(editor, c.jobText)->text(), gravado(c.jobColumn, 1).toText()) << c.jobText;
        EXPECT_FALSE(find<QLabel>(editor, "txtProximaExecMAC")->text().isEmpty());
        EXPECT_EQ(find<widgets::DBEdit>(editor, "edtHrExec")->text(), s("04:00"));
    });
}

// Save check 4: the hour of the largest accumulation is asked for only while that process is
// on; a blank masked edit counts as empty.
TEST_F(PaginaCreditoCobrancaTest, TheAccumulationHourIsRequiredOnlyWhileItsProcessIsOn)
{
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda&) {
        auto* hora = find<widgets::DBEdit>(editor, "edtHrExec");
        // The mask may show its separators, but the value text must be empty; the save's check
        // relies on this to tell a blank hour from a typed one.
        EXPECT_EQ(hora->valueText(), QString());
        find<QCheckBox>(editor, "chkAtivarAcumulo")->click();
        messages.expect(MsgType::Information, s("informe uma hora"));
        // The first save is refused while the process is on. After the box is unticked the same
        // blank hour passes, which shows that the switch and not the edit decides whether the hour
        // is required.
        EXPECT_THROW(editor.B_GravaClick(&editor), data::EAbort);
        EXPECT_TRUE(editor.isVisible());
        find<QCheckBox>(editor, "chkAtivarAcumulo")->click();
        editor.B_Grava->Click();
        EXPECT_FALSE(editor.isVisible());
    });
    EXPECT_EQ(gravado("PROCESSA_MAIOR_ACUMULO", 1).toInt(), 0);
    EXPECT_EQ(contagem(s("SELECT COUNT(*) FROM DBA_JOBS")), 0);
}

// ---------------------------------------------------------------- approval levels and users

class AlcadasTest : public PaginaCreditoCobrancaTest {
protected:
    // The base constructor has already run, so the row of company 2 exists for the UPDATE to
    // change. Company 1 is left as it was and serves as the company that does not approve by
    // levels.
    AlcadasTest()
    {
        // Approval by levels; level 1 is 0,00 to 1.000,00 with ANA.
        session.db().exec(s("UPDATE ZEBLO_VEN.PARAMETROS SET ALCADA_APROVAR_AVFINANCEIRA = 1 WHERE CODIGO_EMPRESA = 2"));
        // A level row names no company. Company 1 therefore sees this same level as soon as it
        // chooses approval by levels.
        session.insert(s("ZEBLO_VEN.ALCADA_LIMITE_CREDITO"),
                       {{s("ID_ALCADA_LIMITE_CREDITO"), 101}, {s("VALOR_INICIAL"), 0.0}, {s("VALOR_FINAL"), 1000.0}});
        // The operation is stored as one letter and shown as a word: A appears as Aprovação, and
        // choosing Visto stores V.
        session.insert(s("ZEBLO_VEN.ALCADA_LIMITE_CREDITO_USUARIO"), {{s("ID_ALCADA_LIMITE_CREDITO_USUAR"), 201},
                                                                       {s("ID_ALCADA_LIMITE_CREDITO"), 101},
                                                                       {s("USUARIO"), s("ANA")},
                                                                       {s("OPERACAO"), s("A")}});
    }
    // Opens the sub-page "Análise Crédito" (which loads the levels).
    static void analise(TF_ParametrosVendaDetalhe& editor) { seleciona(editor, "tsAnaliseCredito"); }
    // Returns each level as lower bound, hyphen, upper bound, such as 0-1000. QString::number
    // keeps six significant digits here: 1000.01 comes out whole, but 10000.01 would read as
    // 10000, so new cases with larger bounds need another format.
    QStringList faixas()
    {
        data::Query q(&session.db());
        q.sql().setText(s("SELECT VALOR_INICIAL, VALOR_FINAL FROM ZEBLO_VEN.ALCADA_LIMITE_CREDITO ORDER BY VALOR_INICIAL"));
        q.open();
        QStringList result;
        for (q.first(); !q.eof(); q.next())
            result << QString::number(q.field(0).value().toDouble()) + u'-' + QString::number(q.field(1).value().toDouble());
        return result;
    }
};

// Levels are loaded on entering the sub-page while the company approves by levels; the
// permissions then show no "Aprovar" column.
TEST_F(AlcadasTest, TheLevelsShowOnlyForCompaniesApprovingByLevels)
{
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda&) {
        analise(editor);
        EXPECT_TRUE(find(editor, "Pn_AlcadaParaAprovacao")->isHidden());
        EXPECT_FALSE(lista(editor, "DS_Alcada_Limite_Credito").active());
        EXPECT_TRUE(find<widgets::DBGrid>(editor, "gridAnaliseCredito")->column(2)->visible());
        // Choosing "Utiliza" shows them at once.
        find<QCheckBox>(editor, "chkAtivarControleAnaliseCredito")->click();
        // The radio group can be used only once the analysis control is ticked, hence the click
        // before it. Button 0 is the choice that turns approval by levels on, and the levels load
        // without leaving the sub-page.
        find<widgets::DBRadioGroup>(editor, "RG_AlcadaParaAprovacao")->button(0)->click();
        EXPECT_FALSE(find(editor, "Pn_AlcadaParaAprovacao")->isHidden());
        EXPECT_EQ(lista(editor, "DS_Alcada_Limite_Credito").recordCount(), 1);
        EXPECT_FALSE(find<widgets::DBGrid>(editor, "gridAnaliseCredito")->column(2)->visible());
    });
    abre(2, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda&) {
        EXPECT_FALSE(lista(editor, "DS_Alcada_Limite_Credito").active()) << "not before the sub-page is entered";
        analise(editor);
        data::DataSet& alcadas = lista(editor, "DS_Alcada_Limite_Credito");
        ASSERT_TRUE(alcadas.active());
        // The field's own format is checked, with a point for thousands and a comma for decimals.
        // The overlap and duplicate messages show amounts in the same style.
        EXPECT_EQ(alcadas.fieldByName(s("VALOR_FINAL")).displayText(), s("1.000,00"));
        data::DataSet& usuarios = lista(editor, "DS_Alcada_Limite_Credito_Usuario");
        ASSERT_TRUE(usuarios.active());
        EXPECT_EQ(usuarios.fieldByName(s("USUARIO")).asString(), s("ANA"));
        auto* operacao = find<widgets::DBGrid>(editor, "Grid_UsuarioAutorizados");
        EXPECT_EQ(operacao->model()->index(0, 1).data().toString(), s("Aprovação"));
    });
}

// A level is checked before it is stored: both bounds, their order and no overlap with
// another level (both ends count as inside); a level kept is stored at once.
TEST_F(AlcadasTest, LevelsMustNotOverlap)
{
    struct Case {
        const char* why;
        Value inicial, final;
        QString message;  // empty: stored
    };
    const QString overlap = s("Atenção! Já existe faixa de valor cadastrada para o intervalo informado.!");
    // The level already present runs from 0 to 1000. Starting at 1000 clashes, because the end
    // counts as inside; -1 to 2000 encloses it and 10 to 20 lies within it. A start of 1000.01 is
    // the first cent that is free, so only the last case is stored.
    const std::vector<Case> cases{
        {"no lower bound", Value(), Value(10.0), s("Atenção! É obrigatório informar o Valor Inicial da Alçada.")},
        {"no upper bound", Value(10.0), Value(), s("Atenção! É obrigatório informar o Valor Final da Alçada.")},
        {"bounds the wrong way", Value(5000.0), Value(2000.0),
         s("Atenção! O Valor Final [ 2.000,00 ] não pode ser Menor que Valor Inicial [ 5.000,00 ].")},
        {"starts at the end of another", Value(1000.0), Value(5000.0), overlap},
        {"holds another", Value(-1.0), Value(2000.0), overlap},
        {"inside another", Value(10.0), Value(20.0), overlap},
        {"starts just after", Value(1000.01), Value(5000.0), {}},
    };
    abre(2, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda& list) {
        analise(editor);
        data::DataSet& alcadas = lista(editor, "DS_Alcada_Limite_Credito");
        auto* adiciona = find<widgets::MenuItem>(editor, "MenuItem4");
        for (const Case& c : cases) {
            SCOPED_TRACE(c.why);
            adiciona->Click();
            ASSERT_EQ(alcadas.state(), data::DataSetState::Insert);
            // The ID is already given when the new row appears, before any bound is typed, so it
            // does not have to wait for the post.
            EXPECT_FALSE(alcadas.fieldByName(s("ID_ALCADA_LIMITE_CREDITO")).isNull());
            alcadas.fieldByName(s("VALOR_INICIAL")).setValue(c.inicial);
            alcadas.fieldByName(s("VALOR_FINAL")).setValue(c.final);
            if (c.message.isEmpty()) {
                alcadas.post();
            } else {
                messages.expect(MsgType::Warning, c.message);
                EXPECT_THROW(alcadas.post(), data::EAbort);
                // A refused level stays in insert state with its values, so the user can correct
                // it. The test has to cancel it before the next case can start from a new row.
                EXPECT_EQ(alcadas.state(), data::DataSetState::Insert);
                alcadas.cancel();
            }
            EXPECT_EQ(messages.pending(), 0);
        }
        EXPECT_EQ(faixas(), (QStringList{s("0-1000"), s("1000.01-5000")}));
        // Altering a level without touching its bounds does not clash with itself; the row
        // being altered is stored with it.
        ASSERT_TRUE(alcadas.locate(s("ID_ALCADA_LIMITE_CREDITO"), {Value(101)}));
        // This change to the main row is left unsaved on purpose, to see whether storing a level
        // takes it along.
        list.MainTable->fieldByName(s("MOTIVO_AUTO_BLOQUEIO")).setAsString(s("Atraso"));
        find<widgets::MenuItem>(editor, "MenuItem5")->Click();
        EXPECT_EQ(alcadas.state(), data::DataSetState::Edit);
        alcadas.post();
        // Posting the level stored the main row and then put it back into edit state, so the user
        // can go on working in the editor.
        EXPECT_EQ(list.MainTable->state(), data::DataSetState::Edit);
    });
    // The script never clicks the save button, and abre cancels a row still in edit. The text can
    // therefore be in the table only because posting the level stored it.
    EXPECT_EQ(gravado("MOTIVO_AUTO_BLOQUEIO", 2).toText(), s("Atraso"));
    EXPECT_EQ(faixas(), (QStringList{s("0-1000"), s("1000.01-5000")})) << "stored at once, whatever the editor did";
}

// The grids of the sub-page carry their bands above the titles; Down on the last level appends
// a new one, with its ID, which is stored once its bounds are given and the row is left.
TEST_F(AlcadasTest, LevelGridsHaveTheirBandsAndAppendAtTheLastRow)
{
    abre(2, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda&) {
        analise(editor);
        using Bands = std::vector<widgets::DBGridBand>;
        auto* alcadas = find<widgets::DBGrid>(editor, "Grid_Alcadas");
        EXPECT_EQ(alcadas->bands(), (Bands{{s("Alçada"), 0, 2}}));
        EXPECT_EQ(find<widgets::DBGrid>(editor, "Grid_UsuarioAutorizados")->bands(), (Bands{{s("Usuários Autorizados"), 0, 1}}));
        // A band has a caption and the first and last column it covers. Here the user band covers
        // column 0 alone, and the limit band covers columns 1 and 2.
        EXPECT_EQ(find<widgets::DBGrid>(editor, "gridAnaliseCredito")->bands(),
                  (Bands{{s("Usuário"), 0, 0}, {s("Limite Crédito"), 1, 2}}));
        auto* semBandas = find<widgets::DBGrid>(editor, "grdExcecaoAgenteVendas");
        // A grid without bands serves as the measure: the header with bands must ask for more
        // height, or its captions would have no row of their own.
        EXPECT_GT(alcadas->horizontalHeader()->sizeHint().height(), semBandas->horizontalHeader()->sizeHint().height());

        data::DataSet& niveis = lista(editor, "DS_Alcada_Limite_Credito");
        ASSERT_EQ(niveis.recordCount(), 1);
        widgets::FocusControl(alcadas);
        // With one level in the list, row 0 is also the last row, which is the condition for Down
        // to append.
        alcadas->setCurrentIndex(alcadas->model()->index(0, 1));
        QTest::keyClick(alcadas, Qt::Key_Down);
        ASSERT_EQ(niveis.state(), data::DataSetState::Insert);
        EXPECT_FALSE(niveis.fieldByName(s("ID_ALCADA_LIMITE_CREDITO")).isNull());
        QTest::keyClick(alcadas, Qt::Key_Down);  // already a new level: no second one
        EXPECT_EQ(niveis.state(), data::DataSetState::Insert);
        niveis.fieldByName(s("VALOR_INICIAL")).setValue(Value(2000.0));
        niveis.fieldByName(s("VALOR_FINAL")).setValue(Value(3000.0));
        niveis.post();
    });
    EXPECT_EQ(faixas(), (QStringList{s("0-1000"), s("2000-3000")}));
}

// A level with users cannot be deleted; once its users are gone it can, and it stays gone.
TEST_F(AlcadasTest, ALevelWithUsersCannotBeDeleted)
{
    abre(2, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda&) {
        analise(editor);
        // The refusal must come before any question: only the warning is queued, and no answer to
        // a confirmation is prepared.
        messages.expect(MsgType::Warning, s("Existe Usuários Autorizados Cadastrado para essa faixa."));
        EXPECT_THROW(find<widgets::MenuItem>(editor, "MenuItem6")->Click(), data::EAbort);
        EXPECT_EQ(faixas(), QStringList{s("0-1000")});

        messages.expect(MsgType::Warning, s("Deseja excluir registro?"), widgets::mrNo);
        // Answering No ends in EAbort here, unlike the two lists with buttons further down, where
        // the click simply returns. The user row must still be there for the next step to delete
        // it.
        EXPECT_THROW(find<widgets::MenuItem>(editor, "MenuItem9")->Click(), data::EAbort);
        messages.expect(MsgType::Warning, s("Deseja excluir registro?"), widgets::mrYes);
        find<widgets::MenuItem>(editor, "MenuItem9")->Click();
        EXPECT_EQ(contagem(s("SELECT COUNT(*) FROM ZEBLO_VEN.ALCADA_LIMITE_CREDITO_USUARIO")), 0);

        messages.expect(MsgType::Warning, s("Deseja excluir registro?"), widgets::mrYes);
        find<widgets::MenuItem>(editor, "MenuItem6")->Click();
        EXPECT_TRUE(faixas().isEmpty());
        EXPECT_EQ(lista(editor, "DS_Alcada_Limite_Credito").recordCount(), 0);
        // Nothing left: the users' "Ad&iciona" refuses, deleting asks nothing.
        messages.expect(MsgType::Warning, s("Atenção! Não existe faixa de Alçada Cadastrado."));
        EXPECT_THROW(find<widgets::MenuItem>(editor, "MenuItem7")->Click(), data::EAbort);
        find<widgets::MenuItem>(editor, "MenuItem6")->Click();
    });
    // Opening the editor again loads the levels from the database, so a level removed only from
    // the list on the screen would show up here.
    abre(2, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda&) {
        analise(editor);
        EXPECT_EQ(lista(editor, "DS_Alcada_Limite_Credito").recordCount(), 0);
    });
}

// Users of a level: an employee's database user, once per level (in any case), the same user
// in two levels; a name typed that is refused is told once.
TEST_F(AlcadasTest, LevelUsersAreEmployeesOncePerLevel)
{
    // A second level without users, set apart from the first, is needed to show that the rule of
    // one entry per user applies within a level and not across all of them.
    session.insert(s("ZEBLO_VEN.ALCADA_LIMITE_CREDITO"),
                   {{s("ID_ALCADA_LIMITE_CREDITO"), 102}, {s("VALOR_INICIAL"), 2000.0}, {s("VALOR_FINAL"), 3000.0}});
    abre(2, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda&) {
        analise(editor);
        data::DataSet& alcadas = lista(editor, "DS_Alcada_Limite_Credito");
        data::DataSet& usuarios = lista(editor, "DS_Alcada_Limite_Credito_Usuario");
        auto* grid = find<widgets::DBGrid>(editor, "Grid_UsuarioAutorizados");

        // Through the search: the level's users are not offered; a given-up search adds nothing.
        ASSERT_TRUE(alcadas.locate(s("ID_ALCADA_LIMITE_CREDITO"), {Value(101)}));
        answers = {Value()};
        find<widgets::MenuItem>(editor, "MenuItem7")->Click();
        // The search comes before the row is added, so giving it up leaves the data set in browse
        // state with no empty row to remove.
        EXPECT_EQ(usuarios.state(), data::DataSetState::Browse);
        ASSERT_EQ(searches.size(), 1u);
        EXPECT_TRUE(searches[0].sql.contains(s("id_alcada_limite_credito =101 )")));
        // Running the recorded SQL gives the users on offer for level 101: ANA is already in it,
        // DIEGO is no employee and EVA has no database user, which leaves BRUNO and CARLA.
        EXPECT_EQ(coluna(searches[0].sql), (QStringList{s("BRUNO"), s("CARLA")}));
        answers = {Value(s("BRUNO"))};
        find<widgets::MenuItem>(editor, "MenuItem7")->Click();
        EXPECT_EQ(coluna(s("SELECT USUARIO || OPERACAO FROM ZEBLO_VEN.ALCADA_LIMITE_CREDITO_USUARIO WHERE "
                           "ID_ALCADA_LIMITE_CREDITO = 101 ORDER BY 1")),
                  (QStringList{s("ANAA"), s("BRUNOA")}));

        // Typed in the cell.
        struct Case {
            const char* typed;
            QString message;
        };
        const std::vector<Case> cases{
            {"DIEGO", s("Usuário não cadastrado!")},
            {"EVA", s("Usuário não cadastrado!")},
            {"ana", s("Usuário ANA já cadastrado para a faixa 0,00 a 1.000,00!")},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed);
            usuarios.append();
            const int linha = usuarios.currentVisibleRow();
            messages.expect(MsgType::Warning, c.message);
            // The event that the cell editor raises while the user types is called by hand,
            // because the test writes the cell directly and not through an editor.
            grid->column(0)->OnEditValueChanged(*grid->column(0));
            EXPECT_THROW(grid->writeCell(linha, 0, s(c.typed)), data::EAbort);
            EXPECT_EQ(messages.pending(), 0);
            // Leaving the cell again with the same text does not repeat the message.
            EXPECT_NO_THROW(grid->writeCell(linha, 0, s(c.typed).toUpper()));
            EXPECT_EQ(usuarios.state(), data::DataSetState::Insert);
            usuarios.cancel();
        }
        // The same user in another level.
        ASSERT_TRUE(alcadas.locate(s("ID_ALCADA_LIMITE_CREDITO"), {Value(102)}));
        usuarios.append();
        grid->column(0)->OnEditValueChanged(*grid->column(0));
        // The name typed in small letters is stored as ANA, and the row is posted without another
        // step: the data set is back in browse state as soon as the cell is written.
        grid->writeCell(usuarios.currentVisibleRow(), 0, s("ana"));
        EXPECT_EQ(usuarios.state(), data::DataSetState::Browse);
        // Choosing the operation stores it.
        grid->writeCell(usuarios.currentVisibleRow(), 1, s("Visto"));
        // Closing the drop-down list is the moment at which the chosen operation is stored, so
        // this event is called by hand after the cell is written.
        grid->column(1)->OnCloseUp(*grid->column(1));
        EXPECT_EQ(usuarios.state(), data::DataSetState::Browse);
    });
    // Each entry is level, user and operation run together: 101ANAA is ANA in level 101 with A,
    // and 102ANAV is ANA in level 102 after the change to V.
    EXPECT_EQ(coluna(s("SELECT ID_ALCADA_LIMITE_CREDITO || USUARIO || OPERACAO FROM ZEBLO_VEN.ALCADA_LIMITE_CREDITO_USUARIO "
                       "ORDER BY 1")),
              (QStringList{s("101ANAA"), s("101BRUNOA"), s("102ANAV")}));
}

// ---------------------------------------------------------------- credit permissions

// Adding through the search (once per user), ticking "Solicitar" and deleting write to the
// database at once; leaving the editor without storing keeps them.
TEST_F(PaginaCreditoCobrancaTest, CreditPermissionsStoreEachChangeAtOnce)
{
    // CARLA belongs to company 1. She must not appear in the list of company 2, must still be
    // offered by its search, and must survive the deletion made there.
    session.insert(s("ZEBLO_VEN.PERMISSAO_ANALISE_CREDITO"),
                   {{s("ID_PERMISSAO_CREDITO"), 50}, {s("CODIGO_EMPRESA"), 1}, {s("USUARIO"), s("CARLA")}});
    // Each entry is company, user, the request flag and the approval flag. After the box is
    // toggled, 2BRUNO10 means that BRUNO of company 2 may request credit but not approve it.
    const auto permissoes = [this] {
        return coluna(s("SELECT CODIGO_EMPRESA || USUARIO || SOLICITAR_CREDITO || APROVAR_CREDITO FROM "
                        "ZEBLO_VEN.PERMISSAO_ANALISE_CREDITO ORDER BY 1"));
    };
    abre(2, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda&) {
        seleciona(editor, "tsAnaliseCredito");
        data::DataSet& lista = PaginaCreditoCobrancaTest::lista(editor, "DS_AnaliseCredito");
        EXPECT_EQ(lista.recordCount(), 0) << "company 1's permission is not company 2's";
        answers = {Value(s("BRUNO"))};
        find<widgets::SpeedButton>(editor, "btnAdicionaAnaliseCredito")->Click();
        ASSERT_EQ(searches.size(), 1u);
        EXPECT_TRUE(searches[0].sql.contains(s("AC.CODIGO_EMPRESA = 2) ")));
        // The recorded SQL is run only now, after BRUNO was stored, so it leaves him out. ANA and
        // CARLA remain; DIEGO and EVA are never offered, as one is no employee and the other no
        // database user.
        EXPECT_EQ(coluna(searches[0].sql), (QStringList{s("ANA"), s("CARLA")})) << "BRUNO is now listed";
        EXPECT_EQ(permissoes(), (QStringList{s("1CARLA00"), s("2BRUNO00")}));

        // The answer in small letters must be recognised as the BRUNO already listed. The
        // comparison therefore ignores case and is made on the chosen name, not only by leaving
        // users out of the search.
        answers = {Value(s("bruno"))};
        messages.expect(MsgType::Information, s("Usuário Já Selecionado, Selecione Outro!"));
        find<widgets::SpeedButton>(editor, "btnAdicionaAnaliseCredito")->Click();

        auto* grid = find<widgets::DBGrid>(editor, "gridAnaliseCredito");
        grid->toggleCheck(0, 1);
        EXPECT_EQ(lista.state(), data::DataSetState::Browse);
        EXPECT_EQ(permissoes(), (QStringList{s("1CARLA00"), s("2BRUNO10")}));

        messages.expect(MsgType::Confirmation, s("Deseja excluir registro?"), widgets::mrNo);
        find<widgets::SpeedButton>(editor, "btnExcluiAnaliseCredito")->Click();
        EXPECT_EQ(permissoes().size(), 2);
        messages.expect(MsgType::Confirmation, s("Deseja excluir registro?"), widgets::mrYes);
        find<widgets::SpeedButton>(editor, "btnExcluiAnaliseCredito")->Click();
        EXPECT_EQ(permissoes(), QStringList{s("1CARLA00")});
        EXPECT_NE(static_cast<data::DataSet*>(editor.MainTable), &lista) << "the editor's row is its own again";

        // This user is added just before the script ends and nothing is saved afterwards. Finding
        // 2ANA00 once the editor has closed shows that the permission was stored by its own click.
        answers = {Value(s("ANA"))};
        find<widgets::SpeedButton>(editor, "btnAdicionaAnaliseCredito")->Click();
    });
    EXPECT_EQ(permissoes(), (QStringList{s("1CARLA00"), s("2ANA00")}));
}

// A credit permission the database refuses is taken back: the list shows what is stored and
// keeps nothing to be sent again.
TEST_F(PaginaCreditoCobrancaTest, ARefusedCreditPermissionIsTakenBack)
{
    // The hook in place is copied so that the replacement can pass every other statement on to it
    // and the test can put it back. It may be empty, which is why it is tested before it is
    // called.
    const auto traduz = session.db().translate;
    session.db().translate = [traduz](const QString& sql) {
        // Only the INSERT of a permission fails; loading the list and the rest of the editor's
        // statements run as usual. The error is thrown before the statement reaches the database.
        if (sql.startsWith(s("INSERT INTO ZEBLO_VEN.PERMISSAO_ANALISE_CREDITO"), Qt::CaseInsensitive))
            throw data::DatabaseError(s("ORA-00054: recurso ocupado e obtido com NOWAIT especificado"), 54);
        return traduz ? traduz(sql) : sql;
    };
    abre(2, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda&) {
        seleciona(editor, "tsAnaliseCredito");
        data::DataSet& lista = PaginaCreditoCobrancaTest::lista(editor, "DS_AnaliseCredito");
        answers = {Value(s("BRUNO"))};
        EXPECT_THROW(find<widgets::SpeedButton>(editor, "btnAdicionaAnaliseCredito")->Click(), data::DatabaseError);
        // A refused row left pending would be sent again with the next change, and that change
        // would fail for a reason the user cannot see.
        EXPECT_FALSE(lista.updatesPending());
        EXPECT_EQ(lista.recordCount(), 0);
    });
    session.db().translate = traduz;
    EXPECT_TRUE(coluna(s("SELECT USUARIO FROM ZEBLO_VEN.PERMISSAO_ANALISE_CREDITO")).isEmpty());
}

// "Copiar Regras": nothing to copy is said; otherwise the row is stored, the user confirms and
// the suite's routine runs with the company and its three choices.
TEST_F(PaginaCreditoCobrancaTest, CopyingTheRulesStoresTheRowAndCallsTheSuite)
{
    // The routine leaves its call and parameters in a log table. An empty result proves that it
    // did not run, and one entry that it ran once and with which values.
    const auto copias = [this] {
        return coluna(s("SELECT PARAMETROS FROM ZEBLO.LOG_EXECUCAO_ROTINA WHERE ROTINA = "
                        "'ZEBLO_VEN.PKG_ALCADA_LIMITE_CREDITO.COPIAR_REGRAS_ANALISE_CREDITO'"));
    };
    abre(2, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda& list) {
        seleciona(editor, "tsAnaliseCredito");
        auto* copiar = find<widgets::SpeedButton>(editor, "SpB_CopiarRegrasAnaliseCredito");
        messages.expect(MsgType::Warning, s("Não existe parametrização para ser copiada."));
        copiar->Click();

        answers = {Value(s("ANA"))};
        find<widgets::SpeedButton>(editor, "btnAdicionaAnaliseCredito")->Click();
        // Sets one of the three choices to 2 so that its place in the logged parameters can be
        // told from the others, and gives the main row a change that the copy has to store first.
        find<widgets::DBRadioGroup>(editor, "RG_DesbloqueioManualInativos")->setItemIndex(2);
        messages.expect(MsgType::Confirmation, s("Deseja copiar essas regras para todas as filiais relacionadas a essa "
                                                 "empresa?"),
                        widgets::mrNo);
        // The answer is No, yet the row is already stored by the time the question appears, so
        // declining stops the copy but does not undo the stored change.
        copiar->Click();
        EXPECT_TRUE(copias().isEmpty());
        EXPECT_EQ(gravado("APROVAR_DESBLOQUEIO_INATIVOS", 2).toInt(), 2) << "the row was stored first";
        EXPECT_EQ(list.MainTable->state(), data::DataSetState::Edit);

        messages.expect(MsgType::Confirmation, {}, widgets::mrYes);
        messages.expect(MsgType::Information, s("Copia realizada com sucesso"));
        copiar->Click();
    });
    // The entry holds the company and then the three choices: company 2, and the 2 in third place
    // is the choice set above for inactive customers. The other two were not touched and are
    // passed as 0. A single entry shows that the declined attempt called nothing.
    EXPECT_EQ(copias(), QStringList{s("2; 0; 2; 0")});
}

// ---------------------------------------------------------------- collection follow-up users

TEST_F(PaginaCreditoCobrancaTest, FollowUpUsersAreNamedOncePerCompany)
{
    const auto usuarios = [this] {
        return coluna(s("SELECT CODIGO_EMPRESA || USUARIO FROM ZEBLO_VEN.PARAMETROS_USUARIO_COBRANCA ORDER BY 1"));
    };
    abre(2, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda&) {
        seleciona(editor, "tsAcompanhamentoCobranca");
        auto* adiciona = find<widgets::SpeedButton>(editor, "btn_Add_Usuario");
        // DIEGO has no employee record and is accepted here, unlike in the approval levels, where
        // his name is refused as not registered.
        answers = {Value(s("DIEGO"))};
        adiciona->Click();
        ASSERT_EQ(searches.size(), 1u);
        EXPECT_EQ(searches[0].op, 2);
        // The SQL is run after DIEGO was stored and still returns him, so this search does not
        // leave out listed users. A repeated choice has to be caught after the search, which the
        // next step tests.
        EXPECT_TRUE(coluna(searches[0].sql).contains(s("DIEGO")));
        EXPECT_EQ(usuarios(), QStringList{s("2DIEGO")});

        answers = {Value(s("DIEGO"))};
        messages.expect(MsgType::Information, s("Usuário Já Selecionado, Selecione Outro!"));
        adiciona->Click();
        EXPECT_EQ(lista(editor, "DS_ParametroUsuarioCobranca").recordCount(), 1);
        // The refused duplicate must leave neither an extra row nor a pending change, or the next
        // addition would try to store it too.
        EXPECT_FALSE(lista(editor, "DS_ParametroUsuarioCobranca").updatesPending());

        answers = {Value(s("ANA"))};
        adiciona->Click();
        EXPECT_EQ(usuarios(), (QStringList{s("2ANA"), s("2DIEGO")}));

        auto* exclui = find<widgets::SpeedButton>(editor, "btn_Del_Usuario");
        data::DataSet& lista = PaginaCreditoCobrancaTest::lista(editor, "DS_ParametroUsuarioCobranca");
        // Deleting acts on the current row, and the last addition was ANA. The list has to be
        // moved to DIEGO first.
        ASSERT_TRUE(lista.locate(s("USUARIO"), {Value(s("DIEGO"))}));
        messages.expect(MsgType::Confirmation, s("Você tem certeza que deseja excluir o registro?"), widgets::mrNo);
        exclui->Click();
        EXPECT_EQ(usuarios().size(), 2);
        messages.expect(MsgType::Confirmation, s("Você tem certeza que deseja excluir o registro?"), widgets::mrYes);
        exclui->Click();
        EXPECT_EQ(lista.recordCount(), 1);
    });
    // Read again after the editor has closed without a save: both the addition of ANA and the
    // deletion of DIEGO were written when they were made.
    EXPECT_EQ(usuarios(), QStringList{s("2ANA")});
}

} // namespace
