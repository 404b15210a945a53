// The editor's "Pedido" tab: its settings stored with the row, the cancellation hour, the
// delivery-date table per weekday (general, per region, per product line), the child lists
// that write at once (agent exceptions, user exceptions, users of the shipping form), the
// price-table check and the enable rules.
#include "TestSession.h"

#include "data/Errors.h"
#include "data/Field.h"
#include "parametros/ParametrosForms.h"
#include "parametros/TF_ParametrosVenda.h"
#include "parametros/editor/CodeLookup.h"
#include "parametros/editor/TF_ParametrosVendaDetalhe.h"
#include "widgets/Choices.h"
#include "widgets/Commands.h"
#include "widgets/DBGrid.h"
#include "widgets/Edits.h"
#include "widgets/TypedValues.h"
#include "widgets/Pages.h"
#include "widgets/testing/GTestDoubles.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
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

// Both datas() and insereDatas() use this one table name, so what a test seeds and what it reads
// back cannot drift apart.
const QString kDatas = s("ZEBLO_VEN.PARAMETROS_DT_ENTREGA_PED");
// The scripted message box compares the whole text, so this must match the editor's question
// letter for letter.
const QString kPergunta = s("Atenção! Está operação irá excluir toda a parametrização de Data Entrega. Deseja continuar?");

// A time of day is held as a fraction of a day: 10:30 is 630 / 1440 = 0.4375. Not each minute has
// an exact binary fraction, so the tests compare such values with a tolerance.
double hora(int h, int m)
{
    return (h * 60 + m) / 1440.0;
}

// GoogleTest builds a new fixture for each test, so each starts from the rows seeded in the
// constructor. A test adds its own rows, opens the editor through abre(), works on it inside a
// script, and then reads the database again to tell what was stored from what was only shown.
class PaginaPedidoTest : public ::testing::Test {
protected:
    PaginaPedidoTest()
    {
        widgets::testing::reportFailuresToGTest();
        // Three companies exist, but only 1 and 2 get a parameters row here. Company 3 stays
        // without one, which the tests need for a company that is still to be set up; a test that
        // wants to open it must add the row first.
        for (int codigo : {1, 2, 3})
            session.addCompany(codigo, s("Empresa %1").arg(codigo));
        // Company 1 works with region exceptions (R) and company 2 with product-line exceptions
        // (L). The same add button therefore searches regions for one and product lines for the
        // other.
        session.addParametros(1, armazenavel({{s("TIPO_VALIDACAO_DATA_ENTREGA"), s("R")}}));
        session.addParametros(2, armazenavel({{s("TIPO_VALIDACAO_DATA_ENTREGA"), s("L")}}));

        // Regions of company 1 (and one of company 2), product lines.
        for (const auto& [seq, empresa, nome] : {std::tuple{5, 1, "Norte"}, std::tuple{6, 1, "Centro"}, std::tuple{9, 2, "Sul"}})
            session.insert(s("ZEBLO_FIN.REGIAO_VENDA"),
                           {{s("SEQUENCIAL_REGIAO_VENDA"), seq}, {s("CODIGO_EMPRESA"), empresa}, {s("NOME"), s(nome)}});
        // Sequence and code differ on purpose (11 against 101): a product line is picked by its
        // code but stored by its sequence, and equal numbers would hide a mix-up of the two.
        for (const auto& [seq, codigo, nome] : {std::tuple{11, 101, "Suínos"}, std::tuple{12, 102, "Bovinos"}})
            session.insert(s("ZEBLO_VEN.LINHA"),
                           {{s("SEQUENCIAL_LINHA"), seq}, {s("CODIGO_LINHA"), codigo}, {s("DESCRICAO"), s(nome)}});
        // Agents 1 and 2 have an entity, 3 has none.
        session.insert(s("ZEBLO_VEN.ENTIDADE"), {{s("ID_ENTIDADE"), 10}, {s("CODIGO_ENTIDADE"), 10}, {s("NOME"), s("Entidade")},
                                                 {s("TIPO_ENTIDADE"), s("F")}, {s("ATIVA"), 1}});
        // Agent 3 gets a null entity so that a test can see the agent search leave it out.
        for (const auto& [codigo, entidade] : {std::pair{1, Value(10)}, std::pair{2, Value(10)}, std::pair{3, Value()}})
            session.insert(s("ZEBLO_FIN.REPRESENTANTE"), {{s("CODIGO_REPRESENTANTE"), codigo},
                                                          {s("RAZAO_SOCIAL"), s("Agente %1 Ltda").arg(codigo)},
                                                          {s("NOME_FANTASIA"), s("Agente %1").arg(codigo)},
                                                          {s("ID_ENTIDADE"), entidade}});
        int funcionario = 0;
        // CARLA belongs to company 2, yet the user searches opened for company 1 are expected to
        // offer her too: those lists are not limited to the company's own employees.
        for (const auto& [usuario, empresa] : {std::pair{"ANA", 1}, std::pair{"BRUNO", 1}, std::pair{"CARLA", 2}})
            session.insert(s("ZEBLO_RH.FUNCIONARIO"), {{s("CODIGO_FUNCIONARIO"), ++funcionario},
                                                       {s("NOME"), s("Funcionário %1").arg(funcionario)},
                                                       {s("USERNAME"), s(usuario)}, {s("CODIGO_EMPRESA"), empresa}});
        // Integration 3 is the one that exists. The campaign test types 4 and 9 as codes that must
        // be refused.
        session.insert(s("ZEBLO_MAT.INTEGRACAO_API"), {{s("ID_INTEGRACAO_API"), 3}, {s("NOME"), s("Encurtador")}});
        session.insert(s("ZEBLO.AUTO_TEXTO"),
                       {{s("ID_AUTO_TEXTO"), 7}, {s("NOME"), s("Preço liberado")}, {s("ID_PROCESSO_NOTIFICACAO"), 7}});
        // This text exists but belongs to another process, so a check that only looked for the id
        // would wrongly accept 8.
        session.insert(s("ZEBLO.AUTO_TEXTO"),
                       {{s("ID_AUTO_TEXTO"), 8}, {s("NOME"), s("Outro processo")}, {s("ID_PROCESSO_NOTIFICACAO"), 3}});

        // The search function is shared by the whole program, so the previous one is kept here and
        // put back by the destructor.
        anterior = CodeLookup::search();
        // Stands in for the search window. It records the arguments and runs the SQL at that
        // moment, so `offered` shows what the user could have picked before the choice was stored.
        // The choice itself is the next queued answer.
        CodeLookup::search() = [this](const QString& sql, int result, int column, int op) {
            searches.push_back({sql, result, column, op, oferecidos(sql)});
            // With no answer queued the search returns a null value, as if nothing had been
            // chosen. Answers are used up from the front, one for each search.
            return answers.empty() ? Value() : answers.takeFirst();
        };
    }
    // The replacement captures `this`; left in place, it would be called on a destroyed fixture by
    // whatever searches next.
    ~PaginaPedidoTest() override { CodeLookup::search() = anterior; }

    // A row that the save's checks of the other pages let through.
    static parametros_test::Columns armazenavel(parametros_test::Columns columns)
    {
        columns.emplace_back(s("IMPRIME_ETQ_CLIENTE_EXPEDICAO"), Value(s("N")));
        // The price-table box therefore starts ticked for companies 1 and 2, and a first click on
        // it unticks it.
        columns.emplace_back(s("TABELA_PRECO_DESCENTRALIZADA"), Value(1));
        return columns;
    }

    // One recorded search: the arguments as the editor passed them, and the first column of the
    // rows its SQL gave, sorted as text.
    struct Search {
        QString sql;
        int result, column, op;
        QStringList offered;
    };

