// "Detalhe Exceções": a user's own hours for typing orders, added, changed and deleted from the
// "Horário Digitação" page of the editor. The user is checked as the search would choose
// him; the hours are checked, as times of day, while the company's hours rule is on.
#include "TestSession.h"

#include "data/Errors.h"
#include "data/Field.h"
#include "parametros/ParametrosForms.h"
#include "parametros/TF_ParametrosVenda.h"
#include "parametros/dialogs/TF_ParametrosVendaDetalheExcecoesHorario.h"
#include "parametros/editor/CodeLookup.h"
#include "parametros/editor/TF_ParametrosVendaDetalhe.h"
#include "widgets/Commands.h"
#include "widgets/Edits.h"
#include "widgets/Pages.h"
#include "widgets/testing/GTestDoubles.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

using data::Value;
using parametros::editor::CodeLookup;
using parametros_test::s;
using parametros_test::TestSession;
using widgets::MsgType;
using widgets::testing::ScriptedMessages;
using widgets::testing::ScriptedModalRunner;
using Dialogo = TF_ParametrosVendaDetalheExcecoesHorario;

namespace {

// Gives one text per stored exception, such as "ANA 1 05:00-23:00". ORDER BY 1 sorts on that whole
// text, so the user comes first and the tests can pick a row by position.
const QString kExcecoes = s("SELECT USUARIO || ' ' || CODIGO_EMPRESA || ' ' || TO_CHAR(HORARIO_INICIAL, 'HH24:MI') || '-' || "
                            "TO_CHAR(HORARIO_FINAL, 'HH24:MI') FROM ZEBLO_VEN.USUARIO_EXCECAO_HORARIO ORDER BY 1");

// Builds a date-time number whose whole part is the day and whose fraction is the time: dia(0, 9,
// 0) is 540 / 1440 = 0.375, and dia(45000, 18, 0) is 45000.75.
double dia(int d, int h, int m)
{
    // The divisor must stay a double: with integers, every time before midnight would divide to 0.
    return d + (h * 60 + m) / 1440.0;
}

// Sets up two companies with the hours rule on, four employees and two existing exceptions, then
// drives the real editor and dialog. A window's script has to be planned before the click that
// opens the window, so the tests nest the dialog's script inside the editor's.
class DialogoExcecoesHorarioTest : public ::testing::Test {
protected:
    DialogoExcecoesHorarioTest()
    {
        widgets::testing::reportFailuresToGTest();
        for (int codigo : {1, 2})
            session.addCompany(codigo, s("Empresa %1").arg(codigo));
        for (int codigo : {1, 2})
            session.addParametros(codigo, {{s("IMPRIME_ETQ_CLIENTE_EXPEDICAO"), s("N")},
                                           {s("TABELA_PRECO_DESCENTRALIZADA"), 1},
                                           {s("ATIVA_HORARIO_PEDIDOS"), 1},
                                           {s("HORA_INICIAL"), Value::dateTime(dia(0, 7, 0))},
                                           {s("HORA_FINAL"), Value::dateTime(dia(0, 19, 0))}});
        // Incremented before use, so the four employees get codes 1 to 4; a test that adds another
        // employee needs a code outside that range.
        int funcionario = 0;
        // Each user stands for one outcome of the user check: BRUNO is free to be chosen, CARLA
        // belongs to company 2, and ANA and DIEGO work in company 1 but get exceptions below.
        for (const auto& [usuario, empresa] : {std::pair{"ANA", 1}, std::pair{"BRUNO", 1}, std::pair{"CARLA", 2},
                                               std::pair{"DIEGO", 1}})
            session.insert(s("ZEBLO_RH.FUNCIONARIO"), {{s("CODIGO_FUNCIONARIO"), ++funcionario},
                                                       {s("NOME"), s("Funcionário %1").arg(funcionario)},
                                                       {s("USERNAME"), s(usuario)}, {s("CODIGO_EMPRESA"), empresa}});
        // DIEGO has his hours in company 2 already; ANA in company 1.
        session.insert(s("ZEBLO_VEN.USUARIO_EXCECAO_HORARIO"),
                       {{s("ID_USUARIO_EXCECAO_HORARIO"), 70}, {s("CODIGO_EMPRESA"), 2}, {s("USUARIO"), s("DIEGO")},
                        {s("HORARIO_INICIAL"), Value::dateTime(dia(0, 6, 0))}, {s("HORARIO_FINAL"), Value::dateTime(dia(0, 9, 0))}});
        // This is the only exception of company 1, so it is the one the editor's list shows and
        // the one that the change and delete buttons act on.
        session.insert(s("ZEBLO_VEN.USUARIO_EXCECAO_HORARIO"),
                       {{s("ID_USUARIO_EXCECAO_HORARIO"), 71}, {s("CODIGO_EMPRESA"), 1}, {s("USUARIO"), s("ANA")},
                        {s("HORARIO_INICIAL"), Value::dateTime(dia(0, 5, 0))}, {s("HORARIO_FINAL"), Value::dateTime(dia(0, 23, 0))}});

        // The search function is shared beyond this fixture, so the previous one is kept for the
        // destructor to put back.
        anterior = CodeLookup::search();
        // Stands in for the search window: it records the SQL, runs it to learn which users would
        // be offered, and answers with the next planned reply, or a null Value when none is left.
        CodeLookup::search() = [this](const QString& sql, int result, int column, int op) {
            pesquisas << sql;
            // The inner parentheses keep the commas of the tuples from being read as extra macro
            // arguments.
            EXPECT_EQ((std::tuple{result, column, op}), (std::tuple{1, 1, 1}));
            oferecidos = linhas(sql);
            return respostas.empty() ? Value() : respostas.takeFirst();
        };
    }
    // The replacement captures this fixture, so leaving it in place would let a later search call
    // into a destroyed object.
    ~DialogoExcecoesHorarioTest() override { CodeLookup::search() = anterior; }

