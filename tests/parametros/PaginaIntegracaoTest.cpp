// The editor's "Integração" tab: the routing and monitoring layouts, the folder choosers, the
// masked passwords, the Safe Trace customers (written at once), the Multi CT-e switch and
// lookups, and the chain of the customer pre-registration defaults.
#include "TestSession.h"

#include "data/Errors.h"
#include "data/Field.h"
#include "framework/RecordChanges.h"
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
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include "widgets/FileChooser.h"
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

using data::Value;
using parametros::editor::CodeLookup;
using parametros_test::s;
using parametros_test::TestSession;
using widgets::MsgType;
using widgets::testing::ScriptedMessages;
using widgets::testing::ScriptedModalRunner;

namespace {

// Runs the "Integração" tab against a database session seeded with two companies and the lookup
// rows that the tests refer to by code. The constructor seeds the rows and swaps the two search
// hooks of CodeLookup for recorders; the destructor puts them back. A test calls abre, which opens
// the editor through the list form and hands the script the editor and its row. Inside the script,
// digitaESai drives an edit's exit, while messages, windows and answers hold what must be queued
// before the action that uses it. Stored results are read from the database through gravado and
// ativoSafeTrace, apart from the row in edit.
class PaginaIntegracaoTest : public ::testing::Test {
protected:
    PaginaIntegracaoTest()
    {
        widgets::testing::reportFailuresToGTest();
        // Companies 1 and 2 get a parameters row below, so a test can open one after the other and
        // check that nothing carries over. Account 503 names company 3, which is not added here.
        for (int codigo : {1, 2})
            session.addCompany(codigo, s("Empresa %1").arg(codigo));
        session.addParametros(1, armazenavel({}));
        session.addParametros(2, armazenavel({}));
        // Captures by reference, which is fine because the lambda is used only while the
        // constructor runs.
        const auto add = [&](const char* table, parametros_test::Columns columns) { session.insert(s(table), columns); };

        add("ZEBLO_MAT.INTEGRACAO_API", {{s("ID_INTEGRACAO_API"), 1}, {s("NOME"), s("API Ravex")}});
        add("ZEBLO_MAT.INTEGRACAO_API", {{s("ID_INTEGRACAO_API"), 2}, {s("NOME"), s("API Trafegus")}});
        // The key (1) and the code (10) differ on purpose, so a test can tell whether a lookup
        // stored ID_TIPO_DESPESA_PEDAGIO from the key or from the typed code. TIPO_DESPESA is C
        // here and D for code 20, and the toll field accepts just the first.
        add("ZEBLO_FRO.TIPO_DESPESA", {{s("SEQUENCIAL_TIPO_DESPESA"), 1}, {s("CODIGO_DESPESA"), 10},
                                       {s("DESCRICAO"), s("Pedágio")}, {s("TIPO_DESPESA"), s("C")}});
        add("ZEBLO_FRO.TIPO_DESPESA", {{s("SEQUENCIAL_TIPO_DESPESA"), 2}, {s("CODIGO_DESPESA"), 20},
                                       {s("DESCRICAO"), s("Multa")}, {s("TIPO_DESPESA"), s("D")}});
        for (int processo : {5, 7})
            add("ZEBLO.PROCESSO_NOTIFICACAO", {{s("ID_PROCESSO_NOTIFICACAO"), processo}, {s("DESCRICAO"), s("Processo")}});
        // Text 70 belongs to process 7 and text 50 to process 5. Text 50 therefore exists but must
        // be refused by the Safe Trace field, which separates a wrong process from an unknown id.
        add("ZEBLO.AUTO_TEXTO", {{s("ID_AUTO_TEXTO"), 70}, {s("NOME"), s("Falha Safe Trace")}, {s("ID_PROCESSO_NOTIFICACAO"), 7}});
        add("ZEBLO.AUTO_TEXTO", {{s("ID_AUTO_TEXTO"), 50}, {s("NOME"), s("Logística")}, {s("ID_PROCESSO_NOTIFICACAO"), 5}});
        // Neither customer has ATIVO_SAFE_TRACE set, so the first inclusion search has to treat a
        // null flag as not taking part. "Alfa" sorts before "Beta", which fixes the order of the
        // grid whatever the order of inclusion.
        add("ZEBLO_FIN.CLIENTE", {{s("CODIGO_CLIENTE"), 1}, {s("RAZAO_SOCIAL"), s("Alfa Carnes")}, {s("CGC"), s("11")}});
        add("ZEBLO_FIN.CLIENTE", {{s("CODIGO_CLIENTE"), 2}, {s("RAZAO_SOCIAL"), s("Beta Frios")}, {s("CGC"), s("22")}});

        // Multi CT-e: categories, company 1's accounts (500 with cost centres, 501 with a child
        // 502), company 3's account 503, cost objects 1 (linked to 500) and 2.
        add("ZEBLO_MAT.CATEGORIA_NOTA_ENTRADA", {{s("SEQUENCIAL_CATEGORIA_ENTRADA"), 5}, {s("DESCRICAO"), s("CT-e")}});
        add("ZEBLO_MAT.CATEGORIA_NOTA_ENTRADA",
            {{s("SEQUENCIAL_CATEGORIA_ENTRADA"), 6}, {s("DESCRICAO"), s("CT-e complementar")}, {s("ATIVA"), 0}});
        // codigo is the table key and numero the account number that a user types. The parameters
        // row holds the number (500), while the parent link and the cost object link use the key
        // (100), so the two must not be mixed up.
        const auto conta = [&](int codigo, int empresa, int numero, const char* nome, int centro, Value pai) {
            add("ZEBLO_FIS.CONTA_CONTABIL", {{s("CODIGO_CONTA_CONTABIL"), codigo}, {s("CODIGO_EMPRESA"), empresa},
                                             {s("CONTA"), numero}, {s("DESCRICAO"), s(nome)},
                                             {s("POSSUI_CENTRO_CUSTO"), centro}, {s("CODIGO_CONTA_CONTABIL_PAI"), pai}});
        };
        conta(100, 1, 500, "Fretes", 1, Value());
        conta(101, 1, 501, "Sintética", 0, Value());
        // Account 501 becomes a parent through the next row, whose parent key is 101. That child
        // is what makes 501 unusable; its own columns do not mark it.
        conta(102, 1, 502, "Analítica", 0, Value(101));
        conta(103, 3, 503, "De outra empresa", 0, Value());
        add("ZEBLO_GER.OBJETO_CUSTO", {{s("CODIGO_OBJETO_CUSTO"), 1}, {s("DESCRICAO"), s("Logística")}});
        add("ZEBLO_GER.OBJETO_CUSTO", {{s("CODIGO_OBJETO_CUSTO"), 2}, {s("DESCRICAO"), s("Comercial")}});
        // Links by key: 100 is the account numbered 500. Cost object 2 gets no link, so it is
        // refused for 500 but accepted for 502, which has no cost centres.
        add("ZEBLO_FIS.CONTA_CONTABIL_OBJETO_CUSTO", {{s("CODIGO_CONTA_CONTABIL"), 100}, {s("CODIGO_OBJETO_CUSTO"), 1}});

        // Pre-registration: agent 1 sells in regions 11 and 12, VENDAS may see 11.
        add("ZEBLO_FIN.REPRESENTANTE", {{s("CODIGO_REPRESENTANTE"), 1}, {s("RAZAO_SOCIAL"), s("Agente Um Ltda")},
                                        {s("NOME_FANTASIA"), s("Agente Um")}});
        for (const auto& [regiao, nome] : {std::pair{11, "Norte"}, std::pair{12, "Sul"}}) {
            add("ZEBLO_FIN.REGIAO_VENDA", {{s("SEQUENCIAL_REGIAO_VENDA"), regiao}, {s("CODIGO_EMPRESA"), 1}, {s("NOME"), s(nome)}});
            add("ZEBLO_FIN.REGIAO_REPRESENTANTE", {{s("SEQUENCIAL_REGIAO_VENDA"), regiao}, {s("CODIGO_REPRESENTANTE"), 1}});
        }
        // Region 12 is left out for this user although agent 1 sells there. A region search for
        // agent 1 thus gives 11 alone under the user's permissions, and 11 and 12 once the
        // employee record allows every region.
        add("ZEBLO_FIN.REGIAO_USUARIO", {{s("SEQUENCIAL_REGIAO_VENDA"), 11}, {s("USUARIO"), s("VENDAS")}});
        add("ZEBLO_RH.FUNCIONARIO", {{s("CODIGO_FUNCIONARIO"), 1}, {s("NOME"), s("Vendedor")}, {s("USERNAME"), s("VENDAS")}});
        add("ZEBLO_FIN.TIPO_CADASTRO", {{s("ID_TIPO_CADASTRO"), 1}, {s("CODIGO"), s("A")}, {s("DESCRICAO"), s("Atacado")}});
        add("ZEBLO_FIN.TIPO_CADASTRO_USUARIO", {{s("ID_TIPO_CADASTRO"), 1}, {s("USUARIO"), s("VENDAS")}});
        for (const auto& [canal, nome] : {std::pair{1, "Food service"}, std::pair{2, "Varejo"}})
            add("ZEBLO_VEN.CANAL_VENDAS", {{s("ID_CANAL_VENDAS"), canal}, {s("DESCRICAO"), s(nome)}});
        // The two customer types cover both sources of a channel. Type 1 carries its own channel 1
        // and has no row per service type; type 2 has no channel of its own but gets channel 2
        // when combined with service type 30.
        add("ZEBLO_FIN.TIPO_CLIENTE", {{s("SEQUENCIAL_TIPO_CLIENTE"), 1}, {s("CODIGO_TIPO_CLIENTE"), 1},
                                       {s("DESCRICAO"), s("Restaurante")}, {s("DETALHES"), s("Mesa")}, {s("ID_CANAL_VENDAS"), 1}});
        add("ZEBLO_FIN.TIPO_CLIENTE", {{s("SEQUENCIAL_TIPO_CLIENTE"), 2}, {s("CODIGO_TIPO_CLIENTE"), 2},
                                       {s("DESCRICAO"), s("Mercado")}});
        add("ZEBLO_FIN.TIPO_CLIENTE_CANAL", {{s("ID_TIPO_CLIENTE_CANAL"), 1}, {s("SEQUENCIAL_TIPO_CLIENTE"), 2},
                                             {s("ID_TIPO_ATENDIMENTO"), 30}, {s("ID_CANAL_VENDAS"), 2}});
        add("ZEBLO_VEN.TIPO_ATENDIMENTO", {{s("ID_TIPO_ATENDIMENTO"), 30}, {s("DESCRICAO"), s("Balcão")}});
        // Service type 31 exists without any item row, so looking it up finds a description and
        // still ends in a refusal.
        add("ZEBLO_VEN.TIPO_ATENDIMENTO", {{s("ID_TIPO_ATENDIMENTO"), 31}, {s("DESCRICAO"), s("Sem itens")}});
        // The one item of service type 30 names floor area 40 and level 60 but no employee range,
        // so the chain must fill the first two and leave the third null.
        add("ZEBLO_VEN.TIPO_ATENDIMENTO_ITEM", {{s("ID_TIPO_ATENDIMENTO_ITEM"), 1}, {s("ID_TIPO_ATENDIMENTO"), 30},
                                                {s("ID_CLIENTE_METRAGEM"), 40}, {s("ID_CLIENTE_NIVEIS"), 60},
                                                {s("BANDEJADO"), 1}});
        add("ZEBLO_FIN.CLIENTE_METRAGEM", {{s("ID_CLIENTE_METRAGEM"), 40}, {s("DESCRICAO"), s("Até 50 m²")}});
        // Floor area 41 is in its own table but in no item, which lets a test tell "not of this
        // service type" from "does not exist".
        add("ZEBLO_FIN.CLIENTE_METRAGEM", {{s("ID_CLIENTE_METRAGEM"), 41}, {s("DESCRICAO"), s("Grande")}});
        add("ZEBLO_FIN.CLIENTE_FUNCIONARIOS", {{s("ID_CLIENTE_FUNCIONARIOS"), 50}, {s("DESCRICAO"), s("Até 5")}});
        add("ZEBLO_FIN.CLIENTE_NIVEIS", {{s("ID_CLIENTE_NIVEIS"), 60}, {s("DESCRICAO"), s("Nível A")}});

        // The hooks are shared beyond this fixture, so the current functions are kept here and
        // restored by the destructor. The replacements capture this and must not outlive it.
        anterior = CodeLookup::search();
        anteriorComParametros = CodeLookup::boundSearch();
        CodeLookup::search() = [this](const QString& sql, int result, int column, int op) {
            // The call is recorded first and its offer filled in afterwards, since oferecidos
            // needs the stored SQL and result column. It does not touch the vector, so the
            // reference to the last element stays valid.
            searches.push_back({sql, {}, result, column, op, {}});
            searches.back().offered = oferecidos(searches.back());
            // Each search takes one answer from the front of the queue. With an empty queue it
            // returns a null Value, which suits tests that only look at what was offered.
            return answers.empty() ? Value() : answers.takeFirst();
        };
        // The same recorder for searches with parameters. Keeping params apart from the SQL lets
        // tests check that a value was bound and not written into the statement.
        CodeLookup::boundSearch() = [this](const QString& sql, const CodeLookup::Parametros& params, int result, int column,
                                           int op) {
            searches.push_back({sql, params, result, column, op, {}});
            searches.back().offered = oferecidos(searches.back());
            return answers.empty() ? Value() : answers.takeFirst();
        };
    }
    ~PaginaIntegracaoTest() override
    {
        // Without this, a later test could call a lambda whose fixture has already been destroyed.
        CodeLookup::search() = anterior;
        CodeLookup::boundSearch() = anteriorComParametros;
    }

