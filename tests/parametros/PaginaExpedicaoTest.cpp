// The editor's "Expedição" tab: the property grid's rows and their rules (visibility, the six
// locks, the label-printing rule, the buttons), the computed texts of the exceptions and
// workstation rows, and the two dialogs those rows open, which write to the database at once.
#include "TestSession.h"

#include "data/Errors.h"
#include "data/Field.h"
#include "parametros/ParametrosForms.h"
#include "parametros/TF_ParametrosVenda.h"
#include "parametros/dialogs/TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao.h"
#include "parametros/dialogs/TF_ParametrosVendaDetalheExcecoes.h"
#include "parametros/editor/CodeLookup.h"
#include "parametros/editor/TF_ParametrosVendaDetalhe.h"
#include "widgets/ButtonEdit.h"
#include "widgets/Commands.h"
#include "widgets/DBGrid.h"
#include "widgets/DBVerticalGrid.h"
#include "widgets/Pages.h"
#include "widgets/testing/GTestDoubles.h"

#include <QComboBox>
#include <QDialog>
#include <gtest/gtest.h>

#include <functional>
#include <tuple>

using data::Value;
using parametros::editor::CodeLookup;
using parametros_test::s;
using parametros_test::TestSession;
using widgets::DBVerticalGrid;
using widgets::MsgType;
using widgets::VGridEditorRow;
using widgets::testing::ScriptedMessages;
using widgets::testing::ScriptedModalRunner;

namespace {

class PaginaExpedicaoTest : public ::testing::Test {
protected:
    PaginaExpedicaoTest()
    {
        widgets::testing::reportFailuresToGTest();
        for (int codigo : {1, 2})
            session.addCompany(codigo, s("Empresa %1").arg(codigo));
        session.addParametros(1, armazenavel({{s("CONFIRMA_PESO_EXPEDICAO_TENDAL"), 1},
                                              {s("PERMISSAO_ESTACAO_EXPEDICAO"), 1},
                                              {s("TIPO_EXPEDICAO"), s("B")},
                                              {s("TIPO_BALANCA_EXPEDICAO"), s("T")},
                                              {s("UTILIZA_ETIQUETA_RAST"), 1}}));
        session.addParametros(2, armazenavel({}));

        // Products: three of classification CCO (one exempted for company 1, another for
        // company 2), one of another classification.
        const std::tuple<int, int, const char*, const char*> produtos[] = {
            {11, 300, "Dianteiro, resfriado", "CCO"}, {12, 100, "Traseiro", "CCO"}, {13, 200, "Costela", "CCO"},
            {14, 400, "Linguiça", "EMB"}};
        for (const auto& [seq, codigo, descricao, classe] : produtos)
            session.insert(s("ZEBLO_VEN.PRODUTO"), {{s("SEQUENCIAL_PRODUTO"), seq}, {s("CODIGO_PRODUTO"), codigo},
                                                    {s("DESCRICAO"), s(descricao)}, {s("TIPO_CLASSIFICACAO"), s(classe)}});
        excecao(901, 1, 11);
        excecao(902, 1, 12);
        excecao(903, 2, 13);

        // Workstations: two of company 1 (one allowed for boxed goods), one of company 2.
        const std::tuple<int, int, const char*, const char*> estacoes[] = {
            {21, 1, "PC-DOCA1", "Doca 1"}, {22, 1, "PC-DOCA2", "Doca 2"}, {23, 2, "PC-FILIAL", "Filial"}};
        for (const auto& [id, empresa, estacao, alias] : estacoes)
            session.insert(s("ZEBLO_PCP.PARAMETRO_BALANCA"), {{s("ID_PARAMETRO_BALANCA"), id}, {s("CODIGO_EMPRESA"), empresa},
                                                              {s("ESTACAO"), s(estacao)}, {s("NOME_ALIAS"), s(alias)}});
        estacao(801, 22, 1, 1, 0);
        estacao(802, 21, 1, 1, 0);
        estacao(803, 21, 1, 0, 1);

        for (const auto& [id, descricao, novo] : {std::tuple{5, "Etiqueta Cliente", 0}, std::tuple{6, "Etiqueta Carrinho", 1}})
            session.insert(s("ZEBLO_VEN.LAYOUT_EXP"), {{s("ID_LAYOUT_EXP"), id}, {s("DESCRICAO"), s(descricao)},
                                                       {s("ATIVO"), 1}, {s("NOVO_LAYOUT"), novo}});
        session.insert(s("ZEBLO_MAT.CAMARA"), {{s("ID_CAMARA"), 3}, {s("DESCRICAO"), s("Câmara 3")}, {s("ATIVO"), 1}});

        anterior = CodeLookup::search();
        CodeLookup::search() = [this](const QString& sql, int result, int column, int op) {
            searches.push_back({sql, result, column, op, oferecidos(sql, result)});
            return answers.empty() ? Value() : answers.takeFirst();
        };
    }
    ~PaginaExpedicaoTest() override { CodeLookup::search() = anterior; }

