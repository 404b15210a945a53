// The list's "Exportar parâmetros..." and "Importar parâmetros..." (the file's format:
// parametros/ExportacaoParametros.h, README.md).
#include "data/DataSource.h"
#include "data/Errors.h"
#include "data/Query.h"
#include "module/Helpers.h"
#include "parametros/ExportacaoParametros.h"
#include "parametros/ParametrosForms.h"
#include "parametros/TF_ParametrosVenda.h"
#include "parametros/editor/CatalogoConfiguracoes.h"
#include "parametros/editor/TF_ParametrosVendaDetalhe.h"
#include "data/sqlite/SqliteConnection.h"
#include "widgets/ArquivoExportado.h"
#include "widgets/FileChooser.h"
#include "widgets/Messages.h"
#include "widgets/ModalRunner.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

namespace {

// Gives null both when the list is closed and when it has no rows, so the caller has a single case
// to test.
data::Value empresaAtual(TF_ParametrosVenda& lista)
{
    if (lista.MainTable->active() && !lista.MainTable->isEmpty())
        return lista.MainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA")).value();
    return {};
}

} // namespace

void TF_ParametrosVenda::btnExportarParametrosClick(QObject*)
{
    const data::Value empresa = empresaAtual(*this);
    if (empresa.isNull())
        return;
    // The whole content is built in memory before a path is asked for, so a failure while reading
    // the parameters comes before any file is chosen.
    QByteArray conteudo;
    {
        // The captions and pages come from the editor's settings, built once and never shown.
        data::Query registro(&module::DBXConnection());
        auto* ds = new data::DataSource(&registro);
        {
            // This inner block sets the order of destruction: the catalogue goes first, then the
            // editor, both of which were given `ds`. Only then is `ds` deleted, and `registro`,
            // which it was built on, goes last.
            TF_ParametrosVendaDetalhe editor(ds);
            const parametros::editor::CatalogoConfiguracoes catalogo(&editor, ds);
            conteudo = parametros::exportaParametros(module::DBXConnection(), empresa, &catalogo);
        }
        delete ds;
    }
    // The suggested name pads the code to two digits: company 3 gives "parametros_empresa_03.json"
    // in the home folder. The lambda only writes the bytes already prepared.
    const QString caminho = widgets::exportaParaArquivo(
        this, QStringLiteral("Exportar parâmetros"), QStringLiteral("Parâmetros (*.json)"), QStringLiteral("json"),
        QDir::home().filePath(QStringLiteral("parametros_empresa_%1.json").arg(empresa.toInt(), 2, 10, QLatin1Char('0'))),
        [&conteudo](const QString& c) { return widgets::gravaArquivoInteiro(c, conteudo); });
    // An empty path means that no file was exported, so no confirmation is shown. Both texts go in
    // through one `arg` call, which keeps a "%1" in the path from being replaced.
    if (!caminho.isEmpty())
        widgets::MessageDlg(QStringLiteral("Parâmetros da empresa %1 exportados para \"%2\".")
                                .arg(empresa.toText(), QDir::toNativeSeparators(caminho)),
                            widgets::MsgType::Information, widgets::mbOK);
}

void TF_ParametrosVenda::btnImportarParametrosClick(QObject*)
{
    QFileDialog escolha(this, QStringLiteral("Importar parâmetros"));
    escolha.setObjectName(QStringLiteral("dlgImportar"));
    escolha.setAcceptMode(QFileDialog::AcceptOpen);
    escolha.setFileMode(QFileDialog::ExistingFile);
    // Qt's own dialog is asked for because the icon provider set below has no effect on a native
    // one.
    escolha.setOptions(QFileDialog::DontUseNativeDialog);
    // Files named by their names only: nothing of the process's database files is opened.
    escolha.setIconProvider(&widgets::nameOnlyIconProvider());
    escolha.setNameFilter(QStringLiteral("Parâmetros (*.json)"));
    escolha.setDirectory(QDir::home());
    escolha.setLabelText(QFileDialog::LookIn, QStringLiteral("Examinar:"));
    escolha.setLabelText(QFileDialog::FileName, QStringLiteral("Nome do arquivo:"));
    escolha.setLabelText(QFileDialog::FileType, QStringLiteral("Tipo:"));
    escolha.setLabelText(QFileDialog::Accept, QStringLiteral("&Abrir"));
    escolha.setLabelText(QFileDialog::Reject, QStringLiteral("&Cancelar"));
    // Giving up here leaves everything as it was: no file has been opened and the list has not
    // been touched.
    if (widgets::execModal(escolha) != QDialog::Accepted || escolha.selectedFiles().isEmpty())
        return;
    ImportaArquivoParametros(escolha.selectedFiles().constFirst());
}