    // A row that the save's checks of the other pages let through.
    static parametros_test::Columns armazenavel(parametros_test::Columns columns)
    {
        // The columns come in by value, so the caller's list is not changed. They are appended
        // without looking for duplicates, so a caller should not pass these two itself.
        columns.emplace_back(s("IMPRIME_ETQ_CLIENTE_EXPEDICAO"), Value(s("N")));
        columns.emplace_back(s("TABELA_PRECO_DESCENTRALIZADA"), Value(1));
        return columns;
    }

    // One recorded call of either hook. The params stay empty for a search that came through the
    // hook without parameters.
    struct Search {
        QString sql;
        CodeLookup::Parametros params;
        // result counts columns from 1, as the hooks receive it; oferecidos subtracts 1 to index
        // the query's fields.
        int result, column, op;
        // Taken at the moment of the call, so writes made after the search returns do not alter
        // it.
        QStringList offered;  // what it lists when it opens
    };

    // Opens the editor on a company (a new one when `codigo` is 0) and runs the script while it is shown; whatever the script
    // leaves in edit is cancelled.
    void abre(int codigo, const std::function<void(TF_ParametrosVendaDetalhe&, data::DataSet&)>& script)
    {
        // The editor is reached through the list form as a user would reach it, and it works on
        // the list's MainTable. This is why the script receives that data set as the row.
        TF_ParametrosVenda list;
        list.show();
        // Must be planned before the button is clicked, because the click runs the modal window
        // and returns only after it closes. The script therefore runs inside the Click calls
        // further down.
        windows.plan([&](QDialog&) {
            // The editor is taken from the module's own pointer and not from the dialog passed in,
            // so the cast also proves that the expected form is the one open.
            auto* editor = qobject_cast<TF_ParametrosVendaDetalhe*>(parametros::F_ParametrosVendaDetalhe.data());
            ASSERT_NE(editor, nullptr);
            script(*editor, *list.MainTable);
            // A script may already have saved or closed the editor; cleanup then has nothing to
            // do. A script that cancels the row itself must also click B_Sair itself, since this
            // condition no longer holds.
            if (editor->isVisible() && list.MainTable->editing()) {
                // The row is cancelled before leaving, so B_Sair finds no pending edit.
                list.MainTable->cancel();
                editor->B_Sair->Click();
            }
        });
        if (codigo == 0) {
            list.btnNovo->Click();
        } else {
            // btnAltera edits the current record, so the list has to stand on the company first.
            // If the company is not found, the assertion leaves abre before any window opens.
            ASSERT_TRUE(list.MainTable->locate(s("CODIGO_EMPRESA"), {Value(codigo)}));
            list.btnAltera->Click();
        }
        // Guards against a silent pass: if the editor had not opened, the script with all its
        // checks would not have run. It also catches a window that the script planned but that did
        // not appear.
        EXPECT_EQ(windows.pending(), 0);
    }