    static parametros_test::Columns armazenavel(parametros_test::Columns columns)
    {
        columns.emplace_back(s("IMPRIME_ETQ_CLIENTE_EXPEDICAO"), Value(s("N")));
        return columns;
    }
    void excecao(int id, int empresa, int produto)
    {
        session.insert(s("ZEBLO_VEN.PARAMETRO_EXPEDICAO_TENDAL"), {{s("ID_PARAMETRO_EXPEDICAO_TENDAL"), id},
                                                                   {s("CODIGO_EMPRESA"), empresa},
                                                                   {s("SEQUENCIAL_PRODUTO"), produto}});
    }
    void estacao(int id, int balanca, int empresa, int caixaria, int osso)
    {
        session.insert(s("ZEBLO_VEN.PARAMETROS_ESTACAO_EXPEDICAO"),
                       {{s("ID_PARAMETRO_ESTACAO_EXPEDICAO"), id}, {s("ID_PARAMETRO_BALANCA"), balanca},
                        {s("CODIGO_EMPRESA"), empresa}, {s("PERMITE_CAIXARIA"), caixaria},
                        {s("PERMITE_CARNE_COM_OSSO"), osso}});
    }

    struct Search {
        QString sql;
        int result, column, op;
        QStringList offered;  // the result column of what the text lists when the search opens
    };

    // Opens the editor on a company and runs the script while it is shown; what is left in edit
    // is cancelled.
    void abre(int codigo, const std::function<void(TF_ParametrosVendaDetalhe&, TF_ParametrosVenda&, DBVerticalGrid&)>& script)
    {
        TF_ParametrosVenda list;
        list.show();
        windows.plan([&](QDialog&) {
            auto* editor = qobject_cast<TF_ParametrosVendaDetalhe*>(parametros::F_ParametrosVendaDetalhe.data());
            ASSERT_NE(editor, nullptr);
            auto* grade = editor->controleChamado<DBVerticalGrid>(s("cxDBVerticalGrid1"));
            ASSERT_NE(grade, nullptr);
            script(*editor, list, *grade);
            if (editor->isVisible() && list.MainTable->editing()) {
                list.MainTable->cancel();
                editor->B_Sair->Click();
            }
        });
        ASSERT_TRUE(list.MainTable->locate(s("CODIGO_EMPRESA"), {Value(codigo)}));
        list.btnAltera->Click();
        EXPECT_EQ(windows.pending(), 0);
    }

    static VGridEditorRow* linha(DBVerticalGrid& grade, const char* nome)
    {
        auto* row = qobject_cast<VGridEditorRow*>(grade.row(s(nome)));
        EXPECT_NE(row, nullptr) << nome;
        return row;
    }
    // The row's button as the user clicks it (nothing when it is disabled).
    static void clicaBotao(DBVerticalGrid& grade, const char* nome)
    {
        grade.setFocusedRow(linha(grade, nome));
        grade.clickRowButton();
    }
    Value gravado(const char* coluna, int empresa)
    {
        return session.value(s("SELECT %1 FROM ZEBLO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E").arg(s(coluna)),
                             {{s("E"), empresa}});
    }
    QStringList produtosIsentos(int empresa)
    {
        data::Query q(&session.db());
        q.sql().setText(s("SELECT SEQUENCIAL_PRODUTO FROM ZEBLO_VEN.PARAMETRO_EXPEDICAO_TENDAL WHERE CODIGO_EMPRESA = :E "
                          "ORDER BY SEQUENCIAL_PRODUTO"));
        q.paramByName(s("E")).setValue(Value(empresa));
        q.open();
        QStringList r;
        for (q.first(); !q.eof(); q.next())
            r << q.field(0).asString();
        return r;
    }
    // The company's allowed workstations as "balança:caixaria/osso".
    QStringList estacoesPermitidas(int empresa)
    {
        data::Query q(&session.db());
        q.sql().setText(s("SELECT ID_PARAMETRO_BALANCA, PERMITE_CAIXARIA, PERMITE_CARNE_COM_OSSO FROM "
                          "ZEBLO_VEN.PARAMETROS_ESTACAO_EXPEDICAO WHERE CODIGO_EMPRESA = :E ORDER BY 1, 2, 3"));
        q.paramByName(s("E")).setValue(Value(empresa));
        q.open();
        QStringList r;
        for (q.first(); !q.eof(); q.next())
            r << s("%1:%2/%3").arg(q.field(0).asString(), q.field(1).asString(), q.field(2).asString());
        return r;
    }
    // The codes a search text offers, as the search dialog would list them.
    QStringList oferecidos(const QString& sql, int coluna)
    {
        data::Query q(&session.db());
        q.sql().setText(sql);
        q.open();
        QStringList r;
        for (q.first(); !q.eof(); q.next())
            r << q.field(coluna - 1).asString();
        r.sort();
        return r;
    }

