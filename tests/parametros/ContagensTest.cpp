// Settings that count (days, quantities, copies, items) take no negative number: the edit
// refuses it as it is left, naming the field as the screen does, and nothing reaches the row.
#include "EditorAberto.h"
#include "TestSession.h"

#include "data/Errors.h"
#include "data/Field.h"
#include "parametros/editor/TF_ParametrosVendaDetalhe.h"
#include "widgets/Commands.h"
#include "widgets/DBVerticalGrid.h"
#include "widgets/Edits.h"
#include "widgets/Pages.h"
#include "widgets/testing/GTestDoubles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

using data::Value;
using parametros_test::s;
using widgets::MsgType;

namespace {

// One company with one parameters row is enough here, because the rule under test belongs to the
// edits and grid rows and not to the stored data.
class ContagensTest : public ::testing::Test {
protected:
    ContagensTest()
    {
        widgets::testing::reportFailuresToGTest();
        session.addCompany(1, s("Empresa 1"));
        session.addParametros(1, {{s("IMPRIME_ETQ_CLIENTE_EXPEDICAO"), s("N")}});
    }

    parametros_test::TestSession session;
    widgets::testing::ScriptedMessages messages;
    widgets::testing::ScriptedModalRunner windows;
};

// Types -3 into each edit and moves the focus away, since leaving the edit is what runs the check.
// The field must keep its earlier value, and 0, the lowest count allowed, must then be taken by
// the same edit. The grid rows are checked afterwards by writing to them directly.
TEST_F(ContagensTest, ACountRefusesANegativeNumberAtTheEdit)
{
    struct Case {
        const char* edit;
        // Null for an edit that is expected to be enabled from the start.
        const char* chave;  // the switch that enables it, when it starts disabled
        const char* legenda;
    };
    const std::vector<Case> cases{
        {"dbeDiasDataRomaneio", "DBCHK_LimitarDias", "Limitar Data do Romaneio até"},
        {"dbeQtdeFinalSobConsulta", nullptr, "Quantidade Sob Consulta … a"},
        {"edtDiasMaximoEntrega", nullptr, "Dias Máximo Entrega"},
        {"edtDiasCancelamentoPedido", "chkCancelarAutPedidos", "Após"},
        {"DBEdit101", "chkAtivarBloqueioPorInadimplencia", "Dias Atraso"},
        {"edtQtdDiasDesbloqueado", "chkAtivarBloqueioInatividade", "Desbloqueado a mais de"},
        {"DBEdit67", nullptr, "Nº de Vias"},
    };
    parametros_test::abreEditor(windows, 1, [&](TF_ParametrosVendaDetalhe& editor) {
        data::DataSet& row = *editor.dsMainTable->dataSet();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.edit);
            auto* edit = editor.controleChamado<widgets::DBEdit>(s(c.edit));
            ASSERT_NE(edit, nullptr);
            // The edit may sit on a page that is not showing, where it could not take the focus
            // and the keys.
            editor.mostraPaginasDe(edit);
            // Clicked only while the edit is disabled, because a click on a switch that is already
            // on would turn it off.
            if (!edit->isEnabled() && c.chave)
                editor.controleChamado<QAbstractButton>(s(c.chave))->click();
            ASSERT_TRUE(edit->isEnabled());
            // Read after the switch was clicked, so whatever that click changes in the row is part
            // of the starting value.
            const Value antes = row.fieldByName(edit->dataField()).value();
            widgets::FocusControl(edit);
            // The typed text must replace the old one; otherwise -3 would be added to the digits
            // already there.
            edit->selectAll();
            QTest::keyClicks(edit, s("-3"));
            // The expected message is the caption followed by the rule, for example "Nº de Vias:
            // no mínimo 0".
            messages.expect(MsgType::Error, s(c.legenda) + s(": no mínimo 0"));
            widgets::FocusControl(editor.controleChamado<QWidget>(s("DBEdit5")));
            QApplication::processEvents();
            // Zero pending means that the planned message was really shown.
            EXPECT_EQ(messages.pending(), 0);
            EXPECT_EQ(row.fieldByName(edit->dataField()).value(), antes);
            // Zero is a count.
            widgets::FocusControl(edit);
            edit->selectAll();
            QTest::keyClicks(edit, s("0"));
            widgets::FocusControl(editor.controleChamado<QWidget>(s("DBEdit5")));
            EXPECT_EQ(row.fieldByName(edit->dataField()).asInteger(), 0);
        }

        // The counts of the shipping grid's rows, by the same rule.
        auto* grade = editor.controleChamado<widgets::DBVerticalGrid>(s("cxDBVerticalGrid1"));
        ASSERT_NE(grade, nullptr);
        for (const auto& [coluna, legenda] : {std::pair{"DIAS_ALERTA_PEPS", "Quantidade dias Alerta"},
                                              std::pair{"LIMITE_DIAS_ENTREGA", "A partir de quantos dias"},
                                              std::pair{"QUANTIDADE_ITENS_CARRINHO", "Quantidade (Ítens)"}}) {
            SCOPED_TRACE(coluna);
            // A grid row is found by the grid's name joined to the column, as in
            // cxDBVerticalGrid1DIAS_ALERTA_PEPS.
            auto* linha = qobject_cast<widgets::VGridEditorRow*>(grade->row(s("cxDBVerticalGrid1") + s(coluna)));
            ASSERT_NE(linha, nullptr);
            const Value antes = row.fieldByName(s(coluna)).value();
            try {
                // Unlike the edits, a grid row reports the refusal as an exception from write. The
                // line after it is reached only if the negative number was accepted, and then
                // fails the test.
                linha->write(s("-1"));
                ADD_FAILURE() << "accepted";
            } catch (const data::DataSetError& e) {
                EXPECT_EQ(e.message(), s(legenda) + s(": no mínimo 0"));
            }
            EXPECT_EQ(row.fieldByName(s(coluna)).value(), antes);
        }
    });
}

} // namespace
