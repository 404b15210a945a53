// The "Frete" tab: its code fields in every variant the tab uses, the CT-e issuer and the
// collection instruction, the expense and auto-text checks, the CT-e group and the delivery
// fee by sector.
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
#include "widgets/Edits.h"
#include "widgets/Pages.h"
#include "widgets/testing/GTestDoubles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDialog>
#include <QLabel>
#include <QTest>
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
    // These two are placed by the page control that owns them, so they are skipped even when they
    // sit directly on the page.
    if (w->inherits("QTabBar") || w->inherits("QStackedWidget"))
        return true;
    // The walk covers the ancestors strictly between the control and the page. Stopping at
    // `pagina` matters: a scroll area or tab bar further out must not exclude the page's own
    // controls. A direct child of the page ends the loop at once and is checked.
    for (QWidget* p = w->parentWidget(); p && p != pagina; p = p->parentWidget())
        if (p->inherits("QAbstractScrollArea") || p->inherits("QTabBar"))
            return true;
    return false;
}

// Every visible control of the page lies inside it, shows its caption in full and overlaps no
// sibling. With ZEBLO_SHOTS_DIR set, the editor is also saved as a picture named `nome`.
void confereLayout(TF_ParametrosVendaDetalhe& editor, QWidget* pagina, const QString& nome)
{
    // Layout and show events left by the page switch have to run first, or the geometry read below
    // would be that of the former state.
    QApplication::processEvents();
    // An unset variable reads as an empty string, so an ordinary run takes no pictures.
    const QString pasta = qEnvironmentVariable("ZEBLO_SHOTS_DIR");
    if (!pasta.isEmpty()) {
        QDir().mkpath(pasta);
        editor.grab().save(pasta + u'/' + nome + s(".png"));
    }
    const QRect area = pagina->rect();
    // The search is recursive, so controls nested in group boxes and inner pages are checked as
    // well as the direct children.
    for (QWidget* w : pagina->findChildren<QWidget*>()) {
        // Controls on inner pages that are not showing count as invisible. Each call therefore
        // judges just what is on show, and the caller has to bring every page forward in turn.
        if (!w->isVisible() || parteDeOutroControle(w, pagina))
            continue;
        // A control's own geometry is relative to its parent, so it is mapped to the page first. A
        // control at (10, 5) in a group at (100, 40) is tested at (110, 45).
        const QRect r(w->mapTo(pagina, QPoint(0, 0)), w->size());
        EXPECT_TRUE(area.contains(r)) << w->objectName().toStdString() << " outside its page";
        // For labels and buttons, check boxes included, the size hint measures the caption, so a
        // smaller width means cut text. Other controls, such as edits, may be narrower than their
        // hint.
        if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w)) {
            EXPECT_GE(w->width(), w->sizeHint().width()) << w->objectName().toStdString() << " cut";
        }
        // Siblings share one parent and so one coordinate system, which lets their geometries be
        // compared directly. A control is not compared with its container, which it overlaps by
        // nature.
        for (QWidget* irmao : w->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (irmao != w && irmao->isVisible()) {
                EXPECT_FALSE(w->geometry().intersects(irmao->geometry()))
                    << w->objectName().toStdString() << " overlaps " << irmao->objectName().toStdString();
            }
        }
    }
}

