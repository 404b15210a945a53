// The "ICMS" tab: the guide's bill to pay and the anticipated ICMS-ST; with the unified chart
// of accounts the commitment and the ST account decide the cost object, on screen and in the
// save; the ST account's checks; the boxes of the bill to receive; the suppliers per state.
#include "TestSession.h"

#include "data/Errors.h"
#include "data/Field.h"
#include "parametros/ParametrosForms.h"
#include "parametros/TF_ParametrosVenda.h"
#include "parametros/dialogs/TF_ParametrosVendaDetalheFornecedorUF.h"
#include "parametros/editor/CodeLookup.h"
#include "parametros/editor/TF_ParametrosVendaDetalhe.h"
#include "widgets/Choices.h"
#include "widgets/Commands.h"
#include "widgets/ControlFactory.h"
#include "widgets/Edits.h"
#include "widgets/Pages.h"
#include "widgets/testing/GTestDoubles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDialog>
#include <QLabel>
#include <gtest/gtest.h>

#include <functional>
#include <tuple>

using data::Value;
using parametros::editor::CodeLookup;
using parametros_test::s;
using parametros_test::TestSession;
using widgets::MsgType;
using widgets::testing::ScriptedMessages;
using widgets::testing::ScriptedModalRunner;

namespace {

// The inner parts of a page control, grid or list, which lay themselves out.
bool parteDeOutroControle(QWidget* w, QWidget* pagina)
{
    if (w->inherits("QTabBar") || w->inherits("QStackedWidget"))
        return true;
    for (QWidget* p = w->parentWidget(); p && p != pagina; p = p->parentWidget())
        if (p->inherits("QAbstractScrollArea") || p->inherits("QTabBar"))
            return true;
    return false;
}

// Every visible control of the page lies inside it, shows its caption in full and overlaps no
// sibling. With ZEBLO_SHOTS_DIR set, the editor is also saved as a picture named `nome`.
void confereLayout(TF_ParametrosVendaDetalhe& editor, QWidget* pagina, const QString& nome)
{
    QApplication::processEvents();
    const QString pasta = qEnvironmentVariable("ZEBLO_SHOTS_DIR");
    if (!pasta.isEmpty()) {
        QDir().mkpath(pasta);
        editor.grab().save(pasta + u'/' + nome + s(".png"));
    }
    const QRect area = pagina->rect();
    for (QWidget* w : pagina->findChildren<QWidget*>()) {
        if (!w->isVisible() || parteDeOutroControle(w, pagina))
            continue;
        const QRect r(w->mapTo(pagina, QPoint(0, 0)), w->size());
        EXPECT_TRUE(area.contains(r)) << w->objectName().toStdString() << " outside its page";
        if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w)) {
            EXPECT_GE(w->width(), w->sizeHint().width()) << w->objectName().toStdString() << " cut";
        }
        for (QWidget* irmao : w->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (irmao != w && irmao->isVisible()) {
                EXPECT_FALSE(w->geometry().intersects(irmao->geometry()))
                    << w->objectName().toStdString() << " overlaps " << irmao->objectName().toStdString();
            }
        }
    }
}

