// "Verificar empresas": the save checks of every company the user may see run on the stored
// rows, nothing stored; exactly the companies whose rows break a rule are listed, with the
// setting, and a line opens the editor there; the list goes to a CSV file.
#include "TestSession.h"

#include "parametros/GravacaoParametros.h"
#include "parametros/ParametrosForms.h"
#include "parametros/TF_ParametrosVenda.h"
#include "parametros/TF_ParametrosVendaVerificaEmpresas.h"
#include "parametros/VerificacaoEmpresas.h"
#include "parametros/editor/TF_ParametrosVendaDetalhe.h"
#include "widgets/Commands.h"
#include "widgets/testing/GTestDoubles.h"

#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

using data::Value;
using parametros_test::s;
using widgets::testing::ScriptedMessages;
using widgets::testing::ScriptedModalRunner;

namespace {

class VerificacaoEmpresasTest : public ::testing::Test {
protected:
    VerificacaoEmpresasTest()
    {
        widgets::testing::reportFailuresToGTest();
        for (int i = 1; i <= 6; ++i)
            session.addCompany(i, s("Filial %1").arg(i), i != 5);
        session.addParametros(1);
        // A rule whose check moves the focus nowhere (the setting comes from its message).
        session.addParametros(2, {{s("LIMITA_DATA_ROMANEIO"), 1}, {s("DIAS_DATA_ROMANEIO"), 0}});
        // A rule whose check focuses its control.
        session.addParametros(3, {{s("SERIE_NFE_ENT_PRODUTOR_RURAL"), s("919")}});
        session.addParametros(4, {{s("SERIE_NFE_ENT_PRODUTOR_RURAL"), s("920")}});
        // Broken too, but the user may not see it.
        session.addParametros(5, {{s("LIMITA_DATA_ROMANEIO"), 1}});
        // A job process on without its hour: refused by the job step's own check, no job made.
        session.addParametros(6, {{s("PROCESSA_MAIOR_EXPOSICAO"), 1}});
    }

    // What a verification must leave as it was.
    std::vector<parametros::RegistroGravado> retrato()
    {
        std::vector<parametros::RegistroGravado> r;
        for (int i = 1; i <= 6; ++i)
            r.push_back(parametros::leRegistroGravado(Value(i)));
        r.push_back({{s("LOG"), session.value(s("SELECT COUNT(*) FROM ZEBLO.PARAMETRO_LOG"))},
                     {s("JOBS"), session.value(s("SELECT COUNT(*) FROM DBA_JOBS"))}});
        return r;
    }

