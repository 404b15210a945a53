// The editor's "Faturamento" tab: the invoicing property grid (switches and their sub-rows,
// the exit-time rule, the rows with a search), the pages' code fields and rules, the DANFE
// additional data, the two product lists that write at once, and a new company stored by
// following the save's messages.
#include "TestSession.h"

#include "data/Errors.h"
#include "data/Field.h"
#include "data/DateTime.h"
#include "module/Helpers.h"
#include "parametros/ParametrosForms.h"
#include "parametros/TF_ParametrosVenda.h"
#include "parametros/dialogs/TF_ParametrosVendaDetalheHistoricoDadosAdicionais.h"
#include "parametros/editor/CodeLookup.h"
#include "parametros/editor/TF_ParametrosVendaDetalhe.h"
#include "widgets/Choices.h"
#include "widgets/Commands.h"
#include "widgets/ControlFactory.h"
#include "widgets/DBGrid.h"
#include "widgets/DBVerticalGrid.h"
#include "widgets/Edits.h"
#include "widgets/Pages.h"
#include "widgets/testing/GTestDoubles.h"

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QTest>
#include <QTextCursor>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using data::Value;
using parametros::editor::CodeLookup;
using parametros_test::s;
using parametros_test::TestSession;
using widgets::MsgType;
using widgets::VGridEditorRow;
using widgets::testing::ScriptedMessages;
using widgets::testing::ScriptedModalRunner;

namespace {

// TEST_F builds a new fixture for each test, so every test starts from the same seeded rows, with
// no recorded searches and no queued answers. Three doubles stand between a test and the user:
// ScriptedMessages for message boxes, ScriptedModalRunner for modal windows, and the replaced
// CodeLookup::search() for search windows. A test queues what they should answer before it
// triggers the action.
class PaginaFaturamentoTest : public ::testing::Test {
protected:
    // Seeds one company with parameters and the tables its code fields look into. The tests quote
    // these keys and descriptions literally, so a changed value here must be changed in their
    // expectations too.
    PaginaFaturamentoTest()
    {
        widgets::testing::reportFailuresToGTest();
        // Company 2 gets its company record but no parameters row, which is the state the "Novo"
        // test starts from.
        for (int codigo : {1, 2})
            session.addCompany(codigo, s("Empresa %1").arg(codigo));
        // The three switches start on, with sub-row values 5, 1 and 7. The date control starts off
        // and without a date, the note type is 3 and the exit time is 0. The tests on switches,
        // dates and exit time assert against exactly this starting state.
        session.addParametros(1, {{s("IMPRIME_ETQ_CLIENTE_EXPEDICAO"), s("N")},
                                  {s("TABELA_PRECO_DESCENTRALIZADA"), 1},
                                  {s("IMPRIME_CANHOTO_PENDENTE_FAT"), 1},
                                  {s("CANHOTO_PENDENTE_DIAS"), 5},
                                  {s("UTILIZA_FATURAMENTO_COTA"), 1},
                                  {s("NAO_UTILIZA_CONTA_ESPECPADRAO"), 1},
                                  {s("COTA_FATURAMENTO_ATE"), 1},
                                  {s("COTA_QUANTIDADE_DIAS"), 7},
                                  {s("ATIVAR_CONTROLE_DT_FATURAMENTO"), 0},
                                  {s("IMPRIME_TIPO_NOTA"), 3},
                                  {s("HORA_SAIDA_FATURAMENTO"), 0}});

        // Two types, so that typing 2 and getting "Cancelamento de nota" shows the lookup went by
        // the code and did not just take the first row.
        session.insert(s("ZEBLO_FIN.TIPO_BAIXA"), {{s("CODIGO_TIPO_BAIXA"), 1}, {s("DESCRICAO"), s("Baixa normal")},
                                                   {s("TIPO"), s("N")}});
        session.insert(s("ZEBLO_FIN.TIPO_BAIXA"), {{s("CODIGO_TIPO_BAIXA"), 2}, {s("DESCRICAO"), s("Cancelamento de nota")},
                                                   {s("TIPO"), s("N")}});
        // The two instructions differ in GERA_REMESSA: 01 has 1 and gets its description on the
        // page, 09 has 0 and is accepted there with an empty description.
        session.insert(s("ZEBLO_FIN.INSTRUCAO_COBRANCA"), {{s("CODIGO_INSTRUCAO_COBRANCA"), s("01")},
                                                           {s("DESCRICAO"), s("Baixar título")},
                                                           {s("GERA_REMESSA"), 1}, {s("TIPO_COMPLEMENTO"), s("C")}});
        session.insert(s("ZEBLO_FIN.INSTRUCAO_COBRANCA"), {{s("CODIGO_INSTRUCAO_COBRANCA"), s("09")},
                                                           {s("DESCRICAO"), s("Protestar")},
                                                           {s("GERA_REMESSA"), 0}, {s("TIPO_COMPLEMENTO"), s("C")}});
        // This species has two identities: the user types and sees the code DM, while the
        // parameters row stores the key 5 in ESPECIE_TITULO_MEIA_NOTA.
        session.insert(s("ZEBLO_FIN.ESPECIE_TITULO"), {{s("SEQUENCIAL_ESPECIE_TITULO"), 5}, {s("CODIGO_ESPECIE"), s("DM")},
                                                       {s("DESCRICAO"), s("Duplicata Mercantil")}});
        session.insert(s("ZEBLO_FIN.ESPECIE_COBRANCA"), {{s("ID_ESPECIE_COBRANCA"), 3}, {s("DESCRICAO"), s("Boleto Bancário")}});
        session.insert(s("ZEBLO.MODELO_DOCUMENTO"), {{s("ID_MODELO_DOCUMENTO"), 10}, {s("DESCRICAO"), s("Termo de Compromisso")}});
        session.insert(s("ZEBLO.MODELO_DOCUMENTO"), {{s("ID_MODELO_DOCUMENTO"), 11}, {s("DESCRICAO"), s("Contrato Avulso")}});
        // This parameter is what sets model 10 apart from model 11: with SEQUENCIAL_ROMANEIO the
        // model can be chosen as a term, and without it "Contrato Avulso" is refused although it
        // exists.
        session.insert(s("ZEBLO.MODELO_DOCUMENTO_PARAMETRO"), {{s("ID_MODELO_DOCUMENTO_PARAMETRO"), 1},
                                                               {s("ID_MODELO_DOCUMENTO"), 10},
                                                               {s("NOME"), s("SEQUENCIAL_ROMANEIO")}});
        // Movement types: 40 an entry outside the average cost, 41 an entry that touches it, 50 an exit.
        session.insert(s("ZEBLO_MAT.ESPECIE"), {{s("CODIGO_ESPECIE"), 1}, {s("DESCRICAO"), s("Sem custo")}});
        session.insert(s("ZEBLO_MAT.ESPECIE"), {{s("CODIGO_ESPECIE"), 2}, {s("DESCRICAO"), s("Com custo")},
                                                {s("INCIDE_VALOR_CUSTO"), 1}});
        // The species decides whether a movement touches the cost, through INCIDE_VALOR_CUSTO.
        // That makes 40 (entry, species 1) acceptable for the cancellation's stock reversal, while
        // 41 (entry, species 2) is refused.
        for (const auto& [codigo, operacao, especie] :
             {std::tuple{40, "E", 1}, std::tuple{41, "E", 2}, std::tuple{50, "S", 1}})
            session.insert(s("ZEBLO_MAT.TIPO_MOVIMENTACAO"), {{s("CODIGO_TIPO_MOVIMENTACAO"), codigo},
                                                              {s("DESCRICAO"), s("Movimento %1").arg(codigo)},
                                                              {s("OPERACAO"), s(operacao)},
                                                              {s("CODIGO_ESPECIE"), especie}});
        // The description of process 7 is part of an expected message, "7 - Comercial", so the
        // refusal test depends on this text.
        for (const auto& [id, descricao] : {std::pair{5, "Logística"}, std::pair{7, "Comercial"}})
            session.insert(s("ZEBLO.PROCESSO_NOTIFICACAO"), {{s("ID_PROCESSO_NOTIFICACAO"), id}, {s("DESCRICAO"), s(descricao)}});
        // Text 70 belongs to process 7 and is accepted by the automatic text field. Text 50 below
        // belongs to process 5 and serves as the refused case.
        session.insert(s("ZEBLO.AUTO_TEXTO"), {{s("ID_AUTO_TEXTO"), 70}, {s("NOME"), s("Arquivo da expedição")},
                                               {s("ID_PROCESSO_NOTIFICACAO"), 7}});
        session.insert(s("ZEBLO.AUTO_TEXTO"), {{s("ID_AUTO_TEXTO"), 50}, {s("NOME"), s("Aviso de frete")},
                                               {s("ID_PROCESSO_NOTIFICACAO"), 5}});
        // The warehouse belongs to company 1. Code 1009, which the tests type as an unknown
        // warehouse, must stay out of this table.
        session.insert(s("ZEBLO_MAT.ALMOXARIFADO"), {{s("CODIGO_ALMOXARIFADO"), 1001}, {s("CODIGO_EMPRESA"), 1},
                                                     {s("NOME"), s("Almoxarifado Central")}});
        // Receiving destinations: 7 in a cold chamber, 8 without one.
        session.insert(s("ZEBLO_VEN.DESTINO_RECEPCAO_PRODUTO"), {{s("ID_DESTINO_RECEPCAO_PRODUTO"), 700},
                                                                 {s("CODIGO_DESTINO"), 7}, {s("DESCRICAO"), s("Câmara fria")},
                                                                 {s("ID_CAMARA"), 1}});
        session.insert(s("ZEBLO_VEN.DESTINO_RECEPCAO_PRODUTO"), {{s("ID_DESTINO_RECEPCAO_PRODUTO"), 800},
                                                                 {s("CODIGO_DESTINO"), 8}, {s("DESCRICAO"), s("Doca seca")}});
        // Product groups of two families kept in the warehouse.
        for (int familia : {1, 2})
            session.insert(s("ZEBLO_MAT.FAMILIA"), {{s("CODIGO_FAMILIA"), familia}, {s("NOME"), s("Família %1").arg(familia)},
                                                    {s("CODIGO_ALMOXARIFADO"), 1001}});
        // Ordered by family and group the flags read 0, 1, 0. The mixed start lets the invert
        // button be told apart from mark and unmark, since it has to give 1, 0, 1.
        for (const auto& [familia, grupo, baixa] : {std::tuple{1, 1, 0}, std::tuple{1, 2, 1}, std::tuple{2, 1, 0}})
            session.insert(s("ZEBLO_MAT.GRUPO"), {{s("CODIGO_FAMILIA"), familia}, {s("CODIGO_GRUPO"), grupo},
                                                  {s("NOME"), s("Grupo %1.%2").arg(familia).arg(grupo)},
                                                  {s("BAIXA_ESTOQUE_IMPORTACAO_NOTA"), baixa}});
        // Products: 100 and 101 do not take the invoice's volume, 102 does.
        for (const auto& [seq, descricao, assume] :
             {std::tuple{100, "Alcatra", 0}, std::tuple{101, "Picanha", 0}, std::tuple{102, "Costela", 1}})
            session.insert(s("ZEBLO_VEN.PRODUTO"), {{s("SEQUENCIAL_PRODUTO"), seq}, {s("CODIGO_PRODUTO"), seq + 1000},
                                                    {s("DESCRICAO"), s(descricao)}, {s("ASSUME_VOLUME_NOTA"), assume}});

        // search() hands out a reference to the function the editor's search buttons go through,
        // so assigning to it replaces the search window for the whole program. The former function
        // is kept here for the destructor.
        anterior = CodeLookup::search();
        CodeLookup::search() = [this](const QString& sql, int result, int column, int op) {
            // The call is recorded before the answer is chosen, so a search that finds no queued
            // answer still shows up in the list.
            searches.push_back({sql, result, column, op});
            // Answers are used in the order they were queued. An empty queue returns a null Value,
            // the same as a search the user cancelled.
            return answers.empty() ? Value() : answers.takeFirst();
        };
    }
    // The replacement captures this fixture, so it must not outlive it. The destructor's body runs
    // before the members are destroyed, hence the former function is back while searches and
    // answers still exist.
    ~PaginaFaturamentoTest() override { CodeLookup::search() = anterior; }