// Company 2 is a branch of company 1; company 3 another group's.
// Accounts (id: company, number, cost centre, linked cost objects):
//   1: 1, 100, yes, {80}      2: 1, 200, yes, {80, 81}      3: 1, 300, no, {}
//   4: 3, 400, inactive       5: 1, 400, active              6: 1, 500, not for finance
// Commitments 10, 11, 12 stand for accounts 1, 2, 3.
class PaginaICMSTest : public ::testing::Test {
protected:
    PaginaICMSTest()
    {
        widgets::testing::reportFailuresToGTest();
        for (int codigo : {1, 2, 3})
            session.addCompany(codigo, s("Empresa %1").arg(codigo));
        session.insert(s("ZEBLO_FIS.FILIAL"), {{s("CODIGO_EMPRESA"), 1}, {s("CODIGO_EMPRESA_FILIAL"), 2}});
        session.insert(s("ZEBLO.CONFIG_ZEBLO"),
                       {{s("ID_CONFIG_ZEBLO"), 1}, {s("PLANO_CONTAS_UNIFICADO"), 1}, {s("UTILIZA_ICMS_ST_ANTECIPADO"), 1}});
        const struct {
            int id, empresa, conta, centro, ativa, financeiro;
            const char* descricao;
        } contas[] = {{1, 1, 100, 1, 1, 1, "ICMS a recolher"},  {2, 1, 200, 1, 1, 1, "ICMS rateado"},
                      {3, 1, 300, 0, 1, 1, "ICMS sem centro"},  {4, 3, 400, 0, 0, 1, "Inativa de outra empresa"},
                      {5, 1, 400, 0, 1, 1, "ICMS-ST antecipado"}, {6, 1, 500, 0, 1, 0, "Só contábil"}};
        for (const auto& c : contas)
            session.insert(s("ZEBLO_FIS.CONTA_CONTABIL"),
                           {{s("CODIGO_CONTA_CONTABIL"), c.id}, {s("CODIGO_EMPRESA"), c.empresa}, {s("CONTA"), c.conta},
                            {s("DESCRICAO"), s(c.descricao)}, {s("POSSUI_CENTRO_CUSTO"), c.centro}, {s("ATIVA"), c.ativa},
                            {s("VISIVEL_FINANCEIRO"), c.financeiro}});
        for (const auto& [codigo, nome] : {std::pair{80, "Objeto único"}, std::pair{81, "Objeto B"}, std::pair{82, "Objeto fora"}})
            session.insert(s("ZEBLO_GER.OBJETO_CUSTO"), {{s("CODIGO_OBJETO_CUSTO"), codigo}, {s("DESCRICAO"), s(nome)}});
        for (const auto& [conta, objeto] : {std::pair{1, 80}, std::pair{2, 80}, std::pair{2, 81}})
            session.insert(s("ZEBLO_FIS.CONTA_CONTABIL_OBJETO_CUSTO"),
                           {{s("CODIGO_CONTA_CONTABIL"), conta}, {s("CODIGO_OBJETO_CUSTO"), objeto}});
        for (const auto& [empenho, conta] : {std::pair{10, 1}, std::pair{11, 2}, std::pair{12, 3}})
            session.insert(s("ZEBLO_GER.EMPENHO"), {{s("CODIGO_EMPENHO"), empenho}, {s("DESCRICAO"), s("Empenho %1").arg(empenho)},
                                                    {s("TIPO_EMPENHO_FINANCEIRO"), 1}, {s("ID_CONTA_CONTABIL"), conta}});
        session.insert(s("ZEBLO_FIN.ESPECIE_TITULO"),
                       {{s("SEQUENCIAL_ESPECIE_TITULO"), 1}, {s("CODIGO_ESPECIE"), s("GNR")}, {s("DESCRICAO"), s("Guia")}});
        for (const auto& [id, ativa] : {std::pair{10, 1}, std::pair{11, 0}})
            session.insert(s("ZEBLO_VEN.ENTIDADE"), {{s("ID_ENTIDADE"), id}, {s("CODIGO_ENTIDADE"), id},
                                                     {s("NOME"), s("Entidade %1").arg(id)},
                                                     {s("TIPO_ENTIDADE"), s("J")}, {s("ATIVA"), ativa}});
        const struct {
            int codigo;
            const char* nome;
            const char* situacao;
            int entidade;
        } fornecedores[] = {{1, "Fornecedor ativo", "A", 10}, {2, "Entidade inativa", "A", 11}, {3, "Fornecedor inativo", "I", 10}};
        for (const auto& f : fornecedores)
            session.insert(s("ZEBLO_MAT.FORNECEDOR"), {{s("CODIGO_FORNECEDOR"), f.codigo}, {s("RAZAO_SOCIAL"), s(f.nome)},
                                                       {s("SITUACAO"), s(f.situacao)}, {s("UF"), s("SP")},
                                                       {s("ID_ENTIDADE"), f.entidade}});
        session.addParametros(1, armazenavel({}));

        anterior = CodeLookup::search();
        CodeLookup::search() = [this](const QString& sql, int result, int column, int op) {
            searches.push_back({sql, result, column, op, oferecidos(sql, result)});
            return answers.empty() ? Value() : answers.takeFirst();
        };
    }
    ~PaginaICMSTest() override { CodeLookup::search() = anterior; }

