// "Histórico de alterações": the change log of the company's row, newest first, with each
// setting's caption, page and values as the editor shows them; its filters; and how the editor
// opens it (its command, the context menu of one setting).
#include "EditorAberto.h"
#include "TestSession.h"
#include "support/Printers.h"

#include "data/DateTime.h"
#include "parametros/ParametrosForms.h"
#include "parametros/TF_ParametrosVenda.h"
#include "parametros/dialogs/TF_ParametrosVendaDetalheHistoricoAlteracoes.h"
#include "parametros/editor/CatalogoConfiguracoes.h"
#include "parametros/editor/TF_ParametrosVendaDetalhe.h"
#include "widgets/Choices.h"
#include "widgets/Commands.h"
#include "widgets/DBVerticalGrid.h"
#include "widgets/testing/GTestDoubles.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using data::Value;
using parametros_test::s;
using parametros_test::TestSession;
using widgets::testing::ScriptedMessages;
using widgets::testing::ScriptedModalRunner;
using Historico = TF_ParametrosVendaDetalheHistoricoAlteracoes;

namespace {

// Opens the parameters editor on company 1 over a small test database and compares what its change
// history window shows with entries stored in the log. The constructor stores a common set of
// entries; tests that need others wipe the log and store their own through entrada(). abre() runs
// a script inside the open editor, and within that script noHistorico() has to be called before
// the command that opens the history, because the window's script must be waiting when the window
// appears. Each window script ends by clicking B_Sair, after which the editor's script goes on.
class HistoricoAlteracoesTest : public ::testing::Test {
protected:
    // The entries are stored before an editor is opened, so a test that wants a different log has
    // to delete these first. Listed for company 1 they give four rows; the entries of company 2
    // and of the other table exist to be left out.
    HistoricoAlteracoesTest()
    {
        widgets::testing::reportFailuresToGTest();
        for (int codigo : {1, 2})
            session.addCompany(codigo, s("Empresa %1").arg(codigo));
        // The log keeps just the carrier's code. These two rows supply the names, so that 7 and 8
        // can be shown as "7 - Rodo Sul" and "8 - Expresso Norte".
        session.insert(s("ZEBLO_VEN.TRANSPORTADORA"), {{s("SEQUENCIAL_TRANSPORTADORA"), 7}, {s("RAZAO_SOCIAL"), s("Rodo Sul")}});
        session.insert(s("ZEBLO_VEN.TRANSPORTADORA"),
                       {{s("SEQUENCIAL_TRANSPORTADORA"), 8}, {s("RAZAO_SOCIAL"), s("Expresso Norte")}});
        // Company 1 needs a parameters row of its own, since abre() opens the editor on it.
        session.addParametros(1, {{s("IMPRIME_ETQ_CLIENTE_EXPEDICAO"), s("N")}});
        // Three saves of company 1, one of company 2, one of another table.
        entrada(1, "10/12/2026 08:00:00", "VENDAS", "IMPRIME_DANFE_CONFERENCIA", "0", "1");
        entrada(1, "11/12/2026 09:30:00", "GERENTE", "IDENTIFICACAO_AMBIENTE_NFE", "1", "2");
        // This entry and the next carry the same date and time. The expected lists place the one
        // stored second, IMPRIME_CANHOTO_PENDENTE_FAT, above this one, so changing either entry
        // can change the order the tests compare.
        entrada(1, "12/12/2026 10:00:00", "GERENTE", "SEQUENCIAL_TRANSPORTADORA", "7", "8");
        // The null previous value stands for a setting that had none. For this yes/no setting the
        // window is expected to show it as "Não", not as an empty cell.
        entrada(1, "12/12/2026 10:00:00", "GERENTE", "IMPRIME_CANHOTO_PENDENTE_FAT", nullptr, "1");
        // One hour newer than the latest entry of company 1, so it would head the list if the
        // company in the key were ignored.
        entrada(2, "12/12/2026 11:00:00", "VENDAS", "IMPRIME_DANFE_CONFERENCIA", "1", "0");
        // Same column and same company key as a real entry, and the newest date in the log: just
        // the table name tells it apart. Were that name not compared, the list would start with
        // this entry and count 5 instead of 4.
        session.insert(s("ZEBLO.PARAMETRO_LOG"), {{s("NOME_TABELA"), s("ZEBLO_VEN.OUTRA")},
                                                  {s("NOME_CAMPO"), s("IMPRIME_DANFE_CONFERENCIA")},
                                                  {s("CHAVE_TABELA"), s("CODIGO_EMPRESA: 1")},
                                                  {s("DATA_ALTERACAO"), Value::dateTime(dia("13/12/2026 08:00:00"))}});
    }