    // What a search button asked for: the statement and the three numbers passed with it. The
    // tests compare the numbers as one tuple and run or inspect the statement.
    struct Search {
        QString sql;
        int result, column, op;
    };

    // Opens the editor on a company (a new one when `codigo` is 0) and runs the script while
    // it is shown; the editor is cancelled afterwards when the script left it open.
    void abre(int codigo, const std::function<void(TF_ParametrosVendaDetalhe&, data::DataSet&)>& script)
    {
        // A new list per call reads the rows from the database again, so a test may change the
        // table with SQL between two calls and the second editor shows the change.
        TF_ParametrosVenda list;
        list.show();
        // The plan has to be queued before the click further down: the button opens the editor
        // modally and the click does not return until the editor is closed. The lambda runs while
        // the window is up.
        windows.plan([&](QDialog&) {
            auto* editor = qobject_cast<TF_ParametrosVendaDetalhe*>(parametros::F_ParametrosVendaDetalhe.data());
            // A failing ASSERT leaves just this lambda, not abre or the test. The same holds for
            // the ASSERTs inside the scripts, which is why those lambdas return nothing.
            ASSERT_NE(editor, nullptr);
            // The script gets the list's own MainTable, whose current row the editor is working
            // on. Tests can thus read or set a column there and see the same value the controls
            // use.
            script(*editor, *list.MainTable);
            // A script that saved or left has already closed the editor, and then nothing is left
            // to do. Otherwise the row is cancelled first and B_Sair pressed second, so that the
            // exit meets no unsaved change to ask about. Changes a script made to the row are
            // discarded here.
            if (editor->isVisible() && list.MainTable->editing()) {
                list.MainTable->cancel();
                editor->B_Sair->Click();
            }
        });
        // "Novo" takes no company from here: the test selects it beforehand through SetEmpresa.
        if (codigo == 0) {
            list.btnNovo->Click();
        } else {
            // The edit button works on the current row, so the list must stand on the wanted
            // company first. If the company is missing, abre stops here and the editor is not
            // opened.
            ASSERT_TRUE(list.MainTable->locate(s("CODIGO_EMPRESA"), {Value(codigo)}));
            list.btnAltera->Click();
        }
        // The expectations live inside the script, so a window that never opened would let a test
        // pass without checking anything. A plan still waiting here turns that into a failure.
        // Windows planned from within a script are counted as well.
        EXPECT_EQ(windows.pending(), 0);
    }

