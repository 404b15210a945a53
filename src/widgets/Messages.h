#pragma once

#include <QString>
#include <exception>

class QWidget;

namespace widgets {

// Icon of a message box: error for refusals, warning for softer checks, confirmation for
// questions.
enum class MsgType { Warning, Error, Information, Confirmation, Custom };

enum MsgButton : unsigned {
    mbYes = 1u << 0,
    mbNo = 1u << 1,
    mbOK = 1u << 2,
    mbCancel = 1u << 3,
    mbAbort = 1u << 4,
    mbRetry = 1u << 5,
    mbIgnore = 1u << 6,
};
using MsgButtons = unsigned;
constexpr MsgButtons mbYesNo = mbYes | mbNo;
constexpr MsgButtons mbYesNoCancel = mbYes | mbNo | mbCancel;
constexpr MsgButtons mbOKCancel = mbOK | mbCancel;

// Answers of message boxes and results of modal windows; the numbers are the suite's own
// (6 is yes), since callers pass them around as plain integers.
enum ModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
};

struct Message {
    MsgType type = MsgType::Information;
    QString text;
    QString caption;
    MsgButtons buttons = mbOK;
    // Shown under the text, smaller: the database's own words under a refusal.
    QString detail{};
};

// Shows message boxes. Production shows a real modal box; tests install a scripted one.
class MessageService {
public:
    virtual ~MessageService() = default;
    virtual int show(const Message& message) = 0;
};

// The service in use (the real boxes unless a test installed another).
MessageService& messageService();
// Installs a service (nullptr: back to the real boxes); returns the one that was in use.
MessageService* setMessageService(MessageService* service);

// The standard caption of a message type: "Erro", "Aviso", "Confirmação", "Informação".
QString defaultCaption(MsgType type);

// A box with the standard caption of its type; returns the answer (mrYes...).
int MessageDlg(const QString& text, MsgType type, MsgButtons buttons);
// A box with its own caption.
int MessageBox(const QString& text, const QString& caption, MsgType type, MsgButtons buttons);
// An information box with an OK button.
void ShowMessage(const QString& text);

// The standard error box for an error that reached the event loop: the error's own message;
// for a database error, what the refusal means in the user's words, with the database's
// message as its detail.
void ShowException(const std::exception& error);
QString exceptionMessage(const std::exception& error);
// What a database refusal means, in the user's words (from its ORA code); an application
// error raised by the suite's routines (ORA-20000 to 20999) already speaks to the user and
// gives its own text.
QString databaseErrorText(const QString& databaseMessage);

// The real boxes (QMessageBox run through the modal runner).
class DialogMessageService : public MessageService {
public:
    int show(const Message& message) override;
};

} // namespace widgets
