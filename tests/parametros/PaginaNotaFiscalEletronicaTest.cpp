// The electronic invoice, invoice freight and Fundeinfra pages of "Faturamento": the emitter
// and environment rules, the contingency authorisations, the XML download authorisations, the
// freight settings and modalities (with their dialog), and the Fundeinfra bill's codes.
#include "TestSession.h"

#include "data/Errors.h"
#include "data/Field.h"
#include "parametros/ParametrosForms.h"
#include "parametros/TF_ParametrosVenda.h"
#include "parametros/dialogs/TF_ParametrosVendaDetalheModalidadeFrete.h"
#include "parametros/editor/CodeLookup.h"
#include "parametros/editor/TF_ParametrosVendaDetalhe.h"
#include "widgets/Choices.h"
#include "widgets/Commands.h"
#include "widgets/ControlFactory.h"
#include "widgets/DBGrid.h"
#include "widgets/Edits.h"
#include "widgets/Pages.h"
#include "widgets/testing/GTestDoubles.h"

#include <QDialog>
#include <QFileDialog>
#include "widgets/FileChooser.h"
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>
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

namespace {

using Editor = TF_ParametrosVendaDetalhe;
using Columns = parametros_test::Columns;

// Each test gets a fresh session filled by the constructor, then drives the real list and editor
// windows through abre(). Messages and modal windows are scripted beforehand, and code searches
// are recorded instead of shown. Tests check two places: the editor's data sets while it is open,
// and the tables themselves, through gravado() and contagem(), after it has closed.
class PaginaNotaFiscalEletronicaTest : public ::testing::Test {
protected:
    PaginaNotaFiscalEletronicaTest()
    {
        widgets::testing::reportFailuresToGTest();
        // Company 3 is registered but gets no parameter row below. That makes it the company for
        // the tests that open the editor with codigo 0, and a valid company for the local company
        // code and for account 3301.
        for (int codigo : {1, 2, 3})
            session.addCompany(codigo, s("Empresa %1").arg(codigo));
        // Company 1: electronic invoices in production by the Zeblo emitter, freight closing and
        // ICMS retention on, a valid Fundeinfra bill. Company 2: the opposite, and Fundeinfra
        // codes that no longer exist.
        session.addParametros(1, armazenavel({{s("UTILIZA_NFE"), 1},
                                              {s("IDENTIFICACAO_AMBIENTE_NFE"), 1},
                                              {s("TIPO_EMISSOR"), 1},
                                              {s("IMPRIME_NOTA_AVULSA_PAPEL"), 1},
                                              {s("FECHAMENTO_FRETE_FATURAMENTO"), 1},
                                              {s("CALCULA_FRETE_AUTOMATICO"), 1},
                                              {s("RETENCAO_ICMS_FRETE"), 1},
                                              {s("RETENCAO_ICMS_FRETE_ALIQUOTA"), 12},
                                              {s("RETENCAO_ICMS_FRETE_CFOP"), 6101},
                                              {s("GERAR_CONTRIBUICAO_FUNDEINFRA"), 1},
                                              {s("TIPO_IMPOSTO_FUNDEINFRA"), 5},
                                              {s("CONTA_CONTABIL_FUNDEINFRA"), 3101},
                                              {s("FORNECEDOR_FUNDEINFRA"), 40},
                                              {s("ESPECIE_FUNDEINFRA"), s("7")},
                                              {s("EMPRESA_LOCAL_FUNDEINFRA"), 1},
                                              {s("OBJETO_CUSTO_FUNDEINFRA"), 501}}));
        // Several values here contradict their own switches: the paper form is 1 while electronic
        // invoices are off, and the retention is 1 at 7% while the freight closing is off. A page
        // that tidied such values merely by being shown would change them, and the tests look for
        // exactly that.
        session.addParametros(2, armazenavel({{s("UTILIZA_NFE"), 0},
                                              {s("IDENTIFICACAO_AMBIENTE_NFE"), 2},
                                              {s("TIPO_EMISSOR"), 2},
                                              {s("IMPRIME_NOTA_AVULSA_PAPEL"), 1},
                                              {s("FECHAMENTO_FRETE_FATURAMENTO"), 0},
                                              {s("RETENCAO_ICMS_FRETE"), 1},
                                              {s("RETENCAO_ICMS_FRETE_ALIQUOTA"), 7},
                                              {s("GERAR_CONTRIBUICAO_FUNDEINFRA"), 0},
                                              {s("TIPO_IMPOSTO_FUNDEINFRA"), 99},
                                              {s("FORNECEDOR_FUNDEINFRA"), 99}}));

        // One exit nature ("S", 6101) and one entry nature ("E", 2101), so that the freight CFOP
        // tests can see both the search and the exit check filter by OPERACAO.
        session.insert(s("ZEBLO_MAT.NATUREZA_OPERACAO"),
                       {{s("CODIGO_NATUREZA_OPERACAO"), 6101}, {s("NOME"), s("Venda interestadual")}, {s("OPERACAO"), s("S")}});
        session.insert(s("ZEBLO_MAT.NATUREZA_OPERACAO"),
                       {{s("CODIGO_NATUREZA_OPERACAO"), 2101}, {s("NOME"), s("Compra interestadual")}, {s("OPERACAO"), s("E")}});
        // Entities 10 and 11 (a firm and a person); 10 is already authorised for company 2.
        session.insert(s("ZEBLO_VEN.ENTIDADE"), {{s("ID_ENTIDADE"), 10}, {s("CODIGO_ENTIDADE"), 110}, {s("NOME"), s("Contábil Ltda")},
                                                 {s("CPF_CNPJ"), s("12345678000190")}, {s("TIPO_ENTIDADE"), s("J")}});
        // The document lengths differ on purpose: 14 digits for the firm and 11 for the person,
        // because the authorisation list formats them differently.
        session.insert(s("ZEBLO_VEN.ENTIDADE"), {{s("ID_ENTIDADE"), 11}, {s("CODIGO_ENTIDADE"), 111}, {s("NOME"), s("Ana Contadora")},
                                                 {s("CPF_CNPJ"), s("12345678901")}, {s("TIPO_ENTIDADE"), s("F")}});
        session.insert(s("ZEBLO_VEN.PARAMETROS_AUTORIZA_XML"),
                       {{s("ID_PARAMETROS_AUTORIZA_XML"), 900}, {s("CODIGO_EMPRESA"), 2}, {s("ID_ENTIDADE"), 10}});
        for (const auto& [codigo, descricao] : {std::pair{"0", "Emitente"}, std::pair{"9", "Sem frete"}})
            session.insert(s("ZEBLO_FIS.MODALIDADE_FRETE_NFE"), {{s("CODIGO_MODALIDADE_FRETE"), s(codigo)},
                                                                 {s("DESCRICAO"), s(descricao)},
                                                                 {s("TIPO_TRANSPORTE"), s("P")}});

        // Fundeinfra: tax type 5, supplier 40, species 7, accounts of company 1 (3101 takes cost
        // objects 501 and 502 only; 3102 takes any) and of company 3 (3301).
        session.insert(s("ZEBLO_FIS.TIPO_IMPOSTO"), {{s("CODIGO_TIPO_IMPOSTO"), 5}, {s("DESCRICAO"), s("FUNDEINFRA")}});
        session.insert(s("ZEBLO_MAT.FORNECEDOR"), {{s("CODIGO_FORNECEDOR"), 40}, {s("RAZAO_SOCIAL"), s("Estado de Goiás")}});
        session.insert(s("ZEBLO_FIN.ESPECIE_TITULO"),
                       {{s("SEQUENCIAL_ESPECIE_TITULO"), 7}, {s("CODIGO_ESPECIE"), s("GR")}, {s("DESCRICAO"), s("Guia")}});
        // An account has two numbers. `id` is the key that the cost object links use, while
        // `numero` is what the parameters store and the user types: account 3101 is row 31. The
        // last argument tells whether the account takes a cost object, which the save checks.
        const auto conta = [this](int id, int empresa, int numero, int centroCusto) {
            session.insert(s("ZEBLO_FIS.CONTA_CONTABIL"), {{s("CODIGO_CONTA_CONTABIL"), id}, {s("CODIGO_EMPRESA"), empresa},
                                                           {s("CONTA"), numero}, {s("DESCRICAO"), s("Conta %1").arg(numero)},
                                                           {s("POSSUI_CENTRO_CUSTO"), centroCusto}});
        };
        conta(31, 1, 3101, 1);
        conta(32, 1, 3102, 1);
        conta(33, 3, 3301, 0);
        // Cost object 503 is linked to no account below. It is therefore the one refused under
        // account 3101 and accepted under 3102.
        for (int objeto : {501, 502, 503})
            session.insert(s("ZEBLO_GER.OBJETO_CUSTO"),
                           {{s("CODIGO_OBJETO_CUSTO"), objeto}, {s("DESCRICAO"), s("Objeto %1").arg(objeto)}});
        // The links name the account by its key, 31, not by its number 3101. Account 32 (3102)
        // gets none, which is the case where every cost object is allowed.
        for (int objeto : {501, 502})
            session.insert(s("ZEBLO_FIS.CONTA_CONTABIL_OBJETO_CUSTO"),
                           {{s("CODIGO_CONTA_CONTABIL"), 31}, {s("CODIGO_OBJETO_CUSTO"), objeto}});
        // The cost object test relies on this flag: the restriction to linked objects is checked
        // there with the unified chart of accounts on.
        session.insert(s("ZEBLO.CONFIG_ZEBLO"), {{s("ID_CONFIG_ZEBLO"), 1}, {s("PLANO_CONTAS_UNIFICADO"), 1}});

        // The search function is shared by the whole process, so the previous one is kept here and
        // put back by the destructor. The replacement captures this fixture and must not outlive
        // it.
        anterior = CodeLookup::search();
        // Stands where the search window would open. It runs the lookup's SQL at the moment of the
        // click, so `offered` reflects the data as it then is, and returns the next queued answer.
        // With no answer queued it returns an empty Value, which the pages take as a search given
        // up.
        CodeLookup::search() = [this](const QString& sql, int result, int column, int op) {
            searches.push_back({sql, result, column, op, oferecidos(sql, result)});
            return answers.empty() ? Value() : answers.takeFirst();
        };
    }
    // The body runs before the members are destroyed, so the shared search function stops pointing
    // at this fixture while `searches`, `answers` and `session` still exist.
    ~PaginaNotaFiscalEletronicaTest() override { CodeLookup::search() = anterior; }

