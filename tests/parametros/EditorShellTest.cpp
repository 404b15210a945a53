// The editor of one company's parameters: its pages, the company selector and how the list
// opens it.
#include "TestSession.h"

#include "parametros/ParametrosForms.h"
#include "parametros/TF_ParametrosVenda.h"
#include "parametros/dialogs/TF_ParametrosVendaDetalheCertificadoInspecao.h"
#include "parametros/dialogs/TF_ParametrosVendaDetalheFornecedorUF.h"
#include "parametros/dialogs/TF_ParametrosVendaDetalheHistoricoDadosAdicionais.h"
#include "parametros/editor/EditorPage.h"
#include "parametros/editor/TF_ParametrosVendaDetalhe.h"
#include "widgets/Choices.h"
#include "widgets/DBVerticalGrid.h"
#include "widgets/Edits.h"
#include "widgets/Pages.h"
#include "widgets/testing/GTestDoubles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTabBar>
#include <QtGlobal>
#include <gtest/gtest.h>

#include <functional>

using parametros_test::s;
using data::Value;
using parametros_test::TestSession;
using widgets::testing::ScriptedMessages;
using widgets::testing::ScriptedModalRunner;

namespace {

// The captions come in page order, so comparing the result with a list checks the order and the
// number of pages as well as their names.
QStringList captions(const widgets::PageControl* control)
{
    QStringList result;
    for (int i = 0; i < control->pageCount(); ++i)
        result << control->page(i)->caption();
    return result;
}

// Shared ground for the editor tests: a test database session and two doubles, one answering
// message boxes and one running a script while a modal window is shown. A test plans its script
// and expected messages first, then clicks a button of the list. That click returns after the
// window has been closed, so the script itself must close the editor.
class EditorShellTest : public ::testing::Test {
protected:
    // Companies 1, 2 and 3 exist, but just 1 and 2 get a parameters row. Company 3 stays free for
    // the tests that start a new row or add one later.
    EditorShellTest()
    {
        widgets::testing::reportFailuresToGTest();
        for (int codigo : {1, 2, 3})
            session.addCompany(codigo, s("Empresa %1").arg(codigo));
        // Both rows carry a print form that needs no label layout, so "Sair" is not refused for a
        // missing layout in tests about something else.
        session.addParametros(1, comEtiquetaCompleta());
        session.addParametros(2, comEtiquetaCompleta());
    }

    // A row whose client-label print form needs no layout.
    static parametros_test::Columns comEtiquetaCompleta(parametros_test::Columns columns = {})
    {
        // The column is appended without looking for an earlier entry. A caller that already sets
        // this column would pass it twice, so it should hand its columns over directly instead.
        columns.emplace_back(s("IMPRIME_ETQ_CLIENTE_EXPEDICAO"), Value(s("N")));
        return columns;
    }
    // Asks the global pointer at the moment of the call, so it belongs inside a planned script,
    // while the editor exists. The cast gives null when there is no editor or when the object is
    // of another type.
    TF_ParametrosVendaDetalhe* editor()
    {
        return qobject_cast<TF_ParametrosVendaDetalhe*>(parametros::F_ParametrosVendaDetalhe.data());
    }
    // Reads the company codes from the rows the list holds in memory, in the order shown, not from
    // the database. A row stored elsewhere therefore appears here after the list has read its
    // table again.
    QList<std::int64_t> listed(TF_ParametrosVenda& form)
    {
        QList<std::int64_t> codes;
        for (int row = 0; row < form.MainTable->visibleRowCount(); ++row)
            codes << form.MainTable->valueAt(row, form.MainTable->fieldByName(s("CODIGO_EMPRESA")).index()).toInt();
        return codes;
    }

