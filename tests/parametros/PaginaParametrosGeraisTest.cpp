// The editor's first two tabs, "Parâmetros Gerais" and "Estoque": their settings stored with
// the row, their code fields, the two permission lists that store at once, the days edit of
// the loading-list limit and the hidden per-product warehouse slots.
#include "TestSession.h"

#include "data/Errors.h"
#include "data/Field.h"
#include "parametros/ParametrosForms.h"
#include "parametros/TF_ParametrosVenda.h"
#include "parametros/editor/CodeLookup.h"
#include "parametros/editor/TF_ParametrosVendaDetalhe.h"
#include "widgets/Choices.h"
#include "widgets/Commands.h"
#include "widgets/ControlFactory.h"
#include "widgets/DBGrid.h"
#include "widgets/Edits.h"
#include "widgets/Pages.h"
#include "widgets/testing/GTestDoubles.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <tuple>

using parametros_test::s;
using data::Value;
using parametros::editor::CodeLookup;
using parametros_test::TestSession;
using widgets::MsgType;
using widgets::testing::ScriptedMessages;
using widgets::testing::ScriptedModalRunner;

namespace {

// Both names carry their schema because they go as they stand into session.insert and into the
// SELECT text that usuarios() builds.
const QString kRemocao = s("ZEBLO_VEN.PERMISSAO_REMOVER_PEDIDO_ROM");
const QString kCancelamento = s("ZEBLO_VEN.PERMISSAO_CANCELAR_ROMANEIO");

// GoogleTest builds a new fixture object for each test, so the rows seeded here, the message
// script, the window plan and the search answers do not carry over from one test to the next. The
// constructor fills the tables and replaces the lookup search. A test then drives the editor
// inside abre() and reads the result back with usuarios() or gravado(), which query the tables
// rather than the open form.
class PaginaParametrosGeraisTest : public ::testing::Test {
protected:
    PaginaParametrosGeraisTest()
    {
        widgets::testing::reportFailuresToGTest();
        for (int codigo : {1, 2, 3})
            session.addCompany(codigo, s("Empresa %1").arg(codigo));
        // Company 1 starts with the date limit on and 5 days, company 2 with it off and 9 days, so
        // both loading states can be tested. Company 3 gets no parameters row at all, which leaves
        // it free for the test that opens a new one.
        session.addParametros(1, armazenavel({{s("LIMITA_DATA_ROMANEIO"), 1}, {s("DIAS_DATA_ROMANEIO"), 5}}));
        session.addParametros(2, armazenavel({{s("LIMITA_DATA_ROMANEIO"), 0}, {s("DIAS_DATA_ROMANEIO"), 9}}));

        // Activity sits on the entity, not on the carrier: carrier 1 points to entity 10 (ATIVA 1)
        // and carrier 2 to entity 11 (ATIVA 0). A test that types carrier 2 therefore gets an
        // inactive carrier although the TRANSPORTADORA row itself has no such flag here.
        for (const auto& [id, ativa] : {std::pair{10, 1}, std::pair{11, 0}})
            session.insert(s("ZEBLO_VEN.ENTIDADE"), {{s("ID_ENTIDADE"), id}, {s("CODIGO_ENTIDADE"), id},
                                                     {s("NOME"), s("Entidade %1").arg(id)},
                                                     {s("TIPO_ENTIDADE"), s("J")}, {s("ATIVA"), ativa}});
        session.insert(s("ZEBLO_VEN.TRANSPORTADORA"), {{s("SEQUENCIAL_TRANSPORTADORA"), 1},
                                                       {s("RAZAO_SOCIAL"), s("Transportes Ativos")},
                                                       {s("ID_ENTIDADE"), 10}});
        session.insert(s("ZEBLO_VEN.TRANSPORTADORA"), {{s("SEQUENCIAL_TRANSPORTADORA"), 2},
                                                       {s("RAZAO_SOCIAL"), s("Transportes Inativos")},
                                                       {s("ID_ENTIDADE"), 11}});
        // Warehouses: 1001 of company 1, 2001 of company 2 (whose unit has no database link),
        // 1009 out of use.
        for (const auto& [codigo, empresa, ativo] : {std::tuple{1001, 1, 1}, std::tuple{2001, 2, 1}, std::tuple{1009, 1, 0}})
            session.insert(s("ZEBLO_MAT.ALMOXARIFADO"), {{s("CODIGO_ALMOXARIFADO"), codigo},
                                                         {s("CODIGO_EMPRESA"), empresa},
                                                         {s("NOME"), s("Almoxarifado %1").arg(codigo)},
                                                         {s("ATIVO"), ativo}});
        session.insert(s("ZEBLO.UNIDADE"), {{s("ID_UNIDADE"), 1}, {s("CODIGO_EMPRESA"), 1}, {s("DBLINK"), s("DBL_MATRIZ")}});
        session.insert(s("ZEBLO.UNIDADE"), {{s("ID_UNIDADE"), 2}, {s("CODIGO_EMPRESA"), 2}});
        // Price table number 101 in both companies; company 2's was stored first.
        for (const auto& [seq, empresa] : {std::pair{7, 2}, std::pair{8, 1}})
            session.insert(s("ZEBLO_VEN.TABELA_PRECO"), {{s("SEQUENCIAL_TABELA_PRECO"), seq},
                                                         {s("CODIGO_EMPRESA"), empresa},
                                                         {s("NUMERO_TABELA"), 101},
                                                         {s("DESCRICAO"), s("Tabela da empresa %1").arg(empresa)}});
        // Category 21 is active and 22 is not. Both have the same OPERACAO, so ATIVA is the column
        // that separates them in the checks.
        for (const auto& [seq, ativa] : {std::pair{21, 1}, std::pair{22, 0}})
            session.insert(s("ZEBLO_VEN.CATEGORIA_PEDIDO"), {{s("SEQUENCIAL_CATEGORIA_PEDIDO"), seq},
                                                             {s("DESCRICAO"), s("Transferência %1").arg(seq)},
                                                             {s("OPERACAO"), s("R")},
                                                             {s("ATIVA"), ativa}});
        session.insert(s("ZEBLO_MAT.CATEGORIA_NOTA_ENTRADA"),
                       {{s("SEQUENCIAL_CATEGORIA_ENTRADA"), 31}, {s("DESCRICAO"), s("Entrada por transferência")}});
        int funcionario = 0;
        // The list type is spelled out because string literals mixed with nullptr give the
        // compiler no common element type to deduce. The nullptr becomes a null USERNAME, an
        // employee without a database user. Braced lists evaluate from left to right, so
        // ++funcionario has already run when the name is built: code 1 goes with "Funcionário 1".
        for (const char* usuario : std::initializer_list<const char*>{"ANA", "BRUNO", "CARLA", nullptr})
            session.insert(s("ZEBLO_RH.FUNCIONARIO"), {{s("CODIGO_FUNCIONARIO"), ++funcionario},
                                                       {s("NOME"), s("Funcionário %1").arg(funcionario)},
                                                       {s("USERNAME"), usuario ? Value(s(usuario)) : Value()}});

        // search() hands out a reference to a function shared by the whole process, so the one in
        // force is kept for the destructor to put back.
        anterior = CodeLookup::search();
        // The offered users or codes are read at the moment of the search, before the answer is
        // returned, because an addition made with that answer would change what the same text
        // lists. With no answer queued the null Value means a search the user gave up.
        CodeLookup::search() = [this](const QString& sql, int result, int column, int op) {
            searches.push_back({sql, result, column, op, oferecidos(sql)});
            return answers.empty() ? Value() : answers.takeFirst();
        };
    }
    // The installed function captures this fixture, so it has to be gone before the members are
    // destroyed. The destructor body runs first, while searches and answers still exist.
    ~PaginaParametrosGeraisTest() override { CodeLookup::search() = anterior; }