    // Returns the first column of every row as text. No rows give an empty list, on which value(0)
    // yields an empty string instead of failing, so a missing row shows up as a mismatch.
    QStringList linhas(const QString& sql)
    {
        data::Query q(&session.db());
        q.sql().setText(sql);
        q.open();
        QStringList result;
        for (q.first(); !q.eof(); q.next())
            result << q.field(0).asString();
        return result;
    }

    // Opens the editor on company 1 (or a new company) and runs the script while it is shown.
    void abre(int codigo, const std::function<void(TF_ParametrosVendaDetalhe&, TF_ParametrosVenda&)>& script)
    {
        // The list is local, so each call starts from what is stored at that moment; changes made
        // with direct SQL must come before the call.
        TF_ParametrosVenda list;
        list.show();
        windows.plan([&](QDialog&) {
            auto* editor = qobject_cast<TF_ParametrosVendaDetalhe*>(parametros::F_ParametrosVendaDetalhe.data());
            ASSERT_NE(editor, nullptr);
            script(*editor, list);
            // When the script leaves the main row in edit, its pending values are dropped before
            // the editor is left, so this helper does not store them.
            if (editor->isVisible() && list.MainTable->editing()) {
                list.MainTable->cancel();
                editor->B_Sair->Click();
            }
        });
        // Code 0 means a new company; its code then comes from the company set in the session's
        // library.
        if (codigo == 0) {
            list.btnNovo->Click();
        } else {
            // The editor opens on the list's current row, so the company has to be located before
            // the click.
            ASSERT_TRUE(list.MainTable->locate(s("CODIGO_EMPRESA"), {Value(codigo)}));
            list.btnAltera->Click();
        }
        // Catches a planned window that never opened. Without this, the expectations inside its
        // script would be skipped and the test would still pass.
        EXPECT_EQ(windows.pending(), 0);
    }