    // Looks a control up by its name in the editor and by the type asked for. It uses EXPECT
    // because a function that returns a value cannot use ASSERT, so a missing control is reported
    // by name and null is returned.
    template <class T = QWidget>
    static T* find(TF_ParametrosVendaDetalhe& editor, const char* name)
    {
        T* w = editor.controleChamado<T>(s(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // The grid names its rows by its own name followed by the column, so TIPO_CARGA is found as
    // "DBVerticalGrid_FaturamentoTIPO_CARGA". Callers pass just the column.
    static VGridEditorRow* linha(TF_ParametrosVendaDetalhe& editor, const char* coluna)
    {
        auto* grade = find<widgets::DBVerticalGrid>(editor, "DBVerticalGrid_Faturamento");
        auto* row = qobject_cast<VGridEditorRow*>(grade->row(s("DBVerticalGrid_Faturamento") + s(coluna)));
        EXPECT_NE(row, nullptr) << coluna;
        return row;
    }
    // Brings a page to the front the way a user would see it. This matters beyond appearance,
    // because some lists are filled when their page is shown.
    static void seleciona(TF_ParametrosVendaDetalhe& editor, const char* pagina)
    {
        editor.mostraPagina(s(pagina));
    }
    // Reads through the session and not through the editor's dataset, so a value edited but not
    // yet stored does not show up here.
    Value gravado(const QString& sql) { return session.value(sql); }

    // Declared first, so it is built before the message and window doubles and destroyed after
    // them.
    TestSession session;
    ScriptedMessages messages;
    ScriptedModalRunner windows;
    CodeLookup::SearchFn anterior;
    std::vector<Search> searches;
    // Answers for the coming searches, first in, first out. Tests usually assign a whole new list,
    // which also drops leftovers from earlier steps.
    QList<Value> answers;
};

// Each switch of the grid enables its sub-row while on; turning it off disables the sub-row
// and clears its value, turning it on again leaves the value as it is. Showing the company
// sets the states from the row and changes nothing.
TEST_F(PaginaFaturamentoTest, SwitchesEnableTheirSubRowsAndClearThemWhenTurnedOff)
{
    struct Case {
        const char* chave;
        const char* subLinha;
        Value antes;     // as stored
        Value desligado; // after turning the switch off
    };
    // What "cleared" means depends on the sub-row: the two day counts become null, while the flag
    // NAO_UTILIZA_CONTA_ESPECPADRAO becomes 0.
    const std::vector<Case> cases{
        {"IMPRIME_CANHOTO_PENDENTE_FAT", "CANHOTO_PENDENTE_DIAS", Value(5), Value()},
        {"UTILIZA_FATURAMENTO_COTA", "NAO_UTILIZA_CONTA_ESPECPADRAO", Value(1), Value(0)},
        {"COTA_FATURAMENTO_ATE", "COTA_QUANTIDADE_DIAS", Value(7), Value()},
    };
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, data::DataSet& row) {
        // The date control is stored as 0, so its sub-row must be disabled as soon as the company
        // is shown, before anything is written.
        EXPECT_FALSE(linha(editor, "DATA_INICIO_CONTROLE_FAT")->rowEnabled());
        for (const Case& c : cases) {
            SCOPED_TRACE(c.chave);
            VGridEditorRow* chave = linha(editor, c.chave);
            VGridEditorRow* sub = linha(editor, c.subLinha);
            // A switch row has no display text of its own; its state is read from the second
            // column of its tree item as "Sim" or "Não".
            EXPECT_EQ(chave->displayText(), QString());
            EXPECT_EQ(chave->item()->text(1), s("Sim"));
            EXPECT_TRUE(sub->rowEnabled());
            EXPECT_TRUE(sub->canEdit());
            // Values are compared as text, so that one loop can check numbers, flags and nulls
            // alike.
            EXPECT_EQ(row.fieldByName(s(c.subLinha)).value().toText(), c.antes.toText());

            // write() takes the stored value, "0" or "1", and not the words shown on the grid.
            chave->write(s("0"));
            EXPECT_EQ(chave->item()->text(1), s("Não"));
            EXPECT_FALSE(sub->rowEnabled());
            EXPECT_FALSE(sub->canEdit());
            EXPECT_EQ(row.fieldByName(s(c.subLinha)).value().toText(), c.desligado.toText());

            // Turning the switch on again enables the sub-row but does not bring the old value
            // back. The pending receipt's days go 5, null, null, and the quota flag goes 1, 0, 0.
            chave->write(s("1"));
            EXPECT_TRUE(sub->rowEnabled());
            EXPECT_EQ(row.fieldByName(s(c.subLinha)).value().toText(), c.desligado.toText());
        }
    });
    // Opening and closing a company stores nothing: the days stay as they were.
    EXPECT_EQ(gravado(s("SELECT CANHOTO_PENDENTE_DIAS FROM ZEBLO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1")).toInt(), 5);

    // A company whose switches are off shows the sub-rows disabled, values kept.
    session.db().exec(s("UPDATE ZEBLO_VEN.PARAMETROS SET IMPRIME_CANHOTO_PENDENTE_FAT = 0, UTILIZA_FATURAMENTO_COTA = 0, "
                        "COTA_FATURAMENTO_ATE = 0 WHERE CODIGO_EMPRESA = 1"));
    // The sub-rows are disabled here by what is stored, not by a user's change, so the clearing
    // rule must not run: 5, 1 and 7 are still there although all three switches are off.
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, data::DataSet& row) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.subLinha);
            EXPECT_FALSE(linha(editor, c.subLinha)->rowEnabled());
            EXPECT_EQ(row.fieldByName(s(c.subLinha)).value().toText(), c.antes.toText());
        }
        EXPECT_FALSE(row.fieldByName(s("CANHOTO_PENDENTE_DIAS")).isNull());
        // No message is scripted for this click, and the editor must close by itself. abre then
        // finds it hidden and skips its own cancel.
        editor.B_Sair->Click();  // nothing changed: no question
        EXPECT_FALSE(editor.isVisible());
    });
}

// Turning the invoicing date control on proposes ten days ago when no date is set, keeps a date
// already there, and stores it with the row.
TEST_F(PaginaFaturamentoTest, DateControlStartsTenDaysAgoUnlessADateIsSet)
{
    // Dates are held as day numbers. A whole day has no fraction, so the comparisons below can be
    // exact.
    const double dezDiasAtras = data::dayNumber(QDate::currentDate().addDays(-10));
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, data::DataSet& row) {
        VGridEditorRow* controle = linha(editor, "ATIVAR_CONTROLE_DT_FATURAMENTO");
        VGridEditorRow* data = linha(editor, "DATA_INICIO_CONTROLE_FAT");
        controle->write(s("1"));
        EXPECT_TRUE(data->rowEnabled());
        EXPECT_EQ(row.fieldByName(s("DATA_INICIO_CONTROLE_FAT")).asDateTime(), dezDiasAtras);

        // Turning the control off clears the date, as with the other switches, so turning it on
        // again starts from an empty date and proposes one.
        controle->write(s("0"));
        EXPECT_TRUE(row.fieldByName(s("DATA_INICIO_CONTROLE_FAT")).isNull());
        controle->write(s("1"));
        data->write(s("01/02/2020"));
        controle->write(s("0"));
        controle->write(s("1"));
        // The typed date did not survive the off and on above: off cleared it, so on proposed ten
        // days ago again. A typed date is kept when the control is written as on while it is on
        // already, which is checked next.
        EXPECT_EQ(row.fieldByName(s("DATA_INICIO_CONTROLE_FAT")).asDateTime(), dezDiasAtras);
        data->write(s("01/02/2020"));
        controle->write(s("1"));  // already on: the date stays
        EXPECT_EQ(data->displayText(), s("01/02/2020"));
        editor.B_Grava->Click();
        EXPECT_FALSE(editor.isVisible());
    });
    // The typed 01/02/2020 is read as day, month, year: it has to be stored as the first of
    // February, not the second of January.
    EXPECT_EQ(gravado(s("SELECT DATA_INICIO_CONTROLE_FAT FROM ZEBLO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1")).toDouble(),
              data::dayNumber(QDate(2020, 2, 1)));
}

// "SEMPRE Informar manualmente" is refused, and the row set back to automatic, unless the
// suite invoices by method M.
TEST_F(PaginaFaturamentoTest, ManualExitTimeNeedsInvoicingMethodM)
{
    const QString recusa =
        s("Informar manualmente o horário de saída é permitido somente quando o método de faturamente for \"M\"");
    // The method is a setting of the suite and not of the company, hence its own table. METODO_A
    // stands for a method other than M.
    session.insert(s("ZEBLO.CONFIG_ZEBLO"), {{s("ID_CONFIG_ZEBLO"), 1}, {s("CALCULO_FATURAMENTO"), s("METODO_A")}});
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, data::DataSet& row) {
        VGridEditorRow* hora = linha(editor, "HORA_SAIDA_FATURAMENTO");
        // The warning comes up inside write(), so the expected message has to be queued before the
        // call.
        messages.expect(MsgType::Warning, recusa);
        // The refusal ends in EAbort, which breaks off the write after the user has been told. The
        // row must already be back at 0 by then, as the next checks show.
        EXPECT_THROW(hora->write(s("1")), data::EAbort);
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_EQ(row.fieldByName(s("HORA_SAIDA_FATURAMENTO")).asInteger(), 0);
        EXPECT_EQ(hora->displayText(), s("Gerar automaticamente"));

        // The method changes in the database while the editor stays open, and the next write is
        // accepted. This pins down that the rule reads the setting at the time of the change and
        // does not keep the value from when the editor opened.
        session.db().exec(s("UPDATE ZEBLO.CONFIG_ZEBLO SET CALCULO_FATURAMENTO = 'METODO_M'"));
        hora->write(s("1"));
        EXPECT_EQ(row.fieldByName(s("HORA_SAIDA_FATURAMENTO")).asInteger(), 1);
        EXPECT_EQ(hora->displayText(), s("SEMPRE Informar manualmente"));
    });
}