    // T defaults to QWidget, which is enough for visibility and enabled checks; callers name the
    // class when they need its own members.
    template <class T = QWidget>
    static T* find(TF_ParametrosVendaDetalhe& editor, const char* name)
    {
        T* w = editor.controleChamado<T>(s(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    // Writes a code into the row as typed in its edit, then leaves the edit; true when the
    // exit let the focus go.
    static bool digitaESai(TF_ParametrosVendaDetalhe& editor, data::DataSet& row, const char* edit, const char* column,
                           const Value& value)
    {
        auto* e = find<widgets::DBEdit>(editor, edit);
        // The value goes into the field and reload shows it in the edit, so no key or focus events
        // take part. The exit handler then sees both the field and the edit holding the new code.
        row.fieldByName(s(column)).setValue(value);
        e->reload();
        try {
            // The handler is called directly. It refuses a code by raising EAbort; other
            // exceptions pass on to the test. A handler that shows an error but returns normally
            // counts as an accepted exit, which several API and agent checks rely on.
            e->OnExit(e);
        } catch (const data::EAbort&) {
            return false;
        }
        return true;
    }

    Value gravado(const char* column, int empresa = 1)
    {
        // Reads the table, not the row in edit, so it shows only what was stored. The column name
        // is placed in the text because an identifier cannot be bound; the company is bound.
        return session.value(s("SELECT %1 FROM ZEBLO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E").arg(s(column)),
                             {{s("E"), empresa}});
    }
    Value ativoSafeTrace(int cliente)
    {
        return session.value(s("SELECT ATIVO_SAFE_TRACE FROM ZEBLO_FIN.CLIENTE WHERE CODIGO_CLIENTE = :C"), {{s("C"), cliente}});
    }
    // The first column of every row a search offers, with its parameters bound.
    QStringList oferecidos(const Search& search)
    {
        // Runs the recorded SQL on the same session, so a search with broken SQL or an unusable
        // parameter fails here, inside the button click that started it.
        data::Query q(&session.db());
        q.sql().setText(search.sql);
        for (const auto& [name, value] : search.params)
            q.paramByName(name).setValue(value);
        q.open();
        QStringList result;
        // Reads the column that the search would return as its result: with result 1 this is field
        // 0.
        for (q.first(); !q.eof(); q.next())
            result << q.field(search.result - 1).asString();
        // Sorted as text so that expected lists do not depend on the ORDER BY of the search.
        result.sort();
        return result;
    }

    // Declared first, so it is created before the other members and destroyed after them.
    TestSession session;
    ScriptedMessages messages;
    ScriptedModalRunner windows;
    CodeLookup::SearchFn anterior;
    CodeLookup::BoundSearchFn anteriorComParametros;
    std::vector<Search> searches;
    // Values that the next searches return, first in, first out. Tests assign it just before the
    // click that uses it.
    QList<Value> answers;
};

// ---------------------------------------------------------------- routing and monitoring

// The panels of the routing page and the tabs of the monitoring page follow the two layouts.
TEST_F(PaginaIntegracaoTest, LayoutsShowTheirPanelsAndTabs)
{
    // One pair of layouts with the state expected after the combo closes. The flags from
    // exportacao to ravex are the expected visibility of the routing controls.
    struct Case {
        const char* why;
        Value roteirizacao;
        const char* monitoramento;
        bool importacaoAntes;  // the import path's visibility before the close-up
        bool exportacao, importacao, webservice, pedagio, coordenadas, ravex;
        const char* aba;  // the only monitoring tab shown; null: the tabs as they were
    };
    // importacaoAntes is picked to make each expectation mean something. Case 1 starts hidden and
    // must show the import path, case 2 starts shown and must hide it, and case 5 starts hidden
    // and must stay so. Case 4 expects the export panel hidden while the import controls are still
    // not hidden themselves.
    const std::vector<Case> cases{
        {"1 Roteirizador with Ravex 1.0: both paths", 1, "R", false, true, true, false, false, false, false, "tsRavex1"},
        {"2 Visilog adds the web service; the import path hides", 2, "R", true, true, false, true, false, false, false,
         "tsRavex1"},
        {"3 Pathfind adds the toll expense and the coordinates", 3, "P", true, true, true, false, true, true, false,
         "tsPathFind"},
        {"4 Ravex 2.0 hides the paths and shows the Ravex ids", 4, "X", true, false, true, false, false, false, true,
         "tsRavex2"},
        {"5 Roadnet with Trafegus: the import path keeps its state", 5, "T", false, true, false, false, false, false, false,
         "tsTrafegus"},
        {"no routing layout, no monitoring layout", Value(), "", true, true, true, false, false, false, false, nullptr},
    };
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, data::DataSet& row) {
        auto* combo = find<widgets::DBLookupComboBox>(editor, "cbxLayoutIntegracao");
        EXPECT_EQ(combo->count(), 5);
        // The index counts from 0, so item 3 is the layout with key 4.
        EXPECT_EQ(combo->itemText(3), s("Ravex 2.0"));
        const char* abas[] = {"tsRavex1", "tsPathFind", "tsTrafegus", "tsRavex2"};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.why);
            // The tabs shown before: all of them.
            for (const char* aba : abas)
                editor.page(s(aba))->setTabVisible(true);
            // Set again for every case, because otherwise the result of the previous layout would
            // decide what a case that leaves these controls alone ends with.
            for (const char* nome : {"lblCaminhoArqivoImportacao", "edtCaminhoArquivoImportacao", "btnCaminhoArquivoImportacao"})
                find(editor, nome)->setVisible(c.importacaoAntes);
            // The monitoring code is written before the close-up, since panels and tabs are both
            // checked right after that one call. A case without a code stores null, not empty
            // text.
            row.fieldByName(s("LAYOUT_INTEGRACAO")).setValue(*c.monitoramento ? Value(s(c.monitoramento)) : Value());
            if (c.roteirizacao.isNull())
                row.fieldByName(s("LAYOUT_EXPORTACAO_DADOS")).clear();
            else
                ASSERT_TRUE(combo->chooseKey(c.roteirizacao));
            // Choosing a key from code does not stand for the user closing the list, so the
            // handler is called by hand.
            combo->OnCloseUp(combo);

            // isHidden looks at the widget's own flag. isVisible would also depend on its parents
            // and on which tab is current, and could be false for a panel that the layout does
            // show.
            const auto shown = [&](const char* nome) { return !find(editor, nome)->isHidden(); };
            EXPECT_EQ(shown("pnlExportacao"), c.exportacao);
            EXPECT_EQ(shown("edtCaminhoArquivoImportacao"), c.importacao);
            EXPECT_EQ(shown("lblCaminhoArqivoImportacao"), c.importacao);
            EXPECT_EQ(shown("btnCaminhoArquivoImportacao"), c.importacao);
            EXPECT_EQ(shown("pnlWebservice"), c.webservice);
            EXPECT_EQ(shown("pnlDespesaPedagio"), c.pedagio);
            EXPECT_EQ(shown("pnlAtualizaCoordenadasCliente"), c.coordenadas);
            EXPECT_EQ(shown("pnlApiRavex"), c.ravex);
            // With a tab named, that one alone must be visible: for "tsRavex2" the other three are
            // expected false. With no tab named, all four must still be visible, as they were set
            // before the close-up. QLatin1String compares the text, not the pointers.
            for (const char* aba : abas)
                EXPECT_EQ(editor.page(s(aba))->tabVisible(), !c.aba || QLatin1String(aba) == QLatin1String(c.aba)) << aba;
        }
        // Switching layouts changes what shows, never the stored values.
        row.fieldByName(s("CODIGO_DESPESA_PEDAGIO")).setValue(Value(10));
        // Layout 1 does not show pnlDespesaPedagio, so the code 10 has to survive in a field whose
        // panel is out of sight.
        ASSERT_TRUE(combo->chooseKey(Value(1)));
        combo->OnCloseUp(combo);
        EXPECT_EQ(row.fieldByName(s("CODIGO_DESPESA_PEDAGIO")).value().toInt(), 10);
    });
}