    TestSession session;
    ScriptedMessages messages;
    ScriptedModalRunner windows;
    CodeLookup::SearchFn anterior;
    std::vector<Search> searches;
    QList<Value> answers;
};

// Each governing row unlocks its dependent rows when it is on; switched off by the user it
// locks them and clears the column of the rule. Showing a company only locks: it clears and
// stores nothing.
TEST_F(PaginaExpedicaoTest, TheSixLockRulesLockAndClearTheirDependentRows)
{
    struct Case {
        const char* governante;
        const char* ligado;
        const char* desligado;
        std::vector<const char*> dependentes;
        const char* coluna;  // a dependent column given a value
        Value valor;
        bool limpa;
    };
    const std::vector<Case> cases{
        {"cxDBVerticalGrid1TRAVA_DATA_VALIDADE_EXPEDICAO", "1", "0", {"cxDBVerticalGrid1LIMITE_DIAS_ENTREGA"},
         "LIMITE_DIAS_ENTREGA", Value(5), false},
        {"cxDBVerticalGrid1DBEditorRow2", "1", "0",
         {"cxDBVerticalGrid1DIRETORIO_ARQUIVO_ARMAZENAGEM", "cxDBVerticalGrid1TIPO_MOV_DEV_ARMAZEM"},
         "DIRETORIO_ARQUIVO_ARMAZENAGEM", Value(s("/troca")), true},
        {"cxDBVerticalGrid1DBEditorRow3", "1", "0", {"cxDBVerticalGrid1ID_CAMARA_SEPARACAO"}, "ID_CAMARA_SEPARACAO",
         Value(3), true},
        {"VG_TIPO_TAMANHO_ETIQUETA_LOTE", "1", "0", {"cxDBVerticalGrid1QUANTIDADE_ITENS_ETQ_LOTE"},
         "QUANTIDADE_ITENS_ETQ_LOTE", Value(12), true},
        {"VG_TIPO_TAMANHO_CARRINHO", "1", "0", {"cxDBVerticalGrid1QUANTIDADE_ITENS_CARRINHO"}, "QUANTIDADE_ITENS_CARRINHO",
         Value(8), true},
        {"VG_UTILIZA_ETIQUETA_VEICULO", "1", "0", {"cxDBVerticalGrid1ID_LAYOUT_ETQ_CAMINHAO"}, "ID_LAYOUT_ETQ_CAMINHAO",
         Value(6), true},
    };
    // Company 2: every governing column off, every dependent column filled.
    for (const Case& c : cases)
        session.db().exec(s("UPDATE ZEBLO_VEN.PARAMETROS SET %1 = %2 WHERE CODIGO_EMPRESA = 2")
                              .arg(s(c.coluna), c.valor.isNumber() ? c.valor.toText() : s("'%1'").arg(c.valor.toText())));
    abre(2, [&](TF_ParametrosVendaDetalhe&, TF_ParametrosVenda& list, DBVerticalGrid& grade) {
        data::DataSet& row = *list.MainTable;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.governante);
            for (const char* d : c.dependentes) {
                EXPECT_TRUE(linha(grade, d)->locked()) << d;
                EXPECT_FALSE(linha(grade, d)->canEdit()) << d;
            }
            EXPECT_EQ(row.fieldByName(s(c.coluna)).value().toText(), c.valor.toText());  // shown, not cleared

            linha(grade, c.governante)->changeValue(s(c.ligado));
            for (const char* d : c.dependentes)
                EXPECT_TRUE(linha(grade, d)->canEdit()) << d;
            linha(grade, c.governante)->changeValue(s(c.desligado));
            for (const char* d : c.dependentes)
                EXPECT_TRUE(linha(grade, d)->locked()) << d;
            EXPECT_EQ(row.fieldByName(s(c.coluna)).isNull(), c.limpa);
            // On again: the cleared column stays empty.
            linha(grade, c.governante)->changeValue(s(c.ligado));
            EXPECT_EQ(row.fieldByName(s(c.coluna)).isNull(), c.limpa);
        }
    });
    // Closing at once after showing stores nothing and asks nothing.
    abre(2, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda&, DBVerticalGrid&) {
        editor.B_Sair->Click();
        EXPECT_FALSE(editor.isVisible());
    });
    for (const Case& c : cases)
        EXPECT_EQ(gravado(c.coluna, 2).toText(), c.valor.toText()) << c.coluna;
}

