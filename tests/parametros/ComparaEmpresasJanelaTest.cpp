// The window "Comparar empresas": captions, pages and values as the editor shows them, the
// switch for all settings, the CSV file through the file chooser, and opening the editor of
// either company at a setting.
#include "TestSession.h"

#include "parametros/ParametrosForms.h"
#include "parametros/TF_ParametrosVenda.h"
#include "parametros/TF_ParametrosVendaComparaEmpresas.h"
#include "parametros/editor/LocalizarConfiguracao.h"
#include "parametros/editor/TF_ParametrosVendaDetalhe.h"
#include "support/TestDatabase.h"
#include "widgets/Commands.h"
#include "widgets/DBVerticalGrid.h"
#include "widgets/Pages.h"
#include "widgets/testing/GTestDoubles.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include "widgets/FileChooser.h"
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QKeySequence>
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
        session.insert(s("ZEBLO_MAT.ALMOXARIFADO"), {{s("CODIGO_ALMOXARIFADO"), 1001}, {s("CODIGO_EMPRESA"), 1},
                                                     {s("NOME"), s("Câmara Fria")}, {s("ATIVO"), 1}});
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
                {s("CREDITA_ICMS_FRETE"), goiania ? 1 : 0},
                {s("ALMOXARIFADO_PRODUTO_3"), goiania ? Value(1001) : Value()},
                {s("IMPRIME_CANHOTO_PENDENTE_FAT"), goiania ? 1 : 0},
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

    // Opens the comparison of companies 1 and 2 from the list, then the editor of one of them
    // at the line of a column, and runs the script on the shown editor (then leaves it unchanged
    // if it is still open); `depois` looks at the comparison once the editor is closed.
    void abreNaLinha(const char* coluna, bool segunda, const std::function<void(TF_ParametrosVendaDetalhe&)>& script,
                     const std::function<void(TF_ParametrosVendaComparaEmpresas&)>& depois = {})
    {
        TF_ParametrosVenda lista;
        lista.show();
        windows.plan([&](QDialog& w) {
            auto* janela = qobject_cast<TF_ParametrosVendaComparaEmpresas*>(&w);
            ASSERT_NE(janela, nullptr);
            escolhe(*janela, 1, 2);
            janela->btnComparar->Click();
            for (QTreeWidgetItemIterator it(janela->tvComparacao); *it; ++it)
                if ((*it)->toolTip(0) == s(coluna))
                    janela->tvComparacao->setCurrentItem(*it);
            ASSERT_NE(janela->linhaAtual(), nullptr);
            ASSERT_EQ(janela->linhaAtual()->coluna, s(coluna));
            windows.plan([&](QDialog&) {
                auto* editor = qobject_cast<TF_ParametrosVendaDetalhe*>(parametros::F_ParametrosVendaDetalhe.data());
                ASSERT_NE(editor, nullptr);
                EXPECT_EQ(lista.MainTable->fieldByName(s("CODIGO_EMPRESA")).value(), Value(segunda ? 2 : 1));
                script(*editor);
                if (editor->isVisible()) {
                    lista.MainTable->cancel();
                    editor->B_Sair->Click();
                }
            });
            // Alt+1 and Alt+2 stay with the buttons once they name the companies.
            widgets::Button* abrir = segunda ? janela->btnAbrirB : janela->btnAbrirA;
            EXPECT_EQ(abrir->shortcut(), QKeySequence(Qt::ALT | (segunda ? Qt::Key_2 : Qt::Key_1)));
            EXPECT_EQ(abrir->text(), s(segunda ? "Abrir na empresa 02" : "Abrir na empresa 01"));
            abrir->Click();
            if (depois)
                depois(*janela);
            janela->btnFechar->Click();
        });
        lista.btnCompararEmpresas->Click();
        EXPECT_EQ(windows.pending(), 0);
    }

    // Every page that holds the widget is the one its page control shows.
    static void esperaPaginasSelecionadas(const TF_ParametrosVendaDetalhe& editor, const QWidget* w)
    {
        for (const QWidget* p = w; p && p != &editor; p = p->parentWidget()) {
            if (const auto* pagina = qobject_cast<const widgets::TabSheet*>(p)) {
                EXPECT_EQ(pagina->pageControl()->activePage(), pagina) << pagina->caption().toStdString();
            }
        }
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
             {"VERIFICA_ESTOQUE", "Outras colunas", "Verifica estoque", "1", "0"},  // no control: in words
             {"ALMOXARIFADO_PRODUTO_3", "Estoque", "Almoxarifado (Coluna 3)", "1001 - Câmara Fria", ""},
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

// "Exportar CSV..." through its file chooser: the chosen file is written whole; cancelling
// writes nothing; an existing file is replaced only when the user says so; a file that cannot
// be written is said in words and the chooser comes back, the listed lines kept.
TEST_F(ComparaEmpresasJanelaTest, TheListedLinesAreExportedToTheChosenCsvFile)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const auto le = [](const QString& caminho) {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const auto arquivos = [&] { return QDir(pasta.path()).entryList(QDir::Files | QDir::NoDotAndDotDot); };
    // Each planned chooser: the file typed (empty: "Cancelar").
    const auto arquivo = [&](const QString& caminho, QString* sugerido = nullptr) {
        windows.plan([caminho, sugerido](QDialog& w) {
            auto* escolha = qobject_cast<widgets::FileChooser*>(&w);
            ASSERT_NE(escolha, nullptr) << "the module's chooser";
            EXPECT_EQ(escolha->acceptMode(), QFileDialog::AcceptSave);
            EXPECT_EQ(escolha->labelText(QFileDialog::Accept), s("&Salvar"));
            if (sugerido)
                *sugerido = escolha->selectedFiles().value(0);
            if (caminho.isEmpty()) {
                escolha->reject();
                return;
            }
            // Typed into the name field, then "Salvar".
            auto* nome = escolha->findChild<QLineEdit*>(s("fileNameEdit"));
            ASSERT_NE(nome, nullptr);
            nome->setText(caminho);
            static_cast<QDialog*>(escolha)->accept();
        });
    };

    TF_ParametrosVendaComparaEmpresas janela(session.db());
    escolhe(janela, 1, 2);
    janela.btnComparar->Click();
    const QByteArray esperado = parametros::csvRelatorio(janela.linhas(), s("(01) Goiânia"), s("(02) Anápolis"));
    const QString destino = pasta.filePath(s("goiania x anapolis.csv"));

    // The chosen file, written whole; the name offered names both companies, in the user's folder.
    QString sugerido;
    arquivo(destino, &sugerido);
    messages.expect(widgets::MsgType::Information, s("Comparação exportada para \"%1\".").arg(destino));
    janela.btnExportar->Click();
    EXPECT_EQ(sugerido, QDir::home().filePath(s("comparacao_01_02.csv")));
    EXPECT_EQ(le(destino), esperado);

    // "Cancelar": nothing written, nothing said.
    QFile::remove(destino);
    arquivo({});
    janela.btnExportar->Click();
    EXPECT_TRUE(arquivos().isEmpty());

    // An existing file stays as it was unless the user replaces it.
    {
        QFile antigo(destino);
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        antigo.write("antigo");
    }
    arquivo(destino);
    messages.expect(widgets::MsgType::Confirmation, s("O arquivo \"%1\" já existe. Deseja substituí-lo?").arg(destino), widgets::mrNo);
    arquivo({});
    janela.btnExportar->Click();
    EXPECT_EQ(le(destino), QByteArray("antigo"));
    arquivo(destino);
    messages.expect(widgets::MsgType::Confirmation, {}, widgets::mrYes);
    messages.expect(widgets::MsgType::Information, {});
    janela.btnExportar->Click();
    EXPECT_EQ(le(destino), esperado);

    // A folder that does not exist, then a file where the folder should be: said in words;
    // the chooser comes back and the next choice is written.
    const std::size_t linhas = janela.linhas().size();
    const QString semPasta = pasta.filePath(s("não existe/comparacao.csv"));
    const QString dentroDeArquivo = destino + s("/comparacao.csv");
    const QString outro = pasta.filePath(s("outro.csv"));
    arquivo(semPasta);
    messages.expect(widgets::MsgType::Error, s("Não foi possível gravar o arquivo \"%1\": a pasta \"%2\" não existe.")
                                                  .arg(semPasta, pasta.filePath(s("não existe"))));
    arquivo(dentroDeArquivo);
    messages.expect(widgets::MsgType::Error,
                    s("Não foi possível gravar o arquivo \"%1\": \"%2\" não é uma pasta.").arg(dentroDeArquivo, destino));
    arquivo(outro);
    messages.expect(widgets::MsgType::Information, {});
    janela.btnExportar->Click();
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_EQ(windows.pending(), 0);
    EXPECT_EQ(janela.linhas().size(), linhas);
    EXPECT_EQ(le(outro), esperado);
    EXPECT_EQ(arquivos(), (QStringList{s("goiania x anapolis.csv"), s("outro.csv")}));
}

// A line opens the editor of the company chosen on that company's row at the setting's pages;
// what the editor stores is compared again at once.
TEST_F(ComparaEmpresasJanelaTest, ALineOpensTheEditorOfEitherCompanyAtItsControl)
{
    abreNaLinha(
        "HORA_NOTIFICACAO_LEMBRETE_TIT", true,
        [&](TF_ParametrosVendaDetalhe& editor) {
            auto* controle = editor.controleChamado<QWidget>(s("edtHoraLembreteTitulo"));
            ASSERT_NE(controle, nullptr);
            esperaPaginasSelecionadas(editor, controle);
            editor.MainTable->fieldByName(s("HORA_NOTIFICACAO_LEMBRETE_TIT")).setValue(Value(0.75));
            editor.MainTable->fieldByName(s("DESC_HORA_NOTIF_LEMBRETE_TIT")).setValue(Value(s("18:00")));
            editor.B_Grava->Click();
        },
        [&](TF_ParametrosVendaComparaEmpresas& janela) {
            EXPECT_EQ(linha(janela, "HORA_NOTIFICACAO_LEMBRETE_TIT"), nullptr);
        });
}

// The editor opened at a line leaves the keyboard in the setting once it is shown: a control
// on a nested page, a row of a property grid; a setting a rule disables now is shown and
// marked, and the focus stays out of it.
TEST_F(ComparaEmpresasJanelaTest, TheEditorOpenedAtALineHasTheSettingFocused)
{
    abreNaLinha("CREDITA_ICMS_FRETE", true, [&](TF_ParametrosVendaDetalhe& editor) {
        auto* caixa = editor.controleChamado<QWidget>(s("chkCreditaICMSFrete"));
        ASSERT_NE(caixa, nullptr);
        esperaPaginasSelecionadas(editor, caixa);
        QWidget* foco = QApplication::focusWidget();
        EXPECT_EQ(foco, caixa) << (foco ? foco->objectName().toStdString() : "none");
        EXPECT_EQ(editor.focusWidget(), foco);
        ASSERT_NE(editor.localizar()->destaque(), nullptr);
    });
    abreNaLinha("IMPRIME_CANHOTO_PENDENTE_FAT", false, [&](TF_ParametrosVendaDetalhe& editor) {
        auto* grade = editor.controleChamado<widgets::DBVerticalGrid>(s("DBVerticalGrid_Faturamento"));
        ASSERT_NE(grade, nullptr);
        esperaPaginasSelecionadas(editor, grade);
        QWidget* foco = QApplication::focusWidget();
        EXPECT_TRUE(foco == grade || grade->isAncestorOf(foco)) << (foco ? foco->objectName().toStdString() : "none");
        ASSERT_NE(grade->focusedRow(), nullptr);
        EXPECT_EQ(grade->focusedRow()->objectName(), s("DBVerticalGrid_FaturamentoIMPRIME_CANHOTO_PENDENTE_FAT"));
    });
    // "Horário Notificaçao" waits for its switch, which is off in both companies.
    abreNaLinha("HORA_NOTIFICACAO_LEMBRETE_TIT", true, [&](TF_ParametrosVendaDetalhe& editor) {
        auto* hora = editor.controleChamado<QWidget>(s("edtHoraLembreteTitulo"));
        ASSERT_NE(hora, nullptr);
        EXPECT_FALSE(hora->isEnabled());
        esperaPaginasSelecionadas(editor, hora);
        EXPECT_NE(QApplication::focusWidget(), hora);
        QFrame* marca = editor.localizar()->destaque();
        ASSERT_NE(marca, nullptr);
        EXPECT_TRUE(marca->geometry().intersects(QRect(hora->mapTo(&editor, QPoint()), hora->size())));
    });
}

} // namespace