    // A row that the save's checks of the other pages let through.
    static parametros_test::Columns armazenavel(parametros_test::Columns columns)
    {
        columns.emplace_back(s("IMPRIME_ETQ_CLIENTE_EXPEDICAO"), Value(s("N")));
        return columns;
    }
    void altera(const parametros_test::Columns& columns)
    {
        for (const auto& [coluna, valor] : columns)
            session.db().exec(s("UPDATE ZEBLO_VEN.PARAMETROS SET %1 = %2 WHERE CODIGO_EMPRESA = 1")
                                  .arg(coluna, valor.isNull() ? s("NULL") : valor.toText()));
    }

    struct Search {
        QString sql;
        int result, column, op;
        QStringList offered;
    };
    // The values of the result column a search text offers.
    QStringList oferecidos(const QString& sql, int result)
    {
        data::Query q(&session.db());
        q.sql().setText(sql);
        q.open();
        QStringList values;
        for (q.first(); !q.eof(); q.next())
            values << q.field(result - 1).asString();
        values.sort();
        return values;
    }

    // Opens the editor on a company (a new one when `codigo` is 0) and runs the script while
    // it is shown; the editor is left without saving unless the script closed it.
    void abre(int codigo, const std::function<void(TF_ParametrosVendaDetalhe&, data::DataSet&)>& script)
    {
        TF_ParametrosVenda list;
        list.show();
        windows.plan([&](QDialog&) {
            auto* editor = qobject_cast<TF_ParametrosVendaDetalhe*>(parametros::F_ParametrosVendaDetalhe.data());
            ASSERT_NE(editor, nullptr);
            editor->PageControl1->setActivePage(editor->page(s("tsICMS")));
            script(*editor, *list.MainTable);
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
        EXPECT_EQ(windows.pending(), 0);
    }

    template <class T = QWidget>
    static T* find(TF_ParametrosVendaDetalhe& editor, const char* name)
    {
        T* w = editor.controleChamado<T>(s(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Types a value into a code field and leaves it (as the exit check sees it).
    static void digita(TF_ParametrosVendaDetalhe& editor, data::DataSet& row, const char* edit, const char* column,
                       const Value& value)
    {
        auto* e = find<widgets::DBEdit>(editor, edit);
        if (!row.editing())
            row.edit();
        row.fieldByName(s(column)).setValue(value);
        e->reload();
        e->OnExit(e);
    }
    Value gravado(const char* column, int empresa = 1)
    {
        return session.value(s("SELECT %1 FROM ZEBLO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E").arg(s(column)),
                             {{s("E"), empresa}});
    }
    static bool travado(TF_ParametrosVendaDetalhe& editor, const char* edit, const char* button)
    {
        auto* e = find<widgets::DBEdit>(editor, edit);
        const bool semEntrada = !e->isEnabled() && !find(editor, button)->isEnabled();
        EXPECT_EQ(semEntrada, widgets::controlColor(e) == widgets::ControlColor::Menu) << edit;
        return semEntrada;
    }

    TestSession session;
    ScriptedMessages messages;
    ScriptedModalRunner windows;
    CodeLookup::SearchFn anterior;
    std::vector<Search> searches;
    QList<Value> answers;
};

// With the unified chart, leaving the commitment or the ST account fills the account's only
// cost object and locks it, frees the choice among several, or clears it and locks it when the
// account takes no cost centre; the ST account's id goes into the row.
TEST_F(PaginaICMSTest, TheAccountDecidesTheCostObject)
{
    struct Case {
        const char* why;
        const char* edit;
        const char* column;
        Value typed;
        bool locked;
        Value costObject;
        const char* description;
    };
    const std::vector<Case> cases{
        {"commitment with one cost object", "DBEdit14", "EMPENHO_ICMS", 10, true, 80, "Objeto único"},
        {"commitment with several keeps the choice", "DBEdit14", "EMPENHO_ICMS", 11, false, 80, "Objeto único"},
        {"commitment without cost centre", "DBEdit14", "EMPENHO_ICMS", 12, true, {}, ""},
        {"unknown commitment", "DBEdit14", "EMPENHO_ICMS", 99, true, {}, ""},
        {"ST account with one cost object", "DBEdit85", "CONTA", 100, true, 80, "Objeto único"},
        {"ST account with several", "DBEdit85", "CONTA", 200, false, 80, "Objeto único"},
        {"ST account without cost centre", "DBEdit85", "CONTA", 400, true, {}, ""},
    };
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, data::DataSet& row) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.why);
            const bool icms = QLatin1String(c.edit) == QLatin1String("DBEdit14");
            digita(editor, row, c.edit, c.column, c.typed);
            EXPECT_EQ(icms ? travado(editor, "DBEdit15", "SpeedButton6") : travado(editor, "DBEdit86", "b_objeto_custo"), c.locked);
            EXPECT_EQ(row.fieldByName(s(icms ? "OBJETO_CUSTO_ICMS" : "OBJETO_CUSTO_ICMSST_ANT")).value().toText(),
                      c.costObject.toText());
            EXPECT_EQ(row.fieldByName(s(icms ? "DESCRICAO_OBJETO_ICMS" : "NOME_OBJETO_CST_ANT")).asString(), s(c.description));
        }
        // The account of the row's company, not the other company's with the same number.
        EXPECT_EQ(row.fieldByName(s("CONTA_CONTABIL_ICMSST_ANT")).value().toInt(), 5);
        EXPECT_EQ(row.fieldByName(s("NOME_CONTA_ICMS_ANT")).asString(), s("ICMS-ST antecipado"));
    });