    // Returns the date and time as the number that Value::dateTime takes. The check is an EXPECT
    // because gtest's ASSERT macros cannot be used in a function that returns a value; a text that
    // cannot be read is reported and the start value 0 goes back unless the conversion changed it.
    static double dia(const char* texto)
    {
        double d = 0;
        EXPECT_TRUE(data::textToDateTime(s(texto), d)) << texto;
        return d;
    }
    // Stores one log entry for the parameters table, with the company in the key text in the form
    // "CODIGO_EMPRESA: 1". A null `antes` is stored as a null previous value; `depois` has no such
    // branch, so it has to be a text.
    void entrada(int empresa, const char* quando, const char* usuario, const char* coluna, const char* antes,
                 const char* depois)
    {
        session.insert(s("ZEBLO.PARAMETRO_LOG"), {{s("NOME_TABELA"), s("ZEBLO_VEN.PARAMETROS")},
                                                  {s("NOME_CAMPO"), s(coluna)},
                                                  {s("CHAVE_TABELA"), s("CODIGO_EMPRESA: %1").arg(empresa)},
                                                  {s("USUARIO"), s(usuario)},
                                                  {s("DATA_ALTERACAO"), Value::dateTime(dia(quando))},
                                                  {s("VALOR_ANTERIOR"), antes ? Value(s(antes)) : Value()},
                                                  {s("VALOR_ATUAL"), Value(s(depois))}});
    }

    // Runs the script while the editor is shown on company 1, then leaves it unchanged.
    void abre(const std::function<void(TF_ParametrosVendaDetalhe&)>& script)
    {
        parametros_test::abreEditor(windows, 1, script);
    }
    // Plans the history window's script (run when the editor opens it).
    void noHistorico(const std::function<void(Historico&)>& script)
    {
        // The script is captured by value because the planned lambda runs later, after
        // noHistorico() has returned and its parameter is gone. The ASSERT leaves just this
        // lambda: if another dialog opens in the history's place, the failure is recorded and the
        // script is not run on it.
        windows.plan([script](QDialog& janela) {
            auto* historico = qobject_cast<Historico*>(&janela);
            ASSERT_NE(historico, nullptr);
            script(*historico);
        });
    }
    // One text per grid row, top to bottom, with the cells joined by "|" in column order: date,
    // user, caption, page, previous value, current value. An empty cell stays visible as two bars
    // side by side. Each cell needs an item, as its pointer is used without a check.
    static QStringList linhas(const Historico& h)
    {
        QStringList result;
        for (int r = 0; r < h.grdHistorico->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < h.grdHistorico->columnCount(); ++c)
                cells << h.grdHistorico->item(r, c)->text();
            result << cells.join(u'|');
        }
        return result;
    }

    // Members are destroyed in reverse order, so the session declared first outlives the message
    // and window doubles.
    TestSession session;
    ScriptedMessages messages;
    ScriptedModalRunner windows;
};

