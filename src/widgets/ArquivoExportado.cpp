/*
 * Lets the user pick a target path and has the export written there, asking again until that
 * succeeds or the user cancels. The writing itself belongs to the caller's `grava`;
 * gravaArquivoInteiro reports its own failures, which suits that callback.
 */
#include "widgets/ArquivoExportado.h"

#include "widgets/FileChooser.h"
#include "widgets/Messages.h"
#include "widgets/ModalRunner.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace widgets {

namespace {

// Why a file cannot be written, in words: its folder, a folder in its place, the permission;
// the system's own text otherwise.
QString motivoSemGravar(const QString& caminho, const QString& erroDoSistema)
{
    const QFileInfo arquivo(caminho);
    const QFileInfo pasta(arquivo.absolutePath());
    if (arquivo.isDir())
        return QStringLiteral("\"%1\" é uma pasta.").arg(QDir::toNativeSeparators(arquivo.absoluteFilePath()));
    // The order matters: a missing folder also fails isDir(), so existence is tested first. For
    // "/x/a.txt" with no "/x", the answer is that "/x" does not exist, not that it is no folder.
    if (!pasta.exists())
        return QStringLiteral("a pasta \"%1\" não existe.").arg(QDir::toNativeSeparators(pasta.absoluteFilePath()));
    if (!pasta.isDir())
        return QStringLiteral("\"%1\" não é uma pasta.").arg(QDir::toNativeSeparators(pasta.absoluteFilePath()));
    if (arquivo.exists() && !arquivo.isWritable())
        return QStringLiteral("o arquivo existente não pode ser alterado (somente leitura).");
    if (!pasta.isWritable())
        return QStringLiteral("sem permissão para gravar na pasta \"%1\".").arg(QDir::toNativeSeparators(pasta.absoluteFilePath()));
    return QStringLiteral("o sistema informou \"%1\".").arg(erroDoSistema);
}

} // namespace

bool gravaArquivoInteiro(const QString& caminho, const QByteArray& conteudo)
{
    QSaveFile arquivo(caminho);
    // The tests run left to right, so commit() is reached only after a full write. A short or
    // failed (-1) write differs from the size and leaves the target untouched; empty content
    // counts as success and gives an empty file.
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(conteudo) != conteudo.size() || !arquivo.commit()) {
        MessageDlg(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                       .arg(QDir::toNativeSeparators(caminho), motivoSemGravar(caminho, arquivo.errorString())),
                   MsgType::Error, mbOK);
        return false;
    }
    return true;
}

QString exportaParaArquivo(QWidget* parent, const QString& titulo, const QString& filtro, const QString& sufixo,
                           const QString& sugerido, const std::function<bool(const QString&)>& grava)
{
    QString nome = sugerido;
    for (;;) {
        FileChooser escolha(parent, titulo, FileChooser::Kind::SaveFile, QFileInfo(nome).absolutePath());
        escolha.setObjectName(QStringLiteral("dlgExportar"));
        escolha.setNameFilter(filtro);
        escolha.setDefaultSuffix(sufixo);
        escolha.selectFile(nome);
        if (execModal(escolha) != QDialog::Accepted || escolha.selectedFiles().isEmpty())
            return {};
        const QString caminho = escolha.selectedFiles().constFirst();
        // Kept for the next round, so that the chooser reopens in this folder with this name.
        nome = caminho;
        if (QFileInfo(caminho).isFile()
            && MessageDlg(QStringLiteral("O arquivo \"%1\" já existe. Deseja substituí-lo?").arg(QDir::toNativeSeparators(caminho)),
                          MsgType::Confirmation, mbYesNo)
                   != mrYes)
            continue;
        // No message is shown here: `grava` has to tell the user why before it returns false.
        if (!grava(caminho))
            continue;
        return caminho;
    }
}

} // namespace widgets