    // Members are destroyed in reverse order, so the session outlives both doubles. Forms that a
    // test declares locally are gone before any of the three.
    TestSession session;
    ScriptedMessages messages;
    ScriptedModalRunner windows;
};

// Builds the editor directly on the list's data source without showing it, and compares its page
// controls with a table of expected pages. Adding, renaming or moving a page means changing that
// table too.
TEST_F(EditorShellTest, ThePagesFollowTheDeclaredStructure)
{
    // The list is declared first so that it is destroyed last: the form uses its data source until
    // the end.
    TF_ParametrosVenda list;
    TF_ParametrosVendaDetalhe form(list.dsMainTable, &list);
    EXPECT_EQ(form.caption(), s("Detalhes Parâmetros Módulo de Vendas"));

    // One expected page control: its object name, the page that directly holds it, and the
    // captions of its own pages in order.
    struct Case {
        const char* control;
        const char* hostPage;  // caption of the page holding the control; empty: the form
        QStringList pages;
    };
    // Captions are compared exactly, including the spaces around " Fundeinfra ". Both PageControl1
    // and PageControl4 have a page captioned "Frete", so the host caption alone does not tell
    // which of the two holds a control.
    const std::vector<Case> cases{
        {"PageControl1", "",
         {s("Parâmetros Gerais"), s("Estoque"), s("Pedido"), s("Faturamento"), s("Frete"), s("Expedição"),
          s("Recepção de Produtos"), s("ICMS"), s("Crédito e Cobrança"), s("Certificado Inspeção Sanitária"),
          s("Devolução Nota de Saída"), s("Integração")}},
        {"PGC_Bottom", "Parâmetros Gerais", {s("Transferência"), s("Pré-Cadastro de Cliente"), s("Permissões")}},
        {"pgPedidos", "Pedido",
         {s("Pedido WEB"), s("Tabela de Preço"), s("Custo Produto"), s("Sintegra"), s("Cancelamento Pedido"),
          s("Data Entrega"), s("Campanha Venda"), s("Horário Digitação"), s("Fechamento Pedido"), s("Forma Expedição")}},
        {"pgTabelaPreco", "Tabela de Preço", {s("Geral"), s("Atualização Tabela Filha")}},
        {"pgDataEntregaExcecoes", "Data Entrega", {s("Validar Data Entrega no Pedido"), s("Exceções")}},
        {"PageControl4", "Faturamento",
         {s("Espécie / Série Notas Fiscais"), s("Cancelamento Nota"), s("Arquivo Expedição"), s("Nota Fiscal Eletrônica"),
          s(" Fundeinfra "), s("Importação Nota Saída (Genérica)"), s("Dados Adicionais Danfe"), s("Volume por Produto"),
          s("Observações Nota"), s("Frete")}},
        {"PageControl5", "Nota Fiscal Eletrônica",
         {s("Geral"), s("Autorização Pedido Contingência"), s("Autorização Download XML")}},
        {"PageControl9", "Frete", {s("Geral"), s("Modalidade")}},
        {"PageControl2", "Frete", {s("Entradas - CTRC"), s("Saídas - CTRC"), s("Observação"), s("CT-e")}},
        {"PageControl6", "Entradas - CTRC", {s("Títulos a Pagar"), s("Notas de Entrada")}},
        {"PageControl3", "Saídas - CTRC", {s("Título a Receber"), s("Notas de Saída")}},
        {"PageControl10", "Frete",
         {s("Natureza Operação - CTRC"), s("Natureza Operação - Nota de Entrada"), s("Fechamento Frete de Venda")}},
        {"PageControl7", "Recepção de Produtos", {s("Geral"), s("Devolução Entrada Física"), s("Permissões")}},
        {"pgCreditoCobranca", "Crédito e Cobrança",
         {s("Bloqueio / Desbloqueio Cliente"), s("Maior Acúmulo (CISP) / Maior Exposição Cliente"), s("Análise Crédito"),
          s("Acompanhamento de Cobrança"), s("Lembrete Vencimento")}},
        {"PageControl8", "Integração",
         {s("Sistema de Roteirização"), s("Sistema Monitoramento"), s("Safe Trace - Garantia Procedência"), s("JCOM"),
          s("Integração Pré Cadastro Cliente"), s("Multi CTe")}},
        {"pgcLayoutIntegracao", "Sistema Monitoramento", {s("Ravex 1.0"), s("PathFind"), s("Trafegus"), s("Ravex 2.0")}},
    };
    // Counts the table entries that were found, for the comparison with the total below. A page
    // control added to the form without an entry in the table makes the two numbers differ.
    int controls = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        auto* control = form.findChild<widgets::PageControl*>(s(c.control));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(captions(control), c.pages);
        // The page that holds it (a page may frame its page control in a group).
        widgets::TabSheet* host = nullptr;
        // Climbs from the parent and stops at the nearest sheet. For pgcLayoutIntegracao that is
        // "Sistema Monitoramento", not the outer "Integração". PageControl1 has no sheet above it,
        // so the climb ends with a null host.
        for (QWidget* w = control->parentWidget(); w && !host; w = w->parentWidget())
            host = qobject_cast<widgets::TabSheet*>(w);
        EXPECT_EQ(host ? host->caption() : QString(), s(c.hostPage));
        ++controls;
    }
    // No page control beyond those, and the pages the other parts of the screen name are found by name.
    EXPECT_EQ(form.findChildren<widgets::PageControl*>().size(), controls);
    // These sheets are searched by object name, which the captions above do not cover: a sheet
    // could keep its caption and still lose the name that other code uses.
    for (const char* name : {"TabSheet7", "TabSheet10", "TabSheet24", "tabRoteirizacao", "TabSheet4",
                             "TabSheetIntegracaoPreCadastro", "tabMultiCTe"})
        EXPECT_NE(form.findChild<widgets::TabSheet*>(s(name)), nullptr) << name;
    EXPECT_EQ(form.page(s("tabMultiCTe"))->caption(), s("Multi CTe"));
}

// Follows "Altera" from the click to the return to the list: the editor works on the list's own
// dataset, already in edit state, and on closing it is destroyed and the list reads its rows
// again.
TEST_F(EditorShellTest, AlteringACompanyOpensTheEditorOnTheListsRowAndReloadsTheList)
{
    TF_ParametrosVenda list;
    list.show();
    session.addParametros(3);  // stored after the list was read
    ASSERT_TRUE(list.MainTable->locate(s("CODIGO_EMPRESA"), {Value(2)}));
    // A QPointer turns null when its object is destroyed, which lets the test see after the click
    // that the editor was released and not merely hidden.
    QPointer<TF_ParametrosVendaDetalhe> aberto;
    windows.plan([&](QDialog& window) {
        aberto = editor();
        ASSERT_NE(aberto.data(), nullptr);
        EXPECT_EQ(&window, aberto.data());
        // The editor and the list share one dataset, so a field set through the list is seen by
        // the editor, and the state of the row can be checked from either side.
        EXPECT_EQ(aberto->MainTable, list.MainTable);
        EXPECT_EQ(list.MainTable->state(), data::DataSetState::Edit);
        // The company identifies the row, so the selector is locked while an existing row is
        // altered. It is enabled when the row is new.
        EXPECT_FALSE(aberto->DBLookupComboBox1->isEnabled());
        EXPECT_EQ(aberto->DBLookupComboBox1->keyValue(), Value(2));
        // Just the end of the text is compared, so whatever precedes the "2" of the code does not
        // matter here.
        EXPECT_TRUE(aberto->DBLookupComboBox1->currentText().endsWith(s("02) Empresa 2")))
            << aberto->DBLookupComboBox1->currentText().toStdString();
        EXPECT_EQ(aberto->PageControl1->activePage()->caption(), s("Parâmetros Gerais"));
        EXPECT_EQ(aberto->pageControl(s("pgCreditoCobranca"))->activePage()->caption(), s("Bloqueio / Desbloqueio Cliente"));
        EXPECT_EQ(aberto->pageControl(s("PageControl2"))->activePage()->caption(), s("Entradas - CTRC"));
        EXPECT_EQ(aberto->pageControl(s("PageControl4"))->activePage()->caption(), s("Espécie / Série Notas Fiscais"));
        EXPECT_EQ(aberto->pageControl(s("pgPedidos"))->activePage()->caption(), s("Pedido WEB"));
        EXPECT_TRUE(aberto->validaObjetoCustoDaContaContabil());

        // The freight page of the invoicing tab always opens on its general page.
        widgets::PageControl* fretes = aberto->pageControl(s("PageControl9"));
        // Page 1, "Modalidade", is made active beforehand. Without this step the control could
        // still be on "Geral" from the start, and the check after the page change would prove
        // nothing.
        fretes->setActivePage(fretes->page(1));
        aberto->pageControl(s("PageControl4"))->setActivePage(aberto->page(s("tsFreteFaturamento")));
        EXPECT_EQ(fretes->activePage()->caption(), s("Geral"));
        // The row was not changed, so "Sair" closes without a question. That is why no message is
        // planned in this test.
        aberto->B_Sair->Click();
    });
    list.btnAltera->Click();
    EXPECT_EQ(windows.runs(), 1);
    EXPECT_FALSE(windows.lastLeftOpen());
    EXPECT_TRUE(aberto.isNull());  // released
    EXPECT_EQ(list.MainTable->state(), data::DataSetState::Browse);
    // Company 3 was stored after the list had been read, so its presence shows that closing the
    // editor made the list read the table again.
    EXPECT_EQ(listed(list), (QList<std::int64_t>{1, 2, 3}));
}