// The editor's command lists the company's entries newest first, each with the setting's
// caption and page and both values as the screen shows them.
TEST_F(HistoricoAlteracoesTest, ListsTheCompanysChangesNewestFirstAsTheScreenShowsThem)
{
    abre([&](TF_ParametrosVendaDetalhe& editor) {
        // Planned here, run during the Click() at the end of the editor's script.
        noHistorico([](Historico& h) {
            EXPECT_EQ(h.caption(), s("Histórico de alterações"));
            // Traces the stored entries through the display: a yes/no setting from 0 to 1 reads
            // "Não|Sim", a coded one from 1 to 2 reads "1 - Produção|2 - Homologação", and a
            // carrier from 7 to 8 reads with the names from its table. The page cell gives the
            // path of nested pages, joined by "›".
            EXPECT_EQ(linhas(h),
                      QStringList({
                          s("12/12/2026 10:00:00|GERENTE|Imprimir Relação de Canhotos Pendentes por Cliente|Faturamento|Não|Sim"),
                          s("12/12/2026 10:00:00|GERENTE|Transportadora|Parâmetros Gerais|7 - Rodo Sul|8 - Expresso Norte"),
                          s("11/12/2026 09:30:00|GERENTE|Identificação Ambiente|Faturamento › Nota Fiscal Eletrônica › "
                            "Geral|1 - Produção|2 - Homologação"),
                          s("10/12/2026 08:00:00|VENDAS|Imprime DANFE Conferência|Faturamento › Nota Fiscal Eletrônica › "
                            "Geral|Não|Sim"),
                      }));
            EXPECT_EQ(h.lblTotal->text(), s("4 alterações"));
            h.B_Sair->Click();
        });
        editor.B_HistoricoAlteracoes->Click();
    });
    EXPECT_EQ(messages.pending(), 0);
}

// Filters by setting, user and period, alone and together.
TEST_F(HistoricoAlteracoesTest, FiltersBySettingUserAndPeriod)
{
    abre([&](TF_ParametrosVendaDetalhe& editor) {
        noHistorico([](Historico& h) {
            // An expected list holds captions in the order shown, so each case checks the sorting
            // as well as the filter.
            struct Case {
                const char* coluna;
                const char* usuario;
                const char* de;
                const char* ate;
                QStringList configuracoes;  // the captions listed, in order
            };
            // A period includes both of its days: from 11/12 to 11/12 still finds the entry of
            // 09:30 on that day, so the upper limit reaches past midnight at its start. In the
            // last case the setting has an entry, but GERENTE made it, so asking for VENDAS as
            // well leaves nothing: the filters must hold together.
            const std::vector<Case> cases{
                {"", "", "", "", {s("Imprimir Relação de Canhotos Pendentes por Cliente"), s("Transportadora"),
                                   s("Identificação Ambiente"), s("Imprime DANFE Conferência")}},
                {"IDENTIFICACAO_AMBIENTE_NFE", "", "", "", {s("Identificação Ambiente")}},
                {"", "VENDAS", "", "", {s("Imprime DANFE Conferência")}},
                {"", "GERENTE", "12/12/2026", "", {s("Imprimir Relação de Canhotos Pendentes por Cliente"), s("Transportadora")}},
                {"", "", "", "11/12/2026", {s("Identificação Ambiente"), s("Imprime DANFE Conferência")}},
                {"", "", "11/12/2026", "11/12/2026", {s("Identificação Ambiente")}},
                {"SEQUENCIAL_TRANSPORTADORA", "VENDAS", "", "", {}},
            };
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(c.coluna) + "/" + c.usuario + "/" + c.de + "/" + c.ate);
                // The three filters are set again in every pass, since they stay on the window
                // from one case to the next.
                h.filtraConfiguracao(s(c.coluna));
                h.filtraUsuario(s(c.usuario));
                // A text with no characters becomes a null QDate, which leaves that end of the
                // period open.
                const auto data = [](const char* texto) {
                    return *texto ? QDate::fromString(s(texto), s("dd/MM/yyyy")) : QDate();
                };
                h.filtraPeriodo(data(c.de), data(c.ate));
                QStringList configuracoes;
                // Column 2 holds the setting's caption.
                for (int r = 0; r < h.grdHistorico->rowCount(); ++r)
                    configuracoes << h.grdHistorico->item(r, 2)->text();
                EXPECT_EQ(configuracoes, c.configuracoes);
            }
            // The setting filter offers only the settings that have entries, by caption and page.
            QStringList oferecidas;
            // Read after the last case, which lists no rows, so the choices are seen not to shrink
            // with the filtered list.
            for (int i = 0; i < h.cbxConfiguracao->count(); ++i)
                oferecidas << h.cbxConfiguracao->itemText(i);
            // Four settings with entries for company 1, plus the "(todas)" choice in front.
            EXPECT_EQ(oferecidas.size(), 5);
            EXPECT_EQ(oferecidas.first(), s("(todas)"));
            EXPECT_TRUE(oferecidas.contains(s("Transportadora — Parâmetros Gerais")));
            h.B_Sair->Click();
        });
        // Calls the command's method directly; the button that leads to it is clicked in other
        // tests.
        editor.historicoAlteracoes();
    });
}