    // Opens the editor on a company (a new one when `codigo` is 0) and runs the script while
    // it is shown; what the script leaves unsaved is given up.
    void abre(int codigo, const std::function<void(TF_ParametrosVendaDetalhe&, TF_ParametrosVenda&)>& script)
    {
        // The list form lives only for this call. The editor works on its MainTable, so neither
        // the editor nor its data sets may be used after the script ends.
        TF_ParametrosVenda list;
        list.show();
        // The script has to be planned before the button is clicked, because the click opens the
        // editor as a modal window and comes back only when that window has ended.
        windows.plan([&](QDialog&) {
            auto* editor = qobject_cast<TF_ParametrosVendaDetalhe*>(parametros::F_ParametrosVendaDetalhe.data());
            // A failed ASSERT leaves only the function it stands in. Inside a script it ends the
            // script, and the closing steps below still run, so the editor does not stay open.
            ASSERT_NE(editor, nullptr);
            script(*editor, list);
            // A script that stored the row has already closed the editor and skips this. Otherwise
            // the row's changes are cancelled before leaving. Only MainTable is cancelled: a child
            // list still being edited is left to the editor, and two tests rely on it storing that
            // row on the way out.
            if (editor->isVisible() && list.MainTable->editing()) {
                list.MainTable->cancel();
                editor->B_Sair->Click();
            }
        });
        if (codigo == 0) {
            list.btnNovo->Click();
        } else {
            // Opening a company needs its parameters row in the list, which is why company 3
            // cannot be opened before a test has added one.
            ASSERT_TRUE(list.MainTable->locate(s("CODIGO_EMPRESA"), {Value(codigo)}));
            list.btnAltera->Click();
        }
        // Proves that the script ran. Without this, an editor that never opened would let a test
        // pass with nothing checked.
        EXPECT_EQ(windows.pending(), 0);
    }

    // Finds a control or data source of the editor by its name. A miss is recorded with EXPECT,
    // because ASSERT cannot be used in a function that returns a value; the caller then gets null,
    // so a test that goes on with a doubtful name should assert it first. The default type is
    // enough for checks such as isEnabled().
    template <class T = QWidget>
    static T* find(TF_ParametrosVendaDetalhe& editor, const char* name)
    {
        T* w = editor.controleChamado<T>(s(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // The data set is reached through its data source, the way the grids see it, so it is the same
    // object with the same current row that the buttons act on.
    static data::DataSet& lista(TF_ParametrosVendaDetalhe& editor, const char* source)
    {
        return *find<data::DataSource>(editor, source)->dataSet();
    }
    // Calls Click() directly instead of sending a mouse event. That reaches the handler even when
    // the button is disabled, which the region test uses on the tab "Geral".
    static void clica(TF_ParametrosVendaDetalhe& editor, const char* botao) { find<widgets::SpeedButton>(editor, botao)->Click(); }
    QStringList oferecidos(const QString& sql)
    {
        data::Query q(&session.db());
        q.sql().setText(sql);
        q.open();
        QStringList result;
        for (q.first(); !q.eof(); q.next())
            result << q.field(0).asString();
        // The order of a search is not under test, so the values are sorted. They sort as text,
        // which would put "10" before "2"; expected lists must follow that.
        result.sort();
        return result;
    }
    // Unlike oferecidos(), this keeps the order of the query, so the SQL passed in needs an ORDER
    // BY whenever more than one row is expected. Parameters are bound by name.
    QStringList linhas(const QString& sql, const parametros_test::Columns& params = {})
    {
        data::Query q(&session.db());
        q.sql().setText(sql);
        for (const auto& [name, value] : params)
            q.paramByName(name).setValue(value);
        q.open();
        QStringList result;
        for (q.first(); !q.eof(); q.next())
            result << q.field(0).asString();
        return result;
    }
    // The delivery dates of a company, one text per row: scope, weekday, hours and days.
    QStringList datas(int empresa)
    {
        // A null region or product line becomes 0, so a general row for weekday 1 reads "0/0 1
        // 17:00 1 17:00 2" and one of region 5 starts with "5/0". The rows come general first,
        // then by scope and weekday, the order in which padrao() lists can simply be joined.
        return linhas(s("SELECT NVL(SEQUENCIAL_REGIAO_VENDA, 0) || '/' || NVL(SEQUENCIAL_LINHA, 0) || ' ' || DIA_SEMANA || ' ' "
                        "|| SUBSTR(ZEBLO.CONVERTE_NUMERO_EM_HORAS(ATE_HORARIO), 1, 5) || ' ' || ATE_NUMERO_DIAS || ' ' || "
                        "SUBSTR(ZEBLO.CONVERTE_NUMERO_EM_HORAS(APOS_HORARIO), 1, 5) || ' ' || APOS_NUMERO_DIAS FROM %1 "
                        "WHERE CODIGO_EMPRESA = :E ORDER BY NVL(SEQUENCIAL_REGIAO_VENDA, 0), NVL(SEQUENCIAL_LINHA, 0), "
                        "DIA_SEMANA")
                          .arg(kDatas),
                      {{s("E"), empresa}});
    }
    // The seven general rows that "Ativar" inserts, for a scope ("0/0", "5/0"...).
    static QStringList padrao(const char* escopo)
    {
        QStringList rows;
        // Weekday 1 is Sunday, 2 is Monday and 7 is Saturday. The first six share 17:00 with 1 day
        // until and 2 days after that hour; Saturday alone differs, with 11:00 and 2 and 3 days.
        for (int dia = 1; dia <= 6; ++dia)
            rows << s("%1 %2 17:00 1 17:00 2").arg(s(escopo)).arg(dia);
        rows << s("%1 7 11:00 2 11:00 3").arg(s(escopo));
        return rows;
    }
    // Stores the rows of padrao() straight into the database, as if they had been there before the
    // editor opened. The scope that counts is given by `regiao` and `linha`; `escopo` only builds
    // the text that is taken apart here, so the two should agree, as in "5/0" with 5 and null.
    void insereDatas(int empresa, const char* escopo, Value regiao, Value linha)
    {
        // Static, so the ids go on rising over several calls in one test and never repeat there.
        static int id = 900;
        for (const QString& r : padrao(escopo)) {
            // The text splits into scope, weekday, until-hour, days, after-hour and days. Only the
            // two digits of the hour are read and the minutes are set to 0, which is enough
            // because padrao() uses full hours only.
            const QStringList p = r.split(u' ');
            session.insert(kDatas, {{s("ID_PARAMETROS_DT_ENTREGA_PED"), ++id}, {s("CODIGO_EMPRESA"), empresa},
                                    {s("DIA_SEMANA"), p[1].toInt()}, {s("ATE_HORARIO"), hora(p[2].left(2).toInt(), 0)},
                                    {s("ATE_NUMERO_DIAS"), p[3].toInt()}, {s("APOS_HORARIO"), hora(p[4].left(2).toInt(), 0)},
                                    {s("APOS_NUMERO_DIAS"), p[5].toInt()}, {s("SEQUENCIAL_REGIAO_VENDA"), regiao},
                                    {s("SEQUENCIAL_LINHA"), linha}});
        }
    }
    // Reads the stored row from the database, not the editor's copy, so an unsaved change does not
    // show here. The column name goes into the SQL text because a name cannot be a bound
    // parameter.
    Value gravado(const char* column, int empresa)
    {
        return session.value(s("SELECT %1 FROM ZEBLO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E").arg(s(column)),
                             {{s("E"), empresa}});
    }
    static QStringList abas(TF_ParametrosVendaDetalhe& editor)
    {
        return find<widgets::TabControl>(editor, "tabControlDataEntrega")->tabs();
    }

    // Declared first and so destroyed last: the message and window doubles, and the destructor's
    // body, finish while the database session still exists.
    TestSession session;
    ScriptedMessages messages;
    ScriptedModalRunner windows;
    CodeLookup::SearchFn anterior;
    // Grows through the whole test. A test that looks at searches[0] after a second search has to
    // clear it first.
    std::vector<Search> searches;
    QList<Value> answers;
};

// What the user changes on the tab reaches the stored row, with the value each choice stands for.
TEST_F(PaginaPedidoTest, ChangedSettingsAreStoredWithTheRow)
{
    struct Case {
        const char* control;
        std::function<void(QWidget*)> change;
        const char* column;
        Value stored;
    };
    // These helpers cast without a check, so each case must name a control of the kind its helper
    // expects: a button for click, a radio group for choose, an edit for type.
    const auto click = [](QWidget* w) { static_cast<QAbstractButton*>(w)->click(); };
    const auto choose = [](int index) {
        return [index](QWidget* w) { static_cast<widgets::DBRadioGroup*>(w)->setItemIndex(index); };
    };
    const auto type = [](const char* text) {
        return [text](QWidget* w) {
            auto* edit = static_cast<widgets::DBEdit*>(w);
            // Selecting everything first makes the typed keys replace the present content instead
            // of adding to it.
            edit->selectAll();
            QTest::keyClicks(edit, s(text));
        };
    };
    // The order matters where one control enables another: the box for the ordering hours comes
    // before the two hours, and the flex account's box before its start date. Digits are typed
    // without separators, so "0730" becomes 07:30, or 450 / 1440 = 0.3125. The date is read day
    // first: 46054 is 1 February 2026, counted from 30 December 1899.
    const std::vector<Case> cases{
        {"rgOrigem", choose(3), "MODO_ESTOQUE_COMERCIAL", Value(3)},
        {"cxRgFiltroPedido", choose(1), "FILTRO_DIGITACAO_PEDIDO", Value(s("E"))},
        {"cxRgFiltroCategoriaPed", choose(3), "FILTRO_CATEGORIA_PEDIDO", Value(3)},
        {"rgTipoNomeCliente", choose(1), "TIPO_NOME_CLIENTE", Value(s("F"))},
        {"rgModeloImpressaoPedido", choose(1), "MODELO_IMPRESSAO_PEDIDO", Value(s("B"))},
        {"chkPedExibirObsCorpo", click, "PED_EXIBIR_OBS_CORPO", Value(1)},
        {"chkVisualizaPopupItens", click, "VISUALIZA_POPUP_ITENS", Value(1)},
        {"chkSobConsulta", click, "SOBCONSULTA", Value(1)},
        {"chkExcluiProdutoBase", click, "EXCLUI_PRODUTO_BASE", Value(1)},
        {"chkConsultaSintegraMarchant", click, "CONSULTA_SINTEGRA_MARCHANT", Value(1)},
        {"edtDiasMaximoEntrega", type("12"), "DIAS_MAXIMO_ENTREGA", Value(12)},
        {"rdgTipoDiasMaximoEntrega", choose(1), "TIPO_DIAS_MAXIMO_ENTREGA", Value(s("U"))},
        {"edtLinkBaseCampanhaVenda", type("https://l.ex/c"), "LINK_BASE_CAMPANHA_VENDA", Value(s("https://l.ex/c"))},
        {"dbchkAtivaHorario", click, "ATIVA_HORARIO_PEDIDOS", Value(1)},
        {"edtHoraInicial", type("0730"), "HORA_INICIAL", Value::dateTime(hora(7, 30))},
        {"edtHoraFinal", type("1815"), "HORA_FINAL", Value::dateTime(hora(18, 15))},
        {"ckbContaCorrenteFlexUtiliza", click, "CONTA_CORRENTE_FLEX_UTILIZA", Value(1)},
        {"edtContaCorrenteFlexInicio", type("01/02/2026"), "CONTA_CORRENTE_FLEX_INICIO", Value::dateTime(46054)},
        {"dbchk_bloqueia_formaexpedicao", click, "BLOQUEIA_FORMA_EXPEDICAO", Value(1)},
    };
    // Numbers and dates are compared as doubles within 0.000001, which for a time is less than a
    // tenth of a second; other values are compared as text. An integer 1 and a floating 1
    // therefore count as equal.
    const auto same = [](const Value& actual, const Value& expected) {
        return expected.isNumber() || expected.type() == data::ValueType::DateTime
                   ? std::fabs(actual.toDouble() - expected.toDouble()) < 1e-6
                   : actual.toText() == expected.toText();
    };
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda& list) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.control);
            QWidget* w = find(editor, c.control);
            ASSERT_NE(w, nullptr);
            // The control gets the focus first, because an edit passes its text on when it loses
            // the focus, and it can only lose what it had.
            widgets::FocusControl(w);
            c.change(w);
            widgets::FocusControl(find(editor, "edtDiasCancelamentoPedido"));  // leaving hands the text to the row
            EXPECT_TRUE(same(list.MainTable->fieldByName(s(c.column)).value(), c.stored))
                << list.MainTable->fieldByName(s(c.column)).value().debugString().toStdString();
        }
        // A successful save closes the editor. If a check of any page refused the row, the editor
        // would stay visible and the next line would fail.
        editor.B_Grava->Click();
        EXPECT_FALSE(editor.isVisible());
    });
    // The second pass reads the database after the editor is gone; the first one only showed that
    // the values had reached the row in memory.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        EXPECT_TRUE(same(gravado(c.column, 1), c.stored)) << gravado(c.column, 1).debugString().toStdString();
    }
}