// A tab that only looks its controls up.
class PaginaQueProcura : public parametros::editor::EditorPage {
public:
    using EditorPage::EditorPage;
    // Adds no controls, so the test alone decides what lives under the name it searches for.
    void constroi() override {}
    // Forwards to the lookup of the base class with the type chosen by the caller, so the test can
    // call it from outside the page.
    template <class T>
    T* procura(const QString& nome) const { return control<T>(nome); }
};

// Repeats the same lookups while controls are created, destroyed and renamed. An answer remembered
// from an earlier call and returned without checking it again would fail here, or point to a
// destroyed object.
TEST_F(EditorShellTest, AControlLookedUpAgainIsTheOneLivingUnderThatNameAndType)
{
    windows.plan([&](QDialog&) {
        TF_ParametrosVendaDetalhe* aberto = editor();
        ASSERT_NE(aberto, nullptr);
        PaginaQueProcura pagina(*aberto, s("tsEstoque"));
        QWidget* onde = aberto->page(s("tsEstoque"));

        // The edit and the label deliberately share one object name, so the requested type has to
        // decide which of them is returned.
        auto* primeiro = new QLineEdit(onde);
        primeiro->setObjectName(s("edtProcurado"));
        auto* rotulo = new QLabel(onde);
        rotulo->setObjectName(s("edtProcurado"));
        EXPECT_EQ(pagina.procura<QLineEdit>(s("edtProcurado")), primeiro);
        EXPECT_EQ(pagina.procura<QLabel>(s("edtProcurado")), rotulo);
        // Asked again after the label was found under the same name: a lookup for one type must
        // not replace the answer for another.
        EXPECT_EQ(pagina.procura<QLineEdit>(s("edtProcurado")), primeiro);

        // Destroyed and made again under the same name.
        delete primeiro;
        // The replacement has the same name, type and parent as the deleted edit, so the lookup
        // has to return this new object and not the old pointer.
        auto* segundo = new QLineEdit(onde);
        segundo->setObjectName(s("edtProcurado"));
        EXPECT_EQ(pagina.procura<QLineEdit>(s("edtProcurado")), segundo);

        // Renamed: no longer found under the old name, found under the new one.
        segundo->setObjectName(s("edtRenomeado"));
        // The object is still alive, but its name has changed. Checking that a remembered control
        // still exists is therefore not enough; its name must be checked too.
        EXPECT_EQ(pagina.procura<QLineEdit>(s("edtProcurado")), nullptr);
        EXPECT_EQ(pagina.procura<QLineEdit>(s("edtRenomeado")), segundo);
        EXPECT_EQ(pagina.procura<QLabel>(s("edtProcurado")), rotulo);
        // Deleting a child takes it out of its parent's list, so the page does not delete these
        // two again when the editor is destroyed.
        delete segundo;
        delete rotulo;
        aberto->B_Sair->Click();
    });
    TF_ParametrosVenda list;
    list.show();
    ASSERT_TRUE(list.MainTable->locate(s("CODIGO_EMPRESA"), {Value(1)}));
    list.btnAltera->Click();
    EXPECT_EQ(windows.pending(), 0);
}

// Checks the opening width against the tab bar and the screen, then enlarges the window and
// expects the page control to take up the extra space.
TEST_F(EditorShellTest, TheWindowOpensWideEnoughForItsTabsWithinTheScreenAndItsPagesGrowWithIt)
{
    TF_ParametrosVenda list;
    list.show();
    windows.plan([&](QDialog& window) {
        TF_ParametrosVendaDetalhe* e = editor();
        ASSERT_NE(e, nullptr);
        const int tela = window.screen()->availableGeometry().width();
        // The window must be as wide as the tab bar asks, or as the screen if that is narrower.
        // With tabs asking for 1500 on a screen of 1280, at least 1280 is required.
        EXPECT_GE(window.width(), std::min(e->PageControl1->tabBar()->sizeHint().width(), tela));
        // The screen is the upper limit unless the contents cannot shrink that far. On a screen
        // 800 wide with contents needing 1000, a width of up to 1000 is accepted.
        EXPECT_LE(window.width(), std::max(tela, window.minimumSizeHint().width()));  // what its pages need at least
        // Equal minimum and maximum sizes are how a Qt window is fixed, so a difference between
        // them means that it can be resized.
        EXPECT_NE(window.minimumSize(), window.maximumSize()) << "the user can resize it";
        // A copy of the size before the resize, needed for the comparison afterwards.
        const QSize pagina = e->PageControl1->size();
        window.resize(window.width() + 40, window.height() + 60);
        // Lets pending resize and layout events be handled before the new sizes are read.
        QApplication::processEvents();
        EXPECT_GT(e->PageControl1->height(), pagina.height());
        EXPECT_GT(e->PageControl1->width(), pagina.width());
        e->B_Sair->Click();
    });
    list.btnAltera->Click();
    EXPECT_EQ(windows.runs(), 1);
}

