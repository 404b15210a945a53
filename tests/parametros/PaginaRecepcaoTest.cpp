// "Recepção de Produtos": its settings stored with the row, the pallet and default-warehouse
// rules, the code fields, the note of the automatic block of returns on every way of saving,
// and the life-control permission list that stores at once.
#include "TestSession.h"

#include "data/Errors.h"
#include "data/Field.h"
#include "parametros/ParametrosForms.h"
#include "parametros/TF_ParametrosVenda.h"
#include "parametros/editor/CodeLookup.h"
#include "parametros/editor/PaginaRecepcao.h"
#include "parametros/editor/TF_ParametrosVendaDetalhe.h"
#include "widgets/Choices.h"
#include "widgets/Commands.h"
#include "widgets/ControlFactory.h"
#include "widgets/Edits.h"
#include "widgets/Pages.h"
#include "widgets/testing/GTestDoubles.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <tuple>

using data::Value;
using parametros::editor::CodeLookup;
using parametros::editor::PaginaRecepcao;
using parametros_test::s;
using parametros_test::TestSession;
using widgets::MsgType;
using widgets::testing::ScriptedMessages;
using widgets::testing::ScriptedModalRunner;

namespace {

// Schema-qualified name, used both to seed permission rows and in the SELECT of usuarios(), so the
// two reach the same table.
const QString kPermissoes = s("ZEBLO_VEN.PERMISSAO_CONTROLE_VIDA_RECEP");

// Fixture for all tests of the page. The constructor seeds the database and replaces the code
// search, abre() runs a script inside the open editor, and gravado() and usuarios() read the
// result back with queries of their own, so a check on them sees what was stored and not what the
// editor still holds.
class PaginaRecepcaoTest : public ::testing::Test {
protected:
    PaginaRecepcaoTest()
    {
        widgets::testing::reportFailuresToGTest();
        // Companies 1 and 2 get a parameter row below; company 3 gets none, which leaves it free
        // for the new-company part of the note test.
        for (int codigo : {1, 2, 3})
            session.addCompany(codigo, s("Empresa %1").arg(codigo));
        // Company 1 keeps a default warehouse with the box off; company 2 blocks returns.
        session.addParametros(1, armazenavel({{s("UTILIZA_ALMOX_PADRAO_RECEPCAO"), 0},
                                              {s("ALMOXARIFADO_PADRAO_RECEPCAO"), 1001},
                                              {s("PALLETIZA_AUTOMATICO_RECEPCAO"), 0},
                                              {s("TARA_RECEPCAO"), s("B")}}));
        // The sector and reason keys 51 and 61 match active rows inserted further down, and
        // warehouse 2001 belongs to this company, so the row is consistent as it is first shown.
        session.addParametros(2, armazenavel({{s("ATIVA_BLOQUEIO_DEVOLUCAO"), 1},
                                              {s("ID_SETOR_INDUSTRIA"), 51},
                                              {s("ID_MOTIVO_BLOQUEIO"), 61},
                                              {s("OBSERVACAO"), s("Nota guardada")},
                                              {s("UTILIZA_ALMOX_PADRAO_RECEPCAO"), 1},
                                              {s("ALMOXARIFADO_PADRAO_RECEPCAO"), 2001},
                                              {s("PALLETIZA_AUTOMATICO_RECEPCAO"), 1}}));

        // Layout 3 exists but is inactive, so the typed code 3 is refused with the inactive
        // message, while a code with no row at all, such as 44, gets the other one. It must also
        // be absent from the layout search.
        for (const auto& [id, descricao, ativo] :
             {std::tuple{1, "Testeira", 1}, std::tuple{2, "Tendal", 1}, std::tuple{3, "Antigo", 0}})
            session.insert(s("ZEBLO_VEN.LAYOUT_EXP"), {{s("ID_LAYOUT_EXP"), id}, {s("DESCRICAO"), s(descricao)},
                                                       {s("ATIVO"), ativo}});
        // The only pallet: 700 is the code that exists, and another number, such as 999, is
        // unknown.
        session.insert(s("ZEBLO_PCP.PALLET"), {{s("ID_PALLET"), 700}});
        // One warehouse per company, so that the same code 1001 can be refused as the default
        // warehouse of company 2 and still be accepted as its return warehouse.
        for (const auto& [codigo, empresa] : {std::pair{1001, 1}, std::pair{2001, 2}})
            session.insert(s("ZEBLO_MAT.ALMOXARIFADO"), {{s("CODIGO_ALMOXARIFADO"), codigo}, {s("CODIGO_EMPRESA"), empresa},
                                                         {s("NOME"), s("Almoxarifado %1").arg(codigo)}});
        // Sectors 5 (active) and 6 (inactive); reasons 7 (blocking), 8 (release), 9 (inactive).
        for (const auto& [id, codigo, descricao, ativo] :
             {std::tuple{51, 5, "Qualidade", 1}, std::tuple{52, 6, "Desossa", 0}})
            session.insert(s("ZEBLO_PCP.SETOR_INDUSTRIA"), {{s("ID_SETOR_INDUSTRIA"), id}, {s("CODIGO_SETOR"), codigo},
                                                            {s("DESCRICAO"), s(descricao)}, {s("ATIVO"), ativo}});
        // Each refused reason fails on one point only: 8 is active but has type D, 9 has type B
        // but is inactive. Keys differ from codes (61 against 7), so a test can tell which of the
        // two landed in a column.
        for (const auto& [id, codigo, descricao, tipo, ativo] :
             {std::tuple{61, 7, "Devolução", "B", 1}, std::tuple{62, 8, "Liberação", "D", 1},
              std::tuple{63, 9, "Antigo", "B", 0}})
            session.insert(s("ZEBLO_PCP.MOTIVO_BLOQUEIO"), {{s("ID_MOTIVO_BLOQUEIO"), id}, {s("CODIGO_MOTIVO_BLOQUEIO"), codigo},
                                                            {s("DESCRICAO"), s(descricao)}, {s("TIPO"), s(tipo)},
                                                            {s("ATIVO"), ativo}});
        // Gives each employee the code 1 to 4. The elements of a braced list are evaluated left to
        // right, so the name built after the increment carries the same number as the code.
        int funcionario = 0;
        // The element type is spelled out because a list mixing strings with nullptr has no single
        // deducible type. The nullptr entry becomes an employee with a null USERNAME, whom the
        // user search must not offer.
        for (const char* usuario : std::initializer_list<const char*>{"ANA", "BRUNO", "CARLA", nullptr})
            session.insert(s("ZEBLO_RH.FUNCIONARIO"), {{s("CODIGO_FUNCIONARIO"), ++funcionario},
                                                       {s("NOME"), s("Funcionário %1").arg(funcionario)},
                                                       {s("USERNAME"), usuario ? Value(s(usuario)) : Value()}});

        // The search function is shared through a static accessor, so the previous one is kept
        // here and put back by the destructor. Otherwise the lambda below would stay installed
        // with a pointer to a destroyed fixture.
        anterior = CodeLookup::search();
        // Stands in for the search window: it runs the SQL it is given, records the call with the
        // rows that SQL offers at that moment, and returns the next queued answer. With no answer
        // queued it returns a null Value, the same as a queued Value().
        CodeLookup::search() = [this](const QString& sql, int result, int column, int op) {
            searches.push_back({sql, result, column, op, oferecidos(sql)});
            return answers.empty() ? Value() : answers.takeFirst();
        };
    }
    ~PaginaRecepcaoTest() override { CodeLookup::search() = anterior; }

