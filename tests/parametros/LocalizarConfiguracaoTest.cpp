// "Localizar configuração": finding a setting of the editor by words of its caption and going
// to it with the keyboard or the mouse.
#include "EditorAberto.h"
#include "TestSession.h"
#include "support/Printers.h"

#include "parametros/ParametrosForms.h"
#include "parametros/TF_ParametrosVenda.h"
#include "parametros/editor/CatalogoConfiguracoes.h"
#include "parametros/editor/LocalizarConfiguracao.h"
#include "parametros/editor/TF_ParametrosVendaDetalhe.h"
#include "widgets/ControlFactory.h"
#include "widgets/DBVerticalGrid.h"
#include "widgets/Edits.h"
#include "widgets/Pages.h"
#include "widgets/testing/GTestDoubles.h"

#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>

using data::Value;
using parametros::editor::BuscaConfiguracoes;
using parametros::editor::CatalogoConfiguracoes;
using parametros::editor::LocalizarConfiguracao;
using parametros_test::s;
using parametros_test::TestSession;
using widgets::testing::ScriptedMessages;
using widgets::testing::ScriptedModalRunner;

namespace {

class LocalizarConfiguracaoTest : public ::testing::Test {
protected:
    LocalizarConfiguracaoTest()
    {
        widgets::testing::reportFailuresToGTest();
        session.addCompany(1, s("Empresa 1"));
        session.addParametros(1, {{s("IMPRIME_ETQ_CLIENTE_EXPEDICAO"), s("N")}, {s("UTILIZA_NFE"), 1},
                                  {s("IDENTIFICACAO_AMBIENTE_NFE"), 2}});
    }

    // Runs the script while the editor is shown on company 1, then leaves it unchanged.
    void abre(const std::function<void(TF_ParametrosVendaDetalhe&)>& script)
    {
        parametros_test::abreEditor(windows, 1, script);
    }

    static QStringList legendas(const QTreeWidget* lista, int coluna = 0)
    {
        QStringList result;
        for (int i = 0; i < lista->topLevelItemCount(); ++i)
            result << lista->topLevelItem(i)->text(coluna);
        return result;
    }
    static QString ativa(TF_ParametrosVendaDetalhe& editor, const char* controle)
    {
        return editor.pageControl(s(controle))->activePage()->objectName();
    }

    TestSession session;
    ScriptedMessages messages;
    ScriptedModalRunner windows;
};

// Words match without accents or case, in any order, anywhere in the caption (or in the
// groups, pages and column when the caption lacks them); the caption that holds the words
// comes first.
TEST_F(LocalizarConfiguracaoTest, MatchesWordsInAnyOrderWithoutAccentsOrCase)
{
    abre([&](TF_ParametrosVendaDetalhe& editor) {
        const CatalogoConfiguracoes& catalogo = editor.catalogo();
        const BuscaConfiguracoes busca(catalogo);
        struct Case {
            const char* texto;
            const char* primeiro;  // caption of the first match; empty: no match
            const char* controle;  // designed name of the only match (empty: not one alone)
        };
        const std::vector<Case> cases{
            {"identificação ambiente", "Identificação Ambiente", ""},
            {"AMBIENTE identificacao", "Identificação Ambiente", ""},
            {"  ambIENTE   IDENTIF ", "Identificação Ambiente", ""},
            {"ambiente eletrônica nota", "Identificação Ambiente", "cxDBRadioGroup1"},  // by its pages
            {"danfe conferência", "Imprime DANFE Conferência", "chkImprimeDanfeConferencia"},
            {"canhotos pendentes", "Imprimir Relação de Canhotos Pendentes por Cliente", ""},
            {"senha webservice", "Senha WebService", ""},
            {"IDENTIFICACAO_AMBIENTE_NFE", "Identificação Ambiente", "cxDBRadioGroup1"},  // by its column
            // The warehouse slots of "Estoque", built by the page's code, are settings too.
            {"almoxarifado coluna 3", "Almoxarifado (Coluna 3)", "edtAlmoxarifadoProduto03"},
            {"ALMOXARIFADO_PRODUTO_10", "Almoxarifado (Coluna 10)", "edtAlmoxarifadoProduto10"},
            {"ambiente xyzzy", "", ""},
            {"   ", "", ""},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.texto);
            const std::vector<int> achados = busca.busca(s(c.texto));
            if (!*c.primeiro) {
                EXPECT_TRUE(achados.empty());
                continue;
            }
            ASSERT_FALSE(achados.empty());
            EXPECT_EQ(catalogo.configuracoes()[achados.front()].legenda, s(c.primeiro));
            if (*c.controle) {
                EXPECT_EQ(achados.size(), 1u);
                EXPECT_EQ(catalogo.configuracoes()[achados.front()].nome, s(c.controle));
            }
        }
        EXPECT_EQ(parametros::editor::dobraTexto(s("Eletrônica Ação")), s("eletronica acao"));
        EXPECT_LE(busca.busca(s("a"), 7).size(), 7u);
    });
}