// Fixture that fills a test database with one row for each outcome the tab distinguishes, replaces
// the search window with a recorder and drives the real editor as a scripted modal window. A test
// first prepares the database, then passes its steps to `abre`, and reads the saved row with
// `gravado` once the window has closed.
class PaginaFreteTest : public ::testing::Test {
protected:
    PaginaFreteTest()
    {
        widgets::testing::reportFailuresToGTest();
        // Company 1 owns the parameter row being edited; company 2 is there to be typed or chosen
        // as the local company.
        for (int codigo : {1, 2})
            session.addCompany(codigo, s("Empresa %1").arg(codigo));
        const auto add = [&](const char* tabela, const parametros_test::Columns& colunas) { session.insert(s(tabela), colunas); };
        // Code and id differ on purpose: entity 10 is typed as 1010. A lookup that confused the
        // two would find nothing. Entity 10 is active and 11 is not.
        for (const auto& [id, ativa] : {std::pair{10, 1}, std::pair{11, 0}})
            add("ZEBLO_VEN.ENTIDADE", {{s("ID_ENTIDADE"), id}, {s("CODIGO_ENTIDADE"), 1000 + id},
                                       {s("NOME"), s("Entidade %1").arg(id)}, {s("TIPO_ENTIDADE"), s("J")}, {s("ATIVA"), ativa}});
        // This entity is active, so when code 1012 is refused as an issuer the cause is its
        // carrier's flag and not its own state.
        add("ZEBLO_VEN.ENTIDADE", {{s("ID_ENTIDADE"), 12}, {s("CODIGO_ENTIDADE"), 1012}, {s("NOME"), s("Não transporta")},
                                   {s("TIPO_ENTIDADE"), s("J")}, {s("ATIVA"), 1}});
        // Carriers issuing bills of lading: entity 10 (active), 11 (inactive); 12 issues none.
        for (const auto& [seq, entidade, emite] : {std::tuple{1, 10, 1}, std::tuple{2, 11, 1}, std::tuple{3, 12, 0}})
            add("ZEBLO_VEN.TRANSPORTADORA", {{s("SEQUENCIAL_TRANSPORTADORA"), seq}, {s("RAZAO_SOCIAL"), s("Transportes %1").arg(seq)},
                                             {s("ID_ENTIDADE"), entidade}, {s("GERAR_CONHECIMENTO_TRANSPORTE"), emite}});
        // The suppliers have no active flag of their own here; supplier 2 counts as inactive
        // through entity 11.
        for (const auto& [codigo, entidade] : {std::pair{1, 10}, std::pair{2, 11}})
            add("ZEBLO_MAT.FORNECEDOR", {{s("CODIGO_FORNECEDOR"), codigo}, {s("RAZAO_SOCIAL"), s("Fornecedor %1").arg(codigo)},
                                         {s("ID_ENTIDADE"), entidade}});
        // Agent 2 is inactive through its entity, while agent 99 of the cases does not exist at
        // all. The two must behave differently: a message with an abort against a silent clearing.
        add("ZEBLO_FIN.REPRESENTANTE", {{s("CODIGO_REPRESENTANTE"), 2}, {s("RAZAO_SOCIAL"), s("Agente inativo")},
                                        {s("ID_ENTIDADE"), 11}});
        add("ZEBLO_MAT.NATUREZA_OPERACAO", {{s("CODIGO_NATUREZA_OPERACAO"), 1352}, {s("NOME"), s("Frete entrada")},
                                            {s("OPERACAO"), s("E")}});
        add("ZEBLO_FRO.CATEGORIA_VIAGEM", {{s("ID_CATEGORIA_VIAGEM"), 5}, {s("CODIGO"), 50}, {s("DESCRICAO"), s("Entrega")}});
        // A category with code 0 makes the lookup of an empty code visible. Without this row,
        // looking up 0 and finding nothing would give the same empty description as not looking at
        // all.
        add("ZEBLO_FRO.CATEGORIA_VIAGEM", {{s("ID_CATEGORIA_VIAGEM"), 6}, {s("CODIGO"), 0}, {s("DESCRICAO"), s("Código zero")}});
        // Sequence and code are separate keys: code 500 has sequence 50, code 501 has 51. The two
        // credit-only fields accept 501, of type C, and refuse 500, of type D.
        for (const auto& [seq, codigo, tipo] : {std::tuple{50, 500, "D"}, std::tuple{51, 501, "C"}})
            add("ZEBLO_FRO.TIPO_DESPESA", {{s("SEQUENCIAL_TIPO_DESPESA"), seq}, {s("CODIGO_DESPESA"), codigo},
                                           {s("DESCRICAO"), s("Despesa %1").arg(codigo)}, {s("TIPO_DESPESA"), s(tipo)}});
        // The two instructions share every condition column except `TIPO_COMPLEMENTO`, so it is
        // this column that makes XA fall outside the search while DA is found.
        for (const auto& [codigo, complemento] : {std::pair{"DA", "D"}, std::pair{"XA", "X"}})
            add("ZEBLO_FIN.INSTRUCAO_COBRANCA", {{s("CODIGO_INSTRUCAO_COBRANCA"), s(codigo)}, {s("DESCRICAO"), s("Instrução %1").arg(s(codigo))},
                                                 {s("TIPO_COMPLEMENTO"), s(complemento)}, {s("CAMPO_MODIFICACAO"), s("D")},
                                                 {s("ATUALIZA_TITULO"), 1}});
        // Auto text 70 exists but belongs to process 4, and 71 belongs to process 5. This
        // separates a text of the wrong kind from one that is not registered, such as 79.
        for (int processo : {4, 5})
            add("ZEBLO.PROCESSO_NOTIFICACAO", {{s("ID_PROCESSO_NOTIFICACAO"), processo}, {s("DESCRICAO"), s("Processo %1").arg(processo)}});
        add("ZEBLO.AUTO_TEXTO", {{s("ID_AUTO_TEXTO"), 70}, {s("NOME"), s("Outro processo")}, {s("ID_PROCESSO_NOTIFICACAO"), 4}});
        add("ZEBLO.AUTO_TEXTO", {{s("ID_AUTO_TEXTO"), 71}, {s("NOME"), s("Fechamento de frete")}, {s("ID_PROCESSO_NOTIFICACAO"), 5}});
        // This is the row that `altera` updates, `abre` locates and `gravado` reads.
        session.addParametros(1, {{s("IMPRIME_ETQ_CLIENTE_EXPEDICAO"), s("N")}});

        // The search function is shared by the whole program, so the former one is kept for the
        // destructor to put back.
        anterior = CodeLookup::search();
        // Every search is recorded with its arguments before it is answered, so a test can check
        // the text and operators even when the search yields nothing.
        CodeLookup::search() = [this](const QString& sql, int result, int column, int op) {
            searches.push_back({sql, result, column, op});
            // With no answer queued, the null value stands for a user who gives the search up.
            return answers.empty() ? Value() : answers.takeFirst();
        };
    }
    // The installed function captures `this`; left in place, a later search would reach a
    // destroyed fixture.
    ~PaginaFreteTest() override { CodeLookup::search() = anterior; }

    // The arguments of one search call, in the order in which the hook receives them.
    struct Search {
        QString sql;
        int result, column, op;
    };

