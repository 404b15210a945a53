// The list form "Parâmetros Módulo de Vendas": its grid, commands and dataset handlers.
#include "TestSession.h"

#include "data/Errors.h"
#include "framework/TCF_DetailGridXE.h"
#include "parametros/ParametrosForms.h"
#include "parametros/TF_ParametrosVenda.h"
#include "support/Printers.h"
#include "widgets/DBGrid.h"
#include "widgets/Edits.h"
#include "widgets/HandlerGuard.h"
#include "widgets/testing/GTestDoubles.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

using parametros_test::s;
using data::Value;
using parametros_test::TestSession;
using widgets::testing::ScriptedMessages;
using widgets::testing::ScriptedModalRunner;

namespace {

// A stand-in for the parameters editor: the record editor frame with an edit of the company
// and the DANFE memo, both bound to the list's data source.
class EditorDeTeste : public TCF_DetailGridXE {
public:
    // Both controls work on the list's own data source, so they show and change the row the list
    // has put into insert or edit state. The editor keeps no copy of the row.
    explicit EditorDeTeste(data::DataSource* source, QWidget* parent) : TCF_DetailGridXE(parent)
    {
        setObjectName(s("F_ParametrosVendaDetalhe"));
        empresa = new widgets::DBEdit(clientArea(), s("DBEditEmpresa"));
        empresa->setDataSource(source);
        empresa->setDataField(s("CODIGO_EMPRESA"));
        danfe = new widgets::DBMemo(clientArea(), s("DBMemoDadosAdicionaisDanfe"));
        danfe->setDataSource(source);
        danfe->setDataField(s("DADOS_ADICIONAIS_DANFE"));
    }
    widgets::DBEdit* empresa;
    widgets::DBMemo* danfe;
};

// The list form with the test editor in place of the module's.
class ListaComEditor : public TF_ParametrosVenda {
public:
    // Becomes null by itself when the editor is destroyed, which is how the tests see that the
    // list has released it.
    QPointer<EditorDeTeste> ultimoEditor;

protected:
    // Ownership passes to the caller with the returned pointer; ultimoEditor merely observes, and
    // is set before the handover.
    std::unique_ptr<TCF_DetailGridXE> CriaEditor(QWidget* owner) override
    {
        auto editor = std::make_unique<EditorDeTeste>(dsMainTable, owner);
        ultimoEditor = editor.get();
        return editor;
    }
};

// The list form of a module without an editor.
class ListaSemEditor : public TF_ParametrosVenda {
protected:
    // A null result is how a form says that it has no editor.
    std::unique_ptr<TCF_DetailGridXE> CriaEditor(QWidget*) override { return nullptr; }
};

// Builds a database with three companies, two of them with a parameters row, and drives the list
// form over it. Messages and modal windows are scripted: a test states the expected message or the
// window's script first, and then runs the command that leads to it. Results are checked twice,
// through listed() for what the form shows and through stored() for what the database holds, as
// the two may differ until the list is read again.
class ListFormTest : public ::testing::Test {
protected:
    // Company 3 gets no parameters row. Tests add one, after the list was read, to see whether a
    // command read it again, or let the editor create it.
    ListFormTest()
    {
        widgets::testing::reportFailuresToGTest();
        for (int codigo : {1, 2, 3})
            session.addCompany(codigo, s("Empresa %1").arg(codigo));
        session.addParametros(1, {{s("DADOS_ADICIONAIS_DANFE"), s("Texto antigo")}});
        session.addParametros(2, {{s("OBSERVACAO"), s("Bloqueio por devolução")}});
    }

    // The codes in the order shown, read by row number, so the helper does not have to move the
    // form's current row.
    QList<std::int64_t> listed(TF_ParametrosVenda& form)
    {
        QList<std::int64_t> codes;
        for (int row = 0; row < form.MainTable->visibleRowCount(); ++row)
            codes << form.MainTable->valueAt(row, form.MainTable->fieldByName(s("CODIGO_EMPRESA")).index()).toInt();
        return codes;
    }
    // The column goes into the SQL text because a bind variable cannot name a column; the company
    // is bound. The tests expect a null Value both for an empty column and for a row that is gone.
    // To ask whether a row exists they read CODIGO_EMPRESA, which cannot be null in a row found by
    // that very column.
    Value stored(int company, const char* column)
    {
        return session.value(s("SELECT %1 FROM ZEBLO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E").arg(s(column)),
                             {{s("E"), company}});
    }