// Follows "Novo" from the list: the row starts on the company of the session with its default
// values, the selector can change the company, and answering no on closing discards the row and
// returns to the previous one.
TEST_F(EditorShellTest, ANewCompanyStartsOnTheSessionsCompanyWithTheFundeinfraValues)
{
    // Company 3 has no parameters row, so the new row does not start on a company that is already
    // in the list.
    session.library().SetEmpresa(3);
    TF_ParametrosVenda list;
    list.show();
    windows.plan([&](QDialog&) {
        TF_ParametrosVendaDetalhe* aberto = editor();
        ASSERT_NE(aberto, nullptr);
        EXPECT_EQ(list.MainTable->state(), data::DataSetState::Insert);
        EXPECT_TRUE(aberto->DBLookupComboBox1->isEnabled());
        EXPECT_EQ(aberto->FirstTabField, aberto->DBLookupComboBox1);
        EXPECT_EQ(list.MainTable->fieldByName(s("CODIGO_EMPRESA")).value(), Value(3));
        // The editor's company query has to stand on the same company as the row, not just the
        // field of the row.
        EXPECT_EQ(aberto->Q_Empresa.fieldByName(s("CODIGO_EMPRESA")).value(), Value(3));
        // The space after the slash belongs to the default value and is compared too.
        EXPECT_EQ(list.MainTable->fieldByName(s("PREFIXO_DOCUMENTO_FUNDEINFRA")).asString(), s("FUNDEINFRA / "));
        EXPECT_EQ(list.MainTable->fieldByName(s("DIAS_VENCIMENTO_FUNDEINFRA")).asInteger(), 20);
        EXPECT_EQ(list.MainTable->fieldByName(s("VENCIMENTO_PROX_MES_FUNDEINFRA")).asInteger(), 1);
        EXPECT_EQ(list.MainTable->fieldByName(s("RECOLHIMENTO_FUNDEINFRA")).asString(), s("A"));

        // Choosing another company in the selector gives the row that company.
        aberto->DBLookupComboBox1->chooseKey(Value(1));
        // The close-up handler is called directly, with the selector as its sender, and the row is
        // then expected to hold company 1 instead of 3.
        aberto->DBLookupComboBox1CloseUp(aberto->DBLookupComboBox1);
        EXPECT_EQ(list.MainTable->fieldByName(s("CODIGO_EMPRESA")).value(), Value(1));

        // The answer has to be planned before the click that asks the question. "No" discards the
        // new row, and the checks after the click rely on that.
        messages.expect(widgets::MsgType::Confirmation, s("Dados alterados. Deseja gravar o registro?"), widgets::mrNo);
        aberto->B_Sair->Click();
    });
    // The list is placed on company 2 before "Novo", so the last check can tell whether cancelling
    // the insert brings the user back there.
    ASSERT_TRUE(list.MainTable->locate(s("CODIGO_EMPRESA"), {Value(2)}));
    list.btnNovo->Click();
    EXPECT_EQ(windows.runs(), 1);
    EXPECT_EQ(list.MainTable->state(), data::DataSetState::Browse);
    EXPECT_EQ(listed(list), (QList<std::int64_t>{1, 2}));  // nothing stored
    EXPECT_EQ(list.MainTable->fieldByName(s("CODIGO_EMPRESA")).value(), Value(2));  // where the user was
}

// Saving refuses a row whose shipping settings are incomplete, on the shipping page; closing
// refuses the missing label layout too, even without saving. Once corrected the row is stored.
TEST_F(EditorShellTest, SavingAndClosingRefuseIncompleteShippingSettings)
{
    // The carriage return before "foi" is part of the expected message, so it must change together
    // with the text that the editor shows.
    const QString semLayout = s("O parâmetro \"Forma Impressão\" do Grupo \"Imprimir Etiqueta de Identificação do Cliente a "
                                "cada caixa Expedida\" \rfoi marcado como Imprime Por Produto ou Por Usuário, mas não foi "
                                "informado o layout da etiqueta. Por favor verifique!");
    const QString semCamara = s("Ao marcar o parâmetro \"Utiliza Área de Separação\" é obrigatório informar o campo \"Câmara\".");
    // One incomplete setting: the column, the value that is refused, the value that is accepted,
    // and whether "Sair" refuses it as well as "Grava".
    struct Case {
        const char* column;
        Value incompleto;
        Value corrigido;
        QString message;
        bool closingRefused;
    };
    // The corrected values remove the requirement instead of filling in what is missing: "N" needs
    // no layout, and 0 switches off the separation area that would need a "Câmara".
    const std::vector<Case> cases{
        {"IMPRIME_ETQ_CLIENTE_EXPEDICAO", Value(s("P")), Value(s("N")), semLayout, true},
        {"UTILIZA_AREA_SEPARACAO", Value(1), Value(0), semCamara, false},
    };
    // Raised before use, so the cases get companies 11 and 12, clear of the fixture's 1 to 3. The
    // difference from 10 is also the number of windows run so far, which is checked after the
    // click.
    int company = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        ++company;
        session.addCompany(company, s("Empresa %1").arg(company));
        const parametros_test::Columns incompleta{{s(c.column), c.incompleto}};
        // The layout case sets the print form itself and must not get it a second time from the
        // helper. The other case needs the helper's "N", or the row could be refused for its label
        // instead of its "Câmara".
        session.addParametros(company, c.closingRefused ? incompleta : comEtiquetaCompleta(incompleta));
        TF_ParametrosVenda list;
        list.show();
        ASSERT_TRUE(list.MainTable->locate(s("CODIGO_EMPRESA"), {Value(company)}));
        windows.plan([&](QDialog& window) {
            TF_ParametrosVendaDetalhe* aberto = editor();
            ASSERT_NE(aberto, nullptr);
            messages.expect(widgets::MsgType::Warning, c.message, widgets::mrOk);
            aberto->B_Grava->Click();
            // The first warning must be used up by "Grava" before the same text is planned again
            // for "Sair"; otherwise one warning could be mistaken for the other.
            EXPECT_EQ(messages.pending(), 0);
            EXPECT_TRUE(window.isVisible());
            EXPECT_EQ(list.MainTable->state(), data::DataSetState::Edit);
            // The editor opens on "Parâmetros Gerais", so being on this page shows that the
            // refusal moved the user to the setting at fault.
            EXPECT_EQ(aberto->PageControl1->activePage()->caption(), s("Expedição"));
            if (c.closingRefused) {
                // Goes back to the first page, so that finding "Expedição" again is the work of
                // "Sair" and not left over from "Grava".
                aberto->PageControl1->setActivePage(aberto->PageControl1->page(0));
                messages.expect(widgets::MsgType::Warning, c.message, widgets::mrOk);
                aberto->B_Sair->Click();
                EXPECT_TRUE(window.isVisible());
                EXPECT_EQ(aberto->PageControl1->activePage()->caption(), s("Expedição"));
            }
            list.MainTable->fieldByName(s(c.column)).setValue(c.corrigido);
            // No message is planned this time: the corrected row has to pass the checks, be stored
            // and close the window.
            aberto->B_Grava->Click();
            EXPECT_FALSE(window.isVisible());
        });
        list.btnAltera->Click();
        EXPECT_EQ(windows.runs(), company - 10);
        // Reads the stored value from the database, since the dataset would show the correction
        // even if it had not been saved. The column name is put into the text, while the company
        // is bound as a parameter.
        EXPECT_EQ(session.value(s("SELECT %1 FROM ZEBLO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E").arg(s(c.column)),
                                {{s("E"), company}}),
                  c.corrigido);
    }
}