    // Without the unified chart the account decides nothing.
    session.db().exec(s("UPDATE ZEBLO.CONFIG_ZEBLO SET PLANO_CONTAS_UNIFICADO = 0"));
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, data::DataSet& row) {
        EXPECT_EQ(find<QLabel>(editor, "Label18")->text(), s("Empenho"));
        digita(editor, row, "DBEdit14", "EMPENHO_ICMS", 12);
        EXPECT_FALSE(travado(editor, "DBEdit15", "SpeedButton6"));
        digita(editor, row, "DBEdit15", "OBJETO_CUSTO_ICMS", 82);
        EXPECT_EQ(row.fieldByName(s("DESCRICAO_OBJETO_ICMS")).asString(), s("Objeto fora"));
    });
}

// Showing a company only locks the cost objects as their accounts say: a stored cost object
// stays on screen and closing asks nothing. The save then completes the cost object from the
// account (step 23 of its checks), with the editor open and without it.
TEST_F(PaginaICMSTest, ShowLocksOnlyAndTheSaveCompletesTheCostObject)
{
    altera({{s("EMPENHO_ICMS"), 12}, {s("OBJETO_CUSTO_ICMS"), 81}});
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, data::DataSet& row) {
        EXPECT_EQ(find<QLabel>(editor, "Label18")->text(), s("Conta Contábil"));
        EXPECT_TRUE(find(editor, "GroupBox20")->isVisibleTo(&editor));
        EXPECT_TRUE(travado(editor, "DBEdit15", "SpeedButton6"));
        EXPECT_EQ(row.fieldByName(s("OBJETO_CUSTO_ICMS")).value().toInt(), 81);
        editor.B_Sair->Click();  // no question: nothing changed
        EXPECT_FALSE(editor.isVisible());
    });
    EXPECT_EQ(gravado("OBJETO_CUSTO_ICMS").toInt(), 81);

    // A commitment whose account has one cost object, none chosen: stored with that one.
    altera({{s("EMPENHO_ICMS"), 10}, {s("OBJETO_CUSTO_ICMS"), Value()}});
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, data::DataSet&) { editor.B_Grava->Click(); });
    EXPECT_EQ(gravado("OBJETO_CUSTO_ICMS").toInt(), 80);

    // The same without the editor (the list's save alone); an account without cost centre
    // clears a cost object left behind.
    for (const auto& [empenho, antes, depois] : {std::tuple{10, Value(), Value(80)}, std::tuple{12, Value(81), Value()}}) {
        SCOPED_TRACE(empenho);
        altera({{s("EMPENHO_ICMS"), empenho}, {s("OBJETO_CUSTO_ICMS"), antes}});
        TF_ParametrosVenda list;
        list.MainTable->open();
        ASSERT_TRUE(list.MainTable->locate(s("CODIGO_EMPRESA"), {Value(1)}));
        list.MainTable->edit();
        list.MainTable->fieldByName(s("OBSERVACAO_NOTA_FRETE")).setValue(Value(s("alterado")));
        EXPECT_NO_THROW(list.MainTable->post());
        list.MainTable->applyUpdates();
        EXPECT_EQ(gravado("OBJETO_CUSTO_ICMS").toText(), depois.toText());
    }
}