    // A row that the save's checks of the other pages let through.
    static parametros_test::Columns armazenavel(parametros_test::Columns columns)
    {
        // The argument is taken by value, so the columns are added to a copy. The seeds of
        // companies 1 and 2 and the new row of company 3 all pass through here.
        columns.emplace_back(s("IMPRIME_ETQ_CLIENTE_EXPEDICAO"), Value(s("N")));
        columns.emplace_back(s("TABELA_PRECO_DESCENTRALIZADA"), Value(1));
        return columns;
    }

    // One recorded call of the search: the arguments as they were passed, plus what the SQL would
    // have listed.
    struct Search {
        QString sql;
        int result, column, op;
        // First column of each row found, as text and in text order, so tests need not depend on
        // the order of the SQL.
        QStringList offered;
    };

    // Opens the editor on a company (a new one when `codigo` is 0) and runs the script while
    // it is shown; a script that leaves the row in edit gets it cancelled and closed.
    void abre(int codigo, const std::function<void(TF_ParametrosVendaDetalhe&, TF_ParametrosVenda&)>& script)
    {
        // Each call builds its own list window, so a second abre() in the same test starts from a
        // newly created list and not from the datasets of the first.
        TF_ParametrosVenda list;
        list.show();
        // The script has to be planned before the button is clicked, because the click opens the
        // modal editor and the script runs while that window is up.
        windows.plan([&](QDialog&) {
            auto* editor = qobject_cast<TF_ParametrosVendaDetalhe*>(parametros::F_ParametrosVendaDetalhe.data());
            // An ASSERT returns from the enclosing function only, here this lambda; the test that
            // called abre() goes on afterwards.
            ASSERT_NE(editor, nullptr);
            script(*editor, list);
            // Skipped when the script has already closed the editor through B_Grava or B_Sair.
            // Both datasets are cancelled before B_Sair is clicked, so that leaving has no changed
            // data to ask about and the script need not queue an answer.
            if (editor->isVisible() && list.MainTable->editing()) {
                list.MainTable->cancel();
                // The note is edited in a dataset of its own, whose edit state is separate from
                // that of MainTable, so cancelling the row alone would leave a typed note pending.
                if (list.Q_ObservacaoBloqueioDevolucao.editing())
                    list.Q_ObservacaoBloqueioDevolucao.cancel();
                editor->B_Sair->Click();
            }
        });
        if (codigo == 0) {
            list.btnNovo->Click();
        } else {
            ASSERT_TRUE(list.MainTable->locate(s("CODIGO_EMPRESA"), {Value(codigo)}));
            list.btnAltera->Click();
        }
        // Proves that the planned script was really used. If the editor had never opened, the
        // expectations inside the script would be skipped without a failure.
        EXPECT_EQ(windows.pending(), 0);
    }