// A new company starts with the first routing layout and its panels; the Safe Trace and
// Multi CT-e settings start locked.
TEST_F(PaginaIntegracaoTest, ANewCompanyStartsWithTheFirstRoutingLayout)
{
    // Code 0 makes abre click btnNovo. The script does not save, so the new row is cancelled and
    // no third company remains.
    abre(0, [&](TF_ParametrosVendaDetalhe& editor, data::DataSet& row) {
        EXPECT_EQ(row.fieldByName(s("LAYOUT_EXPORTACAO_DADOS")).value().toInt(), 1);
        EXPECT_EQ(find<widgets::DBLookupComboBox>(editor, "cbxLayoutIntegracao")->currentText(), s("Roteirizador"));
        EXPECT_FALSE(find(editor, "pnlExportacao")->isHidden());
        EXPECT_TRUE(find(editor, "pnlApiRavex")->isHidden());
        // The two groups are locked in different ways: the Safe Trace edits become read-only,
        // while the Multi CT-e controls are disabled.
        EXPECT_TRUE(find<widgets::DBEdit>(editor, "edtSenhaSafeTrace")->isReadOnly());
        EXPECT_FALSE(find(editor, "dbeCategoriaCTe")->isEnabled());
    });
}

// What the user sets on the four sub-pages is stored with the row; the three passwords are
// stored as typed and never shown.
TEST_F(PaginaIntegracaoTest, SettingsAreStoredAndPasswordsShownMasked)
{
    // typed serves both as the keys sent to the control and as the text expected in the column.
    struct Case {
        const char* control;
        const char* column;
        const char* typed;
    };
    const std::vector<Case> passwords{
        {"DBEdit34", "SENHA_WS_VISILOG", "visilog#1"},
        {"edtSenha", "WEB_SERVICE_SENHA", "ravex#2"},
        {"edtSenhaSafeTrace", "SENHA_SAFE_TRACE", "safe#3"},
    };
    const std::vector<Case> edits{
        {"DBEdit6", "USUARIO_WS_VISILOG", "visilog"},
        {"edtUsuario", "WEB_SERVICE_USUARIO", "ravex"},
        {"edtUrl", "WEB_SERVICE_URL", "https://ravex.example/ws"},
        {"DBEdit2", "ID_EMPRESA_RAVEX", "9"},
        {"dbCodigoPGR_Padrao", "CODIGO_PGR_PADRAO", "123"},
    };
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, data::DataSet& row) {
        // Safe Trace on, so that its edits take input (its save check needs the rest).
        find<QAbstractButton>(editor, "ckbRealizaIntegracaoSafeTrace")->click();
        // Both lists go through the same typing steps; only the passwords get the masking checks
        // that follow.
        for (const auto* list : {&passwords, &edits})
            for (const Case& c : *list) {
                SCOPED_TRACE(c.control);
                auto* edit = find<widgets::DBEdit>(editor, c.control);
                widgets::FocusControl(edit);
                QTest::keyClicks(edit, s(c.typed));
                // Leaving the edit is what passes the typed text to the field, so the focus has to
                // go to another control. That is DBEdit6, or edtUsuario when DBEdit6 is the one
                // being tested.
                widgets::FocusControl(find(editor, "DBEdit6") == edit ? find(editor, "edtUsuario") : find(editor, "DBEdit6"));
                EXPECT_EQ(row.fieldByName(s(c.column)).asString(), s(c.typed));
            }
        for (const Case& c : passwords) {
            auto* edit = find<widgets::DBEdit>(editor, c.control);
            EXPECT_EQ(edit->echoMode(), QLineEdit::Password) << c.control;
            // The mask has one asterisk per character, so "visilog#1" must show nine. The size is
            // taken after decoding, which counts characters and not bytes.
            EXPECT_EQ(edit->displayText(), QString(QString::fromUtf8(c.typed).size(), u'*')) << c.control;
        }
        // The radio groups store a code for the chosen position: index 1 is checked below as "A"
        // in ROTEIRIZAR_PEDIDOS and as "P" in INTEGRACAO_CLIENTE_JCOM.
        find<widgets::DBRadioGroup>(editor, "rgRoteirizarPedido")->setItemIndex(1);
        find<widgets::DBRadioGroup>(editor, "rgIntegracaoClienteJcom")->setItemIndex(1);
        ASSERT_TRUE(find<widgets::DBLookupComboBox>(editor, "cmbDistribuicao")->chooseKey(Value(s("TRI"))));
        find<QAbstractButton>(editor, "ckbRealizaIntegracaoSafeTrace")->click();  // off again: the save clears its columns
        editor.B_Grava->Click();
        // An accepted save closes the editor, so a refused one would show up here before the
        // stored values are compared.
        EXPECT_FALSE(editor.isVisible());
    });
    EXPECT_EQ(gravado("SENHA_WS_VISILOG"), Value(s("visilog#1")));
    EXPECT_EQ(gravado("WEB_SERVICE_SENHA"), Value(s("ravex#2")));
    // Null although "safe#3" was typed and reached the row: the switch was off when the row was
    // saved. The typed value is thus checked only in the row, unlike the other two passwords.
    EXPECT_EQ(gravado("SENHA_SAFE_TRACE"), Value());
    EXPECT_EQ(gravado("WEB_SERVICE_URL"), Value(s("https://ravex.example/ws")));
    EXPECT_EQ(gravado("ROTEIRIZAR_PEDIDOS"), Value(s("A")));
    EXPECT_EQ(gravado("INTEGRACAO_CLIENTE_JCOM"), Value(s("P")));
    EXPECT_EQ(gravado("TIPO_MONITORAMENTO"), Value(s("TRI")));
}

// The folder choosers act only while the row is being edited, start in the folder shown and
// write the chosen one; "Código PGR Padrão" takes digits and the clipboard keys only.
TEST_F(PaginaIntegracaoTest, FolderChoosersAndThePgrCodeKeys)
{
    // Declared outside the script so that the folder exists until the editor has closed; it is
    // removed at the end of the test.
    QTemporaryDir pasta;
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, data::DataSet& row) {
        struct Case {
            const char* button;
            const char* column;
        };
        for (const Case& c : {Case{"btnCaminhoArquivoExportacao", "CAMINHO_GRAVACAO_ARQUIVO_EXP"},
                              Case{"btnCaminhoArquivoImportacao", "CAMINHO_IMP_PED_ROTEIRIZADOR"},
                              Case{"SpeedButton5", "CAMINHO_EXPORTACAO_XML"}}) {
            SCOPED_TRACE(c.button);
            // Planned before the click for the same reason as in abre: the chooser runs modally
            // inside Click.
            windows.plan([&](QDialog& d) {
                EXPECT_NE(dynamic_cast<widgets::FileChooser*>(&d), nullptr) << "the module's chooser";
                // No file is selected. Moving the dialog to the folder and accepting it is enough
                // to make that folder the choice.
                static_cast<QFileDialog&>(d).setDirectory(pasta.path());
                d.done(QDialog::Accepted);
            });
            find<widgets::SpeedButton>(editor, c.button)->Click();
            // Both sides are made canonical because the temporary folder may be reached through a
            // symbolic link or written with other separators. Comparing the raw text could fail
            // for the same folder.
            EXPECT_EQ(QDir(row.fieldByName(s(c.column)).asString()).canonicalPath(), QDir(pasta.path()).canonicalPath());
        }
        // A key in the monitoring export path opens the chooser too; Tab moves on.
        windows.plan([](QDialog& d) { d.reject(); });
        auto* caminho = find<widgets::DBEdit>(editor, "edtCaminhoExportacao");
        int key = 'A';
        // The handler takes the key by reference and may change it. That the planned window has
        // been used is the proof that an ordinary key opened the chooser.
        caminho->OnKeyDown(caminho, key, Qt::NoModifier);
        EXPECT_EQ(windows.pending(), 0);
        key = 9;
        // No window is planned now, so an opened chooser would fail the test. The key must also
        // still be 9 afterwards, or the handler would have swallowed the Tab.
        caminho->OnKeyDown(caminho, key, Qt::NoModifier);
        EXPECT_EQ(key, 9);

        auto* pgr = find<widgets::DBEdit>(editor, "dbCodigoPGR_Padrao");
        // Besides the digit, the characters kept are the control codes for Backspace (8), copy
        // (3), paste (22) and cut (24). They reach the key press handler as characters, so a plain
        // digit filter would block them.
        for (const auto& [typed, kept] : {std::pair{u'7', true}, std::pair{u'a', false}, std::pair{u'-', false},
                                          std::pair{char16_t(8), true}, std::pair{char16_t(22), true},
                                          std::pair{char16_t(3), true}, std::pair{char16_t(24), true}}) {
            QChar c(typed);
            pgr->OnKeyPress(pgr, c);
            // The handler rejects a character by setting it to null, which is what the test reads
            // back.
            EXPECT_EQ(!c.isNull(), kept) << int(typed);
        }

        // Browsing only: no dialog opens (an unplanned window would fail the test).
        row.cancel();
        find<widgets::SpeedButton>(editor, "btnCaminhoArquivoExportacao")->Click();
        find<widgets::SpeedButton>(editor, "SpeedButton5")->Click();
        // The row is no longer in edit, so the cleanup in abre would skip this editor; the script
        // has to close it.
        editor.B_Sair->Click();
    });
}