// Opens the editor three times on company 1 with more rows stored each time. The values must come
// from the show itself, so something stored between two openings has to appear at the next one.
TEST_F(EditorShellTest, EachShowReadsTheChartOfAccountsSwitchAndThisTerminalsScaleParameters)
{
    // The previous value is kept so it can be put back at the end. A null result means the
    // variable was not set, which differs from being set to an empty text.
    const QByteArray antes = qgetenv("ClientName");
    qputenv("ClientName", "ESTACAO01");
    struct Case {
        const char* what;
        std::function<void()> arrange;
        int planoContasUnificado;
        int permiteEnderecarCamara;
    };
    int id = 0;
    // The permission is 1 in each scale row, so a result of 0 means that no row matched both the
    // company and the terminal. The counter gives each row its own identifier.
    const auto balanca = [&](int empresa, const char* estacao) {
        session.insert(s("ZEBLO_PCP.PARAMETRO_BALANCA"), {{s("ID_PARAMETRO_BALANCA"), ++id},
                                                          {s("CODIGO_EMPRESA"), empresa},
                                                          {s("ESTACAO"), s(estacao)},
                                                          {s("PERMITE_ENDERECAR_CAMARA"), 1}});
    };
    // The cases build on each other, because rows stored by one remain for the next. The second
    // stores the switch and two scales that each match just one of company and terminal, giving 1
    // and 0. The third adds the scale matching both and still sees the switch, giving 1 and 1.
    // Changing the order would change the expected values.
    const std::vector<Case> cases{
        {"no configuration row, no scale", [] {}, 0, 0},
        {"unified chart; scales of another terminal and of another company",
         [&] {
             session.insert(s("ZEBLO.CONFIG_ZEBLO"), {{s("ID_CONFIG_ZEBLO"), 1}, {s("PLANO_CONTAS_UNIFICADO"), 1}});
             balanca(1, "ESTACAO02");
             balanca(2, "ESTACAO01");
         },
         1, 0},
        {"this terminal's scale of the company", [&] { balanca(1, "ESTACAO01"); }, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Rows have to be stored before the editor is shown, since the show is what reads them.
        c.arrange();
        TF_ParametrosVenda list;
        list.show();
        ASSERT_TRUE(list.MainTable->locate(s("CODIGO_EMPRESA"), {Value(1)}));
        windows.plan([&](QDialog&) {
            EXPECT_EQ(editor()->planoContasUnificado(), c.planoContasUnificado);
            EXPECT_EQ(editor()->permiteEnderecarCamara(), c.permiteEnderecarCamara);
            // The commitment labels of the pages follow the switch on every show, also on a page
            // built after it.
            editor()->FormShow(editor());
            // Looked up after the second show, so the text compared is the one that show left on
            // the label.
            auto* rotulo = editor()->controleChamado<QLabel>(s("Label66"));
            ASSERT_NE(rotulo, nullptr);
            EXPECT_EQ(rotulo->text(), c.planoContasUnificado ? s("Conta Contábil Fora do Estado") : s("Empenho Fora do Estado"));
            auto* guia = editor()->controleChamado<QLabel>(s("Label18"));
            ASSERT_NE(guia, nullptr);
            EXPECT_EQ(guia->text(), c.planoContasUnificado ? s("Conta Contábil") : s("Empenho"));
            editor()->B_Sair->Click();
        });
        list.btnAltera->Click();
    }
    EXPECT_EQ(windows.runs(), int(cases.size()));
    // A variable that was not set must be removed again: putting back a null value would leave it
    // defined but empty for the tests that follow.
    if (antes.isNull())
        qunsetenv("ClientName");
    else
        qputenv("ClientName", antes);
}

// "Novo" inside the editor stores the row and starts a new company, shown again as new.
TEST_F(EditorShellTest, NewInsideTheEditorStoresTheRowAndStartsANewCompany)
{
    // "Novo" takes its company from the session, and company 3 has no row yet.
    session.library().SetEmpresa(3);
    TF_ParametrosVenda list;
    list.show();
    ASSERT_TRUE(list.MainTable->locate(s("CODIGO_EMPRESA"), {Value(2)}));
    windows.plan([&](QDialog& window) {
        TF_ParametrosVendaDetalhe* aberto = editor();
        // Changes the row of company 2, so that the value 7 in the database proves later that
        // "Novo" stored it before starting the next row.
        list.MainTable->fieldByName(s("PERCENTUAL_LIMITE_TROCA")).setValue(Value(7));
        // No question is planned here: "Novo" stores the changed row without asking and keeps the
        // same window open.
        aberto->B_Novo->Click();
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(list.MainTable->state(), data::DataSetState::Insert);
        EXPECT_TRUE(aberto->DBLookupComboBox1->isEnabled());
        EXPECT_EQ(list.MainTable->fieldByName(s("CODIGO_EMPRESA")).value(), Value(3));
        EXPECT_EQ(list.MainTable->fieldByName(s("RECOLHIMENTO_FUNDEINFRA")).asString(), s("A"));
        // The question comes even though the test typed nothing into the new row; the values it
        // starts with are enough. "No" discards that row but leaves the one already stored by
        // "Novo".
        messages.expect(widgets::MsgType::Confirmation, s("Dados alterados. Deseja gravar o registro?"), widgets::mrNo);
        aberto->B_Sair->Click();
    });
    list.btnAltera->Click();
    EXPECT_EQ(windows.runs(), 1);
    // Read from the database, because the dataset has moved on to other rows since the value was
    // set.
    EXPECT_EQ(session.value(s("SELECT PERCENTUAL_LIMITE_TROCA FROM ZEBLO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 2")).toInt(), 7);
    // Company 3 is missing from the list because its row was never stored.
    EXPECT_EQ(listed(list), (QList<std::int64_t>{1, 2}));
}

// The list's observation of the company, edited beside the row, is stored after the row on
// "Grava" and on "Sim" to the closing question; every way of closing closes it.
TEST_F(EditorShellTest, TheObservationIsStoredWithTheRow)
{
    // Queries the database on each call, independently of the list's observation query, which is
    // already closed when this is used.
    const auto observacao = [&](int empresa) {
        return session.value(s("SELECT OBSERVACAO FROM ZEBLO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E"), {{s("E"), empresa}});
    };
    struct Case {
        int empresa;
        bool gravando;  // "Grava"; otherwise "Sair", answering yes to the question
    };
    // The company number doubles as the expected count of windows: company 1 is the first run and
    // company 2 the second. Another case or another order would need a counter of its own.
    for (const Case c : {Case{1, true}, Case{2, false}}) {
        SCOPED_TRACE(c.gravando ? "Grava" : "Sair");
        TF_ParametrosVenda list;
        list.show();
        ASSERT_TRUE(list.MainTable->locate(s("CODIGO_EMPRESA"), {Value(c.empresa)}));
        windows.plan([&](QDialog& window) {
            data::Query& q = list.Q_ObservacaoBloqueioDevolucao;
            ASSERT_TRUE(q.active());
            EXPECT_EQ(q.fieldByName(s("CODIGO_EMPRESA")).value(), Value(c.empresa));
            // The observation is a dataset separate from the row, so it has to be put into edit
            // state by itself before its field is set.
            q.edit();
            q.fieldByName(s("OBSERVACAO")).setValue(Value(s("Observação %1").arg(c.empresa)));
            // Here just the observation changes and the row stays as it was, so "Grava" must store
            // the observation even when the row has nothing new.
            if (c.gravando) {
                editor()->B_Grava->Click();
            } else {
                // The row is changed too, which makes "Sair" ask its question. The check after the
                // loop's window then shows that "Sim" stored both.
                list.MainTable->fieldByName(s("PERCENTUAL_LIMITE_TROCA")).setValue(Value(3));
                messages.expect(widgets::MsgType::Confirmation, s("Dados alterados. Deseja gravar o registro?"), widgets::mrYes);
                editor()->B_Sair->Click();
            }
            EXPECT_FALSE(window.isVisible());
            EXPECT_FALSE(q.active());
        });
        list.btnAltera->Click();
        EXPECT_EQ(windows.runs(), c.empresa);
        // "Sim" to the closing question stores the observation with the row, as "Grava" does.
        EXPECT_EQ(observacao(c.empresa), Value(s("Observação %1").arg(c.empresa)));
        if (!c.gravando) {
            EXPECT_EQ(session.value(s("SELECT PERCENTUAL_LIMITE_TROCA FROM ZEBLO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 2")).toInt(), 3);
        }
    }
}

} // namespace