    // Plans the dialog's showing with a script.
    void noDialogo(const std::function<void(Dialogo&)>& script)
    {
        // The script is copied into the plan because it runs after this method has returned, when
        // the caller's temporary function no longer exists.
        windows.plan([script](QDialog& w) {
            auto* d = qobject_cast<Dialogo*>(&w);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->caption(), s("Detalhe Exceções"));
            script(*d);
        });
    }

    // Replaces the text through focus and key events, as a user would, instead of setting it. The
    // focus stays in this edit, so a test of what happens on leaving it must move the focus
    // itself.
    static void digita(QLineEdit* edit, const QString& texto)
    {
        widgets::FocusControl(edit);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, texto);
    }
    static void clica(TF_ParametrosVendaDetalhe& editor, const char* nome)
    {
        editor.controleChamado<widgets::SpeedButton>(s(nome))->Click();
    }

    // Declared first and so destroyed last: the database outlives the message and window doubles.
    TestSession session;
    ScriptedMessages messages;
    ScriptedModalRunner windows;
    CodeLookup::SearchFn anterior;
    // The first keeps the SQL of every search; the second holds just the rows offered by the
    // latest one.
    QStringList pesquisas, oferecidos;
    // Replies are taken from the front, one per search, and must be filled before the search
    // button is clicked.
    QList<Value> respostas;
};

// A new exception: the search offers the company's employees with no hours of their own in
// any company; the chosen user and the typed hours are stored by "Grava" and the list shows them.
TEST_F(DialogoExcecoesHorarioTest, AddingStoresTheChosenUsersHours)
{
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda&) {
        // The page's own dataset, read before and after the dialog, so the test also shows that
        // the list picks up the new row. DIEGO's exception in company 2 is not counted.
        data::DataSet& lista = *editor.controleChamado<data::DataSource>(s("DS_ExcecoesUsuarioPedidos"))->dataSet();
        EXPECT_EQ(lista.recordCount(), 1);
        noDialogo([&](Dialogo& d) {
            EXPECT_EQ(QApplication::focusWidget(), d.edtUsuario);
            respostas = {Value(s("BRUNO"))};
            d.btnUsuario->Click();
            // ANA and DIEGO are left out for having hours, DIEGO's being in another company, and
            // CARLA for working in company 2.
            EXPECT_EQ(oferecidos, QStringList{s("BRUNO")});
            EXPECT_EQ(d.edtUsuario->text(), s("BRUNO"));
            digita(d.edtHorarioInicial, s("0800"));
            digita(d.edtHorarioFinal, s("1230"));
            d.B_Grava->Click();
            EXPECT_FALSE(d.isVisible());
        });
        clica(editor, "btnAdicionarHorarioPedido");
        EXPECT_EQ(lista.recordCount(), 2);
        // Locating also makes BRUNO's row current, so the description read next is his.
        ASSERT_TRUE(lista.locate(s("USUARIO"), {Value(s("BRUNO"))}));
        EXPECT_EQ(lista.fieldByName(s("DESC_HORARIO_FINAL")).asString(), s("12:30"));
    });
    EXPECT_EQ(linhas(kExcecoes), (QStringList{s("ANA 1 05:00-23:00"), s("BRUNO 1 08:00-12:30"), s("DIEGO 2 06:00-09:00")}));
}