// The toll expense must be a credit expense; the Safe Trace auto text one of notification
// process 7; an API id names its API, and the Ravex id shows its name without overwriting the
// Trafegus API's name.
TEST_F(PaginaIntegracaoTest, CodeFieldsOfTheRoutingMonitoringAndSafeTracePages)
{
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, data::DataSet& row) {
        // The auto text edit belongs to the Safe Trace group, which takes input only while the
        // switch is on.
        find<QAbstractButton>(editor, "ckbRealizaIntegracaoSafeTrace")->click();
        EXPECT_TRUE(digitaESai(editor, row, "edtDespesaPedagio", "CODIGO_DESPESA_PEDAGIO", 10));
        EXPECT_EQ(row.fieldByName(s("DESCRICAO_DESPESA_PEDAGIO")).asString(), s("Pedágio"));
        // The key 1 of the expense is stored, not its code 10.
        EXPECT_EQ(row.fieldByName(s("ID_TIPO_DESPESA_PEDAGIO")).value().toInt(), 1);
        // Code 20 exists but is a debit expense, and 99 does not exist, so each gets its own
        // message. Both run after the accepted code 10, so the null checks show that the old
        // description and key were really removed.
        for (const auto& [codigo, mensagem] :
             {std::pair{20, "Tipo Despesa inválido. Só é permitido informar um Tipo Despesa de Crédito."},
              std::pair{99, "Tipo Despesa inválido ou não cadastrado."}}) {
            messages.expect(MsgType::Warning, s(mensagem));
            EXPECT_FALSE(digitaESai(editor, row, "edtDespesaPedagio", "CODIGO_DESPESA_PEDAGIO", codigo));
            EXPECT_TRUE(row.fieldByName(s("DESCRICAO_DESPESA_PEDAGIO")).isNull());
            EXPECT_TRUE(row.fieldByName(s("ID_TIPO_DESPESA_PEDAGIO")).isNull());
        }

        EXPECT_TRUE(digitaESai(editor, row, "edtAutoTextoSafeTrace", "ID_AUTO_TEXTO_SAFE_TRACE", 70));
        EXPECT_EQ(row.fieldByName(s("DESC_AUTO_TEXTO_SAFE_TRACE")).asString(), s("Falha Safe Trace"));
        messages.expect(MsgType::Warning, s("ATENÇÃO! Auto Texto não localizado. Por favor verifique."));
        // Text 50 exists under process 5, yet it gets the same "not found" answer as an unknown
        // id.
        EXPECT_FALSE(digitaESai(editor, row, "edtAutoTextoSafeTrace", "ID_AUTO_TEXTO_SAFE_TRACE", 50));
        EXPECT_EQ(find<QLabel>(editor, "txtAutoTextoSafeTrace")->text(), QString());
        // Zero counts as no auto text: the exit is accepted without a message and the description
        // is emptied.
        EXPECT_TRUE(digitaESai(editor, row, "edtAutoTextoSafeTrace", "ID_AUTO_TEXTO_SAFE_TRACE", 0));
        EXPECT_TRUE(row.fieldByName(s("DESC_AUTO_TEXTO_SAFE_TRACE")).isNull());

        // The order matters. The Trafegus name is filled first, so that leaving the Ravex id later
        // could overwrite it if the two shared a description column.
        EXPECT_TRUE(digitaESai(editor, row, "dbAPI_IntegracaoTrafegus", "ID_API_CARGA_TRAFEGUS", 2));
        EXPECT_TRUE(digitaESai(editor, row, "dbAPI_IntegracaoPathFind", "ID_API_CARGA_PATHFIND", 1));
        EXPECT_EQ(row.fieldByName(s("DSC_API_CARGA_PATHFIND")).asString(), s("API Ravex"));
        EXPECT_TRUE(digitaESai(editor, row, "dbApiIntegracaoRavex2", "ID_API_RAVEX", 1));
        EXPECT_EQ(row.fieldByName(s("DSC_API_CARGA_TRAFEGUS")).asString(), s("API Trafegus"));
        EXPECT_EQ(find<QLabel>(editor, "txtApiIntegracaoRavex2")->text(), s("API Ravex"));
        // The same Ravex id is shown on two pages, so one exit has to update both labels.
        EXPECT_EQ(find<QLabel>(editor, "txtIdApiRav2")->text(), s("API Ravex"));

        // F3: the Trafegus API opens its search; the Ravex ids have no search key.
        for (const auto& [edit, searched] : {std::pair{"dbAPI_IntegracaoTrafegus", true}, std::pair{"dbIdApiRav2", false},
                                             std::pair{"dbApiIntegracaoRavex2", false}}) {
            // Cleared for each edit so that the count below belongs to that one key press.
            searches.clear();
            auto* e = find<widgets::DBEdit>(editor, edit);
            int key = 114;
            e->OnKeyDown(e, key, Qt::NoModifier);
            EXPECT_EQ(searches.size(), searched ? 1u : 0u) << edit;
        }
    });
}

// ---------------------------------------------------------------- Safe Trace customers

// Customers join and leave the integration at once, whatever happens to the row; unticking
// the switch empties the list and locks the settings without clearing them, and storing the
// row with it off takes the customers out when no other company integrates.
TEST_F(PaginaIntegracaoTest, SafeTraceCustomersAreWrittenAtOnceAndFollowTheStoredRow)
{
    // Stored before the editor opens, so that it starts with the switch on and the customer list
    // active. The host "h" is later used to show that locking the settings does not empty them.
    session.db().exec(s("UPDATE ZEBLO_VEN.PARAMETROS SET INTEGRA_SAFE_TRACE = 1, HOST_SAFE_TRACE = 'h', URL_SAFE_TRACE = "
                        "'u', USUARIO_SAFE_TRACE = 'x', SENHA_SAFE_TRACE = 'y', DESTINATARIO_SAFE_TRACE = 'd', "
                        "ID_AUTO_TEXTO_SAFE_TRACE = 70 WHERE CODIGO_EMPRESA = 1"));
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, data::DataSet&) {
        auto* grade = find<widgets::DBGrid>(editor, "cxGridClientesSafeTrace");
        ASSERT_TRUE(grade->dataSet()->active());
        EXPECT_EQ(grade->dataSet()->recordCount(), 0);

        answers = {Value(2)};
        find<widgets::SpeedButton>(editor, "btnIncluirClienteSafeTrace")->Click();
        ASSERT_EQ(searches.size(), 1u);
        // Both customers are offered although their flag has not been set: null counts as not
        // taking part.
        EXPECT_EQ(searches.back().offered, (QStringList{s("1"), s("2")}));
        // Read from the database while the editor is still open and the row unsaved, which shows
        // that the inclusion does not wait for the save.
        EXPECT_EQ(ativoSafeTrace(2), Value(1));
        EXPECT_EQ(grade->dataSet()->recordCount(), 1);
        answers = {Value(1)};
        find<widgets::SpeedButton>(editor, "btnIncluirClienteSafeTrace")->Click();
        EXPECT_EQ(searches.back().offered, QStringList{s("1")});  // only those not taking part yet
        EXPECT_EQ(grade->dataSet()->recordCount(), 2);

        // The list is ordered by name: "Alfa Carnes" (1) first.
        grade->dataSet()->first();
        // The answer "no" must leave the customer in. The same click is then repeated with "yes"
        // on the same record, so the answer makes the only difference.
        messages.expect(MsgType::Confirmation, s("Deseja excluir o Cliente selecionado?"), widgets::mrNo);
        find<widgets::SpeedButton>(editor, "btnExcluirClienteSafeTrace")->Click();
        EXPECT_EQ(ativoSafeTrace(1), Value(1));
        messages.expect(MsgType::Confirmation, s("Deseja excluir o Cliente selecionado?"), widgets::mrYes);
        find<widgets::SpeedButton>(editor, "btnExcluirClienteSafeTrace")->Click();
        // Exclusion writes 0 and does not bring back the null that the customer started with.
        EXPECT_EQ(ativoSafeTrace(1), Value(0));
        EXPECT_EQ(grade->dataSet()->recordCount(), 1);
    });
    // Cancelled editor: the customer stays in.
    EXPECT_EQ(ativoSafeTrace(2), Value(1));

    abre(1, [&](TF_ParametrosVendaDetalhe& editor, data::DataSet& row) {
        // Customer 2 is still taking part here, since the cancelled editor did not undo it. That
        // gives this second run something to take out.
        find<QAbstractButton>(editor, "ckbRealizaIntegracaoSafeTrace")->click();
        EXPECT_FALSE(find<widgets::DBGrid>(editor, "cxGridClientesSafeTrace")->dataSet()->active());
        EXPECT_TRUE(find<widgets::DBEdit>(editor, "edtHostSafeTrace")->isReadOnly());
        EXPECT_FALSE(find(editor, "btnIncluirClienteSafeTrace")->isEnabled());
        EXPECT_EQ(row.fieldByName(s("HOST_SAFE_TRACE")).asString(), s("h"));
        EXPECT_EQ(ativoSafeTrace(2), Value(1));  // nothing written before the row is stored

        // A later check refuses the save: the stored row still integrates, its customers stay.
        row.fieldByName(s("CONTA_CORRENTE_FLEX_UTILIZA")).setValue(Value(1));
        messages.expect(MsgType::Warning, s("Atenção! É necessário informar a Data Início da Conta Corrente Flex. Por favor "
                                            "verifique"));
        // The flex account is switched on without its start date, so a check of another page stops
        // the save. The click ends in EAbort, and neither the switch in the table nor the customer
        // flag may have changed by then.
        EXPECT_THROW(editor.B_Grava->Click(), data::EAbort);
        EXPECT_TRUE(editor.isVisible());
        EXPECT_EQ(ativoSafeTrace(2), Value(1));
        EXPECT_EQ(gravado("INTEGRA_SAFE_TRACE"), Value(1));

        // Removes the cause of the refusal, so the same editor can now save with the Safe Trace
        // switch still off.
        row.fieldByName(s("CONTA_CORRENTE_FLEX_UTILIZA")).setValue(Value(0));
        editor.B_Grava->Click();
        EXPECT_FALSE(editor.isVisible());
    });
    EXPECT_EQ(gravado("INTEGRA_SAFE_TRACE"), Value(0));
    // Company 2 has no integration switched on, so with company 1 off no company is left and the
    // customer's flag goes to 0.
    EXPECT_EQ(ativoSafeTrace(2), Value(0));
}

