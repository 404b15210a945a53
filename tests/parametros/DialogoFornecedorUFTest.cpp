// "Fornecedores por UF": the suppliers of the anticipated ICMS-ST bill, one per state, of the
// company whose parameters row is being edited; additions and deletions stored at once.
#include "TestSession.h"

#include "data/DataSource.h"
#include "data/Errors.h"
#include "data/Query.h"
#include "parametros/dialogs/TF_ParametrosVendaDetalheFornecedorUF.h"
#include "parametros/editor/CodeLookup.h"
#include "widgets/Commands.h"
#include "widgets/DBGrid.h"
#include "widgets/testing/GTestDoubles.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <gtest/gtest.h>

#include <functional>

using parametros_test::s;
using data::Value;
using parametros::editor::CodeLookup;
using parametros_test::TestSession;
using widgets::MsgType;
using widgets::testing::ScriptedMessages;
using widgets::testing::ScriptedModalRunner;

namespace {

using Dialogo = TF_ParametrosVendaDetalheFornecedorUF;

const QString kInativo = s("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
const QString kPergunta = s("Deseja Realmente excluir este fornecedor?");

// Suppliers: 1 and 3 of SP, 2 of MG, 4 of GO, 5 of BA (inactive entity), 6 of PR without an
// entity, 7 of PR. Company 1 lists SP (1) and MG (2); company 2 lists GO (4).
class DialogoFornecedorUFTest : public ::testing::Test {
protected:
    DialogoFornecedorUFTest()
    {
        widgets::testing::reportFailuresToGTest();
        for (const auto& [id, ativa] : {std::pair{10, 1}, std::pair{11, 0}})
            session.insert(s("ZEBLO_VEN.ENTIDADE"), {{s("ID_ENTIDADE"), id}, {s("CODIGO_ENTIDADE"), id},
                                                     {s("NOME"), s("Entidade %1").arg(id)},
                                                     {s("TIPO_ENTIDADE"), s("J")}, {s("ATIVA"), ativa}});
        const struct {
            int codigo;
            const char* nome;
            const char* uf;
            int entidade;
        } fornecedores[] = {{1, "Frigorífico Paulista", "SP", 10}, {2, "Laticínios Mineiros", "MG", 10},
                            {3, "Carnes Paulistanas", "SP", 10},  {4, "Distribuidora Goiana", "GO", 10},
                            {5, "Atacado Baiano", "BA", 11},      {6, "Sem Cadastro", "PR", 0},
                            {7, "Paraná Alimentos", "PR", 10}};
        for (const auto& f : fornecedores)
            session.insert(s("ZEBLO_MAT.FORNECEDOR"), {{s("CODIGO_FORNECEDOR"), f.codigo},
                                                       {s("RAZAO_SOCIAL"), s(f.nome)},
                                                       {s("UF"), s(f.uf)},
                                                       {s("ID_ENTIDADE"), f.entidade ? Value(f.entidade) : Value()}});
        adicionaNoBanco(1, s("SP"), 1);
        adicionaNoBanco(1, s("MG"), 2);
        adicionaNoBanco(2, s("GO"), 4);

        registro.addField(s("CODIGO_EMPRESA"), data::FieldType::Int16);
        registro.open();
        registro.append();
        registro.fieldByName(s("CODIGO_EMPRESA")).setValue(Value(1));
        registro.post();

        anterior = CodeLookup::search();
        CodeLookup::search() = [this](const QString& sql, int result, int column, int op) {
            searches.push_back({sql, result, column, op});
            return answers.empty() ? Value() : answers.takeFirst();
        };
    }
    ~DialogoFornecedorUFTest() override { CodeLookup::search() = anterior; }

    void adicionaNoBanco(int empresa, const QString& uf, int fornecedor)
    {
        const Value id = session.value(s("SELECT ZEBLO_VEN.SEQ_PARAMETROS_FORNECEDOR_UF.NEXTVAL FROM DUAL"));
        session.insert(s("ZEBLO_VEN.PARAMETROS_FORNECEDOR_UF"), {{s("ID_PARAMETROS_FORNECEDOR_UF"), id},
                                                                 {s("CODIGO_EMPRESA"), empresa},
                                                                 {s("UF"), uf},
                                                                 {s("CODIGO_FORNECEDOR"), fornecedor}});
    }

    // Shows the dialog of the row's company modally and runs the script while it is shown.
    void abre(const std::function<void(Dialogo&)>& script)
    {
        windows.plan([&](QDialog& shown) {
            auto* d = qobject_cast<Dialogo*>(&shown);
            ASSERT_NE(d, nullptr);
            script(*d);
        });
        dialogo.ShowModal();
        EXPECT_EQ(windows.pending(), 0);
    }

    // What the dataset lists, as "UF:code:name" in its order.
    static QStringList listados(data::DataSet& q)
    {
        QStringList result;
        for (int i = 0; i < q.visibleRowCount(); ++i)
            result << QStringLiteral("%1:%2:%3")
                          .arg(q.valueAt(i, q.fieldByName(s("UF")).index()).toText(),
                               q.valueAt(i, q.fieldByName(s("CODIGO_FORNECEDOR")).index()).toText(),
                               q.valueAt(i, q.fieldByName(s("RAZAO_SOCIAL")).index()).toText());
        return result;
    }
    // What the database holds for a company, as "UF:code" ordered by state.
    QStringList gravados(int empresa)
    {
        data::Query q(&session.db());
        q.sql().setText(s("SELECT UF, CODIGO_FORNECEDOR FROM ZEBLO_VEN.PARAMETROS_FORNECEDOR_UF WHERE CODIGO_EMPRESA = :E "
                          "ORDER BY UF"));
        q.paramByName(s("E")).setValue(Value(empresa));
        q.open();
        QStringList result;
        for (q.first(); !q.eof(); q.next())
            result << q.field(0).asString() + u':' + q.field(1).asString();
        return result;
    }
    // The supplier codes a search text offers, as the search dialog would list them.
    QStringList oferecidos(const QString& sql)
    {
        data::Query q(&session.db());
        q.sql().setText(sql);
        q.open();
        QStringList result;
        for (q.first(); !q.eof(); q.next())
            result << q.field(0).asString();
        return result;
    }

    struct Search {
        QString sql;
        int result, column, op;
    };

    TestSession session;
    ScriptedMessages messages;
    ScriptedModalRunner windows;
    data::DataSet registro;
    data::DataSource fonteRegistro{&registro};
    Dialogo dialogo{&fonteRegistro};
    CodeLookup::SearchFn anterior;
    std::vector<Search> searches;
    QList<Value> answers;
};

// The window keeps only its close button, at the left edge, and lists the row's company only.
TEST_F(DialogoFornecedorUFTest, ShowsOnlyTheCloseButtonAndTheRowCompanysSuppliers)
{
    abre([&](Dialogo& d) {
        EXPECT_EQ(d.caption(), s("Fornecedores por UF"));
        for (QWidget* w : {static_cast<QWidget*>(d.B_Visualiza), static_cast<QWidget*>(d.B_Imprime),
                           static_cast<QWidget*>(d.B_Envia), static_cast<QWidget*>(d.B_Exportar),
                           static_cast<QWidget*>(d.ToolButton1)})
            EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
        ASSERT_TRUE(d.B_Sair->isVisible());
        EXPECT_EQ(d.ToolBar1->layout()->indexOf(d.B_Sair), 0);
        EXPECT_EQ(d.btnAdiciona->hint(), s("Adiciona Fornecedor de UF ainda não utilizada"));
        EXPECT_EQ(d.btnExcluir->hint(), s("Exclui Fornecedor"));

        ASSERT_EQ(d.GridFornecedorUF->columnCount(), 3);
        EXPECT_EQ(d.GridFornecedorUF->column(0)->title(), s("UF"));
        EXPECT_EQ(d.GridFornecedorUF->column(1)->title(), s("Código"));
        EXPECT_EQ(d.GridFornecedorUF->column(2)->title(), s("Razão Social"));
        EXPECT_TRUE(d.GridFornecedorUF->isReadOnly());

        EXPECT_EQ(listados(d.Q_parametros_uf), (QStringList{s("SP:1:Frigorífico Paulista"), s("MG:2:Laticínios Mineiros")}));
        d.B_Sair->Click();
    });
    EXPECT_FALSE(windows.lastLeftOpen());
}

// The search never offers a supplier already listed nor one of a state the company already
// has; other companies' rows do not narrow it. Cancelling the search changes nothing.
TEST_F(DialogoFornecedorUFTest, SearchOffersOnlySuppliersOfStatesNotYetUsed)
{
    const struct {
        int empresa;
        QStringList oferecidos;
    } casos[] = {
        {1, {s("4"), s("5"), s("7")}},                  // SP (1, 3) and MG (2) taken; 6 has no entity
        {2, {s("1"), s("2"), s("3"), s("5"), s("7")}},  // only GO (4) taken
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.empresa);
        searches.clear();
        registro.edit();
        registro.fieldByName(s("CODIGO_EMPRESA")).setValue(Value(caso.empresa));
        registro.post();
        abre([&](Dialogo& d) {
            const QStringList antes = listados(d.Q_parametros_uf);
            d.btnAdiciona->Click();
            EXPECT_EQ(listados(d.Q_parametros_uf), antes);
            EXPECT_FALSE(d.Q_parametros_uf.editing());
        });
        ASSERT_EQ(searches.size(), 1u);
        EXPECT_EQ(oferecidos(searches[0].sql), caso.oferecidos);
        EXPECT_EQ(searches[0].result, 1);  // the code
        EXPECT_EQ(searches[0].column, 3);  // "Razão Social"
        EXPECT_EQ(searches[0].op, 3);      // "Contendo"
    }
    EXPECT_EQ(gravados(1), (QStringList{s("MG:2"), s("SP:1")}));
}

// A chosen supplier is added with its own state and stored at once under the row's company,
// even in a state another company already uses.
TEST_F(DialogoFornecedorUFTest, ChosenSupplierIsStoredAtOnceWithItsState)
{
    answers = {Value(4), Value(7)};
    abre([&](Dialogo& d) {
        d.btnAdiciona->Click();
        d.btnAdiciona->Click();
        EXPECT_FALSE(d.Q_parametros_uf.updatesPending());
        QStringList lista = listados(d.Q_parametros_uf);
        lista.sort();  // each new row goes in at the current one
        EXPECT_EQ(lista, (QStringList{s("GO:4:Distribuidora Goiana"), s("MG:2:Laticínios Mineiros"),
                                      s("PR:7:Paraná Alimentos"), s("SP:1:Frigorífico Paulista")}));
    });
    EXPECT_EQ(gravados(1), (QStringList{s("GO:4"), s("MG:2"), s("PR:7"), s("SP:1")}));
    EXPECT_EQ(gravados(2), (QStringList{s("GO:4")}));
    // The keys come from the sequence, one per addition.
    EXPECT_EQ(session.value(s("SELECT COUNT(DISTINCT ID_PARAMETROS_FORNECEDOR_UF) FROM ZEBLO_VEN.PARAMETROS_FORNECEDOR_UF "
                              "WHERE CODIGO_EMPRESA = 1")).toInt(),
              4);
    EXPECT_EQ(session.value(s("SELECT ZEBLO_VEN.SEQ_PARAMETROS_FORNECEDOR_UF.CURRVAL FROM DUAL")).toInt(), 3 + 2);
}

// A supplier whose entity is inactive is refused before any row is added.
TEST_F(DialogoFornecedorUFTest, InactiveSupplierIsRefusedAndNothingIsAdded)
{
    answers = {Value(5)};
    messages.expect(MsgType::Error, kInativo);
    abre([&](Dialogo& d) {
        EXPECT_THROW(d.btnAdiciona->Click(), data::EAbort);
        EXPECT_FALSE(d.Q_parametros_uf.editing());
        EXPECT_EQ(d.Q_parametros_uf.recordCount(), 2);
    });
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_EQ(gravados(1), (QStringList{s("MG:2"), s("SP:1")}));
}

// Deleting asks first: "No" keeps the row, "Yes" removes it from the database at once.
TEST_F(DialogoFornecedorUFTest, DeleteAsksAndStoresTheAnswerAtOnce)
{
    const struct {
        int resposta;
        QStringList gravados;
    } casos[] = {{widgets::mrNo, {s("MG:2"), s("SP:1")}}, {widgets::mrYes, {s("MG:2")}}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.resposta);
        messages.expect(MsgType::Confirmation, kPergunta, caso.resposta);
        abre([&](Dialogo& d) {
            ASSERT_TRUE(d.Q_parametros_uf.locate(s("UF"), {Value(s("SP"))}));
            d.btnExcluir->Click();
            EXPECT_FALSE(d.Q_parametros_uf.updatesPending());
        });
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_EQ(gravados(1), caso.gravados);
    }
    EXPECT_EQ(gravados(2), (QStringList{s("GO:4")}));
}