    // Writes straight to the table, so it has to run before `abre` for the editor to show the
    // values. The value is put into the statement without quotes: numbers work as they are, null
    // becomes NULL, and a text would need its own quotes.
    void altera(const parametros_test::Columns& columns)
    {
        for (const auto& [coluna, valor] : columns)
            session.db().exec(s("UPDATE ZEBLO_VEN.PARAMETROS SET %1 = %2 WHERE CODIGO_EMPRESA = 1")
                                  .arg(coluna, valor.isNull() ? s("NULL") : valor.toText()));
    }
    // Opens the editor on company 1 from the real list and runs `script` while the modal window is
    // up. The script receives the editor and the list's own dataset, so what it sets on the row is
    // what the editor shows. Control returns here after the window has closed.
    void abre(const std::function<void(TF_ParametrosVendaDetalhe&, data::DataSet&)>& script)
    {
        TF_ParametrosVenda list;
        list.show();
        // The steps are planned before the click further down, because that click does not return
        // until the modal window ends.
        windows.plan([&](QDialog&) {
            auto* editor = qobject_cast<TF_ParametrosVendaDetalhe*>(parametros::F_ParametrosVendaDetalhe.data());
            // A fatal assertion inside the lambda leaves just the lambda, not the test, so the
            // checks after `abre` still run.
            ASSERT_NE(editor, nullptr);
            editor->PageControl1->setActivePage(editor->page(s("tsFrete")));
            script(*editor, *list.MainTable);
            // A script that did not save leaves the row in edit state. The edit is cancelled
            // before the exit button is pressed, so nothing is written and the window closes. A
            // script that saved or closed the window by itself skips this.
            if (editor->isVisible() && list.MainTable->editing()) {
                list.MainTable->cancel();
                editor->B_Sair->Click();
            }
        });
        // If the row is missing, the button is not pressed, as it would act on some other row.
        ASSERT_TRUE(list.MainTable->locate(s("CODIGO_EMPRESA"), {Value(1)}));
        list.btnAltera->Click();
        // A planned window that is still pending means the button opened no editor and the
        // script's checks did not run.
        EXPECT_EQ(windows.pending(), 0);
    }
    // Finds a control by its name and type. A missing one is reported with its name but null is
    // still returned, since a fatal assertion is not possible in a function that returns a value.
    template <class T = QWidget>
    static T* find(TF_ParametrosVendaDetalhe& editor, const char* name)
    {
        T* w = editor.controleChamado<T>(s(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Stands in for typing a code and leaving the edit: the value goes to the field, the edit
    // reloads it, and the exit handler is called directly. The direct call lets an `EAbort` from
    // the handler reach the caller's EXPECT_THROW instead of passing through Qt's event loop.
    static void digita(TF_ParametrosVendaDetalhe& editor, data::DataSet& row, const char* edit, const char* column,
                       const Value& value)
    {
        auto* e = find<widgets::DBEdit>(editor, edit);
        row.fieldByName(s(column)).setValue(value);
        e->reload();
        e->OnExit(e);
    }
    // Reads the table and not the dataset, so it shows what was really saved.
    Value gravado(const char* column)
    {
        return session.value(s("SELECT %1 FROM ZEBLO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1").arg(s(column)));
    }

    // Declared first, so it is built before the members below and destroyed after them.
    TestSession session;
    ScriptedMessages messages;
    ScriptedModalRunner windows;
    CodeLookup::SearchFn anterior;
    // Grows with each search; tests clear it before a step whose searches they count.
    std::vector<Search> searches;
    // Consumed from the front, one value for each search.
    QList<Value> answers;
};

// Every variant of the pattern as the tab uses it, on a description that holds an old text:
// D0 leaves it on an empty code, D-always looks an empty code up as 0, the local company shows
// its default text, A empties it with the code and keeps an inactive entity's name with an
// abort, the collection instruction is looked up with its search's conditions.
TEST_F(PaginaFreteTest, CodeFieldsOfEachVariant)
{
    // The two inactive messages differ just in how they name the field, and both end with a blank
    // that belongs to the text.
    const QString inativo = s("Atenção! Esse Fornecedor do Frete encontra-se inativado no Sistema. Verificar o Cadastro de "
                              "Entidades! ");
    const QString agente = s("Atenção! Esse Agente (Guia Frete) encontra-se inativado no Sistema. Verificar o Cadastro de "
                             "Entidades! ");
    const QString instrucao = s("Instrução de Cobrança inválida ou não cadastrada.");
    // One code typed into one edit and what must follow. An empty `message` means that none is
    // expected; `kind` matters only when there is one.
    struct Case {
        const char* why;
        const char* edit;
        const char* column;
        Value typed;
        const char* described;
        const char* after;  // the description afterwards
        QString message;
        bool aborts = false;
        MsgType kind = MsgType::Error;
    };
    // The cases run in sequence on the same row. For example, 9999 in DBEdit22 is looked up and
    // not found, so "antiga" becomes empty, while an empty code in DBEdit24 is not looked up and
    // "antiga" stays.
    const std::vector<Case> cases{
        {"D0 known CFOP", "DBEdit21", "CFOP_FRETE_DE", 1352, "DESC_NATUREZA_DE", "Frete entrada", {}},
        {"D0 unknown CFOP empties", "DBEdit22", "CFOP_FRETE_FE", 9999, "DESC_NATUREZA_FE", "", {}},
        {"D0 empty CFOP keeps", "DBEdit24", "CFOP_NOTA_FRETE_DE", {}, "DESC_NATUREZA_DE_N", "antiga", {}},
        {"D-always known category", "DBEdit36", "CODIGO_CATEGORIA_VIAGEM", 50, "DESC_CATEGORIA_VIAGEM", "Entrega", {}},
        {"D-always empty looks up 0", "DBEdit36", "CODIGO_CATEGORIA_VIAGEM", {}, "DESC_CATEGORIA_VIAGEM", "Código zero", {}},
        {"D-always expense", "DBEdit75", "CODIGO_DESPESA", 500, "SEQUENCIAL_TIPO_DESPESA", "50", {}},
        {"D-always empty expense", "DBEdit75", "CODIGO_DESPESA", {}, "DESCRICAO_DESPESA", "", {}},
        {"local company", "DBEdit35", "CODIGO_EMPRESA_LOCAL", 2, "EMPRESA_LOCAL", "Empresa 2", {}},
        {"empty local company", "DBEdit35", "CODIGO_EMPRESA_LOCAL", {}, "EMPRESA_LOCAL",
         "A Empresa Local será a mesma do título", {}},
        {"empty local company to receive", "DBEdit71", "CODIGO_EMPRESA_LOCAL_RECEBER", {}, "EMPRESA_LOCAL_RECEBER",
         "A Empresa Local será a mesma do título", {}},
        {"A active supplier", "DBEdit32", "FORNECEDOR_FRETE", 1, "DESC_FORNECEDOR_FRETE", "Fornecedor 1", {}},
        {"A inactive supplier keeps its name", "DBEdit32", "FORNECEDOR_FRETE", 2, "DESC_FORNECEDOR_FRETE", "Fornecedor 2", inativo,
         true},
        {"A emptied supplier empties its name", "DBEdit32", "FORNECEDOR_FRETE", {}, "DESC_FORNECEDOR_FRETE", "", {}},
        {"A unknown agent, no message", "DBEdit64", "CODIGO_AGENTE_RECEBER_FRETE", 99, "NOME_AGENTE_RECEBER_FRETE", "", {}},
        {"A inactive agent", "DBEdit64", "CODIGO_AGENTE_RECEBER_FRETE", 2, "NOME_AGENTE_RECEBER_FRETE", "Agente inativo", agente,
         true},
        {"instruction of the search", "edtInstCobranca", "CODIGO_INSTRUCAO_COBRANCA", s("DA"), "DESC_INSTRUCAO_COBRANCA",
         "Instrução DA", {}},
        {"instruction outside the search", "edtInstCobranca", "CODIGO_INSTRUCAO_COBRANCA", s("XA"), "DESC_INSTRUCAO_COBRANCA",
         "", instrucao, false, MsgType::Warning},
        {"emptied instruction", "edtInstCobranca", "CODIGO_INSTRUCAO_COBRANCA", {}, "DESC_INSTRUCAO_COBRANCA", "", {}},
    };
    abre([&](TF_ParametrosVendaDetalhe& editor, data::DataSet& row) {
        row.edit();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.why);
            // The old text makes "left alone" and "emptied" tell apart. The sequence column is
            // passed over because it holds a number: there the case expects 50, the key of expense
            // 500.
            if (QLatin1String(c.described) != QLatin1String("SEQUENCIAL_TIPO_DESPESA"))
                row.fieldByName(s(c.described)).setValue(Value(s("antiga")));
            // The expected message is queued before the exit handler runs, since the handler shows
            // it during the call.
            if (!c.message.isEmpty())
                messages.expect(c.kind, c.message);
            if (c.aborts)
                EXPECT_THROW(digita(editor, row, c.edit, c.column, c.typed), data::EAbort);
            else
                EXPECT_NO_THROW(digita(editor, row, c.edit, c.column, c.typed));
            // Checked for every case, so a message that was expected but not shown fails under its
            // own trace.
            EXPECT_EQ(messages.pending(), 0);
            // A refused or unknown code is left in its field for the user to correct; the
            // description is what changes.
            EXPECT_EQ(row.fieldByName(s(c.column)).value().toText(), c.typed.toText()) << "the code stays";
            EXPECT_EQ(row.fieldByName(s(c.described)).asString(), s(c.after));
        }
    });
}

// The CT-e issuer: an unknown issuer (or a carrier that issues no bills) warns and keeps the
// code; an inactive one keeps its name and aborts. The button is dead while the CT-e group is
// off, and F3 with it.
TEST_F(PaginaFreteTest, IssuerExit)
{
    // A null `message` means the exit is silent, and `kind` is then not used. Warning and abort
    // are separate columns because this field can warn without aborting.
    struct Case {
        Value typed;
        const char* message;
        MsgType kind;
        bool aborts;
        const char* name;
    };
    // Code 1012 finds an active entity, but carrier 3 has its issuing flag at 0, so the name is
    // emptied with a warning and no abort. Code 1011 belongs to an issuing carrier whose entity is
    // inactive, so the name appears and the exit aborts.
    const std::vector<Case> cases{
        {1010, nullptr, MsgType::Warning, false, "Entidade 10"},
        {1012, "ATENÇÃO! Emitente não localizado, por favor verifique!", MsgType::Warning, false, ""},
        {1011, "Atenção! Esse Emitente (Guia Frete) encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
         MsgType::Error, true, "Entidade 11"},
        {Value(), nullptr, MsgType::Warning, false, ""},
    };
    abre([&](TF_ParametrosVendaDetalhe& editor, data::DataSet& row) {
        row.edit();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed.toText().toStdString());
            if (c.message)
                messages.expect(c.kind, s(c.message));
            if (c.aborts)
                EXPECT_THROW(digita(editor, row, "edtEmitente", "CODIGO_EMITENTE", c.typed), data::EAbort);
            else
                EXPECT_NO_THROW(digita(editor, row, "edtEmitente", "CODIGO_EMITENTE", c.typed));
            EXPECT_EQ(messages.pending(), 0);
            EXPECT_EQ(row.fieldByName(s("CODIGO_EMITENTE")).value().toText(), c.typed.toText());
            EXPECT_EQ(row.fieldByName(s("RAZAO_EMITENTE")).asString(), s(c.name));
        }
    });
}