// "Leitor" hides the traceability label and stores 0 in it; "Balança" shows it again. The
// label switch shows or hides the sex check, clearing it; the scale and closing rows set
// automatic label printing: off for the Líder scale, on for any other.
TEST_F(PaginaExpedicaoTest, VisibilityAndLabelPrintingRules)
{
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda& list, DBVerticalGrid& grade) {
        data::DataSet& row = *list.MainTable;
        VGridEditorRow* rastreabilidade = linha(grade, "cxDBVerticalGrid1UTILIZA_ETIQUETA_RAST");
        VGridEditorRow* sexo = linha(grade, "cxDBVerticalGrid1VALIDAR_SEXO_PRODUTO_EXPEDICAO");
        EXPECT_TRUE(rastreabilidade->visible());  // scale shipping

        // Through the cell's drop-down, as the user picks: written at once.
        VGridEditorRow* tipo = linha(grade, "cxDBVerticalGrid1TIPO_EXPEDICAO");
        editor.PageControl1->setActivePage(editor.page(s("tsExpedicao")));
        grade.setFocusedRow(tipo);
        grade.editItem(tipo->item(), 1);
        auto* combo = grade.findChild<QComboBox*>(s("cxDBVerticalGrid1TIPO_EXPEDICAO_Editor"));
        ASSERT_NE(combo, nullptr);
        combo->setCurrentIndex(combo->findText(s("Leitor")));
        EXPECT_EQ(row.fieldByName(s("TIPO_EXPEDICAO")).asString(), s("L"));
        EXPECT_FALSE(rastreabilidade->visible());
        EXPECT_EQ(row.fieldByName(s("UTILIZA_ETIQUETA_RAST")).asInteger(), 0);
        grade.commitPending();  // the cell is left: nothing more to write
        EXPECT_EQ(row.fieldByName(s("TIPO_EXPEDICAO")).asString(), s("L"));
        tipo->changeValue(s("B"));
        EXPECT_TRUE(rastreabilidade->visible());
        EXPECT_EQ(row.fieldByName(s("UTILIZA_ETIQUETA_RAST")).asInteger(), 0);

        row.fieldByName(s("VALIDAR_SEXO_PRODUTO_EXPEDICAO")).setValue(Value(1));
        rastreabilidade->changeValue(s("1"));
        EXPECT_TRUE(sexo->visible());
        rastreabilidade->changeValue(s("0"));
        EXPECT_FALSE(sexo->visible());
        EXPECT_EQ(row.fieldByName(s("VALIDAR_SEXO_PRODUTO_EXPEDICAO")).asInteger(), 0);

        struct Case {
            const char* linha;
            const char* valor;
            int automatico;
        };
        const Case cases[] = {
            {"cxDBVerticalGrid1TIPO_BALANCA_EXPEDICAO", "L", 0},
            {"cxDBVerticalGrid1TIPO_BALANCA_EXPEDICAO", "T", 1},
            {"cxDBVerticalGrid1TIPO_BALANCA_EXPEDICAO", "L", 0},
            // Closing changed with the Líder scale: still off, even when it was on.
            {"cxDBVerticalGrid1FECHAMENTO_EXPEDICAO", "F", 0},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.linha) + " " + c.valor);
            row.fieldByName(s("IMPRESSAO_ETIQUETA_AUTOMATICO")).setValue(Value(1 - c.automatico));
            linha(grade, c.linha)->changeValue(s(c.valor));
            EXPECT_EQ(row.fieldByName(s("IMPRESSAO_ETIQUETA_AUTOMATICO")).asInteger(), c.automatico);
        }
        editor.B_Grava->Click();
    });
    EXPECT_EQ(gravado("TIPO_EXPEDICAO", 1).toText(), s("B"));
    EXPECT_EQ(gravado("FECHAMENTO_EXPEDICAO", 1).toText(), s("F"));
    EXPECT_EQ(gravado("IMPRESSAO_ETIQUETA_AUTOMATICO", 1).toInt(), 0);
    EXPECT_EQ(gravado("UTILIZA_ETIQUETA_RAST", 1).toInt(), 0);
}

// A value picked in a row's drop-down that is still open is what "Grava" and "Sair" check and
// store: the label layout writes at once, any other row's value is taken before the checks.
TEST_F(PaginaExpedicaoTest, AValueStillBeingPickedIsCheckedAndStored)
{
    struct Case {
        const char* nome;
        const char* linha;      // the row left with its drop-down open
        const char* item;       // the item picked
        const char* coluna;
        int esperado;
        bool sair;              // "Sair" and "Sim" to the question, else "Grava"
        const char* preparo;    // the column that makes the value required
    };
    const Case cases[] = {
        {"layout, Grava", "cxDBVerticalGrid1LAYOUT_ETQ_CLIENTE_EXPEDICAO", "Etiqueta Cliente (5)",
         "LAYOUT_ETQ_CLIENTE_EXPEDICAO", 5, false, "IMPRIME_ETQ_CLIENTE_EXPEDICAO"},
        {"layout, Sair", "cxDBVerticalGrid1LAYOUT_ETQ_CLIENTE_EXPEDICAO", "Etiqueta Cliente (5)",
         "LAYOUT_ETQ_CLIENTE_EXPEDICAO", 5, true, "IMPRIME_ETQ_CLIENTE_EXPEDICAO"},
        {"chamber, Grava", "cxDBVerticalGrid1ID_CAMARA_SEPARACAO", "Câmara 3 (3)", "ID_CAMARA_SEPARACAO", 3, false,
         "UTILIZA_AREA_SEPARACAO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        session.db().exec(s("UPDATE ZEBLO_VEN.PARAMETROS SET IMPRIME_ETQ_CLIENTE_EXPEDICAO = 'N', "
                            "LAYOUT_ETQ_CLIENTE_EXPEDICAO = NULL, UTILIZA_AREA_SEPARACAO = 0, ID_CAMARA_SEPARACAO = NULL "
                            "WHERE CODIGO_EMPRESA = 2"));
        abre(2, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda& list, DBVerticalGrid& grade) {
            editor.PageControl1->setActivePage(editor.page(s("tsExpedicao")));
            data::Field& preparo = list.MainTable->fieldByName(s(c.preparo));
            if (QLatin1String(c.preparo) == QLatin1String("UTILIZA_AREA_SEPARACAO"))
                linha(grade, "cxDBVerticalGrid1DBEditorRow3")->changeValue(s("1"));
            else
                linha(grade, "cxDBVerticalGrid1IMPRIME_ETQ_CLIENTE_EXPEDICAO")->changeValue(s("P"));
            ASSERT_FALSE(preparo.asString() == s("N") || preparo.asString() == s("0"));
            VGridEditorRow* row = linha(grade, c.linha);
            widgets::FocusControl(&grade);
            grade.setFocusedRow(row);
            grade.editItem(row->item(), 1);
            auto* combo = grade.findChild<QComboBox*>(s(c.linha) + s("_Editor"));
            ASSERT_NE(combo, nullptr);
            combo->setFocus();
            combo->setCurrentIndex(combo->findText(s(c.item)));
            if (c.sair) {
                messages.expect(MsgType::Confirmation, s("Dados alterados. Deseja gravar o registro?"), widgets::mrYes);
                editor.B_Sair->Click();
            } else {
                editor.B_Grava->Click();
            }
            EXPECT_EQ(messages.pending(), 0);
            EXPECT_FALSE(editor.isVisible());
        });
        EXPECT_EQ(gravado(c.coluna, 2).toInt(), c.esperado);
    }
}