// The checks before a row is posted, with the row's own values: a state already stored for
// the company (here by someone else since the list was read), and a state that is not the
// supplier's. A refused row is not written and goes when the window is shown again.
TEST_F(DialogoFornecedorUFTest, PostRefusesATakenStateAndAStateNotTheSuppliers)
{
    const struct {
        const char* nome;
        std::function<void()> antes;  // while the list is shown, before the addition
        std::function<void(Dialogo&)> adiciona;
        QString mensagem;
    } casos[] = {
        {"state stored meanwhile", [&] { adicionaNoBanco(1, s("PR"), 7); },
         [&](Dialogo& d) {
             answers = {Value(7)};
             d.btnAdiciona->Click();
         },
         s("Atenção! Já existe um fornecedor cadastrado com esta UF, por favor Verifique!")},
        {"state not the supplier's", nullptr,
         [&](Dialogo& d) {
             d.Q_parametros_uf.insert();
             d.Q_parametros_uf.fieldByName(s("CODIGO_FORNECEDOR")).setValue(Value(4));
             d.Q_parametros_uf.fieldByName(s("UF")).setValue(Value(s("SC")));
             d.Q_parametros_uf.post();
         },
         s("UF escolhida SC é diferente da UF GO do Fornecedor! Por Favor Verifique!")},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        QStringList antes;
        messages.expect(MsgType::Error, caso.mensagem);
        abre([&](Dialogo& d) {
            if (caso.antes)
                caso.antes();
            antes = gravados(1);
            EXPECT_THROW(caso.adiciona(d), data::EAbort);
            EXPECT_EQ(d.Q_parametros_uf.state(), data::DataSetState::Insert);
            EXPECT_FALSE(d.Q_parametros_uf.updatesPending());
        });
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_EQ(gravados(1), antes);
        abre([&](Dialogo& d) {
            EXPECT_FALSE(d.Q_parametros_uf.editing());
            EXPECT_EQ(d.Q_parametros_uf.recordCount(), antes.size());
        });
    }
}

} // namespace
