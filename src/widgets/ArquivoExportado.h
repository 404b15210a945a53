#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class QWidget;

namespace widgets {

// Writes the bytes to the file whole: beside the old file first, put in its place only when
// complete, so a failure leaves a file of that name as it was. False (after telling the user
// why, in words) when it cannot.
bool gravaArquivoInteiro(const QString& caminho, const QByteArray& conteudo);

// The module's chooser of a file to write (FileChooser, objectName `dlgExportar`), offered at
// `sugerido`. It comes back after a file the user keeps (asked "O arquivo ... já existe. Deseja
// substituí-lo?") or one `grava` could not write, until a file is written or the user cancels.
// Returns the path written (empty when cancelled).
QString exportaParaArquivo(QWidget* parent, const QString& titulo, const QString& filtro, const QString& sufixo,
                           const QString& sugerido, const std::function<bool(const QString& caminho)>& grava);

} // namespace widgets