// The switches of the grid say "Sim" or "Não" beside their box.
TEST_F(PaginaExpedicaoTest, SwitchesSaySimOrNao)
{
    abre(1, [&](TF_ParametrosVendaDetalhe&, TF_ParametrosVenda&, DBVerticalGrid& grade) {
        VGridEditorRow* tendal = linha(grade, "cxDBVerticalGrid1DBEditorRow8");
        VGridEditorRow* csn = linha(grade, "cxDBVerticalGrid1UTILIZA_CONTROLE_CSN");
        EXPECT_EQ(tendal->item()->text(1), s("Sim"));
        EXPECT_EQ(csn->item()->text(1), s("Não"));
        csn->changeValue(s("1"));
        EXPECT_EQ(csn->item()->text(1), s("Sim"));
    });
}

// The rows show the company's values with their formats and choices, the drop-downs list
// the layouts, chambers... by description and store the code, and what the user changes is
// stored with the row.
TEST_F(PaginaExpedicaoTest, RowsShowAndStoreTheirColumns)
{
    session.db().exec(s("UPDATE ZEBLO_VEN.PARAMETROS SET PESO_MINIMO_BALANCAO = 1234.5, PESO_MINIMO_EXPEDICAO = 60, "
                        "IMPRIME_ETQ_CLIENTE_EXPEDICAO = 'P', LAYOUT_ETQ_CLIENTE_EXPEDICAO = 5 WHERE CODIGO_EMPRESA = 1"));
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda&, DBVerticalGrid& grade) {
        EXPECT_EQ(linha(grade, "cxDBVerticalGrid1PESO_MINIMO_BALANCAO")->displayText(), s("1.234,500"));
        EXPECT_EQ(linha(grade, "cxDBVerticalGrid1PESO_MINIMO_EXPEDICAO")->displayText(), s("60,00"));
        EXPECT_EQ(linha(grade, "cxDBVerticalGrid1IMPRIME_ETQ_CLIENTE_EXPEDICAO")->displayText(),
                  s("Conforme Cadastro do Produto"));
        EXPECT_EQ(linha(grade, "cxDBVerticalGrid1LAYOUT_ETQ_CLIENTE_EXPEDICAO")->displayText(), s("Etiqueta Cliente (5)"));
        // New-style layouts only in list E.
        EXPECT_EQ(linha(grade, "cxDBVerticalGrid1ID_LAYOUT_ETQ_CARRINHO")->items(),
                  (QStringList{QString(), s("Etiqueta Carrinho (6)")}));
        EXPECT_EQ(linha(grade, "cxDBVerticalGrid1ID_CAMARA_SEPARACAO")->items(), (QStringList{QString(), s("Câmara 3 (3)")}));

        const std::pair<const char*, const char*> changes[] = {
            {"cxDBVerticalGrid1DBEditorRow3", "1"},
            {"cxDBVerticalGrid1ID_CAMARA_SEPARACAO", "3"},
            {"cxDBVerticalGrid1PESO_MAXIMO_BALANCAO", "1500,25"},
            {"cxDBVerticalGrid1EMAIL_DEST_TARA_LOGISTICA", "logistica@exemplo.com.br"},
            {"cxDBVerticalGrid1SEPARACAO_PRODUTOS_POR_LOTE", "2"},
            {"cxDBVerticalGrid1FORMA_CONFERENCIA_EMBARQUE", "1"},
            {"cxDBVerticalGrid1LAYOUT_ETQ_CLIENTE_EXPEDICAO", ""},
        };
        for (const auto& [nome, valor] : changes)
            linha(grade, nome)->changeValue(s(valor));
        // The emptied layout is refused on saving, with its row focused.
        messages.expect(MsgType::Warning, {});
        editor.B_Grava->Click();
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_EQ(grade.focusedRow(), grade.row(s("cxDBVerticalGrid1LAYOUT_ETQ_CLIENTE_EXPEDICAO")));
        linha(grade, "cxDBVerticalGrid1LAYOUT_ETQ_CLIENTE_EXPEDICAO")->changeValue(s("5"));
        editor.B_Grava->Click();
        EXPECT_FALSE(editor.isVisible());
    });
    EXPECT_EQ(gravado("UTILIZA_AREA_SEPARACAO", 1).toInt(), 1);
    EXPECT_EQ(gravado("ID_CAMARA_SEPARACAO", 1).toInt(), 3);
    EXPECT_DOUBLE_EQ(gravado("PESO_MAXIMO_BALANCAO", 1).toDouble(), 1500.25);
    EXPECT_EQ(gravado("EMAIL_DEST_TARA_LOGISTICA", 1).toText(), s("logistica@exemplo.com.br"));
    EXPECT_EQ(gravado("SEPARACAO_PRODUTOS_POR_LOTE", 1).toInt(), 2);
    EXPECT_EQ(gravado("FORMA_CONFERENCIA_EMBARQUE", 1).toInt(), 1);
    EXPECT_EQ(gravado("LAYOUT_ETQ_CLIENTE_EXPEDICAO", 1).toInt(), 5);
}

