// Each sub-dialog of the editor opened by its button, used as a person uses it and closed, on
// the module loaded as the host loads it; what it stores is read back from the database with a
// connection of the test's own.
#include "e2e/Aparencia.h"
#include "e2e/Modulo.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace e2e;

namespace {

// Captions, messages and SQL with accented letters are UTF-8 literals, and controls are looked up
// by these exact captions.
QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// Meant for queries that yield one number, such as the counts taken before and after each use of a
// dialog.
long long conta(const QString& sql)
{
    return consulta(sql).toLongLong();
}

// Leaves the editor; a row changed by the test is not stored.
void saiSemGravar(QWidget& editor)
{
    // The click is wrapped because the question comes in answer to it. Use this only where the
    // record has been changed; an untouched editor is left with a plain click on "Sair".
    comMensagem([&] { clica(botao(editor, s("Sair"))); }, s("Deseja gravar o registro?"), s("Não"));
}

// Makes sure a box is checked, whatever its state was: it clicks only an unchecked one, since a
// second click would undo the first. If the box is not found, the ASSERT returns from this
// function alone and the caller goes on.
void marca(QWidget& janela, const char* nome)
{
    auto* caixa = controle<QAbstractButton>(janela, nome);
    ASSERT_NE(caixa, nullptr) << nome;
    if (!caixa->isChecked())
        clica(caixa);
    EXPECT_TRUE(caixa->isChecked()) << nome;
}

} // namespace

// "Pedido" > "Horário Digitação": an exception of the order hours for a user, added through its
// dialog and stored at once.
TEST(Dialogos, ExcecaoDeHorarioDeDigitacao)
{
    // The same company and user appear in the query, in the dialog and in the check of the time
    // below; change them together.
    const QString excecoes = s("SELECT count(*) FROM \"ZEBLO_VEN$USUARIO_EXCECAO_HORARIO\" WHERE CODIGO_EMPRESA = 2 AND "
                               "USUARIO = 'FINANCEIRO'");
    // The dialog takes only employees of the company: FINANCEIRO works for company 4 in the
    // demo data, and here also for company 2.
    executa(s("INSERT OR IGNORE INTO \"ZEBLO_RH$FUNCIONARIO\" (CODIGO_FUNCIONARIO, NOME, USERNAME, CODIGO_EMPRESA, "
              "VISUALIZAR_REGIOES) VALUES (9001, 'Analista financeiro da filial', 'FINANCEIRO', 2, 1)"));
    const long long antes = conta(excecoes);
    naLista([&](QWidget& lista) {
        alteraEmpresa(lista, 2, [&](QWidget& editor) {
            vaiPara(editor, {s("Pedido"), s("Horário Digitação")});
            // Read before the box is touched, because it decides how the editor is left. If the
            // box was already on, marca changes nothing and "Sair" closes without a question;
            // otherwise the record has changed and the question must be answered.
            const bool jaAtiva = controle<QAbstractButton>(editor, "dbchkAtivaHorario")->isChecked();
            marca(editor, "dbchkAtivaHorario");
            comJanela([&] { clica(controle(editor, "btnAdicionarHorarioPedido")); },
                      [&](QWidget& dialogo) {
                          EXPECT_EQ(dialogo.objectName(), s("F_ParametrosVendaDetalheExcecoesHorario"));
                          esperaSemCortes(dialogo);
                          digita(controle(dialogo, "edtUsuario"), s("FINANCEIRO"));
                          // The times are typed as bare digits, hours and then minutes, without
                          // the colon.
                          digita(controle(dialogo, "edtHorarioInicial"), s("0600"));
                          digita(controle(dialogo, "edtHorarioFinal"), s("2230"));
                          clica(botao(dialogo, s("Grava")));
                      });
            if (jaAtiva)
                clica(botao(editor, s("Sair")));
            else
                saiSemGravar(editor);
        });
    });
    // The row must be there even when the editor was left without storing, since the dialog writes
    // it on its own "Grava".
    EXPECT_EQ(conta(excecoes), antes + 1);
    // The time is stored as a fraction of a day. 22:30 is 0.9375, and times 24 and 60 that gives
    // 1350, the same as 22 * 60 + 30. Rounding removes the small error a binary fraction may
    // leave.
    EXPECT_EQ(consulta(s("SELECT round(HORARIO_FINAL * 24 * 60) FROM \"ZEBLO_VEN$USUARIO_EXCECAO_HORARIO\" WHERE "
                         "CODIGO_EMPRESA = 2 AND USUARIO = 'FINANCEIRO'"))
                  .toDouble(),
              22 * 60 + 30);
}