namespace {

// "Grava" on the editor of company 1 with the given columns set: the messages shown (only the
// first failing check speaks) and whether the window closed.
struct GravaCase {
    // Shown in the trace, so a failure inside the loop names its case.
    const char* name;
    // Added to a row of company 1 whose label print form is already valid, so the shipping checks
    // do not speak first.
    parametros_test::Columns columns;
    const char* message;  // null: the save goes through
};

} // namespace

// Saves company 1 once per case and expects either one warning with the window still open, or no
// warning and a closed window. The row is made anew for each case, so no setting carries over.
TEST_F(EditorShellTest, GravaChecksTheMultiCTeAndFundeinfraSettingsInOrder)
{
    session.library().SetEmpresa(1);
    // Account 500 takes a cost centre, 600 does not, 700 is an account of another company.
    session.addCompany(9, s("Outra"));
    // The rows refer to an account by its CONTA, here 500, and not by the key 1 of this record.
    session.insert(s("ZEBLO_FIS.CONTA_CONTABIL"), {{s("CODIGO_CONTA_CONTABIL"), Value(1)}, {s("CODIGO_EMPRESA"), Value(1)},
                                                   {s("CONTA"), Value(500)}, {s("DESCRICAO"), Value(s("Fretes"))},
                                                   {s("POSSUI_CENTRO_CUSTO"), Value(1)}});
    session.insert(s("ZEBLO_FIS.CONTA_CONTABIL"), {{s("CODIGO_CONTA_CONTABIL"), Value(2)}, {s("CODIGO_EMPRESA"), Value(1)},
                                                   {s("CONTA"), Value(600)}, {s("DESCRICAO"), Value(s("Taxas"))}});
    // This account takes a cost centre as 500 does, so the company it belongs to is what sets it
    // apart.
    session.insert(s("ZEBLO_FIS.CONTA_CONTABIL"), {{s("CODIGO_CONTA_CONTABIL"), Value(3)}, {s("CODIGO_EMPRESA"), Value(9)},
                                                   {s("CONTA"), Value(700)}, {s("DESCRICAO"), Value(s("Alheia"))},
                                                   {s("POSSUI_CENTRO_CUSTO"), Value(1)}});
    const char* categorias = "Ao marcar o parâmetro \"Ativar Integração Multi CTe\" é obrigatório informar os campos "
                             "\"Categoria CTe\" e \"Categoria CTe Complementar\".";
    const char* contaFundeinfra = "Ao marcar o parâmetro \"Gerar Título Pagar Recolhimento Fundeinfra\" é obrigatório "
                                  "informar o campo \"Conta Contábil\".";
    const char* objetoFundeinfra = "É obrigatório informar um \"Objeto Custo\" para a \"Conta Contábil\" informada na aba "
                                   "\"Faturamento -> Fundeinfra\".";
    const char* contaMultiCTe = "Ao marcar o parâmetro \"Ativar Integração Multi CTe\" é obrigatório informar o campo "
                                "\"Conta Contábil\".";
    const char* objetoMultiCTe = "É obrigatório informar um \"Objeto Custo\" para a \"Conta Contábil\" informada na aba "
                                 "\"Integração -> Multi CTe\".";
    // Starts from a row with Multi CTe switched on and both categories filled, which passes the
    // category check, and adds what a case wants to change.
    const auto multiCTe = [](parametros_test::Columns extra) {
        parametros_test::Columns c{{s("ATIVAR_INTEGRACAO_MULTI_CTE"), Value(1)},
                                   {s("MULTICTE_CATEGORIA"), Value(5)},
                                   {s("MULTICTE_COMP_CATEGORIA"), Value(6)}};
        // The extra columns go last, and two cases repeat a category that is already set. They
        // expect a refusal, so the later entry has to win: a complementary category of 6 followed
        // by 0 must count as 0.
        c.insert(c.end(), extra.begin(), extra.end());
        return c;
    };
    const auto fundeinfra = [](parametros_test::Columns extra) {
        // Everything the list's own Fundeinfra check asks for, but the account.
        parametros_test::Columns c{{s("GERAR_CONTRIBUICAO_FUNDEINFRA"), Value(1)},
                                   {s("EMPRESA_LOCAL_FUNDEINFRA"), Value(1)},
                                   {s("ESPECIE_FUNDEINFRA"), Value(1)},
                                   {s("FORNECEDOR_FUNDEINFRA"), Value(1)}};
        c.insert(c.end(), extra.begin(), extra.end());
        return c;
    };
    // Zero counts as no account. Account 500 without a cost object is refused, and with object 3
    // it passes. Account 600 needs no object. Account 700 belongs to company 9, is not matched for
    // company 1, and so asks for none. The second case breaks a Multi CTe and a Fundeinfra rule at
    // once and expects just the category warning, which fixes their order.
    const std::vector<GravaCase> cases{
        {"categoria complementar vazia", multiCTe({{s("MULTICTE_COMP_CATEGORIA"), Value(0)}}), categorias},
        {"multi cte antes do fundeinfra",
         multiCTe({{s("MULTICTE_CATEGORIA"), Value()}, {s("GERAR_CONTRIBUICAO_FUNDEINFRA"), Value(1)}}), categorias},
        {"fundeinfra sem conta", fundeinfra({}), contaFundeinfra},
        {"fundeinfra conta zero", fundeinfra({{s("CONTA_CONTABIL_FUNDEINFRA"), Value(0)}}), contaFundeinfra},
        {"fundeinfra conta com centro de custo sem objeto", fundeinfra({{s("CONTA_CONTABIL_FUNDEINFRA"), Value(500)}}),
         objetoFundeinfra},
        {"fundeinfra conta com objeto", fundeinfra({{s("CONTA_CONTABIL_FUNDEINFRA"), Value(500)}, {s("OBJETO_CUSTO_FUNDEINFRA"), Value(3)}}),
         nullptr},
        {"fundeinfra conta sem centro de custo", fundeinfra({{s("CONTA_CONTABIL_FUNDEINFRA"), Value(600)}}), nullptr},
        {"fundeinfra conta de outra empresa", fundeinfra({{s("CONTA_CONTABIL_FUNDEINFRA"), Value(700)}}), nullptr},
        {"multi cte sem conta", multiCTe({}), contaMultiCTe},
        {"multi cte conta sem objeto", multiCTe({{s("MULTICTE_CONTA_CONTABIL"), Value(500)}}), objetoMultiCTe},
        {"desligados", {{s("ATIVAR_INTEGRACAO_MULTI_CTE"), Value(0)}, {s("GERAR_CONTRIBUICAO_FUNDEINFRA"), Value(0)}}, nullptr},
    };
    for (const GravaCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the row of the fixture or of the previous case, so that company 1 has a single
        // row with exactly the columns of this case.
        session.db().exec(QStringLiteral("DELETE FROM ZEBLO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1"));
        session.addParametros(1, comEtiquetaCompleta(c.columns));
        TF_ParametrosVenda list;
        list.show();
        ASSERT_TRUE(list.MainTable->locate(s("CODIGO_EMPRESA"), {Value(1)}));
        if (c.message)
            messages.expect(widgets::MsgType::Warning, s(c.message), widgets::mrOk);
        // Declared outside the script because the result is compared after the click on the list
        // has returned.
        bool fechou = false;
        windows.plan([&](QDialog&) {
            // A successful save closes the editor, so the pointer has to be able to tell a
            // destroyed window from one that is merely hidden.
            QPointer<TF_ParametrosVendaDetalhe> aberto = editor();
            aberto->B_Grava->Click();
            fechou = aberto.isNull() || !aberto->isVisible();
            if (!fechou) {
                EXPECT_EQ(list.MainTable->state(), data::DataSetState::Edit);
                // After a refusal the window must still be closed. Cancelling first leaves the row
                // unchanged, so "Sair" neither asks its question nor meets the values just
                // refused.
                aberto->MainTable->cancel();
                aberto->B_Sair->Click();
            }
        });
        list.btnAltera->Click();
        EXPECT_EQ(fechou, c.message == nullptr);
        // An expected warning that was never shown would still be pending here, and would
        // otherwise be taken for one belonging to the next case.
        EXPECT_EQ(messages.pending(), 0);
    }
}

