// "Exportar parâmetros..." / "Importar parâmetros...": a company's parameters through a JSON
// file, from one database into another; files that cannot be taken whole are refused, column
// by column, and nothing of them is taken.
#include "TestSession.h"

#include "data/Errors.h"
#include "parametros/CopiaParametros.h"
#include "parametros/ExportacaoParametros.h"
#include "parametros/GravacaoParametros.h"
#include "parametros/ParametrosForms.h"
#include "parametros/TF_ParametrosVenda.h"
#include "parametros/editor/TF_ParametrosVendaDetalhe.h"
#include "widgets/Choices.h"
#include "widgets/Commands.h"
#include "widgets/testing/GTestDoubles.h"

#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using data::Value;
using parametros_test::s;
using widgets::testing::ScriptedMessages;
using widgets::testing::ScriptedModalRunner;

namespace {

// The stored settings of a company that a copy takes, and its copied lists, as text.
QStringList configuracoes(parametros_test::TestSession& session, int empresa)
{
    QStringList r;
    // Only the company code goes in here, with no connection, while linhasDaLista below is given
    // session.db(). Both callers run this with a single session alive, so the two reads refer to
    // the same database.
    const parametros::RegistroGravado linha = parametros::leRegistroGravado(Value(empresa));
    // Names containing SENHA or starting with NUMERO_JOB are dropped on top of what colunaCopiada
    // rejects, so a difference in them between two databases does not count as a failed copy.
    for (auto it = linha.constBegin(); it != linha.constEnd(); ++it)
        if (parametros::colunaCopiada(it.key()) && !it.key().contains(s("SENHA")) && !it.key().startsWith(s("NUMERO_JOB")))
            r << it.key() + u'=' + parametros::textoParaHistorico(it.value());
    for (const parametros::ListaDaEmpresa& l : parametros::listasDaEmpresa()) {
        // Lists the copy does not carry would show up as differences, so they stay out of the
        // comparison.
        if (!l.copiada)
            continue;
        for (const auto& linhaLista : parametros::linhasDaLista(session.db(), l, Value(empresa))) {
            QStringList valores;
            for (const Value& v : linhaLista)
                valores << v.toText();
            // One entry per list row, in the form "table:value|value". The table prefix keeps
            // equal rows of two tables apart and lets the test filter for list entries.
            r << s(l.tabela) + u':' + valores.join(u'|');
        }
    }
    // Sorting makes the result independent of the order in which columns, lists and rows were
    // read.
    r.sort();
    return r;
}

TEST(ExportacaoParametros, ACompanyExportedFromOneDemoDatabaseAndImportedIntoAnotherStoresTheSameSettings)
{
    widgets::testing::reportFailuresToGTest();
    // Declared outside the block because session `a` ends with it: only the file's bytes and the
    // expected text reach the second database.
    QByteArray arquivo;
    QStringList origem;
    {
        parametros_test::TestSession a;
        a.loadDemo();
        arquivo = parametros::exportaParametros(a.db(), Value(1));
        origem = configuracoes(a, 1);
        // One document a person can read: its format, the schema's version, every column by name.
        const QJsonObject raiz = QJsonDocument::fromJson(arquivo).object();
        EXPECT_EQ(raiz.value(s("formato")).toString(), s("zeblo-parametros-venda"));
        EXPECT_EQ(raiz.value(s("versao_esquema")).toString(), parametros::versaoEsquemaParametros(a.db()));
        EXPECT_GT(raiz.value(s("colunas")).toArray().size(), 500);
        // The line break and four spaces pin the indented JSON layout; compact output would hold
        // the same data but fail here.
        EXPECT_TRUE(arquivo.contains("\n    \"colunas\": ["));
    }
    // Guards against an empty success: with nothing on either side the list of differences at the
    // end would be empty too.
    ASSERT_GT(origem.size(), 100);
    ASSERT_FALSE(origem.filter(s("ZEBLO_VEN.")).isEmpty()) << "the demo company has rows in its lists";

    parametros_test::TestSession b;
    b.loadDemo();
    // The company comes to the other database as a new row (the demo's own row and lists of it
    // taken away first): its accounts and warehouses are the ones that company has there.
    for (const parametros::ListaDaEmpresa& l : parametros::listasDaEmpresa())
        b.db().exec(s("DELETE FROM %1 WHERE %2 = 1").arg(s(l.tabela), s(l.colunaEmpresa)));
    // With the row gone, "Grava" has to insert company 1 rather than find it there, and the count
    // read inside the editor must be 0.
    b.db().exec(s("DELETE FROM ZEBLO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1"));
    const parametros::ImportacaoParametros importacao = parametros::leArquivoParametros(b.db(), arquivo);
    ASSERT_TRUE(importacao.aceita()) << importacao.problemas.join(u'\n').toStdString();
    EXPECT_EQ(importacao.empresaOrigem, Value(1));

    // Into "Novo" as an ordinary new row; stored by "Grava" with its checks.
    ScriptedMessages messages;
    ScriptedModalRunner windows;
    TF_ParametrosVenda lista;
    lista.show();
    // Planned before NovoRegistroCopia is called, since the steps run while that call has the
    // editor open; pending() being 0 afterwards shows that they did run.
    windows.plan([&](QDialog&) {
        // The editor is taken from the global pointer, which therefore has to be set before
        // NovoRegistroCopia. A failed ASSERT in this lambda leaves only the lambda, not the test.
        auto* editor = qobject_cast<TF_ParametrosVendaDetalhe*>(parametros::F_ParametrosVendaDetalhe.data());
        ASSERT_NE(editor, nullptr);
        // Opening the copy must only fill the form: the row may not exist before "Grava" is
        // clicked.
        EXPECT_EQ(b.value(s("SELECT COUNT(*) FROM ZEBLO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1")), Value(0));
        editor->DBLookupComboBox1->chooseKey(Value(1));
        // The close-up handler is called by hand, right after the key is chosen, so that the
        // editor reacts to the company before saving.
        editor->DBLookupComboBox1CloseUp(editor->DBLookupComboBox1);
        editor->B_Grava->Click();
    });
    // Declared after `lista`, whose data source and address it receives, so it is destroyed before
    // `lista`.
    auto editor = std::make_unique<TF_ParametrosVendaDetalhe>(lista.dsMainTable, &lista);
    parametros::F_ParametrosVendaDetalhe = editor.get();
    editor->NovoRegistroCopia(lista.MainTable, importacao.copia);
    EXPECT_EQ(windows.pending(), 0);
    EXPECT_EQ(messages.pending(), 0);

    QStringList destino = configuracoes(b, 1);
    const QStringList& a = origem;
    const QStringList& b2 = destino;
    // Collected in both directions, so a failure names each setting lost and each one gained. A
    // column whose value changed appears twice, once under each prefix.
    QStringList diferencas;
    for (const QString& x : a)
        if (!b2.contains(x))
            diferencas << s("origem: ") + x;
    for (const QString& x : b2)
        if (!a.contains(x))
            diferencas << s("destino: ") + x;
    EXPECT_TRUE(diferencas.isEmpty()) << diferencas.join(u'\n').toStdString();
}

// Holds a session with company 1 and two known settings, plus the parsed export of that company.
// Tests derive their damaged files from this real export, so each differs from an accepted file
// only in the place under test.
class ArquivoInvalidoTest : public ::testing::Test {
protected:
    ArquivoInvalidoTest()
    {
        session.addCompany(1, s("Goiânia"));
        session.addParametros(1, {{s("PERCENTUAL_LIMITE_TROCA"), 12.5}, {s("CONDICAO_DESCONTO"), s("C")}});
        valido = QJsonDocument::fromJson(parametros::exportaParametros(session.db(), Value(1))).object();
    }
    // The file with one column's entry changed (or removed when `valor` is undefined).
    QByteArray comColuna(const char* coluna, const QJsonValue& valor, const char* novoNome = nullptr)
    {
        // A copy: `valido` stays as exported, so one case cannot affect the next.
        QJsonObject raiz = valido;
        QJsonArray colunas = raiz.value(s("colunas")).toArray();
        for (int i = 0; i < colunas.size(); ++i) {
            QJsonObject c = colunas[i].toObject();
            if (c.value(s("coluna")).toString() != s(coluna))
                continue;
            // Removing shifts the later indexes, which does no harm because the loop stops at the
            // first match. A name that matches no entry gives back the valid file.
            if (valor.isUndefined()) {
                colunas.removeAt(i);
            } else {
                c.insert(s("valor"), valor);
                // Renaming has two effects: the file gains a name the database lacks and loses one
                // it expects, hence the two problems in the "unknown and missing column" case.
                if (novoNome)
                    c.insert(s("coluna"), s(novoNome));
                // toObject() returned a copy, so the entry has to be written back into the array,
                // and the array into the root below; otherwise the change would be lost.
                colunas[i] = c;
            }
            break;
        }
        raiz.insert(s("colunas"), colunas);
        return QJsonDocument(raiz).toJson();
    }

