// The catalogue of the editor's settings: found from the declared controls and grid rows of a
// built editor, with caption, column, kind, pages, hidden state and the text of a value as the
// screen shows it.
#include "EditorAberto.h"
#include "TestSession.h"
#include "support/Printers.h"

#include "data/Field.h"
#include "parametros/ParametrosColumns.h"
#include "parametros/ParametrosForms.h"
#include "parametros/TF_ParametrosVenda.h"
#include "parametros/editor/CatalogoConfiguracoes.h"
#include "parametros/editor/TF_ParametrosVendaDetalhe.h"
#include "widgets/Controls.h"
#include "widgets/testing/GTestDoubles.h"

#include <QDialog>
#include <QLineEdit>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include <functional>

using data::Value;
using parametros::editor::CatalogoConfiguracoes;
using parametros::editor::Configuracao;
using parametros_test::s;
using parametros_test::TestSession;
using widgets::ControlKind;
using widgets::testing::ScriptedMessages;
using widgets::testing::ScriptedModalRunner;

namespace {

class CatalogoConfiguracoesTest : public ::testing::Test {
protected:
    CatalogoConfiguracoesTest()
    {
        widgets::testing::reportFailuresToGTest();
        session.addCompany(1, s("Empresa 1"));
        session.insert(s("ZEBLO_VEN.TRANSPORTADORA"), {{s("SEQUENCIAL_TRANSPORTADORA"), 7}, {s("RAZAO_SOCIAL"), s("Rodo Sul")}});
        session.insert(s("ZEBLO_VEN.TRANSPORTADORA"),
                       {{s("SEQUENCIAL_TRANSPORTADORA"), 8}, {s("RAZAO_SOCIAL"), s("Expresso Norte")}});
        session.addParametros(1, {{s("IMPRIME_ETQ_CLIENTE_EXPEDICAO"), s("N")},
                                  {s("SEQUENCIAL_TRANSPORTADORA"), 7},
                                  {s("PERCENTUAL_LIMITE_TROCA"), 2.5},
                                  {s("IDENTIFICACAO_AMBIENTE_NFE"), 2},
                                  {s("IMPRIME_DANFE_CONFERENCIA"), 1},
                                  {s("SENHA_WS_VISILOG"), s("segredo")}});
    }

    // Runs the script while the editor is shown on company 1, then leaves it unchanged.
    void abre(const std::function<void(TF_ParametrosVendaDetalhe&)>& script)
    {
        parametros_test::abreEditor(windows, 1, script);
    }

