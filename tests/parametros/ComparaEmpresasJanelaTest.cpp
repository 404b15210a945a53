// The window "Comparar empresas": captions, pages and values as the editor shows them, the
// switch for all settings, the CSV file through the file chooser, and opening the editor of
// either company at a setting.
#include "TestSession.h"

#include "parametros/ParametrosForms.h"
#include "parametros/TF_ParametrosVenda.h"
#include "parametros/TF_ParametrosVendaComparaEmpresas.h"
#include "parametros/editor/TF_ParametrosVendaDetalhe.h"
#include "support/TestDatabase.h"
#include "widgets/Commands.h"
#include "widgets/Pages.h"
#include "widgets/testing/GTestDoubles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QTreeWidget>
#include <gtest/gtest.h>

using data::Value;
using parametros_test::s;
using widgets::testing::ScriptedMessages;
using widgets::testing::ScriptedModalRunner;

namespace {

class ComparaEmpresasJanelaTest : public ::testing::Test {
protected:
    ComparaEmpresasJanelaTest()
    {
        widgets::testing::reportFailuresToGTest();
        session.addCompany(1, s("Goiânia"));
        session.addCompany(2, s("Anápolis"));
        session.insert(s("ZEBLO_VEN.TRANSPORTADORA"), {{s("SEQUENCIAL_TRANSPORTADORA"), 12}, {s("RAZAO_SOCIAL"), s("Rápido Cerrado")}});
        const auto linha = [](bool goiania) {
            return parametros_test::Columns{
                {s("BLOQUEIO_TABELA_PRECO"), goiania ? 1 : 0},
                {s("CONDICAO_DESCONTO"), s(goiania ? "C" : "D")},
                {s("HORA_NOTIFICACAO_LEMBRETE_TIT"), goiania ? 0.75 : 0.25},
                {s("SENHA_SAFE_TRACE"), s(goiania ? "segredo" : "outro")},
                {s("SEQUENCIAL_TRANSPORTADORA"), goiania ? Value(12) : Value()},
                {s("VERIFICA_ESTOQUE"), goiania ? 1 : 0},
                {s("TIPO_NOME_CLIENTE"), s("F")},
                {s("IMPRIME_ETQ_CLIENTE_EXPEDICAO"), s("N")},
            };
        };
        session.addParametros(1, linha(true));
        session.addParametros(2, linha(false));
    }

    static void escolhe(TF_ParametrosVendaComparaEmpresas& janela, int a, int b)
    {
        janela.preparaEmpresas(Value(a));
        janela.cbxEmpresaB->setCurrentIndex(janela.cbxEmpresaB->findData(QVariant::fromValue(qlonglong(b))));
    }
    static const parametros::LinhaRelatorio* linha(const TF_ParametrosVendaComparaEmpresas& janela, const char* coluna)
    {
        for (const auto& l : janela.linhas())
            if (l.coluna == s(coluna))
                return &l;
        return nullptr;
    }

    parametros_test::TestSession session;
    ScriptedMessages messages;
    ScriptedModalRunner windows;
};

TEST_F(ComparaEmpresasJanelaTest, DifferingSettingsAreListedByTabAndPageWithTheEditorsCaptionsAndTexts)
{
    TF_ParametrosVendaComparaEmpresas janela(session.db());
    escolhe(janela, 1, 2);
    janela.btnComparar->Click();

    struct Caso {
        const char* coluna;
        const char* aba;
        const char* configuracao;
        const char* valorA;
        const char* valorB;
    };
    for (const Caso& c : std::vector<Caso>{
             {"BLOQUEIO_TABELA_PRECO", "Parâmetros Gerais", "Bloqueia Tabela de Preço na Alteração", "Sim", "Não"},
             {"CONDICAO_DESCONTO", "Parâmetros Gerais", "Condição Desconto", "Por Cliente", "Detalhado"},
             {"HORA_NOTIFICACAO_LEMBRETE_TIT", "Crédito e Cobrança", "Horário Notificaçao", "18:00", "06:00"},
             {"SENHA_SAFE_TRACE", "Integração", "Senha", "********", "********"},
             {"SEQUENCIAL_TRANSPORTADORA", "Parâmetros Gerais", "Transportadora", "12 - Rápido Cerrado", ""},
             {"VERIFICA_ESTOQUE", "Outras colunas", "VERIFICA_ESTOQUE", "1", "0"},
         }) {
        SCOPED_TRACE(c.coluna);
        const parametros::LinhaRelatorio* l = linha(janela, c.coluna);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->aba, s(c.aba));
        EXPECT_TRUE(l->configuracao.endsWith(s(c.configuracao))) << l->configuracao.toStdString();
        EXPECT_EQ(l->valorA, s(c.valorA));
        EXPECT_EQ(l->valorB, s(c.valorB));
        EXPECT_TRUE(l->difere);
    }
    // Only what differs; the tree groups the lines under their tab.
    EXPECT_EQ(linha(janela, "TIPO_NOME_CLIENTE"), nullptr);
    for (const auto& l : janela.linhas())
        EXPECT_TRUE(l.difere) << l.coluna.toStdString();
    QStringList abas;
    for (int i = 0; i < janela.tvComparacao->topLevelItemCount(); ++i)
        abas << janela.tvComparacao->topLevelItem(i)->text(0);
    EXPECT_EQ(abas.first(), s("Parâmetros Gerais"));
    EXPECT_EQ(abas.removeDuplicates(), 0);
    EXPECT_EQ(janela.tvComparacao->headerItem()->text(1), s("(01) Goiânia"));