// Exercises the helpers that go from a column or grid row to its control: reading its text,
// opening the pages around it, giving it focus and asking whether it has focus. It ends with the
// small lookups of company, agent permission and client count.
TEST_F(EditorShellTest, TheSaveChecksReachTheControlOfAColumnOnItsPage)
{
    TF_ParametrosVenda list;
    list.show();
    ASSERT_TRUE(list.MainTable->locate(s("CODIGO_EMPRESA"), {Value(1)}));
    // The permission is stored for parameter 2 and not for 1, which gives the two lookups near the
    // end one positive and one negative answer.
    session.insert(s("ZEBLO_VEN.PARAMETROS_PERMISSAO_AGENTE"),
                   {{s("ID_PERMISSAO_AGENTE"), Value(1)}, {s("ID_PARAMETRO"), Value(2)}, {s("TIPO_AGENTE"), Value(s("R"))}});
    windows.plan([&](QDialog&) {
        TF_ParametrosVendaDetalhe* aberto = editor();
        // A control of a nested page (Integração / Multi CTe), bound to a column of the row.
        auto* edit = aberto->controleChamado<widgets::DBEdit>(s("dbeCategoriaCTeComplementar"));
        ASSERT_NE(edit, nullptr);
        // Switching the integration on enables the fields of the page. A disabled field cannot
        // take the focus, so the later focus checks depend on this click.
        aberto->controleChamado<QAbstractButton>(s("ckbAtivarIntegracaoMultiCTe"))->click();  // the page takes input
        ASSERT_TRUE(edit->isEnabled());
        // Stores the category before the row refers to it by its number, 42.
        session.insert(s("ZEBLO_MAT.CATEGORIA_NOTA_ENTRADA"),
                       {{s("SEQUENCIAL_CATEGORIA_ENTRADA"), Value(42)}, {s("DESCRICAO"), Value(s("CT-e complementar"))}});
        list.MainTable->fieldByName(s("MULTICTE_COMP_CATEGORIA")).setValue(Value(42));
        // The column is given in lower case here and in upper case elsewhere: the search for its
        // control ignores the case.
        EXPECT_EQ(aberto->textoControle(s("multicte_comp_categoria")), s("42"));
        list.MainTable->fieldByName(s("VISUALIZAR_TIPO_AGENTE")).setValue(Value(1));
        EXPECT_EQ(aberto->textoControle(s("VISUALIZAR_TIPO_AGENTE")), s("1"));  // no control: the column's text

        // The control sits two levels down, so both the outer page and the nested one have to be
        // opened before it can take the focus.
        aberto->focaControle(s("MULTICTE_COMP_CATEGORIA"));
        EXPECT_EQ(aberto->PageControl1->activePage(), aberto->page(s("tabRoteirizacao")));
        EXPECT_EQ(aberto->pageControl(s("PageControl8"))->activePage(), aberto->page(s("tabMultiCTe")));
        EXPECT_TRUE(edit->hasFocus());
        EXPECT_TRUE(aberto->controleTemFoco(s("MULTICTE_COMP_CATEGORIA")));
        aberto->focaControle(s("VISUALIZAR_TIPO_AGENTE"));  // nothing to focus: nothing moves
        EXPECT_TRUE(edit->hasFocus());
        // Asks for a page by name, without any control: the page control that holds it must make
        // it the active one.
        aberto->mostraPagina(s("tsFechamentoFreteVenda"));
        EXPECT_EQ(aberto->pageControl(s("PageControl10"))->activePage(), aberto->page(s("tsFechamentoFreteVenda")));

        // A property-grid row, by its name or by its column.
        auto* grade = aberto->controleChamado<widgets::DBVerticalGrid>(s("cxDBVerticalGrid1"));
        ASSERT_NE(grade, nullptr);
        // The name of a row is the name of the grid followed by the column, so the same row can be
        // requested in a long or a short form.
        widgets::VGridRow* layout = grade->row(s("cxDBVerticalGrid1LAYOUT_ETQ_CLIENTE_EXPEDICAO"));
        ASSERT_NE(layout, nullptr);
        // Checked before the focus is moved, so that the positive answer afterwards is due to the
        // call in between.
        EXPECT_FALSE(aberto->gradeTemFoco(s("cxDBVerticalGrid1"), s("LAYOUT_ETQ_CLIENTE_EXPEDICAO")));
        aberto->focaLinhaGrade(s("cxDBVerticalGrid1"), s("LAYOUT_ETQ_CLIENTE_EXPEDICAO"));
        EXPECT_EQ(aberto->PageControl1->activePage(), aberto->page(s("tsExpedicao")));
        EXPECT_EQ(grade->focusedRow(), layout);
        // The row was focused by its column and is now asked for by its full name; both forms have
        // to lead to the same row.
        EXPECT_TRUE(aberto->gradeTemFoco(s("cxDBVerticalGrid1"), s("cxDBVerticalGrid1LAYOUT_ETQ_CLIENTE_EXPEDICAO")));
        aberto->focaLinhaGrade(s("semGrade"), s("LAYOUT_ETQ_CLIENTE_EXPEDICAO"));  // no such grid: nothing happens

        EXPECT_EQ(aberto->nomeEmpresa(), Value(s("Empresa 1")));
        EXPECT_FALSE(aberto->possuiPermissaoAgente(Value(1)));
        EXPECT_TRUE(aberto->possuiPermissaoAgente(Value(2)));
        EXPECT_EQ(aberto->quantidadeClientesSafeTrace(), 0);
        // The script changed several fields, so the row is cancelled to let "Sair" close without
        // asking whether to store them.
        list.MainTable->cancel();
        aberto->B_Sair->Click();
    });
    list.btnAltera->Click();
    EXPECT_EQ(windows.runs(), 1);
}