// What the user changes on the grid and the pages reaches the stored row with the value each
// choice stands for; the outgoing invoice's series left empty is stored as "-".
TEST_F(PaginaFaturamentoTest, GridAndPageSettingsAreStoredWithTheRow)
{
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, data::DataSet& row) {
        // A stored 3 is "Ambas"; "Entrada" has a value of its own.
        VGridEditorRow* tipo = linha(editor, "IMPRIME_TIPO_NOTA");
        EXPECT_EQ(tipo->displayText(), s("Ambas"));
        // Item i of the list must stand for the value i. Writing goes by value and showing goes by
        // item, so a shifted list would store another choice than the one the user sees.
        const QStringList valores{s("0"), s("1"), s("2"), s("3")};
        for (int i = 0; i < tipo->items().size(); ++i)
            EXPECT_EQ(tipo->valueOfItem(i), valores[i]) << tipo->items()[i].toStdString();
        tipo->write(s("2"));
        EXPECT_EQ(tipo->displayText(), s("Entrada"));

        // A time is stored as a fraction of a day: 06:30 is 6.5 hours, so 6.5 / 24, about 0.2708.
        linha(editor, "HORA_INICIO_FATURAMENTO")->write(s("06:30"));
        EXPECT_EQ(linha(editor, "HORA_INICIO_FATURAMENTO")->displayText(), s("06:30"));
        // The impossible hour is refused by the field and 06:30 stays in place, which the value
        // read back after the save confirms.
        EXPECT_THROW(linha(editor, "HORA_INICIO_FATURAMENTO")->write(s("25:00")), data::DataSetError);
        // The row's own format: no thousands separator.
        linha(editor, "VALOR_PAUTA_FIS")->write(s("1234,5"));
        // The comma is the decimal sign and two decimals are shown: "1234,5" becomes "1234,50",
        // not "1.234,50".
        EXPECT_EQ(linha(editor, "VALOR_PAUTA_FIS")->displayText(), s("1234,50"));
        linha(editor, "VALOR_PAUTA_FIS")->write(s("12,5"));
        EXPECT_EQ(linha(editor, "VALOR_PAUTA_FIS")->displayText(), s("12,50"));
        // Negative values are refused for the price and for the days below. The price keeps the
        // 12,5 written before, and that is what gets stored.
        EXPECT_THROW(linha(editor, "VALOR_PAUTA_FIS")->write(s("-1")), data::DataSetError);
        EXPECT_THROW(linha(editor, "CANHOTO_PENDENTE_DIAS")->write(s("-2")), data::DataSetError);
        linha(editor, "DISTRIBUICAO_MARCHANT")->write(s("M"));
        linha(editor, "UTILIZA_SELO_FISCAL")->write(s("1"));

        // The lists of the second category are filled when the tab is shown.
        seleciona(editor, "tsFaturamento");
        // The row is written with the load type's code and shows its description. The display may
        // carry more than the description, so only its beginning is compared.
        VGridEditorRow* carga = linha(editor, "TIPO_CARGA");
        EXPECT_FALSE(carga->items().isEmpty());
        carga->write(s("03"));
        EXPECT_TRUE(carga->displayText().startsWith(s("Frigorificada"))) << carga->displayText().toStdString();
        VGridEditorRow* produto = linha(editor, "SEQ_PRODUTO_PREDOMINANTE");
        // The three seeded products are offered. As with the load type, the row takes the key,
        // 101, and shows the description.
        EXPECT_EQ(produto->items().size(), 3);
        produto->write(s("101"));
        EXPECT_TRUE(produto->displayText().startsWith(s("Picanha")));

        // Series: the outgoing invoice's empty series becomes "-", another stays empty.
        auto* serie = find<widgets::DBEdit>(editor, "DBEdit11");
        serie->clear();
        // The series rule runs when the field is left, not while it is edited. The tests call
        // OnExit directly and so do not depend on where the focus is.
        serie->OnExit(serie);
        EXPECT_EQ(row.fieldByName(s("SERIE")).asString(), s("-"));
        auto* outra = find<widgets::DBEdit>(editor, "dbeSerieDevolucaoSaida");
        // The column is cleared on the row itself, and reload() makes the control show it before
        // the exit is played. An exit with a stale text in the control would test something else.
        row.fieldByName(s("SERIE_DEVOLUCAO_SAIDA")).clear();
        outra->reload();
        outra->OnExit(outra);
        EXPECT_TRUE(row.fieldByName(s("SERIE_DEVOLUCAO_SAIDA")).isNull());

        // "Observação Corpo Nota" takes at most 400 characters.
        auto* corpo = find<widgets::DBMemo>(editor, "mmObservacaoCorpoNota");
        // 450 characters are set and 400 remain. The text is put in at once, without typing, so
        // the limit also holds for text that arrives in one piece.
        corpo->setPlainText(QString(450, u'x'));
        EXPECT_EQ(corpo->toPlainText().size(), 400);

        editor.B_Grava->Click();
        EXPECT_FALSE(editor.isVisible());
    });
    const QString sql = s("SELECT %1 FROM ZEBLO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1");
    EXPECT_EQ(gravado(sql.arg(s("IMPRIME_TIPO_NOTA"))).toInt(), 2);
    // 6.5 / 24 has no exact binary form, so the time is compared with a tolerance. The 12.5 below
    // has one and can be compared exactly.
    EXPECT_NEAR(gravado(sql.arg(s("HORA_INICIO_FATURAMENTO"))).toDouble(), 6.5 / 24, 1e-9);
    EXPECT_EQ(gravado(sql.arg(s("VALOR_PAUTA_FIS"))).toDouble(), 12.5);
    EXPECT_EQ(gravado(sql.arg(s("DISTRIBUICAO_MARCHANT"))).toText(), s("M"));
    EXPECT_EQ(gravado(sql.arg(s("UTILIZA_SELO_FISCAL"))).toInt(), 1);
    EXPECT_EQ(gravado(sql.arg(s("TIPO_CARGA"))).toText(), s("03"));
    EXPECT_EQ(gravado(sql.arg(s("SEQ_PRODUTO_PREDOMINANTE"))).toInt(), 101);
    EXPECT_EQ(gravado(sql.arg(s("SERIE"))).toText(), s("-"));
    // The length is computed by the database, which shows that all 400 characters were stored and
    // not cut a second time.
    EXPECT_EQ(gravado(sql.arg(s("LENGTH(OBSERVACAO_CORPO_NOTA)"))).toInt(), 400);
}