    // A row that the save's checks of the other pages let through.
    static Columns armazenavel(Columns columns)
    {
        // Takes the columns by value and appends to them, so the caller's list can be written in
        // place. Without these two values the tests that press B_Grava could be stopped by checks
        // that have nothing to do with the pages tested here.
        columns.emplace_back(s("IMPRIME_ETQ_CLIENTE_EXPEDICAO"), Value(s("N")));
        columns.emplace_back(s("TABELA_PRECO_DESCENTRALIZADA"), Value(1));
        return columns;
    }

    // One recorded call of the code search. `result` counts columns from 1, so the tuple {4, 2, 1}
    // in the XML test means that the fourth column of the lookup is the one returned.
    struct Search {
        QString sql;
        int result, column, op;
        QStringList offered;  // the result column of every row the text lists
    };

    // Opens the editor on a company (a new one when `codigo` is 0) and runs the script while
    // it is shown; what the script leaves unsaved is dropped.
    void abre(int codigo, const std::function<void(Editor&, data::DataSet&)>& script)
    {
        // The list window owns MainTable, the row that the editor changes, so it has to live until
        // the editor has closed. It goes away at the end of each call, and a second call therefore
        // reads the database again.
        TF_ParametrosVenda list;
        list.show();
        // The script is queued before the button is pressed, because the click opens the editor as
        // a modal window and returns once it is closed. Everything the script captures by
        // reference is still alive at that time.
        windows.plan([&](QDialog&) {
            auto* editor = qobject_cast<Editor*>(parametros::F_ParametrosVendaDetalhe.data());
            // A fatal assertion inside a lambda leaves the lambda alone, not the test: the script
            // is skipped and the code after the click still runs.
            ASSERT_NE(editor, nullptr);
            script(*editor, *list.MainTable);
            // Cancelling the row first leaves nothing changed when B_Sair is pressed, so the
            // question about altered data has no cause to appear. A script that wants that
            // question presses B_Sair itself; the editor is then no longer visible and this step
            // is passed over.
            if (editor->isVisible() && list.MainTable->editing()) {
                list.MainTable->cancel();
                editor->B_Sair->Click();
            }
        });
        // A new row belongs to the company the session is working in, so callers passing 0 first
        // call SetEmpresa with a company that has no parameters yet.
        if (codigo == 0) {
            list.btnNovo->Click();
        } else {
            // Stops here if the company has no parameter row. Pressing "alterar" would otherwise
            // open the editor on whatever row the table happened to stand on.
            ASSERT_TRUE(list.MainTable->locate(s("CODIGO_EMPRESA"), {Value(codigo)}));
            list.btnAltera->Click();
        }
        // A script still pending means that its window never opened, and its expectations would
        // have gone unchecked without a word. This turns that into a failure.
        EXPECT_EQ(windows.pending(), 0);
    }