    // T need not be a widget: the permission test looks up a data::DataSource this way. A name
    // that isn't found is reported as a failure but null is still returned, so the table-driven
    // tests assert the pointer before using it.
    template <class T = QWidget>
    static T* find(TF_ParametrosVendaDetalhe& editor, const char* name)
    {
        T* w = editor.controleChamado<T>(s(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Runs the SQL of a search against the test database. No parameter is set here, so a filter
    // such as the company must already be part of the text.
    QStringList oferecidos(const QString& sql)
    {
        data::Query q(&session.db());
        q.sql().setText(sql);
        q.open();
        QStringList result;
        for (q.first(); !q.eof(); q.next())
            result << q.field(0).asString();
        result.sort();
        return result;
    }
    // Users stored for one company, in name order. It queries the table itself and not the
    // editor's list, so it can show that a change was stored while the editor is still open.
    QStringList usuarios(int empresa)
    {
        data::Query q(&session.db());
        q.sql().setText(s("SELECT USUARIO FROM %1 WHERE CODIGO_EMPRESA = :E ORDER BY USUARIO").arg(kPermissoes));
        q.paramByName(s("E")).setValue(Value(empresa));
        q.open();
        QStringList result;
        for (q.first(); !q.eof(); q.next())
            result << q.fieldByName(s("USUARIO")).asString();
        return result;
    }
    // Stored value of one column of the company's row. A column name cannot be bound as a
    // parameter, so it goes into the text, while the company is bound.
    Value gravado(const char* column, int empresa)
    {
        return session.value(s("SELECT %1 FROM ZEBLO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E").arg(s(column)),
                             {{s("E"), empresa}});
    }
    // Leaves the control the way the user does: the focus goes to another edit.
    static void sai(TF_ParametrosVendaDetalhe& editor)
    {
        widgets::FocusControl(find(editor, "DBEQuebraPeso"));
    }

    // Declared first, so it is constructed before the members below and destroyed after them.
    TestSession session;
    // Messages are queued here before the action that raises them, along with the button to answer
    // with where the answer matters.
    ScriptedMessages messages;
    ScriptedModalRunner windows;
    CodeLookup::SearchFn anterior;
    // Grows over the whole test; tests refer to the searches by their order, starting at 0.
    std::vector<Search> searches;
    // Consumed from the front, one per search.
    QList<Value> answers;
};

// What the user changes on the three sub-pages reaches the stored row, with the value each
// choice stands for.
TEST_F(PaginaRecepcaoTest, ChangedSettingsAreStoredWithTheRow)
{
    // One control of the page: how to change it, and the value its column must hold both in the
    // row being edited and in the database after saving.
    struct Case {
        const char* control;
        std::function<void(QWidget*)> change;
        const char* column;
        Value stored;
    };
    // The cast is not checked at run time, so this may only be paired with controls that are
    // buttons, as the check boxes in the table are.
    const auto click = [](QWidget* w) { static_cast<QAbstractButton*>(w)->click(); };
    // Returns a change that captures the index by value, so it stays valid after choose() has
    // returned.
    const auto choose = [](int index) {
        return [index](QWidget* w) { static_cast<widgets::DBRadioGroup*>(w)->setItemIndex(index); };
    };
    // The cases run in this order on one open row, and chbFormaDevolucao has to come before
    // rdgFormaDevolucao, which is disabled until that box is on. An index is not the stored value:
    // index 0 of rgObrigaDataProducao stores 1, index 1 of rgObrigaQtdePecas stores 0, and index 1
    // of rdgFormaDevolucao stores 1.
    const std::vector<Case> cases{
        {"chkTaraRecepcao", click, "TARA_RECEPCAO", Value(s("P"))},
        {"chkObrigatorioOrdemCompra", click, "OBRIGATORIO_ORDEM_COMPRA", Value(1)},
        {"chkValidaDocRecTransfProduto", click, "VALIDA_DOC_REC_TRANSF_PRODUTO", Value(1)},
        {"chkUtilizarDataAtualBO", click, "DATA_BOLETIM_OCORRENCIA_ATUAL", Value(1)},
        {"chkPermitirReceberProdPesoPadrao", click, "PERMITE_REC_PROD_PESO_PADRAO", Value(1)},
        {"chkDataProducao", click, "UTILIZA_DATA_PRODUCAO_RECEPCAO", Value(1)},
        {"rgObrigaDataProducao", choose(0), "OBRIGA_DATA_PRODUCAO_RECEPCAO", Value(1)},
        {"chkQtdePecas", click, "UTILIZA_QTDE_PECAS_RECEPCAO", Value(1)},
        {"rgObrigaQtdePecas", choose(1), "OBRIGA_QTDE_PECAS_RECEPCAO", Value(0)},
        {"chbFormaDevolucao", click, "FORMA_DEVOLUCAO_PALLET", Value(1)},
        {"rdgFormaDevolucao", choose(1), "MONTAR_PALLET_DEVOLUCAO", Value(1)},
        {"chkUtilizaControleVidaRecep", click, "UTILIZA_CONTROLE_VIDA_RECEP", Value(1)},
    };
    // Numbers are compared as doubles, so an expected integer 1 matches whatever numeric type the
    // column comes back as; other values are compared as text.
    const auto same = [](const Value& actual, const Value& expected) {
        return expected.isNumber() ? actual.toDouble() == expected.toDouble() : actual.toText() == expected.toText();
    };
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda& list) {
        EXPECT_FALSE(find<QCheckBox>(editor, "chkTaraRecepcao")->isChecked()) << "B is unchecked";
        EXPECT_FALSE(find(editor, "rdgFormaDevolucao")->isEnabled()) << "follows its box";
        for (const Case& c : cases) {
            SCOPED_TRACE(c.control);
            QWidget* w = find(editor, c.control);
            ASSERT_NE(w, nullptr);
            // Focus, change, leave: the control goes through the same steps as under a user, and
            // its column is looked at only after the focus has moved on.
            widgets::FocusControl(w);
            c.change(w);
            sai(editor);
            // Checked before saving, so a failure here points at the control and its field, while
            // a failure in the loop after abre() points at the storing.
            EXPECT_TRUE(same(list.MainTable->fieldByName(s(c.column)).value(), c.stored));
        }
        EXPECT_TRUE(find(editor, "rdgFormaDevolucao")->isEnabled());
        editor.B_Grava->Click();
        EXPECT_FALSE(editor.isVisible());
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        EXPECT_TRUE(same(gravado(c.column, 1), c.stored)) << gravado(c.column, 1).debugString().toStdString();
    }
    // The first pass stored P, so the box now opens checked and a single click unchecks it. This
    // covers the way back: unchecked has to store B again and not an empty value.
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda&) {
        find<QCheckBox>(editor, "chkTaraRecepcao")->click();
        editor.B_Grava->Click();
    });
    EXPECT_EQ(gravado("TARA_RECEPCAO", 1).toText(), s("B"));
}

// The pallet takes input only while automatic palletizing is on; the default warehouse only
// while its box is; showing a company with a warehouse and the box off changes nothing, and
// turning the box off clears the warehouse.
TEST_F(PaginaRecepcaoTest, PalletAndDefaultWarehouseFollowTheirBoxes)
{
    // Returns the enabled states in the order of the names, so a failed comparison shows which of
    // the label, edit and button is wrong.
    const auto estado = [](TF_ParametrosVendaDetalhe& editor, std::initializer_list<const char*> nomes) {
        QList<bool> estados;
        for (const char* nome : nomes)
            estados << find(editor, nome)->isEnabled();
        return estados;
    };
    // With auto these are initializer_list objects, whose elements live as long as the variables
    // themselves. The scripts below can therefore capture them by reference.
    const auto pallet = {"lblPalletRecepcao", "dbPalletRecepcaoPrd", "btnPsqPallet"};
    const auto almoxarifado = {"lblAlmoxarifadoPadrao", "edtAlmoxarifadoPadrao", "btnAlmoxarifadoPadrao"};
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda& list) {
        EXPECT_EQ(estado(editor, pallet), (QList<bool>{false, false, false}));
        EXPECT_EQ(estado(editor, almoxarifado), (QList<bool>{false, false, false}));
        EXPECT_EQ(list.MainTable->fieldByName(s("ALMOXARIFADO_PADRAO_RECEPCAO")).asInteger(), 1001) << "show keeps it";

        // F3 with the button disabled searches nothing.
        int f3 = 114;
        auto* edit = find<widgets::DBEdit>(editor, "dbPalletRecepcaoPrd");
        // The handler is called directly because Qt delivers no key events to a disabled edit.
        // This way the handler itself has to notice that the button is disabled.
        edit->OnKeyDown(edit, f3, Qt::NoModifier);
        EXPECT_TRUE(searches.empty());

        // Company 1 is seeded with 0 in this column, so one click turns palletizing on.
        find<QCheckBox>(editor, "DbCbPalletizaAutomatico")->click();
        EXPECT_EQ(estado(editor, pallet), (QList<bool>{true, true, true}));
        // The other two boxes of the same handler leave palletizing as its own box says.
        find<QCheckBox>(editor, "chkUtilizarDataAtualBO")->click();
        EXPECT_EQ(list.MainTable->fieldByName(s("PALLETIZA_AUTOMATICO_RECEPCAO")).asInteger(), 1);
        EXPECT_EQ(estado(editor, pallet), (QList<bool>{true, true, true}));

        // An unknown pallet is only a warning: the code stays and the focus may leave.
        list.MainTable->fieldByName(s("ID_PALLET_RECEPCAO_PRODUTO")).setValue(Value(999));
        // The code is put into the field and not typed, so the edit is reloaded to show it before
        // its exit handler runs.
        edit->reload();
        messages.expect(MsgType::Warning, s("Pallet informado \"999\" não encontrado!"));
        // Calling OnExit directly lets an EAbort reach the test. None may come here, unlike in the
        // code fields of the next test, where a refused code does throw.
        EXPECT_NO_THROW(edit->OnExit(edit));
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_EQ(list.MainTable->fieldByName(s("ID_PALLET_RECEPCAO_PRODUTO")).asInteger(), 999);
        list.MainTable->fieldByName(s("ID_PALLET_RECEPCAO_PRODUTO")).setValue(Value(700));
        EXPECT_NO_THROW(edit->OnExit(edit));  // a pallet that exists: nothing to say

        auto* caixa = find<QCheckBox>(editor, "ckbUtilizaAlmoxarifadoPadrao");
        // First click, off to on: the controls open up and the stored 1001 is still there. The
        // second click, on to off, clears the code together with its description.
        caixa->click();
        EXPECT_EQ(estado(editor, almoxarifado), (QList<bool>{true, true, true}));
        EXPECT_EQ(list.MainTable->fieldByName(s("ALMOXARIFADO_PADRAO_RECEPCAO")).asInteger(), 1001);
        caixa->click();
        EXPECT_EQ(estado(editor, almoxarifado), (QList<bool>{false, false, false}));
        EXPECT_TRUE(list.MainTable->fieldByName(s("ALMOXARIFADO_PADRAO_RECEPCAO")).isNull());
        EXPECT_TRUE(list.MainTable->fieldByName(s("DESCRICAO_ALMOX_DEFAULT")).isNull());
        editor.B_Grava->Click();
    });
    // Shows that the clearing reached the database through the save and was not only a change on
    // the screen.
    EXPECT_TRUE(gravado("ALMOXARIFADO_PADRAO_RECEPCAO", 1).isNull());
    EXPECT_EQ(gravado("ID_PALLET_RECEPCAO_PRODUTO", 1).toInt(), 700);
    // Opening and leaving a company asks nothing: showing it changed nothing.
    abre(2, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda&) {
        // Both boxes are stored as 1 for this company, so the controls must be enabled from
        // showing the row alone, with no click.
        EXPECT_EQ(estado(editor, pallet), (QList<bool>{true, true, true}));
        EXPECT_EQ(estado(editor, almoxarifado), (QList<bool>{true, true, true}));
        editor.B_Sair->Click();
        EXPECT_FALSE(editor.isVisible());
    });
}