// The two credit expenses and the e-mail auto text refuse a code of the wrong kind with the
// focus left in their own edit and their dependent columns cleared.
TEST_F(PaginaFreteTest, ExpenseAndAutoTextExits)
{
    // Both expense fields share this text, while their texts for an unregistered code differ.
    const char* invalida = "Tipo Despesa inválido. Só é permitido informar um Tipo Despesa de Crédito.";
    // One code typed into one of the three edits. The expense fields also fill a sequence column;
    // the auto text has none, so `sequence` is null there.
    struct Case {
        const char* edit;
        const char* column;
        Value typed;
        const char* message;  // null: accepted
        const char* description;
        const char* described;
        const char* sequence;  // null: none
        Value sequenceAfter;
    };
    // Expense 501 is of type C and stores sequence 51. Expense 500 exists but is of type D, so
    // both its description and its sequence must end empty, as for 999, which does not exist. In
    // the auto text, 0 counts as no code: the description is emptied without a message.
    const std::vector<Case> cases{
        {"edtDespesaDescarga", "CODIGO_DESPESA_DESCARGA", 501, nullptr, "DESCRICAO_DESPESA_DESCARGA", "Despesa 501",
         "SEQUENCIAL_TIPO_DESPESA_DESCAR", 51},
        {"edtDespesaDescarga", "CODIGO_DESPESA_DESCARGA", 500, invalida, "DESCRICAO_DESPESA_DESCARGA", "",
         "SEQUENCIAL_TIPO_DESPESA_DESCAR", {}},
        {"edtDespesaDescarga", "CODIGO_DESPESA_DESCARGA", 999, "Tipo Despesa inválido ou não cadastrado.",
         "DESCRICAO_DESPESA_DESCARGA", "", "SEQUENCIAL_TIPO_DESPESA_DESCAR", {}},
        {"edtDespesaTaxaEntrega", "CODIGO_DESPESA_TAXA_ENTREGA", 500, invalida, "DESCRICAO_DESPESA_TAXA_ENTREGA", "",
         "DESPESA_TAXA_ENTREGA", {}},
        {"edtDespesaTaxaEntrega", "CODIGO_DESPESA_TAXA_ENTREGA", 999, "Tipo Despesa Taxa Entrega inválido ou não cadastrado.",
         "DESCRICAO_DESPESA_TAXA_ENTREGA", "", "DESPESA_TAXA_ENTREGA", {}},
        {"edtAutoTextoEmail", "ID_AUTO_TEXTO_LOGISTICA", 71, nullptr, "DESC_AUTO_TEXTO_EMAIL", "Fechamento de frete", nullptr, {}},
        {"edtAutoTextoEmail", "ID_AUTO_TEXTO_LOGISTICA", 70,
         "ATENÇÃO! O Auto-Texto E-mail informado para o Fechamento de Frete de Vendas não é do Tipo Logística.",
         "DESC_AUTO_TEXTO_EMAIL", "", nullptr, {}},
        {"edtAutoTextoEmail", "ID_AUTO_TEXTO_LOGISTICA", 79,
         "ATENÇÃO! O Auto-Texto E-mail informado para o Fechamento de Frete de Vendas não cadastrado.", "DESC_AUTO_TEXTO_EMAIL",
         "", nullptr, {}},
        {"edtAutoTextoEmail", "ID_AUTO_TEXTO_LOGISTICA", 0, nullptr, "DESC_AUTO_TEXTO_EMAIL", "", nullptr, {}},
    };
    abre([&](TF_ParametrosVendaDetalhe& editor, data::DataSet& row) {
        find<QCheckBox>(editor, "ckbCalcularTaxaEntregaSetor")->click();  // the delivery-fee expense takes input
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.edit) + " " + c.typed.toText().toStdString());
            // The edit's pages are brought forward first, because a control that is not visible
            // cannot hold the focus tested below.
            editor.mostraPaginasDe(find(editor, c.edit));
            widgets::FocusControl(find(editor, c.edit));
            row.fieldByName(s(c.description)).setValue(Value(s("antiga")));
            if (c.message)
                messages.expect(MsgType::Warning, s(c.message));
            // Here every refusal aborts, unlike the issuer's warning, so the presence of a message
            // also decides whether `EAbort` is expected.
            if (c.message)
                EXPECT_THROW(digita(editor, row, c.edit, c.column, c.typed), data::EAbort);
            else
                EXPECT_NO_THROW(digita(editor, row, c.edit, c.column, c.typed));
            EXPECT_EQ(messages.pending(), 0);
            EXPECT_EQ(row.fieldByName(s(c.description)).asString(), s(c.described));
            if (c.sequence) {
                EXPECT_EQ(row.fieldByName(s(c.sequence)).value().toText(), c.sequenceAfter.toText());
            }
            // With the refused code still in place, moving the focus for the next case would run
            // the exit check again, with a message nobody had queued.
            if (c.message) {
                EXPECT_TRUE(find(editor, c.edit)->hasFocus());
                // The user empties the refused code before leaving the edit.
                row.fieldByName(s(c.column)).clear();
                find<widgets::DBEdit>(editor, c.edit)->reload();
            }
        }
    });
}