    // A row that the save's checks of the other pages let through.
    static parametros_test::Columns armazenavel(parametros_test::Columns columns)
    {
        // These four columns are appended after the caller's without looking for duplicates. A
        // test that needs another value in one of them cannot simply pass it in, since the column
        // would then be listed twice in the row.
        columns.emplace_back(s("IMPRIME_ETQ_CLIENTE_EXPEDICAO"), Value(s("N")));
        columns.emplace_back(s("CODIGO_BAIXA_CANCELAMENTO_NOTA"), Value(1));
        columns.emplace_back(s("CODIGO_INSTRUCAO_CANCELAMENTO"), Value(s("01")));
        columns.emplace_back(s("TABELA_PRECO_DESCENTRALIZADA"), Value(1));  // table numbers repeat across companies
        return columns;
    }

    // One call of the lookup search as the editor made it. The three integers are kept exactly as
    // received, so a test can compare them with what the button is expected to pass.
    struct Search {
        QString sql;
        int result, column, op;
        QStringList offered;  // what the text lists when the search opens
    };

    // Opens the editor on a company (a new one when `codigo` is 0) and runs the script while
    // it is shown.
    void abre(int codigo, const std::function<void(TF_ParametrosVendaDetalhe&, TF_ParametrosVenda&)>& script)
    {
        // The list form is built anew on each call. A second abre() in the same test therefore
        // starts from what the first one stored, not from a row still held in memory.
        TF_ParametrosVenda list;
        list.show();
        // The script is planned before the button is clicked, because the click opens the editor
        // as a dialog and comes back only once that is over. Capturing by reference is fine for
        // the same reason: the script runs while this function is still active.
        windows.plan([&](QDialog&) {
            auto* editor = qobject_cast<TF_ParametrosVendaDetalhe*>(parametros::F_ParametrosVendaDetalhe.data());
            ASSERT_NE(editor, nullptr);
            script(*editor, list);
            // Ends a script that left the editor open with its row in edit state. Cancelling
            // before B_Sair matters: leaving with changes raises the "Dados alterados" question,
            // for which the test has queued no reply. A script that stored or left by itself skips
            // this. A failed ASSERT inside the script returns only from the script, so this still
            // runs.
            if (editor->isVisible() && list.MainTable->editing()) {
                list.MainTable->cancel();
                editor->B_Sair->Click();
            }
        });
        // Code 0 goes through the list's new button. For another code the list is first placed on
        // that company, since btnAltera opens the current row; a company without a parameters row
        // stops here at the ASSERT.
        if (codigo == 0) {
            list.btnNovo->Click();
        } else {
            ASSERT_TRUE(list.MainTable->locate(s("CODIGO_EMPRESA"), {Value(codigo)}));
            list.btnAltera->Click();
        }
        // Shows that the planned script was really used. Without this check, a button that opened
        // no editor would let the test pass with none of its expectations run.
        EXPECT_EQ(windows.pending(), 0);
    }