// The cancellation hour takes hours up to 23 and minutes up to 59; what the user leaves blank
// counts as zero, and the job's time of day follows the text.
TEST_F(PaginaPedidoTest, CancellationHourIsCheckedAndBecomesTheJobsTimeOfDay)
{
    struct Case {
        const char* typed;
        bool refused;
        const char* text;  // the text kept
        double fraction;
    };
    // The digits are typed without the colon. "1" fills only the first place, and the blanks count
    // as zeros, giving 10:00 and not 01:00. The text and fraction of the refused cases are not
    // looked at.
    const Case cases[] = {
        {"2400", true, "", 0},
        {"2360", true, "", 0},
        {"2359", false, "23:59", hora(23, 59)},
        {"1", false, "10:00", hora(10, 0)},
        {"0830", false, "08:30", hora(8, 30)},
    };
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda& list) {
        auto* cancela = find<QCheckBox>(editor, "chkCancelarAutPedidos");
        auto* edit = find<widgets::DBEdit>(editor, "edtHorarioCancelamentoPedido");
        EXPECT_FALSE(edit->isEnabled());
        cancela->click();
        ASSERT_TRUE(edit->isEnabled());
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed);
            widgets::FocusControl(edit);
            // The edit still holds the text of the case before, refused or not, so it is emptied
            // before the next digits are typed.
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            QTest::keyClicks(edit, s(c.typed));
            // The message must be expected before the focus moves, since leaving the edit is what
            // triggers the check. Inserting a colon after the second digit turns "2400" into
            // "24:00", the form in which the message names it.
            if (c.refused)  // by the one rule of typed times, naming the field
                messages.expect(MsgType::Error, widgets::invalidTimeOfDayMessage(s(c.typed).insert(2, u':'),
                                                                                 s("Horário da Execução")));
            widgets::FocusControl(find(editor, "edtDiasCancelamentoPedido"));
            // Lets queued events run before the focus is looked at, so a focus change that was
            // only posted has taken place.
            QApplication::processEvents();
            EXPECT_EQ(messages.pending(), 0);
            if (c.refused) {
                // A refused hour keeps the user in the edit, and nothing is asserted about the row
                // until a valid hour is typed.
                EXPECT_EQ(QApplication::focusWidget(), edit);
                continue;
            }
            EXPECT_EQ(list.MainTable->fieldByName(s("DESC_HR_EXECUCAO_CANCEL_PED")).asString(), s(c.text));
            EXPECT_NEAR(list.MainTable->fieldByName(s("HR_EXECUCAO_JOB_CANCEL_PEDIDO")).asFloat(), c.fraction, 1e-9);
        }
        // The switch off disables the hour, the days and the agents, keeping their values.
        cancela->click();
        EXPECT_FALSE(edit->isEnabled());
        EXPECT_FALSE(find(editor, "gbExcecaoAgenteVendas")->isEnabled());
        EXPECT_FALSE(find(editor, "btnAdicionarExcecaoAgente")->isEnabled());
        // 08:30 is the last hour that was accepted, so this shows that switching off left the
        // value as it was.
        EXPECT_EQ(list.MainTable->fieldByName(s("DESC_HR_EXECUCAO_CANCEL_PED")).asString(), s("08:30"));
    });
}