    parametros_test::TestSession session;
    ScriptedMessages messages;
    ScriptedModalRunner windows;
};

TEST_F(VerificacaoEmpresasTest, ExactlyTheCompaniesWhoseStoredRowsBreakARuleAreListedAndNothingIsStored)
{
    const auto antes = retrato();
    // The checks complete this column in the row they check (a save would store 0).
    ASSERT_TRUE(antes[0].value(s("HR_EXECUCAO_MAIOR_ACUMULO")).isNull());
    TF_ParametrosVenda lista;
    lista.MainTable->open();
    lista.MainTable->locate(s("CODIGO_EMPRESA"), {Value(4)});
    std::vector<int> progresso;
    const auto recusas = parametros::verificaEmpresas(lista, [&](int feitas, int total) {
        progresso.push_back(feitas * 10 + total);
        return true;
    });

    ASSERT_EQ(recusas.size(), 3u);
    EXPECT_EQ(recusas[0].empresa, Value(2));
    EXPECT_EQ(recusas[0].nomeEmpresa, s("Filial 2"));
    EXPECT_EQ(recusas[0].mensagem, s("Verifique! a Quantidade de Dias para Limitar a Data do Romaneio deve ser maior que 0"));
    EXPECT_EQ(recusas[0].coluna, s("DIAS_DATA_ROMANEIO"));
    EXPECT_EQ(recusas[1].empresa, Value(3));
    EXPECT_EQ(recusas[1].coluna, s("SERIE_NFE_ENT_PRODUTOR_RURAL"));
    EXPECT_TRUE(recusas[1].mensagem.startsWith(s("Série de NF-e Entrada Produtor Rural")));
    EXPECT_EQ(recusas[2].empresa, Value(6));
    EXPECT_TRUE(recusas[2].mensagem.startsWith(s("É necessário informar o horário para o JOB de Maior Exposição")));
    EXPECT_EQ(progresso, (std::vector<int>{15, 25, 35, 45, 55}));

    // Nothing written, no change left in the list's dataset, no transaction, the list where it was.
    EXPECT_EQ(retrato(), antes);
    EXPECT_EQ(lista.MainTable->state(), data::DataSetState::Browse);
    EXPECT_FALSE(lista.MainTable->updatesPending());
    EXPECT_FALSE(session.db().inTransaction());
    EXPECT_EQ(lista.MainTable->fieldByName(s("CODIGO_EMPRESA")).value(), Value(4));
    EXPECT_TRUE(messages.shown().empty());

    // Stopped between companies by the progress: only those checked so far.
    int chamadas = 0;
    const auto parcial = parametros::verificaEmpresas(lista, [&](int, int) { return ++chamadas < 2; });
    ASSERT_EQ(parcial.size(), 1u);
    EXPECT_EQ(parcial[0].empresa, Value(2));
}

TEST_F(VerificacaoEmpresasTest, TheWindowListsTheRefusalsWithTheirSettingsExportsThemAndOpensTheEditorThere)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString destino = pasta.filePath(s("verificacao.csv"));
    TF_ParametrosVenda lista;
    lista.show();
    windows.plan([&](QDialog& w) {
        auto* janela = qobject_cast<TF_ParametrosVendaVerificaEmpresas*>(&w);
        ASSERT_NE(janela, nullptr);
        ASSERT_EQ(janela->tvRecusas->topLevelItemCount(), 3);
        EXPECT_EQ(janela->pbVerificacao->value(), 5);
        EXPECT_EQ(janela->pbVerificacao->maximum(), 5);
        EXPECT_EQ(janela->lblResumo->text(), s("5 empresa(s) verificada(s): 3 recusada(s)."));
        for (const auto& r : janela->recusas()) {
            EXPECT_FALSE(r.aba.isEmpty()) << r.coluna.toStdString();
            EXPECT_FALSE(r.configuracao.isEmpty()) << r.coluna.toStdString();
            EXPECT_FALSE(r.controle.isEmpty()) << r.coluna.toStdString();
        }
        QTreeWidgetItem* serie = janela->tvRecusas->topLevelItem(1);
        EXPECT_EQ(serie->text(0), s("(03) Filial 3"));
        EXPECT_EQ(serie->text(3), janela->recusas()[1].configuracao);

        // To the file chosen, in the comparison's CSV form.
        windows.plan([&](QDialog& d) {
            auto* escolha = qobject_cast<QFileDialog*>(&d);
            ASSERT_NE(escolha, nullptr);
            auto* nome = escolha->findChild<QLineEdit*>(s("fileNameEdit"));
            ASSERT_NE(nome, nullptr);
            nome->setText(destino);
            static_cast<QDialog*>(escolha)->accept();
        });
        messages.expect(widgets::MsgType::Information, s("Verificação exportada para \"%1\".").arg(destino));
        janela->btnExportar->Click();
        QFile arquivo(destino);
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
        EXPECT_EQ(arquivo.readAll(), parametros::csvVerificacao(janela->recusas()));
        const QByteArray csv = parametros::csvVerificacao(janela->recusas());
        EXPECT_TRUE(csv.startsWith("\xEF\xBB\xBF\"Empresa\";\"Raz\xC3\xA3o Social\";\"Aba\";"));
        EXPECT_EQ(csv.count("\r\n"), 4);

        // The line of company 3 opens its editor at the series; fixed there and stored, the
        // company leaves the list.
        janela->tvRecusas->setCurrentItem(serie);
        windows.plan([&](QDialog&) {
            auto* editor = qobject_cast<TF_ParametrosVendaDetalhe*>(parametros::F_ParametrosVendaDetalhe.data());
            ASSERT_NE(editor, nullptr);
            EXPECT_EQ(lista.MainTable->fieldByName(s("CODIGO_EMPRESA")).value(), Value(3));
            QWidget* foco = editor->focusedControl();
            ASSERT_NE(foco, nullptr);
            EXPECT_EQ(foco->objectName(), janela->recusas()[1].controle);
            editor->MainTable->fieldByName(s("SERIE_NFE_ENT_PRODUTOR_RURAL")).setValue(Value(s("930")));
            editor->B_Grava->Click();
        });
        janela->btnAbrir->Click();
        ASSERT_EQ(janela->tvRecusas->topLevelItemCount(), 2);
        EXPECT_EQ(janela->recusas()[1].empresa, Value(6));
        janela->btnFechar->Click();
    });
    lista.btnVerificarEmpresas->Click();
    EXPECT_EQ(windows.pending(), 0);
    EXPECT_EQ(messages.pending(), 0);
}

} // namespace