    // A missing control is reported here, but the function still returns null, because an ASSERT
    // cannot be used where a value is returned. Callers that go on using the pointer in a loop
    // test it again with ASSERT_NE. T may also be a non-visual component, as lista() does with the
    // data source.
    template <class T = QWidget>
    static T* find(TF_ParametrosVendaDetalhe& editor, const char* name)
    {
        T* w = editor.controleChamado<T>(s(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Gives the editor's own live data set, so the reference is good only while the editor exists.
    // Tests that name a local variable lista hide this function and must call it with the class
    // name in front.
    static data::DataSet& lista(TF_ParametrosVendaDetalhe& editor, const char* source)
    {
        return *find<data::DataSource>(editor, source)->dataSet();
    }
    // Reads the table with its own query, so it shows what has reached the database even while the
    // editor is open. The table name is put into the text because SQL cannot bind one; the company
    // is bound. The fixed order lets the result be compared with a literal list.
    QStringList usuarios(const QString& tabela, int empresa)
    {
        data::Query q(&session.db());
        q.sql().setText(s("SELECT USUARIO FROM %1 WHERE CODIGO_EMPRESA = :E ORDER BY USUARIO").arg(tabela));
        q.paramByName(s("E")).setValue(Value(empresa));
        q.open();
        QStringList result;
        for (q.first(); !q.eof(); q.next())
            result << q.fieldByName(s("USUARIO")).asString();
        return result;
    }
    // The users a search text offers, as the search dialog would list them.
    QStringList oferecidos(const QString& sql)
    {
        // Runs the search text unchanged and takes its first column. Sorting afterwards makes the
        // comparison independent of the order the text itself asks for; the sort is by text, not
        // by number.
        data::Query q(&session.db());
        q.sql().setText(sql);
        q.open();
        QStringList result;
        for (q.first(); !q.eof(); q.next())
            result << q.field(0).asString();
        result.sort();
        return result;
    }
    // The stored value of one column, read from the table. Inside a script this still gives the
    // old value until the row is stored, so tests call it after abre() has returned.
    Value gravado(const char* column, int empresa)
    {
        return session.value(s("SELECT %1 FROM ZEBLO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E").arg(s(column)),
                             {{s("E"), empresa}});
    }

    // Declared first so that it is built before the message and window doubles and destroyed after
    // them.
    TestSession session;
    ScriptedMessages messages;
    ScriptedModalRunner windows;
    CodeLookup::SearchFn anterior;
    // Grows with each search, so a test clears it before counting the calls of one click.
    std::vector<Search> searches;
    // Taken from the front, one per search. A queued null Value and an empty list both stand for a
    // cancelled search.
    QList<Value> answers;
};

// What the user changes on both tabs reaches the stored row, with the values each choice
// stands for; the quantity range takes any quantity (a count: none below 0), in either order,
// without a lookup.
TEST_F(PaginaParametrosGeraisTest, ChangedSettingsAreStoredWithTheRow)
{
    // One setting: the control to operate, how to operate it, the column it writes and the value
    // that column must then hold.
    struct Case {
        const char* control;
        std::function<void(QWidget*)> change;
        const char* column;
        Value stored;
    };
    // The casts in these three helpers are unchecked, so the table has to pair each helper with a
    // control of the right class: click with buttons and check boxes, choose with radio groups,
    // type with edits.
    const auto click = [](QWidget* w) { static_cast<QAbstractButton*>(w)->click(); };
    // The index is the position in the group, not what is stored. In the cases below, position 0
    // of rgAlteraComissaoItemPedido stores 1 and position 2 of rgCotaEstoqueSegmentar stores "R".
    const auto choose = [](int index) {
        return [index](QWidget* w) { static_cast<widgets::DBRadioGroup*>(w)->setItemIndex(index); };
    };
    // Selecting everything first makes the keys replace the old text instead of adding to it. Real
    // key events are used so that the edit handles the input as it would from a user, including
    // the decimal comma: "2,5" has to arrive as 2.5.
    const auto type = [](const char* text) {
        return [text](QWidget* w) {
            auto* edit = static_cast<widgets::DBEdit*>(w);
            edit->selectAll();
            QTest::keyClicks(edit, s(text));
        };
    };
    // The check box cases expect 1 after a single click, so they rely on the box starting
    // unchecked; the seeded row sets none of these columns. The last two cases leave the start of
    // the range at 1500.25 and its end at 3, a reversed pair that the save must accept.
    const std::vector<Case> cases{
        {"dbePercentualLimiteTroca", type("2,5"), "PERCENTUAL_LIMITE_TROCA", Value(2.5)},
        {"rgAlteraComissaoItemPedido", choose(0), "ALTERA_COMISSAO_ITEM_PEDIDO", Value(1)},
        {"rgCondicaoDesconto", choose(1), "CONDICAO_DESCONTO", Value(s("C"))},
        {"chkPedidoTrocaRomaneio", click, "PEDIDO_TROCA_ROMANEIO", Value(1)},
        {"chkAtivaControleLogEtiqueta", click, "ATIVA_CONTROLE_LOG_ETIQUETA", Value(1)},
        {"chkObrigaInfHorarioRecebimento", click, "OBRIGA_INF_HORARIO_RECEBIMENTO", Value(1)},
        {"chkObrigInfAdicPreCadastro", click, "OBRIG_INF_ADIC_PRE_CADASTRO", Value(1)},
        {"chkObrigaEmailPreCadastro", click, "OBRIGA_EMAIL_PRECADASTRO", Value(1)},
        {"rgCotaEstoqueSegmentar", choose(2), "COTA_ESTOQUE_SEGMENTAR", Value(s("R"))},
        {"rgTipoValidacaoCota", choose(0), "TIPO_VALIDACAO_COTA", Value(s("U"))},
        {"chkDeduzirPedCarteiraCotaDia", click, "DEDUZIR_PED_CARTEIRA_COTA_DIA", Value(1)},
        {"chkFifoDescontarQtdReservada", click, "FIFO_DESCONTAR_QTD_RESERVADA", Value(1)},
        {"chkUtilizaEstoqueReservado", click, "UTILIZA_ESTOQUE_RESERVADO", Value(1)},
        {"dbeQtdeInicialSobConsulta", type("1500,25"), "QTDE_INICIAL_SOB_CONSULTA", Value(1500.25)},
        {"dbeQtdeFinalSobConsulta", type("3"), "QTDE_FINAL_SOB_CONSULTA", Value(3)},
    };
    // The expected value picks the comparison. Numbers are compared as doubles, so a 3 expected as
    // an integer matches a column that returns 3.0; other values are compared by their text.
    const auto same = [](const Value& actual, const Value& expected) {
        return expected.isNumber() ? actual.toDouble() == expected.toDouble() : actual.toText() == expected.toText();
    };
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda& list) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.control);
            QWidget* w = find(editor, c.control);
            ASSERT_NE(w, nullptr);
            // The control needs the focus before it is changed, otherwise moving to DBEdit5
            // afterwards would not count as leaving it and the typed text would stay in the edit.
            widgets::FocusControl(w);
            c.change(w);
            QWidget* next = find(editor, "DBEdit5");
            widgets::FocusControl(next);  // leaving the control hands its text to the row
            EXPECT_TRUE(same(list.MainTable->fieldByName(s(c.column)).value(), c.stored))
                << list.MainTable->fieldByName(s(c.column)).value().debugString().toStdString();
        }
        // Mandatory commercial data on pre-registration needs the integration page filled in,
        // which the save checks: not stored here.
        find<QCheckBox>(editor, "chkObrigInfAdicPreCadastro")->click();
        // The save closes the editor, so the visibility check that follows tells an accepted save
        // from one that a page's check turned down.
        editor.B_Grava->Click();
        EXPECT_FALSE(editor.isVisible());
    });
    // The loop inside the editor only showed that the open row had changed. This one reads the
    // same cases from the table. The pre-registration flag is left out because it was clicked back
    // before the save.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        if (QLatin1String(c.column) != QLatin1String("OBRIG_INF_ADIC_PRE_CADASTRO")) {
            EXPECT_TRUE(same(gravado(c.column, 1), c.stored)) << gravado(c.column, 1).debugString().toStdString();
        }
    }
    // Unchecking stores "0" again.
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda&) {
        // One click is enough to uncheck because the first pass stored 1, so this depends on that
        // save having worked.
        find<QCheckBox>(editor, "chkPedidoTrocaRomaneio")->click();
        editor.B_Grava->Click();
    });
    EXPECT_EQ(gravado("PEDIDO_TROCA_ROMANEIO", 1).toInt(), 0);
}