// ---------------------------------------------------------------- Multi CT-e

// Unticking the switch while editing empties the page's eleven columns; showing a row with
// the switch off only disables the page and keeps what it holds.
TEST_F(PaginaIntegracaoTest, MultiCTeSwitchEmptiesThePageOnlyWhenTheUserTurnsItOff)
{
    // Six code columns here and five descriptions below make up the eleven. The branch code has no
    // description, which is why the lists differ in length.
    const char* colunas[] = {"CODIGO_FILIAL_INTEG_MULTI_CTE", "ID_INTEGRACAO_API_MULTI_CTE", "MULTICTE_CATEGORIA",
                             "MULTICTE_COMP_CATEGORIA",       "MULTICTE_CONTA_CONTABIL",     "MULTICTE_OBJETO_CUSTO"};
    const char* descricoes[] = {"DESC_INTEGRACAO_API_MULTI_CTE", "DESCR_CATEGORIA_CTE", "DESCR_CATEGORIA_CTE_COMPL",
                                "DESCR_CONTA_CONTABIL_MC", "DESCR_OBJETO_CUSTO_MC"};
    // Both companies get the same values first, so the two ways of reaching a switched-off page
    // start from comparable rows.
    session.db().exec(s("UPDATE ZEBLO_VEN.PARAMETROS SET ATIVAR_INTEGRACAO_MULTI_CTE = 1, CODIGO_FILIAL_INTEG_MULTI_CTE = 7, "
                        "ID_INTEGRACAO_API_MULTI_CTE = 1, MULTICTE_CATEGORIA = 5, MULTICTE_COMP_CATEGORIA = 6, "
                        "MULTICTE_CONTA_CONTABIL = 500, MULTICTE_OBJETO_CUSTO = 1 WHERE CODIGO_EMPRESA IN (1, 2)"));
    // Company 2 with the switch off; its account would be another company's.
    session.db().exec(s("UPDATE ZEBLO_VEN.PARAMETROS SET ATIVAR_INTEGRACAO_MULTI_CTE = 0, MULTICTE_CONTA_CONTABIL = NULL "
                        "WHERE CODIGO_EMPRESA = 2"));

    abre(1, [&](TF_ParametrosVendaDetalhe& editor, data::DataSet& row) {
        EXPECT_TRUE(find(editor, "dbeCategoriaCTe")->isEnabled());
        // The update stored only codes, so these texts must have been looked up when the row was
        // shown.
        for (const char* d : descricoes)
            EXPECT_FALSE(row.fieldByName(s(d)).asString().isEmpty()) << d;
        find<QAbstractButton>(editor, "ckbAtivarIntegracaoMultiCTe")->click();
        for (const char* nome : {"edtAPIIntegracaoMultiCTe", "btnAPIIntegracaoMultiCTe", "edtCodigoFilialIntegracaoMultiCTe",
                                 "dbeCategoriaCTe", "btnCategoriaCTe", "dbeCategoriaCTeComplementar",
                                 "btnCategoriaCTeComplementar", "dbeContaContabilMultiCteDistribuicaoFinanceira",
                                 "dbeObjetoCustoMultiCteDistribuicaoFinanceira",
                                 "sbContaContabilMultiCteDistribuicaoFinanceira",
                                 "sbObjetoCustoMultiCteDistribuicaoFinanceira"})
            EXPECT_FALSE(find(editor, nome)->isEnabled()) << nome;
        // Checked in the row, not in the table: the emptying happens at the click, long before any
        // save, and is undone when abre cancels the row.
        for (const char* c : colunas)
            EXPECT_TRUE(row.fieldByName(s(c)).isNull()) << c;
        for (const char* d : descricoes)
            EXPECT_TRUE(row.fieldByName(s(d)).isNull()) << d;
        // Ticking it again brings nothing back.
        find<QAbstractButton>(editor, "ckbAtivarIntegracaoMultiCTe")->click();
        EXPECT_TRUE(find(editor, "dbeCategoriaCTe")->isEnabled());
        EXPECT_TRUE(row.fieldByName(s("MULTICTE_CATEGORIA")).isNull());
    });
    abre(2, [&](TF_ParametrosVendaDetalhe& editor, data::DataSet& row) {
        EXPECT_FALSE(find(editor, "dbeCategoriaCTe")->isEnabled());
        // The page is disabled and its code 5 is still there, in contrast to the click above,
        // which emptied it.
        EXPECT_EQ(row.fieldByName(s("MULTICTE_CATEGORIA")).value().toInt(), 5);
        EXPECT_FALSE(RegistroAlterado(&row));  // showing changed nothing
    });
}