// The context menu of a setting's control (a radio group, a property grid's row) offers its
// history, which opens filtered on that setting; a widget that shows no setting offers none.
TEST_F(HistoricoAlteracoesTest, TheContextMenuOfASettingOpensItsOwnHistory)
{
    abre([&](TF_ParametrosVendaDetalhe& editor) {
        auto* grade = editor.controleChamado<widgets::DBVerticalGrid>(s("DBVerticalGrid_Faturamento"));
        ASSERT_NE(grade, nullptr);
        // The page is shown before the cases are built, because the row's rectangle is taken from
        // the grid as laid out.
        editor.mostraPagina(s("tsFaturamento"));
        auto* linha = qobject_cast<widgets::VGridEditorRow*>(grade->row(s("DBVerticalGrid_FaturamentoIMPRIME_CANHOTO_PENDENTE_FAT")));
        ASSERT_NE(linha, nullptr);
        struct Case {
            QWidget* widget;
            QPoint ponto;
            const char* configuracao;
        };
        // visualItemRect() answers in the coordinates of the viewport, so the second case passes
        // the viewport and not the grid. The radio group is one setting as a whole and makes do
        // with the default point.
        const std::vector<Case> cases{
            {editor.controleChamado<QWidget>(s("cxDBRadioGroup1")), {}, "Identificação Ambiente"},
            {grade->viewport(), grade->visualItemRect(linha->item()).center(),
             "Imprimir Relação de Canhotos Pendentes por Cliente"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.configuracao);
            ASSERT_NE(c.widget, nullptr);
            // The caller owns the menu it gets. It has to stay alive until the action has been
            // triggered, as the action belongs to it.
            std::unique_ptr<QMenu> menu(editor.menuDaConfiguracao(c.widget, c.ponto));
            ASSERT_NE(menu, nullptr);
            auto* acao = menu->findChild<QAction*>(s("actHistoricoAlteracoes"));
            ASSERT_NE(acao, nullptr);
            EXPECT_EQ(acao->text(), s("Histórico de alterações"));
            // Capturing by reference is sound here because the window runs inside trigger(), while
            // `c` still exists.
            noHistorico([&](Historico& h) {
                QStringList configuracoes;
                for (int r = 0; r < h.grdHistorico->rowCount(); ++r)
                    configuracoes << h.grdHistorico->item(r, 2)->text();
                // Each of the two settings has a single entry for company 1, so a filtered list
                // has exactly one row; an unfiltered one would have four.
                EXPECT_EQ(configuracoes, QStringList{s(c.configuracao)});
                h.B_Sair->Click();
            });
            acao->trigger();
        }
        // The save button shows no setting, so no menu is built. The unique_ptr frees a menu that
        // is returned all the same.
        EXPECT_EQ(std::unique_ptr<QMenu>(editor.menuDaConfiguracao(editor.B_Grava, {})), nullptr);
    });
    // A window still pending would mean that an action was triggered without opening its history.
    EXPECT_EQ(windows.pending(), 0);
}