// The grid rows with a search: a typed text is looked up (the species by its code in any case,
// the term and the collection species by their description); an unknown one is reported once,
// empties the key and keeps the focus; the buttons store the chosen row.
TEST_F(PaginaFaturamentoTest, GridSearchRowsCheckTypedTextAndStoreTheChoice)
{
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, data::DataSet& row) {
        VGridEditorRow* especie = linha(editor, "CODIGO_ESPECIE_MEIA_NOTA");
        // Typed in lower case, the code is found and the row takes the table's spelling, DM, along
        // with the description.
        especie->write(s("dm"));
        EXPECT_EQ(row.fieldByName(s("CODIGO_ESPECIE_MEIA_NOTA")).asString(), s("DM"));
        EXPECT_EQ(row.fieldByName(s("DESCRICAO_ESPECIE_MEIA_NOTA")).asString(), s("Duplicata Mercantil"));
        messages.expect(MsgType::Warning, s("Espécie Titulo não cadastrado !"));
        // An unknown text is reported, the write is broken off and the key is emptied, so the
        // earlier DM does not remain under a text that failed.
        EXPECT_THROW(especie->write(s("XX")), data::EAbort);
        EXPECT_TRUE(row.fieldByName(s("CODIGO_ESPECIE_MEIA_NOTA")).isNull());
        // "S" records that the current text has been refused. It goes with the rule that a refused
        // text is reported once, and OnEditChanged stands for the user typing again, after which
        // the text is checked anew.
        EXPECT_EQ(editor.vCodigoGradeRejeitado, s("S"));
        especie->OnEditChanged(*especie);  // the user types again: checked again
        // An empty text is no error: no message is scripted, and the description goes away with
        // the code.
        especie->write(s(""));
        EXPECT_TRUE(row.fieldByName(s("DESCRICAO_ESPECIE_MEIA_NOTA")).isNull());

        VGridEditorRow* termo = linha(editor, "DESCRICAO_TERMO_COMPROMISSO");
        // The term is found by its description in any case, the row then shows the stored
        // spelling, and the key column receives the model's id, 10.
        termo->write(s("termo de compromisso"));
        EXPECT_EQ(row.fieldByName(s("ID_DOCUMENTO_TERMO_COMPROMISSO")).asInteger(), 10);
        EXPECT_EQ(row.fieldByName(s("DESCRICAO_TERMO_COMPROMISSO")).asString(), s("Termo de Compromisso"));
        // A model that does not take the loading list is not a term, and its id is no key.
        messages.expect(MsgType::Warning, s("Termo Compromisso não cadastrado !"));
        EXPECT_THROW(termo->write(s("Contrato Avulso")), data::EAbort);
        EXPECT_TRUE(row.fieldByName(s("ID_DOCUMENTO_TERMO_COMPROMISSO")).isNull());
        termo->OnEditChanged(*termo);
        messages.expect(MsgType::Warning, s("Termo Compromisso não cadastrado !"));
        // 10 is the id of the very term accepted above, but this row searches by description, so a
        // typed id is refused like an unknown text.
        EXPECT_THROW(termo->write(s("10")), data::EAbort);
        termo->OnEditChanged(*termo);

        VGridEditorRow* cobranca = linha(editor, "DESCRICAO_ESPECIE_COBRANCA");
        // Upper case must match with accents too: "BANCÁRIO" finds "Bancário".
        cobranca->write(s("BOLETO BANCÁRIO"));
        EXPECT_EQ(row.fieldByName(s("ESPECIE_COBRANCA_MEIA_NOTA")).asInteger(), 3);
        EXPECT_EQ(cobranca->displayText(), s("Boleto Bancário"));

        // The buttons: the search, then the chosen row's key and description.
        struct Botao {
            const char* linha;
            Value escolha;
            int result, column, op;
            const char* chave;
            Value valor;
            const char* descricao;
            const char* texto;
        };
        // The species is answered by its code, while the term and the collection species are
        // answered by their numeric ids. In all three cases the description is not part of the
        // answer and must be looked up by the editor.
        const std::vector<Botao> botoes{
            {"CODIGO_ESPECIE_MEIA_NOTA", Value(s("DM")), 1, 1, 2, "CODIGO_ESPECIE_MEIA_NOTA", Value(s("DM")),
             "DESCRICAO_ESPECIE_MEIA_NOTA", "Duplicata Mercantil"},
            {"DESCRICAO_TERMO_COMPROMISSO", Value(10), 1, 1, 2, "ID_DOCUMENTO_TERMO_COMPROMISSO", Value(10),
             "DESCRICAO_TERMO_COMPROMISSO", "Termo de Compromisso"},
            {"DESCRICAO_ESPECIE_COBRANCA", Value(3), 1, 2, 2, "ESPECIE_COBRANCA_MEIA_NOTA", Value(3),
             "DESCRICAO_ESPECIE_COBRANCA", "Boleto Bancário"},
        };
        for (const Botao& b : botoes) {
            SCOPED_TRACE(b.linha);
            // Typing has filled these columns already. They are emptied first, so that what is
            // found after the click can come only from the button.
            row.fieldByName(s(b.chave)).clear();
            row.fieldByName(s(b.descricao)).clear();
            searches.clear();
            answers = {b.escolha};
            VGridEditorRow* r = linha(editor, b.linha);
            r->OnButtonClick(*r);
            ASSERT_EQ(searches.size(), 1u);
            // The extra parentheses keep the commas inside the braces from being taken as separate
            // arguments of the macro.
            EXPECT_EQ((std::tuple{searches[0].result, searches[0].column, searches[0].op}),
                      (std::tuple{b.result, b.column, b.op}));
            // Running the recorded statement as a subquery shows that the database accepts it and
            // that it offers at least one row, which a comparison of texts would not show.
            EXPECT_EQ(session.db().scalar(s("SELECT COUNT(*) FROM (%1)").arg(searches[0].sql)).toInt() > 0, true);
            EXPECT_EQ(row.fieldByName(s(b.chave)).value().toText(), b.valor.toText());
            EXPECT_EQ(row.fieldByName(s(b.descricao)).asString(), s(b.texto));
        }
        editor.B_Grava->Click();
        EXPECT_FALSE(editor.isVisible());
    });
    const QString sql = s("SELECT %1 FROM ZEBLO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1");
    // The script never touches ESPECIE_TITULO_MEIA_NOTA. The 5 in it was derived from the code DM,
    // so this checks the step from the visible code to the stored key.
    EXPECT_EQ(gravado(sql.arg(s("ESPECIE_TITULO_MEIA_NOTA"))).toInt(), 5);
    EXPECT_EQ(gravado(sql.arg(s("ID_DOCUMENTO_TERMO_COMPROMISSO"))).toInt(), 10);
    EXPECT_EQ(gravado(sql.arg(s("ESPECIE_COBRANCA_MEIA_NOTA"))).toInt(), 3);
}

// The code fields of the pages check the typed code with their own table, variant and message.
TEST_F(PaginaFaturamentoTest, PageCodeFieldsCheckTheTypedCode)
{
    const QString estorno = s("Tipo Mov. Estorno Estoque utilizado não é permitido. Informar Tipo de Movimentação de Entrada "
                              "e que não incida no Custo Médio.");
    // The process number and its description are put into this message, so the text has to agree
    // with the seeded process 7.
    const QString autoTexto = s("Código Auto Texto informado não pertence ao Processo de Notificação 7 - Comercial!");
    const QString almoxarifado = s("Atenção! Almoxarifado não cadastrado ou inativo no sistema! ");
    // One typed code. An empty mensagem means the code is accepted; otherwise the exit must show
    // that message and abort. codigoDepois and descricaoDepois are what the row holds afterwards,
    // in both cases.
    struct Case {
        const char* why;
        const char* edit;
        const char* coluna;
        Value digitado;
        QString mensagem;
        Value codigoDepois;
        const char* descricao;
        Value descricaoDepois;
    };
    // The cases share one editor and run in order, and some build on the one before. Refusals also
    // differ: movement 41 stays with its own description, text 50 stays while the description is
    // still that of text 70, and warehouse 1009 is emptied together with its name. Moving the text
    // 50 case away from the text 70 case would change its expected description.
    const std::vector<Case> cases{
        {"write-off type", "DBEdit37", "CODIGO_BAIXA_CANCELAMENTO_NOTA", 2, {}, 2, "DESC_BAIXA_CANCELAMENTO_NOTA",
         Value(s("Cancelamento de nota"))},
        {"instruction that sends a remittance", "DBEdit48", "CODIGO_INSTRUCAO_CANCELAMENTO", s("01"), {}, s("01"),
         "DESC_INSTRUCAO_CANCELAMENTO", Value(s("Baixar título"))},
        {"instruction without remittance has no description", "DBEdit48", "CODIGO_INSTRUCAO_CANCELAMENTO", s("09"), {},
         s("09"), "DESC_INSTRUCAO_CANCELAMENTO", Value()},
        {"entry outside the average cost", "dbeTipoMovEstoqueEstorno", "TIPO_MOV_ESTOQUE_CANCELAMENTO", 40, {}, 40,
         "Desc_Mov_Cancelamento_Estorno", Value(s("Movimento 40"))},
        {"entry touching the average cost", "dbeTipoMovEstoqueEstorno", "TIPO_MOV_ESTOQUE_CANCELAMENTO", 41, estorno, 41,
         "Desc_Mov_Cancelamento_Estorno", Value(s("Movimento 41"))},
        {"automatic text of process 7", "dbedtAutoTexto", "ID_AUTO_TEXTO_EXPED_FAT_EMAIL", 70, {}, 70,
         "DESC_AUTO_TXT_EXPED_FAT_EMAIL", Value(s("Arquivo da expedição"))},
        {"automatic text of another process", "dbedtAutoTexto", "ID_AUTO_TEXTO_EXPED_FAT_EMAIL", 50, autoTexto, 50,
         "DESC_AUTO_TXT_EXPED_FAT_EMAIL", Value(s("Arquivo da expedição"))},
        {"emptied automatic text", "dbedtAutoTexto", "ID_AUTO_TEXTO_EXPED_FAT_EMAIL", {}, {}, {},
         "DESC_AUTO_TXT_EXPED_FAT_EMAIL", Value()},
        {"warehouse", "DBEdit93", "ALMOXARIFADO_ESTOQUE_NOTA", 1001, {}, 1001, "NOME_ALMOXARIFADO_ESTOQUE_NOTA",
         Value(s("Almoxarifado Central"))},
        {"unknown warehouse", "DBEdit93", "ALMOXARIFADO_ESTOQUE_NOTA", 1009, almoxarifado, {},
         "NOME_ALMOXARIFADO_ESTOQUE_NOTA", Value()},
        {"exit movement", "DBEdit94", "TIPO_MOVIMENTACAO_IMPORTACAO", 50, {}, 50, "DESCRICAO_TIPO_MOV_IMPORTACAO",
         Value(s("Movimento 50"))},
        {"emptied movement", "DBEdit94", "TIPO_MOVIMENTACAO_IMPORTACAO", {}, {}, {}, "DESCRICAO_TIPO_MOV_IMPORTACAO",
         Value()},
    };
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, data::DataSet& row) {
        // Enabled for the warehouse and movement edits.
        find<widgets::DBCheckBox>(editor, "DBCheckBox63")->click();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.why);
            auto* edit = find<widgets::DBEdit>(editor, c.edit);
            // The code is set on the row and then loaded into the control, and the exit is played
            // by hand. This runs the check of exactly this field, without focus moving through the
            // others.
            row.fieldByName(s(c.coluna)).setValue(c.digitado);
            edit->reload();
            if (!c.mensagem.isEmpty()) {
                messages.expect(MsgType::Error, c.mensagem);
                EXPECT_THROW(edit->OnExit(edit), data::EAbort);
            } else {
                EXPECT_NO_THROW(edit->OnExit(edit));
            }
            // Also catches the opposite mistake: an exit that aborts without having shown its
            // message leaves that message waiting.
            EXPECT_EQ(messages.pending(), 0);
            EXPECT_EQ(row.fieldByName(s(c.coluna)).value().toText(), c.codigoDepois.toText());
            EXPECT_EQ(row.fieldByName(s(c.descricao)).value().toText(), c.descricaoDepois.toText());
        }
        // The warehouse search lists the row's company's warehouses.
        searches.clear();
        answers = {Value(1001)};
        // The editor is open on company 1, and the end of the search statement must name that
        // company.
        find<widgets::SpeedButton>(editor, "SpeedButton42")->Click();
        ASSERT_EQ(searches.size(), 1u);
        EXPECT_TRUE(searches[0].sql.endsWith(s("a.codigo_empresa = 1"))) << searches[0].sql.toStdString();
    });
}