// The exceptions and workstation rows list every member of the company in order, and a
// company with none shows none, also after another company was shown.
TEST_F(PaginaExpedicaoTest, ComputedRowsListEveryMemberOfTheCompany)
{
    abre(1, [&](TF_ParametrosVendaDetalhe&, TF_ParametrosVenda&, DBVerticalGrid& grade) {
        EXPECT_EQ(linha(grade, "VG_EXCECOES")->displayText(), s("100-Traseiro;300-Dianteiro, resfriado"));
        EXPECT_EQ(linha(grade, "VG_EXCECOES")->item()->text(1), s("100-Traseiro;300-Dianteiro, resfriado"));
        EXPECT_EQ(linha(grade, "VG_ESTACOES_TRABALHO_CAIXARIA")->displayText(), s("Doca 1;Doca 2"));
        EXPECT_EQ(linha(grade, "VG_ESTACOES_TRABALHO_CARNE_OSSO")->displayText(), s("Doca 1"));
    });
    session.db().exec(s("DELETE FROM ZEBLO_VEN.PARAMETRO_EXPEDICAO_TENDAL WHERE CODIGO_EMPRESA = 2"));
    abre(2, [&](TF_ParametrosVendaDetalhe&, TF_ParametrosVenda&, DBVerticalGrid& grade) {
        EXPECT_EQ(linha(grade, "VG_EXCECOES")->displayText(), QString());
        EXPECT_EQ(linha(grade, "VG_ESTACOES_TRABALHO_CAIXARIA")->displayText(), QString());
        EXPECT_EQ(linha(grade, "VG_ESTACOES_TRABALHO_CARNE_OSSO")->displayText(), QString());
    });
}

// With the tendal confirmation off the button of "Exceções" does nothing; on, it opens the
// dialog, whose additions and deletions are in the database at once (also when the editor is
// cancelled) and in the row's text when it closes.
TEST_F(PaginaExpedicaoTest, ExceptionsButtonOpensTheDialogOnlyWhenConfirmationIsOn)
{
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda&, DBVerticalGrid& grade) {
        VGridEditorRow* tendal = linha(grade, "cxDBVerticalGrid1DBEditorRow8");
        VGridEditorRow* excecoes = linha(grade, "VG_EXCECOES");
        EXPECT_TRUE(excecoes->buttonEnabled());
        tendal->changeValue(s("0"));
        EXPECT_FALSE(excecoes->buttonEnabled());
        clicaBotao(grade, "VG_EXCECOES");  // no window: an unplanned one would fail the test
        tendal->changeValue(s("1"));
        EXPECT_TRUE(excecoes->buttonEnabled());

        // The cell's button, as the user clicks it.
        editor.PageControl1->setActivePage(editor.page(s("tsExpedicao")));
        grade.setFocusedRow(excecoes);
        grade.editItem(excecoes->item(), 1);
        auto* celula = grade.findChild<widgets::ButtonEdit*>(s("VG_EXCECOES_Editor"));
        ASSERT_NE(celula, nullptr);
        EXPECT_TRUE(celula->edit()->isReadOnly());
        EXPECT_EQ(celula->valueText(), s("100-Traseiro;300-Dianteiro, resfriado"));

        windows.plan([&](QDialog& janela) {
            auto& dialogo = dynamic_cast<TF_ParametrosVendaDetalheExcecoes&>(janela);
            EXPECT_EQ(dialogo.windowTitle(), s("Confirmação de Peso na Expedição de Tendal - Exceções"));
            EXPECT_FALSE(dialogo.B_Grava->isVisibleTo(&dialogo));
            EXPECT_EQ(dialogo.Q_ParametrosProdutoExpedicao.recordCount(), 2);
            // Only CCO products not yet exempted for this company are offered.
            answers = {Value(200)};
            dialogo.btnAdicionarProduto->Click();
            ASSERT_EQ(searches.size(), 1u);
            EXPECT_EQ(searches[0].offered, (QStringList{s("200")}));
            EXPECT_EQ(std::tie(searches[0].result, searches[0].column, searches[0].op), std::make_tuple(1, 2, 1));
            EXPECT_EQ(dialogo.Q_ParametrosProdutoExpedicao.recordCount(), 3);
            EXPECT_EQ(produtosIsentos(1), (QStringList{s("11"), s("12"), s("13")}));
            // The first listed (Traseiro, 12) is deleted at once.
            ASSERT_TRUE(dialogo.Q_ParametrosProdutoExpedicao.locate(s("SEQUENCIAL_PRODUTO"), {Value(12)}));
            dialogo.btnExcluirProduto->Click();
            EXPECT_EQ(produtosIsentos(1), (QStringList{s("11"), s("13")}));
            dialogo.B_Sair->Click();
        });
        celula->button()->click();
        EXPECT_EQ(windows.pending(), 0);
        EXPECT_EQ(excecoes->displayText(), s("200-Costela;300-Dianteiro, resfriado"));
    });
    // The editor was cancelled: the changes of the list stay.
    EXPECT_EQ(produtosIsentos(1), (QStringList{s("11"), s("13")}));
    EXPECT_EQ(produtosIsentos(2), (QStringList{s("13")}));
}