    TestSession session;
    ScriptedMessages messages;
    ScriptedModalRunner windows;
};

// Every kind of declared control and the invoicing grid's rows are found with their caption,
// column, kind and the captions of the pages that hold them; the current value reads as the
// screen shows it.
TEST_F(CatalogoConfiguracoesTest, FindsTheDeclaredSettingsWithTheirPagesAndShownValues)
{
    abre([&](TF_ParametrosVendaDetalhe& editor) {
        const CatalogoConfiguracoes catalogo(&editor, editor.dsMainTable);
        struct Case {
            const char* nome;
            const char* legenda;
            const char* coluna;
            ControlKind tipo;
            const char* caminho;
            const char* textoAtual;
        };
        const std::vector<Case> cases{
            {"DBEdit5", "Transportadora", "SEQUENCIAL_TRANSPORTADORA", ControlKind::CodeField, "Parâmetros Gerais",
             "7 - Rodo Sul"},
            {"dbePercentualLimiteTroca", "Limite Troca", "PERCENTUAL_LIMITE_TROCA", ControlKind::Edit, "Parâmetros Gerais",
             "2,50"},
            {"cxDBRadioGroup1", "Identificação Ambiente", "IDENTIFICACAO_AMBIENTE_NFE", ControlKind::RadioGroup,
             "Faturamento › Nota Fiscal Eletrônica › Geral", "2 - Homologação"},
            {"chkImprimeDanfeConferencia", "Imprime DANFE Conferência", "IMPRIME_DANFE_CONFERENCIA",
             ControlKind::CheckBox, "Faturamento › Nota Fiscal Eletrônica › Geral", "Sim"},
            {"chkNFeTarjaCancelada", "Imprimir Tarja de NFe Cancelada", "NFE_TARJA_CANCELADA", ControlKind::CheckBox,
             "Faturamento › Nota Fiscal Eletrônica › Geral", "Não"},
            {"DBEdit34", "Senha WebService", "SENHA_WS_VISILOG", ControlKind::Edit,
             "Integração › Sistema de Roteirização", "********"},
            {"DBVerticalGrid_FaturamentoIMPRIME_CANHOTO_PENDENTE_FAT",
             "Imprimir Relação de Canhotos Pendentes por Cliente", "IMPRIME_CANHOTO_PENDENTE_FAT", ControlKind::CheckBox,
             "Faturamento", "Não"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.nome);
            const Configuracao* conf = catalogo.doNome(s(c.nome));
            ASSERT_NE(conf, nullptr);
            EXPECT_EQ(conf->legenda, s(c.legenda));
            EXPECT_EQ(conf->coluna, s(c.coluna));
            EXPECT_EQ(conf->tipo, c.tipo);
            EXPECT_EQ(conf->caminho(), s(c.caminho));
            EXPECT_EQ(conf->textoAtual(), s(c.textoAtual));
            EXPECT_EQ(catalogo.daColuna(s(c.coluna)), conf);
        }
    });
}

// A stored value of the log (text, a number, null) reads as the control would show it; a
// code is described from its table, a password never shows.
TEST_F(CatalogoConfiguracoesTest, AValueReadsAsTheControlShowsIt)
{
    abre([&](TF_ParametrosVendaDetalhe& editor) {
        const CatalogoConfiguracoes catalogo(&editor, editor.dsMainTable);
        struct Case {
            const char* coluna;
            Value valor;
            const char* texto;
        };
        const std::vector<Case> cases{
            {"IMPRIME_DANFE_CONFERENCIA", Value(s("1")), "Sim"},
            {"IMPRIME_DANFE_CONFERENCIA", Value(0), "Não"},
            {"IMPRIME_DANFE_CONFERENCIA", Value(), "Não"},
            {"IDENTIFICACAO_AMBIENTE_NFE", Value(s("1")), "1 - Produção"},
            {"IDENTIFICACAO_AMBIENTE_NFE", Value(1.0), "1 - Produção"},
            {"IDENTIFICACAO_AMBIENTE_NFE", Value(s("9")), "9"},  // no option stores it: as stored
            {"IDENTIFICACAO_AMBIENTE_NFE", Value(), ""},
            {"PERCENTUAL_LIMITE_TROCA", Value(s("12,5")), "12,50"},
            {"PERCENTUAL_LIMITE_TROCA", Value(3), "3,00"},
            {"SEQUENCIAL_TRANSPORTADORA", Value(s("8")), "8 - Expresso Norte"},
            {"SEQUENCIAL_TRANSPORTADORA", Value(99), "99"},
            {"HORA_BLOQUEIO_INADIMPLENCIA", Value(0.25), "06:00"},  // typed as HH:MM in a text
            {"SENHA_WS_VISILOG", Value(s("outra")), "********"},
            {"SENHA_WS_VISILOG", Value(), ""},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.coluna) + " " + c.valor.toText().toStdString());
            const Configuracao* conf = catalogo.daColuna(s(c.coluna));
            ASSERT_NE(conf, nullptr);
            EXPECT_EQ(conf->texto(c.valor), s(c.texto));
        }
    });
}

// Only the row's settings: every entry is bound to a column the row has, once per control; the
// child lists' controls and the texts that only show a description are left out; controls a
// rule hides read as hidden, a page merely not active does not.
TEST_F(CatalogoConfiguracoesTest, HoldsOnlyTheRowsSettingsAndTellsWhichAreHidden)
{
    abre([&](TF_ParametrosVendaDetalhe& editor) {
        const CatalogoConfiguracoes catalogo(&editor, editor.dsMainTable);
        const data::DataSet& row = *editor.dsMainTable->dataSet();
        ASSERT_GT(catalogo.configuracoes().size(), 300u);
        QSet<QString> nomes;
        int senhas = 0;
        for (const Configuracao& c : catalogo.configuracoes()) {
            // A password shown masked is named as one: the change history masks it by its name
            // also while its tab is not built.
            if (auto* edit = qobject_cast<QLineEdit*>(c.controle.data()); edit && edit->echoMode() != QLineEdit::Normal) {
                ++senhas;
                EXPECT_TRUE(c.coluna.contains(s("SENHA")) || c.coluna.contains(s("PASSWORD"))) << c.nome.toStdString();
            }
            EXPECT_NE(row.findField(c.coluna), nullptr) << c.nome.toStdString();
            EXPECT_NE(parametros::findParametrosColumn(c.coluna), nullptr) << c.nome.toStdString();
            EXPECT_FALSE(c.legenda.isEmpty()) << c.nome.toStdString();
            EXPECT_FALSE(c.paginas.isEmpty()) << c.nome.toStdString();
            EXPECT_FALSE(nomes.contains(c.nome)) << c.nome.toStdString();
            nomes.insert(c.nome);
        }
        EXPECT_GE(senhas, 3);
        // A description shown beside a code, and a child list's control.
        EXPECT_EQ(catalogo.doNome(s("txtRazaoSocialTransportadora")), nullptr);
        EXPECT_EQ(catalogo.daColuna(s("RAZAO_SOCIAL_TRANSPORTADORA")), nullptr);

        editor.mostraPagina(s("tsNFeGeral"));
        // Shown only for routing layout 3, which the company does not use.
        const Configuracao* coordenadas = catalogo.daColuna(s("ATUALIZAR_COORDENADAS_CLIENTE"));
        ASSERT_NE(coordenadas, nullptr);
        EXPECT_TRUE(coordenadas->oculta());
        // Allowed only with invoices in production; the company is in homologation.
        const Configuracao* servico = catalogo.doNome(s("CB_Imprime_NSServicoFormulario"));
        ASSERT_NE(servico, nullptr);
        EXPECT_FALSE(servico->oculta());
        EXPECT_TRUE(servico->desabilitada());
        // On a page that is merely not the active one.
        const Configuracao* limite = catalogo.doNome(s("dbePercentualLimiteTroca"));
        EXPECT_FALSE(limite->oculta());
        EXPECT_FALSE(limite->desabilitada());
        EXPECT_EQ(catalogo.doControle(limite->controle), limite);
    });
}