// Each code field of the two tabs checks the typed code with its own table, variant and
// message.
TEST_F(PaginaParametrosGeraisTest, CodeFieldsCheckTheTypedCode)
{
    // The two texts differ only in the tab path they name, which is how the test tells the check
    // of the general carrier from that of the transfer carrier. The space at the end belongs to
    // the expected text.
    const QString carrierGeneral = s("Atenção! Essa Transportadora (Guia Parametros Gerais) encontra-se inativada no Sistema. "
                                     "Verificar o Cadastro de Entidades! ");
    const QString carrierTransfer = s("Atenção! Essa Transportadora (Guia Parametros Gerais / Transferencia) encontra-se "
                                      "inativada no Sistema. Verificar o Cadastro de Entidades! ");
    // The code after the check is listed apart from the typed one because a refusal does not
    // always clear it: the inactive carrier 2 stays in its field, while warehouse 1009 is emptied.
    struct Case {
        const char* why;
        const char* edit;
        const char* codeColumn;
        Value typed;
        QString message;  // empty: none
        bool aborts;
        Value codeAfter;
        std::vector<std::pair<const char*, Value>> after;  // description columns
    };
    // The cases share one row and their order counts. The emptied price table comes right after
    // 101 has filled in the description and table 8, so the check must really clear them; likewise
    // category 22 must remove the description that 21 left. Number 101 has to resolve to sequence
    // 8, company 1's, although 7 was stored first for company 2.
    const std::vector<Case> cases{
        {"active carrier", "DBEdit5", "SEQUENCIAL_TRANSPORTADORA", 1, {}, false, 1,
         {{"RAZAO_SOCIAL_TRANSPORTADORA", Value("Transportes Ativos")}}},
        {"inactive carrier keeps its code", "DBEdit5", "SEQUENCIAL_TRANSPORTADORA", 2, carrierGeneral, true, 2,
         {{"RAZAO_SOCIAL_TRANSPORTADORA", Value("Transportes Inativos")}}},
        {"inactive transfer carrier", "DBEdit16", "TRANSPORTADORA_TRANSFERENCIA", 2, carrierTransfer, true, 2,
         {{"DESC_TRANSPORTADORA_TRANSF", Value("Transportes Inativos")}}},
        {"warehouse in use", "DBEdit9", "ALMOXARIFADO_PADRAO", 1001, {}, false, 1001,
         {{"DESCRICAO_ALMOXARIFADO", Value("Almoxarifado 1001")}}},
        {"warehouse out of use is refused and cleared", "DBEdit9", "ALMOXARIFADO_PADRAO", 1009,
         s("Atenção! Almoxarifado não cadastrado ou inativo no sistema! "), true, {}, {{"DESCRICAO_ALMOXARIFADO", {}}}},
        {"price table of the company, not the other's with the same number", "DBEdit46", "NUMERO_TABELA", 101, {}, false, 101,
         {{"DESC_TABELA_PRECO", Value("Tabela da empresa 1")}, {"TABELA_PRECO_ESTOQUE", Value(8)}}},
        {"emptied price table empties the stored table", "DBEdit46", "NUMERO_TABELA", {}, {}, false, {},
         {{"DESC_TABELA_PRECO", {}}, {"TABELA_PRECO_ESTOQUE", {}}}},
        {"active transfer category", "DBEdit57", "CATEGORIA_TRANSFERENCIA", 21, {}, false, 21,
         {{"DESC_CATEGORIA_TRANSF", Value("Transferência 21")}}},
        {"inactive transfer category has no description", "DBEdit57", "CATEGORIA_TRANSFERENCIA", 22, {}, false, 22,
         {{"DESC_CATEGORIA_TRANSF", {}}}},
        {"incoming category", "DBEdit10", "CATEGORIA_ENTRADA", 31, {}, false, 31,
         {{"DESCRICAO_CATEGORIA_ENTRADA", Value("Entrada por transferência")}}},
        {"emptied incoming category", "DBEdit10", "CATEGORIA_ENTRADA", {}, {}, false, {}, {{"DESCRICAO_CATEGORIA_ENTRADA", {}}}},
    };
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda& list) {
        data::DataSet& row = *list.MainTable;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.why);
            auto* edit = find<widgets::DBEdit>(editor, c.edit);
            ASSERT_NE(edit, nullptr);
            // The code is put in the row and the edit reloaded from it, so both agree before the
            // check. The exit handler is then called directly, which lets its EAbort come back to
            // this test and be caught.
            row.fieldByName(s(c.codeColumn)).setValue(c.typed);
            edit->reload();
            if (!c.message.isEmpty())
                messages.expect(MsgType::Error, c.message);
            if (c.aborts)
                EXPECT_THROW(edit->OnExit(edit), data::EAbort);
            else
                EXPECT_NO_THROW(edit->OnExit(edit));
            // Checked in each round, so a message that did not appear is reported under its own
            // case and does not stay queued for the next.
            EXPECT_EQ(messages.pending(), 0);
            EXPECT_EQ(row.fieldByName(s(c.codeColumn)).value().toText(), c.codeAfter.toText());
            for (const auto& [column, value] : c.after)
                EXPECT_EQ(row.fieldByName(s(column)).value().toText(), value.toText()) << column;
        }
    });
}

// The lookup buttons (and F3, and the hidden second warehouse button) open the search with
// their query, the company where the query ends with it; the chosen code is checked at once.
TEST_F(PaginaParametrosGeraisTest, LookupButtonsSearchAndDescribeTheChosenCode)
{
    // The expectations for one button: the code the search returns, how the query and its
    // arguments must look, and the two columns that the chosen code has to fill.
    struct Case {
        const char* button;
        Value answer;
        bool endsWithCompany;
        int op, column;
        const char* codeColumn;
        const char* describedColumn;
        const char* description;
    };
    // SpeedButton1 and SpeedButton11 return the same carrier but must write different columns.
    // SpeedButton27 is the one case that passes 2 as op.
    const std::vector<Case> cases{
        {"SpeedButton1", 1, false, 1, 2, "SEQUENCIAL_TRANSPORTADORA", "RAZAO_SOCIAL_TRANSPORTADORA", "Transportes Ativos"},
        {"b_almoxarifado", 1001, true, 1, 2, "ALMOXARIFADO_PADRAO", "DESCRICAO_ALMOXARIFADO", "Almoxarifado 1001"},
        {"SpeedButton23", 1001, true, 1, 2, "ALMOXARIFADO_PADRAO", "DESCRICAO_ALMOXARIFADO", "Almoxarifado 1001"},
        {"SpeedButton24", 101, true, 1, 2, "NUMERO_TABELA", "DESC_TABELA_PRECO", "Tabela da empresa 1"},
        {"SpeedButton27", 21, false, 2, 2, "CATEGORIA_TRANSFERENCIA", "DESC_CATEGORIA_TRANSF", "Transferência 21"},
        {"b_CategoriaEntrada", 31, false, 1, 2, "CATEGORIA_ENTRADA", "DESCRICAO_CATEGORIA_ENTRADA", "Entrada por transferência"},
        {"SpeedButton11", 1, false, 1, 2, "TRANSPORTADORA_TRANSFERENCIA", "DESC_TRANSPORTADORA_TRANSF", "Transportes Ativos"},
    };
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda& list) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.button);
            auto* button = find<widgets::SpeedButton>(editor, c.button);
            ASSERT_NE(button, nullptr);
            // The record of earlier clicks is dropped and the answers replaced, so that the count
            // and the first entry belong to this button alone.
            searches.clear();
            answers = {c.answer};
            button->Click();
            ASSERT_EQ(searches.size(), 1u);
            const Search& search = searches.front();
            // Compares two booleans, so it fails both when a company query lacks its filter and
            // when a query that should not be limited to a company has one.
            EXPECT_EQ(search.sql.endsWith(s("codigo_empresa = 1"), Qt::CaseInsensitive), c.endsWithCompany)
                << search.sql.toStdString();
            EXPECT_EQ(search.result, 1);
            EXPECT_EQ(search.op, c.op);
            EXPECT_EQ(search.column, c.column);
            // The text runs on the suite's schema and offers the chosen code.
            EXPECT_TRUE(search.offered.contains(c.answer.toText())) << search.sql.toStdString();
            // Nothing moves the focus between the click and these checks, so the button itself has
            // to write the code and run the check that fills in the description.
            EXPECT_EQ(list.MainTable->fieldByName(s(c.codeColumn)).value().toText(), c.answer.toText());
            EXPECT_EQ(list.MainTable->fieldByName(s(c.describedColumn)).asString(), s(c.description));
        }
        // F3 in a code edit is its button; a cancelled search changes nothing.
        searches.clear();
        answers = {Value()};
        auto* edit = find<widgets::DBEdit>(editor, "DBEdit57");
        // 114 is the Windows virtual-key code of F3, not Qt::Key_F3.
        int f3 = 114;
        edit->OnKeyDown(edit, f3, Qt::NoModifier);
        EXPECT_EQ(searches.size(), 1u);
        // 21 is what the SpeedButton27 case left in the row. The null answer must neither empty
        // the code nor replace it.
        EXPECT_EQ(list.MainTable->fieldByName(s("CATEGORIA_TRANSFERENCIA")).value().toText(), s("21"));
    });
}