void TF_ParametrosVenda::ImportaArquivoParametros(const QString& caminho)
{
    // Opening (and closing) a file the process's SQLite holds would drop its locks on it.
    const QFileInfo escolhido(caminho);
    // This test has to come before the file is opened. Each open database is compared together
    // with its SQLite companion files: for "dados.db" also "dados.db-wal", "dados.db-shm" and
    // "dados.db-journal".
    for (const QString& banco : data::SqliteConnection::openDatabaseFiles()) {
        for (const QString& anexo : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")}) {
            const QFileInfo f(banco + anexo);
            // Canonical paths make a relative path or a symbolic link match the file it leads to.
            // A missing file has an empty canonical path, so without the `exists` tests two
            // missing files would count as the same one.
            if (f.exists() && escolhido.exists() && f.canonicalFilePath() == escolhido.canonicalFilePath()) {
                widgets::MessageDlg(QStringLiteral("O arquivo \"%1\" é o banco de dados em uso, não uma exportação de parâmetros.")
                                        .arg(QDir::toNativeSeparators(caminho)),
                                    widgets::MsgType::Error, widgets::mbOK);
                data::Abort();
            }
        }
    }
    QFile arquivo(caminho);
    // Each refusal in this method shows its message first and then calls `Abort`; the lines after
    // it rely on `Abort` not returning.
    if (!arquivo.open(QIODevice::ReadOnly)) {
        widgets::MessageDlg(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2")
                                .arg(QDir::toNativeSeparators(caminho), arquivo.errorString()),
                            widgets::MsgType::Error, widgets::mbOK);
        data::Abort();
    }
    // A settings file is small; anything far larger is not one.
    if (arquivo.size() > 16 * 1024 * 1024) {
        widgets::MessageDlg(QStringLiteral("O arquivo \"%1\" é grande demais para uma exportação de parâmetros.")
                                .arg(QDir::toNativeSeparators(caminho)),
                            widgets::MsgType::Error, widgets::mbOK);
        data::Abort();
    }
    // Nothing is written before this result is accepted, which is what lets the message below say
    // that nothing was altered.
    parametros::ImportacaoParametros importacao = parametros::leArquivoParametros(module::DBXConnection(), arquivo.readAll());
    if (!importacao.aceita()) {
        widgets::Message m;
        m.type = widgets::MsgType::Error;
        m.caption = widgets::defaultCaption(widgets::MsgType::Error);
        m.text = QStringLiteral("O arquivo \"%1\" não pode ser importado; nada foi alterado.").arg(QDir::toNativeSeparators(caminho));
        // The problems are shown together, one per line, so the user can deal with them in one go.
        m.detail = importacao.problemas.join(u'\n');
        m.buttons = widgets::mbOK;
        widgets::messageService().show(m);
        data::Abort();
    }
    // `editor` owns the window and `detalhe` is only a typed view of it, so `editor` must stay in
    // scope until the copy is done. `CriaEditor` may give another kind of editor; the cast is then
    // null and the import stops before the list is used.
    auto editor = CriaEditor(this);
    auto* detalhe = dynamic_cast<TF_ParametrosVendaDetalhe*>(editor.get());
    if (!detalhe) {
        widgets::MessageDlg(QStringLiteral("A importação dos parâmetros de uma empresa não está disponível neste editor."),
                            widgets::MsgType::Information, widgets::mbOK);
        data::Abort();
    }
    parametros::F_ParametrosVendaDetalhe = detalhe;
    try {
        // `importacao.copia` is moved from here, so it must not be read afterwards.
        detalhe->NovoRegistroCopia(MainTable, std::move(importacao.copia));
    } catch (...) {
        // The copy works on the list's own `MainTable`. If it fails midway, closing and reopening
        // rereads the rows instead of leaving the list in the state the failure left; the error
        // then goes on to the caller.
        MainTable->close();
        MainTable->open();
        throw;
    }
    // Reached only when the copy returned without an error.
    btnLocaliza->Click();
}