// "Faturamento": the additional data of the invoice changed and stored with "Grava"; its
// history then shows the version before, read and closed; a freight modality added through its
// dialog.
TEST(Dialogos, HistoricoDosDadosAdicionaisEModalidadeDeFrete)
{
    // The editor is opened twice from the same list. The first visit ends with "Grava", so that
    // the second finds the new text already in the history.
    naLista([&](QWidget& lista) {
        alteraEmpresa(lista, 1, [&](QWidget& editor) {
            vaiPara(editor, {s("Faturamento"), s("Dados Adicionais Danfe")});
            auto* dados = controle<QPlainTextEdit>(editor, "mmDados");
            ASSERT_NE(dados, nullptr);
            // The click puts the focus in the text, and Ctrl+End moves the cursor behind the last
            // character. Without that, the sentence could land in the middle of the text and the
            // endsWith check below would fail.
            clica(dados);
            QTest::keyClick(dados, Qt::Key_End, Qt::ControlModifier);
            escreve(dados, s(" Obrigado pela preferência."));
            clica(botao(editor, s("Grava")));
        });
        alteraEmpresa(lista, 1, [&](QWidget& editor) {
            vaiPara(editor, {s("Faturamento"), s("Dados Adicionais Danfe")});
            comJanela([&] { clica(controle(editor, "b_modificaDanfe")); },
                      [&](QWidget& historico) {
                          EXPECT_EQ(historico.objectName(), s("F_ParametrosVendaDetalheHistoricoDadosAdicionais"));
                          esperaSemCortes(historico);
                          auto* versoes = controle<QAbstractItemView>(historico, "cxGrid1DBTableView1");
                          ASSERT_NE(versoes, nullptr);
                          ASSERT_GT(versoes->model()->rowCount(), 0);
                          // The newest version first: the text stored by the save before.
                          QStringList celulas;
                          // All cells of the first row are joined, so the check does not depend on
                          // which column shows the text, and a failure prints the whole row.
                          for (int c = 0; c < versoes->model()->columnCount(); ++c)
                              celulas << versoes->model()->index(0, c).data().toString();
                          EXPECT_TRUE(celulas.join(u'|').contains(s("Obrigado pela preferência")))
                              << celulas.join(u'|').toStdString();
                          // visualRect gives its rectangle in coordinates of the viewport, so the
                          // click has to go to the viewport and not to the view.
                          clicaEm(versoes->viewport(), versoes->visualRect(versoes->model()->index(0, 0)).center());
                          clica(botao(historico, s("Sair")));
                      });

            vaiPara(editor, {s("Faturamento"), s("Frete"), s("Modalidade")});
            comJanela([&] { clica(controle(editor, "btnNovaModalidadeFrete")); },
                      [&](QWidget& modalidade) {
                          EXPECT_EQ(modalidade.objectName(), s("F_ParametrosVendaDetalheModalidadeFrete"));
                          esperaSemCortes(modalidade);
                          // The code 77 is the key the query at the end looks for.
                          digita(controle(modalidade, "DBEdit1"), s("77"));
                          digita(controle(modalidade, "DBEdit2"), s("Retira no balcão"));
                          // The radio button is found by its caption. This choice is what the
                          // final query expects to read back as T.
                          for (QRadioButton* r : modalidade.findChildren<QRadioButton*>())
                              if (r->text() == s("Terceiro"))
                                  clica(r);
                          clica(botao(modalidade, s("Grava")));
                      });
            clica(botao(editor, s("Sair")));
        });
    });
    // The sentence must stand at the end of the stored text, which shows that it was appended and
    // that "Grava" reached the database.
    EXPECT_TRUE(consulta(s("SELECT DADOS_ADICIONAIS_DANFE FROM \"ZEBLO_VEN$PARAMETROS\" WHERE CODIGO_EMPRESA = 1"))
                    .toString()
                    .endsWith(s(" Obrigado pela preferência.")));
    // Joins description and transport type into one value, so a single comparison covers both:
    // "Retira no balcão" and T give "Retira no balcão/T".
    EXPECT_EQ(consulta(s("SELECT DESCRICAO || '/' || TIPO_TRANSPORTE FROM \"ZEBLO_FIS$MODALIDADE_FRETE_NFE\" WHERE "
                         "CODIGO_MODALIDADE_FRETE = 77"))
                  .toString(),
              s("Retira no balcão/T"));
}