    // Declared first and so destroyed last, after the doubles. The forms are locals of the tests
    // and are gone before either.
    TestSession session;
    ScriptedMessages messages;
    ScriptedModalRunner windows;
};

TEST_F(ListFormTest, ShowingTheWindowListsTheCompaniesInTheGrid)
{
    TF_ParametrosVenda form;
    form.show();
    EXPECT_EQ(form.caption(), s("Parâmetros Módulo de Vendas"));
    // Company 3 exists but has no parameters row, so it is not listed.
    EXPECT_EQ(listed(form), (QList<std::int64_t>{1, 2}));
    widgets::DBTableView* grid = form.cxGridParametrosDBTV;
    EXPECT_EQ(grid->model()->rowCount(), 2);
    // Second row, second column: the model gives the company's name, which is not set in the
    // parameters row.
    EXPECT_EQ(grid->model()->index(1, 1).data().toString(), s("Empresa 2"));
    ASSERT_EQ(grid->columnCount(), 2);
    EXPECT_EQ(grid->column(0)->title(), s("Empresa"));
    EXPECT_EQ(grid->column(0)->fieldName(), s("CODIGO_EMPRESA"));
    EXPECT_EQ(grid->column(0)->width(), 103);
    EXPECT_EQ(grid->column(1)->title(), s("Razão Social"));
    EXPECT_EQ(grid->column(1)->fieldName(), s("RAZAO_SOCIAL"));
    EXPECT_EQ(grid->column(1)->width(), 747);
    EXPECT_TRUE(grid->isReadOnly());
    // Opening leaves the list on its first row.
    EXPECT_EQ(form.MainTable->fieldByName(s("RAZAO_SOCIAL")).asString(), s("Empresa 1"));
    EXPECT_TRUE(form.btnFiltro->isHidden());
    EXPECT_TRUE(form.btnImprime->isHidden());
    EXPECT_TRUE(form.btnAltera->isEnabled());

    // The list is read again only when asked.
    session.addParametros(3);
    // Company 3 is in the database by now, but the form still shows what it read.
    EXPECT_EQ(listed(form), (QList<std::int64_t>{1, 2}));
    form.btnLocaliza->Click();
    EXPECT_EQ(listed(form), (QList<std::int64_t>{1, 2, 3}));
}

// Covers three outcomes of a new reading: the current company is still there, it was just altered,
// or it has disappeared.
TEST_F(ListFormTest, ReadingTheListAgainKeepsTheCurrentCompany)
{
    ListaComEditor form;
    form.show();
    // Moves off the first row, since a reading that lost its place would end on company 1 and be
    // noticed.
    ASSERT_TRUE(form.MainTable->locate(s("CODIGO_EMPRESA"), {Value(2)}));
    form.btnLocaliza->Click();
    EXPECT_EQ(form.MainTable->fieldByName(s("CODIGO_EMPRESA")).value(), Value(2));

    // After altering a company the list is read again on that company.
    windows.plan([&](QDialog&) { form.ultimoEditor->B_Grava->Click(); });
    // The script planned above runs inside this click and saves without changing a value.
    form.btnAltera->Click();
    EXPECT_EQ(windows.runs(), 1);
    EXPECT_EQ(form.MainTable->fieldByName(s("CODIGO_EMPRESA")).value(), Value(2));

    // A company no longer listed leaves the list on its first row.
    session.db().exec(s("DELETE FROM ZEBLO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 2"));
    // The row was deleted behind the form's back, so the old position cannot be found and the
    // first row is taken.
    form.btnLocaliza->Click();
    EXPECT_EQ(listed(form), (QList<std::int64_t>{1}));
    EXPECT_EQ(form.MainTable->fieldByName(s("CODIGO_EMPRESA")).value(), Value(1));
}

TEST_F(ListFormTest, DeletingAsksThenRemovesTheRowWithoutReloading)
{
    TF_ParametrosVenda form;
    form.show();
    // Serves as a marker: if deleting read the list again, company 3 would turn up in it.
    session.addParametros(3);  // stored after the list was read
    ASSERT_TRUE(form.MainTable->locate(s("CODIGO_EMPRESA"), {Value(2)}));

    // Each answer must be scripted before the click that raises the question. With mrNo, both the
    // stored row and the list have to stay as they were.
    messages.expect(widgets::MsgType::Confirmation, s("Deseja excluir registro?"), widgets::mrNo);
    form.btnExclui->Click();
    EXPECT_EQ(stored(2, "CODIGO_EMPRESA"), Value(2));
    EXPECT_EQ(listed(form), (QList<std::int64_t>{1, 2}));

    messages.expect(widgets::MsgType::Confirmation, s("Deseja excluir registro?"), widgets::mrYes);
    form.btnExclui->Click();
    EXPECT_EQ(stored(2, "CODIGO_EMPRESA"), Value());
    EXPECT_EQ(listed(form), (QList<std::int64_t>{1}));  // gone, and company 3 not read in
    EXPECT_EQ(form.cxGridParametrosDBTV->model()->rowCount(), 1);
    // The deletion has reached the database and does not wait in the dataset as an unsent change.
    EXPECT_FALSE(form.MainTable->updatesPending());
    // Deleting needs no editor, so none may be left registered.
    EXPECT_TRUE(parametros::F_ParametrosVendaDetalhe.isNull());
}

// A user who may not insert or delete in the screen: the list's "Novo", "Novo a partir de..."
// and "Exclui" are off, and refused when run all the same; altering (to consult) stays.
TEST_F(ListFormTest, AUserWhoMayOnlyConsultNeitherCreatesNorDeletesCompanies)
{
    // Stored before the form is created, so the permissions are already there when it sets up its
    // buttons.
    session.insert(s("ZEBLO.PERMISSAO_USUARIO"),
                   {{s("USUARIO"), s("VENDAS")}, {s("NO_INSERT"), 1}, {s("NO_UPDATE"), 1}, {s("NO_DELETE"), 1}});
    ListaComEditor form;
    form.show();
    EXPECT_FALSE(form.btnNovo->isEnabled());
    EXPECT_FALSE(form.btnNovoAPartirDe->isEnabled());
    EXPECT_FALSE(form.btnExclui->isEnabled());
    EXPECT_TRUE(form.btnAltera->isEnabled());
    // The handlers are called directly because a disabled button would swallow the click. That
    // tests the check inside the handler, which must hold even when the button's state is
    // bypassed.
    const struct {
        const char* nome;
        std::function<void(ListaComEditor&)> comando;
        const char* mensagem;
    } comandos[] = {
        {"Novo", [](ListaComEditor& f) { f.btnNovoClick(f.btnNovo); },
         "Você não tem permissão para incluir parâmetros de empresas nesta tela."},
        {"Novo a partir de", [](ListaComEditor& f) { f.btnNovoAPartirDeClick(f.btnNovoAPartirDe); },
         "Você não tem permissão para incluir parâmetros de empresas nesta tela."},
        {"Exclui", [](ListaComEditor& f) { f.btnExcluiClick(f.btnExclui); },
         "Você não tem permissão para excluir parâmetros de empresas nesta tela."},
    };
    for (const auto& c : comandos) {
        SCOPED_TRACE(c.nome);
        messages.expect(widgets::MsgType::Warning, s(c.mensagem));
        widgets::runGuarded([&] { c.comando(form); });
        // Checked within the loop, so a message that did not appear is blamed on the command that
        // should have shown it.
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_EQ(windows.runs(), 0);
        EXPECT_EQ(listed(form), (QList<std::int64_t>{1, 2}));
        // The count is taken from the database, as the list alone would not reveal a row stored
        // without a new reading.
        EXPECT_EQ(session.value(s("SELECT COUNT(*) FROM ZEBLO_VEN.PARAMETROS")), Value(2));
    }
    // The buttons stay off after the list is read again.
    form.btnLocaliza->Click();
    // A new reading sets the buttons again from the state of the list; having rows to delete must
    // not switch them back on.
    EXPECT_FALSE(form.btnNovo->isEnabled());
    EXPECT_FALSE(form.btnExclui->isEnabled());
}

// Both ways into the editor, the button for a new company and the double click that alters one,
// have to give the same message.
TEST_F(ListFormTest, WithoutAnEditorNewAndAlterSaySoAndChangeNothing)
{
    ListaSemEditor form;
    form.show();
    const QString semEditor = s("A edição dos parâmetros de uma empresa ainda não está disponível nesta versão do módulo.");
    messages.expect(widgets::MsgType::Information, semEditor);
    form.btnNovo->click();
    messages.expect(widgets::MsgType::Information, semEditor);
    widgets::runGuarded([&] { form.cxGridParametrosDBTV->OnDblClick(form.cxGridParametrosDBTV); });
    EXPECT_EQ(messages.pending(), 0);
    // Without an editor nobody could save or cancel, so the dataset may not be left in insert or
    // edit state.
    EXPECT_EQ(form.MainTable->state(), data::DataSetState::Browse);
    EXPECT_EQ(listed(form), (QList<std::int64_t>{1, 2}));
}

// Follows a new company from the button to the stored row and back to the list. The script runs
// while the editor is open; the checks after the click see the state once it has closed.
TEST_F(ListFormTest, ANewCompanyIsStoredWithItsDanfeTextAndTheListReloads)
{
    ListaComEditor form;
    form.show();
    windows.plan([&](QDialog&) {
        EXPECT_EQ(parametros::F_ParametrosVendaDetalhe.data(), form.ultimoEditor.data());
        EXPECT_EQ(form.MainTable->state(), data::DataSetState::Insert);
        // Set by the new row itself, before anything was typed; it is checked again below in the
        // stored row.
        EXPECT_EQ(form.MainTable->fieldByName(s("TIPO_MONITORAMENTO")).asString(), s("DRI"));  // the new row's values
        // The key presses go to the company box as a user's would. The text reaches the field
        // through the control and not by a direct assignment.
        form.ultimoEditor->empresa->setFocus();
        QTest::keyClicks(form.ultimoEditor->empresa, s("3"));
        // Changes the memo alone, so the stored text shows that the save picks up what the control
        // holds.
        form.ultimoEditor->danfe->setPlainText(s("Linha 1\nLinha 2"));
        // What the save requires of every row, and rural producer series in their range.
        for (const auto& [coluna, valor] : parametros_test::Columns{{s("CODIGO_BAIXA_CANCELAMENTO_NOTA"), Value(1)},
                                                                    {s("CODIGO_INSTRUCAO_CANCELAMENTO"), Value(s("01"))},
                                                                    {s("SERIE_NFE_ENT_PRODUTOR_RURAL"), Value(s("920"))},
                                                                    {s("SERIE_NFE_SAI_PRODUTOR_RURAL"), Value(s("920"))}})
            form.MainTable->fieldByName(coluna).setValue(valor);
        // Comes after the required columns are filled in. The test editor has no controls for
        // those, so they are set on the dataset directly.
        form.ultimoEditor->B_Grava->Click();
    });
    form.btnNovo->Click();
    EXPECT_EQ(windows.runs(), 1);
    // Both pointers have to be null: the editor has been destroyed and the module no longer points
    // at it.
    EXPECT_TRUE(form.ultimoEditor.isNull());  // released
    EXPECT_TRUE(parametros::F_ParametrosVendaDetalhe.isNull());
    EXPECT_EQ(stored(3, "DADOS_ADICIONAIS_DANFE"), Value(s("Linha 1\nLinha 2")));
    EXPECT_EQ(stored(3, "TIPO_MONITORAMENTO"), Value(s("DRI")));
    // Company 3 appears because the list is read again after the editor closes.
    EXPECT_EQ(listed(form), (QList<std::int64_t>{1, 2, 3}));
    EXPECT_EQ(form.MainTable->fieldByName(s("CODIGO_EMPRESA")).value(), Value(3));  // on the company just stored
}

// Runs "alter" through a double click on the grid and compares both the stored text and the number
// of log entries.
TEST_F(ListFormTest, AlteringWritesTheEditorsDanfeText)
{
    ListaComEditor form;
    form.show();
    ASSERT_TRUE(form.MainTable->locate(s("CODIGO_EMPRESA"), {Value(1)}));
    windows.plan([&](QDialog&) {
        // The row is already in edit state when the editor opens, so its controls can be changed
        // at once.
        EXPECT_EQ(form.MainTable->state(), data::DataSetState::Edit);
        EXPECT_EQ(form.ultimoEditor->danfe->toPlainText(), s("Texto antigo"));
        form.ultimoEditor->danfe->setPlainText(s("Texto novo"));
        form.ultimoEditor->B_Grava->Click();
    });
    // Counts the log entries for this one column. The count is taken before and after and just the
    // difference is checked, so entries made while the fixture was set up do not matter.
    const auto historico = [&] {
        return session.value(s("SELECT COUNT(*) FROM ZEBLO.PARAMETRO_LOG WHERE NOME_CAMPO = 'DADOS_ADICIONAIS_DANFE'")).toInt();
    };
    const auto antes = historico();
    form.cxGridParametrosDBTV->OnDblClick(form.cxGridParametrosDBTV);
    EXPECT_EQ(windows.runs(), 1);
    EXPECT_EQ(stored(1, "DADOS_ADICIONAIS_DANFE"), Value(s("Texto novo")));
    EXPECT_EQ(historico(), antes + 1);  // the text changed once: the write-back does not repeat it
}

// Runs both commands that open the editor against both kinds of error, one with a message and one
// silent. Whatever the error, it must reach the caller, and the form must be left as if the editor
// had been closed normally.
TEST_F(ListFormTest, AnErrorInsideTheEditorStillReleasesItAndReloadsTheList)
{
    const auto databaseError = [] { throw data::DatabaseError(s("ORA-03113: fim de arquivo no canal de comunicação")); };
    const auto silentAbort = [] { data::Abort(); };
    struct Case {
        const char* command;
        std::function<void(ListaComEditor&)> run;
        std::function<void()> fail;
    } cases[] = {
        {"novo", [](ListaComEditor& f) { f.btnNovoClick(f.btnNovo); }, databaseError},
        {"altera", [](ListaComEditor& f) { f.btnAlteraClick(f.btnAltera); }, databaseError},
        {"novo", [](ListaComEditor& f) { f.btnNovoClick(f.btnNovo); }, silentAbort},
        {"altera", [](ListaComEditor& f) { f.btnAlteraClick(f.btnAltera); }, silentAbort},
    };
    // Takes the values 3, 4, 5 and 6 over the four cases. The database is shared by all passes, so
    // each needs a company that has no row yet.
    int company = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + std::to_string(company));
        ListaComEditor form;
        form.show();
        // Company 3 comes from the constructor; the later ones have to be created before they can
        // have parameters.
        if (company > 3)
            session.addCompany(company, s("Empresa nova"));
        session.addParametros(company);  // only a reload shows it
        // The error is thrown from inside the modal window, while the editor exists and the row is
        // in insert or edit state.
        windows.plan([&](QDialog&) { c.fail(); });
        bool wentOn = false;
        try {
            // The handler is called directly, so that the error arrives at this catch and is not
            // dealt with by the button's click.
            c.run(form);
        } catch (...) {
            wentOn = true;
        }
        EXPECT_TRUE(wentOn) << "the editor's error did not go on";
        EXPECT_TRUE(form.ultimoEditor.isNull());
        EXPECT_TRUE(parametros::F_ParametrosVendaDetalhe.isNull());
        // The row was stored after show(), so finding it proves that the list was read again
        // despite the error.
        EXPECT_TRUE(listed(form).contains(company));
        // The row under way has been given up; otherwise the dataset would still be in insert or
        // edit state.
        EXPECT_EQ(form.MainTable->state(), data::DataSetState::Browse);
        ++company;
    }
}