// Both permission lists: the search offers only employees with a database user who are not
// yet in the company's list; adding and deleting write to the database at once, whether or not
// the row is stored afterwards; "No" to the question keeps the user.
TEST_F(PaginaParametrosGeraisTest, PermissionListsStoreEachChangeAtOnce)
{
    // The names that differ between the two lists. The steps below are the same for both, so a
    // change in the behaviour of one list alone shows up here.
    struct Case {
        const char* table;
        const char* source;
        const char* add;
        const char* remove;
        const char* idColumn;
    };
    const std::vector<Case> cases{
        {"ZEBLO_VEN.PERMISSAO_REMOVER_PEDIDO_ROM", "DS_RemocaoPedido", "btnAddUsuarioRecep", "btnExcluiUsuarioRemocao",
         "ID_PERMISSAO_REMOV_PEDIDO_ROM"},
        {"ZEBLO_VEN.PERMISSAO_CANCELAR_ROMANEIO", "DS_CancelamentoRomaneio", "btnAddUsuarioCancelRomaneio",
         "btnExcluiUsuarioCancelRomaneio", "ID_PERMISSAO_CANCELAR_ROMANEIO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        const QString tabela = s(c.table);
        // ANA is listed for company 1, BRUNO only for company 2 (ids beyond the sequence's).
        session.insert(tabela, {{s(c.idColumn), 101}, {s("CODIGO_EMPRESA"), 1}, {s("USUARIO"), s("ANA")}});
        // BRUNO belongs to company 2's list, yet must still be offered to company 1: the exclusion
        // goes by company, not by the whole table. His row also shows at the end that the other
        // company was left alone.
        session.insert(tabela, {{s(c.idColumn), 102}, {s("CODIGO_EMPRESA"), 2}, {s("USUARIO"), s("BRUNO")}});
        abre(1, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda&) {
            data::DataSet& lista = PaginaParametrosGeraisTest::lista(editor, c.source);
            ASSERT_TRUE(lista.active());
            EXPECT_EQ(lista.recordCount(), 1);

            searches.clear();
            answers = {Value(s("CARLA"))};
            find<widgets::SpeedButton>(editor, c.add)->Click();
            ASSERT_EQ(searches.size(), 1u);
            // ANA is missing because she is already in this company's list, and the fourth
            // employee because the user name is null. That leaves two of the four.
            EXPECT_EQ(searches[0].offered, (QStringList{s("BRUNO"), s("CARLA")}));
            EXPECT_EQ((std::tuple{searches[0].result, searches[0].column, searches[0].op}), (std::tuple{1, 1, 1}));
            // Read from the table while the editor is still open and its row not stored, which is
            // what shows that the addition was written at once.
            EXPECT_EQ(usuarios(tabela, 1), (QStringList{s("ANA"), s("CARLA")}));
            EXPECT_EQ(lista.recordCount(), 2);
            // Nothing may remain cached in the list, or a later update would send the same
            // addition again.
            EXPECT_EQ(lista.updatesPending(), false);
            // Both rounds expect id 1 although they share one session, so each table has to draw
            // from its own sequence. The seeded 101 and 102 keep clear of those numbers.
            EXPECT_EQ(session.value(s("SELECT %1 FROM %2 WHERE USUARIO = 'CARLA'").arg(s(c.idColumn), tabela)).toInt(), 1)
                << "id from the sequence";

            // A search given up adds nothing.
            answers = {Value()};
            find<widgets::SpeedButton>(editor, c.add)->Click();
            EXPECT_EQ(usuarios(tabela, 1), (QStringList{s("ANA"), s("CARLA")}));

            // Deleting acts on the list's current record, and the addition may have left the list
            // on another one.
            ASSERT_TRUE(lista.locate(s("USUARIO"), {Value(s("ANA"))}));
            messages.expect(MsgType::Warning, s("Deseja excluir registro?"), widgets::mrNo);
            // "No" ends the click with EAbort, and the table must be unchanged afterwards.
            EXPECT_THROW(find<widgets::SpeedButton>(editor, c.remove)->Click(), data::EAbort);
            EXPECT_EQ(usuarios(tabela, 1), (QStringList{s("ANA"), s("CARLA")}));

            // Placed on ANA again so that the deletion does not depend on where the refused
            // question left the list.
            ASSERT_TRUE(lista.locate(s("USUARIO"), {Value(s("ANA"))}));
            messages.expect(MsgType::Warning, s("Deseja excluir registro?"), widgets::mrYes);
            find<widgets::SpeedButton>(editor, c.remove)->Click();
            EXPECT_EQ(usuarios(tabela, 1), QStringList{s("CARLA")});
            EXPECT_EQ(lista.recordCount(), 1);
            EXPECT_EQ(messages.pending(), 0);
            // Leaves without storing the row: the list's changes stay.
        });
        // By now abre() has cancelled the parameters row and left the editor. CARLA is still there
        // and ANA still gone, so the cancel did not undo the list's changes.
        EXPECT_EQ(usuarios(tabela, 1), QStringList{s("CARLA")});
        EXPECT_EQ(usuarios(tabela, 2), QStringList{s("BRUNO")});
    }
}