// A row that never chose a client-label print form prints no label: it needs no layout, and
// the editor closes.
TEST_F(EditorShellTest, ARowWithoutALabelPrintFormClosesFreely)
{
    // Added without the fixture's helper, so the print form is not set by the test.
    session.addParametros(3);
    // Makes sure that the column really is null. If the session began to fill it in by default,
    // the test would otherwise pass without covering this case.
    ASSERT_TRUE(session.value(s("SELECT IMPRIME_ETQ_CLIENTE_EXPEDICAO FROM ZEBLO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 3")).isNull());
    TF_ParametrosVenda list;
    list.show();
    ASSERT_TRUE(list.MainTable->locate(s("CODIGO_EMPRESA"), {Value(3)}));
    windows.plan([&](QDialog& window) {
        // No message is planned, so a warning about a missing layout would not go unnoticed, and
        // the window has to close at once.
        editor()->B_Sair->Click();
        EXPECT_FALSE(window.isVisible());
    });
    list.btnAltera->Click();
    EXPECT_EQ(windows.runs(), 1);
}

// The editor keeps its three sub-dialogs for its whole life, and each show reads the
// company's certificate notes.
TEST_F(EditorShellTest, TheSubDialogsLiveAsLongAsTheEditor)
{
    // The note belongs to company 2, the one opened below, and is stored before the show that
    // reads it.
    session.insert(s("ZEBLO_VEN.PARAMETROS_OBS_CERTIFICADO"), {{s("ID_PARAMETROS_OBS_CERTIFICADO"), Value(7)},
                                                               {s("CODIGO_EMPRESA"), Value(2)},
                                                               {s("OBSERVACAO_GERAL"), Value(s("Nota da empresa 2"))}});
    TF_ParametrosVenda list;
    list.show();
    ASSERT_TRUE(list.MainTable->locate(s("CODIGO_EMPRESA"), {Value(2)}));
    // Kept outside the script so that the pointers can still be examined once the editor is gone.
    QList<QPointer<QWidget>> dialogos;
    windows.plan([&](QDialog&) {
        TF_ParametrosVendaDetalhe* aberto = editor();
        dialogos = {QPointer<QWidget>(aberto->F_CertificadoInspecao), QPointer<QWidget>(aberto->F_HistoricoDadosAdicionais),
                    QPointer<QWidget>(aberto->F_FornecedorUF)};
        for (const auto& d : dialogos)
            EXPECT_FALSE(d.isNull());
        // The dialog works on the editor's own data source, so it shows the notes the editor has
        // read and needs no query of its own for them.
        EXPECT_EQ(aberto->F_CertificadoInspecao->DS_Certificado_Inspecao, aberto->DS_Certificado_Inspecao);
        EXPECT_EQ(aberto->Q_Certificado_Inspecao.recordCount(), 1);
        EXPECT_EQ(aberto->Q_Certificado_Inspecao.fieldByName(s("OBSERVACAO_GERAL")).asString(), s("Nota da empresa 2"));
        aberto->B_Sair->Click();
    });
    list.btnAltera->Click();
    // Without this check, a script that never ran would leave the list empty, and the loop below
    // would pass without examining anything.
    ASSERT_EQ(dialogos.size(), 3);
    for (const auto& d : dialogos)
        EXPECT_TRUE(d.isNull());  // released with the editor
}