    parametros_test::TestSession session;
    QJsonObject valido;
};

TEST_F(ArquivoInvalidoTest, FilesThatCannotBeTakenWholeAreRefusedColumnByColumnAndNothingIsTaken)
{
    // The baseline: the unchanged file is accepted, so each refusal below comes from the one
    // change made to it.
    ASSERT_TRUE(parametros::leArquivoParametros(session.db(), QJsonDocument(valido).toJson()).aceita());
    QJsonObject outraVersao = valido;
    outraVersao.insert(s("versao_formato"), 2);
    QJsonObject outroFormato = valido;
    outroFormato.insert(s("formato"), s("planilha"));

    // `problemas` is compared as a whole list, so the number, order and wording of the messages
    // all matter.
    struct Caso {
        const char* nome;
        QByteArray arquivo;
        QStringList problemas;
    };
    // Positions count from 0. The broken text is 38 characters long, so position 38 is its end,
    // where the closing brace was still awaited; in "{} x" the stray x sits at position 3.
    const std::vector<Caso> casos{
        {"broken JSON", QByteArray("{\"formato\": \"zeblo-parametros-venda\", "),
         {s("O arquivo não é um JSON válido: objeto não terminado (posição 38).")}},
        {"text after the document", QByteArray("{} x"),
         {s("O arquivo não é um JSON válido: há conteúdo depois do fim do documento (posição 3).")}},
        {"not an object", QByteArray("[1, 2]"),
         {s("O arquivo não é uma exportação de parâmetros do Módulo de Vendas (falta \"formato\": \"zeblo-parametros-venda\").")}},
        {"another format", QJsonDocument(outroFormato).toJson(),
         {s("O arquivo não é uma exportação de parâmetros do Módulo de Vendas (falta \"formato\": \"zeblo-parametros-venda\").")}},
        {"another version", QJsonDocument(outraVersao).toJson(),
         {s("O arquivo é da versão 2 do formato; esta versão do módulo lê a versão 1.")}},
        {"wrong types", comColuna("PERCENTUAL_LIMITE_TROCA", s("doze")),
         {s("A coluna PERCENTUAL_LIMITE_TROCA deve ser número; o arquivo traz \"doze\".")}},
        {"text given a number", comColuna("PREFIXO_DOCUMENTO_FUNDEINFRA", 3),
         {s("A coluna PREFIXO_DOCUMENTO_FUNDEINFRA deve ser texto; o arquivo traz 3.")}},
        {"date given a text", comColuna("CONTA_CORRENTE_FLEX_INICIO", s("ontem")),
         {s("A coluna CONTA_CORRENTE_FLEX_INICIO deve ser data ({\"data\": \"aaaa-mm-ddThh:mm:ss\"}); o arquivo traz \"ontem\".")}},
        {"unknown and missing column", comColuna("PERCENTUAL_LIMITE_TROCA", 1, "PERCENTUAL_INEXISTENTE"),
         {s("A coluna PERCENTUAL_INEXISTENTE do arquivo não existe nesta base de dados."),
          s("A coluna PERCENTUAL_LIMITE_TROCA desta base de dados não está no arquivo.")}},
        {"missing column", comColuna("CONDICAO_DESCONTO", QJsonValue(QJsonValue::Undefined)),
         {s("A coluna CONDICAO_DESCONTO desta base de dados não está no arquivo.")}},
    };
    for (const Caso& c : casos) {
        const parametros::ImportacaoParametros r = parametros::leArquivoParametros(session.db(), c.arquivo);
        EXPECT_EQ(r.problemas, c.problemas) << c.nome << ": " << r.problemas.join(u'\n').toStdString();
        // One bad column is enough to leave the copy empty: the good columns of the same file are
        // not handed over either.
        EXPECT_TRUE(r.copia.colunas.empty()) << c.nome;
        EXPECT_TRUE(r.copia.listas.empty()) << c.nome;
    }
}

TEST_F(ArquivoInvalidoTest, PasswordsAndWhatIsTheCompanysOwnAreNotTaken)
{
    // Both columns get real values first, so their absence further down cannot be put down to
    // empty settings.
    session.db().exec(s("UPDATE ZEBLO_VEN.PARAMETROS SET SENHA_SAFE_TRACE = 'segredo', ID_EMPRESA_RAVEX = 77"));
    const QByteArray arquivo = parametros::exportaParametros(session.db(), Value(1));
    // Looks for the value itself in the raw bytes, so the password may not appear under any key.
    EXPECT_FALSE(arquivo.contains("segredo"));
    const parametros::ImportacaoParametros r = parametros::leArquivoParametros(session.db(), arquivo);
    ASSERT_TRUE(r.aceita());
    QStringList tomadas;
    for (const auto& [coluna, valor] : r.copia.colunas)
        tomadas << coluna;
    EXPECT_FALSE(tomadas.contains(s("SENHA_SAFE_TRACE")));
    EXPECT_FALSE(tomadas.contains(s("ID_EMPRESA_RAVEX")));
    EXPECT_FALSE(tomadas.contains(s("CODIGO_EMPRESA")));
    // The counterpart of the three checks above: they would also pass if nothing had been taken at
    // all.
    EXPECT_TRUE(tomadas.contains(s("PERCENTUAL_LIMITE_TROCA")));
}

} // namespace