// "Calcular Taxa Entrega por Setor": unticking it while editing clears the expense and its two
// columns and locks the edit; ticking it again opens an empty edit. Showing a row with the
// switch off locks without clearing. "Conhecimento de Transporte Eletrônico" enables its group
// and keeps its values; the instruction is typed in capitals.
TEST_F(PaginaFreteTest, DeliveryFeeSwitchAndCTeGroup)
{
    // The row starts with the switch off but an expense stored, a state in which clearing on show
    // would be noticed. Sequence 51 is what the editor turns into code 501.
    altera({{s("TAXA_ENTREGA_SETOR"), 0}, {s("DESPESA_TAXA_ENTREGA"), 51}, {s("UTILIZA_CTE"), 1}, {s("SERIE_CTE"), 7}});
    abre([&](TF_ParametrosVendaDetalhe& editor, data::DataSet& row) {
        auto* despesa = find<widgets::DBEdit>(editor, "edtDespesaTaxaEntrega");
        auto* taxa = find<QCheckBox>(editor, "ckbCalcularTaxaEntregaSetor");
        EXPECT_TRUE(despesa->isReadOnly());
        EXPECT_EQ(widgets::controlColor(despesa), widgets::ControlColor::ButtonFace);
        EXPECT_EQ(row.fieldByName(s("CODIGO_DESPESA_TAXA_ENTREGA")).value().toInt(), 501) << "show clears nothing";

        // First click, from off to on: the edit and its button become usable.
        taxa->click();
        EXPECT_FALSE(despesa->isReadOnly());
        EXPECT_TRUE(find(editor, "btnDespesaTaxaEntrega")->isEnabled());
        // Second click, back to off: now the user has changed the switch while editing, so the
        // code, its sequence and its description are all cleared.
        taxa->click();
        for (const char* coluna : {"CODIGO_DESPESA_TAXA_ENTREGA", "DESPESA_TAXA_ENTREGA", "DESCRICAO_DESPESA_TAXA_ENTREGA"})
            EXPECT_TRUE(row.fieldByName(s(coluna)).isNull()) << coluna;
        EXPECT_FALSE(find(editor, "btnDespesaTaxaEntrega")->isEnabled());
        // Third click, on again: the cleared expense must not come back, so the edit is empty
        // although usable.
        taxa->click();
        EXPECT_TRUE(despesa->text().isEmpty());
        EXPECT_FALSE(despesa->isReadOnly());
        // Typing 501 again fills sequence 51, which is the value expected in the table after
        // saving.
        digita(editor, row, "edtDespesaTaxaEntrega", "CODIGO_DESPESA_TAXA_ENTREGA", 501);

        QWidget* grupo = find(editor, "GroupBox25");
        EXPECT_TRUE(grupo->isEnabled());
        // The row came with this switch on, so one click turns it off. The group is disabled, but
        // the series 7 inside it has to survive.
        find<QCheckBox>(editor, "DBCheckBox57")->click();
        EXPECT_FALSE(grupo->isEnabled());
        EXPECT_EQ(row.fieldByName(s("SERIE_CTE")).value().toInt(), 7);

        auto* instrucao = find<widgets::DBEdit>(editor, "edtInstCobranca");
        editor.mostraPaginasDe(instrucao);
        widgets::FocusControl(instrucao);
        // Real key events are used here instead of `digita`, because the change to capitals
        // happens while typing and would be bypassed by setting the field.
        QTest::keyClicks(instrucao, s("da"));
        // Moving the focus away is what writes the typed text to the field and runs the lookup, so
        // "da" must arrive as DA with its description.
        widgets::FocusControl(find(editor, "edtEmitente"));
        EXPECT_EQ(row.fieldByName(s("CODIGO_INSTRUCAO_COBRANCA")).asString(), s("DA"));
        EXPECT_EQ(row.fieldByName(s("DESC_INSTRUCAO_COBRANCA")).asString(), s("Instrução DA"));

        // The issuer's button acts only while the group is on: F3 too.
        int f3 = 114;
        auto* emitente = find<widgets::DBEdit>(editor, "edtEmitente");
        // The button is disabled directly, so the check depends on its state alone and not on
        // which switch led to it.
        find(editor, "btnEmitente")->setEnabled(false);
        emitente->OnKeyDown(emitente, f3, Qt::NoModifier);
        // No earlier step of this test opens a search either, so the list needs no clearing before
        // F3.
        EXPECT_TRUE(searches.empty());
        // Saves from inside the script, so that the checks after `abre` can read the table.
        editor.B_Grava->Click();
    });
    // Three clicks from 0 leave the switch at 1. The expense is the one typed after the last
    // click, and the CT-e switch was turned off once.
    EXPECT_EQ(gravado("TAXA_ENTREGA_SETOR").toInt(), 1);
    EXPECT_EQ(gravado("DESPESA_TAXA_ENTREGA").toInt(), 51);
    EXPECT_EQ(gravado("UTILIZA_CTE").toInt(), 0);
    EXPECT_EQ(gravado("CODIGO_INSTRUCAO_COBRANCA").toText(), s("DA"));
}