// The list holds the companies it shows; the row the editor works on is read when the editor
// opens it, so what another workstation stored after the list was read is what the editor
// shows, and after "Altera"/"Grava" and "Exclui" the list shows the companies as stored.
TEST_F(ListFormTest, TheEditorOpensTheRowAsStoredAndTheListFollowsAlterAndDelete)
{
    ListaComEditor form;
    form.show();
    // Reads the text of whichever row is current when it is called.
    const auto danfe = [&] { return form.MainTable->fieldByName(s("DADOS_ADICIONAIS_DANFE")).asString(); };
    // Written directly to the database, as another workstation would do. The list still holds the
    // earlier text.
    session.db().exec(s("UPDATE ZEBLO_VEN.PARAMETROS SET DADOS_ADICIONAIS_DANFE = 'Texto de outro posto' WHERE CODIGO_EMPRESA = 1"));
    session.addParametros(3);  // stored after the list was read

    ASSERT_TRUE(form.MainTable->locate(s("CODIGO_EMPRESA"), {Value(1)}));
    windows.plan([&](QDialog&) {
        // The new text shows that the row is read when the editor opens, not taken from the list.
        // Editing the old copy would overwrite the other workstation's change.
        EXPECT_EQ(form.ultimoEditor->danfe->toPlainText(), s("Texto de outro posto"));
        form.ultimoEditor->danfe->setPlainText(s("Texto gravado"));
        form.ultimoEditor->B_Grava->Click();
    });
    form.btnAltera->Click();
    EXPECT_EQ(stored(1, "DADOS_ADICIONAIS_DANFE"), Value(s("Texto gravado")));
    // Altering also reads the list again, which is when company 3 comes in.
    EXPECT_EQ(listed(form), (QList<std::int64_t>{1, 2, 3}));
    EXPECT_EQ(form.MainTable->fieldByName(s("CODIGO_EMPRESA")).value(), Value(1));
    // The current row of the list has the saved text too, not the one it held before the editor
    // opened.
    EXPECT_EQ(danfe(), s("Texto gravado"));

    ASSERT_TRUE(form.MainTable->locate(s("CODIGO_EMPRESA"), {Value(2)}));
    messages.expect(widgets::MsgType::Confirmation, s("Deseja excluir registro?"), widgets::mrYes);
    form.btnExclui->Click();
    EXPECT_EQ(stored(2, "CODIGO_EMPRESA"), Value());
    EXPECT_EQ(listed(form), (QList<std::int64_t>{1, 3}));

    // The company after the deleted one opens with its own row, none of another's.
    ASSERT_TRUE(form.MainTable->locate(s("CODIGO_EMPRESA"), {Value(3)}));
    windows.plan([&](QDialog&) {
        EXPECT_EQ(form.ultimoEditor->empresa->text(), s("3"));
        // Company 3 was stored without this text. Anything found here would be left over from
        // company 1, whose text was saved just before.
        EXPECT_EQ(form.ultimoEditor->danfe->toPlainText(), QString());
        form.ultimoEditor->B_Sair->Click();
    });
    // The script leaves by B_Sair, so nothing is saved and the list must come out unchanged.
    form.btnAltera->Click();
    EXPECT_EQ(windows.runs(), 2);
    EXPECT_EQ(listed(form), (QList<std::int64_t>{1, 3}));
    EXPECT_FALSE(form.MainTable->updatesPending());
}