// "Ativar" inserts the general weekday table when the company has none; the table then shows
// under the tab "Geral". A company that already has general rows, or rows of product-line
// exceptions, gets nothing new. The rows stay when the editor is left without storing.
TEST_F(PaginaPedidoTest, AtivarInsertsTheDefaultWeekdayTableOnce)
{
    insereDatas(2, "0/11", Value(), 11);
    session.addParametros(3, armazenavel({}));
    insereDatas(3, "0/0", Value(), Value());
    for (int empresa : {1, 2, 3}) {
        SCOPED_TRACE(empresa);
        // Taken before the editor opens, to compare with what is stored after it has closed.
        const QStringList antes = datas(empresa);
        abre(empresa, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda& list) {
            // The parameters row does not have the check switched on yet, so the whole
            // delivery-date group starts disabled.
            EXPECT_FALSE(find(editor, "btnAdicionarExcecaoRegiaoVenda")->isEnabled());
            EXPECT_FALSE(find(editor, "tabControlDataEntrega")->isEnabled());
            find<QCheckBox>(editor, "ckbValidarDataEntregaPedido")->click();
            EXPECT_EQ(list.MainTable->fieldByName(s("VALIDAR_DATA_ENTREGA_PEDIDO")).asInteger(), 1);
            // Company 2's product-line exception has its own tab, and fixes the kind of exception.
            EXPECT_EQ(abas(editor), empresa == 2 ? (QStringList{s("Geral"), s("Suínos")}) : QStringList{s("Geral")});
            EXPECT_TRUE(find(editor, "btnAdicionarExcecaoRegiaoVenda")->isEnabled());
            EXPECT_FALSE(find(editor, "btnExcluirExcecaoRegiaoVenda")->isEnabled());
            // Company 2 already has an exception of one kind, so the kind is locked for it as soon
            // as the group is enabled; the other two have only general rows and may still choose.
            EXPECT_EQ(find(editor, "rdgTipoValidacaoData")->isEnabled(), empresa != 2);
            data::DataSet& semana = lista(editor, "DS_TabelaHorariosDataEntrega");
            // Company 2 has no general rows, so there is no weekday table under "Geral" to look
            // at.
            if (empresa != 2) {
                ASSERT_EQ(semana.recordCount(), 7);
                // The grid starts the week on Monday while the stored weekday starts on Sunday:
                // record 6 is Saturday, stored as weekday 7, and record 1 is Monday, stored as
                // weekday 2.
                semana.setRecNo(6);
                EXPECT_EQ(semana.fieldByName(s("DESCRICAO_SEMANA")).asString(), s("Sábado"));
                EXPECT_EQ(semana.fieldByName(s("DESC_ATE_HORARIO")).asString(), s("11:00"));
                semana.setRecNo(1);
                EXPECT_EQ(semana.fieldByName(s("DESCRICAO_SEMANA")).asString(), s("Segunda-Feira"));
            }
        });
        // Inserted at once, and not taken back by leaving without storing the row.
        if (empresa == 1)
            EXPECT_EQ(datas(1), padrao("0/0"));
        else
            EXPECT_EQ(datas(empresa), antes);
        // The tick itself belongs to the parameters row and went with the cancelled changes,
        // although the inserted dates remained.
        EXPECT_EQ(gravado("VALIDAR_DATA_ENTREGA_PEDIDO", empresa).toInt(), 0);
    }
}

// Region exceptions: "Adiciona Exceções" stores the row, offers the company's regions without
// an exception, copies the general table for the chosen one and selects its tab; "Forma de
// Exceção" can no longer change. Deleting asks first; on "Geral" it deletes nothing.
TEST_F(PaginaPedidoTest, RegionExceptionsCopyTheGeneralTableAndHaveTheirOwnTab)
{
    // Set in the database before the editor opens, so the tab starts enabled with its tabs loaded
    // and no click on "Ativar" is needed.
    session.db().exec(s("UPDATE ZEBLO_VEN.PARAMETROS SET VALIDAR_DATA_ENTREGA_PEDIDO = 1 WHERE CODIGO_EMPRESA = 1"));
    insereDatas(1, "0/0", Value(), Value());
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda& list) {
        EXPECT_EQ(abas(editor), QStringList{s("Geral")});
        find<widgets::DBEdit>(editor, "edtDiasMaximoEntrega")->setFocus();
        // An unsaved change, made so that the later look at the database can show that adding an
        // exception stores the row first.
        list.MainTable->fieldByName(s("DIAS_MAXIMO_ENTREGA")).setValue(Value(30));

        // The answer is queued before the click because the search runs inside it.
        answers = {Value(5)};
        clica(editor, "btnAdicionarExcecaoRegiaoVenda");
        ASSERT_EQ(searches.size(), 1u);
        // Region 9 belongs to company 2 and must not be offered here.
        EXPECT_EQ(searches[0].offered, (QStringList{s("5"), s("6")}));
        EXPECT_EQ((std::tuple{searches[0].result, searches[0].column, searches[0].op}), (std::tuple{1, 2, 2}));
        EXPECT_EQ(gravado("DIAS_MAXIMO_ENTREGA", 1).toInt(), 30) << "the row is stored first";
        // Storing ends the editing, so the editor has to put the row back into edit state;
        // otherwise the user could not go on changing it.
        EXPECT_EQ(list.MainTable->state(), data::DataSetState::Edit);
        EXPECT_EQ(abas(editor), (QStringList{s("Geral"), s("Norte")}));
        EXPECT_EQ(find<widgets::TabControl>(editor, "tabControlDataEntrega")->tabIndex(), 1);
        EXPECT_FALSE(find(editor, "rdgTipoValidacaoData")->isEnabled());
        EXPECT_TRUE(find(editor, "btnExcluirExcecaoRegiaoVenda")->isEnabled());
        // Seven rows, not fourteen: the table shows the selected tab's scope only.
        EXPECT_EQ(lista(editor, "DS_TabelaHorariosDataEntrega").recordCount(), 7);

        // A second one goes in order of the names.
        searches.clear();
        answers = {Value(6)};
        clica(editor, "btnAdicionarExcecaoRegiaoVenda");
        EXPECT_EQ(searches[0].offered, QStringList{s("6")});
        // Region 6 was added last and has the higher number, yet "Centro" comes before "Norte":
        // the tabs follow the names. Every position after the new tab shifts, so the index must be
        // found again after each addition.
        EXPECT_EQ(abas(editor), (QStringList{s("Geral"), s("Centro"), s("Norte")}));
        EXPECT_EQ(find<widgets::TabControl>(editor, "tabControlDataEntrega")->tabIndex(), 1);

        // On "Geral" the question comes and nothing goes.
        auto* tabs = find<widgets::TabControl>(editor, "tabControlDataEntrega");
        tabs->setCurrentIndex(0);
        EXPECT_FALSE(find(editor, "btnExcluirExcecaoRegiaoVenda")->isEnabled());
        // The button is disabled on "Geral", but the direct call still reaches its handler. Even
        // after a "Yes" the general rows must stay, since they are the source that new exceptions
        // are copied from.
        messages.expect(MsgType::Confirmation, s("Deseja excluir a Exceção por Região Venda (Geral)?"), widgets::mrYes);
        clica(editor, "btnExcluirExcecaoRegiaoVenda");
        // Three scopes of seven rows each: general, Centro and Norte.
        EXPECT_EQ(datas(1).size(), 21);

        // Norte moved to position 2 when Centro was put before it.
        tabs->setCurrentIndex(2);
        messages.expect(MsgType::Confirmation, s("Deseja excluir a Exceção por Região Venda (Norte)?"), widgets::mrNo);
        clica(editor, "btnExcluirExcecaoRegiaoVenda");
        EXPECT_EQ(datas(1).size(), 21);
        messages.expect(MsgType::Confirmation, s("Deseja excluir a Exceção por Região Venda (Norte)?"), widgets::mrYes);
        clica(editor, "btnExcluirExcecaoRegiaoVenda");
        EXPECT_EQ(abas(editor), (QStringList{s("Geral"), s("Centro")}));
        EXPECT_EQ(tabs->tabIndex(), 0);
        // Centro still has its exception, so the kind stays locked; deleting one exception of
        // several does not free it.
        EXPECT_FALSE(find(editor, "rdgTipoValidacaoData")->isEnabled());
    });
    // The deletions hold although the editor was left without storing the row.
    EXPECT_EQ(datas(1), padrao("0/0") + padrao("6/0"));
}