// The hours rule on: both hours needed, the final one after the initial one, compared as times
// of day whatever day the stored value carries. The refusal keeps the dialog open.
TEST_F(DialogoExcecoesHorarioTest, HoursAreCheckedAsTimesOfDay)
{
    struct Caso {
        const char* nome;
        Value inicial, final_;
        MsgType tipo;
        const char* mensagem;  // null: stored
    };
    // The last two cases tell times from whole values. 45000.375 and 0.375 are both 09:00 and are
    // refused as equal; 45000.75 is 18:00, before 19:00, and is stored although the whole number
    // is far larger.
    const Caso casos[] = {
        {"no initial hour", Value(), Value::dateTime(dia(0, 9, 0)), MsgType::Warning,
         "Foi ativado a regra de horário para digitação de pedidos, e o Horário Inicial não foi configurado, por favor "
         "verifique!"},
        {"no final hour", Value::dateTime(dia(0, 9, 0)), Value(), MsgType::Warning,
         "Foi ativado a regra de horário para digitação de pedidos, e o Horário Final não foi configurado, por favor "
         "verifique!"},
        {"final before initial", Value::dateTime(dia(0, 9, 0)), Value::dateTime(dia(0, 8, 59)), MsgType::Error,
         "Hora inicial não pode ser maior que hora final. Por favor verifique!"},
        {"equal", Value::dateTime(dia(0, 9, 0)), Value::dateTime(dia(0, 9, 0)), MsgType::Error,
         "Horário Inicial e Horário Final não podem ser iguais. Por favor verifique!"},
        {"equal times on other days", Value::dateTime(dia(45000, 9, 0)), Value::dateTime(dia(0, 9, 0)), MsgType::Error,
         "Horário Inicial e Horário Final não podem ser iguais. Por favor verifique!"},
        {"an earlier day but a later time", Value::dateTime(dia(45000, 18, 0)), Value::dateTime(dia(0, 19, 0)),
         MsgType::Information, nullptr},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Each case starts with no exception for BRUNO, so the count at the end depends on that
        // case alone, whatever the order of the table.
        session.db().exec(s("DELETE FROM ZEBLO_VEN.USUARIO_EXCECAO_HORARIO WHERE USUARIO = 'BRUNO'"));
        abre(1, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda&) {
            noDialogo([&](Dialogo& d) {
                // The fields are set directly so that a case can carry its own day, which typed
                // hours and minutes would not give.
                data::DataSet& lista = *d.DS_ExcecoesUsuarioPedidos->dataSet();
                lista.fieldByName(s("USUARIO")).setValue(Value(s("BRUNO")));
                lista.fieldByName(s("HORARIO_INICIAL")).setValue(caso.inicial);
                lista.fieldByName(s("HORARIO_FINAL")).setValue(caso.final_);
                if (caso.mensagem) {
                    messages.expect(caso.tipo, s(caso.mensagem));
                    // A refusal leaves the click as an EAbort, so it has to be caught here for the
                    // checks on the open dialog to run.
                    EXPECT_THROW(d.B_Grava->Click(), data::EAbort);
                } else {
                    d.B_Grava->Click();
                }
                EXPECT_EQ(d.isVisible(), caso.mensagem != nullptr);
                if (caso.mensagem) {
                    // The refused record is still being inserted, so the user can correct the
                    // hours and save again.
                    EXPECT_EQ(lista.state(), data::DataSetState::Insert);
                }
            });
            clica(editor, "btnAdicionarHorarioPedido");
        });
        // Read after the editor has closed, so it also shows that leaving a refused dialog stores
        // nothing. COUNT(*) always gives one row, compared here as text.
        EXPECT_EQ(linhas(s("SELECT COUNT(*) FROM ZEBLO_VEN.USUARIO_EXCECAO_HORARIO WHERE USUARIO = 'BRUNO'")).value(0),
                  caso.mensagem ? s("0") : s("1"));
    }
}