// The save's checks of the ST account's cost object (step 20) run on the account the page
// holds: a cost centre needs a cost object, and it must be one the account accepts.
TEST_F(PaginaICMSTest, TheSaveChecksTheSTCostObjectAgainstThePagesAccount)
{
    const char* semObjeto = "É necessário informar o Objeto de Custo da aba ICMS, Parâmetros para Pagamentos da Guia de "
                            "ICMS-ST Antecipado! ";
    const char* foraDoRateio = "Objeto de Custo da aba ICMS, Parâmetros para Pagamentos da Guia de ICMS-ST Antecipado não "
                               "permitido para esta Conta Contábil! Verificar Tabela de Rateio! ";
    struct Case {
        Value objeto;
        const char* message;  // null: stored
    };
    for (const Case& c : {Case{Value(), semObjeto}, Case{82, foraDoRateio}, Case{81, nullptr}}) {
        SCOPED_TRACE(c.objeto.toText().toStdString());
        altera({{s("CONTA_CONTABIL_ICMSST_ANT"), 2}, {s("EMPRESA_LOCAL_ICMSST_ANT"), 1}, {s("ESPECIE_TITULO_ICMSST_ANT"), 1},
                {s("OBJETO_CUSTO_ICMSST_ANT"), c.objeto}});
        abre(1, [&](TF_ParametrosVendaDetalhe& editor, data::DataSet& row) {
            EXPECT_EQ(row.fieldByName(s("CONTA")).value().toInt(), 200);
            EXPECT_FALSE(travado(editor, "DBEdit86", "b_objeto_custo"));
            if (c.message) {
                messages.expect(MsgType::Error, s(c.message));
                EXPECT_THROW(editor.B_Grava->Click(), data::EAbort);
            } else {
                editor.B_Grava->Click();
            }
            EXPECT_EQ(editor.isVisible(), c.message != nullptr);
        });
        EXPECT_EQ(messages.pending(), 0);
    }
    EXPECT_EQ(gravado("OBJETO_CUSTO_ICMSST_ANT").toInt(), 81);
}