    // The switch shows every setting, the same ones marked as such.
    const std::size_t diferentes = janela.linhas().size();
    janela.chkTodas->setChecked(true);
    EXPECT_GT(janela.linhas().size(), diferentes + 100);
    const parametros::LinhaRelatorio* igual = linha(janela, "TIPO_NOME_CLIENTE");
    ASSERT_NE(igual, nullptr);
    EXPECT_FALSE(igual->difere);
    EXPECT_EQ(igual->valorA, igual->valorB);
}

TEST_F(ComparaEmpresasJanelaTest, TheListedLinesAreExportedToACsvFile)
{
    testing_support::TempFile arquivo(s(".csv"));
    TF_ParametrosVendaComparaEmpresas janela(session.db());
    escolhe(janela, 1, 2);
    janela.btnComparar->Click();
    EXPECT_TRUE(janela.exportaCsv(arquivo.path()));
    QFile lido(arquivo.path());
    ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
    EXPECT_EQ(lido.readAll(), parametros::csvRelatorio(janela.linhas(), s("(01) Goiânia"), s("(02) Anápolis")));

    // A file that cannot be written says so.
    messages.expect(widgets::MsgType::Error, {});
    EXPECT_FALSE(janela.exportaCsv(s("/nonexistent-folder/x.csv")));
}

TEST_F(ComparaEmpresasJanelaTest, ALineOpensTheEditorOfEitherCompanyAtItsControl)
{
    TF_ParametrosVenda lista;
    lista.show();
    windows.plan([&](QDialog& w) {
        auto* janela = qobject_cast<TF_ParametrosVendaComparaEmpresas*>(&w);
        ASSERT_NE(janela, nullptr);
        escolhe(*janela, 1, 2);
        janela->btnComparar->Click();
        for (QTreeWidgetItemIterator it(janela->tvComparacao); *it; ++it)
            if ((*it)->toolTip(0) == s("HORA_NOTIFICACAO_LEMBRETE_TIT"))
                janela->tvComparacao->setCurrentItem(*it);
        ASSERT_TRUE(janela->btnAbrirB->isEnabled());
        windows.plan([&](QDialog&) {
            auto* editor = qobject_cast<TF_ParametrosVendaDetalhe*>(parametros::F_ParametrosVendaDetalhe.data());
            ASSERT_NE(editor, nullptr);
            EXPECT_EQ(lista.MainTable->fieldByName(s("CODIGO_EMPRESA")).value(), Value(2));
            const parametros::LinhaRelatorio* l = linha(*janela, "HORA_NOTIFICACAO_LEMBRETE_TIT");
            ASSERT_NE(l, nullptr);
            auto* controle = editor->findChild<QWidget*>(l->controle);
            ASSERT_NE(controle, nullptr);
            for (QWidget* p = controle; p && p != editor; p = p->parentWidget())
                if (auto* pagina = qobject_cast<widgets::TabSheet*>(p))
                    EXPECT_EQ(pagina->pageControl()->activePage(), pagina) << pagina->caption().toStdString();
            lista.MainTable->fieldByName(s("HORA_NOTIFICACAO_LEMBRETE_TIT")).setValue(Value(0.75));
            lista.MainTable->fieldByName(s("DESC_HORA_NOTIF_LEMBRETE_TIT")).setValue(Value(s("18:00")));
            editor->B_Grava->Click();
        });
        janela->btnAbrirB->Click();
        // What the editor stored is compared again at once.
        EXPECT_EQ(linha(*janela, "HORA_NOTIFICACAO_LEMBRETE_TIT"), nullptr);
        janela->btnFechar->Click();
    });
    lista.btnCompararEmpresas->Click();
    EXPECT_EQ(windows.pending(), 0);
}

} // namespace