// The workstation buttons follow the permission switch; each stores the row first (through
// the save's checks) and opens the dialog in its mode.
TEST_F(PaginaExpedicaoTest, WorkstationButtonsStoreTheRowFirstAndOpenTheirMode)
{
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda& list, DBVerticalGrid& grade) {
        VGridEditorRow* permissao = linha(grade, "VG_ATIVA_PERMISSAO_ESTACAO_TRABALHO");
        permissao->changeValue(s("0"));
        EXPECT_FALSE(linha(grade, "VG_ESTACOES_TRABALHO_CAIXARIA")->buttonEnabled());
        EXPECT_FALSE(linha(grade, "VG_ESTACOES_TRABALHO_CARNE_OSSO")->buttonEnabled());
        clicaBotao(grade, "VG_ESTACOES_TRABALHO_CAIXARIA");
        permissao->changeValue(s("1"));
        EXPECT_TRUE(linha(grade, "VG_ESTACOES_TRABALHO_CARNE_OSSO")->buttonEnabled());

        // A failing save check: the message, and no window.
        linha(grade, "cxDBVerticalGrid1DBEditorRow3")->changeValue(s("1"));
        messages.expect(MsgType::Warning,
                        s("Ao marcar o parâmetro \"Utiliza Área de Separação\" é obrigatório informar o campo \"Câmara\"."));
        clicaBotao(grade, "VG_ESTACOES_TRABALHO_CARNE_OSSO");
        EXPECT_EQ(gravado("UTILIZA_AREA_SEPARACAO", 1).toInt(), 0);
        linha(grade, "cxDBVerticalGrid1DBEditorRow3")->changeValue(s("0"));

        linha(grade, "cxDBVerticalGrid1SOLICITA_DATA_ABATE")->changeValue(s("1"));
        windows.plan([&](QDialog& janela) {
            auto& dialogo = dynamic_cast<TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao&>(janela);
            // The row is stored before the window opens.
            EXPECT_EQ(gravado("SOLICITA_DATA_ABATE", 1).toInt(), 1);
            EXPECT_EQ(dialogo.windowTitle(), s("Estações de Trabalho Permitidas - Carne com Osso"));
            EXPECT_EQ(dialogo.Q_ParametrosEstacao.recordCount(), 1);
            // Doca 2 is allowed for boxed goods only: offered here, and allowed in a second row.
            answers = {Value(22)};
            dialogo.btnAdicionarProduto->Click();
            ASSERT_EQ(searches.size(), 1u);
            EXPECT_EQ(searches[0].offered, (QStringList{s("22")}));
            EXPECT_EQ(std::tie(searches[0].result, searches[0].column, searches[0].op), std::make_tuple(3, 2, 1));
            EXPECT_EQ(dialogo.Q_ParametrosEstacao.recordCount(), 2);
            dialogo.B_Sair->Click();
        });
        clicaBotao(grade, "VG_ESTACOES_TRABALHO_CARNE_OSSO");
        EXPECT_EQ(windows.pending(), 0);
        EXPECT_EQ(list.MainTable->state(), data::DataSetState::Edit);
        EXPECT_EQ(linha(grade, "VG_ESTACOES_TRABALHO_CARNE_OSSO")->displayText(), s("Doca 1;Doca 2"));

        windows.plan([&](QDialog& janela) {
            auto& dialogo = dynamic_cast<TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao&>(janela);
            EXPECT_EQ(dialogo.windowTitle(), s("Estações de Trabalho Permitidas - Caixaria"));
            EXPECT_EQ(dialogo.Q_ParametrosEstacao.recordCount(), 2);
            // Every workstation of the company is allowed for boxed goods: none offered, none of
            // another company.
            dialogo.btnAdicionarProduto->Click();
            EXPECT_TRUE(searches.back().offered.isEmpty());
            EXPECT_EQ(dialogo.Q_ParametrosEstacao.recordCount(), 2);
            // Removing both empties the row's text.
            dialogo.btnExcluirProduto->Click();
            dialogo.btnExcluirProduto->Click();
            dialogo.btnExcluirProduto->Click();  // nothing left: nothing happens
            dialogo.B_Sair->Click();
        });
        clicaBotao(grade, "VG_ESTACOES_TRABALHO_CAIXARIA");
        EXPECT_EQ(linha(grade, "VG_ESTACOES_TRABALHO_CAIXARIA")->displayText(), QString());
        editor.B_Sair->Click();
    });
    EXPECT_EQ(estacoesPermitidas(1), (QStringList{s("21:0/1"), s("22:0/1")}));
    EXPECT_EQ(estacoesPermitidas(2), QStringList{});
}

// A user who may only consult the row can neither change the grid nor open the dialogs that
// write at once or store the row.
TEST_F(PaginaExpedicaoTest, ConsultOnlyUsersChangeNothing)
{
    session.insert(s("ZEBLO.PERMISSAO_USUARIO"), {{s("USUARIO"), s("VENDAS")}, {s("NO_INSERT"), 1}, {s("NO_UPDATE"), 1},
                                                  {s("NO_DELETE"), 1}});
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda&, DBVerticalGrid& grade) {
        EXPECT_TRUE(editor.NO_Update);
        EXPECT_FALSE(linha(grade, "cxDBVerticalGrid1SOLICITA_PLACA_EXPEDICAO")->canEdit());
        for (const char* nome : {"VG_EXCECOES", "VG_ESTACOES_TRABALHO_CAIXARIA", "VG_ESTACOES_TRABALHO_CARNE_OSSO"}) {
            EXPECT_FALSE(linha(grade, nome)->buttonEnabled()) << nome;
            clicaBotao(grade, nome);  // no window
        }
        editor.B_Sair->Click();
    });
    EXPECT_EQ(produtosIsentos(1), (QStringList{s("11"), s("12")}));
}