// "Exige Recepção Física" and "Realiza retorno automático" exclude each other; the destination
// follows the automatic return, is searched by the terminal's chamber setting and stored by its
// id, also when its code is typed.
TEST_F(PaginaFaturamentoTest, PhysicalReceiptAndAutomaticReturnExcludeEachOther)
{
    // The chamber setting is kept per station, so the row has to carry the name of the terminal
    // the test runs on. It must exist before the search button is pressed, because it decides the
    // filter checked below.
    session.insert(s("ZEBLO_PCP.PARAMETRO_BALANCA"), {{s("ID_PARAMETRO_BALANCA"), 1}, {s("CODIGO_EMPRESA"), 1},
                                                      {s("ESTACAO"), module::RetornaTerminal()},
                                                      {s("PERMITE_ENDERECAR_CAMARA"), 1}});
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, data::DataSet& row) {
        auto* exige = find<widgets::DBCheckBox>(editor, "chkExigeRecpFisRetEstCancelamento");
        auto* automatico = find<widgets::DBCheckBox>(editor, "cxRetornoAutomatico");
        auto* destino = find<widgets::DBEdit>(editor, "edtDestinoRecep");
        auto* botao = find<widgets::SpeedButton>(editor, "btnDestino");
        // Without the automatic return there is no destination to give, so the field starts
        // disabled while both check boxes can still be chosen.
        EXPECT_FALSE(destino->isEnabled());
        EXPECT_TRUE(automatico->isEnabled());

        automatico->click();
        EXPECT_FALSE(exige->isEnabled());
        EXPECT_TRUE(destino->isEnabled());
        // The colour follows the state as well: an enabled field has the normal window background.
        EXPECT_EQ(widgets::controlColor(destino), widgets::ControlColor::Window);
        // The terminal addresses chambers: destinations in a chamber are offered.
        answers = {Value(700)};
        botao->Click();
        ASSERT_EQ(searches.size(), 1u);
        EXPECT_TRUE(searches[0].sql.contains(s("id_camara is not null"))) << searches[0].sql.toStdString();
        EXPECT_EQ((std::tuple{searches[0].result, searches[0].column, searches[0].op}), (std::tuple{3, 2, 3}));
        // The search answers with the id 700. The row receives the id to be stored, and also the
        // code 7 and the description, which are what the user sees.
        EXPECT_EQ(row.fieldByName(s("ID_DESTINO_RECEPCAO")).asInteger(), 700);
        EXPECT_EQ(row.fieldByName(s("CODIGO_DESTINO")).asInteger(), 7);
        EXPECT_EQ(row.fieldByName(s("DESC_DESTINO_RECEP")).asString(), s("Câmara fria"));

        // A typed code stores its own destination; an unknown one is refused.
        row.fieldByName(s("CODIGO_DESTINO")).setValue(Value(8));
        destino->reload();
        destino->OnExit(destino);
        // Code 8 has no chamber and would not be offered by the search on this terminal, yet
        // typing it is accepted: the chamber filter limits the search list and not the typed code.
        EXPECT_EQ(row.fieldByName(s("ID_DESTINO_RECEPCAO")).asInteger(), 800);
        EXPECT_EQ(row.fieldByName(s("DESC_DESTINO_RECEP")).asString(), s("Doca seca"));
        row.fieldByName(s("CODIGO_DESTINO")).setValue(Value(99));
        destino->reload();
        messages.expect(MsgType::Error, s("Destino de Recepção não encontrado. Por favor, verifique!"));
        EXPECT_THROW(destino->OnExit(destino), data::EAbort);
        // A known code goes back into the field, so that the refused 99 plays no part in the steps
        // that follow.
        row.fieldByName(s("CODIGO_DESTINO")).setValue(Value(8));
        destino->reload();

        // Unchecking the automatic return forgets the destination.
        automatico->click();
        EXPECT_TRUE(exige->isEnabled());
        EXPECT_FALSE(destino->isEnabled());
        // The id and the visible code are cleared together. An id left behind would be stored
        // although the field looks empty.
        EXPECT_TRUE(row.fieldByName(s("ID_DESTINO_RECEPCAO")).isNull());
        EXPECT_TRUE(row.fieldByName(s("CODIGO_DESTINO")).isNull());

        // The physical receipt disables the automatic return.
        exige->click();
        EXPECT_FALSE(automatico->isEnabled());
        // The excluded option holds a definite 0 and is not left null.
        EXPECT_EQ(row.fieldByName(s("REALIZA_RECEPCAO_AUTO")).asInteger(), 0);
        // Unchecking the physical receipt gives the automatic return back, so neither choice locks
        // the user in.
        exige->click();
        EXPECT_TRUE(automatico->isEnabled());

        // The destination was cleared by the earlier uncheck, so it is chosen once more for the
        // save. This time it is 800, which also tells the stored value from the first choice, 700.
        automatico->click();
        answers = {Value(800)};
        botao->Click();
        editor.B_Grava->Click();
        EXPECT_FALSE(editor.isVisible());
    });
    EXPECT_EQ(gravado(s("SELECT ID_DESTINO_RECEPCAO FROM ZEBLO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1")).toInt(), 800);
    EXPECT_EQ(gravado(s("SELECT REALIZA_RECEPCAO_AUTO FROM ZEBLO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1")).toInt(), 1);
}