// Each code field of the page checks the typed code with its own table and message.
TEST_F(PaginaRecepcaoTest, CodeFieldsCheckTheTypedCode)
{
    const QString setorInativo = s("Setor Responsável Desossa inativo no sistema.");
    // One typed code: it is put into codeColumn, the edit is left, and then the message, the code
    // and the dependent columns are compared.
    struct Case {
        const char* why;
        const char* edit;
        const char* codeColumn;
        Value typed;
        // Used only when message is not empty; in the accepted and emptied cases its value has no
        // effect.
        MsgType kind;
        QString message;  // empty: none
        // What remains in the code column. A refused layout, sector or reason stays as typed (3,
        // 44, 6, 77, 8, 9), while a refused warehouse is cleared.
        Value codeAfter;
        // Columns the check fills from the record it found, or empties when the code is refused or
        // blank: the description and, for sector and reason, also the key.
        std::vector<std::pair<const char*, Value>> after;
    };
    // One text serves both warehouse fields, whether the code is unknown or belongs to another
    // company.
    const QString almoxarifado = s("Atenção! Almoxarifado não cadastrado ou inativo no sistema! ");
    // All cases run on the same open row of company 2, so each starts from what the earlier ones
    // left. The emptied layout comes after the active one on the same edit, so "Testeira" is there
    // to be cleared; the emptied reason follows reason 7 and must remove "Devolução" and key 61.
    // Code 1001 is refused as default warehouse, which has to belong to company 2, but accepted as
    // return warehouse, where the company doesn't count.
    const std::vector<Case> cases{
        {"active layout", "dbLayoutTesteira", "ID_LAYOUT_TESTEIRA_RECEPCAO", 1, MsgType::Error, {}, 1,
         {{"DESCRICAO_LAYOUT_TST_RECEPCAO", Value("Testeira")}}},
        {"inactive layout", "dbLayoutTendal", "ID_LAYOUT_TENDAL_RECEPCAO", 3, MsgType::Error,
         s("O Layout (3) encontra-se inativo! Por favor, verifique! "), 3, {{"DESCRICAO_LAYOUT_TND_RECEPCAO", {}}}},
        {"unknown layout", "edtEtiquetaLote", "ID_LAYOUT_ETIQUETA_LOTE_RECEP", 44, MsgType::Error,
         s("Layout (44) inexistente! Por favor, verifique!"), 44, {{"DESC_LAYOUT_ETQ_LOTE_RECEP", {}}}},
        {"emptied layout", "dbLayoutTesteira", "ID_LAYOUT_TESTEIRA_RECEPCAO", {}, MsgType::Error, {}, {},
         {{"DESCRICAO_LAYOUT_TST_RECEPCAO", {}}}},
        {"the company's own warehouse", "edtAlmoxarifadoPadrao", "ALMOXARIFADO_PADRAO_RECEPCAO", 2001, MsgType::Error, {},
         2001, {{"DESCRICAO_ALMOX_DEFAULT", Value("Almoxarifado 2001")}}},
        {"another company's warehouse", "edtAlmoxarifadoPadrao", "ALMOXARIFADO_PADRAO_RECEPCAO", 1001, MsgType::Error,
         almoxarifado, {}, {{"DESCRICAO_ALMOX_DEFAULT", {}}}},
        {"return warehouse of any company", "DBEdit49", "ALMOXARIFADO_DEVOLUCAO", 1001, MsgType::Error, {}, 1001,
         {{"NOME_ALMOXARIFADO_DEVOLUCAO", Value("Almoxarifado 1001")}}},
        {"unknown return warehouse", "DBEdit49", "ALMOXARIFADO_DEVOLUCAO", 5, MsgType::Error, almoxarifado, {},
         {{"NOME_ALMOXARIFADO_DEVOLUCAO", {}}}},
        {"inactive sector", "Edit_CodigoSetor", "CODIGO_SETOR", 6, MsgType::Warning, setorInativo, 6,
         {{"DESCRICAO_SETOR", {}}, {"ID_SETOR_INDUSTRIA", {}}}},
        {"unknown sector", "Edit_CodigoSetor", "CODIGO_SETOR", 77, MsgType::Warning,
         s("Setor Responsável inválido ou não cadastrado."), 77, {{"DESCRICAO_SETOR", {}}, {"ID_SETOR_INDUSTRIA", {}}}},
        {"active sector", "Edit_CodigoSetor", "CODIGO_SETOR", 5, MsgType::Warning, {}, 5,
         {{"DESCRICAO_SETOR", Value("Qualidade")}, {"ID_SETOR_INDUSTRIA", Value(51)}}},
        {"a release reason is not a blocking one", "Edt_CodigoMotivoBloqueio", "CODIGO_MOTIVO_BLOQUEIO", 8,
         MsgType::Warning, s("Motivo Bloqueio Liberação não é do tipo de Bloqueio."), 8,
         {{"DESCRICAO_MOTIVO", {}}, {"ID_MOTIVO_BLOQUEIO", {}}}},
        {"inactive reason", "Edt_CodigoMotivoBloqueio", "CODIGO_MOTIVO_BLOQUEIO", 9, MsgType::Warning,
         s("Motivo Bloqueio Antigo inativo no sistema."), 9, {{"DESCRICAO_MOTIVO", {}}, {"ID_MOTIVO_BLOQUEIO", {}}}},
        {"blocking reason", "Edt_CodigoMotivoBloqueio", "CODIGO_MOTIVO_BLOQUEIO", 7, MsgType::Warning, {}, 7,
         {{"DESCRICAO_MOTIVO", Value("Devolução")}, {"ID_MOTIVO_BLOQUEIO", Value(61)}}},
        {"emptied reason", "Edt_CodigoMotivoBloqueio", "CODIGO_MOTIVO_BLOQUEIO", {}, MsgType::Warning, {}, {},
         {{"DESCRICAO_MOTIVO", {}}, {"ID_MOTIVO_BLOQUEIO", {}}}},
    };
    abre(2, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda& list) {
        data::DataSet& row = *list.MainTable;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.why);
            auto* edit = find<widgets::DBEdit>(editor, c.edit);
            ASSERT_NE(edit, nullptr);
            row.fieldByName(s(c.codeColumn)).setValue(c.typed);
            edit->reload();
            if (!c.message.isEmpty()) {
                messages.expect(c.kind, c.message);
                // A refused code ends in EAbort after its message, and that exception is what
                // interrupts leaving the field.
                EXPECT_THROW(edit->OnExit(edit), data::EAbort);
            } else {
                EXPECT_NO_THROW(edit->OnExit(edit));
            }
            // Checked inside the loop, so a message that never came is reported under its own case
            // and not under a later one.
            EXPECT_EQ(messages.pending(), 0);
            // Compared as text, so the integer in the table matches whatever type the column
            // returns.
            EXPECT_EQ(row.fieldByName(s(c.codeColumn)).value().toText(), c.codeAfter.toText());
            for (const auto& [column, value] : c.after)
                EXPECT_EQ(row.fieldByName(s(column)).value().toText(), value.toText()) << column;
        }
        // A layout chosen in the search is described at once; the default warehouse's search
        // lists the row's company's warehouses only.
        answers = {Value(2)};
        // OnExit is not called after this click, so the description "Tendal" for layout 2 must
        // come from the search button's own handler. Only 1 and 2 are offered because layout 3 is
        // inactive.
        find<widgets::SpeedButton>(editor, "bPsqdbLayoutTesteira")->Click();
        ASSERT_EQ(searches.size(), 1u);
        EXPECT_EQ(searches[0].offered, (QStringList{s("1"), s("2")}));
        EXPECT_EQ(row.fieldByName(s("DESCRICAO_LAYOUT_TST_RECEPCAO")).asString(), s("Tendal"));
        // A null answer is enough here, since only the offered list and the arguments of the call
        // are looked at.
        answers = {Value()};
        find<widgets::SpeedButton>(editor, "btnAlmoxarifadoPadrao")->Click();
        ASSERT_EQ(searches.size(), 2u);
        EXPECT_EQ(searches[1].offered, QStringList{s("2001")});
        EXPECT_EQ((std::tuple{searches[1].result, searches[1].column, searches[1].op}), (std::tuple{1, 2, 1}));
    });
}