// The Multi CT-e lookups: the API, the categories, the accounts of the row's company without
// child accounts, and cost objects restricted by the account under the unified chart.
TEST_F(PaginaIntegracaoTest, MultiCTeLookups)
{
    // Switches on the unified chart of accounts, under which the chosen account limits the cost
    // objects.
    session.insert(s("ZEBLO.CONFIG_ZEBLO"), {{s("ID_CONFIG_ZEBLO"), 1}, {s("PLANO_CONTAS_UNIFICADO"), 1}});
    // Starts with the switch on, since the edits of the page are disabled without it.
    session.db().exec(s("UPDATE ZEBLO_VEN.PARAMETROS SET ATIVAR_INTEGRACAO_MULTI_CTE = 1 WHERE CODIGO_EMPRESA = 1"));
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, data::DataSet& row) {
        // An unknown API: the error, an empty name, the id kept.
        messages.expect(MsgType::Error, s("ATENÇÃO! API Integração não localizad. Por favor verifique."));
        // The exit is accepted although the API does not exist: the message is an error, but the
        // focus may leave. The category and account edits below warn and hold the focus instead.
        EXPECT_TRUE(digitaESai(editor, row, "edtAPIIntegracaoMultiCTe", "ID_INTEGRACAO_API_MULTI_CTE", 9));
        EXPECT_EQ(row.fieldByName(s("ID_INTEGRACAO_API_MULTI_CTE")).value().toInt(), 9);
        EXPECT_TRUE(row.fieldByName(s("DESC_INTEGRACAO_API_MULTI_CTE")).isNull());
        EXPECT_TRUE(digitaESai(editor, row, "edtAPIIntegracaoMultiCTe", "ID_INTEGRACAO_API_MULTI_CTE", 2));
        EXPECT_EQ(row.fieldByName(s("DESC_INTEGRACAO_API_MULTI_CTE")).asString(), s("API Trafegus"));

        // Categories: any existing one on exit (an inactive one too), an unknown one refused.
        EXPECT_TRUE(digitaESai(editor, row, "dbeCategoriaCTeComplementar", "MULTICTE_COMP_CATEGORIA", 6));
        EXPECT_EQ(row.fieldByName(s("DESCR_CATEGORIA_CTE_COMPL")).asString(), s("CT-e complementar"));
        messages.expect(MsgType::Warning, s("Categoria CTe não encontrada, por favor, verifique"));
        // No category 8 exists. Unlike the unknown API above, this keeps the user in the edit.
        EXPECT_FALSE(digitaESai(editor, row, "dbeCategoriaCTe", "MULTICTE_CATEGORIA", 8));
        EXPECT_TRUE(row.fieldByName(s("DESCR_CATEGORIA_CTE")).asString().isEmpty());

        // Accounts.
        const QString contaRecusada = s("Conta Contábil não encontrada, por favor, verifique");
        // 501 is refused because 502 is its child, and 503 because it belongs to company 3. Both
        // get the same message as an unknown account.
        for (int conta : {501, 503}) {
            messages.expect(MsgType::Warning, contaRecusada);
            EXPECT_FALSE(digitaESai(editor, row, "dbeContaContabilMultiCteDistribuicaoFinanceira", "MULTICTE_CONTA_CONTABIL",
                                    conta))
                << conta;
        }
        EXPECT_TRUE(digitaESai(editor, row, "dbeContaContabilMultiCteDistribuicaoFinanceira", "MULTICTE_CONTA_CONTABIL", 502));
        EXPECT_EQ(row.fieldByName(s("DESCR_CONTA_CONTABIL_MC")).asString(), s("Analítica"));

        // Cost objects: account 502 takes no cost centre, any active one goes; 500 only its own.
        EXPECT_TRUE(digitaESai(editor, row, "dbeObjetoCustoMultiCteDistribuicaoFinanceira", "MULTICTE_OBJETO_CUSTO", 2));
        EXPECT_EQ(row.fieldByName(s("DESCR_OBJETO_CUSTO_MC")).asString(), s("Comercial"));
        // Changing the account does not check the cost object already in the row: 2 stays for the
        // moment and this exit gives no message. The conflict appears when the cost object edit is
        // left.
        EXPECT_TRUE(digitaESai(editor, row, "dbeContaContabilMultiCteDistribuicaoFinanceira", "MULTICTE_CONTA_CONTABIL", 500));
        messages.expect(MsgType::Warning,
                        s("O \"Objeto Custo\" informado não pode ser usado para a \"Conta Contábil\" informada."));
        EXPECT_FALSE(digitaESai(editor, row, "dbeObjetoCustoMultiCteDistribuicaoFinanceira", "MULTICTE_OBJETO_CUSTO", 2));
        // Besides holding the focus, the refusal empties the code, so an object that does not fit
        // the account cannot stay in the row.
        EXPECT_TRUE(row.fieldByName(s("MULTICTE_OBJETO_CUSTO")).isNull());

        // The button offers only the account's cost objects, with the account bound.
        answers = {Value(1)};
        find<widgets::SpeedButton>(editor, "sbObjetoCustoMultiCteDistribuicaoFinanceira")->Click();
        // Exactly one search so far, which also shows that none of the exits above opened a search
        // window.
        ASSERT_EQ(searches.size(), 1u);
        EXPECT_EQ(searches.back().offered, QStringList{s("1")});
        EXPECT_EQ(row.fieldByName(s("DESCR_OBJETO_CUSTO_MC")).asString(), s("Logística"));

        // And refuses to search without an account.
        searches.clear();
        row.fieldByName(s("MULTICTE_CONTA_CONTABIL")).clear();
        messages.expect(MsgType::Warning, s("Informe o campo \"Conta Contábil\"."));
        // Called directly and not through digitaESai, so the EAbort reaches the test. The check
        // comes before the search, and the empty record list below proves it.
        EXPECT_THROW(find<widgets::SpeedButton>(editor, "sbObjetoCustoMultiCteDistribuicaoFinanceira")->Click(),
                     data::EAbort);
        EXPECT_TRUE(searches.empty());
    });
}

// ---------------------------------------------------------------- pre-registration defaults