    // Looks a control or data source up by its name on the form. Because it returns a value it
    // cannot use ASSERT; it reports the missing name and still returns the null pointer.
    template <class T = QWidget>
    static T* find(Editor& editor, const char* name)
    {
        T* w = editor.controleChamado<T>(s(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // The data set belongs to the editor, so the reference is good for the duration of the script
    // and must not be kept after the window closes.
    static data::DataSet& lista(Editor& editor, const char* source)
    {
        return *find<data::DataSource>(editor, source)->dataSet();
    }
    // Runs a lookup's text as a query of its own and collects the column the search would return.
    // `result` counts from 1 and field() from 0, hence the subtraction: result 4 reads field(3).
    // The list is sorted as text so that expectations do not depend on the lookup's ORDER BY.
    QStringList oferecidos(const QString& sql, int result)
    {
        data::Query q(&session.db());
        q.sql().setText(sql);
        q.open();
        QStringList r;
        for (q.first(); !q.eof(); q.next())
            r << q.field(result - 1).asString();
        r.sort();
        return r;
    }
    // Reads the stored value with a fresh query, so it shows what reached the table and not what
    // the editor holds. The column name is placed in the text, since a name cannot be a bound
    // parameter; the company is bound.
    Value gravado(const char* column, int empresa)
    {
        return session.value(s("SELECT %1 FROM ZEBLO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E").arg(s(column)),
                             {{s("E"), empresa}});
    }
    int contagem(const QString& sql) { return static_cast<int>(session.value(sql).toInt()); }

    // Declared first and so destroyed last: the scripted helpers and the recorded searches are
    // gone before the database is.
    TestSession session;
    ScriptedMessages messages;
    ScriptedModalRunner windows;
    CodeLookup::SearchFn anterior;
    // Grows through the whole test, across several openings of the editor. A test that counts from
    // one again has to clear it first.
    std::vector<Search> searches;
    // Consumed from the front, one for each search. Once used up, further searches count as given
    // up.
    QList<Value> answers;
};

// Has no WHERE, so it counts every company's authorisations; callers append their own condition.
const QString kContingencia = s("SELECT COUNT(*) FROM ZEBLO_VEN.PARAMETROS_NFE_CONTINGENCIA");

// The five checks of a contingency authorisation in their order, the quantity of a range, the
// grid that takes input only while a row is added, "Adiciona" acting as save, and "Exclui"
// asking first. Each change is in the database at once, whatever happens to the row.
TEST_F(PaginaNotaFiscalEletronicaTest, ContingencyAuthorisationsAreCheckedAndStoredAtOnce)
{
    // A step of one continuous entry, not an independent case: `typed` is added to what the
    // earlier steps left in the row, and `message` is the refusal expected after it.
    struct Case {
        const char* why;
        Columns typed;
        const char* message;
    };
    // The order matters. Each step supplies what the previous refusal asked for and so reaches the
    // next check. By the fifth the row holds the range 100 to 100, and the sixth lowers the end to
    // 99; both are refused because the first number must be strictly smaller.
    const std::vector<Case> refused{
        {"no number", {}, "É necessário informar o Número de Autorização"},
        {"no start", {{s("NUMERO_AUTORIZACAO"), s("AUT-1")}}, "É necessário informar a Data Início"},
        {"no first number", {}, "É necessário informar o Número Inicial"},
        {"no last number", {{s("NUMERO_INICIAL"), 100}}, "É necessário informar o Número Final"},
        {"a range of one", {{s("NUMERO_FINAL"), 100}}, "O Número Inicial deve ser menor que o Número Final"},
        {"a range backwards", {{s("NUMERO_FINAL"), 99}}, "O Número Inicial deve ser menor que o Número Final"},
    };
    abre(1, [&](Editor& editor, data::DataSet&) {
        data::DataSet& q = lista(editor, "DS_NFE_Contingencia");
        auto* grade = find<widgets::DBGrid>(editor, "grdContingencia");
        auto* adiciona = find<widgets::SpeedButton>(editor, "SpeedButton41");
        ASSERT_TRUE(q.active());
        EXPECT_TRUE(grade->isReadOnly());
        adiciona->Click();
        EXPECT_EQ(q.state(), data::DataSetState::Insert);
        EXPECT_FALSE(grade->isReadOnly());
        // The description is already filled on a row just added, before anything is typed or
        // saved.
        EXPECT_EQ(q.fieldByName(s("DESCRICAO_VENCIDO")).asString(), s("Não"));
        for (const Case& c : refused) {
            SCOPED_TRACE(c.why);
            // This step has an empty `typed`: its start date goes in through the grid below
            // instead. The label in `why` is what triggers it, so the two texts must change
            // together.
            if (QLatin1String(c.why) == QLatin1String("no first number")) {
                // The start date as typed into its masked cell.
                grade->writeCell(q.currentVisibleRow(), 1, s("01/12/2026"));
                EXPECT_EQ(q.fieldByName(s("DATA_INICIO")).displayText(), s("01/12/2026"));
            }
            // Values are set as text, the form in which typing delivers them, so the conversion of
            // numbers and dates is exercised too.
            for (const auto& [column, value] : c.typed)
                q.fieldByName(column).setAsString(value.toText());
            messages.expect(MsgType::Warning, s(c.message));
            // Adding and saving share one button: with a row in Insert, a click tries to save it.
            // A refusal aborts by exception and leaves the row in Insert, which is what lets the
            // next step go on with the same row.
            EXPECT_THROW(adiciona->Click(), data::EAbort);
            EXPECT_EQ(q.state(), data::DataSetState::Insert);
        }
        // The smallest range accepted after 100. Both ends count, so the quantity is 101 - 100 + 1
        // = 2.
        q.fieldByName(s("NUMERO_FINAL")).setValue(Value(101));
        adiciona->Click();
        EXPECT_EQ(q.state(), data::DataSetState::Browse);
        EXPECT_TRUE(grade->isReadOnly());
        ASSERT_EQ(q.recordCount(), 1);
        EXPECT_EQ(q.fieldByName(s("QUANTIDADE")).asInteger(), 2);
        EXPECT_EQ(q.fieldByName(s("DESCRICAO_VENCIDO")).asString(), s("Não"));

        // A second one, left in the grid: the editor's save stores it with the row.
        adiciona->Click();
        // Typed but not confirmed with the button, so this row is still in Insert when the
        // editor's own save is pressed.
        for (const auto& [column, value] : Columns{{s("NUMERO_AUTORIZACAO"), s("AUT-2")},
                                                   {s("DATA_INICIO"), s("02/12/2026")},
                                                   {s("NUMERO_INICIAL"), 1},
                                                   {s("NUMERO_FINAL"), 50}})
            q.fieldByName(column).setAsString(value.toText());
        editor.B_Grava->Click();
        EXPECT_FALSE(editor.isVisible());
    });
    EXPECT_EQ(contagem(kContingencia + s(" WHERE CODIGO_EMPRESA = 1 AND VENCIDO = 0")), 2);
    // The quantity is also worked out when the row is stored by the editor's save: 50 - 1 + 1 =
    // 50.
    EXPECT_EQ(contagem(s("SELECT QUANTIDADE FROM ZEBLO_VEN.PARAMETROS_NFE_CONTINGENCIA WHERE NUMERO_AUTORIZACAO = 'AUT-2'")), 50);

    // Opened anew, so the two rows seen here come from the database and not from the earlier
    // window's data set.
    abre(1, [&](Editor& editor, data::DataSet&) {
        data::DataSet& q = lista(editor, "DS_NFE_Contingencia");
        ASSERT_EQ(q.recordCount(), 2);
        ASSERT_TRUE(q.locate(s("NUMERO_AUTORIZACAO"), {Value(s("AUT-1"))}));
        messages.expect(MsgType::Confirmation, s("Deseja excluir o registro?"), widgets::mrNo);
        find<widgets::SpeedButton>(editor, "SpeedButton39")->Click();
        EXPECT_EQ(q.recordCount(), 2);
        // Located again, so that the confirmed deletion does not depend on where the declined one
        // left the cursor.
        ASSERT_TRUE(q.locate(s("NUMERO_AUTORIZACAO"), {Value(s("AUT-1"))}));
        messages.expect(MsgType::Confirmation, s("Deseja excluir o registro?"), widgets::mrYes);
        find<widgets::SpeedButton>(editor, "SpeedButton39")->Click();
        EXPECT_EQ(q.recordCount(), 1);
        // Left without saving: the deletion stays.
    });
    EXPECT_EQ(contagem(kContingencia), 1);
    // Another company lists none of them.
    abre(2, [&](Editor& editor, data::DataSet&) { EXPECT_EQ(lista(editor, "DS_NFE_Contingencia").recordCount(), 0); });
}

// "Emissor" and "Identificação Ambiente" are locked once "1 - Zeblo" and "1 - Produção" are
// stored, not while a new company (whose defaults are those) chooses; choosing "1 - Zeblo"
// asks first, and "No" goes back to "2 - Sefaz".
TEST_F(PaginaNotaFiscalEletronicaTest, EmitterAndEnvironmentLockOnceStored)
{
    // As they would be with the NF-e group enabled.
    const auto grupos = [](Editor& editor) {
        // Company 2 has the whole group disabled, which would make isEnabled() false for both
        // controls whatever their own lock. isEnabledTo() leaves the group's state out and shows
        // the lock by itself.
        auto* grupo = find(editor, "GroupBox17");
        // The first of the pair is the environment and the second the emitter, the order in which
        // every comparison below reads.
        return std::pair{find<widgets::DBRadioGroup>(editor, "cxDBRadioGroup1")->isEnabledTo(grupo),
                         find<widgets::DBRadioGroup>(editor, "cxDBRadioGroup4")->isEnabledTo(grupo)};
    };
    const QString pergunta = s("Uma vez escolhido Emissor Zeblo, não será possível voltar para Emissor Sefaz.\rDeseja Continuar?");
    abre(1, [&](Editor& editor, data::DataSet&) { EXPECT_EQ(grupos(editor), (std::pair{false, false})); });
    abre(2, [&](Editor& editor, data::DataSet& row) {
        EXPECT_EQ(grupos(editor), (std::pair{true, true}));
        // Turns electronic invoices on and with them the group. Qt ignores click() on a disabled
        // button, so without this step the choices below would do nothing.
        find<widgets::DBCheckBox>(editor, "DBCheckBox47")->click();
        auto* emissor = find<widgets::DBRadioGroup>(editor, "cxDBRadioGroup4");
        messages.expect(MsgType::Confirmation, pergunta, widgets::mrNo);
        // Buttons count from 0 and the stored values from 1: button 0 stores 1 (Zeblo) and button
        // 1 stores 2 (Sefaz).
        emissor->button(0)->click();
        EXPECT_EQ(row.fieldByName(s("TIPO_EMISSOR")).asInteger(), 2);
        // The field and the control are checked apart. After "No" the value must be 2 again and
        // the radio group must show index 1, not the button that was just clicked.
        EXPECT_EQ(emissor->itemIndex(), 1);
        EXPECT_EQ(grupos(editor).second, true);
        messages.expect(MsgType::Confirmation, pergunta, widgets::mrYes);
        emissor->button(0)->click();
        EXPECT_EQ(row.fieldByName(s("TIPO_EMISSOR")).asInteger(), 1);
        // After "Yes" the emitter locks at once, before any save; the opening after the save then
        // shows that both locks come from the stored values.
        EXPECT_EQ(grupos(editor).second, false);
        find<widgets::DBRadioGroup>(editor, "cxDBRadioGroup1")->button(0)->click();  // no question
        editor.B_Grava->Click();
    });
    EXPECT_EQ(gravado("TIPO_EMISSOR", 2).toInt(), 1);
    abre(2, [&](Editor& editor, data::DataSet&) { EXPECT_EQ(grupos(editor), (std::pair{false, false})); });

    // Company 3 has no parameters yet, so the editor can add a row for it.
    session.library().SetEmpresa(3);
    abre(0, [&](Editor& editor, data::DataSet& row) {
        EXPECT_EQ(row.fieldByName(s("TIPO_EMISSOR")).asInteger(), 1);
        EXPECT_EQ(row.fieldByName(s("IDENTIFICACAO_AMBIENTE_NFE")).asInteger(), 1);
        EXPECT_EQ(grupos(editor), (std::pair{true, true}));
        // Shows that the choice is really open although the default is 1: on a locked group the
        // click would be ignored and the field would stay at 1.
        find<widgets::DBRadioGroup>(editor, "cxDBRadioGroup1")->button(1)->click();
        EXPECT_EQ(row.fieldByName(s("IDENTIFICACAO_AMBIENTE_NFE")).asInteger(), 2);
        // Expected before the click because the question is answered while B_Sair is still
        // running. "No" drops the new row, so company 3 stays without parameters.
        messages.expect(MsgType::Confirmation, s("Dados alterados. Deseja gravar o registro?"), widgets::mrNo);
        editor.B_Sair->Click();
    });
}

// The NF-e group follows "Nota Fiscal Eletrônica"; the paper form of service invoices is for
// production only and is unchecked by the user's change, never by showing a company. The
// folder button fills the destination folder.
TEST_F(PaginaNotaFiscalEletronicaTest, NFeGroupPaperFormAndDestinationFolder)
{
    abre(2, [&](Editor& editor, data::DataSet& row) {
        auto* grupo = find<QGroupBox>(editor, "GroupBox17");
        auto* papel = find<widgets::DBCheckBox>(editor, "CB_Imprime_NSServicoFormulario");
        EXPECT_FALSE(grupo->isEnabled());
        EXPECT_FALSE(papel->isEnabled());
        // The stored 1 stands although the box is disabled and the environment is homologation.
        // The value changes further down, when the user changes the switch.
        EXPECT_EQ(row.fieldByName(s("IMPRIME_NOTA_AVULSA_PAPEL")).asInteger(), 1) << "showing changes nothing";
        EXPECT_FALSE(row.fieldByName(s("UTILIZA_NFE")).isNull());
        // The user's change applies the rule for the paper form. The environment is 2, so the
        // stored 1 becomes 0 while the rest of the group opens.
        find<widgets::DBCheckBox>(editor, "DBCheckBox47")->click();
        EXPECT_TRUE(grupo->isEnabled());
        EXPECT_FALSE(papel->isEnabled()) << "homologation";
        EXPECT_EQ(row.fieldByName(s("IMPRIME_NOTA_AVULSA_PAPEL")).asInteger(), 0);
        // Button 0 is production, the environment in which the paper form is allowed. The box
        // comes back enabled but unchecked, so one click takes it from 0 to 1.
        find<widgets::DBRadioGroup>(editor, "cxDBRadioGroup1")->button(0)->click();
        EXPECT_TRUE(papel->isEnabled());
        papel->click();
        EXPECT_EQ(row.fieldByName(s("IMPRIME_NOTA_AVULSA_PAPEL")).asInteger(), 1);

        // The folder has to exist while the chooser runs. It is removed at the end of this script,
        // which is why the check after the editor has closed asks for a path that is not empty and
        // does not compare it.
        QTemporaryDir pasta;
        // Planned from inside a running script: the chooser is a second modal window opened on top
        // of the editor, and its script has to be queued before the button is pressed.
        windows.plan([&](QDialog& dialog) {
            EXPECT_NE(dynamic_cast<widgets::FileChooser*>(&dialog), nullptr) << "the module's chooser";
            // Casting to a reference throws if another kind of window was opened, so the script
            // cannot go on with the wrong dialog.
            auto& files = dynamic_cast<QFileDialog&>(dialog);
            files.setDirectory(pasta.path());
            dialog.accept();
        });
        find<widgets::SpeedButton>(editor, "btnPastaDestinoNFe")->Click();
        EXPECT_EQ(row.fieldByName(s("PASTA_DESTINO_NFE")).asString(), pasta.path());
        // The form has a second path column for XML files. The folder button must fill its own and
        // leave this one empty.
        EXPECT_TRUE(row.fieldByName(s("CAMINHO_EXPORTACAO_XML")).isNull());
        editor.B_Grava->Click();
        EXPECT_FALSE(editor.isVisible());
    });
    EXPECT_EQ(gravado("UTILIZA_NFE", 2).toInt(), 1);
    EXPECT_EQ(gravado("IMPRIME_NOTA_AVULSA_PAPEL", 2).toInt(), 1);
    EXPECT_FALSE(gravado("PASTA_DESTINO_NFE", 2).toText().isEmpty());
}

// The freight closing and the ICMS retention on freight: a stored aliquot survives the show;
// the user's retention box starts or clears aliquot and CFOP; unchecking the closing clears
// what depends on it. The CFOP must be an exit nature of operation.
TEST_F(PaginaNotaFiscalEletronicaTest, FreightClosingAndICMSRetention)
{
    abre(1, [&](Editor& editor, data::DataSet& row) {
        auto* aliquota = find<widgets::DBEdit>(editor, "edtAliquotaICMSFrete");
        auto* cfop = find<widgets::DBEdit>(editor, "edtCFOPICMSFrete");
        auto* retencao = find<widgets::DBCheckBox>(editor, "chkRetencaoICMSFrete");
        EXPECT_EQ(row.fieldByName(s("RETENCAO_ICMS_FRETE_ALIQUOTA")).asFloat(), 12.0);
        EXPECT_FALSE(aliquota->isReadOnly());
        EXPECT_TRUE(retencao->isEnabled());

        // The CFOP: an exit nature is described, an entry nature refused and cleared.
        row.fieldByName(s("RETENCAO_ICMS_FRETE_CFOP")).setValue(Value(2101));
        // The value was set in the field, not typed, so the edit is refreshed before its exit
        // handler runs on it.
        cfop->reload();
        messages.expect(MsgType::Error, s("Natureza de Operação de Saída informada não foi encontrada!"));
        // The handler is called directly, not by moving the focus, so that its exception arrives
        // here and can be checked.
        EXPECT_THROW(cfop->OnExit(cfop), data::EAbort);
        EXPECT_TRUE(row.fieldByName(s("RETENCAO_ICMS_FRETE_CFOP")).isNull());
        answers = {Value(6101)};
        find<widgets::SpeedButton>(editor, "btnCFOPICMSFrete")->Click();
        ASSERT_EQ(searches.size(), 1u);
        // Nature 2101 is in the table but is an entry, so the search leaves it out.
        EXPECT_TRUE(searches[0].offered == QStringList{s("6101")});
        // The description arrives in capitals although the table holds "Venda interestadual".
        EXPECT_EQ(row.fieldByName(s("RETENCAO_ICMS_FRETE_CFOP_DESC")).asString(), s("VENDA INTERESTADUAL"));

        // The stored box is checked, so this first click switches the retention off; the later one
        // switches it on again.
        retencao->click();
        EXPECT_TRUE(aliquota->isReadOnly());
        EXPECT_FALSE(find<widgets::SpeedButton>(editor, "btnCFOPICMSFrete")->isEnabled());
        int f3 = 114;
        cfop->OnKeyDown(cfop, f3, Qt::NoModifier);
        EXPECT_EQ(searches.size(), 1u) << "F3 does not get round the disabled button";
        for (const char* column : {"RETENCAO_ICMS_FRETE_ALIQUOTA", "RETENCAO_ICMS_FRETE_CFOP", "RETENCAO_ICMS_FRETE_CFOP_DESC"})
            EXPECT_TRUE(row.fieldByName(s(column)).isNull()) << column;
        // Switching on starts the aliquot at zero instead of leaving it null. Both checks are
        // needed, because a null value would also read as 0.0.
        retencao->click();
        EXPECT_EQ(row.fieldByName(s("RETENCAO_ICMS_FRETE_ALIQUOTA")).value().toDouble(), 0.0);
        EXPECT_FALSE(row.fieldByName(s("RETENCAO_ICMS_FRETE_ALIQUOTA")).isNull());
        EXPECT_FALSE(aliquota->isReadOnly());

        // The retention has just been switched on again, so unchecking the closing has something
        // to clear: the automatic calculation, the retention and its aliquot all go, and both
        // dependent boxes are disabled.
        find<widgets::DBCheckBox>(editor, "DBCheckBox37")->click();
        EXPECT_EQ(row.fieldByName(s("CALCULA_FRETE_AUTOMATICO")).asInteger(), 0);
        EXPECT_EQ(row.fieldByName(s("RETENCAO_ICMS_FRETE")).asInteger(), 0);
        EXPECT_TRUE(row.fieldByName(s("RETENCAO_ICMS_FRETE_ALIQUOTA")).isNull());
        EXPECT_FALSE(retencao->isChecked());
        EXPECT_FALSE(retencao->isEnabled());
        EXPECT_FALSE(find<widgets::DBCheckBox>(editor, "DBCheckBox52")->isEnabled());
        editor.B_Grava->Click();
    });
    // The values cleared on screen have also reached the table; the aliquot is stored as null, not
    // as zero.
    EXPECT_EQ(gravado("RETENCAO_ICMS_FRETE", 1).toInt(), 0);
    EXPECT_TRUE(gravado("RETENCAO_ICMS_FRETE_ALIQUOTA", 1).isNull());
    // A company whose closing is off shows its boxes disabled, its stored values untouched.
    abre(2, [&](Editor& editor, data::DataSet& row) {
        // Company 2 has the closing off but the retention stored as 1 at 7%. Clearing belongs to
        // the user's click, so opening the editor must leave both values alone.
        EXPECT_FALSE(find<widgets::DBCheckBox>(editor, "chkRetencaoICMSFrete")->isEnabled());
        EXPECT_EQ(row.fieldByName(s("RETENCAO_ICMS_FRETE")).asInteger(), 1);
        EXPECT_EQ(row.fieldByName(s("RETENCAO_ICMS_FRETE_ALIQUOTA")).asFloat(), 7.0);
    });
}

// The XML download authorisations: the search offers only entities not yet authorised for the
// company; the entity's columns are filled and the change stored at once.
TEST_F(PaginaNotaFiscalEletronicaTest, XmlDownloadAuthorisationsStoreAtOnce)
{
    const QString autorizadas = s("SELECT COUNT(*) FROM ZEBLO_VEN.PARAMETROS_AUTORIZA_XML WHERE CODIGO_EMPRESA = 2");
    abre(2, [&](Editor& editor, data::DataSet&) {
        data::DataSet& q = lista(editor, "DS_Autorizacao_Download_XML");
        ASSERT_EQ(q.recordCount(), 1);
        // Stored as bare digits and shown formatted by length: 14 digits as 12.345.678/0001-90
        // and, further down, 11 digits as 123.456.789-01.
        EXPECT_EQ(q.fieldByName(s("CPF_CNPJ")).asString(), s("12.345.678/0001-90"));
        answers = {Value(11)};
        find<widgets::SpeedButton>(editor, "btnAdicionaAutorizacaoDownloadXML")->Click();
        ASSERT_EQ(searches.size(), 1u);
        // Entity 10 is already authorised for this company, which leaves 11 as the one entity on
        // offer.
        EXPECT_EQ(searches[0].offered, QStringList{s("11")});
        EXPECT_EQ((std::tuple{searches[0].result, searches[0].column, searches[0].op}), (std::tuple{4, 2, 1}));
        EXPECT_EQ(q.recordCount(), 2);
        // Nothing waits for the editor's save: the insert went to the database during the click.
        EXPECT_FALSE(q.updatesPending());
        ASSERT_TRUE(q.locate(s("ID_ENTIDADE"), {Value(11)}));
        EXPECT_EQ(q.fieldByName(s("NOME")).asString(), s("Ana Contadora"));
        EXPECT_EQ(q.fieldByName(s("CPF_CNPJ")).asString(), s("123.456.789-01"));

        ASSERT_TRUE(q.locate(s("ID_ENTIDADE"), {Value(10)}));
        messages.expect(MsgType::Confirmation, s("Deseja excluir o registro?"), widgets::mrYes);
        find<widgets::SpeedButton>(editor, "btnExcluiAutorizacaoDownloadXML")->Click();
        EXPECT_EQ(q.recordCount(), 1);
    });
    EXPECT_EQ(contagem(autorizadas), 1);
    // The total alone would prove nothing, since company 2 also began with one row. That the
    // remaining one is entity 11 shows both the addition and the deletion.
    EXPECT_EQ(contagem(autorizadas + s(" AND ID_ENTIDADE = 11")), 1);
    // Company 1 is offered both.
    abre(1, [&](Editor& editor, data::DataSet&) {
        // The first opening left its search in the record. No answer is queued this time, so the
        // search below counts as given up.
        searches.clear();
        find<widgets::SpeedButton>(editor, "btnAdicionaAutorizacaoDownloadXML")->Click();
        ASSERT_EQ(searches.size(), 1u);
        EXPECT_EQ(searches[0].offered, (QStringList{s("10"), s("11")}));
        EXPECT_EQ(lista(editor, "DS_Autorizacao_Download_XML").recordCount(), 0) << "a search given up adds nothing";
    });
}

// Closing the list of the default freight modality applies the integration page's layout rules
// again (a panel shown against them is hidden).
TEST_F(PaginaNotaFiscalEletronicaTest, ClosingTheDefaultModalityListReappliesTheIntegrationLayouts)
{
    abre(1, [&](Editor& editor, data::DataSet&) {
        QWidget* painel = find(editor, "pnlApiRavex");
        ASSERT_TRUE(painel->isHidden()) << "no Ravex API routing layout";
        // The panel is forced into a state the rules do not allow. It can be hidden again below
        // only if closing the list runs them.
        painel->setVisible(true);
        // Closing the list is done by calling hidePopup() directly; no modality has to be chosen
        // for the rules to run.
        find<widgets::DBLookupComboBox>(editor, "cbxModalidadeFretePadrao")->hidePopup();
        EXPECT_TRUE(painel->isHidden());
    });
}

// A write of the authorisations that the database refuses is taken back and the list read again:
// nothing stays to be sent again, and the list shows what is stored.
TEST_F(PaginaNotaFiscalEletronicaTest, RefusedAuthorisationWritesAreTakenBack)
{
    const QString autorizadas = s("SELECT COUNT(*) FROM ZEBLO_VEN.PARAMETROS_AUTORIZA_XML WHERE CODIGO_EMPRESA = 2");
    // The hook is copied so that the replacement can still pass other statements through it, and
    // so that it can be put back at the end.
    const auto traduz = session.db().translate;
    session.db().translate = [traduz](const QString& sql) {
        // Just the writes to this one table fail. Reads still work, which the page needs in order
        // to load the list again after a refusal.
        if ((sql.startsWith(s("INSERT INTO ZEBLO_VEN.PARAMETROS_AUTORIZA_XML"), Qt::CaseInsensitive)
             || sql.startsWith(s("DELETE FROM ZEBLO_VEN.PARAMETROS_AUTORIZA_XML"), Qt::CaseInsensitive)))
            throw data::DatabaseError(s("ORA-00054: recurso ocupado e obtido com NOWAIT especificado"), 54);
        // An earlier hook may be absent, and calling an empty std::function would throw, so the
        // text is then returned unchanged.
        return traduz ? traduz(sql) : sql;
    };
    abre(2, [&](Editor& editor, data::DataSet&) {
        data::DataSet& q = lista(editor, "DS_Autorizacao_Download_XML");
        ASSERT_EQ(q.recordCount(), 1);
        answers = {Value(11)};
        // The database's error is not swallowed: it passes through the click after the page has
        // taken the change back.
        EXPECT_THROW(find<widgets::SpeedButton>(editor, "btnAdicionaAutorizacaoDownloadXML")->Click(), data::DatabaseError);
        // A change left pending would be sent again by the next write of this list. The count
        // below shows that the new row is gone from the screen as well.
        EXPECT_FALSE(q.updatesPending());
        EXPECT_EQ(q.recordCount(), 1);
        messages.expect(MsgType::Confirmation, s("Deseja excluir o registro?"), widgets::mrYes);
        EXPECT_THROW(find<widgets::SpeedButton>(editor, "btnExcluiAutorizacaoDownloadXML")->Click(), data::DatabaseError);
        EXPECT_FALSE(q.updatesPending());
        // The row deleted on screen is back, and it is the same entity 10, read again from the
        // table.
        ASSERT_EQ(q.recordCount(), 1);
        EXPECT_EQ(q.fieldByName(s("ID_ENTIDADE")).asInteger(), 10);
    });
    session.db().translate = traduz;
    EXPECT_EQ(contagem(autorizadas), 1);
    EXPECT_EQ(contagem(autorizadas + s(" AND ID_ENTIDADE = 10")), 1);
}

// The freight modalities, one table for every company, entered through "Detalhes Modalidade
// Frete": code, description and transport type required in that order, the code a number;
// a refusal keeps the window open with what was typed.
TEST_F(PaginaNotaFiscalEletronicaTest, FreightModalitiesThroughTheirDialog)
{
    const QString modalidades = s("SELECT COUNT(*) FROM ZEBLO_FIS.MODALIDADE_FRETE_NFE");
    abre(1, [&](Editor& editor, data::DataSet&) {
        data::DataSet& q = lista(editor, "DS_ModalidadeFrete");
        ASSERT_EQ(q.recordCount(), 2);
        EXPECT_EQ(q.fieldByName(s("TIPO_TRANSPORTE_DESC")).asString(), s("Próprio"));
        auto* padrao = find<widgets::DBLookupComboBox>(editor, "cbxModalidadeFretePadrao");
        // The combo box of the default modality offers the same rows as the list. The counts are
        // compared again after an addition, to show that the two stay in step.
        EXPECT_EQ(padrao->count(), 2);

        windows.plan([&](QDialog& dialog) {
            auto& janela = dynamic_cast<TF_ParametrosVendaDetalheModalidadeFrete&>(dialog);
            EXPECT_EQ(janela.windowTitle(), s("Detalhes Modalidade Frete"));
            data::DataSet& nova = *janela.MainTable;
            // A step holds the refusal expected first and then the value that answers it, so the
            // message of one entry concerns the state that the entry before it left.
            struct Passo {
                const char* column;
                const char* value;
                const char* message;  // the refusal before this value is given
            };
            // Traced: an empty form asks for the code; "X" is then refused as not numeric; "3"
            // leads to the description; "Terceiros" leads to the transport type; and with "T" the
            // save after the loop goes through.
            const Passo passos[] = {
                {"CODIGO_MODALIDADE_FRETE", "X", "Atenção! É necessário informar a Código da Modalidade do Frete."},
                {"CODIGO_MODALIDADE_FRETE", "3", "Atenção! O Código da Modalidade do Frete deve ser numérico."},
                {"DESCRICAO", "Terceiros", "Atenção! É necessário informar a Descrição da Modalidade do Frete."},
                {"TIPO_TRANSPORTE", "T", "Atenção! É necessário informar a Tipo Transporte da Modalidade do Frete."},
            };
            for (const Passo& p : passos) {
                SCOPED_TRACE(p.message);
                messages.expect(MsgType::Error, s(p.message));
                EXPECT_THROW(janela.B_Grava->Click(), data::EAbort);
                EXPECT_TRUE(janela.isVisible());
                // The row is still being edited after a refusal, so the values of the earlier
                // steps are kept and the next one adds to them.
                EXPECT_TRUE(nova.editing());
                nova.fieldByName(s(p.column)).setValue(Value(s(p.value)));
                // Refreshes the edit after the field was set from code, so that the window and the
                // field agree when the save is pressed again.
                janela.DBEdit1->reload();
            }
            janela.B_Grava->Click();
            EXPECT_FALSE(janela.isVisible());
        });
        find<widgets::SpeedButton>(editor, "btnNovaModalidadeFrete")->Click();
        EXPECT_EQ(windows.pending(), 0);
        EXPECT_EQ(q.recordCount(), 3);
        // The new modality is in the combo box at once, without reopening the editor.
        EXPECT_EQ(padrao->count(), 3);

        ASSERT_TRUE(q.locate(s("CODIGO_MODALIDADE_FRETE"), {Value(s("9"))}));
        // This list asks "excluir registro?", without the "o" used by the other lists of the
        // editor. The expected text has to follow that difference.
        messages.expect(MsgType::Confirmation, s("Deseja excluir registro?"), widgets::mrYes);
        find<widgets::SpeedButton>(editor, "btnExcluirModalidadeFrete")->Click();
        EXPECT_EQ(q.recordCount(), 2);
    });
    // Two modalities, plus the one added, less number 9. The total equals the starting one, so the
    // query below looks for the new row itself.
    EXPECT_EQ(contagem(modalidades), 2);
    EXPECT_EQ(session.value(s("SELECT TIPO_TRANSPORTE FROM ZEBLO_FIS.MODALIDADE_FRETE_NFE WHERE CODIGO_MODALIDADE_FRETE = '3'"))
                  .toText(),
              s("T"));
}

// ---------------------------------------------------------------- Fundeinfra

const char* const kCodigosFundeinfra[] = {"TIPO_IMPOSTO_FUNDEINFRA", "CONTA_CONTABIL_FUNDEINFRA", "FORNECEDOR_FUNDEINFRA",
                                          "ESPECIE_FUNDEINFRA", "EMPRESA_LOCAL_FUNDEINFRA", "OBJETO_CUSTO_FUNDEINFRA"};
// These arrays run in step with the codes above: the same index means the same code in all four.
// The exit test finds a label by the position of its edit, so a new code has to be added to each
// array at the same place.
const char* const kEditsFundeinfra[] = {"dbeTipoImpostoFundeinfra", "dbeContaContabil", "dbeFornecedor",
                                        "dbeEspecie", "dbeEmpresaLocal", "dbeObjetoCusto"};
const char* const kBotoesFundeinfra[] = {"btPesquisaImpostoFundeinfra", "btnContaContabilFundeinfra", "btnFornecedorFundeinfra",
                                         "btnEspecieFundeinfra", "btnEmpresaLocalFundeinfra", "btnObjetoCustoFundeinfra"};
// Tests read these labels by position: 1 is the account, 2 the supplier and 5 the cost object.
const char* const kRotulosFundeinfra[] = {"lblDescricaoImpostoFundeinfra", "lblDescricaoContaContabil", "lblDescricaoFornecedor",
                                          "lblDescricaoEspecie", "lblDescricaoEmpresaLocal", "lblDescricaoObjetoCusto"};

// The descriptions are looked up when the page is shown, so tests call this before they read any
// label.
void mostraFundeinfra(Editor& editor)
{
    editor.mostraPagina(s("tsFundeinfra"));
}

// Reads the six labels in the order of their array. A code without a description gives an empty
// text, so the list always has six entries.
QStringList rotulos(Editor& editor)
{
    QStringList r;
    for (const char* nome : kRotulosFundeinfra)
        r << editor.controleChamado<QLabel>(s(nome))->text();
    return r;
}

// Showing the page describes the codes on their labels and checks nothing: a company whose
// codes no longer exist gets no message and keeps them. The switch's stored state enables the
// edits and buttons; the user's unchecking clears the six codes and the labels.
TEST_F(PaginaNotaFiscalEletronicaTest, FundeinfraShowAndSwitch)
{
    // Counts enabled controls by adding the booleans: six edits and six buttons, so 12 means all
    // open and 0 all closed. Any number in between would show a control that missed the switch.
    const auto habilitados = [](Editor& editor) {
        int n = 0;
        for (const char* nome : kEditsFundeinfra)
            n += editor.controleChamado<QWidget>(s(nome))->isEnabled();
        for (const char* nome : kBotoesFundeinfra)
            n += editor.controleChamado<QWidget>(s(nome))->isEnabled();
        return n;
    };
    abre(2, [&](Editor& editor, data::DataSet& row) {
        mostraFundeinfra(editor);
        EXPECT_EQ(habilitados(editor), 0);
        EXPECT_EQ(widgets::controlColor(find(editor, "dbeFornecedor")), widgets::ControlColor::Menu);
        EXPECT_EQ(row.fieldByName(s("FORNECEDOR_FUNDEINFRA")).asInteger(), 99) << "showing clears nothing";
        // Six empty labels joined give five separators, so one comparison covers them all.
        EXPECT_EQ(rotulos(editor).join(s("|")), s("|||||"));
    });
    abre(1, [&](Editor& editor, data::DataSet& row) {
        // Counted before the page is shown: the switch's stored state acts on the controls as soon
        // as the editor opens.
        EXPECT_EQ(habilitados(editor), 12);
        mostraFundeinfra(editor);
        EXPECT_EQ(rotulos(editor), (QStringList{s("FUNDEINFRA"), s("Conta 3101"), s("Estado de Goiás"), s("GR - Guia"),
                                                s("Empresa 1"), s("Objeto 501")}));
        // Data changes elsewhere leave the labels alone.
        row.fieldByName(s("PREFIXO_DOCUMENTO_FUNDEINFRA")).setValue(Value(s("FDI / ")));
        EXPECT_EQ(rotulos(editor)[1], s("Conta 3101"));

        // The stored switch is on, so this click is the user's unchecking.
        find<widgets::DBCheckBox>(editor, "cbkGerarFundeinfra")->click();
        EXPECT_EQ(habilitados(editor), 0);
        for (const char* column : kCodigosFundeinfra)
            EXPECT_TRUE(row.fieldByName(s(column)).isNull()) << column;
        EXPECT_EQ(rotulos(editor).join(s("|")), s("|||||"));
        // Switching on again opens the controls but does not bring back the codes cleared a moment
        // ago. The row now has the bill on and no account, which is the state the save refuses
        // below.
        find<widgets::DBCheckBox>(editor, "cbkGerarFundeinfra")->click();
        EXPECT_EQ(habilitados(editor), 12);
        EXPECT_EQ(widgets::controlColor(find(editor, "dbeFornecedor")), widgets::ControlColor::Window);
        // Checked without an account: the editor's save refuses it.
        messages.expect(MsgType::Warning, s("Ao marcar o parâmetro \"Gerar Título Pagar Recolhimento Fundeinfra\" é "
                                            "obrigatório informar o campo \"Conta Contábil\"."));
        editor.B_Grava->Click();
        EXPECT_TRUE(editor.isVisible());
        // With the switch off the account is no longer required, and the same save goes through.
        find<widgets::DBCheckBox>(editor, "cbkGerarFundeinfra")->click();
        editor.B_Grava->Click();
        EXPECT_FALSE(editor.isVisible());
    });
    for (const char* column : kCodigosFundeinfra)
        EXPECT_TRUE(gravado(column, 1).isNull()) << column;
}

// The codes' exit checks: each refuses an unknown code with its message (the account also
// clears it, and an account of a company that is neither this one nor one it is a branch of is
// unknown); a known code is described on its label.
TEST_F(PaginaNotaFiscalEletronicaTest, FundeinfraCodesAreCheckedOnExit)
{
    // One exit from an edit. `after` is what the field must hold afterwards, `label` the text of
    // its description, and `type` matters just when there is a message to expect.
    struct Case {
        const char* edit;
        const char* column;
        Value typed;
        const char* message;  // empty: accepted
        MsgType type;
        Value after;
        const char* label;
    };
    // An unknown code is refused but stays in its field, as with 6, 41, 8 and 9, so that the user
    // can correct it. The account differs: 3301 exists, but under company 3, and its field ends up
    // empty. Company 3 is accepted as the local company although it has no parameters of its own.
    const std::vector<Case> cases{
        {"dbeTipoImpostoFundeinfra", "TIPO_IMPOSTO_FUNDEINFRA", 6,
         "Tipo de Imposto Fundeinfra não localizado, por favor verifique!", MsgType::Warning, 6, ""},
        {"dbeTipoImpostoFundeinfra", "TIPO_IMPOSTO_FUNDEINFRA", 5, "", MsgType::Warning, 5, "FUNDEINFRA"},
        {"dbeContaContabil", "CONTA_CONTABIL_FUNDEINFRA", 3301, "Conta Contábil não encontrada, por favor, verifique",
         MsgType::Warning, {}, ""},
        {"dbeContaContabil", "CONTA_CONTABIL_FUNDEINFRA", 3102, "", MsgType::Warning, 3102, "Conta 3102"},
        {"dbeFornecedor", "FORNECEDOR_FUNDEINFRA", 41, "Fornecedor não encontrado. por favor, verifique!", MsgType::Warning,
         41, ""},
        {"dbeEspecie", "ESPECIE_FUNDEINFRA", s("8"), "Espécie não encontrada, por favor, verifique!", MsgType::Warning,
         s("8"), ""},
        {"dbeEspecie", "ESPECIE_FUNDEINFRA", s("7"), "", MsgType::Warning, s("7"), "GR - Guia"},
        {"dbeEmpresaLocal", "EMPRESA_LOCAL_FUNDEINFRA", 9, "Empresa não encontrada. Verifique!", MsgType::Error, 9, ""},
        {"dbeEmpresaLocal", "EMPRESA_LOCAL_FUNDEINFRA", 3, "", MsgType::Error, 3, "Empresa 3"},
    };
    abre(1, [&](Editor& editor, data::DataSet& row) {
        mostraFundeinfra(editor);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.edit) + " " + c.typed.toText().toStdString());
            auto* edit = find<widgets::DBEdit>(editor, c.edit);
            // Sets the field and refreshes the edit, as if the code had been typed, then runs the
            // exit handler itself so that a refusal can be caught.
            row.fieldByName(s(c.column)).setValue(c.typed);
            edit->reload();
            if (*c.message) {
                messages.expect(c.type, s(c.message));
                EXPECT_THROW(edit->OnExit(edit), data::EAbort);
            } else {
                EXPECT_NO_THROW(edit->OnExit(edit));
            }
            // Compared as text, so that numbers and text codes share one table; a cleared field
            // and the empty `after` both give an empty text.
            EXPECT_EQ(row.fieldByName(s(c.column)).value().toText(), c.after.toText());
            // Turns the edit's name into its position, which is also the position of its label.
            const int i = int(std::find_if(std::begin(kEditsFundeinfra), std::end(kEditsFundeinfra),
                                           [&](const char* e) { return QLatin1String(e) == QLatin1String(c.edit); })
                              - std::begin(kEditsFundeinfra));
            EXPECT_EQ(rotulos(editor)[i], s(c.label));
        }
        // Emptying a code empties its label as it is typed.
        auto* fornecedor = find<widgets::DBEdit>(editor, "dbeFornecedor");
        // The table left the unknown supplier 41 in this field, so a known one is put back to give
        // the label a text that can disappear.
        row.fieldByName(s("FORNECEDOR_FUNDEINFRA")).setValue(Value(40));
        fornecedor->reload();
        fornecedor->OnExit(fornecedor);
        EXPECT_EQ(rotulos(editor)[2], s("Estado de Goiás"));
        // The key must reach the edit, and the exit handler is not called afterwards: the label
        // has to empty from the typing alone.
        widgets::FocusControl(fornecedor);
        fornecedor->selectAll();
        QTest::keyClick(fornecedor, Qt::Key_Delete);
        EXPECT_EQ(rotulos(editor)[2], QString());
    });
}

// Under the unified chart of accounts an account with linked cost objects takes only those
// (its search lists them, its exit check refuses others and clears the code); an account
// without links takes any active cost object. The search's choice is checked at once, and the
// save asks for a cost object where the account takes one.
TEST_F(PaginaNotaFiscalEletronicaTest, FundeinfraCostObjectFollowsTheAccount)
{
    // The session works in another company: the account is the edited company's, for the
    // page's checks and for the save's.
    session.library().SetEmpresa(3);
    abre(1, [&](Editor& editor, data::DataSet& row) {
        mostraFundeinfra(editor);
        auto* objeto = find<widgets::DBEdit>(editor, "dbeObjetoCusto");
        auto* botao = find<widgets::SpeedButton>(editor, "btnObjetoCustoFundeinfra");

        // Company 1 stores account 3101 with object 501, so choosing 502 is a change that the row
        // and the label can both show.
        answers = {Value(502)};
        botao->Click();
        ASSERT_EQ(searches.size(), 1u);
        EXPECT_EQ(searches[0].offered, (QStringList{s("501"), s("502")}));
        EXPECT_EQ((std::tuple{searches[0].result, searches[0].column, searches[0].op}), (std::tuple{2, 2, 1}));
        EXPECT_EQ(row.fieldByName(s("OBJETO_CUSTO_FUNDEINFRA")).asInteger(), 502);
        // The test never calls the exit handler here, so the description can only come from the
        // search button's own check.
        EXPECT_EQ(rotulos(editor)[5], s("Objeto 502"));

        // Object 503 exists but is not linked to account 3101. Being known is not enough, and here
        // the refused code is cleared as well.
        row.fieldByName(s("OBJETO_CUSTO_FUNDEINFRA")).setValue(Value(503));
        objeto->reload();
        messages.expect(MsgType::Warning,
                        s("O \"Objeto Custo\" informado não pode ser usado para a \"Conta Contábil\" informada."));
        EXPECT_THROW(objeto->OnExit(objeto), data::EAbort);
        EXPECT_TRUE(row.fieldByName(s("OBJETO_CUSTO_FUNDEINFRA")).isNull());
        EXPECT_EQ(rotulos(editor)[5], QString());

        // The account is changed first because the cost object's check reads it from the row.
        // Under 3102, which has no links, the same 503 is accepted.
        row.fieldByName(s("CONTA_CONTABIL_FUNDEINFRA")).setValue(Value(3102));
        row.fieldByName(s("OBJETO_CUSTO_FUNDEINFRA")).setValue(Value(503));
        objeto->reload();
        EXPECT_NO_THROW(objeto->OnExit(objeto));
        EXPECT_EQ(rotulos(editor)[5], s("Objeto 503"));
        // The one queued answer was used by the first search, so this one is given up. It serves
        // to show that all three objects are now on offer, and object 503 stays in the field.
        searches.clear();
        botao->Click();
        ASSERT_EQ(searches.size(), 1u);
        EXPECT_EQ(searches[0].offered, (QStringList{s("501"), s("502"), s("503")}));
        // An account that takes a cost object needs one to be stored.
        row.fieldByName(s("OBJETO_CUSTO_FUNDEINFRA")).clear();
        objeto->reload();
        messages.expect(MsgType::Warning, s("É obrigatório informar um \"Objeto Custo\" para a \"Conta Contábil\" informada na "
                                            "aba \"Faturamento -> Fundeinfra\"."));
        // Account 3102 has no linked objects, yet it is set up to take one, and that alone makes
        // the code obligatory. The save is refused and the editor stays open; abre() then drops
        // the row.
        editor.B_Grava->Click();
        EXPECT_TRUE(editor.isVisible());
    });
}

// A new company starts with the bill's defaults and "Periodicamente na Apuração"; showing the
// page keeps them.
TEST_F(PaginaNotaFiscalEletronicaTest, FundeinfraDefaultsOfANewCompany)
{
    session.library().SetEmpresa(3);
    abre(0, [&](Editor& editor, data::DataSet& row) {
        mostraFundeinfra(editor);
        EXPECT_EQ(row.fieldByName(s("PREFIXO_DOCUMENTO_FUNDEINFRA")).asString(), s("FUNDEINFRA / "));
        EXPECT_EQ(row.fieldByName(s("DIAS_VENCIMENTO_FUNDEINFRA")).asInteger(), 20);
        EXPECT_TRUE(find<widgets::DBCheckBox>(editor, "chkVencimentoProxMesFundeinfra")->isChecked());
        // Index 1 of the radio group stands for the stored letter "A". Control and field are both
        // checked, since showing the page could otherwise alter one without the other.
        EXPECT_EQ(find<widgets::DBRadioGroup>(editor, "rgRecolhimentoFundeinfra")->itemIndex(), 1);
        EXPECT_EQ(row.fieldByName(s("RECOLHIMENTO_FUNDEINFRA")).asString(), s("A"));
        // A new row counts as altered data even though the user has typed nothing, so leaving asks
        // the question.
        messages.expect(MsgType::Confirmation, s("Dados alterados. Deseja gravar o registro?"), widgets::mrNo);
        editor.B_Sair->Click();
    });
}

// "Dia Vencimento" is a spin edit of the days of a month: the arrows step within 1 to 31, a
// day outside them is refused naming it, and nothing is stored.
TEST_F(PaginaNotaFiscalEletronicaTest, FundeinfraDueDayIsASpinEditOfTheDaysOfAMonth)
{
    abre(1, [&](Editor& editor, data::DataSet& row) {
        mostraFundeinfra(editor);
        auto* dia = editor.controleChamado<widgets::DBSpinEdit>(s("dbeDiasVencimentoFundeinfra"));
        // Fatal here, because every later step uses the pointer. The other checks go on after a
        // failure.
        ASSERT_NE(dia, nullptr);
        // One below the maximum: the first Up gives 31 and the second has to stay there, neither
        // passing 31 nor starting again at 1.
        row.fieldByName(s("DIAS_VENCIMENTO_FUNDEINFRA")).setValue(Value(30));
        widgets::FocusControl(dia);
        QTest::keyClick(dia, Qt::Key_Up);
        QTest::keyClick(dia, Qt::Key_Up);
        // The day is handed over to the row when the focus leaves the spin edit, so the focus is
        // moved before the field is read.
        widgets::FocusControl(find(editor, "dbePrefixoDocumentoFundeinfra"));
        EXPECT_EQ(row.fieldByName(s("DIAS_VENCIMENTO_FUNDEINFRA")).asInteger(), 31);
        // One day beyond each end of the range. Both messages begin with the field's caption, so
        // the user can tell which value is meant.
        for (const auto& [typed, message] : {std::pair{"32", "Dia Vencimento: no máximo 31"},
                                             std::pair{"0", "Dia Vencimento: no mínimo 1"}}) {
            SCOPED_TRACE(typed);
            widgets::FocusControl(dia);
            // The text is selected so that the typed digits replace the 31 already there instead
            // of being added to it.
            dia->selectAll();
            QTest::keyClicks(dia, s(typed));
            messages.expect(MsgType::Error, s(message));
            // Leaving the edit is what checks the day, so the message is expected before the focus
            // moves.
            widgets::FocusControl(find(editor, "dbePrefixoDocumentoFundeinfra"));
            // Events still waiting after the change of focus are handled before the field is read
            // and before the next round takes the focus again. The field must still hold 31, the
            // last valid day.
            QApplication::processEvents();
            EXPECT_EQ(row.fieldByName(s("DIAS_VENCIMENTO_FUNDEINFRA")).asInteger(), 31);
        }
        // The day was changed to 31 and never saved, so leaving asks; "No" drops the change.
        messages.expect(MsgType::Confirmation, s("Dados alterados. Deseja gravar o registro?"), widgets::mrNo);
        editor.B_Sair->Click();
    });
}

} // namespace