// The note is stored in the save's transaction: when it cannot be written, nothing of the save
// is stored and the editor stays open with what the user typed.
TEST_F(PaginaRecepcaoTest, ANoteThatCannotBeWrittenLeavesTheWholeSaveUnstored)
{
    // A copy of the current translation, which may be empty. The replacement captures it too, so
    // statements other than the note's are treated as before.
    const auto traduz = session.db().translate;
    session.db().translate = [traduz](const QString& sql) {
        // Makes only the write of the note fail. The match is on literal text, so it depends on
        // the note being stored by a statement that contains exactly "SET OBSERVACAO".
        if (sql.contains(QStringLiteral("SET OBSERVACAO")))
            throw data::DatabaseError(QStringLiteral("ORA-03113: fim de arquivo no canal de comunicação"), 3113);
        return traduz ? traduz(sql) : sql;
    };
    abre(2, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda& list) {
        auto* memo = find<widgets::DBMemo>(editor, "Memo_ObservacaoBloqueioEtiquetas");
        widgets::FocusControl(memo);
        memo->selectAll();
        QTest::keyClicks(memo, s("Nota nova"));
        // A second change, on the row itself and from 1 to 0, so that the checks at the end can
        // tell whether the row was stored without its note.
        list.MainTable->fieldByName(s("PALLETIZA_AUTOMATICO_RECEPCAO")).setValue(Value(0));
        EXPECT_THROW(editor.B_Grava->Click(), data::DatabaseError);
        EXPECT_TRUE(editor.isVisible());
        EXPECT_TRUE(list.MainTable->editing());
        EXPECT_EQ(memo->toPlainText(), s("Nota nova"));
        // The translation is put back before leaving, so the closing and the later reads run
        // against a database that works normally.
        session.db().translate = traduz;
        // The failed save left the row in edit with its changes, so leaving asks; "Não" drops them
        // and the stored values can be compared with the seed.
        messages.expect(MsgType::Confirmation, {}, widgets::mrNo);
        editor.B_Sair->Click();
    });
    EXPECT_EQ(gravado("OBSERVACAO", 2).toText(), s("Nota guardada"));
    EXPECT_EQ(gravado("PALLETIZA_AUTOMATICO_RECEPCAO", 2), Value(1)) << "the row went back with the note";
}