// Product-line exceptions are chosen by the line's code and stored by its sequence.
TEST_F(PaginaPedidoTest, ProductLineExceptionsAreStoredByTheLinesSequence)
{
    session.db().exec(s("UPDATE ZEBLO_VEN.PARAMETROS SET VALIDAR_DATA_ENTREGA_PEDIDO = 1 WHERE CODIGO_EMPRESA = 2"));
    insereDatas(2, "0/0", Value(), Value());
    insereDatas(2, "0/12", Value(), 12);
    abre(2, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda&) {
        EXPECT_EQ(abas(editor), (QStringList{s("Geral"), s("Bovinos")}));
        EXPECT_FALSE(find(editor, "rdgTipoValidacaoData")->isEnabled());
        // The answer is the code 101, not the sequence 11 under which the exception is stored.
        answers = {Value(101)};
        clica(editor, "btnAdicionarExcecaoRegiaoVenda");
        ASSERT_EQ(searches.size(), 1u);
        EXPECT_EQ(searches[0].offered, QStringList{s("101")});
        EXPECT_EQ(abas(editor), (QStringList{s("Geral"), s("Bovinos"), s("Suínos")}));
        EXPECT_EQ(find<widgets::TabControl>(editor, "tabControlDataEntrega")->tabIndex(), 2);
        // The question has the same wording for both kinds of exception; only the tab's name in
        // brackets changes.
        messages.expect(MsgType::Confirmation, s("Deseja excluir a Exceção por Região Venda (Suínos)?"), widgets::mrYes);
        clica(editor, "btnExcluirExcecaoRegiaoVenda");
    });
    EXPECT_EQ(datas(2), padrao("0/0") + padrao("0/12"));
}

// Only the until-columns of the weekday grid are typed: Tab or Enter posts the row, which
// takes the after-hour from the until-hour and one more day, and is stored at once.
TEST_F(PaginaPedidoTest, TheWeekdayGridDerivesTheAfterColumnsAndStoresAtOnce)
{
    session.db().exec(s("UPDATE ZEBLO_VEN.PARAMETROS SET VALIDAR_DATA_ENTREGA_PEDIDO = 1 WHERE CODIGO_EMPRESA = 1"));
    insereDatas(1, "0/0", Value(), Value());
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda&) {
        auto* grade = find<widgets::DBGrid>(editor, "cxGridDataEntregaPedidoDBTV");
        // The columns are the weekday, the until-hour, the until-days, the after-hour and the
        // after-days. Only columns 1 and 2 can be typed in.
        ASSERT_EQ(grade->columnCount(), 5);
        EXPECT_EQ(grade->column(2)->title(), s("Data Entrega Maior ou  Igual Data Emissão mais 'n' dias"));
        for (int c : {0, 3, 4})
            EXPECT_FALSE(grade->canEdit(c)) << c;
        data::DataSet& semana = lista(editor, "DS_TabelaHorariosDataEntrega");
        // Monday: 10:30 and 3 days, each cell left with Tab or Enter.
        widgets::FocusControl(grade);
        // Rows count from 1 and columns from 0, so this is Monday's until-hour.
        grade->writeCell(1, 1, s("10:30"));
        // Key codes are passed as named variables because the handler takes the key by reference.
        // 9 is Tab and 13 below is Enter.
        int tab = 9;
        grade->OnKeyDown(grade, tab, Qt::NoModifier);
        // Back in browse state, so the key posted the row. The next write opens the same row
        // again.
        EXPECT_EQ(semana.state(), data::DataSetState::Browse);
        grade->writeCell(1, 2, s("3"));
        int enter = 13;
        grade->OnKeyDown(grade, enter, Qt::NoModifier);
        EXPECT_EQ(semana.fieldByName(s("DESC_APOS_HORARIO")).asString(), s("10:30"));
        // The after-days are the until-days plus one, 3 + 1 = 4, and the after-hour repeats the
        // until-hour.
        EXPECT_EQ(semana.fieldByName(s("APOS_NUMERO_DIAS")).asInteger(), 4);
        // An impossible hour is refused in the cell.
        EXPECT_THROW(grade->writeCell(2, 1, s("24:00")), data::DataSetError);
        EXPECT_THROW(grade->writeCell(2, 1, s("12:60")), data::DataSetError);
        // Tuesday typed and left without Tab: stored when the editor goes.
        grade->writeCell(2, 1, s("9:5"));
        // Left in edit state on purpose: what stores this row is the editor closing, not a key.
        EXPECT_EQ(semana.state(), data::DataSetState::Edit);
    });
    QStringList esperado = padrao("0/0");
    // Index 1 is weekday 2, Monday. The list follows the stored weekday, not the order of the
    // grid.
    esperado[1] = s("0/0 2 10:30 3 10:30 4");
    // "9:5" became 09:50, since the missing second digit of the minutes counts as zero. The days
    // were not typed and stay at 1, with 2 derived from them.
    esperado[2] = s("0/0 3 09:50 1 09:50 2");
    EXPECT_EQ(datas(1), esperado);
}

// Unchecking "Ativar" asks before deleting the whole table. "No" keeps the box ticked and the
// dates, and the user's other changes of the row; "Yes" deletes every scope.
TEST_F(PaginaPedidoTest, UncheckingAtivarAsksBeforeDeletingTheDates)
{
    session.db().exec(s("UPDATE ZEBLO_VEN.PARAMETROS SET VALIDAR_DATA_ENTREGA_PEDIDO = 1 WHERE CODIGO_EMPRESA = 1"));
    insereDatas(1, "0/0", Value(), Value());
    insereDatas(1, "5/0", 5, Value());
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda& list) {
        auto* ativar = find<QCheckBox>(editor, "ckbValidarDataEntregaPedido");
        // An unsaved change that has to survive the answer "No"; undoing the tick by cancelling
        // the whole row would lose it.
        list.MainTable->fieldByName(s("DIAS_MAXIMO_ENTREGA")).setValue(Value(45));
        messages.expect(MsgType::Warning, kPergunta, widgets::mrNo);
        ativar->click();
        EXPECT_TRUE(ativar->isChecked());
        EXPECT_EQ(list.MainTable->fieldByName(s("VALIDAR_DATA_ENTREGA_PEDIDO")).asInteger(), 1);
        EXPECT_EQ(list.MainTable->fieldByName(s("DIAS_MAXIMO_ENTREGA")).asInteger(), 45);
        EXPECT_EQ(list.MainTable->state(), data::DataSetState::Edit);
        EXPECT_EQ(abas(editor), (QStringList{s("Geral"), s("Norte")}));
        // Two scopes of seven rows, general and region 5, still in the database.
        EXPECT_EQ(datas(1).size(), 14);

        messages.expect(MsgType::Warning, kPergunta, widgets::mrYes);
        ativar->click();
        // The dates are gone before the row is stored: the deletion does not wait for the save.
        EXPECT_TRUE(datas(1).isEmpty());
        EXPECT_TRUE(abas(editor).isEmpty());
        // The weekday table is closed, not just empty, so code that reads it must test for that
        // first.
        EXPECT_FALSE(lista(editor, "DS_TabelaHorariosDataEntrega").active());
        EXPECT_FALSE(find(editor, "btnAdicionarExcecaoRegiaoVenda")->isEnabled());
        EXPECT_FALSE(find(editor, "rdgTipoValidacaoData")->isEnabled());
        editor.B_Grava->Click();
    });
    EXPECT_EQ(gravado("VALIDAR_DATA_ENTREGA_PEDIDO", 1).toInt(), 0);
    EXPECT_EQ(gravado("DIAS_MAXIMO_ENTREGA", 1).toInt(), 45);
}

