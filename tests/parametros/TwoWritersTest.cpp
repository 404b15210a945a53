// Several workstations on one database: two processes saving different companies on one file
// at the same time, a message open on one while the other saves, the same company changed on
// two, and a soak of the screen's operations on two processes.
#include "GravacaoFixture.h"

#include "data/sqlite/SqliteConnection.h"
#include "data/sqlite/OracleRaw.h"
#include "parametros/editor/TF_ParametrosVendaDetalhe.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <cmath>

#include <QHash>
#include <QProcess>
#include <QRegularExpression>

namespace parametros_test {
namespace {

struct WriterRun {
    int exitCode;
    QString out;
    QString err;
};

WriterRun runWriter(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(ZEBLO_SAVE_WRITER), args);
    p.waitForFinished(-1);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

TEST(DuasEstacoes, SalvandoEmpresasDiferentesNoMesmoArquivoNadaSePerde)
{
    constexpr int kSaves = 200;
    testing_support::TempFile file;
    const WriterRun created = runWriter({s("create"), file.path()});
    ASSERT_EQ(created.exitCode, 0) << created.err.toStdString();

    QProcess first, second;
    const QString count = QString::number(kSaves);
    first.start(QStringLiteral(ZEBLO_SAVE_WRITER), {s("save"), file.path(), s("1"), count});
    second.start(QStringLiteral(ZEBLO_SAVE_WRITER), {s("save"), file.path(), s("2"), count});
    ASSERT_TRUE(first.waitForFinished(-1));
    ASSERT_TRUE(second.waitForFinished(-1));
    for (QProcess* p : {&first, &second}) {
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        EXPECT_EQ(QString::fromUtf8(p->readAllStandardOutput()).trimmed(), s("saved %1").arg(kSaves));
    }

    data::SqliteConnection check;
    check.params().setValue(s("Database"), file.path());
    check.open();
    EXPECT_EQ(check.scalar(s("SELECT GROUP_CONCAT(DIAS_DATA_ROMANEIO, ',') FROM (SELECT DIAS_DATA_ROMANEIO "
                             "FROM ZEBLO_VEN$PARAMETROS ORDER BY CODIGO_EMPRESA)")),
              data::Value(s("%1,%1").arg(kSaves)))
        << "each company's last save is stored";
    // Every job a row names is in the queue, and the queue holds no job that no row names.
    const QStringList jobColumns = {s("NUMERO_JOB_CANCEL_PEDIDO"), s("NUMERO_JOB_PONTUALIDADE")};
    for (const QString& column : jobColumns) {
        SCOPED_TRACE(column.toStdString());
        EXPECT_EQ(check.scalar(s("SELECT COUNT(*) FROM ZEBLO_VEN$PARAMETROS P WHERE P.CODIGO_EMPRESA IN (1, 2) AND "
                                 "(P.%1 IS NULL OR NOT EXISTS (SELECT 1 FROM DBA_JOBS J WHERE J.JOB = P.%1))").arg(column)),
                  data::Value(0));
    }
}


// While the message is open, another workstation saves company 2 on the same file.
class OutraEstacaoGravaEnquantoAberta : public widgets::MessageService {
public:
    OutraEstacaoGravaEnquantoAberta(const QString& arquivo, data::Connection& db) : arquivo_(arquivo), db_(db)
    {
        anterior_ = widgets::setMessageService(this);
    }
    ~OutraEstacaoGravaEnquantoAberta() override { widgets::setMessageService(anterior_); }

    int show(const widgets::Message& m) override
    {
        mostradas << m.text;
        abertaEmTransacao = abertaEmTransacao || db_.inTransaction();
        outra = runWriter({s("save"), arquivo_, s("2"), s("1")});
        return m.buttons == widgets::mbOK ? widgets::mrOk : widgets::mrYes;
    }