// The note of the automatic block: turning the block on fills the standard note when there is
// none and keeps one already there; the note is stored with the row by "Grava", by "Sim" to the
// closing question (also when only the note changed) and for a new company, and "Não" drops it.
TEST_F(PaginaRecepcaoTest, ReturnBlockingNoteIsStoredOnEverySavePath)
{
    const auto observacao = [&](int empresa) { return gravado("OBSERVACAO", empresa).toText(); };
    const auto memo = [](TF_ParametrosVendaDetalhe& editor) {
        return find<widgets::DBMemo>(editor, "Memo_ObservacaoBloqueioEtiquetas");
    };
    // Replaces the whole text by key strokes: with everything selected, the first key removes the
    // old note. The memo must not be read-only, so the box of the automatic block has to be on by
    // then.
    const auto digita = [](widgets::DBMemo* m, const QString& texto) {
        widgets::FocusControl(m);
        m->selectAll();
        QTest::keyClicks(m, texto);
    };
    const QString pergunta = s("Dados alterados. Deseja gravar o registro?");

    // Company 1: the box turned on with no note, then "Grava".
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda& list) {
        EXPECT_TRUE(memo(editor)->isReadOnly()) << "no block, no note";
        EXPECT_FALSE(find(editor, "Edit_CodigoSetor")->isEnabled());
        find<QCheckBox>(editor, "CkB_AtivaBloqueioAutomaticoEtiquetas")->click();
        EXPECT_FALSE(memo(editor)->isReadOnly());
        EXPECT_TRUE(find(editor, "Edit_CodigoSetor")->isEnabled());
        EXPECT_EQ(memo(editor)->toPlainText(), PaginaRecepcao::kObservacaoPadrao);
        // Key and code are both set by hand because the exit handler that derives 51 from sector 5
        // and 61 from reason 7 does not run when the fields are written directly.
        for (const auto& [coluna, valor] : {std::pair{"CODIGO_SETOR", 5}, std::pair{"ID_SETOR_INDUSTRIA", 51},
                                            std::pair{"CODIGO_MOTIVO_BLOQUEIO", 7}, std::pair{"ID_MOTIVO_BLOQUEIO", 61}})
            list.MainTable->fieldByName(s(coluna)).setValue(Value(valor));
        editor.B_Grava->Click();
        EXPECT_FALSE(editor.isVisible());
    });
    EXPECT_EQ(observacao(1), PaginaRecepcao::kObservacaoPadrao);
    // The standard note is proposed only as the note goes into edit: one the user emptied while
    // editing stays empty when the box is turned on again.
    session.db().exec(s("UPDATE ZEBLO_VEN.PARAMETROS SET ATIVA_BLOQUEIO_DEVOLUCAO = 0, OBSERVACAO = NULL WHERE "
                        "CODIGO_EMPRESA = 1"));
    // The row was just reset to the block off and no note, the state in which turning the box on
    // proposes the standard text.
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda&) {
        auto* caixa = find<QCheckBox>(editor, "CkB_AtivaBloqueioAutomaticoEtiquetas");
        caixa->click();
        EXPECT_EQ(memo(editor)->toPlainText(), PaginaRecepcao::kObservacaoPadrao);
        widgets::FocusControl(memo(editor));
        memo(editor)->clear();
        widgets::FocusControl(caixa);  // the emptied note is written as the memo is left
        EXPECT_EQ(editor.lista()->Q_ObservacaoBloqueioDevolucao.fieldByName(s("OBSERVACAO")).asString(), QString());
        // Off and on again. The note's dataset is already in edit from the first click, so the
        // standard text must not come back.
        caixa->click();
        caixa->click();
        EXPECT_EQ(memo(editor)->toPlainText(), QString());
    });

    // Company 2: a note already there is kept when the box goes off and on again; the closing
    // question's "Sim" stores a changed note, also when nothing else changed.
    abre(2, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda&) {
        EXPECT_EQ(memo(editor)->toPlainText(), s("Nota guardada"));
        // The box starts checked for this company, so two clicks take it off and on again and
        // leave the setting as it was stored.
        auto* caixa = find<QCheckBox>(editor, "CkB_AtivaBloqueioAutomaticoEtiquetas");
        caixa->click();
        caixa->click();
        EXPECT_EQ(memo(editor)->toPlainText(), s("Nota guardada"));
        editor.B_Grava->Click();
    });
    EXPECT_EQ(observacao(2), s("Nota guardada"));
    abre(2, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda&) {
        // Only the memo is touched, so no column of the main row differs; the closing question has
        // to take the note's own dataset into account as well.
        digita(memo(editor), s("Nota alterada"));
        // Queued before the click because the question is asked, and answered, while Click() is
        // still running.
        messages.expect(MsgType::Confirmation, pergunta, widgets::mrYes);
        editor.B_Sair->Click();
        EXPECT_FALSE(editor.isVisible());
    });
    EXPECT_EQ(observacao(2), s("Nota alterada"));
    abre(2, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda&) {
        digita(memo(editor), s("Nota descartada"));
        messages.expect(MsgType::Confirmation, pergunta, widgets::mrNo);
        editor.B_Sair->Click();
        EXPECT_FALSE(editor.isVisible());
    });
    EXPECT_EQ(observacao(2), s("Nota alterada"));
    // The note takes no more than the 400 characters of its column.
    abre(2, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda&) {
        widgets::FocusControl(memo(editor));
        // The text is set in one step and not typed, so the limit must also hold without key
        // strokes: 450 characters go in and 400 remain, and the same 400 are then found in the
        // database.
        memo(editor)->setPlainText(QString(450, u'n'));
        EXPECT_EQ(memo(editor)->toPlainText().size(), 400);
        editor.B_Grava->Click();
        EXPECT_FALSE(editor.isVisible());
    });
    EXPECT_EQ(observacao(2), QString(400, u'n'));

    // A new company: its row is stored first, then its note.
    session.library().SetEmpresa(3);
    abre(0, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda& list) {
        data::DataSet& row = *list.MainTable;
        // The new row takes its company from the session's current one, which was set to 3 just
        // before.
        EXPECT_EQ(row.fieldByName(s("CODIGO_EMPRESA")).value().toInt(), 3);
        for (const auto& [coluna, valor] : armazenavel({{s("CODIGO_BAIXA_CANCELAMENTO_NOTA"), Value(1)},
                                                        {s("CODIGO_INSTRUCAO_CANCELAMENTO"), Value(s("01"))},
                                                        {s("SERIE_NFE_ENT_PRODUTOR_RURAL"), Value(920)},
                                                        {s("SERIE_NFE_SAI_PRODUTOR_RURAL"), Value(921)},
                                                        {s("CODIGO_SETOR"), Value(5)},
                                                        {s("ID_SETOR_INDUSTRIA"), Value(51)},
                                                        {s("CODIGO_MOTIVO_BLOQUEIO"), Value(7)},
                                                        {s("ID_MOTIVO_BLOQUEIO"), Value(61)}}))
            row.fieldByName(coluna).setValue(valor);
        // Turned on before typing, since the memo is read-only while the block is off.
        find<QCheckBox>(editor, "CkB_AtivaBloqueioAutomaticoEtiquetas")->click();
        digita(memo(editor), s("Nota da empresa nova"));
        editor.B_Grava->Click();
        EXPECT_FALSE(editor.isVisible());
    });
    EXPECT_EQ(gravado("ATIVA_BLOQUEIO_DEVOLUCAO", 3).toInt(), 1);
    EXPECT_EQ(observacao(3), s("Nota da empresa nova"));
    // Two seeded rows plus the new one: storing the row and then its note must add a single
    // record.
    EXPECT_EQ(session.value(s("SELECT COUNT(*) FROM ZEBLO_VEN.PARAMETROS")).toInt(), 3);
}