// What a right click on `widget` pops up: the names of the menu's actions (empty when no
// menu opened).
QStringList menuDoCliqueDireito(QWidget* widget)
{
    // Filled by the timer below, through references to these locals.
    QStringList acoes;
    bool abriu = false;
    // Queued before the event is sent, because a menu may run an event loop of its own inside
    // sendEvent() and return when closed. The timer then fires within that loop, reads the menu
    // and closes it, which lets sendEvent() return.
    QTimer::singleShot(0, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            abriu = true;
            // Separators and actions without an object name are listed as "-", so they still count
            // in the size of the result.
            for (QAction* a : menu->actions())
                acoes << (a->objectName().isEmpty() ? s("-") : a->objectName());
            menu->close();
        }
    });
    QContextMenuEvent evento(QContextMenuEvent::Mouse, QPoint(2, 2), widget->mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(widget, &evento);
    // Covers a menu that opened without blocking, or none at all: the timer gets its turn here,
    // before the locals it refers to go out of scope.
    QCoreApplication::processEvents();
    return abriu ? acoes : QStringList{};
}

// Sends a context menu event to the control itself instead of asking for the menu, so the path
// from the event to the popup is covered too.
TEST_F(HistoricoAlteracoesTest, ARightClickOnASettingsControlOffersItsHistoryBesideTheControlsOwnEntries)
{
    abre([&](TF_ParametrosVendaDetalhe& editor) {
        // The page must be in view first, as the search below takes just controls that are
        // visible.
        editor.mostraPagina(s("tsParametrosGerais"));
        QLineEdit* edit = nullptr;
        // Takes the first text box of the catalogue that is visible and enabled; `!edit` keeps
        // later ones from replacing it. The test thus depends on no particular setting, provided
        // the page has such a box.
        for (const parametros::editor::Configuracao& c : editor.catalogo().configuracoes())
            if (auto* e = qobject_cast<QLineEdit*>(c.controle.data()); e && !edit && e->isVisible() && e->isEnabled())
                edit = e;
        ASSERT_NE(edit, nullptr);
        const QStringList acoes = menuDoCliqueDireito(edit);
        EXPECT_TRUE(acoes.contains(s("actHistoricoAlteracoes"))) << acoes.join(u',').toStdString();
        // The history action and a separator would make two, so a third entry has to come from the
        // text box.
        EXPECT_GT(acoes.size(), 2) << "the text box's own entries";
        // The company selector is no setting: its own handling, without the history.
        EXPECT_FALSE(menuDoCliqueDireito(editor.DBLookupComboBox1).contains(s("actHistoricoAlteracoes")));
    });
}

// A company without entries shows an empty list that says so.
TEST_F(HistoricoAlteracoesTest, ACompanyWithoutChangesSaysSo)
{
    // Removes the constructor's entries, so company 1 has a parameters row but no log.
    session.db().exec(s("DELETE FROM ZEBLO.PARAMETRO_LOG"));
    abre([&](TF_ParametrosVendaDetalhe& editor) {
        noHistorico([](Historico& h) {
            EXPECT_EQ(h.grdHistorico->rowCount(), 0);
            EXPECT_EQ(h.lblTotal->text(), s("Nenhuma alteração registrada para esta empresa."));
            h.B_Sair->Click();
        });
        editor.historicoAlteracoes();
    });
}