// An addition or a deletion of a permission that the database refuses is taken back: the list
// shows what is stored and keeps nothing to be sent again.
TEST_F(PaginaParametrosGeraisTest, RefusedPermissionWritesAreTakenBack)
{
    const QString tabela = s("ZEBLO_VEN.PERMISSAO_REMOVER_PEDIDO_ROM");
    session.insert(tabela, {{s("ID_PERMISSAO_REMOV_PEDIDO_ROM"), 101}, {s("CODIGO_EMPRESA"), 1}, {s("USUARIO"), s("ANA")}});
    // A copy of the present hook, to be called for the statements that go through and put back at
    // the end. It may be empty, hence the test before it is called.
    const auto traduz = session.db().translate;
    // Installed after ANA's row was inserted, which would otherwise be refused too. Only texts
    // that begin with an INSERT or DELETE on this table raise the error; SELECTs still pass, so
    // the list can be read again after the failure. The match ignores case but needs the single
    // spaces as written here.
    session.db().translate = [traduz, tabela](const QString& sql) {
        if (sql.startsWith(s("INSERT INTO ") + tabela, Qt::CaseInsensitive)
            || sql.startsWith(s("DELETE FROM ") + tabela, Qt::CaseInsensitive))
            throw data::DatabaseError(s("ORA-00054: recurso ocupado e obtido com NOWAIT especificado"), 54);
        return traduz ? traduz(sql) : sql;
    };
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda&) {
        data::DataSet& lista = PaginaParametrosGeraisTest::lista(editor, "DS_RemocaoPedido");
        answers = {Value(s("CARLA"))};
        // The database error must reach the caller and not be swallowed. The list then has to be
        // back at one record, without CARLA and with nothing pending.
        EXPECT_THROW(find<widgets::SpeedButton>(editor, "btnAddUsuarioRecep")->Click(), data::DatabaseError);
        EXPECT_FALSE(lista.updatesPending());
        EXPECT_EQ(lista.recordCount(), 1);
        messages.expect(MsgType::Warning, s("Deseja excluir registro?"), widgets::mrYes);
        // The question is answered with "Yes", so it is the database and not the user that stops
        // this deletion. ANA has to reappear in the list.
        EXPECT_THROW(find<widgets::SpeedButton>(editor, "btnExcluiUsuarioRemocao")->Click(), data::DatabaseError);
        EXPECT_FALSE(lista.updatesPending());
        // An ASSERT because the next line reads the current record, which an empty list would not
        // have.
        ASSERT_EQ(lista.recordCount(), 1);
        EXPECT_EQ(lista.fieldByName(s("USUARIO")).asString(), s("ANA"));
    });
    session.db().translate = traduz;
    // Confirms in the table what the list showed: CARLA was not added and ANA was not removed.
    EXPECT_EQ(usuarios(tabela, 1), QStringList{s("ANA")});
}

// An empty list asks nothing on delete; a company without a stored parameters row lists no
// permissions, even those already in the table for it.
TEST_F(PaginaParametrosGeraisTest, ANewCompanyListsNoPermissionsUntilItsRowIsStored)
{
    // Permission rows for company 3, which has no parameters row. They must stay out of both lists
    // while the new row is not stored.
    session.insert(kRemocao, {{s("ID_PERMISSAO_REMOV_PEDIDO_ROM"), 1}, {s("CODIGO_EMPRESA"), 3}, {s("USUARIO"), s("ANA")}});
    session.insert(kCancelamento, {{s("ID_PERMISSAO_CANCELAR_ROMANEIO"), 1}, {s("CODIGO_EMPRESA"), 3}, {s("USUARIO"), s("ANA")}});
    // A new row takes its company from here, as the first check in the script confirms, so this
    // has to come before abre().
    session.library().SetEmpresa(3);
    abre(0, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda& list) {
        EXPECT_EQ(list.MainTable->fieldByName(s("CODIGO_EMPRESA")).value().toInt(), 3);
        for (const char* source : {"DS_RemocaoPedido", "DS_CancelamentoRomaneio"}) {
            data::DataSet& lista = PaginaParametrosGeraisTest::lista(editor, source);
            // The list has to be open and empty. A closed one would also show no permissions, but
            // for another reason.
            EXPECT_TRUE(lista.active()) << source;
            EXPECT_EQ(lista.recordCount(), 0) << source;
        }
        find<widgets::SpeedButton>(editor, "btnExcluiUsuarioRemocao")->Click();  // nothing to ask
        // The script leaves by B_Sair itself, with the new row still in edit state, so the
        // question about unsaved data appears and needs a reply. "No" discards the row.
        messages.expect(MsgType::Confirmation, s("Dados alterados. Deseja gravar o registro?"), widgets::mrNo);
        editor.B_Sair->Click();
    });
    // ANA's row is still in the table, so the empty list came from what was selected and not from
    // a deletion.
    EXPECT_EQ(usuarios(kRemocao, 3), QStringList{s("ANA")});
}

// The days edit takes input only while "Limitar Data do Romaneio até" is checked, also as rows
// are loaded; its value is kept when the box is unchecked.
TEST_F(PaginaParametrosGeraisTest, DaysEditFollowsTheLimitBoxAndKeepsItsValue)
{
    // Returns whether the edit takes input and, on each call, also checks that its background says
    // the same: the window colour when enabled, another when not.
    const auto estado = [](TF_ParametrosVendaDetalhe& editor) {
        auto* dias = find<widgets::DBEdit>(editor, "dbeDiasDataRomaneio");
        const bool corJanela = widgets::controlColor(dias) == widgets::ControlColor::Window;
        EXPECT_EQ(dias->isEnabled(), corJanela) << "colour follows the state";
        return dias->isEnabled();
    };
    // Company 2 is seeded with the limit off and 9 days. Checking the box must open the edit
    // without touching the 9.
    abre(2, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda& list) {
        EXPECT_FALSE(estado(editor)) << "loaded unchecked";
        find<QCheckBox>(editor, "DBCHK_LimitarDias")->click();
        EXPECT_TRUE(estado(editor));
        EXPECT_EQ(list.MainTable->fieldByName(s("DIAS_DATA_ROMANEIO")).asInteger(), 9);
        editor.B_Grava->Click();
    });
    EXPECT_EQ(gravado("LIMITA_DATA_ROMANEIO", 2).toInt(), 1);
    // The opposite start: company 1 has the limit on and 5 days, so the edit is open on loading
    // and closes on the click, with its text still "5".
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda& list) {
        EXPECT_TRUE(estado(editor)) << "loaded checked";
        find<QCheckBox>(editor, "DBCHK_LimitarDias")->click();
        EXPECT_FALSE(estado(editor));
        EXPECT_EQ(find<widgets::DBEdit>(editor, "dbeDiasDataRomaneio")->text(), s("5"));
        // A value written by code is followed as well.
        list.MainTable->fieldByName(s("LIMITA_DATA_ROMANEIO")).setValue(Value(1));
        EXPECT_TRUE(estado(editor));
        // Leaves the limit off for the save, so that the last two checks find 0 in the limit and
        // still 5 in the days.
        list.MainTable->fieldByName(s("LIMITA_DATA_ROMANEIO")).setValue(Value(0));
        editor.B_Grava->Click();
    });
    EXPECT_EQ(gravado("LIMITA_DATA_ROMANEIO", 1).toInt(), 0);
    EXPECT_EQ(gravado("DIAS_DATA_ROMANEIO", 1).toInt(), 5);
}