// The life-control list: the search offers only users not yet in the company's list (one who
// holds another company's permission is offered); adding and removing store at once.
TEST_F(PaginaRecepcaoTest, LifeControlPermissionsStoreEachChangeAtOnce)
{
    session.insert(kPermissoes, {{s("ID_PERMIS_CONTROLE_VIDA_RECEP"), 101}, {s("CODIGO_EMPRESA"), 1}, {s("USUARIO"), s("ANA")}});
    session.insert(kPermissoes, {{s("ID_PERMIS_CONTROLE_VIDA_RECEP"), 102}, {s("CODIGO_EMPRESA"), 2}, {s("USUARIO"), s("BRUNO")}});
    abre(1, [&](TF_ParametrosVendaDetalhe& editor, TF_ParametrosVenda&) {
        // Reached through the page's data source, so this is the very dataset the page shows and
        // changes.
        data::DataSet& lista = *find<data::DataSource>(editor, "DS_PermissoesControleVida")->dataSet();
        ASSERT_TRUE(lista.active());
        // Two permissions are seeded but only the one of company 1 is listed.
        EXPECT_EQ(lista.recordCount(), 1);
        answers = {Value(s("BRUNO"))};
        find<widgets::SpeedButton>(editor, "btnUsuarioPermissaoPedido")->Click();
        ASSERT_EQ(searches.size(), 1u);
        // Of the four employees, ANA is already in this company's list and the fourth has no user
        // name, which leaves BRUNO and CARLA.
        EXPECT_EQ(searches[0].offered, (QStringList{s("BRUNO"), s("CARLA")}));
        EXPECT_EQ((std::tuple{searches[0].result, searches[0].column, searches[0].op}), (std::tuple{1, 1, 1}));
        // Read from the table while the editor is still open and before any save.
        EXPECT_EQ(usuarios(1), (QStringList{s("ANA"), s("BRUNO")}));
        EXPECT_EQ(lista.recordCount(), 2);

        // The delete button acts on the current record, which need not be ANA after BRUNO was
        // added, so she is made current first.
        ASSERT_TRUE(lista.locate(s("USUARIO"), {Value(s("ANA"))}));
        messages.expect(MsgType::Warning, s("Deseja excluir registro?"), widgets::mrNo);
        // "Não" ends in EAbort and deletes nothing. ANA stays the current record, so the second
        // click can go ahead without locating her again.
        EXPECT_THROW(find<widgets::SpeedButton>(editor, "btnExcluiUsuarioRecep")->Click(), data::EAbort);
        messages.expect(MsgType::Warning, s("Deseja excluir registro?"), widgets::mrYes);
        find<widgets::SpeedButton>(editor, "btnExcluiUsuarioRecep")->Click();
        EXPECT_EQ(lista.recordCount(), 1);
        // Leaves without storing the row: the list's changes stay.
    });
    // abre() has cancelled the row by now, yet the removal of ANA and the addition of BRUNO are
    // both still in the table.
    EXPECT_EQ(usuarios(1), QStringList{s("BRUNO")});
    // Company 2's own entry for BRUNO is untouched by adding the same user to company 1.
    EXPECT_EQ(usuarios(2), QStringList{s("BRUNO")});
}

} // namespace