// "Novo" inside the editor shows a new company: the tabs of the company stored before go.
TEST_F(PaginaPedidoTest, NovoLeavesNoTabOfTheCompanyBefore)
{
    session.db().exec(s("UPDATE ZEBLO_VEN.PARAMETROS SET VALIDAR_DATA_ENTREGA_PEDIDO = 1 WHERE CODIGO_EMPRESA = 1"));
    insereDatas(1, "0/0", Value(), Value());
    insereDatas(1, "5/0", 5, Value());
    // Company 3 has no parameters row yet, so the new row does not meet a stored one for the
    // current company.
    session.library().SetEmpresa(3);
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda& list) {
        EXPECT_EQ(abas(editor), (QStringList{s("Geral"), s("Norte")}));
        editor.B_Novo->Click();
        ASSERT_EQ(list.MainTable->state(), data::DataSetState::Insert);
        // A new company still shows the tab "Geral", but no table is open behind it; the tab alone
        // does not mean that dates exist.
        EXPECT_EQ(abas(editor), QStringList{s("Geral")});
        EXPECT_FALSE(lista(editor, "DS_TabelaHorariosDataEntrega").active());
        // The region exception that locked the kind belonged to company 1, and the lock must go
        // with it.
        EXPECT_TRUE(find(editor, "rdgTipoValidacaoData")->isEnabled());
    });
}

// The agents' exceptions of the automatic cancellation: the search offers the agents with an
// entity and no exception of the company; each change is stored at once, the days typed in the
// grid also when the editor is left without storing the row.
TEST_F(PaginaPedidoTest, AgentExceptionsAreStoredAsTheyAreMade)
{
    session.db().exec(s("UPDATE ZEBLO_VEN.PARAMETROS SET CANCELAR_AUT_PEDIDOS = 1 WHERE CODIGO_EMPRESA = 1"));
    session.insert(s("ZEBLO_VEN.PARAMETROS_EXCECAO_AGENTE_CAN"), {{s("ID_PARAMETROS_EXCECAO_AGT_CAN"), 50},
                                                                 {s("CODIGO_EMPRESA"), 1}, {s("CODIGO_REPRESENTANTE"), 1},
                                                                 {s("DIAS_CANCELAMENTO"), 4}});
    // Each exception becomes one text, agent and days, such as "1:4". ORDER BY 1 sorts by that
    // whole text.
    const QString excecoes = s("SELECT CODIGO_REPRESENTANTE || ':' || DIAS_CANCELAMENTO FROM "
                               "ZEBLO_VEN.PARAMETROS_EXCECAO_AGENTE_CAN WHERE CODIGO_EMPRESA = 1 ORDER BY 1");
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda&) {
        data::DataSet& agentes = lista(editor, "DS_ExcecaoPorAgenteVendas");
        ASSERT_EQ(agentes.recordCount(), 1);
        EXPECT_EQ(agentes.fieldByName(s("NOME_FANTASIA")).asString(), s("Agente 1"));
        answers = {Value(2)};
        clica(editor, "btnAdicionarExcecaoAgente");
        ASSERT_EQ(searches.size(), 1u);
        // Agent 1 already has an exception and agent 3 has no entity, which leaves agent 2.
        EXPECT_EQ(searches[0].offered, QStringList{s("2")});
        EXPECT_EQ((std::tuple{searches[0].result, searches[0].column, searches[0].op}), (std::tuple{1, 2, 1}));
        // A new exception starts with 0 days and is in the database before any days are typed.
        EXPECT_EQ(linhas(excecoes), (QStringList{s("1:4"), s("2:0")}));
        // The list stands on the exception just added, so the days can be typed right away.
        EXPECT_EQ(agentes.fieldByName(s("NOME_FANTASIA")).asString(), s("Agente 2"));

        auto* grade = find<widgets::DBGrid>(editor, "grdExcecaoAgenteVendas");
        EXPECT_FALSE(grade->canEdit(0));
        EXPECT_FALSE(grade->canEdit(1));
        // Column 2 holds the days, the one column of the three that can be typed in. The value is
        // left unposted, and the check after the editor has closed shows that leaving stored it.
        grade->writeCell(agentes.recNo(), 2, s("9"));
        EXPECT_EQ(agentes.state(), data::DataSetState::Edit);
    });
    EXPECT_EQ(linhas(excecoes), (QStringList{s("1:4"), s("2:9")}));

    abre(1, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda&) {
        data::DataSet& agentes = lista(editor, "DS_ExcecaoPorAgenteVendas");
        // The delete button acts on the current row, so the agent to remove is located first.
        ASSERT_TRUE(agentes.locate(s("CODIGO_REPRESENTANTE"), {Value(1)}));
        messages.expect(MsgType::Confirmation, s("Deseja excluir registro?"), widgets::mrNo);
        clica(editor, "btnExcluirExcecaoAgente");
        EXPECT_EQ(linhas(excecoes).size(), 2);
        messages.expect(MsgType::Confirmation, s("Deseja excluir registro?"), widgets::mrYes);
        clica(editor, "btnExcluirExcecaoAgente");
        EXPECT_EQ(agentes.recordCount(), 1);
    });
    EXPECT_EQ(linhas(excecoes), QStringList{s("2:9")});
}

// A change of the agents' exceptions that the database refuses is taken back and the list read
// again: nothing stays to be sent again, and the list shows what is stored, also what another
// workstation stored meanwhile.
TEST_F(PaginaPedidoTest, ARefusedAgentExceptionIsTakenBackAndTheListReadAgain)
{
    session.db().exec(s("UPDATE ZEBLO_VEN.PARAMETROS SET CANCELAR_AUT_PEDIDOS = 1 WHERE CODIGO_EMPRESA = 1"));
    session.insert(s("ZEBLO_VEN.PARAMETROS_EXCECAO_AGENTE_CAN"), {{s("ID_PARAMETROS_EXCECAO_AGT_CAN"), 50},
                                                                 {s("CODIGO_EMPRESA"), 1}, {s("CODIGO_REPRESENTANTE"), 1},
                                                                 {s("DIAS_CANCELAMENTO"), 4}});
    // The hook that sees each SQL text before it runs is kept, to be put back once the refusal has
    // been tested.
    const auto traduz = session.db().translate;
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda&) {
        data::DataSet& agentes = lista(editor, "DS_ExcecaoPorAgenteVendas");
        ASSERT_EQ(agentes.recordCount(), 1);
        // Written past the editor after its list was read, as another workstation would do. The
        // list can show this row only if it is read again.
        session.insert(s("ZEBLO_VEN.PARAMETROS_EXCECAO_AGENTE_CAN"), {{s("ID_PARAMETROS_EXCECAO_AGT_CAN"), 51},
                                                                     {s("CODIGO_EMPRESA"), 1}, {s("CODIGO_REPRESENTANTE"), 2},
                                                                     {s("DIAS_CANCELAMENTO"), 6}});
        // Refuses just the UPDATE of this table. Other statements go through the earlier hook, if
        // there was one, or unchanged, so the reading that follows the refusal still works.
        session.db().translate = [traduz](const QString& sql) {
            if (sql.startsWith(s("UPDATE zeblo_ven.parametros_excecao_agente_can"), Qt::CaseInsensitive))
                throw data::DatabaseError(s("ORA-00054: recurso ocupado e obtido com NOWAIT especificado"), 54);
            return traduz ? traduz(sql) : sql;
        };
        find<widgets::DBGrid>(editor, "grdExcecaoAgenteVendas")->writeCell(agentes.recNo(), 2, s("9"));
        // Posting sends the change to the database at once, which is why the refusal comes out
        // here and not when the parameters row is saved.
        EXPECT_THROW(agentes.post(), data::DatabaseError);
        session.db().translate = traduz;
        // Nothing may stay pending: a kept change would be sent again with the next one and fail
        // once more.
        EXPECT_FALSE(agentes.updatesPending());
        EXPECT_EQ(agentes.recordCount(), 2);
        ASSERT_TRUE(agentes.locate(s("CODIGO_REPRESENTANTE"), {Value(1)}));
        // The stored 4 is back in place of the refused 9.
        EXPECT_EQ(agentes.fieldByName(s("DIAS_CANCELAMENTO")).asInteger(), 4);
    });
    session.db().translate = traduz;
}