// "ICMS": a supplier for a state, chosen in the search dialog.
TEST(Dialogos, FornecedorPorUF)
{
    // Counts every supplier row of company 1, whatever the state or supplier, because the test
    // does not fix which one the search dialog yields.
    const QString fornecedores = s("SELECT count(*) FROM \"ZEBLO_VEN$PARAMETROS_FORNECEDOR_UF\" WHERE CODIGO_EMPRESA = 1");
    const long long antes = conta(fornecedores);
    naLista([&](QWidget& lista) {
        alteraEmpresa(lista, 1, [&](QWidget& editor) {
            vaiPara(editor, {s("ICMS")});
            comJanela([&] { clica(controle(editor, "b_configurarUF")); },
                      [&](QWidget& dialogo) {
                          EXPECT_EQ(dialogo.objectName(), s("F_ParametrosVendaDetalheFornecedorUF"));
                          esperaSemCortes(dialogo);
                          // The search window opens from within the dialog, so its handler is
                          // nested in the dialog's. The dialog is still open afterwards and gets
                          // its own "Sair".
                          comJanela([&] { clica(controle(dialogo, "btnAdiciona")); },
                                    [&](QWidget& pesquisa) { escolheNaPesquisa(pesquisa); });
                          clica(botao(dialogo, s("Sair")));
                      });
            // The supplier was added in the dialog and the editor's own record was not touched, so
            // no question is expected here.
            clica(botao(editor, s("Sair")));
        });
    });
    EXPECT_EQ(conta(fornecedores), antes + 1);
}

// "Expedição": the tendal weight-confirmation exceptions and the workstations of the boxes,
// each a product or a workstation chosen in the search dialog.
TEST(Dialogos, ExcecoesDoTendalEEstacoesDeTrabalho)
{
    // Both settings are switched on in the database before the editor opens, so the record it
    // loads already has them. The test then need not change the record, and the editor can be left
    // by a plain "Sair".
    executa(s("UPDATE \"ZEBLO_VEN$PARAMETROS\" SET CONFIRMA_PESO_EXPEDICAO_TENDAL = 1, PERMISSAO_ESTACAO_EXPEDICAO = 1 "
              "WHERE CODIGO_EMPRESA = 3"));
    const QString tendal = s("SELECT count(*) FROM \"ZEBLO_VEN$PARAMETRO_EXPEDICAO_TENDAL\" WHERE CODIGO_EMPRESA = 3");
    // Only rows with PERMITE_CAIXARIA = 1 count, so a workstation stored without that permission
    // would not satisfy the check at the end.
    const QString estacoes =
        s("SELECT count(*) FROM \"ZEBLO_VEN$PARAMETROS_ESTACAO_EXPEDICAO\" WHERE CODIGO_EMPRESA = 3 AND PERMITE_CAIXARIA = 1");
    const long long antesTendal = conta(tendal);
    const long long antesEstacoes = conta(estacoes);
    naLista([&](QWidget& lista) {
        alteraEmpresa(lista, 3, [&](QWidget& editor) {
            vaiPara(editor, {s("Expedição")});
            // This button belongs to a row of the vertical grid, so it is reached through the
            // grid's name with the row's caption and name, not looked up as a control of its own.
            comJanela([&] { clicaBotaoDaLinha(editor, "cxDBVerticalGrid1", s("Exceções"), "VG_EXCECOES"); },
                      [&](QWidget& dialogo) {
                          EXPECT_EQ(dialogo.objectName(), s("F_ParametrosVendaDetalheExcecoes"));
                          esperaSemCortes(dialogo);
                          comJanela([&] { clica(controle(dialogo, "btnAdicionarProduto")); },
                                    [&](QWidget& pesquisa) { escolheNaPesquisa(pesquisa); });
                          clica(botao(dialogo, s("Sair")));
                      });
            comJanela(
                [&] {
                    clicaBotaoDaLinha(editor, "cxDBVerticalGrid1", s("Estações de Trabalho Caixaria"),
                                      "VG_ESTACOES_TRABALHO_CAIXARIA");
                },
                [&](QWidget& dialogo) {
                    EXPECT_EQ(dialogo.objectName(), s("F_ParametrosVendaDetalheEstacoesTrabalhoExpedicao"));
                    esperaSemCortes(dialogo);
                    // The button has the same name as the one in the exceptions dialog, although a
                    // workstation is added here. The lookup starts from the dialog passed in, so
                    // the two do not mix.
                    comJanela([&] { clica(controle(dialogo, "btnAdicionarProduto")); },
                              [&](QWidget& pesquisa) { escolheNaPesquisa(pesquisa); });
                    clica(botao(dialogo, s("Sair")));
                });
            clica(botao(editor, s("Sair")));
        });
    });
    // Each list must have grown by exactly one. The two counts are separate, so a failure tells
    // which of the two dialogs did not store its row.
    EXPECT_EQ(conta(tendal), antesTendal + 1);
    EXPECT_EQ(conta(estacoes), antesEstacoes + 1);
}