// Typing lists the matches as they are typed, each with its pages and current value, hidden
// ones marked; Down and Enter go to the chosen setting on its nested page, focus it and mark it
// for a moment; Escape closes the list. No mouse is needed.
TEST_F(LocalizarConfiguracaoTest, TheKeyboardFindsASettingAndGoesToItsNestedPage)
{
    abre([&](TF_ParametrosVendaDetalhe& editor) {
        LocalizarConfiguracao& localizar = *editor.localizar();
        QApplication::setActiveWindow(&editor);
        editor.mostraPagina(s("tsParametrosGerais"));
        QTest::keyClick(&editor, Qt::Key_F, Qt::ControlModifier);
        EXPECT_TRUE(localizar.campo()->hasFocus());

        QTest::keyClicks(localizar.campo(), s("ambiente eletronica"));
        QTreeWidget* lista = localizar.lista();
        ASSERT_TRUE(lista->isVisible());
        const QStringList achadas = legendas(lista);
        ASSERT_GE(achadas.size(), 1);
        EXPECT_EQ(achadas.first(), s("Identificação Ambiente"));
        EXPECT_EQ(lista->topLevelItem(0)->text(1), s("Faturamento › Nota Fiscal Eletrônica › Geral"));
        EXPECT_EQ(lista->topLevelItem(0)->text(2), s("2 - Homologação"));

        // The list narrows as more is typed; Escape closes it, the text stays.
        QTest::keyClicks(localizar.campo(), s(" xyzzy"));
        EXPECT_EQ(legendas(lista), QStringList{s("Nenhuma configuração encontrada")});
        QTest::keyClick(localizar.campo(), Qt::Key_Escape);
        EXPECT_FALSE(lista->isVisible());

        localizar.campo()->clear();
        QTest::keyClicks(localizar.campo(), s("nota ambiente identificacao"));
        ASSERT_TRUE(lista->isVisible());
        QTest::keyClick(localizar.campo(), Qt::Key_Down);
        QTest::keyClick(localizar.campo(), Qt::Key_Up);
        QTest::keyClick(localizar.campo(), Qt::Key_Return);
        EXPECT_FALSE(lista->isVisible());
        EXPECT_EQ(ativa(editor, "PageControl1"), s("tsFaturamento"));
        EXPECT_EQ(ativa(editor, "PageControl4"), s("tsNotaFiscalEletronica"));
        EXPECT_EQ(ativa(editor, "PageControl5"), s("tsNFeGeral"));
        QWidget* radio = editor.controleChamado<QWidget>(s("cxDBRadioGroup1"));
        ASSERT_NE(radio, nullptr);
        const bool focado = radio->hasFocus() || radio->isAncestorOf(QApplication::focusWidget());
        EXPECT_EQ(focado, radio->isEnabled());
        ASSERT_NE(localizar.destaque(), nullptr);
        EXPECT_TRUE(localizar.destaque()->isVisible());
        EXPECT_TRUE(localizar.destaque()->geometry().intersects(QRect(radio->mapTo(&editor, QPoint()), radio->size())));

        // An edit with its caption label beside it: both are marked, the edit focused.
        localizar.campo()->clear();
        QTest::keyClicks(localizar.campo(), s("limite troca"));
        QTest::keyClick(localizar.campo(), Qt::Key_Return);
        EXPECT_EQ(ativa(editor, "PageControl1"), s("tsParametrosGerais"));
        QWidget* edit = editor.controleChamado<QWidget>(s("dbePercentualLimiteTroca"));
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(QApplication::focusWidget(), edit);
        QLabel* rotulo = widgets::captionLabelOf(edit);
        ASSERT_NE(rotulo, nullptr);
        ASSERT_NE(localizar.destaque(), nullptr);
        const QRect marca = localizar.destaque()->geometry();
        EXPECT_TRUE(marca.contains(QRect(edit->mapTo(&editor, QPoint()), edit->size())));
        EXPECT_TRUE(marca.contains(QRect(rotulo->mapTo(&editor, QPoint()), rotulo->size())));
    });
}

// A grid row is reached by a click on its match: the page shows, the grid holds the row; a
// setting hidden by a rule is listed as such and its page is still shown.
TEST_F(LocalizarConfiguracaoTest, AClickGoesToAGridRowAndHiddenSettingsAreMarked)
{
    abre([&](TF_ParametrosVendaDetalhe& editor) {
        LocalizarConfiguracao& localizar = *editor.localizar();
        QTreeWidget* lista = localizar.lista();

        localizar.pesquisa(s("coordenadas latitude"));
        ASSERT_EQ(lista->topLevelItemCount(), 1);
        EXPECT_EQ(lista->topLevelItem(0)->text(0),
                  s("Atualizar Latitude e Longitude no cadastro de Clientes ao Importar Rotas (oculta)"));
        localizar.pesquisa(s("canhotos pendentes"));
        ASSERT_GE(lista->topLevelItemCount(), 1);
        QTreeWidgetItem* item = lista->topLevelItem(0);
        EXPECT_EQ(item->text(0), s("Imprimir Relação de Canhotos Pendentes por Cliente"));
        editor.mostraPagina(s("tsICMS"));
        const QRect area = lista->visualItemRect(item);
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, area.center());
        EXPECT_EQ(ativa(editor, "PageControl1"), s("tsFaturamento"));
        auto* grade = editor.controleChamado<widgets::DBVerticalGrid>(s("DBVerticalGrid_Faturamento"));
        ASSERT_NE(grade, nullptr);
        ASSERT_NE(grade->focusedRow(), nullptr);
        EXPECT_EQ(grade->focusedRow()->objectName(), s("DBVerticalGrid_FaturamentoIMPRIME_CANHOTO_PENDENTE_FAT"));
        EXPECT_NE(localizar.destaque(), nullptr);
    });
}

} // namespace