// The exchange limit is a NUMBER(5,2): what does not fit is refused as the user leaves it,
// in the words of its label.
TEST_F(PaginaParametrosGeraisTest, TheExchangeLimitRefusesWhatTheColumnCannotHoldByItsCaption)
{
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda& list) {
        auto* limite = find<widgets::DBEdit>(editor, "dbePercentualLimiteTroca");
        auto* outro = find<widgets::DBEdit>(editor, "DBEdit5");
        // The value before anything is typed. Refused text must not reach the row, so it is
        // compared with this after each attempt.
        const Value antes = list.MainTable->fieldByName(s("PERCENTUAL_LIMITE_TROCA")).value();
        // NUMBER(5,2) holds five digits, two of them after the comma, so 999,99 is the largest
        // value and 1000 is one digit too long. The second case is not a number at all and gets a
        // different message.
        const std::pair<const char*, const char*> casos[] = {
            {"1000", "Limite Troca: no máximo 999,99"},
            {"abc", "'abc' não é um valor numérico válido para o campo 'Limite Troca'"},
        };
        for (const auto& [digitado, mensagem] : casos) {
            messages.expect(MsgType::Error, s(mensagem));
            limite->setFocus();
            limite->selectAll();
            QTest::keyClicks(limite, s(digitado));
            // Moving the focus away is what starts the check. Events are processed before looking
            // at the focus, so a return to the refused edit that is still queued has time to
            // happen.
            outro->setFocus();
            QApplication::processEvents();
            EXPECT_TRUE(limite->hasFocus()) << digitado;
            EXPECT_EQ(list.MainTable->fieldByName(s("PERCENTUAL_LIMITE_TROCA")).value(), antes) << digitado;
        }
        // The focus is still in the edit after the last refusal, with the refused text in it, so
        // it is selected to be typed over. The limit value itself must be accepted.
        limite->selectAll();
        QTest::keyClicks(limite, s("999,99"));
        outro->setFocus();
        EXPECT_DOUBLE_EQ(list.MainTable->fieldByName(s("PERCENTUAL_LIMITE_TROCA")).asFloat(), 999.99);
    });
}

// On show: an existing company starts in "Limite Troca", the lists are reopened, and each
// permission group takes half the bottom page control's height.
TEST_F(PaginaParametrosGeraisTest, ShowFocusesTheExchangeLimitAndSplitsThePermissionsPage)
{
    session.insert(kRemocao, {{s("ID_PERMISSAO_REMOV_PEDIDO_ROM"), 1}, {s("CODIGO_EMPRESA"), 1}, {s("USUARIO"), s("ANA")}});
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda&) {
        QWidget* limite = find(editor, "dbePercentualLimiteTroca");
        // Checks both the editor's record of its first field and the control that really holds the
        // focus.
        EXPECT_EQ(editor.FirstTabField, limite);
        EXPECT_TRUE(limite->hasFocus());
        EXPECT_EQ(editor.pageControl(s("PGC_Bottom"))->activePage()->caption(), s("Transferência"));

        // Stored behind the editor's back: the next show lists it.
        session.insert(kRemocao, {{s("ID_PERMISSAO_REMOV_PEDIDO_ROM"), 2}, {s("CODIGO_EMPRESA"), 1}, {s("USUARIO"), s("BRUNO")}});
        // Calling the show handler directly stands for showing the form again. A list that was not
        // reopened would still count one record, since BRUNO was inserted through the session and
        // not through the list.
        editor.FormShow(&editor);
        EXPECT_EQ(lista(editor, "DS_RemocaoPedido").recordCount(), 2);

        widgets::PageControl* bottom = editor.pageControl(s("PGC_Bottom"));
        widgets::TabSheet* permissoes = editor.page(s("tsPermissoesGerais"));
        // The page is brought to the front and events are processed before measuring, so that the
        // heights come from a finished layout.
        bottom->setActivePage(permissoes);
        QApplication::processEvents();
        // qRound takes a half upwards here: a height of 301 gives 150.5 and so 151.
        const int metade = qRound(bottom->height() / 2.0);
        // Guards the comparisons below, which would say little about a control that had collapsed
        // to almost nothing.
        ASSERT_GT(bottom->height(), 100);
        auto* remocao = find<QGroupBox>(editor, "GBX_RemocaoPedidos");
        auto* cancelamento = find<QGroupBox>(editor, "GBX_CancelRomaneio");
        EXPECT_EQ(remocao->height(), metade);
        // The lower group gets only what the page has left, since the tabs also take part of the
        // control's height. It may thus be smaller than half, but must stay above a quarter: with
        // half at 151, more than 75 and at most 151.
        EXPECT_LE(cancelamento->height(), metade);
        EXPECT_GT(cancelamento->height(), metade / 2);
        EXPECT_LE(cancelamento->geometry().bottom(), permissoes->height()) << "the lower group is not cut off";
    });
}