// A company whose row another workstation deleted after the list was read: opening it says so,
// opens no editor and stores nothing.
TEST_F(ListFormTest, AlteringACompanyDeletedElsewhereSaysSo)
{
    // Uses the form with its regular editor, so the message has to come before that editor is
    // created.
    TF_ParametrosVenda form;
    form.show();
    session.db().exec(s("DELETE FROM ZEBLO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 2"));
    // Still succeeds, because the list has not been read since the deletion.
    ASSERT_TRUE(form.MainTable->locate(s("CODIGO_EMPRESA"), {Value(2)}));
    messages.expect(widgets::MsgType::Error,
                    s("O registro não foi encontrado na tabela ZEBLO_VEN.PARAMETROS: foi excluído por outro usuário"));
    form.btnAltera->click();
    EXPECT_EQ(messages.pending(), 0);
    // The command stops at the message: no window has run, and the checks below find the dataset
    // at rest with nothing waiting to be written.
    EXPECT_EQ(windows.runs(), 0);
    EXPECT_TRUE(parametros::F_ParametrosVendaDetalhe.isNull());
    EXPECT_EQ(form.MainTable->state(), data::DataSetState::Browse);
    EXPECT_EQ(stored(2, "CODIGO_EMPRESA"), Value());
    EXPECT_FALSE(form.MainTable->updatesPending());
}