// The buttons open their searches with the tab's operators and columns, the shared texts where
// the fields share one; the chosen code is described at once.
TEST_F(PaginaFreteTest, LookupButtonsSearchAndDescribe)
{
    // `answer` is the code the search returns. `op`, `column` and `result` are the arguments the
    // button must pass to it.
    struct Case {
        const char* button;
        Value answer;
        int op, column, result;
        const char* described;
        const char* description;
    };
    const std::vector<Case> cases{
        {"SpeedButton12", 1352, 1, 2, 1, "DESC_NATUREZA_DE", "Frete entrada"},
        {"SpeedButton14", 1352, 1, 2, 1, "DESC_NATUREZA_FE_N", "Frete entrada"},
        {"SpeedButton20", 2, 2, 2, 1, "EMPRESA_LOCAL", "Empresa 2"},
        {"SpeedButton18", 1, 2, 2, 1, "DESC_FORNECEDOR_FRETE", "Fornecedor 1"},
        {"SpeedButton21", 50, 2, 2, 1, "DESC_CATEGORIA_VIAGEM", "Entrega"},
        {"btnEmitente", 1010, 3, 2, 1, "RAZAO_EMITENTE", "Entidade 10"},
        {"btnInstCobranca", s("DA"), 3, 2, 1, "DESC_INSTRUCAO_COBRANCA", "Instrução DA"},
        {"btnDespesaDescarga", 501, 2, 2, 1, "DESCRICAO_DESPESA_DESCARGA", "Despesa 501"},
        {"SpB_AutoTextoEmail", 71, 1, 2, 1, "DESC_AUTO_TEXTO_EMAIL", "Fechamento de frete"},
    };
    abre([&](TF_ParametrosVendaDetalhe& editor, data::DataSet& row) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.button);
            searches.clear();
            // One answer for the one search expected; the click then has to set the code and
            // describe it without the edit being left.
            answers = {c.answer};
            find<widgets::SpeedButton>(editor, c.button)->Click();
            // Fatal, because the lines below index the first search.
            ASSERT_EQ(searches.size(), 1u);
            // The hook receives result, column and operator in that order; both tuples put the
            // operator first, like the table of cases.
            EXPECT_EQ((std::tuple{searches[0].op, searches[0].column, searches[0].result}),
                      (std::tuple{c.op, c.column, c.result}));
            EXPECT_EQ(row.fieldByName(s(c.described)).asString(), s(c.description));
            // The recorded text is run against the test database, which catches a wrong table or
            // column name. Just its opening is checked, not the rows it returns.
            data::Query q(&session.db());
            q.sql().setText(searches[0].sql);
            EXPECT_NO_THROW(q.open()) << searches[0].sql.toStdString();
        }
        // The freight supplier's search is its own text, the others' differ in the alias.
        searches.clear();
        // The answers were used up by the loop, so this search is given up and its text is all
        // that counts.
        find<widgets::SpeedButton>(editor, "SpeedButton18")->Click();
        ASSERT_EQ(searches.size(), 1u);
        EXPECT_EQ(searches[0].sql, s("select /*PRG#4512*/ f.codigo_fornecedor \"Código\", f.Razao_social \"Fornecedor\" "
                                     "from ZEBLO_mat.fornecedor F, zeblo_ven.v_entidade e where F.id_entidade = "
                                     "e.id_entidade "));
        // Each pair belongs to two fields that must search with the very same text.
        const std::vector<std::pair<const char*, const char*>> compartilhadas{
            {"SpeedButton12", "SpeedButton10"}, {"SpeedButton17", "SpeedButton30"}, {"SpeedButton19", "SpeedButton26"}};
        for (const auto& [a, b] : compartilhadas) {
            searches.clear();
            // Both searches of a pair are given up, so neither click changes the row.
            answers.clear();
            find<widgets::SpeedButton>(editor, a)->Click();
            find<widgets::SpeedButton>(editor, b)->Click();
            ASSERT_EQ(searches.size(), 2u);
            EXPECT_EQ(searches[0].sql, searches[1].sql) << a << " " << b;
        }
    });
}