// The expand and collapse buttons act on every category; selecting the page expands them.
TEST_F(PaginaExpedicaoTest, ExpandAndCollapseEveryCategory)
{
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda&, DBVerticalGrid& grade) {
        const auto categorias = [&](bool expandidas) {
            for (widgets::VGridRow* r : grade.rows())
                if (auto* c = qobject_cast<widgets::VGridCategoryRow*>(r); c && c->expanded() != expandidas)
                    return false;
            return true;
        };
        EXPECT_FALSE(qobject_cast<widgets::VGridCategoryRow*>(grade.row(s("catControleLogistica")))->expanded());
        editor.PageControl1->setActivePage(editor.page(s("tsExpedicao")));
        EXPECT_TRUE(categorias(true));
        editor.controleChamado<widgets::Button>(s("b_Retrair"))->Click();
        EXPECT_TRUE(categorias(false));
        editor.controleChamado<widgets::Button>(s("b_Expandir"))->Click();
        EXPECT_TRUE(categorias(true));
    });
}

// The exceptions dialog on its own: a cancelled search begins no row; a refused addition
// leaves none half-made; the same product may be exempted for another company.
TEST_F(PaginaExpedicaoTest, ExceptionsDialogAddsOnlyWhatWasChosen)
{
    data::Query registro(&session.db());
    registro.sql().setText(s("SELECT CODIGO_EMPRESA FROM ZEBLO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 2"));
    registro.open();
    data::DataSource fonte(&registro);
    TF_ParametrosVendaDetalheExcecoes dialogo(&fonte);
    dialogo.abreLista(Value(2));
    ASSERT_EQ(dialogo.Q_ParametrosProdutoExpedicao.recordCount(), 1);

    answers = {Value()};
    dialogo.btnAdicionarProduto->Click();
    EXPECT_EQ(dialogo.Q_ParametrosProdutoExpedicao.state(), data::DataSetState::Browse);
    EXPECT_EQ(dialogo.Q_ParametrosProdutoExpedicao.recordCount(), 1);
    // Company 1's exemptions do not hide a product from company 2.
    EXPECT_EQ(searches.back().offered, (QStringList{s("100"), s("300")}));

    // The sequence's next key is taken already: the database refuses, nothing is left begun.
    const int proximo = session.value(s("SELECT ZEBLO_VEN.SQ_PARAMETRO_EXPEDICAO_TENDAL.NEXTVAL FROM DUAL")).toInt() + 1;
    excecao(proximo, 1, 14);
    answers = {Value(100)};
    EXPECT_ANY_THROW(dialogo.btnAdicionarProduto->Click());
    EXPECT_EQ(dialogo.Q_ParametrosProdutoExpedicao.state(), data::DataSetState::Browse);
    EXPECT_EQ(dialogo.Q_ParametrosProdutoExpedicao.recordCount(), 1);
    EXPECT_EQ(produtosIsentos(2), (QStringList{s("13")}));

    answers = {Value(100)};
    dialogo.btnAdicionarProduto->Click();
    EXPECT_EQ(produtosIsentos(2), (QStringList{s("12"), s("13")}));
    ASSERT_TRUE(dialogo.Q_ParametrosProdutoExpedicao.locate(s("CODIGO_PRODUTO"), {Value(100)}));
    EXPECT_EQ(dialogo.Q_ParametrosProdutoExpedicao.fieldByName(s("DESCRICAO")).asString(), s("Traseiro"));
}

// The workstations dialog on its own: the list and the search follow the mode; nothing chosen
// adds nothing; a refused addition leaves no half-made row.
TEST_F(PaginaExpedicaoTest, WorkstationsDialogFollowsItsModeAndAddsOnlyWhatWasChosen)
{
    data::Query registro(&session.db());
    registro.sql().setText(s("SELECT CODIGO_EMPRESA FROM ZEBLO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1"));
    registro.open();
    data::DataSource fonte(&registro);
    TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao dialogo(&fonte);
    windows.plan([&](QDialog&) {
        EXPECT_EQ(dialogo.windowTitle(), s("Estações de Trabalho Permitidas - Carne com Osso"));
        EXPECT_EQ(dialogo.Q_ParametrosEstacao.recordCount(), 1);
        dialogo.btnAdicionarProduto->Click();  // nothing chosen
        EXPECT_EQ(dialogo.Q_ParametrosEstacao.state(), data::DataSetState::Browse);
        EXPECT_EQ(searches.back().offered, (QStringList{s("22")}));

        const int proximo = session.value(s("SELECT ZEBLO_VEN.SQ_PARAMETRO_ESTACAO_EXPEDICAO.NEXTVAL FROM DUAL")).toInt() + 1;
        estacao(proximo, 23, 2, 1, 0);
        answers = {Value(22)};
        EXPECT_ANY_THROW(dialogo.btnAdicionarProduto->Click());
        EXPECT_EQ(dialogo.Q_ParametrosEstacao.state(), data::DataSetState::Browse);
        EXPECT_EQ(dialogo.Q_ParametrosEstacao.recordCount(), 1);
        dialogo.B_Sair->Click();
    });
    dialogo.v_caixaria = 0;
    dialogo.ShowModal();
    EXPECT_EQ(estacoesPermitidas(1), (QStringList{s("21:0/1"), s("21:1/0"), s("22:1/0")}));
}

} // namespace