// The ST account's exit: an empty account clears what it described; a number no account of the
// company bears, or an inactive one, is "Conta Desativada!!"; one hidden from finance is
// refused too; both keep the focus. The other company's inactive account of the same number
// is not the one judged.
TEST_F(PaginaICMSTest, STAccountExitChecksTheCompanysAccount)
{
    struct Case {
        Value conta;
        const char* message;
        const char* name;
    };
    const std::vector<Case> cases{
        {400, nullptr, "ICMS-ST antecipado"},
        {999, "Conta Desativada!!", ""},
        {500, "Conta não permitida para Financeiro!!", "Só contábil"},
        {Value(), nullptr, ""},
    };
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, data::DataSet& row) {
        auto* edit = find<widgets::DBEdit>(editor, "DBEdit85");
        for (const Case& c : cases) {
            SCOPED_TRACE(c.conta.toText().toStdString());
            row.fieldByName(s("OBJETO_CUSTO_ICMSST_ANT")).setValue(Value(81));
            if (c.message)
                messages.expect(MsgType::Warning, s(c.message));
            if (c.message)
                EXPECT_THROW(digita(editor, row, "DBEdit85", "CONTA", c.conta), data::EAbort);
            else
                EXPECT_NO_THROW(digita(editor, row, "DBEdit85", "CONTA", c.conta));
            EXPECT_EQ(messages.pending(), 0);
            EXPECT_EQ(row.fieldByName(s("NOME_CONTA_ICMS_ANT")).asString(), s(c.name));
            if (c.message) {
                EXPECT_TRUE(edit->hasFocus());
            }
        }
        EXPECT_TRUE(row.fieldByName(s("OBJETO_CUSTO_ICMSST_ANT")).isNull()) << "an emptied account clears its cost object";

        // The search offers the company's and its head office's active leaf accounts for
        // finance; the chosen number is checked at once.
        answers = {Value(200)};
        find<widgets::SpeedButton>(editor, "b_empenho_ant")->Click();
        ASSERT_EQ(searches.size(), 1u);
        EXPECT_EQ(searches[0].offered, (QStringList{s("100"), s("200"), s("300"), s("400")}));
        EXPECT_EQ((std::tuple{searches[0].result, searches[0].column, searches[0].op}), (std::tuple{2, 2, 1}));
        EXPECT_EQ(row.fieldByName(s("NOME_CONTA_ICMS_ANT")).asString(), s("ICMS rateado"));
        EXPECT_EQ(row.fieldByName(s("CONTA_CONTABIL_ICMSST_ANT")).value().toInt(), 2);
    });

    // Stored, the number stands for the company's account, not the other company's.
    altera({{s("EMPRESA_LOCAL_ICMSST_ANT"), 1}, {s("ESPECIE_TITULO_ICMSST_ANT"), 1}});
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, data::DataSet& row) {
        digita(editor, row, "DBEdit85", "CONTA", 400);
        editor.B_Grava->Click();
        EXPECT_FALSE(editor.isVisible());
    });
    EXPECT_EQ(gravado("CONTA_CONTABIL_ICMSST_ANT").toInt(), 5);
}

// The cost-object searches follow the account: only the account's cost objects when it has
// several; a locked button (F3 included) does nothing.
TEST_F(PaginaICMSTest, CostObjectSearchesFollowTheAccount)
{
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, data::DataSet& row) {
        digita(editor, row, "DBEdit14", "EMPENHO_ICMS", 11);
        answers = {Value(81)};
        find<widgets::SpeedButton>(editor, "SpeedButton6")->Click();
        ASSERT_EQ(searches.size(), 1u);
        EXPECT_EQ(searches[0].offered, (QStringList{s("80"), s("81")}));
        EXPECT_EQ((std::tuple{searches[0].result, searches[0].column, searches[0].op}), (std::tuple{1, 2, 2}));
        EXPECT_EQ(row.fieldByName(s("DESCRICAO_OBJETO_ICMS")).asString(), s("Objeto B"));

        digita(editor, row, "DBEdit14", "EMPENHO_ICMS", 10);
        auto* edit = find<widgets::DBEdit>(editor, "DBEdit15");
        int f3 = 114;
        edit->OnKeyDown(edit, f3, Qt::NoModifier);
        EXPECT_EQ(searches.size(), 1u) << "locked";

        searches.clear();
        digita(editor, row, "DBEdit85", "CONTA", 200);
        answers = {Value(80)};
        find<widgets::SpeedButton>(editor, "b_objeto_custo")->Click();
        ASSERT_EQ(searches.size(), 1u);
        EXPECT_EQ(searches[0].offered, (QStringList{s("80"), s("81")}));
        EXPECT_EQ(searches[0].result, 2);
        EXPECT_EQ(row.fieldByName(s("NOME_OBJETO_CST_ANT")).asString(), s("Objeto único"));
    });
}

