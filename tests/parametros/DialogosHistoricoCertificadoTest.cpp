// Two sub-dialogs of the parameters editor: the history of the invoice's additional-data text
// (earlier versions brought back into the row being edited) and the note of the sanitary
// inspection certificate (a record editor on the editor's note list).
#include "TestSession.h"

#include "data/DataSource.h"
#include "data/Query.h"
#include "module/Helpers.h"
#include "parametros/TF_ParametrosVenda.h"
#include "parametros/dialogs/TF_ParametrosVendaDetalheCertificadoInspecao.h"
#include "parametros/dialogs/TF_ParametrosVendaDetalheHistoricoDadosAdicionais.h"
#include "parametros/editor/TF_ParametrosVendaDetalhe.h"
#include "widgets/Commands.h"
#include "widgets/DBGrid.h"
#include "widgets/Edits.h"
#include "widgets/testing/GTestDoubles.h"

#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QHelpEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

using parametros_test::s;
using data::Value;
using parametros_test::TestSession;
using widgets::testing::ScriptedMessages;
using widgets::testing::ScriptedModalRunner;

namespace {

using Historico = TF_ParametrosVendaDetalheHistoricoDadosAdicionais;
using Certificado = TF_ParametrosVendaDetalheCertificadoInspecao;

const QString kDanfe = s("DADOS_ADICIONAIS_DANFE");
const QString kTextoAtual = s("Texto atual <numero_pedido>");

// A version longer than the 255 characters of VALOR_ANTERIOR.
QString versaoLonga()
{
    QString texto;
    for (int i = 0; texto.size() < 600; ++i)
        texto += s("Linha %1: Pedido <numero_pedido> entregue em <data_entrega>.\n").arg(i);
    return texto;
}

class DialogosHistoricoCertificadoTest : public ::testing::Test {
protected:
    DialogosHistoricoCertificadoTest()
    {
        widgets::testing::reportFailuresToGTest();
        for (int codigo : {1, 2, 3})
            session.addCompany(codigo, s("Empresa %1").arg(codigo));
        session.addParametros(1, {{kDanfe, kTextoAtual}});
        session.addParametros(2);
        // The log the row's insert wrote; each test writes the history it needs.
        session.db().exec(s("DELETE FROM ZEBLO.PARAMETRO_LOG"));
    }

    // One logged version of a column (DADOS_ADICIONAIS_DANFE of ZEBLO_VEN.PARAMETROS unless said).
    void versao(const QString& chave, double dia, const QString& texto, const QString& usuario = s("ANA"),
                const QString& campo = kDanfe, const QString& tabela = s("ZEBLO_VEN.PARAMETROS"))
    {
        session.insert(s("ZEBLO.PARAMETRO_LOG"),
                       {{s("NOME_TABELA"), tabela}, {s("NOME_CAMPO"), campo}, {s("CHAVE_TABELA"), chave},
                        {s("USUARIO"), usuario}, {s("DATA_ALTERACAO"), Value::dateTime(dia)},
                        {s("VALOR_ANTERIOR"), s("não lido")}, {s("VALOR_ATUAL"), texto}});
    }

    // Company 1: three versions logged out of order, the newest the long one; one of another
    // column and one of another table. Company 2 and company 10 one each; company 3 none.
    void historicoPadrao()
    {
        versao(s("CODIGO_EMPRESA: 1"), 45000.25, s("Primeira"), s("ANA"));
        versao(s("CODIGO_EMPRESA: 1"), 45002.75, versaoLonga(), s("CARLOS"));
        versao(s("CODIGO_EMPRESA: 1"), 45001.5, s("Segunda"), s("BRUNO"));
        versao(s("CODIGO_EMPRESA: 1"), 45003, s("Outra coluna"), s("ANA"), s("OBSERVACAO_NOTA_PAUTA"));
        versao(s("CODIGO_EMPRESA: 1"), 45003, s("Outra tabela"), s("ANA"), kDanfe, s("ZEBLO_VEN.PARAMETROS_UF"));
        versao(s("CODIGO_EMPRESA: 2"), 45000, s("Da empresa 2"));
        versao(s("CODIGO_EMPRESA: 10"), 45000, s("Da empresa 10"));
    }