    QStringList mostradas;
    bool abertaEmTransacao = false;
    WriterRun outra{-1, {}, {}};

private:
    QString arquivo_;
    data::Connection& db_;
    widgets::MessageService* anterior_ = nullptr;
};

// A refusal of company 1's save and the question about another company's job hour are shown
// with nothing locked: the other workstation's save of company 2 is stored meanwhile (it would
// wait out the lock and fail if the message were shown inside the save's transaction), and
// company 1's save ends as the user answered.
TEST(DuasEstacoes, UmaMensagemAbertaNaoPrendeAGravacaoDeOutraEstacao)
{
    struct Caso {
        const char* nome;
        Columns valores;
        const char* mensagem;  // how the message starts
        bool gravada;
    } casos[] = {
        {"recusa", {{s("LIMITA_DATA_ROMANEIO"), 1}, {s("DIAS_DATA_ROMANEIO"), 0}},
         "Verifique! a Quantidade de Dias para Limitar a Data do Romaneio deve ser maior que 0", false},
        {"pergunta do horário do job", {{s("DESC_HR_EXECUCAO_CANCEL_PED"), s("07:00")}, {s("DIAS_DATA_ROMANEIO"), 9}},
         "Atenção! Já existe um outro JOB cadastrado no horário: 06:00", true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        testing_support::TempFile file;
        ASSERT_EQ(runWriter({s("create"), file.path()}).exitCode, 0);
        TestSession session(file.path());
        TF_ParametrosVenda lista;
        EditorFalso editor;
        editor.MainTable = lista.MainTable;
        parametros::F_ParametrosVendaDetalhe = &editor;
        lista.MainTable->open();
        ASSERT_TRUE(lista.MainTable->locate(s("CODIGO_EMPRESA"), {data::Value(1)}));
        lista.MainTable->edit();
        for (const auto& [coluna, valor] : caso.valores)
            lista.MainTable->fieldByName(coluna).setValue(valor);
        {
            OutraEstacaoGravaEnquantoAberta mensagem(file.path(), session.db());
            if (caso.gravada)
                editor.Grava();
            else
                EXPECT_THROW(editor.Grava(), data::EAbort);
            ASSERT_EQ(mensagem.mostradas.size(), 1) << mensagem.mostradas.join(u'\n').toStdString();
            EXPECT_TRUE(mensagem.mostradas[0].startsWith(s(caso.mensagem))) << mensagem.mostradas[0].toStdString();
            EXPECT_FALSE(mensagem.abertaEmTransacao);
            EXPECT_EQ(mensagem.outra.exitCode, 0) << mensagem.outra.err.toStdString();
            EXPECT_EQ(mensagem.outra.out.trimmed(), s("saved 1"));
        }
        parametros::F_ParametrosVendaDetalhe = nullptr;
        EXPECT_EQ(lista.MainTable->editing(), !caso.gravada);
        EXPECT_EQ(session.value(s("SELECT DIAS_DATA_ROMANEIO FROM ZEBLO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 2")),
                  data::Value(1))
            << "the other workstation's save is stored";
        EXPECT_EQ(session.value(s("SELECT DIAS_DATA_ROMANEIO FROM ZEBLO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1")),
                  caso.gravada ? data::Value(9) : data::Value());
    }
}

// Two workstations, each its own process, run the screen's operations for a while on one file:
// their own company's saves, saves of a company both change (one of two at about the same time
// is refused as changed by the other), refused saves, the comparison and its export, the delete
// and copy of a company, the history. Read back from a third connection: every save reported
// is stored, no save replaced a value it had not read, no job is left without its row, and the
// file is whole.
TEST(DuasEstacoes, UmMinutoDeOperacoesDeDuasEstacoesNadaSePerdeNemSeCorrompe)
{
    testing_support::TempFile file;
    const WriterRun created = runWriter({s("create"), file.path()});
    ASSERT_EQ(created.exitCode, 0) << created.err.toStdString();
    QProcess estacoes[2];
    for (int i = 0; i < 2; ++i)
        estacoes[i].start(QStringLiteral(ZEBLO_SAVE_WRITER),
                          {s("soak"), file.path(), QString::number(i + 1), s(ZEBLO_SOAK_RUN), QString::number(1234 + i)});
    QStringList saidas[2];
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(estacoes[i].waitForFinished(-1));
        saidas[i] = QString::fromUtf8(estacoes[i].readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        EXPECT_EQ(estacoes[i].exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(estacoes[i].exitCode(), 0) << estacoes[i].readAllStandardError().toStdString();
        ASSERT_FALSE(saidas[i].isEmpty());
        EXPECT_TRUE(saidas[i].last().startsWith(s("fim "))) << saidas[i].last().toStdString();
    }

    data::SqliteConnection check;
    check.params().setValue(s("Database"), file.path());
    check.open();
    const auto valor = [&](const QString& sql) { return check.scalar(sql); };

    QHash<QString, int> contagem;
    QList<QPair<QString, QString>> compartilhadas;  // what each stored save of company 3 read and wrote
    for (int i = 0; i < 2; ++i) {
        const int empresa = i + 1;
        QString ultimaGravada;
        bool rascunhoExiste = false;
        for (const QString& linha : saidas[i]) {
            const QStringList p = linha.split(u' ');
            ++contagem[p[0]];
            if (p[0] == u"grava")
                ultimaGravada = p[2];
            else if (p[0] == u"compartilhada")
                compartilhadas.append({p[1], p[2]});
            else if (p[0] == u"copia")
                rascunhoExiste = true;
            else if (p[0] == u"exclui")
                rascunhoExiste = false;
        }
        SCOPED_TRACE(empresa);
        if (!ultimaGravada.isEmpty())
            EXPECT_EQ(valor(s("SELECT DIAS_DATA_ROMANEIO FROM ZEBLO_VEN$PARAMETROS WHERE CODIGO_EMPRESA = %1").arg(empresa)).toText(),
                      ultimaGravada);
        // The scratch company: its row and its lists are there after a copy, gone after a delete.
        const int rascunho = empresa + 3;
        EXPECT_EQ(valor(s("SELECT COUNT(*) FROM ZEBLO_VEN$PARAMETROS WHERE CODIGO_EMPRESA = %1").arg(rascunho)).toInt(),
                  rascunhoExiste ? 1 : 0);
        for (const char* tabela : {"ZEBLO_VEN$PARAMETROS_USUARIO_COBRANCA", "ZEBLO_VEN$USUARIO_EXCECAO_HORARIO"})
            EXPECT_EQ(valor(s("SELECT COUNT(*) FROM %1 WHERE CODIGO_EMPRESA = %2").arg(s(tabela)).arg(rascunho)).toInt(),
                      rascunhoExiste ? 1 : 0)
                << tabela;
    }
    for (const char* operacao : {"grava", "compartilhada", "copia"})
        EXPECT_GT(contagem.value(s(operacao)), 0) << operacao;

    // Company 3's history: each entry starts from the value the one before it stored, and each
    // save a workstation reported went from the value it had read; so nothing was overwritten
    // unseen.
    const auto historico = data::oracle::runSqlite(
        check, s("SELECT VALOR_ANTERIOR, VALOR_ATUAL FROM ZEBLO$PARAMETRO_LOG WHERE CHAVE_TABELA = 'CODIGO_EMPRESA: 3' "
                 "AND NOME_CAMPO = 'DIAS_MAXIMO_ENTREGA' ORDER BY ID_PARAMETRO_LOG"));
    ASSERT_EQ(historico.size(), static_cast<std::size_t>(compartilhadas.size()));
    QString anterior = s("0");
    for (std::size_t k = 0; k < historico.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(historico[k][0].toText(), anterior);
        anterior = historico[k][1].toText();
        EXPECT_TRUE(compartilhadas.contains({historico[k][0].toText(), historico[k][1].toText()}));
    }
    EXPECT_EQ(valor(s("SELECT DIAS_MAXIMO_ENTREGA FROM ZEBLO_VEN$PARAMETROS WHERE CODIGO_EMPRESA = 3")).toText(), anterior);

    // Every job a row names is in the queue, and every job of the queue is named by a row.
    const QStringList jobs = {s("NUMERO_JOB_CANCEL_PEDIDO"), s("NUMERO_JOB_PONTUALIDADE"), s("NUMERO_JOB_INATIVIDADE"),
                              s("NUMERO_JOB_INADIMPLENCIA"), s("NUMERO_JOB_MAIOR_ACUMULO"), s("NUMERO_JOB_MAIOR_EXPOSICAO")};
    QStringList nomeados;
    for (const QString& coluna : jobs) {
        SCOPED_TRACE(coluna.toStdString());
        EXPECT_EQ(valor(s("SELECT COUNT(*) FROM ZEBLO_VEN$PARAMETROS P WHERE P.%1 IS NOT NULL AND NOT EXISTS "
                          "(SELECT 1 FROM DBA_JOBS J WHERE J.JOB = P.%1)").arg(coluna)),
                  data::Value(0));
        nomeados << s("SELECT %1 FROM ZEBLO_VEN$PARAMETROS").arg(coluna);
    }
    EXPECT_EQ(valor(s("SELECT COUNT(*) FROM DBA_JOBS WHERE JOB <> 200001 AND JOB NOT IN (%1)").arg(nomeados.join(s(" UNION ")))),
              data::Value(0));
    EXPECT_EQ(valor(s("PRAGMA integrity_check")), data::Value(s("ok")));
}

// The same company open on two workstations: the other stores its change (and the company's
// largest-exposure job) while this editor still shows the row it read. This save is refused,
// saying who changed the row and when, and offers to read it again; "Não" keeps the editor with
// what the user typed, "Sim" shows the stored row, whose save then keeps the one job.
TEST(DuasEstacoes, AMesmaEmpresaGravadaPorOutraEstacaoNaoESobrepostaNemDeixaJobSemLinha)
{
    widgets::testing::reportFailuresToGTest();
    TestSession session;
    session.addCompany(1, s("Matriz"));
    session.addParametros(1, {{s("PROCESSA_MAIOR_EXPOSICAO"), 1}, {s("HR_EXECUCAO_MAIOR_EXPOSICAO"), 0.5}});
    widgets::testing::ScriptedMessages mensagens;
    widgets::testing::ScriptedModalRunner janelas;
    TF_ParametrosVenda lista;
    lista.show();
    const auto campo = [&](const char* coluna) -> data::Field& { return lista.MainTable->fieldByName(s(coluna)); };
    const auto armazenado = [&](const char* coluna) {
        return session.value(s("SELECT %1 FROM ZEBLO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1").arg(s(coluna)));
    };
    janelas.plan([&](QDialog& w) {
        auto* editor = qobject_cast<TF_ParametrosVendaDetalhe*>(parametros::F_ParametrosVendaDetalhe.data());
        ASSERT_NE(editor, nullptr);
        campo("PERCENTUAL_LIMITE_TROCA").setValue(data::Value(9));
        // The other workstation's save: the row, its job, its history entry.
        session.insert(s("DBA_JOBS"), {{s("JOB"), 7},
                                       {s("NEXT_DATE"), data::Value::dateTime(46009.5)},
                                       {s("INTERVAL"), s("trunc(SYSDATE) + 1 +  0.5")},
                                       {s("WHAT"), s("zeblo_fin.pkg_cliente_acumulo_debito.calcula_maior_exposicao(0, SYSDATE-1);")}});
        session.db().exec(s("UPDATE ZEBLO_VEN.PARAMETROS SET PERCENTUAL_LIMITE_TROCA = 5, NUMERO_JOB_MAIOR_EXPOSICAO = 7 "
                            "WHERE CODIGO_EMPRESA = 1"));
        session.insert(s("ZEBLO.PARAMETRO_LOG"), {{s("NOME_TABELA"), s("ZEBLO_VEN.PARAMETROS")},
                                                  {s("NOME_CAMPO"), s("PERCENTUAL_LIMITE_TROCA")},
                                                  {s("CHAVE_TABELA"), s("CODIGO_EMPRESA: 1")},
                                                  {s("USUARIO"), s("ANA")},
                                                  {s("DATA_ALTERACAO"), data::Value::dateTime(46008.625)},
                                                  {s("VALOR_ATUAL"), s("5")}});
        const QString aviso = s("Os parâmetros da empresa (01) Matriz foram alterados e gravados por ANA em 17/12/2025 15:00 "
                                "depois que esta tela os leu. Para não substituir essa alteração, a gravação foi cancelada."
                                "\n\nDeseja ler novamente os parâmetros gravados? As alterações feitas nesta tela serão "
                                "descartadas.");
        mensagens.expect(widgets::MsgType::Warning, aviso, widgets::mrNo);
        EXPECT_THROW(editor->B_Grava->Click(), data::EAbort);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(campo("PERCENTUAL_LIMITE_TROCA").value(), data::Value(9));
        EXPECT_EQ(armazenado("PERCENTUAL_LIMITE_TROCA"), data::Value(5));
        EXPECT_FALSE(session.db().inTransaction());

        mensagens.expect(widgets::MsgType::Warning, aviso, widgets::mrYes);
        EXPECT_THROW(editor->B_Grava->Click(), data::EAbort);
        EXPECT_TRUE(lista.MainTable->editing());
        EXPECT_EQ(campo("PERCENTUAL_LIMITE_TROCA").value(), data::Value(5));
        EXPECT_EQ(campo("NUMERO_JOB_MAIOR_EXPOSICAO").value(), data::Value(7));

        campo("PERCENTUAL_LIMITE_TROCA").setValue(data::Value(9));
        editor->B_Grava->Click();
        EXPECT_FALSE(w.isVisible());
    });
    ASSERT_TRUE(lista.MainTable->locate(s("CODIGO_EMPRESA"), {data::Value(1)}));
    lista.btnAltera->Click();
    EXPECT_EQ(janelas.pending(), 0);
    EXPECT_EQ(mensagens.pending(), 0);
    EXPECT_EQ(armazenado("PERCENTUAL_LIMITE_TROCA"), data::Value(9));
    EXPECT_EQ(armazenado("NUMERO_JOB_MAIOR_EXPOSICAO"), data::Value(7));
    EXPECT_EQ(session.value(s("SELECT COUNT(*) FROM DBA_JOBS")), data::Value(1)) << "one largest-exposure job";

    // A row deleted by the other workstation is not stored again: said so, nothing written.
    janelas.plan([&](QDialog& w) {
        auto* editor = qobject_cast<TF_ParametrosVendaDetalhe*>(parametros::F_ParametrosVendaDetalhe.data());
        ASSERT_NE(editor, nullptr);
        campo("PERCENTUAL_LIMITE_TROCA").setValue(data::Value(3));
        session.db().exec(s("DELETE FROM ZEBLO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1"));
        mensagens.expect(widgets::MsgType::Warning, s("Os parâmetros da empresa (01) Matriz foram excluídos por outro "
                                                      "usuário depois que esta tela os leu. A gravação foi cancelada."));
        EXPECT_THROW(editor->B_Grava->Click(), data::EAbort);
        EXPECT_TRUE(w.isVisible());
        lista.MainTable->cancel();
        editor->B_Sair->Click();
    });
    ASSERT_TRUE(lista.MainTable->locate(s("CODIGO_EMPRESA"), {data::Value(1)}));
    lista.btnAltera->Click();
    EXPECT_EQ(session.value(s("SELECT COUNT(*) FROM ZEBLO_VEN.PARAMETROS")), data::Value(0));
}

// A number this screen read and the same number as another transport gives it back (the
// stand-in's ODBC driver passes numbers as text of 15 digits: a fraction of a day comes back a
// unit off in its last place) are the same value: the save is not refused as changed elsewhere.
TEST(DuasEstacoes, UmNumeroLidoDeNovoComOsMesmosDigitosNaoEAlteracaoDeOutraEstacao)
{
    widgets::testing::reportFailuresToGTest();
    TestSession session;
    session.addCompany(1, s("Matriz"));
    const double lido = std::nextafter(0.2, 1.0);
    session.addParametros(1, {{s("HORA_NOTIFICACAO_LEMBRETE_TIT"), lido}});
    widgets::testing::ScriptedMessages mensagens;
    widgets::testing::ScriptedModalRunner janelas;
    TF_ParametrosVenda lista;
    lista.show();
    janelas.plan([&](QDialog& w) {
        auto* editor = qobject_cast<TF_ParametrosVendaDetalhe*>(parametros::F_ParametrosVendaDetalhe.data());
        ASSERT_NE(editor, nullptr);
        session.db().exec(s("UPDATE ZEBLO_VEN.PARAMETROS SET HORA_NOTIFICACAO_LEMBRETE_TIT = 0.2 WHERE CODIGO_EMPRESA = 1"));
        lista.MainTable->fieldByName(s("PERCENTUAL_LIMITE_TROCA")).setValue(data::Value(4));
        editor->B_Grava->Click();
        EXPECT_FALSE(w.isVisible());
    });
    ASSERT_TRUE(lista.MainTable->locate(s("CODIGO_EMPRESA"), {data::Value(1)}));
    lista.btnAltera->Click();
    EXPECT_EQ(janelas.pending(), 0);
    EXPECT_EQ(session.value(s("SELECT PERCENTUAL_LIMITE_TROCA FROM ZEBLO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1")),
              data::Value(4));
}

} // namespace
} // namespace parametros_test