// "Crédito e Cobrança": a company marked as taking part in credit and collection, at once.
TEST(Dialogos, EmpresasDoCreditoECobranca)
{
    // A company never marked may hold NULL; IFNULL makes it 0, so that it compares like one that
    // is unmarked.
    const QString marca4 = s("SELECT IFNULL(PARTICIPA_CREDITO_COBRANCA, 0) FROM \"ZEBLO_FIS$EMPRESA\" WHERE CODIGO_EMPRESA = 4");
    const long long antes = consulta(marca4).toLongLong();
    naLista([&](QWidget& lista) {
        alteraEmpresa(lista, 1, [&](QWidget& editor) {
            vaiPara(editor, {s("Crédito e Cobrança"), s("Maior Acúmulo (CISP) / Maior Exposição Cliente")});
            // The box is checked before the companies button is used. This change belongs to the
            // editor's record and is given up at the end.
            marca(editor, "chkAtivarAcumulo");
            comJanela([&] { clica(controle(editor, "btn_Empresas")); },
                      [&](QWidget& dialogo) {
                          EXPECT_EQ(dialogo.objectName(), s("F_ParametrosVendaDetalheParticipaCreditoCobranca"));
                          esperaSemCortes(dialogo);
                          auto* grade = controle<QAbstractItemView>(dialogo, "gridEmpresaFilial");
                          ASSERT_NE(grade, nullptr);
                          // Stays -1 when no row shows company 4, which the ASSERT below catches
                          // before the value is used as a row. The codes seen on the way are kept
                          // for its message. Text that is no number converts to 0 and so cannot
                          // pass for 4.
                          int linha = -1;
                          QStringList codigos;
                          for (int i = 0; i < grade->model()->rowCount(); ++i) {
                              codigos << grade->model()->index(i, 0).data().toString();
                              if (codigos.last().toInt() == 4)
                                  linha = i;
                          }
                          ASSERT_GE(linha, 0) << codigos.join(u' ').toStdString();
                          // Column 3 holds the mark, while the code was read from column 0; both
                          // numbers depend on the order of the grid's columns.
                          marcaCelula(grade, linha, 3);
                          clica(botao(dialogo, s("Sair")));
                      });
            // Refuses the editor's changes only. The company's mark was written from the dialog
            // and must survive, as the check below shows.
            saiSemGravar(editor);
        });
    });
    // The click toggles the mark, so the expected value is the opposite of the one before: 1
    // becomes 0, and 0 becomes 1. The test therefore holds whatever state the company starts in.
    EXPECT_EQ(consulta(marca4).toLongLong(), antes == 1 ? 0 : 1);
}

// "Certificado Inspeção Sanitária": a note added through its dialog.
TEST(Dialogos, ObservacaoDoCertificado)
{
    // The text in the condition must be the one typed into DBMemo1 below. The second memo's text
    // is not checked.
    const QString notas = s("SELECT count(*) FROM \"ZEBLO_VEN$PARAMETROS_OBS_CERTIFICADO\" WHERE CODIGO_EMPRESA = 1 AND "
                            "OBSERVACAO_GERAL = 'Produto resfriado'");
    naLista([&](QWidget& lista) {
        alteraEmpresa(lista, 1, [&](QWidget& editor) {
            vaiPara(editor, {s("Certificado Inspeção Sanitária")});
            comJanela([&] { clica(controle(editor, "b_AdicionaObs")); },
                      [&](QWidget& dialogo) {
                          EXPECT_EQ(dialogo.objectName(), s("F_ParametrosVendaDetalheCertificadoInspecao"));
                          esperaSemCortes(dialogo);
                          escreve(controle(dialogo, "DBMemo1"), s("Produto resfriado"));
                          escreve(controle(dialogo, "DBMemo2"), s("Manter entre 0 e 4 graus"));
                          clica(botao(dialogo, s("Grava")));
                      });
            clica(botao(editor, s("Sair")));
        });
    });
    // Compared with 1 and not with a count taken before, so company 1 must have no note with this
    // text when the test starts. A second run on the same database would find two if the first
    // note were still there.
    EXPECT_EQ(conta(notas), 1);
}