// Every entry is named as the screen names its setting, with its page, and its values read as
// the screen shows them: no column names, no one-letter caption, times as HH:MM; a column no
// control shows (a job's number, a key the save derives) reads in words.
TEST_F(HistoricoAlteracoesTest, EveryEntryIsNamedAndShownAsTheScreenShowsIt)
{
    // The entries that follow are one second apart, so their order in the window is fixed: the
    // reverse of the order in which they are stored.
    session.db().exec(s("DELETE FROM ZEBLO.PARAMETRO_LOG"));
    // Times are logged as fractions of a day with a decimal comma. 0,25 of 24 hours is 06:00. In
    // 1,11041666666667 the whole day is dropped and 0,11041666666667 of 1440 minutes is 159
    // minutes, shown as 02:39.
    entrada(1, "14/12/2026 08:00:00", "VENDAS", "HR_EXECUCAO_JOB_PONTUALIDADE", "0,25", "1,11041666666667");
    entrada(1, "14/12/2026 08:00:01", "VENDAS", "NUMERO_JOB_PONTUALIDADE", nullptr, "41");
    entrada(1, "14/12/2026 08:00:02", "VENDAS", "LIMITA_DATA_ROMANEIO", "0", "1");
    entrada(1, "14/12/2026 08:00:03", "VENDAS", "QTDE_FINAL_SOB_CONSULTA", "10", "20");
    entrada(1, "14/12/2026 08:00:04", "VENDAS", "TABELA_PRECO_ESTOQUE", nullptr, "7");
    entrada(1, "14/12/2026 08:00:05", "VENDAS", "EMITENTE_ID_ENTIDADE", nullptr, "101");
    entrada(1, "14/12/2026 08:00:06", "VENDAS", "NUMERO_JOB_CANCEL_PEDIDO", nullptr, "42");
    abre([&](TF_ParametrosVendaDetalhe& editor) {
        noHistorico([](Historico& h) {
            // Null previous values show as empty here, unlike the "Não" of a yes/no setting.
            // Columns without a control have an empty page as well, which gives three bars in a
            // row: "Emitente id entidade|||101".
            const QStringList esperadas{
                s("Número do serviço (job) de cancelamento de pedidos|||42"),
                s("Emitente id entidade|||101"),
                s("Tabela de Preço do Estoque|Parâmetros Gerais||7"),
                s("Quantidade Sob Consulta … a|Estoque|10|20"),
                s("Limitar Data do Romaneio até|Parâmetros Gerais|Não|Sim"),
                s("Política de Pontualidade › Serviço › ID Job|Crédito e Cobrança › Bloqueio / Desbloqueio Cliente||41"),
                s("Política de Pontualidade › Horário Execução|Crédito e Cobrança › Bloqueio / Desbloqueio Cliente|06:00|02:39"),
            };
            QStringList linhas;
            for (int r = 0; r < h.grdHistorico->rowCount(); ++r) {
                QStringList celulas;
                // Starts at the caption, leaving out date and user.
                for (int c = 2; c < h.grdHistorico->columnCount(); ++c)
                    celulas << h.grdHistorico->item(r, c)->text();
                linhas << celulas.join(u'|');
            }
            EXPECT_EQ(linhas, esperadas);
            h.B_Sair->Click();
        });
        editor.historicoAlteracoes();
    });
}

// The history only shows: a user who may only consult the row opens it from the toolbar.
TEST_F(HistoricoAlteracoesTest, AConsultOnlyUserOpensTheHistory)
{
    // Stored before the editor opens, so the restrictions are in place when it sets up its
    // commands.
    session.insert(s("ZEBLO.PERMISSAO_USUARIO"), {{s("USUARIO"), s("VENDAS")}, {s("NO_INSERT"), 1}, {s("NO_UPDATE"), 1},
                                                  {s("NO_DELETE"), 1}});
    abre([&](TF_ParametrosVendaDetalhe& editor) {
        EXPECT_TRUE(editor.NO_Update);
        EXPECT_FALSE(editor.B_Grava->isEnabled());
        EXPECT_TRUE(editor.B_HistoricoAlteracoes->isEnabled());
        noHistorico([](Historico& h) {
            EXPECT_EQ(h.grdHistorico->rowCount(), 4);
            h.B_Sair->Click();
        });
        // A simulated mouse click, unlike a direct call, has no effect on a disabled button. The
        // history would then stay planned, and the check on pending windows at the end would fail.
        QTest::mouseClick(editor.B_HistoricoAlteracoes, Qt::LeftButton);
    });
    EXPECT_EQ(windows.pending(), 0);
}

} // namespace
