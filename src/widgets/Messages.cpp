#include "widgets/Messages.h"

#include "data/Errors.h"
#include "widgets/ModalRunner.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <utility>
#include <vector>

namespace widgets {

namespace {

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

void ShowException(const std::exception& error)
{
    MessageBox(exceptionMessage(error), defaultCaption(MsgType::Error), MsgType::Error, mbOK);
}

int DialogMessageService::show(const Message& message)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(message.caption);
    box.setText(message.text);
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
            if (c.button == mbCancel || (c.button == mbNo && !(message.buttons & mbCancel)))
                box.setEscapeButton(b);
        }
    }
    execModal(box);
    for (const auto& [button, result] : results)
        if (box.clickedButton() == button)
            return result;
    return (message.buttons & mbCancel) ? mrCancel : mrNone;
}

} // namespace widgets