    QString danfeGravado(int empresa)
    {
        return session.value(s("SELECT DADOS_ADICIONAIS_DANFE FROM ZEBLO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :C"),
                             {{s("C"), empresa}})
            .toText();
    }

    // The column texts the grid shows, row by row.
    static QStringList coluna(const Historico& d, int column)
    {
        QStringList textos;
        const QAbstractItemModel* model = d.cxGrid1DBTableView1->model();
        for (int row = 0; row < model->rowCount(); ++row)
            textos << model->index(row, column).data().toString();
        return textos;
    }

    TestSession session;
    ScriptedMessages messages;
    ScriptedModalRunner windows;
};

// The parameters row as the editor holds it: company 1, stored with cached updates.
struct LinhaParametros {
    explicit LinhaParametros(data::Connection& db) : query(&db), fonte(&query)
    {
        query.sql().setText(s("SELECT CODIGO_EMPRESA, DADOS_ADICIONAIS_DANFE FROM ZEBLO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1"));
        query.setCachedUpdates(true);
        query.open();
        TCF_Global_FormXE::SetFlagKey(&query, {s("CODIGO_EMPRESA")});
    }
    QString texto() const { return query.fieldByName(kDanfe).asString(); }
    void grava()
    {
        query.post();
        query.applyUpdates();
        query.commitUpdates();
    }