// The guide's supplier: an inactive entity keeps code and name and holds the focus; an
// unknown or inactive supplier is cleared with a message and no abort; an emptied one leaves
// no name behind.
TEST_F(PaginaICMSTest, GuideSupplierChecksItsEntity)
{
    struct Case {
        Value typed;
        const char* message;
        bool aborts;
        Value code;
        const char* name;
    };
    const std::vector<Case> cases{
        {1, nullptr, false, 1, "Fornecedor ativo"},
        {2, "Atenção! Esse Fornecedor (Guia ICMS) encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ", true,
         2, "Entidade inativa"},
        {3, "Fornecedor inexistente ou inativo!", false, {}, ""},
        {99, "Fornecedor inexistente ou inativo!", false, {}, ""},
    };
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, data::DataSet& row) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed.toText().toStdString());
            if (c.message)
                messages.expect(MsgType::Error, s(c.message));
            if (c.aborts)
                EXPECT_THROW(digita(editor, row, "DBEdit12", "FORNECEDOR_ICMS", c.typed), data::EAbort);
            else
                EXPECT_NO_THROW(digita(editor, row, "DBEdit12", "FORNECEDOR_ICMS", c.typed));
            EXPECT_EQ(messages.pending(), 0);
            EXPECT_EQ(row.fieldByName(s("FORNECEDOR_ICMS")).value().toText(), c.code.toText());
            EXPECT_EQ(row.fieldByName(s("RAZAO_SOCIAL_FORNECEDOR_ICMS")).asString(), s(c.name));
        }
    });
}

// The bill to receive: "Gerar TÍtulo Receber Separado" shows the days, and unchecking it while
// the editor shows clears them; unchecking "Incluir Valor ICMS Antecipado" turns the separate
// bill off and disables its box. Showing a company sets the states and clears nothing.
TEST_F(PaginaICMSTest, BillToReceiveBoxesClearTheirColumns)
{
    altera({{s("INCLUI_ICMS_ANTECIPADO_RECEBER"), 0}, {s("GERAR_TITULO_RECEBER_SEPARADO"), 1},
            {s("DIA_VENCIMENTO_TITULO"), 15}});
    const auto dias = [](TF_ParametrosVendaDetalhe& editor) {
        const bool visivel = find(editor, "dbeDiaVencimentoTitulo")->isVisibleTo(&editor);
        EXPECT_EQ(find<QLabel>(editor, "lblDiasVencimento")->isVisibleTo(&editor), visivel);
        return visivel;
    };
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, data::DataSet& row) {
        auto* incluir = find<QCheckBox>(editor, "DBcheckIncluiICMSAntecipado");
        auto* separado = find<QCheckBox>(editor, "DBCheckBox68");
        EXPECT_TRUE(dias(editor));
        EXPECT_FALSE(separado->isEnabled());
        EXPECT_EQ(row.fieldByName(s("DIA_VENCIMENTO_TITULO")).value().toInt(), 15) << "show clears nothing";

        incluir->click();
        EXPECT_TRUE(separado->isEnabled());
        separado->click();
        EXPECT_FALSE(dias(editor));
        EXPECT_TRUE(row.fieldByName(s("DIA_VENCIMENTO_TITULO")).isNull());
        separado->click();
        EXPECT_TRUE(dias(editor));
        row.fieldByName(s("DIA_VENCIMENTO_TITULO")).setValue(Value(20));

        incluir->click();
        EXPECT_EQ(row.fieldByName(s("GERAR_TITULO_RECEBER_SEPARADO")).value().toInt(), 0);
        EXPECT_FALSE(separado->isChecked());
        EXPECT_FALSE(separado->isEnabled());
        EXPECT_FALSE(dias(editor));
        EXPECT_TRUE(row.fieldByName(s("DIA_VENCIMENTO_TITULO")).isNull());
        editor.B_Grava->Click();
    });
    EXPECT_EQ(gravado("GERAR_TITULO_RECEBER_SEPARADO").toInt(), 0);
    EXPECT_TRUE(gravado("DIA_VENCIMENTO_TITULO").isNull());
}