// The DANFE additional data: F3 (or the button) inserts the chosen field at the caret; the
// consumer's section inserts its two markers with the caret between them; "Histórico" brings
// back a logged version, which is stored with the row.
TEST_F(PaginaFaturamentoTest, AdditionalDataInsertsFieldsAtTheCaretAndBringsBackAVersion)
{
    // The history finds a version by table, column and the row's key written as text.
    // "CODIGO_EMPRESA: 1" must therefore match the company being edited.
    session.insert(s("ZEBLO.PARAMETRO_LOG"), {{s("ID_PARAMETRO_LOG"), 1}, {s("NOME_TABELA"), s("ZEBLO_VEN.PARAMETROS")},
                                              {s("NOME_CAMPO"), s("DADOS_ADICIONAIS_DANFE")},
                                              {s("CHAVE_TABELA"), s("CODIGO_EMPRESA: 1")}, {s("USUARIO"), s("ANA")},
                                              {s("DATA_ALTERACAO"), Value::dateTime(46000)},
                                              {s("VALOR_ATUAL"), s("Versão de ontem")}});
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, data::DataSet& row) {
        seleciona(editor, "tsDadosAdicionaisDanfe");
        auto* memo = find<widgets::DBMemo>(editor, "mmDados");
        memo->setPlainText(s("Pedido: . Fim"));
        QTextCursor cursor = memo->textCursor();
        // Position 8 lies behind "Pedido: " (six letters, the colon and the space) and before the
        // full stop, so an insertion at the caret can be told from one at either end.
        cursor.setPosition(8);
        // textCursor() returns a copy. Moving it has no effect on the memo until it is set back.
        memo->setTextCursor(cursor);

        answers = {Value(s("<numero_pedido>"))};
        // 114 is the Windows virtual key code of F3, which differs from Qt::Key_F3. The handler
        // expects the former.
        int f3 = 114;
        memo->OnKeyDown(memo, f3, Qt::NoModifier);
        ASSERT_EQ(searches.size(), 1u);
        EXPECT_EQ((std::tuple{searches[0].result, searches[0].column, searches[0].op}), (std::tuple{1, 2, 1}));
        // The list of fields is a statement as well. Running it shows that it is valid and offers
        // twelve fields.
        EXPECT_EQ(session.db().scalar(s("SELECT COUNT(*) FROM (%1)").arg(searches[0].sql)).toInt(), 12);
        EXPECT_EQ(memo->toPlainText(), s("Pedido: <numero_pedido>. Fim"));

        cursor = memo->textCursor();
        cursor.movePosition(QTextCursor::End);
        memo->setTextCursor(cursor);
        // This choice is not inserted as it stands. It is replaced by an opening and a closing
        // marker with a space between them.
        answers = {Value(s("<trecho_observacoes_consumidor_final>"))};
        find<widgets::SpeedButton>(editor, "bAdicionaVariavelDados")->Click();
        const QString esperado =
            s("Pedido: <numero_pedido>. Fim<inicio_trecho_consumidor_final> <final_trecho_consumidor_final>");
        EXPECT_EQ(memo->toPlainText(), esperado);
        // The caret must stand right before the closing marker, behind the space. The typed word
        // then ends up inside the section, as the next check shows.
        EXPECT_EQ(memo->textCursor().position(), esperado.indexOf(s("<final_trecho_consumidor_final>")));
        QTest::keyClicks(memo, s("Obrigado"));
        EXPECT_TRUE(memo->toPlainText().contains(s("<inicio_trecho_consumidor_final> Obrigado<final_trecho")));

        // A cancelled search inserts nothing.
        answers = {Value()};
        find<widgets::SpeedButton>(editor, "bAdicionaVariavelDados")->Click();
        EXPECT_TRUE(memo->toPlainText().endsWith(s("<final_trecho_consumidor_final>")));

        // Planned from inside the running script, because the history is a second modal window
        // opened on top of the editor. It has to be queued before the button is pressed.
        windows.plan([&](QDialog& dialogo) {
            auto* historico = qobject_cast<TF_ParametrosVendaDetalheHistoricoDadosAdicionais*>(&dialogo);
            ASSERT_NE(historico, nullptr);
            EXPECT_EQ(historico->Q_historico.recordCount(), 1);
            historico->B_Grava->Click();
        });
        find<widgets::SpeedButton>(editor, "b_modificaDanfe")->Click();
        // The chosen version replaces the whole text, including what was inserted and typed above.
        // The change is stored only with the save that follows.
        EXPECT_EQ(memo->toPlainText(), s("Versão de ontem"));
        editor.B_Grava->Click();
        EXPECT_FALSE(editor.isVisible());
        (void)row;
    });
    EXPECT_EQ(gravado(s("SELECT DADOS_ADICIONAIS_DANFE FROM ZEBLO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1")).toText(),
              s("Versão de ontem"));
}

// The groups' stock-out flags: mark, unmark and invert walk the rows shown, a ticked box is
// stored too; every change is in the database at once and stays when the editor is cancelled.
TEST_F(PaginaFaturamentoTest, GroupFlagsAreWrittenAtOnce)
{
    // Reads the flags with a query of its own, so it sees what has reached the database and not
    // what the grid holds. The order is groups 1.1, 1.2 and 2.1, and the seed reads 0, 1, 0.
    const auto flags = [this] {
        data::Query q(&session.db());
        q.sql().setText(s("SELECT BAIXA_ESTOQUE_IMPORTACAO_NOTA FROM ZEBLO_MAT.GRUPO ORDER BY CODIGO_FAMILIA, CODIGO_GRUPO"));
        q.open();
        QList<int> result;
        for (q.first(); !q.eof(); q.next())
            result << static_cast<int>(q.field(0).asInteger());
        return result;
    };
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, data::DataSet&) {
        auto* grid = find<widgets::DBGrid>(editor, "cxGrid1");
        EXPECT_FALSE(grid->isEnabled());  // "Gerar Saída do Estoque" is off
        // The check box is what enables the groups' grid, so it comes before any work on the rows.
        find<widgets::DBCheckBox>(editor, "DBCheckBox63")->click();
        EXPECT_TRUE(grid->isEnabled());
        seleciona(editor, "tsImportacaoNotaSaida");
        ASSERT_EQ(grid->dataSet()->recordCount(), 3);
        // The first column can be ticked, while the third is for reading only.
        EXPECT_TRUE(grid->model()->flags(grid->model()->index(0, 0)).testFlag(Qt::ItemIsUserCheckable));
        EXPECT_FALSE(grid->model()->flags(grid->model()->index(0, 2)).testFlag(Qt::ItemIsEditable));

        // Inverting turns the seeded 0, 1, 0 into 1, 0, 1. The database is read right after each
        // button, with no save in between.
        find<widgets::SpeedButton>(editor, "b_InverterSelecaoEtqOV")->Click();
        EXPECT_EQ(flags(), (QList<int>{1, 0, 1}));
        find<widgets::SpeedButton>(editor, "b_SelecionarTodosEtqOV")->Click();
        EXPECT_EQ(flags(), (QList<int>{1, 1, 1}));
        find<widgets::SpeedButton>(editor, "b_DesmarcarTodosEtqOv")->Click();
        EXPECT_EQ(flags(), (QList<int>{0, 0, 0}));

        // Ticking one box, as the user does, then leaving the grid.
        EXPECT_TRUE(grid->model()->setData(grid->model()->index(1, 0), Qt::Checked, Qt::CheckStateRole));
        EXPECT_EQ(grid->model()->data(grid->model()->index(1, 0), Qt::CheckStateRole).toInt(), Qt::Checked);
        // A single tick is written when the grid is left, unlike the three buttons, which write by
        // themselves.
        grid->OnExit(grid);
        EXPECT_EQ(flags(), (QList<int>{0, 1, 0}));
        // A new group cannot be added from here.
        EXPECT_THROW(grid->dataSet()->append(), data::EAbort);
    });
    EXPECT_EQ(flags(), (QList<int>{0, 1, 0}));  // the editor was cancelled
}

// The products that take the invoice's volume: added and removed in the database at once; a
// product the database no longer offers is refused with a message.
TEST_F(PaginaFaturamentoTest, VolumeProductsAreWrittenAtOnce)
{
    // The products with the flag set, read from the database in key order. The list on the page is
    // ordered by description, so the two orders need not agree.
    const auto assumem = [this] {
        data::Query q(&session.db());
        q.sql().setText(s("SELECT SEQUENCIAL_PRODUTO FROM ZEBLO_VEN.PRODUTO WHERE ASSUME_VOLUME_NOTA = 1 ORDER BY 1"));
        q.open();
        QList<int> result;
        for (q.first(); !q.eof(); q.next())
            result << static_cast<int>(q.field(0).asInteger());
        return result;
    };
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, data::DataSet&) {
        seleciona(editor, "tsVolumeProduto");
        auto* grid = find<widgets::DBGrid>(editor, "grdVolumeProduto");
        // At the start product 102 alone has the flag.
        ASSERT_EQ(grid->dataSet()->recordCount(), 1);

        answers = {Value(100)};
        find<widgets::SpeedButton>(editor, "btnAdicionaVolume")->Click();
        ASSERT_EQ(searches.size(), 1u);
        EXPECT_EQ((std::tuple{searches[0].result, searches[0].column, searches[0].op}), (std::tuple{1, 1, 2}));
        EXPECT_EQ(assumem(), (QList<int>{100, 102}));
        EXPECT_EQ(grid->dataSet()->recordCount(), 2);
        // After the addition the list is read again and stands on its first row: Alcatra comes
        // before Costela.
        EXPECT_EQ(grid->dataSet()->fieldByName(s("DESCRICAO")).asString(), s("Alcatra"));  // by description

        // Already in the list, or gone: refused, the list as it was.
        for (const Value& produto : {Value(102), Value(999)}) {
            // 102 is in the list already and 999 does not exist. Both get the same message, and
            // neither the table nor the list may change.
            answers = {produto};
            messages.expect(MsgType::Error, s("Produto não encontrado ou já incluído na lista. Por favor, verifique!"));
            EXPECT_THROW(find<widgets::SpeedButton>(editor, "btnAdicionaVolume")->Click(), data::EAbort);
            EXPECT_EQ(messages.pending(), 0);
            EXPECT_EQ(assumem(), (QList<int>{100, 102}));
            EXPECT_EQ(grid->dataSet()->recordCount(), 2);
        }

        // "No" keeps the product; "Yes" removes the current one.
        messages.expect(MsgType::Confirmation, s("Deseja excluir o registro?"), widgets::mrNo);
        find<widgets::SpeedButton>(editor, "btnExcluirVolume")->Click();
        EXPECT_EQ(assumem(), (QList<int>{100, 102}));
        // The removal works on the current row, so the list is placed on 102 first. Otherwise it
        // could take out 100, which must be the one left.
        ASSERT_TRUE(grid->dataSet()->locate(s("SEQUENCIAL_PRODUTO"), {Value(102)}));
        messages.expect(MsgType::Confirmation, s("Deseja excluir o registro?"), widgets::mrYes);
        find<widgets::SpeedButton>(editor, "btnExcluirVolume")->Click();
        EXPECT_EQ(assumem(), (QList<int>{100}));
        EXPECT_EQ(grid->dataSet()->recordCount(), 1);
    });
    EXPECT_EQ(assumem(), (QList<int>{100}));  // the editor was cancelled
}