// Tells apart two kinds of refusal: a value that the field rejects when it is assigned, and one
// that is accepted there and fails in the database during post().
TEST_F(ListFormTest, ARefusedWriteEndsThePostWithTheDatabasesMessage)
{
    TF_ParametrosVenda form;
    form.show();
    // Works on the current row, which after show() is that of company 1.
    form.MainTable->edit();
    // A text longer than the column is refused as it is written, saying the limit.
    EXPECT_THROW(form.MainTable->fieldByName(s("SERIE")).setAsString(s("SERIE-LONGA-DEMAIS-PARA-A-COLUNA")),
                 data::FieldValueError);
    // What only the database can refuse (another session holds the row) ends the post.
    session.db().execScript(s("CREATE TRIGGER PARAMETROS_EM_USO BEFORE UPDATE ON \"ZEBLO_VEN$PARAMETROS\" "
                              "BEGIN SELECT RAISE(ABORT, 'ORA-00054: recurso ocupado e obtido com NOWAIT especificado'); END;"));
    // Short enough to pass the field's length check, so the trigger created above is what refuses
    // it.
    form.MainTable->fieldByName(s("SERIE")).setAsString(s("2"));
    try {
        form.MainTable->post();
        // Reached when post() returns normally; without it the test would pass although nothing
        // was refused.
        ADD_FAILURE() << "the refused change was posted";
    } catch (const data::DatabaseError& e) {
        EXPECT_TRUE(e.message().contains(s("ORA-00054"))) << e.what();
    }
    // SERIE was null from the start and must still be: neither the long text nor the "2" was
    // stored.
    EXPECT_EQ(stored(1, "SERIE"), Value());
}

