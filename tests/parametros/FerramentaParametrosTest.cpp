// `zeblo-suitedb parametros exportar|verificar`: a session opened as the module opens one, with
// the password from the environment only, exit codes that say what happened, messages on
// standard error.
#include "TestSession.h"

#include "module/GlobalLibrary.h"
#include "parametros/ExportacaoParametros.h"
#include "parametros/FerramentaParametros.h"
#include "suitedb/SuiteDatabase.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using parametros_test::s;

namespace {

// Given to the demo database at its creation and put in the environment by executa, so both sides
// use the same value.
const char* const kRole = "FERRAMENTAR0LEPASSW0RD0000001";

// What one run left behind. The two output channels are kept apart, one element per line, so tests
// can tell which one a message went to.
struct Execucao {
    int codigo;
    QStringList saida;
    QStringList erros;
};

// One database file serves the whole suite, since creating it is done once in SetUpTestSuite. The
// verificar test alters company 2 in it, so other tests should not rely on that company's
// settings.
class FerramentaParametrosTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        banco = new testing_support::TempFile();
        suitedb::DemoOptions opcoes;
        opcoes.rolePassword = s(kRole);
        opcoes.userPassword = s("demo");
        opcoes.companies = 3;
        opcoes.rowsPerLookup = 8;
        suitedb::createDemoDatabase(banco->path(), opcoes);
    }
    static void TearDownTestSuite()
    {
        delete banco;
        banco = nullptr;
    }

    // Runs with the user's password in the environment (unless `senha` is empty) and the role's.
    static Execucao executa(const QStringList& args, const QString& senha = s("demo"), bool terminal = false)
    {
        qputenv("ZEBLO_ROLE_PASSWORD", kRole);
        if (!senha.isEmpty())
            qputenv("ZEBLO_DB_PASSWORD", senha.toUtf8());
        Execucao e;
        // Left empty, the function stands for a run without a terminal; with `terminal` set it
        // answers any prompt with the right password.
        std::function<std::optional<QString>(const QString&)> pergunta;
        if (terminal)
            pergunta = [](const QString&) { return std::optional<QString>(s("demo")); };
        e.codigo = parametros::executaFerramentaParametros(
            args, pergunta, [&](const QString& l) { e.saida << l; }, [&](const QString& l) { e.erros << l; });
        // The environment belongs to the whole process. Without this cleanup the "no password and
        // no terminal" case would find the password of the run before it.
        qunsetenv("ZEBLO_DB_PASSWORD");
        qunsetenv("ZEBLO_ROLE_PASSWORD");
        return e;
    }

    static testing_support::TempFile* banco;
};

testing_support::TempFile* FerramentaParametrosTest::banco = nullptr;