// "&Configurar por UF..." shows the suppliers of the row's company. A company being created
// is stored first, through the save's checks, so its suppliers never stay behind without it:
// a refused save opens nothing, and after the store leaving the editor keeps both.
TEST_F(PaginaICMSTest, SuppliersPerStateOpenFromTheTab)
{
    const auto fornecedores = [&](int empresa) {
        return session.value(s("SELECT COUNT(*) FROM ZEBLO_VEN.PARAMETROS_FORNECEDOR_UF WHERE CODIGO_EMPRESA = :E"),
                             {{s("E"), empresa}}).toInt();
    };
    session.insert(s("ZEBLO_VEN.PARAMETROS_FORNECEDOR_UF"), {{s("ID_PARAMETROS_FORNECEDOR_UF"), 900}, {s("CODIGO_EMPRESA"), 1},
                                                             {s("UF"), s("SP")}, {s("CODIGO_FORNECEDOR"), 1}});
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, data::DataSet&) {
        windows.plan([&](QDialog& d) {
            auto* dialogo = qobject_cast<TF_ParametrosVendaDetalheFornecedorUF*>(&d);
            ASSERT_NE(dialogo, nullptr);
            EXPECT_EQ(dialogo->Q_parametros_uf.recordCount(), 1);
        });
        find<widgets::SpeedButton>(editor, "b_configurarUF")->Click();
    });

    session.library().SetEmpresa(2);
    // The new row lacks what every row must be given: the early store is refused, nothing is stored.
    abre(0, [&](TF_ParametrosVendaDetalhe& editor, data::DataSet&) {
        messages.expect(MsgType::Error,
                        s("É necessário informar o \"Tipo Baixa\", aba Faturamento / Cancelamento Nota. Verifique!"));
        EXPECT_THROW(find<widgets::SpeedButton>(editor, "b_configurarUF")->Click(), data::EAbort);
        EXPECT_TRUE(editor.isVisible());
    });
    EXPECT_TRUE(gravado("CODIGO_EMPRESA", 2).isNull());

    abre(0, [&](TF_ParametrosVendaDetalhe& editor, data::DataSet& row) {
        for (const char* coluna : {"SERIE_NFE_ENT_PRODUTOR_RURAL", "SERIE_NFE_SAI_PRODUTOR_RURAL"})
            row.fieldByName(s(coluna)).setValue(Value(s("920")));
        row.fieldByName(s("CODIGO_BAIXA_CANCELAMENTO_NOTA")).setValue(Value(1));
        row.fieldByName(s("CODIGO_INSTRUCAO_CANCELAMENTO")).setValue(Value(s("01")));
        row.fieldByName(s("IMPRIME_ETQ_CLIENTE_EXPEDICAO")).setValue(Value(s("N")));
        answers = {Value(1)};
        windows.plan([&](QDialog& d) {
            auto* dialogo = qobject_cast<TF_ParametrosVendaDetalheFornecedorUF*>(&d);
            ASSERT_NE(dialogo, nullptr);
            dialogo->btnAdiciona->Click();
            EXPECT_EQ(dialogo->Q_parametros_uf.recordCount(), 1);
        });
        find<widgets::SpeedButton>(editor, "b_configurarUF")->Click();
        EXPECT_EQ(row.state(), data::DataSetState::Edit);
        EXPECT_FALSE(find(editor, "DBLookupComboBox1")->isEnabled());
        row.cancel();
        editor.B_Sair->Click();
    });
    EXPECT_EQ(gravado("CODIGO_EMPRESA", 2).toInt(), 2);
    EXPECT_EQ(fornecedores(2), 1);
}

// The tab fits the editor's window with its captions in full, nothing overlapping, the days of
// the separate bill shown.
TEST_F(PaginaICMSTest, PageFitsTheWindowWithCaptionsInFull)
{
    altera({{s("INCLUI_ICMS_ANTECIPADO_RECEBER"), 1}, {s("GERAR_TITULO_RECEBER_SEPARADO"), 1}});
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, data::DataSet&) {
        confereLayout(editor, editor.page(s("tsICMS")), s("tsICMS"));
    });
}

} // namespace