    data::Query query;
    data::DataSource fonte;
};

// ---------------------------------------------------------------- history

TEST_F(DialogosHistoricoCertificadoTest, HistoryListsTheCompanysVersionsNewestFirstAndWhole)
{
    historicoPadrao();
    LinhaParametros linha(session.db());
    QWidget editor;
    auto* dialogo = new Historico(&linha.fonte, &editor);
    EXPECT_EQ(dialogo->caption(), s("Detalhe Vendas  Histórico Dados Adicionais"));
    EXPECT_FALSE(dialogo->B_Novo->isVisibleTo(dialogo));
    EXPECT_EQ(dialogo->B_Grava->caption(), s("&Retornar Observação para o Valor Selecionado"));
    ASSERT_EQ(dialogo->cxGrid1DBTableView1->columnCount(), 3);
    EXPECT_EQ(dialogo->cxGrid1DBTableView1->column(0)->title(), s("Usuário"));
    EXPECT_EQ(dialogo->cxGrid1DBTableView1->column(1)->title(), s("Data Alteração"));
    EXPECT_EQ(dialogo->cxGrid1DBTableView1->column(2)->title(), s("Texto Gravado"));  // what the log entry stored

    struct Caso {
        const char* nome;
        Value empresa;  // as the row's column holds it
        QStringList usuarios;
        QStringList datas;
        QStringList versoes;
    };
    const std::vector<Caso> casos{
        {"company 1, an integer", Value(1), {s("CARLOS"), s("BRUNO"), s("ANA")},
         {s("17/03/2023 18:00:00"), s("16/03/2023 12:00:00"), s("15/03/2023 06:00:00")},
         {versaoLonga(), s("Segunda"), s("Primeira")}},
        {"company 2, a floating-point number", Value(2.0), {s("ANA")}, {s("15/03/2023")}, {s("Da empresa 2")}},
        {"company 3, never changed", Value(3), {}, {}, {}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        windows.plan([&](QDialog&) {
            EXPECT_EQ(coluna(*dialogo, 0), caso.usuarios);
            EXPECT_EQ(coluna(*dialogo, 1), caso.datas);
            EXPECT_EQ(coluna(*dialogo, 2).size(), caso.versoes.size());
            if (!caso.versoes.isEmpty()) {
                // The pop-up memo of the "Texto Gravado" column shows the whole text.
                widgets::DBTableView* grade = dialogo->cxGrid1DBTableView1;
                grade->setCurrentIndex(grade->model()->index(0, 2));
                QTest::keyClick(grade, Qt::Key_F4);
                EXPECT_TRUE(dialogo->popupVersao()->isVisible());
                EXPECT_EQ(dialogo->memoVersao()->toPlainText(), caso.versoes[0]);
                dialogo->popupVersao()->hide();
                // So does the tip of the cell under the mouse.
                const QPoint ponto = grade->visualRect(grade->model()->index(0, 2)).center();
                QHelpEvent dica(QEvent::ToolTip, ponto, grade->viewport()->mapToGlobal(ponto));
                QApplication::sendEvent(grade->viewport(), &dica);
                EXPECT_EQ(QToolTip::text(), caso.versoes[0]);
                QToolTip::hideText();
            }
            for (int row = 0; row < caso.versoes.size(); ++row) {
                dialogo->Q_historico.setRecNo(row);
                EXPECT_EQ(dialogo->Q_historico.fieldByName(s("VERSAO")).asString(), caso.versoes[row]) << row;
            }
            dialogo->B_Sair->Click();
        });
        dialogo->abre(caso.empresa);
        EXPECT_FALSE(windows.lastLeftOpen());
    }
}

// "Retornar" (or a double click on a version) brings the selected version into the row being
// edited: into the editor's memo of the text when there is one, else into the row's column.
// The text reaches the database only when the row is stored, and goes when it is cancelled.
TEST_F(DialogosHistoricoCertificadoTest, RetornarPutsTheSelectedVersionIntoTheRowBeingEdited)
{
    historicoPadrao();
    struct Caso {
        const char* nome;
        bool comMemo;
        bool duploClique;
        bool gravaLinha;  // else the row is cancelled
        const char* escolhida;
    };
    // Storing the row logs a new version: the stored cases come last and choose different texts.
    const Caso casos[] = {
        {"memo, double click, row cancelled", true, true, false, "Segunda"},
        {"no memo, Retornar, row cancelled", false, false, false, "Primeira"},
        {"memo, Retornar, row stored", true, false, true, "Segunda"},
        {"no memo, double click, row stored", false, true, true, "Primeira"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QString gravado = danfeGravado(1);
        const QString escolhida = s(caso.escolhida);
        LinhaParametros linha(session.db());
        QWidget editor;  // goes before the row its controls show
        widgets::DBMemo* memo = nullptr;
        if (caso.comMemo) {
            memo = new widgets::DBMemo(&editor, s("mmDados"));
            memo->setDataSource(&linha.fonte);
            memo->setDataField(kDanfe);
        }
        auto* dialogo = new Historico(&linha.fonte, &editor);
        windows.plan([&](QDialog&) {
            widgets::DBTableView* grade = dialogo->cxGrid1DBTableView1;
            const int linhaEscolhida = coluna(*dialogo, 2).indexOf(escolhida);
            ASSERT_GT(linhaEscolhida, 0);
            const QModelIndex celula = grade->model()->index(linhaEscolhida, 2);
            grade->setCurrentIndex(celula);
            if (caso.duploClique)
                QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(celula).center());
            else
                dialogo->B_Grava->Click();
        });
        dialogo->abre(Value(1));
        EXPECT_FALSE(windows.lastLeftOpen());

        EXPECT_EQ(linha.query.state(), data::DataSetState::Edit);
        EXPECT_EQ(linha.texto(), escolhida);
        if (memo) {
            EXPECT_EQ(memo->toPlainText(), escolhida);
        }
        EXPECT_EQ(danfeGravado(1), gravado);  // nothing stored yet
        if (caso.gravaLinha) {
            linha.grava();
            EXPECT_EQ(danfeGravado(1), escolhida);
        } else {
            linha.query.cancel();
            EXPECT_EQ(linha.texto(), gravado);
            if (memo) {
                EXPECT_EQ(memo->toPlainText(), gravado);
            }
            EXPECT_EQ(danfeGravado(1), gravado);
        }
    }
}

// "Sair", and "Retornar" on a company without history, leave the row and the memo as they were.
TEST_F(DialogosHistoricoCertificadoTest, SairAndAnEmptyListLeaveTheTextAsItWas)
{
    historicoPadrao();
    struct Caso {
        const char* nome;
        int empresa;
        bool retornar;
    };
    const Caso casos[] = {{"Sair with versions listed", 1, false}, {"Retornar on an empty list", 3, true}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        LinhaParametros linha(session.db());
        QWidget editor;  // goes before the row its controls show
        auto* memo = new widgets::DBMemo(&editor, s("mmDados"));
        memo->setDataSource(&linha.fonte);
        memo->setDataField(kDanfe);
        auto* dialogo = new Historico(&linha.fonte, &editor);
        windows.plan([&](QDialog&) {
            dialogo->cxGrid1DBTableView1->setCurrentIndex(dialogo->cxGrid1DBTableView1->model()->index(1, 2));
            (caso.retornar ? dialogo->B_Grava : dialogo->B_Sair)->Click();
        });
        dialogo->abre(Value(caso.empresa));
        EXPECT_FALSE(windows.lastLeftOpen());
        EXPECT_EQ(linha.query.state(), data::DataSetState::Browse);
        EXPECT_EQ(linha.texto(), kTextoAtual);
        EXPECT_EQ(memo->toPlainText(), kTextoAtual);
        EXPECT_FALSE(memo->modified());
    }
}

// As the editor will own it: created on the editor window with the list form's data source,
// it returns into the list's row and goes with the editor.
TEST_F(DialogosHistoricoCertificadoTest, OnTheEditorItReturnsIntoTheListsRowAndGoesWithTheEditor)
{
    historicoPadrao();
    TF_ParametrosVenda list;
    list.show();
    ASSERT_TRUE(list.MainTable->locate(s("CODIGO_EMPRESA"), {Value(1)}));
    auto* editor = new TF_ParametrosVendaDetalhe(list.dsMainTable, &list);
    QPointer<Historico> dialogo = new Historico(list.dsMainTable, editor);
    list.MainTable->edit();
    windows.plan([&](QDialog&) { dialogo->B_Grava->Click(); });
    dialogo->abre(list.MainTable->fieldByName(s("CODIGO_EMPRESA")).value());
    EXPECT_EQ(list.MainTable->fieldByName(kDanfe).asString(), versaoLonga());
    list.MainTable->cancel();
    delete editor;
    EXPECT_TRUE(dialogo.isNull());
}

// ---------------------------------------------------------------- certificate note

// The editor's note list of company 1: cached updates, a new note takes the next number of
// the sequence and the company.
struct NotasCertificado {
    explicit NotasCertificado(data::Connection& db) : query(&db), fonte(&query)
    {
        query.sql().setLines({s("SELECT P.ID_PARAMETROS_OBS_CERTIFICADO, P.CODIGO_EMPRESA, P.OBSERVACAO_GERAL, "
                                "P.OBSERVACAO_CORPO FROM ZEBLO_VEN.PARAMETROS_OBS_CERTIFICADO P"),
                              s("WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA")});
        query.setCachedUpdates(true);
        query.setUpdateTableName(s("ZEBLO_VEN.PARAMETROS_OBS_CERTIFICADO"));
        query.afterInsert = [](data::DataSet& ds) {
            ds.fieldByName(s("ID_PARAMETROS_OBS_CERTIFICADO"))
                .setValue(Value(module::ProximoSequencial(s("ZEBLO_VEN.SQ_PARAMETROS_OBS_CERTIFICADO"))));
            ds.fieldByName(s("CODIGO_EMPRESA")).setValue(Value(1));
        };
        query.paramByName(s("CODIGO_EMPRESA")).setValue(Value(1));
        query.open();
        TCF_Global_FormXE::SetFlagKey(&query, {s("ID_PARAMETROS_OBS_CERTIFICADO")});
    }
    data::Query query;
    data::DataSource fonte;
};

QStringList notasGravadas(TestSession& session)
{
    data::Query q(&session.db());
    q.sql().setText(s("SELECT ID_PARAMETROS_OBS_CERTIFICADO || ':' || CODIGO_EMPRESA || ':' || OBSERVACAO_GERAL || ':' || "
                      "OBSERVACAO_CORPO FROM ZEBLO_VEN.PARAMETROS_OBS_CERTIFICADO ORDER BY 1"));
    q.open();
    QStringList notas;
    for (; !q.eof(); q.next())
        notas << q.field(0).asString();
    return notas;
}

// Types at the end of a memo as the user does, the memo taking the focus first.
void digita(widgets::DBMemo* memo, const QString& texto)
{
    memo->setFocus(Qt::OtherFocusReason);
    memo->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo, texto);
}

// A new note and an altered one: the window starts in "Observação Geral", the code shows the
// note's number, "Grava" stores the note and closes.
TEST_F(DialogosHistoricoCertificadoTest, TheNoteStartsInObservacaoGeralAndGravaStoresIt)
{
    session.insert(s("ZEBLO_VEN.PARAMETROS_OBS_CERTIFICADO"),
                   {{s("ID_PARAMETROS_OBS_CERTIFICADO"), 7}, {s("CODIGO_EMPRESA"), 1},
                    {s("OBSERVACAO_GERAL"), s("Geral")}, {s("OBSERVACAO_CORPO"), s("Corpo")}});
    struct Caso {
        const char* nome;
        bool nova;
        const char* codigo;
        QStringList gravadas;
    };
    const Caso casos[] = {
        {"new note", true, "1", {s("1:1:Resfriado:Manter a 4 °C"), s("7:1:Geral:Corpo")}},
        {"altered note", false, "7", {s("1:1:Resfriado:Manter a 4 °C"), s("7:1:GeralResfriado:CorpoManter a 4 °C")}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        NotasCertificado notas(session.db());
        QWidget editor;
        auto* dialogo = new Certificado(&notas.fonte, &editor);
        EXPECT_EQ(dialogo->caption(), s("Detalhes Observação Certificado Inspeção Sanitária"));
        windows.plan([&](QDialog&) {
            EXPECT_EQ(QApplication::focusWidget(), dialogo->DBMemo1);
            EXPECT_EQ(dialogo->DBText1->text(), s(caso.codigo));
            digita(dialogo->DBMemo1, s("Resfriado"));
            digita(dialogo->DBMemo2, s("Manter a 4 °C"));
            dialogo->B_Grava->Click();
        });
        if (caso.nova) {
            dialogo->NovoRegistro(&notas.query);
        } else {
            ASSERT_TRUE(notas.query.locate(s("ID_PARAMETROS_OBS_CERTIFICADO"), {Value(7)}));
            dialogo->AlteraRegistro(&notas.query);
        }
        EXPECT_FALSE(windows.lastLeftOpen());
        EXPECT_EQ(notas.query.state(), data::DataSetState::Browse);
        EXPECT_FALSE(notas.query.updatesPending());
        EXPECT_EQ(notasGravadas(session), caso.gravadas);
    }
}

// "Novo" stores the note at once and starts another of the same company in the same window.
TEST_F(DialogosHistoricoCertificadoTest, NovoStoresTheNoteAndStartsAnotherOne)
{
    NotasCertificado notas(session.db());
    QWidget editor;
    auto* dialogo = new Certificado(&notas.fonte, &editor);
    windows.plan([&](QDialog&) {
        QTest::keyClicks(dialogo->DBMemo1, s("Primeira"));
        dialogo->B_Novo->Click();
        EXPECT_EQ(notasGravadas(session), QStringList{s("1:1:Primeira:")});
        EXPECT_EQ(notas.query.state(), data::DataSetState::Insert);
        EXPECT_EQ(dialogo->DBText1->text(), s("2"));
        EXPECT_EQ(QApplication::focusWidget(), dialogo->DBMemo1);
        EXPECT_TRUE(dialogo->DBMemo1->toPlainText().isEmpty());
        QTest::keyClicks(dialogo->DBMemo1, s("Segunda"));
        dialogo->B_Grava->Click();
    });
    dialogo->NovoRegistro(&notas.query);
    EXPECT_FALSE(windows.lastLeftOpen());
    EXPECT_EQ(notasGravadas(session), (QStringList{s("1:1:Primeira:"), s("2:1:Segunda:")}));
    EXPECT_EQ(notas.query.recordCount(), 2);
}

} // namespace