namespace {

TEST_F(ArquivoInvalidoTest, TheListExportsTheCompanyWithCaptionsAndImportsAFileIntoANewCompanyOnlyWhenItIsWhole)
{
    widgets::testing::reportFailuresToGTest();
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString destino = pasta.filePath(s("goiania.json"));
    ScriptedMessages messages;
    ScriptedModalRunner windows;
    TF_ParametrosVenda lista;
    lista.show();

    // The name is typed into the dialog's own line edit. "fileNameEdit" is the object name Qt
    // gives it in its non-native file dialog; a native one has no such child.
    windows.plan([&](QDialog& d) {
        auto* escolha = qobject_cast<QFileDialog*>(&d);
        ASSERT_NE(escolha, nullptr);
        // The suggested name pads the company code to two digits: 1 becomes 01.
        EXPECT_TRUE(escolha->selectedFiles().value(0).endsWith(s("parametros_empresa_01.json")));
        escolha->findChild<QLineEdit*>(s("fileNameEdit"))->setText(destino);
        // QFileDialog declares accept() protected while QDialog has it public, hence the cast; the
        // call is virtual and still reaches the file dialog's version.
        static_cast<QDialog*>(escolha)->accept();
    });
    // Scripted before the click, because the message appears while Click() is still running.
    messages.expect(widgets::MsgType::Information, s("Parâmetros da empresa 1 exportados para \"%1\".").arg(destino));
    lista.btnExportarParametros->Click();
    QFile f(destino);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray arquivo = f.readAll();
    // Each column with the caption and pages the editor shows it under.
    const QJsonArray colunas = QJsonDocument::fromJson(arquivo).object().value(s("colunas")).toArray();
    // Gives an empty object for a column that is absent, so the checks below fail with a readable
    // value, such as 0 instead of 12.5.
    const auto coluna = [&](const char* nome) {
        for (const QJsonValue& c : colunas)
            if (c.toObject().value(s("coluna")).toString() == s(nome))
                return c.toObject();
        return QJsonObject();
    };
    EXPECT_EQ(coluna("PERCENTUAL_LIMITE_TROCA").value(s("valor")).toDouble(), 12.5);
    EXPECT_FALSE(coluna("PERCENTUAL_LIMITE_TROCA").value(s("legenda")).toString().isEmpty());
    EXPECT_TRUE(coluna("PERCENTUAL_LIMITE_TROCA").value(s("pagina")).toString().startsWith(s("Parâmetros Gerais")));

    // A broken file: refused with its reasons, no editor, nothing stored.
    const QString quebrado = pasta.filePath(s("quebrado.json"));
    QFile q(quebrado);
    ASSERT_TRUE(q.open(QIODevice::WriteOnly));
    q.write(comColuna("PERCENTUAL_LIMITE_TROCA", s("doze")));
    // Closed before the import so that the buffered bytes are on disk when the file is read.
    q.close();
    messages.expect(widgets::MsgType::Error, s("O arquivo \"%1\" não pode ser importado; nada foi alterado.").arg(quebrado));
    EXPECT_THROW(lista.ImportaArquivoParametros(quebrado), data::EAbort);
    EXPECT_EQ(messages.shown().back().detail, s("A coluna PERCENTUAL_LIMITE_TROCA deve ser número; o arquivo traz \"doze\"."));
    // The single run is the export's file dialog: the refused import opened no window.
    EXPECT_EQ(windows.runs(), 1);

    // The whole file: the editor opens on a new row holding its settings; leaving it stores nothing.
    session.addCompany(2, s("Anápolis"));
    windows.plan([&](QDialog&) {
        auto* editor = qobject_cast<TF_ParametrosVendaDetalhe*>(parametros::F_ParametrosVendaDetalhe.data());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(lista.MainTable->state(), data::DataSetState::Insert);
        EXPECT_EQ(lista.MainTable->fieldByName(s("PERCENTUAL_LIMITE_TROCA")).value(), Value(12.5));
        EXPECT_EQ(lista.MainTable->fieldByName(s("CONDICAO_DESCONTO")).value(), Value(s("C")));
        // The insert is cancelled before the editor is left, so no pending row remains when B_Sair
        // is clicked.
        lista.MainTable->cancel();
        editor->B_Sair->Click();
    });
    lista.ImportaArquivoParametros(destino);
    EXPECT_EQ(windows.pending(), 0);
    // The one row is company 1's own, from the fixture.
    EXPECT_EQ(session.value(s("SELECT COUNT(*) FROM ZEBLO_VEN.PARAMETROS")), Value(1));
    EXPECT_EQ(messages.pending(), 0);
}

} // namespace