// A write of the tab's lists that the database refuses is taken back and the list read again:
// nothing stays to be sent again, and the lists show what is stored.
TEST_F(PaginaFaturamentoTest, RefusedListWritesAreTakenBack)
{
    // Like the readers of the two tests before, but with the statement passed in, as this test
    // compares both lists with what is stored.
    const auto valores = [this](const char* sql) {
        data::Query q(&session.db());
        q.sql().setText(s(sql));
        q.open();
        QList<int> result;
        for (q.first(); !q.eof(); q.next())
            result << static_cast<int>(q.field(0).asInteger());
        return result;
    };
    const char* const grupos = "SELECT BAIXA_ESTOQUE_IMPORTACAO_NOTA FROM ZEBLO_MAT.GRUPO ORDER BY CODIGO_FAMILIA, CODIGO_GRUPO";
    const char* const volumes = "SELECT SEQUENCIAL_PRODUTO FROM ZEBLO_VEN.PRODUTO WHERE ASSUME_VOLUME_NOTA = 1 ORDER BY 1";
    // The hook already in place is kept, both to be called for the other statements and to be put
    // back at the end.
    const auto traduz = session.db().translate;
    // The database passes a statement through this hook before running it, so throwing here looks
    // to the editor like a refusal by the database. Only updates of the two tables are refused.
    // Reads still work, which the editor needs to read its lists again after the error.
    session.db().translate = [traduz](const QString& sql) {
        if (sql.startsWith(s("UPDATE ZEBLO_MAT.GRUPO"), Qt::CaseInsensitive)
            || sql.startsWith(s("UPDATE ZEBLO_VEN.PRODUTO"), Qt::CaseInsensitive))
            throw data::DatabaseError(s("ORA-00054: recurso ocupado e obtido com NOWAIT especificado"), 54);
        return traduz ? traduz(sql) : sql;
    };
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, data::DataSet&) {
        find<widgets::DBCheckBox>(editor, "DBCheckBox63")->click();
        seleciona(editor, "tsImportacaoNotaSaida");
        auto* grupo = find<widgets::DBGrid>(editor, "cxGrid1");
        const QList<int> antes = valores(grupos);
        // The first group must start unticked, or the tick below would be no change and nothing
        // would be sent.
        ASSERT_EQ(antes.value(0), 0);
        EXPECT_TRUE(grupo->model()->setData(grupo->model()->index(0, 0), Qt::Checked, Qt::CheckStateRole));
        // The error is passed on to the caller after the clean-up, so the user still learns that
        // the write failed.
        EXPECT_THROW(grupo->OnExit(grupo), data::DatabaseError);
        EXPECT_FALSE(grupo->dataSet()->updatesPending());
        // With the write taken back, the box shows the stored state again and not the user's tick.
        EXPECT_EQ(grupo->model()->data(grupo->model()->index(0, 0), Qt::CheckStateRole).toInt(), Qt::Unchecked);
        EXPECT_EQ(valores(grupos), antes);

        seleciona(editor, "tsVolumeProduto");
        auto* volume = find<widgets::DBGrid>(editor, "grdVolumeProduto");
        answers = {Value(100)};
        EXPECT_THROW(find<widgets::SpeedButton>(editor, "btnAdicionaVolume")->Click(), data::DatabaseError);
        // The removal follows a refused addition in the same list. An addition still pending would
        // be sent again together with it, so this step also depends on the first one having been
        // taken back.
        messages.expect(MsgType::Confirmation, s("Deseja excluir o registro?"), widgets::mrYes);
        EXPECT_THROW(find<widgets::SpeedButton>(editor, "btnExcluirVolume")->Click(), data::DatabaseError);
        EXPECT_FALSE(volume->dataSet()->updatesPending());
        ASSERT_EQ(volume->dataSet()->recordCount(), 1);
        // Neither refusal leaves a trace: product 100 is not in the list and 102 has not
        // disappeared from it.
        EXPECT_EQ(volume->dataSet()->fieldByName(s("SEQUENCIAL_PRODUTO")).asInteger(), 102);
        EXPECT_EQ(valores(volumes), QList<int>{102});
    });
    // Reached even when an ASSERT in the script fails, since that leaves only the script's lambda.
    session.db().translate = traduz;
}

// "Novo" for a company without parameters: the save's messages take the user to the invoicing
// fields it needs (the rural producer series, the cancellation's write-off type and
// instruction); once they are filled in, the new company is stored.
TEST_F(PaginaFaturamentoTest, NewCompanyIsStoredByFollowingTheSavesMessages)
{
    // A new parameters row takes its company from the library's current one, so it has to be set
    // before the list opens the editor. Company 2 is the one without parameters.
    session.library().SetEmpresa(2);
    abre(0, [&](TF_ParametrosVendaDetalhe& editor, data::DataSet& row) {
        // The script receives a row that is still being inserted and already carries the company.
        // The rest makes no sense without these two, hence ASSERT.
        ASSERT_EQ(row.state(), data::DataSetState::Insert);
        ASSERT_EQ(row.fieldByName(s("CODIGO_EMPRESA")).asInteger(), 2);
        // One refused save: the message it shows, the field it leads to and the text typed there
        // to satisfy it.
        struct Passo {
            QString mensagem;
            const char* controle;
            const char* texto;
        };
        // Only what must be typed is asked for: the new row's own values pass (its rural producer
        // series start empty).
        const std::vector<Passo> passos{
            {s("É necessário informar o \"Tipo Baixa\", aba Faturamento / Cancelamento Nota. Verifique!"), "DBEdit37", "1"},
            {s("É necessário informar a \"Instrução\", aba Faturamento / Cancelamento Nota. Verifique!"), "DBEdit48", "01"},
        };
        // A save stops at the first field that is missing, so each round brings up one message.
        // The steps must be in the order in which the save checks the fields: with the write-off
        // type filled in, the next attempt gets as far as the instruction.
        for (const Passo& p : passos) {
            SCOPED_TRACE(p.controle);
            messages.expect(MsgType::Error, p.mensagem);
            EXPECT_THROW(editor.B_Grava->Click(), data::EAbort);
            ASSERT_EQ(messages.pending(), 0);
            ASSERT_TRUE(editor.isVisible());
            // The refused save has to bring the invoicing tab forward itself. The script does not
            // select a page at any point.
            EXPECT_EQ(editor.PageControl1->activePage(), editor.page(s("tsFaturamento")));
            auto* edit = find<widgets::DBEdit>(editor, p.controle);
            EXPECT_TRUE(edit->hasFocus() || QApplication::focusWidget() == edit) << "focus on the field";
            // Selecting first makes the typed text replace whatever the field holds. The keys are
            // sent to the control, so the value takes the way of a real entry into the row.
            edit->selectAll();
            QTest::keyClicks(edit, s(p.texto));
        }
        // No message is queued for this attempt, and the editor must close: both fields are filled
        // and the remaining values come from the new row.
        editor.B_Grava->Click();
        EXPECT_FALSE(editor.isVisible());
    });
    const QString sql = s("SELECT %1 FROM ZEBLO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 2");
    // The two rural producer series were never asked for, and they are stored as null, not as "-"
    // as the outgoing invoice's series is.
    EXPECT_TRUE(gravado(sql.arg(s("SERIE_NFE_ENT_PRODUTOR_RURAL"))).isNull());
    EXPECT_TRUE(gravado(sql.arg(s("SERIE_NFE_SAI_PRODUTOR_RURAL"))).isNull());
    EXPECT_EQ(gravado(sql.arg(s("CODIGO_BAIXA_CANCELAMENTO_NOTA"))).toInt(), 1);
    EXPECT_EQ(gravado(sql.arg(s("CODIGO_INSTRUCAO_CANCELAMENTO"))).toText(), s("01"));
}

} // namespace