// The users exempt from the delivery date and the users allowed to change the shipping form:
// the search offers the employees not yet listed for the company; adding and deleting are
// stored at once, whatever becomes of the row.
TEST_F(PaginaPedidoTest, UserListsStoreEachChangeAtOnce)
{
    // Both user lists follow the same rules, so one body runs for each with its own table, data
    // source and buttons.
    struct Case {
        const char* table;
        const char* source;
        const char* add;
        const char* remove;
        const char* idColumn;
    };
    const Case cases[] = {
        {"ZEBLO_VEN.USUARIO_EXCECAO_DT_ENTREGA", "DS_ExcecoesUsuarioDataEntrega", "SpeedButton45", "SpeedButton46",
         "ID_USUARIO_EXCECAO_DT_ENTREGA"},
        {"ZEBLO_VEN.USUARIO_FORMA_EXPEDICAO", "DS_UsuarioFormaExpedicao", "btn_adicionarUsuarioExpedicao",
         "btn_ExcluirUsuarioExpedicao", "ID_USUARIO_FORMA_EXPEDICAO"},
    };
    // The list of the shipping form is enabled only while its box is ticked; the list for the
    // delivery dates does not need this.
    session.db().exec(s("UPDATE ZEBLO_VEN.PARAMETROS SET BLOQUEIA_FORMA_EXPEDICAO = 1 WHERE CODIGO_EMPRESA = 1"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        const QString tabela = s(c.table);
        const QString usuarios = s("SELECT USUARIO FROM %1 WHERE CODIGO_EMPRESA = 1 ORDER BY USUARIO").arg(tabela);
        session.insert(tabela, {{s(c.idColumn), 101}, {s("CODIGO_EMPRESA"), 1}, {s("USUARIO"), s("ANA")}});
        // BRUNO is listed for company 2 only, so the search for company 1 must still offer him.
        session.insert(tabela, {{s(c.idColumn), 102}, {s("CODIGO_EMPRESA"), 2}, {s("USUARIO"), s("BRUNO")}});
        abre(1, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda&) {
            // The class name is needed because the variable being declared has the same name as
            // the helper and hides it.
            data::DataSet& lista = PaginaPedidoTest::lista(editor, c.source);
            ASSERT_EQ(lista.recordCount(), 1);
            EXPECT_TRUE(find(editor, c.remove)->isEnabled());
            // Drops the search recorded for the table before, so that index 0 is the one made
            // here.
            searches.clear();
            answers = {Value(s("CARLA"))};
            clica(editor, c.add);
            ASSERT_EQ(searches.size(), 1u);
            EXPECT_EQ(searches[0].offered, (QStringList{s("BRUNO"), s("CARLA")}));
            EXPECT_EQ((std::tuple{searches[0].result, searches[0].column, searches[0].op}), (std::tuple{1, 1, 1}));
            EXPECT_EQ(linhas(usuarios), (QStringList{s("ANA"), s("CARLA")}));
            EXPECT_EQ(lista.recordCount(), 2);
            EXPECT_FALSE(lista.updatesPending());

            ASSERT_TRUE(lista.locate(s("USUARIO"), {Value(s("ANA"))}));
            messages.expect(MsgType::Confirmation, s("Deseja excluir o registro?"), widgets::mrNo);
            clica(editor, c.remove);
            // The second click also tests the first answer: had "No" deleted ANA, this one would
            // take CARLA and the list would end up empty.
            messages.expect(MsgType::Confirmation, s("Deseja excluir o registro?"), widgets::mrYes);
            clica(editor, c.remove);
            EXPECT_EQ(linhas(usuarios), QStringList{s("CARLA")});
        });
        EXPECT_EQ(linhas(usuarios), QStringList{s("CARLA")});
    }
}

// A refused addition to the users of the shipping form is undone and shown once; the list
// shows what is stored.
TEST_F(PaginaPedidoTest, ARefusedShippingFormUserIsRolledBack)
{
    session.db().exec(s("UPDATE ZEBLO_VEN.PARAMETROS SET BLOQUEIA_FORMA_EXPEDICAO = 1 WHERE CODIGO_EMPRESA = 1"));
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda&) {
        data::DataSet& lista = PaginaPedidoTest::lista(editor, "DS_UsuarioFormaExpedicao");
        EXPECT_FALSE(find(editor, "btn_ExcluirUsuarioExpedicao")->isEnabled()) << "an empty list";
        // Refused by the column's length (the field refuses it before the database would).
        answers = {Value(s("UM_NOME_DE_USUARIO_LONGO_DEMAIS_PARA_A_COLUNA"))};
        // The error comes out of the click itself. The checks after it show that no transaction is
        // left open and that the refused user is neither in the list nor waiting to be sent.
        EXPECT_THROW(clica(editor, "btn_adicionarUsuarioExpedicao"), data::Error);
        EXPECT_FALSE(session.db().inTransaction());
        EXPECT_TRUE(lista.isEmpty());
        EXPECT_FALSE(lista.updatesPending());
    });
    EXPECT_TRUE(linhas(s("SELECT USUARIO FROM ZEBLO_VEN.USUARIO_FORMA_EXPEDICAO")).isEmpty());
}

// A new company prints its orders with model "A" and stores it; a stored company without a
// model shows none and keeps it so.
TEST_F(PaginaPedidoTest, ANewCompanyPrintsItsOrdersWithModelA)
{
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda& list) {
        // -1 means that no choice is selected. Opening the company must not put the default into a
        // row stored without a model.
        EXPECT_EQ(find<widgets::DBRadioGroup>(editor, "rgModeloImpressaoPedido")->itemIndex(), -1);
        EXPECT_TRUE(list.MainTable->fieldByName(s("MODELO_IMPRESSAO_PEDIDO")).isNull());
    });
    abre(0, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda& list) {
        // Index 0 stands for "A", as index 1 stands for "B" in the test of the stored settings.
        EXPECT_EQ(find<widgets::DBRadioGroup>(editor, "rgModeloImpressaoPedido")->itemIndex(), 0);
        EXPECT_EQ(list.MainTable->fieldByName(s("MODELO_IMPRESSAO_PEDIDO")).asString(), s("A"));
    });
}

// The price-table numbers are checked when the user clicks "Filtrar Tabelas de Preço por
// Empresa", not when a new company is opened with the box checked.
TEST_F(PaginaPedidoTest, ThePriceTableCheckRunsOnTheUsersClickOnly)
{
    // Number 10 is used twice within company 1, and 20 once each in companies 2 and 3. Unticked,
    // the numbers are compared over all companies and both pairs clash; ticked, they are compared
    // inside each company and only the pair of 10 does.
    for (const auto& [seq, empresa, numero] : {std::tuple{1, 1, 10}, std::tuple{2, 1, 10}, std::tuple{3, 2, 20}, std::tuple{4, 3, 20}})
        session.insert(s("ZEBLO_VEN.TABELA_PRECO"), {{s("SEQUENCIAL_TABELA_PRECO"), seq}, {s("CODIGO_EMPRESA"), empresa},
                                                     {s("NUMERO_TABELA"), numero},
                                                     {s("DESCRICAO"), s("Tabela %1").arg(seq)}});
    // A new company: checked by default, no message.
    abre(0, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda& list) {
        EXPECT_TRUE(find<QCheckBox>(editor, "chkTabelaPrecoDescentralizada")->isChecked());
        EXPECT_EQ(list.MainTable->fieldByName(s("TABELA_PRECO_DESCENTRALIZADA")).asInteger(), 1);
        EXPECT_TRUE(messages.shown().empty());
    });
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda&) {
        auto* box = find<QCheckBox>(editor, "chkTabelaPrecoDescentralizada");
        // Gives the box the focus first, as it would have when a user clicks it.
        widgets::FocusControl(box);
        // Unchecked: numbers repeat across the companies.
        messages.expect(MsgType::Warning,
                        s("As Tabelas à seguir estão com número idênticos:\r-> 10 - Tabela 1\r-> 10 - Tabela 2\r-> 20 - "
                          "Tabela 3\r-> 20 - Tabela 4\r\rVocê não pode ter \"Tabelas de Preço\" com mesmo número "
                          "desmarcando a opção \"Filtrar Tabela de Preço por Empresa\"."));
        // The stored row has the box ticked, so this first click unticks it and the second one
        // ticks it again.
        box->click();
        EXPECT_EQ(messages.pending(), 0);
        messages.expect(MsgType::Warning,
                        s("As Tabelas à seguir estão com número idênticos:\r-> 10 - Tabela 1\r-> 10 - Tabela 2\r\rVocê não "
                          "pode ter \"Tabelas de Preço\" com mesmo número na mesma Empresa marcando a opção \"Filtrar "
                          "Tabela de Preço por Empresa\"."));
        box->click();
    });
}