// Every page of the tab fits the editor's window with its captions in full, nothing overlapping.
TEST_F(PaginaFreteTest, PagesFitTheWindowWithCaptionsInFull)
{
    // Turned on so that the CT-e page is measured with its group enabled.
    altera({{s("UTILIZA_CTE"), 1}});
    abre([&](TF_ParametrosVendaDetalhe& editor, data::DataSet&) {
        // These are the inner pages of the tab, brought forward one at a time.
        for (const char* nome : {"tsTitulosPagar", "tsNotasEntrada", "tsTituloReceber", "tsNotasSaida", "tsObservacaoFrete",
                                 "tsCTe", "tsNaturezaOperacaoCTRC", "tsNaturezaOperacaoNotaEntrada",
                                 "tsFechamentoFreteVenda"}) {
            SCOPED_TRACE(nome);
            editor.mostraPagina(s(nome));
            // The area measured is the whole tab, not the inner page, so the controls around the
            // inner pages are checked again on each round. The inner page's name serves for the
            // picture.
            confereLayout(editor, editor.page(s("tsFrete")), s(nome));
        }
    });
}

// F3 in every code edit of the tab opens that edit's own search (the one its button opens);
// F3 in the CT-e series edit opens none.
TEST_F(PaginaFreteTest, F3InEveryCodeEditOpensItsOwnSearch)
{
    // Each edit with the button that belongs to it. A new code field of the tab needs a pair here
    // to be covered.
    const std::vector<std::pair<const char*, const char*>> campos{
        {"DBEdit21", "SpeedButton12"}, {"DBEdit22", "SpeedButton10"}, {"DBEdit24", "SpeedButton13"},
        {"DBEdit25", "SpeedButton14"}, {"DBEdit31", "SpeedButton17"}, {"DBEdit35", "SpeedButton20"},
        {"DBEdit29", "SpeedButton15"}, {"DBEdit30", "SpeedButton16"}, {"DBEdit32", "SpeedButton18"},
        {"DBEdit33", "SpeedButton19"}, {"DBEdit53", "SpeedButton26"}, {"DBEdit71", "SpeedButton36"},
        {"DBEdit59", "SpeedButton29"}, {"DBEdit60", "SpeedButton30"}, {"DBEdit61", "SpeedButton31"},
        {"DBEdit62", "SpeedButton32"}, {"DBEdit63", "SpeedButton33"}, {"DBEdit64", "SpeedButton34"},
        {"DBEdit89", "SpeedButton38"}, {"DBEdit58", "SpeedButton28"}, {"edtEmitente", "btnEmitente"},
        {"edtInstCobranca", "btnInstCobranca"}, {"DBEdit36", "SpeedButton21"}, {"DBEdit75", "B_TIPO_DESPESA"},
        {"edtDespesaDescarga", "btnDespesaDescarga"}, {"edtDespesaTaxaEntrega", "btnDespesaTaxaEntrega"},
        {"edtAutoTextoEmail", "SpB_AutoTextoEmail"},
    };
    abre([&](TF_ParametrosVendaDetalhe& editor, data::DataSet&) {
        for (const auto& [edit, button] : campos) {
            SCOPED_TRACE(edit);
            searches.clear();
            answers.clear();  // every search is given up: nothing changes
            // The key goes through Qt's event handling, so the link between the key and the edit's
            // handler is tested too.
            QTest::keyClick(find(editor, edit), Qt::Key_F3);
            // The button's search is the reference: the first entry recorded came from F3 and the
            // second from this click.
            find<widgets::SpeedButton>(editor, button)->Click();
            // Fails when F3 opened nothing or more than one search, and keeps the comparison below
            // from indexing a missing entry.
            ASSERT_EQ(searches.size(), 2u);
            EXPECT_EQ(searches[0].sql, searches[1].sql);
        }
        searches.clear();
        QTest::keyClick(find(editor, "edtSerieCTe"), Qt::Key_F3);
        EXPECT_TRUE(searches.empty());
    });
}