// Every setting is named as the screen names it (the history and the comparison show these
// names): never by a bare column name nor by a caption of one letter, and settings of one page
// are told apart; a time of day reads as HH:MM, also as the log keeps it (a number as text).
TEST_F(CatalogoConfiguracoesTest, EverySettingHasAReadableNameAndTimesReadAsHoursAndMinutes)
{
    abre([&](TF_ParametrosVendaDetalhe& editor) {
        const CatalogoConfiguracoes catalogo(&editor, editor.dsMainTable);
        const QRegularExpression nomeDeColuna(s("^[A-Z0-9]+(_[A-Z0-9]+)+$"));
        QHash<QString, QString> nomes;  // page and name -> control
        int horas = 0;
        for (const Configuracao& c : catalogo.configuracoes()) {
            SCOPED_TRACE(c.nome.toStdString() + " " + c.legenda.toStdString());
            EXPECT_FALSE(nomeDeColuna.match(c.legenda).hasMatch());
            int letras = 0;
            for (QChar ch : c.legenda)
                letras += ch.isLetter();
            EXPECT_GE(letras, 2);
            const QString chave = c.caminho() + s(" | ") + c.legenda;
            EXPECT_FALSE(nomes.contains(chave)) << "also " << nomes.value(chave).toStdString();
            nomes.insert(chave, c.nome);
            if (c.tipo == ControlKind::TimeEdit) {
                ++horas;
                EXPECT_EQ(c.texto(Value(s("1,11041666666667"))), s("02:39"));
                EXPECT_EQ(c.texto(Value(0.25)), s("06:00"));
            }
        }
        EXPECT_GE(horas, 8);
        struct Case {
            const char* coluna;
            const char* legenda;
        };
        for (const Case& c : std::vector<Case>{
                 {"LIMITA_DATA_ROMANEIO", "Limitar Data do Romaneio até"},  // a check box without text
                 {"DIAS_DATA_ROMANEIO", "Limitar Data do Romaneio até … Dias"},
                 {"QTDE_FINAL_SOB_CONSULTA", "Quantidade Sob Consulta … a"},
                 {"TABELA_PRECO_ESTOQUE", "Tabela de Preço do Estoque"},  // the key stored for the number shown
                 {"NUMERO_JOB_PONTUALIDADE", "Política de Pontualidade › Serviço › ID Job"},
                 {"HR_EXECUCAO_JOB_PONTUALIDADE", "Política de Pontualidade › Horário Execução"},
                 {"HORA_BLOQUEIO_INADIMPLENCIA", "Bloqueio por Inadimplência › Horário Execução"},
             }) {
            SCOPED_TRACE(c.coluna);
            const Configuracao* conf = catalogo.daColuna(s(c.coluna));
            ASSERT_NE(conf, nullptr);
            EXPECT_EQ(conf->legenda, s(c.legenda));
        }
        // A column no control shows reads as its words.
        EXPECT_EQ(parametros::editor::nomeDaColuna(s("NUMERO_JOB_CANCEL_PEDIDO")),
                  s("Número do serviço (job) de cancelamento de pedidos"));
        EXPECT_EQ(parametros::editor::nomeDaColuna(s("EMITENTE_ID_ENTIDADE")), s("Emitente id entidade"));
    });
}

} // namespace