// The enable rules follow their boxes; only the user's click on the price-release notification
// clears its text, opening a company changes nothing.
TEST_F(PaginaPedidoTest, EnableRulesFollowTheirBoxes)
{
    session.db().exec(s("UPDATE ZEBLO_VEN.PARAMETROS SET ID_AUTO_TEXTO_LIBERACAO_PRECO = 7, ATIVA_HORARIO_PEDIDOS = 1 "
                        "WHERE CODIGO_EMPRESA = 1"));
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda& list) {
        // Setting up the boxes and looking up the descriptions on opening must not touch the row,
        // or merely looking at a company would leave a change to store.
        EXPECT_FALSE(list.MainTable->updatesPending());
        EXPECT_FALSE(editor.controleChamado<widgets::DBEdit>(s("edtAutoTextoLiberacaoPreco"))->isReadOnly());
        EXPECT_EQ(list.MainTable->fieldByName(s("DESC_AUTO_TEXTO_LIB_PRECO")).asString(), s("Preço liberado"));
        // A box and the controls that are enabled exactly while it is ticked.
        struct Case {
            const char* box;
            std::vector<const char*> follow;
        };
        const Case cases[] = {
            {"chkEspecieCobranca", {"edt_EspecieCobranca", "B_EspecieCobranca", "lblEspecieCobranca"}},
            {"dbchkAtivaHorario",
             {"edtHoraInicial", "edtHoraFinal", "btnAdicionarHorarioPedido", "btnExcluirHorarioPedido",
              "btnAtualizaHorarioPedido", "grdExcecoesUsuarioPedidos"}},
            {"ckbContaCorrenteFlexUtiliza", {"edtContaCorrenteFlexInicio"}},
            {"dbchk_bloqueia_formaexpedicao", {"btn_adicionarUsuarioExpedicao", "grdUsuarioFormaExpedicao"}},
            {"ckbUtilizaNotificacaoLiberacaoPreco", {"btnAutoTextoLiberacaoPreco"}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.box);
            auto* box = find<QCheckBox>(editor, c.box);
            // Two clicks test both directions and leave the box as it was found. The expected
            // state is read from the box itself, so it does not matter whether a case starts
            // ticked.
            for (int vez = 0; vez < 2; ++vez) {
                box->click();
                for (const char* w : c.follow)
                    EXPECT_EQ(find(editor, w)->isEnabled(), box->isChecked()) << w;
            }
        }
        // The user turning the notification off clears its auto text.
        find<QCheckBox>(editor, "ckbUtilizaNotificacaoLiberacaoPreco")->click();
        EXPECT_FALSE(find<QCheckBox>(editor, "ckbUtilizaNotificacaoLiberacaoPreco")->isChecked());
        EXPECT_TRUE(list.MainTable->fieldByName(s("ID_AUTO_TEXTO_LIBERACAO_PRECO")).isNull());
        EXPECT_TRUE(editor.controleChamado<widgets::DBEdit>(s("edtAutoTextoLiberacaoPreco"))->isReadOnly());
        // Its button tests its own state: F3 in the edit opens no search.
        auto* edit = find<widgets::DBEdit>(editor, "edtAutoTextoLiberacaoPreco");
        // 114 is the key code of F3. With the notification off the button is disabled, and the key
        // must not get round that.
        int f3 = 114;
        edit->OnKeyDown(edit, f3, Qt::NoModifier);
        EXPECT_TRUE(searches.empty());
    });
}

// The campaign's code fields refuse unknown codes with their warnings; "Link Base Campanha
// Venda" re-checks the link shortener's code when left, and F3 in it opens that search.
TEST_F(PaginaPedidoTest, CampaignCodesAreCheckedAndTheLinkBaseSharesTheShortenersHandlers)
{
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda& list) {
        data::DataSet& row = *list.MainTable;
        // `typed` goes into the field `code`, and `describes` is the field that receives the name
        // found for it. An empty message marks a code that must be accepted.
        struct Case {
            const char* edit;
            const char* code;
            Value typed;
            const char* describes;
            QString message;
        };
        // The same edit is tried first with a known code and then with an unknown one, so the name
        // found for 3 has to be cleared again when 4 is refused.
        const Case cases[] = {
            {"edtAPIIntegracaoSMS", "ID_API_INTEGRACAO_SMS", 3, "NOME_API_INTEGRACAO_SMS", {}},
            {"edtAPIIntegracaoSMS", "ID_API_INTEGRACAO_SMS", 4, "NOME_API_INTEGRACAO_SMS",
             s("API SMS não localizada. Por favor verifique.")},
            {"edtAutoTextoSMS", "ID_AUTO_TEXTO_SMS", 8, "NOME_AUTO_TEXTO_SMS", s("Auto Texto não localizado. Por favor verifique.")},
            {"edtAutoTextoEmailCampanhaVenda", "ID_AUTO_TEXTO_EMAIL_CAMPANHA", 7, "NOME_AUTO_TEXTO_EMAIL_CAMPANHA", {}},
            {"edtAPIIntegracaoLinkCurto", "ID_API_INTEGRACAO_LINK_CURTO", 9, "NOME_API_INTEGRACAO_LINK_CURTO",
             s("API Encurtador de Link não localizada. Por favor verifique.")},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.edit);
            auto* edit = find<widgets::DBEdit>(editor, c.edit);
            // The value is put into the row directly and the edit is then reloaded, so that its
            // text agrees with the row when the exit check runs.
            row.fieldByName(s(c.code)).setValue(c.typed);
            edit->reload();
            if (c.message.isEmpty()) {
                // The exit handler is called directly instead of moving the focus, so that the
                // exception it throws reaches the test.
                EXPECT_NO_THROW(edit->OnExit(edit));
                EXPECT_FALSE(row.fieldByName(s(c.describes)).isNull());
            } else {
                messages.expect(MsgType::Warning, c.message);
                // After its warning the check aborts, which is what keeps the user in the field.
                EXPECT_THROW(edit->OnExit(edit), data::EAbort);
                EXPECT_TRUE(row.fieldByName(s(c.describes)).isNull());
            }
        }
        auto* link = find<widgets::DBEdit>(editor, "edtLinkBaseCampanhaVenda");
        // The last case left the unknown shortener code 9 in the row, so leaving the link, whose
        // own text is not the problem, gives the same warning again.
        messages.expect(MsgType::Warning, s("API Encurtador de Link não localizada. Por favor verifique."));
        EXPECT_THROW(link->OnExit(link), data::EAbort);
        answers = {Value(3)};
        int f3 = 114;
        link->OnKeyDown(link, f3, Qt::NoModifier);
        ASSERT_EQ(searches.size(), 1u);
        EXPECT_EQ((std::tuple{searches[0].column, searches[0].op}), (std::tuple{1, 2}));
        // The chosen 3 replaced the refused 9, and its name was filled in without leaving the
        // field.
        EXPECT_EQ(row.fieldByName(s("NOME_API_INTEGRACAO_LINK_CURTO")).asString(), s("Encurtador"));
    });
}

} // namespace
