#pragma once

#include "widgets/Messages.h"

#include <QHash>
#include <QString>
#include <exception>
#include <functional>
#include <vector>

namespace data {
class Connection;
}

// A save in a write transaction that never shows a message box while the transaction is
// open: a person reading a message must not hold the lock that another workstation's save
// waits on (an embedded file is locked whole while a transaction writes).
//
// While the change runs, a message with one button (a refusal, a warning) is kept and shown
// once the transaction has been rolled back or committed, in the order the save gave them.
// A question (a message with a choice) ends the attempt: the transaction is rolled back, the
// question is asked with no transaction open, and the save runs again from its beginning,
// the question answered as the user answered it. Messages already shown by an earlier
// attempt are not shown again.
namespace framework {

// Thrown (by the message service of the save) for a question met inside the transaction.
class PerguntaNaTransacao : public std::exception {
public:
    explicit PerguntaNaTransacao(widgets::Message pergunta) : pergunta_(std::move(pergunta)) {}
    const widgets::Message& pergunta() const { return pergunta_; }
    const char* what() const noexcept override { return "pergunta durante a gravação"; }

private:
    widgets::Message pergunta_;
};

// Runs `change` in a transaction of `db` (joining one already open), committing it when the
// change returns; on any error rolls back, runs `onFailure` and raises the error again (after
// showing the messages the save gave). `onFailure` also runs before the save is tried again
// after a question, so that it starts from the user's values.
void gravaSemMensagemNaTransacao(data::Connection& db, const std::function<void()>& change,
                                 const std::function<void()>& onFailure);

} // namespace framework