// With the rule off, an exception without hours is stored.
TEST_F(DialogoExcecoesHorarioTest, WithTheRuleOffEmptyHoursAreStored)
{
    // Done before the editor opens, because the list reads the parameters when it is shown.
    session.db().exec(s("UPDATE ZEBLO_VEN.PARAMETROS SET ATIVA_HORARIO_PEDIDOS = 0"));
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda&) {
        // The buttons follow the rule; the add is run as the page's handler would.
        EXPECT_FALSE(editor.controleChamado<widgets::SpeedButton>(s("btnAdicionarHorarioPedido"))->isEnabled());
        noDialogo([&](Dialogo& d) {
            digita(d.edtUsuario, s("BRUNO"));
            d.B_Grava->Click();
            EXPECT_FALSE(d.isVisible());
        });
        // Click still runs the handler although the button was just found disabled; the planned
        // dialog would otherwise stay pending and fail the test.
        clica(editor, "btnAdicionarHorarioPedido");
    });
    // NVL turns the null hour into "-", so an empty hour is told apart from a missing row.
    EXPECT_EQ(linhas(s("SELECT USUARIO || ':' || NVL(TO_CHAR(HORARIO_INICIAL, 'HH24:MI'), '-') FROM "
                       "ZEBLO_VEN.USUARIO_EXCECAO_HORARIO WHERE USUARIO = 'BRUNO'")),
              QStringList{s("BRUNO:-")});
}

// A typed user is taken in the stored form, without blanks, and must be one the search would
// offer: refused when unknown, of another company, or already with hours of his own.
TEST_F(DialogoExcecoesHorarioTest, ATypedUserIsCheckedAsTheSearchWouldChooseHim)
{
    struct Caso {
        const char* digitado;
        const char* mensagem;  // null: taken
    };
    // All cases run in one showing of the dialog, so the accepted user must come last: he is the
    // one saved afterwards. DIEGO shows that an exception in any company counts, not just in the
    // one being edited.
    const Caso casos[] = {
        {"ZECA", "Usuário náo encontrado, por favor verifique"},
        {"CARLA", "O usuário CARLA não é funcionário da empresa 1, por favor verifique"},
        {"DIEGO", "O usuário DIEGO já possui exceção de horário na empresa 2, por favor verifique"},
        {"ANA", "O usuário ANA já possui exceção de horário na empresa 1, por favor verifique"},
        {"  BRUNO ", nullptr},
    };
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda&) {
        noDialogo([&](Dialogo& d) {
            data::DataSet& lista = *d.DS_ExcecoesUsuarioPedidos->dataSet();
            for (const Caso& caso : casos) {
                SCOPED_TRACE(caso.digitado);
                digita(d.edtUsuario, s(caso.digitado));
                if (caso.mensagem)
                    messages.expect(MsgType::Error, s(caso.mensagem));
                // Moving the focus away is what sets off the user check, so the expected message
                // has to be registered before this.
                widgets::FocusControl(d.edtHorarioInicial);
                // Lets queued events finish before the message and the final focus are examined.
                QApplication::processEvents();
                EXPECT_EQ(messages.pending(), 0);
                // A refusal brings the focus back to the user edit; an accepted text reaches the
                // field trimmed, "  BRUNO " becoming "BRUNO".
                if (caso.mensagem)
                    EXPECT_EQ(QApplication::focusWidget(), d.edtUsuario);
                else
                    EXPECT_EQ(lista.fieldByName(s("USUARIO")).asString(), s("BRUNO"));
            }
            // The hours rule is on in this test, so the save needs both hours.
            digita(d.edtHorarioInicial, s("1000"));
            digita(d.edtHorarioFinal, s("1100"));
            d.B_Grava->Click();
        });
        clica(editor, "btnAdicionarHorarioPedido");
    });
    EXPECT_EQ(linhas(kExcecoes).value(1), s("BRUNO 1 10:00-11:00"));
}