TEST_F(FerramentaParametrosTest, ExportarWritesTheCompanysFileAndSaysWhatHappenedByItsExitCode)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString arquivo = pasta.filePath(s("empresa1.json"));
    const Execucao feito = executa({s("exportar"), banco->path(), s("1"), arquivo, s("--user"), s("vendas")});
    ASSERT_EQ(feito.codigo, parametros::kSaidaFeito) << feito.erros.join(u'\n').toStdString();
    // Even the success message goes to standard error, leaving standard output empty for exportar.
    EXPECT_EQ(feito.erros, QStringList{s("Parâmetros da empresa 1 exportados para \"%1\".").arg(arquivo)});
    EXPECT_TRUE(feito.saida.isEmpty());
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QJsonDocument::fromJson(f.readAll()).object().value(s("empresa")).toInt(), 1);
    // The module's session it used is gone.
    EXPECT_EQ(module::Global_Library(), nullptr);

    // An empty `erro` means the wording is not compared; the wrong password case uses that and
    // checks only the exit code and that some message came.
    struct Caso {
        const char* nome;
        QStringList args;
        QString senha;
        int codigo;
        QString erro;
    };
    // The codes separate three kinds of failure: kSaidaRecusado for a company the user may not
    // use, kSaidaErro when the database cannot be opened, kSaidaUso for arguments or a missing
    // password.
    const std::vector<Caso> casos{
        {"no parameters", {s("exportar"), banco->path(), s("99"), arquivo, s("--user"), s("vendas")}, s("demo"),
         parametros::kSaidaRecusado, s("zeblo-suitedb: Empresa não permitida para o usuário.")},
        {"wrong password", {s("exportar"), banco->path(), s("1"), arquivo, s("--user"), s("vendas")}, s("errada"),
         parametros::kSaidaErro, {}},
        {"password on the command line", {s("exportar"), banco->path(), s("1"), arquivo, s("--user"), s("vendas"), s("--password"), s("demo")},
         s("demo"), parametros::kSaidaUso,
         s("zeblo-suitedb: a senha não é aceita na linha de comando: use ZEBLO_DB_PASSWORD, ou digite-a quando pedida (veja zeblo-suitedb --help)")},
        {"no password and no terminal", {s("exportar"), banco->path(), s("1"), arquivo, s("--user"), s("vendas")}, {},
         parametros::kSaidaUso,
         s("zeblo-suitedb: informe a senha de vendas na variável de ambiente ZEBLO_DB_PASSWORD, ou num terminal, quando pedida (veja zeblo-suitedb --help)")},
        {"company not a number", {s("exportar"), banco->path(), s("um"), arquivo, s("--user"), s("vendas")}, s("demo"),
         parametros::kSaidaUso, s("zeblo-suitedb: EMPRESA deve ser o código da empresa: um (veja zeblo-suitedb --help)")},
        {"unknown command", {s("importar-tudo"), banco->path(), s("--user"), s("vendas")}, s("demo"), parametros::kSaidaUso,
         s("zeblo-suitedb: comando desconhecido: parametros importar-tudo (veja zeblo-suitedb --help)")},
        {"no database", {s("verificar"), pasta.filePath(s("nenhum.db")), s("--user"), s("vendas")}, s("demo"),
         parametros::kSaidaErro, s("zeblo-suitedb: O banco de dados '%1' não existe").arg(pasta.filePath(s("nenhum.db")))},
    };
    for (const Caso& c : casos) {
        const Execucao e = executa(c.args, c.senha);
        EXPECT_EQ(e.codigo, c.codigo) << c.nome << ": " << e.erros.join(u'\n').toStdString();
        // Has to be an ASSERT: constLast() below requires a list that is not empty.
        ASSERT_FALSE(e.erros.isEmpty()) << c.nome;
        if (!c.erro.isEmpty())
            EXPECT_EQ(e.erros.constLast(), c.erro) << c.nome;
        // The password that was tried may not be repeated in a message.
        EXPECT_FALSE(e.erros.join(u'\n').contains(s("errada"))) << c.nome;
    }
    // Asked on the terminal when the environment has none.
    EXPECT_EQ(executa({s("exportar"), banco->path(), s("1"), arquivo, s("--user"), s("vendas")}, {}, true).codigo,
              parametros::kSaidaFeito);
}

TEST_F(FerramentaParametrosTest, VerificarListsTheRefusedCompaniesOnStandardOutputAndSaysSoByItsExitCode)
{
    const Execucao limpo = executa({s("verificar"), banco->path(), s("--user"), s("vendas")});
    // The demo data may or may not contain refused rows, so both codes are accepted here and the
    // number of lines listed becomes the baseline.
    EXPECT_TRUE(limpo.codigo == parametros::kSaidaFeito || limpo.codigo == parametros::kSaidaRecusado)
        << limpo.erros.join(u'\n').toStdString();
    const int antes = static_cast<int>(limpo.saida.size());

    // A row broken by another program: listed, and the exit code says so.
    {
        // The session lives in its own block, so it is closed before the tool opens the same file.
        parametros_test::TestSession sessao(banco->path());
        // With the limit switched on, 0 days breaks the rule that the number must be greater than
        // 0.
        sessao.db().exec(s("UPDATE ZEBLO_VEN.PARAMETROS SET LIMITA_DATA_ROMANEIO = 1, DIAS_DATA_ROMANEIO = 0 WHERE CODIGO_EMPRESA = 2"));
    }
    const Execucao e = executa({s("verificar"), banco->path(), s("--user"), s("vendas")});
    EXPECT_EQ(e.codigo, parametros::kSaidaRecusado) << e.erros.join(u'\n').toStdString();
    // Exactly one line more than the baseline: the broken row adds a single refusal and hides none
    // of the earlier ones.
    ASSERT_EQ(e.saida.size(), antes + 1) << e.saida.join(u'\n').toStdString();
    // The tabs are part of the expected text: column and message are separate fields of the line.
    EXPECT_TRUE(e.saida.join(u'\n').contains(
        s("\tDIAS_DATA_ROMANEIO\tVerifique! a Quantidade de Dias para Limitar a Data do Romaneio deve ser maior que 0")));
    // The closing summary goes to standard error, so standard output holds nothing but the listed
    // refusals.
    EXPECT_TRUE(e.erros.constLast().endsWith(s("recusada(s).")));
}

} // namespace