TEST_F(ListFormTest, TheObservationQueryReadsTheCurrentCompany)
{
    TF_ParametrosVenda form;
    form.show();
    // The company has to be current before the query is opened, since the test passes it no
    // company itself. Company 2 is the one with an observation, and it is not the row the form
    // starts on.
    ASSERT_TRUE(form.MainTable->locate(s("CODIGO_EMPRESA"), {Value(2)}));
    form.Q_ObservacaoBloqueioDevolucao.open();
    EXPECT_EQ(form.Q_ObservacaoBloqueioDevolucao.recordCount(), 1);
    EXPECT_EQ(form.Q_ObservacaoBloqueioDevolucao.fieldByName(s("OBSERVACAO")).asString(), s("Bloqueio por devolução"));
}

// Covers two helper routines that need no window: the form is created but not shown.
TEST_F(ListFormTest, RoutinesOfTheSave)
{
    TF_ParametrosVenda form;
    // The same form is asked three times while the configuration changes. No row and METODO_A both
    // give false and METODO_M gives true, so the answer follows the database and is not kept from
    // the first call.
    EXPECT_FALSE(form.Fn_CalculoFaturamentoMetodoM());  // no configuration row
    session.insert(s("ZEBLO.CONFIG_ZEBLO"), {{s("ID_CONFIG_ZEBLO"), 1}, {s("CALCULO_FATURAMENTO"), s("METODO_A")}});
    EXPECT_FALSE(form.Fn_CalculoFaturamentoMetodoM());
    session.db().exec(s("UPDATE ZEBLO.CONFIG_ZEBLO SET CALCULO_FATURAMENTO = 'METODO_M'"));
    EXPECT_TRUE(form.Fn_CalculoFaturamentoMetodoM());

    // Texts are read in the Brazilian format: in "1.234,56" the point groups thousands and the
    // comma marks decimals, which gives 1234.56. Null, text that is no number, dates and binary
    // data all give 0 and raise no error.
    struct Case {
        Value value;
        double number;
    } cases[] = {
        {Value(12.5), 12.5},
        {Value(7), 7},
        {Value(s("1.234,56")), 1234.56},
        {Value(), 0},
        {Value(s("abc")), 0},
        {Value::dateTime(45000.5), 0},  // a date reads as a date text, not a number
        {Value::blob(QByteArray("\x01\x02", 2)), 0},
    };
    // The value is printed with a failure, as the expected number 0 is shared by several cases.
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(form.VarParaNumero(c.value), c.number) << c.value.debugString().toStdString();
}

} // namespace