// Changing keeps the user the exception has without new checks; deleting asks first. A new
// company is stored before its first exception.
TEST_F(DialogoExcecoesHorarioTest, ChangingDeletingAndANewCompany)
{
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda&) {
        noDialogo([&](Dialogo& d) {
            EXPECT_EQ(d.edtUsuario->text(), s("ANA"));
            EXPECT_EQ(d.edtHorarioInicial->text(), s("05:00"));
            // The focus enters the user edit, leaves it for the final hour and returns. ANA
            // already has an exception, so checking her again on leaving would raise a message
            // that no one expects here.
            widgets::FocusControl(d.edtUsuario);
            digita(d.edtHorarioFinal, s("2200"));
            widgets::FocusControl(d.edtUsuario);
            d.B_Grava->Click();
            EXPECT_FALSE(d.isVisible());
        });
        clica(editor, "btnAtualizaHorarioPedido");
    });
    EXPECT_EQ(linhas(kExcecoes).value(0), s("ANA 1 05:00-22:00"));

    abre(1, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda&) {
        // Answering no must keep the row, since the second click needs it there to ask again and
        // delete it.
        messages.expect(MsgType::Confirmation, s("Deseja excluir registro?"), widgets::mrNo);
        clica(editor, "btnExcluirHorarioPedido");
        messages.expect(MsgType::Confirmation, s("Deseja excluir registro?"), widgets::mrYes);
        clica(editor, "btnExcluirHorarioPedido");
        EXPECT_TRUE(editor.controleChamado<data::DataSource>(s("DS_ExcecoesUsuarioPedidos"))->dataSet()->isEmpty());
    });
    EXPECT_EQ(linhas(kExcecoes), QStringList{s("DIEGO 2 06:00-09:00")});

    session.addCompany(3, s("Empresa 3"));
    session.insert(s("ZEBLO_RH.FUNCIONARIO"), {{s("CODIGO_FUNCIONARIO"), 9}, {s("NOME"), s("Elisa")},
                                               {s("USERNAME"), s("ELISA")}, {s("CODIGO_EMPRESA"), 3}});
    // Chooses the company that the new parameters row will belong to; it must be set before the
    // editor opens on that row.
    session.library().SetEmpresa(3);
    abre(0, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda& list) {
        list.MainTable->fieldByName(s("IMPRIME_ETQ_CLIENTE_EXPEDICAO")).setValue(Value(s("N")));
        list.MainTable->fieldByName(s("CODIGO_BAIXA_CANCELAMENTO_NOTA")).setValue(Value(1));
        list.MainTable->fieldByName(s("CODIGO_INSTRUCAO_CANCELAMENTO")).setValue(Value(s("01")));
        list.MainTable->fieldByName(s("SERIE_NFE_ENT_PRODUTOR_RURAL")).setValue(Value(s("920")));
        list.MainTable->fieldByName(s("SERIE_NFE_SAI_PRODUTOR_RURAL")).setValue(Value(s("921")));
        // Turns the rule on through the page's own check box, because the exception buttons follow
        // it and start from the row's value.
        editor.controleChamado<QCheckBox>(s("dbchkAtivaHorario"))->click();
        ASSERT_EQ(list.MainTable->fieldByName(s("CODIGO_EMPRESA")).asInteger(), 3);
        noDialogo([&](Dialogo& d) {
            // Checked while the dialog is open: the company's row is already in the database
            // before the exception is saved.
            EXPECT_EQ(linhas(s("SELECT COUNT(*) FROM ZEBLO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 3")).value(0), s("1"));
            digita(d.edtUsuario, s("ELISA"));
            digita(d.edtHorarioInicial, s("0600"));
            digita(d.edtHorarioFinal, s("0700"));
            d.B_Grava->Click();
        });
        // Set after the dialog is planned but before the click that opens it, so the new row has
        // its company hours when that click stores it.
        list.MainTable->fieldByName(s("HORA_INICIAL")).setValue(Value::dateTime(dia(0, 7, 0)));
        list.MainTable->fieldByName(s("HORA_FINAL")).setValue(Value::dateTime(dia(0, 18, 0)));
        clica(editor, "btnAdicionarHorarioPedido");
        // The stored row is back in edit, no longer in insert, so the user can go on changing the
        // company; the helper then cancels this edit.
        EXPECT_EQ(list.MainTable->state(), data::DataSetState::Edit);
    });
    EXPECT_TRUE(linhas(kExcecoes).contains(s("ELISA 3 06:00-07:00")));
}

} // namespace