// The observation of the freight document is one line: Enter writes it and moves on.
TEST_F(PaginaFreteTest, ObservationIsAOneLineEditThatEnterLeaves)
{
    abre([&](TF_ParametrosVendaDetalhe& editor, data::DataSet& row) {
        editor.mostraPagina(s("tsObservacaoFrete"));
        auto* observacao = find<widgets::DBEdit>(editor, "edtObservacaoCTRC");
        // Stops the script before the null pointer would be used.
        ASSERT_NE(observacao, nullptr);
        widgets::FocusControl(observacao);
        QTest::keyClicks(observacao, s("Entregar pela tarde"));
        // In a multi-line edit this key would add a line and keep the focus; the two checks below
        // tell the cases apart.
        QTest::keyClick(observacao, Qt::Key_Return);
        EXPECT_NE(QApplication::focusWidget(), observacao);
        // The field is read while the window is open, since this test does not save.
        EXPECT_EQ(row.fieldByName(s("OBSERVACAO_CTRC")).asString(), s("Entregar pela tarde"));
    });
}

// With the unified chart the commitments of the tab are named ledger accounts.
TEST_F(PaginaFreteTest, UnifiedChartRenamesTheCommitmentLabels)
{
    // Inserted before the editor opens, because the labels are checked as soon as it is shown.
    session.insert(s("ZEBLO.CONFIG_ZEBLO"), {{s("ID_CONFIG_ZEBLO"), 1}, {s("PLANO_CONTAS_UNIFICADO"), 1}});
    abre([&](TF_ParametrosVendaDetalhe& editor, data::DataSet&) {
        EXPECT_EQ(find<QLabel>(editor, "Label35")->text(), s("Conta Contábil"));
        EXPECT_EQ(find<QLabel>(editor, "Label65")->text(), s("Conta Contábil Dentro do Estado"));
        EXPECT_EQ(find<QLabel>(editor, "Label66")->text(), s("Conta Contábil Fora do Estado"));
    });
}

} // namespace