// The hidden slots: their buttons do nothing while the block is disabled (always, on screen);
// their checks show the warehouse and its company's database link, or refuse the code.
TEST_F(PaginaParametrosGeraisTest, HiddenWarehouseSlotsCheckTheirCodes)
{
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda& list) {
        QWidget* bloco = find(editor, "pnlAlmoxarifadoProduto");
        EXPECT_TRUE(bloco->isHidden());
        EXPECT_FALSE(bloco->isEnabled());
        find<widgets::SpeedButton>(editor, "btnAlmoxarifadoProduto01")->Click();
        // The click on a button inside the disabled block must end without opening a search.
        EXPECT_TRUE(searches.empty());

        bloco->setEnabled(true);  // as if it were in use
        // An empty typed text chooses the button's path, so a field left blank cannot be written
        // as an empty string here; the case for it uses two spaces instead.
        struct Case {
            int slot;
            QString typed;  // empty: picked through the button
            Value picked;
            const char* message;
            const char* name;
            const char* link;
        };
        // The cases cover a warehouse with a link, one whose unit has none, one out of use, one
        // that does not exist and a blank field. Slot 10 is expected to use a shorter text than
        // slot 3, and its number also tries the two-digit names. The blank field clears both
        // labels without a message.
        const std::vector<Case> cases{
            {1, {}, 1001, nullptr, "Almoxarifado 1001", "DBL_MATRIZ"},
            {2, s("2001"), {}, nullptr, "Almoxarifado 2001", "DBLink não cadastrado!"},
            {3, s("1009"), {}, "ATENÇÃO! Almoxarifado não localizado ou inativo. Por favor verifique.", "", ""},
            {10, s("777"), {}, "ATENÇÃO! Almoxarifado não localizado. Por favor verifique.", "", ""},
            {4, s("  "), {}, nullptr, "", ""},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.slot);
            // Control names carry two digits, so slot 1 becomes "01" and slot 10 stays "10". The
            // column name built further down uses the plain number: ALMOXARIFADO_PRODUTO_1.
            const QString nn = QStringLiteral("%1").arg(c.slot, 2, 10, QLatin1Char('0'));
            auto* codigo = editor.controleChamado<widgets::Edit>(s("edtAlmoxarifadoProduto") + nn);
            auto* nome = editor.controleChamado<QLabel>(s("txtAlmoxarifadoProduto") + nn);
            auto* link = editor.controleChamado<QLabel>(s("txtDBLink") + nn);
            ASSERT_TRUE(codigo && nome && link);
            // Both labels get a marker text first. If the check did not write or clear them, the
            // marker would still be there and the comparison at the end would fail.
            nome->setText(s("anterior"));
            link->setText(s("anterior"));
            if (c.message)
                messages.expect(MsgType::Error, s(c.message));
            if (c.typed.isEmpty()) {
                answers = {c.picked};
                // The picked code has to reach both the row and the edit, and the labels have to
                // be filled by the same click.
                editor.controleChamado<widgets::SpeedButton>(s("btnAlmoxarifadoProduto") + nn)->Click();
                EXPECT_EQ(list.MainTable->fieldByName(s("ALMOXARIFADO_PRODUTO_%1").arg(c.slot)).value().toText(),
                          c.picked.toText());
                EXPECT_EQ(codigo->text(), c.picked.toText());
            } else {
                codigo->setText(c.typed);
                // Setting the text from code does not leave the control, so its exit handler is
                // called by hand to run the check.
                codigo->OnExit(codigo);
            }
            EXPECT_EQ(messages.pending(), 0);
            if (c.message) {
                // A refused code is removed from the edit, so a wrong number does not stay on
                // screen beside empty labels.
                EXPECT_TRUE(codigo->text().isEmpty());
            }
            EXPECT_EQ(nome->text(), s(c.name));
            EXPECT_EQ(link->text(), s(c.link));
        }
    });
}

// The inner parts of a page control, grid or list, which lay themselves out.
bool parteDeOutroControle(QWidget* w, QWidget* pagina)
{
    // The classes are tested by their Qt names, which also match classes derived from them. A tab
    // bar or a page stack counts as an inner part itself.
    if (w->inherits("QTabBar") || w->inherits("QStackedWidget"))
        return true;
    // Climbs through the parents and stops before the page. What lies inside a scroll area or a
    // tab bar is skipped, but the scroll area itself is still checked. A page stack among the
    // parents does not count, so controls on the pages of the bottom page control are checked as
    // well.
    for (QWidget* p = w->parentWidget(); p && p != pagina; p = p->parentWidget())
        if (p->inherits("QAbstractScrollArea") || p->inherits("QTabBar"))
            return true;
    return false;
}

// Both tabs fit the editor's window: every caption shows in full, nothing overlaps. With
// ZEBLO_SHOTS_DIR set, each page is also saved as a picture there.
TEST_F(PaginaParametrosGeraisTest, PagesFitTheWindowWithCaptionsInFull)
{
    const QString pasta = qEnvironmentVariable("ZEBLO_SHOTS_DIR");
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda&) {
        // The bottom page control shows one page at a time, so the first tab is visited once for
        // each of its three pages. The second tab has no such control, hence the nullptr.
        const std::vector<std::pair<const char*, const char*>> vistas{
            {"tsParametrosGerais", "tsTransferencia"},
            {"tsParametrosGerais", "tsPreCadastroCliente"},
            {"tsParametrosGerais", "tsPermissoesGerais"},
            {"tsEstoque", nullptr},
        };
        for (const auto& [aba, inferior] : vistas) {
            SCOPED_TRACE(inferior ? inferior : aba);
            widgets::TabSheet* pagina = editor.page(s(aba));
            editor.PageControl1->setActivePage(pagina);
            if (inferior)
                editor.pageControl(s("PGC_Bottom"))->setActivePage(editor.page(s(inferior)));
            // Lets the page change and its layout finish before the picture is taken and the
            // positions are read.
            QApplication::processEvents();
            // Pictures are only an aid for the eye: without the variable nothing is written, and
            // the result of saving does not affect the test. The file is named after the bottom
            // page if there is one, otherwise after the tab.
            if (!pasta.isEmpty()) {
                QDir().mkpath(pasta);
                editor.grab().save(pasta + u'/' + s(inferior ? inferior : aba) + s(".png"));
            }
            const QRect area = pagina->rect();
            // Searches at every depth. Skipping what is not visible leaves out the pages at the
            // back and the hidden warehouse block, whose positions do not matter on screen.
            for (QWidget* w : pagina->findChildren<QWidget*>()) {
                if (!w->isVisible() || parteDeOutroControle(w, pagina))
                    continue;
                // A control's own geometry is relative to its parent, for example a group box, so
                // its corner is first converted to the page's coordinates. Otherwise a control
                // deep inside could seem to fit while it runs over the edge.
                const QRect r(w->mapTo(pagina, QPoint(0, 0)), w->size());
                EXPECT_TRUE(area.contains(r)) << w->objectName().toStdString() << " outside its page";
                if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w)) {
                    // The size hint is the width the control asks for to show its whole caption,
                    // so anything narrower counts as cut.
                    EXPECT_GE(w->width(), w->sizeHint().width()) << w->objectName().toStdString() << " cut";
                }
                // Only children of the same parent are compared, since their geometries share one
                // coordinate system. Comparing a control with its own container would always
                // report an overlap.
                for (QWidget* irmao : w->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                    if (irmao != w && irmao->isVisible()) {
                        EXPECT_FALSE(w->geometry().intersects(irmao->geometry()))
                            << w->objectName().toStdString() << " overlaps " << irmao->objectName().toStdString() << " "
                            << QDebug::toString(w->geometry()).toStdString() << " "
                            << QDebug::toString(irmao->geometry()).toStdString();
                    }
                }
            }
        }
    });
}

} // namespace
