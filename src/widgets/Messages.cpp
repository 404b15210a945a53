/*
 * Turns texts and exceptions into message boxes and returns the answer as a ModalResult number.
 * The helper functions build a Message and pass it to the service in use, either the installed one
 * or the real boxes. Errors take the same path after their text is extracted, and database errors
 * are first reworded from their ORA code. The real service builds a QMessageBox and runs it
 * through the modal runner, so a test can replace either the whole box or just its running.
 */
#include "widgets/Messages.h"

#include "data/Errors.h"
#include "widgets/ModalRunner.h"

#include <QApplication>
#include <QMessageBox>
#include <QRegularExpression>
#include <QPushButton>
#include <utility>
#include <vector>

namespace widgets {

namespace {

// Holds a plain pointer that is not deleted here: whoever installs a service keeps it alive until
// it is replaced.
MessageService*& installedService()
{
    static MessageService* service = nullptr;
    return service;
}

} // namespace

MessageService& messageService()
{
    static DialogMessageService real;
    MessageService* installed = installedService();
    return installed ? *installed : real;
}

MessageService* setMessageService(MessageService* service)
{
    return std::exchange(installedService(), service);
}

QString defaultCaption(MsgType type)
{
    switch (type) {
    case MsgType::Warning: return QStringLiteral("Aviso");
    case MsgType::Error: return QStringLiteral("Erro");
    case MsgType::Information: return QStringLiteral("Informação");
    case MsgType::Confirmation: return QStringLiteral("Confirmação");
    // A custom box has no caption of its own and takes the application's name.
    case MsgType::Custom: break;
    }
    return QApplication::applicationDisplayName();
}

int MessageDlg(const QString& text, MsgType type, MsgButtons buttons)
{
    return MessageBox(text, defaultCaption(type), type, buttons);
}

int MessageBox(const QString& text, const QString& caption, MsgType type, MsgButtons buttons)
{
    // An empty button set becomes OK, so the box has a button to answer with.
    return messageService().show(Message{type, text, caption, buttons == 0 ? mbOK : buttons});
}

void ShowMessage(const QString& text)
{
    MessageBox(text, QApplication::applicationDisplayName(), MsgType::Information, mbOK);
}

QString exceptionMessage(const std::exception& error)
{
    if (const auto* dataError = dynamic_cast<const data::Error*>(&error))
        return dataError->message();
    return QString::fromUtf8(error.what());
}

QString databaseErrorText(const QString& databaseMessage)
{
    // Finds the first code in the message; later codes of the same error stack are ignored.
    static const QRegularExpression ora(QStringLiteral("ORA-(\\d{5})\\s*:?\\s*"));
    const QRegularExpressionMatch m = ora.match(databaseMessage);
    // "ORA-00001: ..." captures "00001", which becomes 1; this is why the cases below have no
    // leading zeros. Without a code the result is 0 and the default text is used.
    const int code = m.hasMatch() ? m.captured(1).toInt() : 0;
    if (code >= 20000 && code <= 20999) {
        // Keeps just the first line after the code: "ORA-20010: Pedido fechado\nORA-06512: ..."
        // gives "Pedido fechado". If nothing follows the code, the switch's default text is used.
        const QString own = databaseMessage.mid(m.capturedEnd()).section(u'\n', 0, 0).trimmed();
        if (!own.isEmpty())
            return own;
    }
    switch (code) {
    case 1: return QStringLiteral("Já existe um registro com estes dados.");
    case 54:
    case 60:
    case 30006: return QStringLiteral("O registro está em uso por outro usuário. Tente novamente em instantes.");
    case 1400:
    case 1407: return QStringLiteral("Um campo obrigatório não foi preenchido.");
    case 1438:
    case 12899: return QStringLiteral("Um valor é maior do que o campo permite.");
    case 1722: return QStringLiteral("Um valor informado não é um número válido.");
    case 2290: return QStringLiteral("Um valor informado não é aceito pelo banco de dados.");
    case 2291: return QStringLiteral("Um código informado não existe no cadastro a que se refere.");
    case 2292: return QStringLiteral("O registro não pode ser excluído: há outros registros que dependem dele.");
    case 1013: return QStringLiteral("A operação foi cancelada.");
    case 1017:
    case 1979:
    case 1031: return QStringLiteral("O usuário não tem permissão para esta operação.");
    case 3113:
    case 3114:
    case 12541: return QStringLiteral("A conexão com o banco de dados foi perdida.");
    default: return QStringLiteral("O banco de dados recusou a operação.");
    }
}

void ShowException(const std::exception& error)
{
    Message message;
    message.type = MsgType::Error;
    message.caption = defaultCaption(MsgType::Error);
    message.text = exceptionMessage(error);
    if (dynamic_cast<const data::DatabaseError*>(&error)) {
        // The database's own words are saved as the detail before the text is replaced by the
        // reworded one.
        message.detail = message.text;
        message.text = databaseErrorText(message.detail);
    }
    messageService().show(message);
}

int DialogMessageService::show(const Message& message)
{
    // With no active window the parent is null and the box stands alone.
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(message.caption);
    box.setText(message.text);
    if (!message.detail.isEmpty())
        box.setInformativeText(message.detail);
    switch (message.type) {
    case MsgType::Warning: box.setIcon(QMessageBox::Warning); break;
    case MsgType::Error: box.setIcon(QMessageBox::Critical); break;
    case MsgType::Information: box.setIcon(QMessageBox::Information); break;
    case MsgType::Confirmation: box.setIcon(QMessageBox::Question); break;
    case MsgType::Custom: box.setIcon(QMessageBox::NoIcon); break;
    }
    struct Choice {
        MsgButton button;
        const char* caption;
        QMessageBox::ButtonRole role;
        int result;
    };
    // The order matters: the first entry present in the message becomes the default button, so
    // Yes/No defaults to "&Sim" and OK/Cancel to "OK". Captions are UTF-8, hence the fromUtf8
    // below.
    static const Choice choices[] = {
        {mbYes, "&Sim", QMessageBox::YesRole, mrYes},
        {mbNo, "&Não", QMessageBox::NoRole, mrNo},
        {mbOK, "OK", QMessageBox::AcceptRole, mrOk},
        {mbCancel, "Cancelar", QMessageBox::RejectRole, mrCancel},
        {mbAbort, "&Abortar", QMessageBox::RejectRole, mrAbort},
        {mbRetry, "&Repetir", QMessageBox::AcceptRole, mrRetry},
        {mbIgnore, "&Ignorar", QMessageBox::AcceptRole, mrIgnore},
    };
    std::vector<std::pair<QAbstractButton*, int>> results;
    for (const Choice& c : choices) {
        if (message.buttons & c.button) {
            QPushButton* b = box.addButton(QString::fromUtf8(c.caption), c.role);
            results.emplace_back(b, c.result);
            if (results.size() == 1)
                box.setDefaultButton(b);
            // Escape answers Cancel when it is offered, else No. With Yes, No and Cancel together,
            // No is therefore not the escape button.
            if (c.button == mbCancel || (c.button == mbNo && !(message.buttons & mbCancel)))
                box.setEscapeButton(b);
        }
    }
    // The return value is not used: for buttons added with a role, QMessageBox tells the choice
    // through clickedButton().
    execModal(box);
    for (const auto& [button, result] : results)
        if (box.clickedButton() == button)
            return result;
    // Reached when none of the added buttons was clicked, for instance when a runner ends the box
    // without pressing one.
    return (message.buttons & mbCancel) ? mrCancel : mrNone;
}

} // namespace widgets