// Customer type → service type → its items → the channel; refused codes are refused every
// time their edit is left, and each company shown starts with nothing remembered.
TEST_F(PaginaIntegracaoTest, PreRegistrationChain)
{
    // Company 2 gets the codes that the first run ends with, so a lookup result remembered from
    // company 1 would be noticed in the second run.
    session.db().exec(s("UPDATE ZEBLO_VEN.PARAMETROS SET SEQUENCIAL_TIPO_CLIENTE = 1, ID_TIPO_ATENDIMENTO = 30 WHERE "
                        "CODIGO_EMPRESA = 2"));
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, data::DataSet& row) {
        // Reads the field anew at every call, so it always shows the result of the latest exit.
        const auto campo = [&](const char* c) { return row.fieldByName(s(c)).value(); };

        messages.expect(MsgType::Warning, s("É Necessário informar o Tipo de Cliente!"));
        // Service type 30 is valid, but the row has no customer type yet, and that has to be
        // chosen first.
        EXPECT_FALSE(digitaESai(editor, row, "edtTipoAtendimento", "ID_TIPO_ATENDIMENTO", 30));

        // The second round leaves the edit with the same code. If the code were remembered as
        // already checked after its refusal, the exit would pass without a warning and the
        // expected message would not be used.
        for (int vez = 0; vez < 2; ++vez) {
            messages.expect(MsgType::Warning, s("Tipo Cliente não Cadastrado!"));
            EXPECT_FALSE(digitaESai(editor, row, "edtTipoCliente", "CODIGO_TIPO_CLIENTE", 9)) << vez;
        }
        EXPECT_TRUE(digitaESai(editor, row, "edtTipoCliente", "CODIGO_TIPO_CLIENTE", 2));
        EXPECT_EQ(campo("DESCRICAO_TIPO_CLIENTE").toText(), s("Mercado"));
        EXPECT_EQ(campo("SEQUENCIAL_TIPO_CLIENTE").toInt(), 2);

        for (int vez = 0; vez < 2; ++vez) {
            messages.expect(MsgType::Warning, s("Itens do Tipo de Atendimento não Cadastrado!"));
            EXPECT_FALSE(digitaESai(editor, row, "edtTipoAtendimento", "ID_TIPO_ATENDIMENTO", 31)) << vez;
            // The description is filled although the exit was refused: the service type itself was
            // found and only its items were not.
            EXPECT_EQ(campo("DESCRICAO_TIPO_ATENDIMENTO").toText(), s("Sem itens"));
        }
        EXPECT_TRUE(digitaESai(editor, row, "edtTipoAtendimento", "ID_TIPO_ATENDIMENTO", 30));
        // Filled from the single item of service type 30 without leaving the floor area edit.
        EXPECT_EQ(campo("ID_CLIENTE_METRAGEM").toInt(), 40);
        EXPECT_EQ(campo("DESCRICAO_CLIENTE_METRAGEM").toText(), s("Até 50 m²"));
        EXPECT_TRUE(campo("ID_CLIENTE_FUNCIONARIOS").isNull());  // the item has none
        EXPECT_EQ(campo("DESCRICAO_NIVEIS").toText(), s("Nível A"));
        EXPECT_EQ(campo("BANDEJADO").toInt(), 1);
        // Mercado has a channel for this service type.
        EXPECT_EQ(campo("ID_CANAL_VENDAS").toInt(), 2);
        EXPECT_EQ(campo("DESCRICAO_CANAL_VENDAS").toText(), s("Varejo"));
        // Restaurante falls back on its own channel.
        EXPECT_TRUE(digitaESai(editor, row, "edtTipoCliente", "CODIGO_TIPO_CLIENTE", 1));
        // Service type 30 stays in the row, so leaving the customer type alone must work out the
        // channel again: no row joins type 1 with 30, and its own channel 1 applies.
        EXPECT_EQ(campo("DESCRICAO_CANAL_VENDAS").toText(), s("Food service"));
        EXPECT_EQ(campo("DETALHE_TIPO_CLIENTE").toText(), s("Mesa"));

        // A floor area that is not an item of the service type.
        messages.expect(MsgType::Warning, s("Metragem Cliente não Cadastrada para este Tipo de Atendimento!"));
        // Floor area 41 exists, but the item of service type 30 names 40.
        EXPECT_FALSE(digitaESai(editor, row, "edtMetragem", "ID_CLIENTE_METRAGEM", 41));
        // An empty code is accepted without a message, even though the item has no employee range.
        EXPECT_TRUE(digitaESai(editor, row, "edtFuncionarios", "ID_CLIENTE_FUNCIONARIOS", Value()));

        // Clearing the service type clears its items and the channel, not "Bandejado".
        EXPECT_TRUE(digitaESai(editor, row, "edtTipoAtendimento", "ID_TIPO_ATENDIMENTO", Value()));
        // Null and empty text both count as cleared, so the test does not tie the editor to either
        // form.
        for (const char* c : {"ID_CLIENTE_METRAGEM", "ID_CLIENTE_NIVEIS", "ID_CANAL_VENDAS", "DESCRICAO_CANAL_VENDAS",
                              "DESCRICAO_CLIENTE_METRAGEM"})
            EXPECT_TRUE(campo(c).isNull() || campo(c).toText().isEmpty()) << c;
        EXPECT_EQ(campo("BANDEJADO").toInt(), 1);
        messages.expect(MsgType::Warning, s("É Necessário Informar o Tipo de Atendimento!"));
        // The button depends on the service type that was just cleared. Its click ends in EAbort
        // before a search opens.
        EXPECT_THROW(find<widgets::SpeedButton>(editor, "btnMetragem")->Click(), data::EAbort);

        // Clearing the customer type clears its description, detail and channel.
        EXPECT_TRUE(digitaESai(editor, row, "edtTipoCliente", "CODIGO_TIPO_CLIENTE", Value()));
        for (const char* c : {"DESCRICAO_TIPO_CLIENTE", "DETALHE_TIPO_CLIENTE", "SEQUENCIAL_TIPO_CLIENTE"})
            EXPECT_TRUE(campo(c).isNull()) << c;

        // Left with type 1 and service type 30 looked up in this run.
        EXPECT_TRUE(digitaESai(editor, row, "edtTipoCliente", "CODIGO_TIPO_CLIENTE", 1));
        // These two exits set up the second run: the last codes looked up are now the ones stored
        // for company 2. The row itself is cancelled by abre.
        EXPECT_TRUE(digitaESai(editor, row, "edtTipoAtendimento", "ID_TIPO_ATENDIMENTO", 30));
    });
    // Company 2 holds the same codes: leaving them looks them up again (their descriptions,
    // emptied here, come back).
    abre(2, [&](TF_ParametrosVendaDetalhe& editor, data::DataSet& row) {
        // The row has to be in edit before its descriptions can be emptied.
        row.edit();
        for (const char* c : {"DESCRICAO_TIPO_CLIENTE", "DETALHE_TIPO_CLIENTE", "DESCRICAO_TIPO_ATENDIMENTO"})
            row.fieldByName(s(c)).clear();
        EXPECT_TRUE(digitaESai(editor, row, "edtTipoCliente", "CODIGO_TIPO_CLIENTE", 1));
        EXPECT_EQ(row.fieldByName(s("DETALHE_TIPO_CLIENTE")).asString(), s("Mesa"));
        EXPECT_TRUE(digitaESai(editor, row, "edtTipoAtendimento", "ID_TIPO_ATENDIMENTO", 30));
        EXPECT_EQ(row.fieldByName(s("DESCRICAO_TIPO_ATENDIMENTO")).asString(), s("Balcão"));
    });
}

// The agent typed and the user name reach the searches as bound values; an agent's regions
// are those the user may see unless the employee record lets the user see every region.
TEST_F(PaginaIntegracaoTest, PreRegistrationSearchesBindTheAgentAndTheUser)
{
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, data::DataSet& row) {
        auto* agente = find<widgets::DBEdit>(editor, "DBEditagente");
        auto* regiao = find<widgets::SpeedButton>(editor, "btnregiaovenda");
        // Puts the text in the edit only, without leaving it, so the search has to read the agent
        // from the control. The records are cleared first, so the single entry checked belongs to
        // this click. No answer is queued, so the row receives no region from it.
        const auto regioes = [&](const QString& digitado) {
            agente->setText(digitado);
            searches.clear();
            regiao->Click();
            EXPECT_EQ(searches.size(), 1u);
            EXPECT_FALSE(searches.back().sql.contains(s("OR (1=1")));
            return searches.back().offered;
        };
        // Agent 1 sells in 11 and 12, but the user is linked to 11 alone.
        EXPECT_EQ(regioes(s("1")), QStringList{s("11")});
        EXPECT_EQ(regioes(s("")), QStringList());                 // agent 0 has none
        // Text is a value, never SQL: compared with the agent's number, the database refuses it.
        agente->setText(s("1) OR (1=1"));
        // The error is raised when the recorder opens the query inside the click, and it passes
        // through the button's handler to this point.
        try {
            regiao->Click();
            ADD_FAILURE() << "not refused";
        } catch (const data::DatabaseError& e) {
            // ORA-01722 is Oracle's "invalid number". It shows that the whole text was compared as
            // one value; had it become part of the statement, the query would have run or failed
            // with another error.
            EXPECT_TRUE(e.message().startsWith(s("ORA-01722"))) << e.message().toStdString();
        }

        session.db().exec(s("UPDATE ZEBLO_RH.FUNCIONARIO SET VISUALIZAR_REGIOES = 1 WHERE USERNAME = 'VENDAS'"));
        // The permission query was opened with the editor and still holds the old employee record,
        // so it has to be read again for the update to count.
        editor.Q_PermissaoUsuario.close();
        editor.Q_PermissaoUsuario.open();
        EXPECT_EQ(regioes(s("1")), (QStringList{s("11"), s("12")}));

        // The chosen region is checked against the agent typed.
        answers = {Value(12)};
        agente->setText(s("1"));
        regiao->Click();
        EXPECT_EQ(row.fieldByName(s("DESCRICAO_REGIAO_VENDA")).asString(), s("Sul"));
        messages.expect(MsgType::Error, s("ATENÇÃO! Agente não localizado. Por favor verifique."));
        // Agent 7 does not exist, yet the exit is accepted: this error only empties the name and
        // does not hold the focus.
        EXPECT_TRUE(digitaESai(editor, row, "DBEditagente", "CODIGO_REPRESENTANTE", 7));
        EXPECT_TRUE(row.fieldByName(s("NOME_FANTASIA_AGENTE")).isNull());
        messages.expect(MsgType::Error, s("ATENÇÃO! Região de Venda não localizado. Por favor verifique."));
        // The same region 12 that was accepted for agent 1 is now refused, because the row names
        // agent 7. The check depends on the agent and not just on the region's existence.
        EXPECT_TRUE(digitaESai(editor, row, "dbregiaovendaprecad", "SEQUENCIAL_REGIAO_VENDA", 12));
        EXPECT_TRUE(row.fieldByName(s("DESCRICAO_REGIAO_VENDA")).isNull());

        searches.clear();
        // The answer is the registration type's code "A", not its key 1, as the search returns the
        // code column.
        answers = {Value(s("A"))};
        find<widgets::SpeedButton>(editor, "btntipocadstro")->Click();
        ASSERT_EQ(searches.size(), 1u);
        // The user name must not appear in the statement. That the offer below still holds "A"
        // shows it arrived as a bound value, since the type is linked to that user.
        EXPECT_FALSE(searches.back().sql.contains(s("VENDAS")));
        EXPECT_EQ(searches.back().offered, QStringList{s("A")});
        EXPECT_EQ(row.fieldByName(s("DESCRICAO_TIPO_CADASTRO")).asString(), s("Atacado"));
    });
}

} // namespace
